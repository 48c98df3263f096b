#pragma once
// A page of the collection's options sheet. It copies its values from the document when made
// and writes them back only in its OK processing, which the sheet runs for the pages the user
// has seen; a page never shown changes nothing.
#include <wx/panel.h>

namespace vr {

class CCollectionData;
class CTamDoc;

class COptionPage : public wxPanel
{
public:
    COptionPage(wxWindow* parent, CTamDoc& doc);

    // The OK processing of a shown page: writes what differs; the changed flag says whether
    // anything did.
    void ApplyPage() { m_changed = Apply(); }
    bool IsChanged() const { return m_changed; }
    // The sheet tells the page when the user sees it; wx made every page up front.
    void MarkShown() { m_shown = true; }
    bool WasShown() const { return m_shown; }

    // The sheet has closed by OK or Cancel, before anything is asked of the pages: a page that
    // acts at once finishes what the focus leaving its control would have done.
    virtual void SheetClosing() {}
    // After OK, for every page of the sheet whether shown or not: whether it changed the
    // collection then.
    virtual bool ApplyChanges() { return false; }
    // Whether the page changed the collection while the sheet was open (a page that acts at
    // once); the opener tells the views after Cancel too.
    virtual bool ChangedWhileOpen() const { return false; }
    // A change of this page alone marks the document modified without telling the views.
    virtual bool ChangeOnlyModifies() const { return false; }
    // A key without modifiers pressed in the sheet while the page is shown, before the sheet's
    // own use of it (Enter and Escape close the sheet, F1 opens help); true when the page took it.
    virtual bool OnSheetKey(int /*keyCode*/) { return false; }

protected:
    // Writes the page's values into the collection; whether anything changed.
    virtual bool Apply() { return false; }

    CTamDoc& GetDoc() const { return m_doc; }
    CCollectionData& GetCollection() const;

private:
    CTamDoc& m_doc;
    bool m_changed = false;
    bool m_shown = false;
};

// Gives `set` the value when it differs from `current` (case counts); whether it did.
template <typename Setter>
bool AssignIfDifferent(const wxString& current, const wxString& value, Setter&& set)
{
    if (current == value)
        return false;
    set(value);
    return true;
}

} // namespace vr
