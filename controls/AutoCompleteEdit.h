#pragma once
// Completion for a single-line text field or an editable combo box of a dialog: while the user
// types, a list below the field offers the candidates that begin with the text. The list is a
// pop-up that never takes the focus, so the keys stay in the field, which passes the list's
// keys (arrows, pages, Enter, Esc) on while the list shows.
#include "controls/AutoCompleteMatches.h"

#include <wx/popupwin.h>
#include <wx/timer.h>

class wxComboBox;
class wxScrollBar;
class wxScrollEvent;
class wxTextEntry;

namespace vr {

// Sent to the field's parent, the field's id as the event id, the code as the event's int.
wxDECLARE_EVENT(VR_EVT_AUTOCOMPLETE, wxCommandEvent);

class CAutoCompleteEdit;

class CAutoCompleteList : public wxPopupWindow
{
public:
    static constexpr int kId = 1000;

    CAutoCompleteList(CAutoCompleteEdit* owner, wxWindow* field);
    ~CAutoCompleteList() override;

    void AddCandidate(const wxString& text) { m_model.AddCandidate(text); }
    void ClearCandidates() { m_model.Clear(); }
    // Filters by the text and shows the matches below the field, or hides the list when
    // nothing matches; -1 for an empty text, else 1.
    int ShowMatches(const wxString& text);
    wxString SelectByKey(CAutoCompleteMatches::Key key);
    wxString GetSelectedText() const { return m_model.GetSelectedText(); }
    // The row under the point (client coordinates), which becomes the selection; -1 for none.
    int HitTest(const wxPoint& point);
    // Hides the list and forgets the selection and the scroll position.
    void HideList();
    // The field lost the focus: the list goes unless the pointer on it took the focus.
    void FieldLeft();

    const CAutoCompleteMatches& GetModel() const { return m_model; }
    int GetRowHeight() const { return m_rowHeight; }
    wxScrollBar* GetScrollBar() const { return m_scrollBar; }

private:
    wxRect RowRect(int row) const;
    int ScrollBarWidth() const;
    void LayoutScrollBar();
    void UpdateScrollBar();
    void Redraw();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnTimer(wxTimerEvent& event);

    CAutoCompleteMatches m_model;
    CAutoCompleteEdit* m_owner;
    wxWindow* m_field;
    wxScrollBar* m_scrollBar = nullptr;
    wxTimer m_timer;
    wxTimer m_hideTimer;
    int m_rowHeight = 16;
    // Where the dialog was when the list was shown; the list goes when the dialog moves.
    wxRect m_parentRect;
    // What the wheel has turned short of a whole row (a touchpad turns it in small steps).
    int m_wheelRest = 0;
};

class CAutoCompleteEdit : public wxEvtHandler
{
public:
    enum Kind
    {
        kNotAttached = -1,
        kEdit = 1,
        kComboBox = 2,
    };
    // Codes of VR_EVT_AUTOCOMPLETE.
    static constexpr int kTextChanged = 0x0400;
    static constexpr int kCandidateTaken = 0x0100;

    CAutoCompleteEdit() = default;
    ~CAutoCompleteEdit() override;
    CAutoCompleteEdit(const CAutoCompleteEdit&) = delete;
    CAutoCompleteEdit& operator=(const CAutoCompleteEdit&) = delete;

    // Attaches to a single-line wxTextCtrl or an editable wxComboBox and creates the list;
    // any other window stays unattached and never completes.
    void CreatePopup(wxWindow* field);
    // Completes the whole text (mode 1, the only one there is).
    void Init(int mode);

    // Adds a candidate unless it is there (case-sensitive); a combo box also gets it in its
    // own list.
    void AddText(const char* text) { AddString(wxString::FromUTF8(text)); }
    void AddString(const wxString& text);
    // AddString for many texts at once (a combo box gets the new ones in one call).
    void AddStrings(const std::vector<wxString>& texts);
    // Adds to the drop-down list only.
    void AddToPopup(const wxString& text);
    // Empties the drop-down list; the control's own candidates stay.
    void ClearPopup();
    void RemoveAllCandidates()
    {
        m_candidates.clear();
        m_known.clear();
    }
    const std::vector<wxString>& GetCandidates() const { return m_candidates; }

    // The field's text as last read or written here.
    const wxString& GetText() const { return m_text; }
    int GetKind() const { return m_kind; }
    int GetMode() const { return m_mode; }
    CAutoCompleteList* GetList() const { return m_list; }
    bool IsListShown() const;

    // Combo box pass-throughs: nothing (or -1) unless attached to a combo box.
    int GetComboCount() const;
    int AddComboString(const wxString& text);
    void ResetContent();
    int GetCurSel() const;
    void GetLBText(int index, wxString& text) const;
    int SelectString(int start, const wxString& text);

    // Whether the key was used: Esc closes the list; Enter closes it too, and is used only when
    // it confirms a row taken from the list since the user last typed; arrows and pages move the
    // selection in a shown list and write it into the field.
    bool OnKey(int keyCode, bool fromList);
    // The list reports a click on a match.
    void OnPopupNotify(int code);

private:
    void Notify(int code);
    wxTextEntry* Entry() const;
    bool FieldHasFocus() const;
    void OnTextChange(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnDropDown(wxCommandEvent& event);
    void OnFieldDestroyed(wxWindowDestroyEvent& event);

    std::vector<wxString> m_candidates;
    std::unordered_set<wxString> m_known;
    int m_mode = 1;
    bool m_busy = false;
    // The field shows a row taken from the list, not typed since.
    bool m_taken = false;
    int m_kind = kNotAttached;
    CAutoCompleteList* m_list = nullptr;
    wxString m_text;
    wxWindow* m_field = nullptr;
    wxComboBox* m_combo = nullptr;
};

} // namespace vr
