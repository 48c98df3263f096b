#pragma once
// The "Im&ages" tab of collectibles, countries, currencies, quality grades and contacts: the
// object's pictures by title above a preview of the chosen one. It is there when the object has
// pictures or the collection's pictures switch for its type is on. Pictures come from files
// (kept in the document, or as links to the files), from the clipboard (kept as PNG) or dropped
// on the page; the add button makes the kind chosen last in the small menu beside it (a setting
// kept across sessions). Everything acts on a working copy that OK writes back only when it
// differs.
#include "document/ProgramCommands.h"
#include "editors/ItemPage.h"
#include "model/ItemImages.h"

#include <wx/arrstr.h>

#include <memory>

class wxChoice;
class wxMenu;
class wxShowEvent;
class wxUpdateUIEvent;

namespace vr {

class CHtmlToolTip;
class CImageButton;
class CImagePreview;

class CItemPageImages : public CItemPage
{
public:
    enum
    {
        kListId = 1106,
        kAddId = 1118,
        kAddModeId = 1410,
        kDeleteId = 1115,
        kEditId = 1101,
        kPreviewId = 1113,
    };
    // The program's commands of the keys and the picture's menu.
    enum
    {
        kAddImageCommand = command::kAddImage,
        kAddLinkCommand = command::kAddImageLink,
        kDeleteCommand = command::kDeleteImage,
        kEditCommand = command::kEditImage,
        kSaveCommand = command::kSaveImageAs,
        kCopyCommand = command::kCopyToClipboard,
        kExifCommand = command::kViewExif,
        kPasteCommand = command::kPasteFromClipboard,
        kTooltipsCommand = command::kShowImageTooltips,
        kHelpCommand = command::kHelp,
    };

    CItemPageImages();
    ~CItemPageImages() override;

    // Collectibles (and import rows), countries, currencies, quality grades and contacts that
    // hold a picture or whose type has pictures switched on. Any of them becomes the page's
    // object, also one refused (the sheet steps on to it).
    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;

    // Set by the sheet opened to add pictures: the first fill starts adding at once, and
    // cancelling that first file chooser cancels the sheet.
    void SetAddOnOpen(bool on) { m_addOnOpen = on; }
    bool GetAddOnOpen() const { return m_addOnOpen; }

    // Runs a program command (the table above, or a button's id) as its key or menu would.
    void RunCommand(int command);
    // The picture's menu: whether the command is enabled, and whether it carries a check mark.
    bool IsCommandEnabled(int command);
    bool IsCommandChecked(int command) const;
    // What dropping these files does: pictures are added, anything else is named in a message.
    void DropFiles(const wxArrayString& paths);
    // What choosing an entry of the add-mode menu does: the setting follows it and the add
    // starts. Any other id (nothing chosen) does nothing.
    void AddByMenuChoice(int command);
    static std::unique_ptr<wxMenu> MakeAddMenu();

    // The list refilled with the titles, `index` (clamped) selected and previewed.
    void RefreshList(int index);
    // The tooltip's text over the preview: empty when it shows none.
    wxString GetTooltipHtml();
    // Shows the details of the previewed picture beside the preview (when switched on).
    void ShowTooltip();
    void HideToolTip();

    // The question before the picture is removed.
    static wxString DeleteQuestion(const CItemImage& image);
    // The message for a file that cannot be read as a picture.
    static wxString UnreadableFileMessage(const wxString& path);

    const CItemImages& GetWorkingList() const { return m_working; }
    int GetSelectedIndex() const;
    wxChoice* GetList() const { return m_list; }
    CImagePreview* GetPreview() const { return m_preview; }
    CImageButton* GetAddButton() const { return m_add; }
    CImageButton* GetAddModeButton() const { return m_addMode; }
    CImageButton* GetDeleteButton() const { return m_delete; }
    CImageButton* GetEditButton() const { return m_edit; }
    CHtmlToolTip* GetToolTip() const { return m_tip; }

protected:
    void CreateControls() override;

private:
    void OnAdd();
    // Starts adding once the sheet is on the screen, for a sheet opened to add.
    void AddOnceSheetShows();
    void OnSheetShown(wxShowEvent& event);
    void PostAddOnOpen();
    // Adds a picture (or a link to one) through the file chooser.
    void AddFromFile(bool link);
    void OnAddModeMenu();
    void OnDelete();
    void OnEdit();
    void OnPaste();
    void OnSelChange();
    void ToggleTooltips();
    void UpdateAddButton();
    void UpdateButtons();
    void PlaceControls(const wxSize& client);
    // The picture selected in the list; null without one.
    CItemImage* Selected();

    void OnButton(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnUpdateMenu(wxUpdateUIEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnPreviewMotion(wxMouseEvent& event);

    CItemImages m_working;
    wxString m_displayTitle;
    bool m_addOnOpen = false;
    wxChoice* m_list = nullptr;
    CImageButton* m_add = nullptr;
    CImageButton* m_addMode = nullptr;
    CImageButton* m_delete = nullptr;
    CImageButton* m_edit = nullptr;
    CImagePreview* m_preview = nullptr;
    CHtmlToolTip* m_tip = nullptr;
};

} // namespace vr
