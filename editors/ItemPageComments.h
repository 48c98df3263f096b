#pragma once
// The "Co&mments" tab of every object, as a plain edit or as the rich-text editor (the setting
// chooses), and the read-only tabs that show the comments of a collectible's country and
// currency entries.
#include "editors/ItemPage.h"
#include "mainwnd/CommandIds.h"

class wxMenu;
class wxStaticText;
class wxTextCtrl;

namespace vr {

class CImageButton;
class CRulerRichEditCtrl;

// What both comments pages share: the working text, an own tab caption and read-only.
class CCommentsPage : public CItemPage
{
public:
    enum
    {
        kNoteId = 1480,
    };

    // Without an object (a read-only tab whose entry the collectible does not name) the page
    // shows no comments.
    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    void LoadTexts() override;

    // The tab caption instead of "Co&mments" when not empty.
    void SetCaption(const wxString& caption) { m_caption = caption; }
    wxString GetCaption() const;
    // Read-only pages show the comments and never write them back.
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool IsReadOnly() const override { return m_readOnly; }
    const wxString& GetText() const { return m_text; }

protected:
    // The object's comments as the page edits them.
    virtual wxString TextOf(const CCatalogItem& item) const = 0;

    wxString m_text;
    wxStaticText* m_note = nullptr;

private:
    wxString m_caption;
    bool m_readOnly = false;
};

// Plain: a multi-line edit of the comments' text. Comments kept as RTF show as their text and
// stay as they are until the user types.
class CItemPageComments : public CCommentsPage
{
public:
    enum
    {
        kEditId = 1010,
    };

    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;

    wxTextCtrl* GetEdit() const { return m_edit; }

protected:
    void CreateControls() override;
    wxString TextOf(const CCatalogItem& item) const override;

private:
    // Leaving the edit keeps the selection, coming back restores it.
    void OnEditFocusLost(wxFocusEvent& event);
    void OnEditFocus(wxFocusEvent& event);

    wxTextCtrl* m_edit = nullptr;
    long m_selectionStart = 0;
    long m_selectionEnd = 0;
};

// Rich: the rich-text editor with its toolbar and ruler, and the options button.
class CItemPageRichComments : public CCommentsPage
{
public:
    // The options menu's and the keys' commands, as wx ids.
    enum
    {
        kOptionsId = 1408,
        kShowButtons = cmd::WxIdOf(command::kShowEditorButtons),
        kShowRuler = cmd::WxIdOf(command::kShowRuler),
        kLoad = cmd::WxIdOf(command::kLoadComments),
        kSave = cmd::WxIdOf(command::kSaveComments),
        kHelp = cmd::WxIdOf(command::kCommentsHelp),
        kWrap = cmd::WxIdOf(command::kWrapToWindow),
        kClose = cmd::WxIdOf(command::kCloseSheet),
        kItalic = cmd::WxIdOf(command::kItalic),
        kBold = cmd::WxIdOf(command::kBold),
        kUnderline = cmd::WxIdOf(command::kUnderline),
        kHelpKey = cmd::WxIdOf(command::kHelp),
    };

    // Writes only when the user changed the text or its formatting: our RTF differs in bytes
    // from what other programs write, so a mere look must not replace theirs.
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    // Also takes the editor's content, when the user changed it.
    bool TransferDataFromWindow() override;
    // Showing the tab (the first time and again) moves the focus into the editor.
    bool TransferDataToWindow() override;
    // The sheet opened on the comments: the keys go into the text.
    void TakeFirstFocus() override;

    CRulerRichEditCtrl* GetEditorControl() const { return m_editor; }
    CImageButton* GetOptionsButton() const { return m_options; }
    // The options menu as the button shows it; the caller owns it.
    wxMenu* CreateOptionsMenu() const;
    // Load (Ctrl+O, Insert): a chosen RTF or text file replaces the comment; a file refused or
    // unreadable says why and changes nothing. Save (Ctrl+S): the comment into a chosen file.
    void LoadFile();
    void SaveFile();

protected:
    void CreateControls() override;
    wxString TextOf(const CCatalogItem& item) const override;

private:
    void OnOptions(wxCommandEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    CRulerRichEditCtrl* m_editor = nullptr;
    CImageButton* m_options = nullptr;
    // The editor's content was taken since the object was set.
    bool m_edited = false;

    wxDECLARE_EVENT_TABLE();
};

// Gives the rich-text files their file chooser.
void InstallRichTextFileChooser();

} // namespace vr
