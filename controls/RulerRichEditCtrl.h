#pragma once
// The rich-text editor of comments: a formatting toolbar (face, size, bold, italic, underline,
// colour, alignment) whose state follows the caret, a ruler strip with the current paragraph's
// indents, and a wxRichTextCtrl below them. The content comes in as RTF or plain text and goes
// out as RTF through the program's own RTF bridge.
#include <wx/panel.h>

class wxBitmapToggleButton;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxComboBox;
class wxRichTextCtrl;
class wxRichTextEvent;
class wxTextAttr;
class wxToggleButton;

namespace vr {

class CRulerStrip;
class CWrappingRichText;

class CRulerRichEditCtrl : public wxPanel
{
public:
    enum
    {
        kEditId = 998,
    };

    CRulerRichEditCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);

    void ShowToolbar(bool show);
    void ShowRuler(bool show);
    bool IsToolbarShown() const;
    bool IsRulerShown() const;
    // Lines wrap at the window's edge, or only where a paragraph ends (the editor scrolls
    // sideways then).
    void SetWrap(bool wrap);
    bool GetWrap() const;
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;

    // Replaces the content: RTF when the text begins with "{\rtf" (any case), else plain text.
    // The editor counts as unmodified afterwards.
    void SetComment(const wxString& text);
    wxString GetRtf() const;
    // Whether the user changed the text or its formatting since SetComment.
    bool IsModified() const;

    // Bold, italic or underline on the selection, or on what is typed next at the caret.
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void SetAlignment(int alignment); // wxTEXT_ALIGNMENT_LEFT, _CENTRE or _RIGHT

    wxRichTextCtrl* GetEditor() const;
    wxWindow* GetToolbar() const { return m_toolbar; }
    wxWindow* GetRuler() const;

    // The caret's paragraph indents in tenths of a millimetre: first line, the other lines,
    // right.
    struct Indents
    {
        int firstLine = 0;
        int left = 0;
        int right = 0;
    };
    Indents GetCaretIndents() const;

private:
    void BuildToolbar();
    // The toolbar and the ruler show what holds at the caret.
    void FollowCaret();
    // Bold, italic or underline switched by the editor's own toggle.
    void Toggle(bool (wxRichTextCtrl::*apply)());
    // Character formatting on the selection, else on what is typed next.
    void ApplyCharacterStyle(const wxTextAttr& attr);
    void MarkFormatted();
    void LayoutParts();

    void OnTextChanged(wxCommandEvent& event);
    void OnCaretMoved(wxEvent& event);
    void OnFaceChosen(wxCommandEvent& event);
    void OnSizeChosen(wxCommandEvent& event);
    void OnColourChosen(wxColourPickerEvent& event);

    wxPanel* m_toolbar = nullptr;
    wxComboBox* m_face = nullptr;
    wxComboBox* m_size = nullptr;
    wxToggleButton* m_bold = nullptr;
    wxToggleButton* m_italic = nullptr;
    wxToggleButton* m_underline = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;
    wxToggleButton* m_align[3] = {};
    CRulerStrip* m_ruler = nullptr;
    CWrappingRichText* m_editor = nullptr;
    bool m_loading = false;
    bool m_changed = false;
};

} // namespace vr
