#pragma once
// One tab of the item editor. The sheet offers every page the object; a page that takes it
// copies the values it edits into a working copy, shows them in its controls, and on OK (or
// before the sheet moves to another object) writes back the values that differ.
//
// wx makes every tab's window when the sheet is built, so a page builds its controls only
// when it is shown for the first time; until then it is not initialised and writes nothing.
// Controls are bound to the working copy by validators (PageValidators.h): leaving the page
// validates and saves them, showing it again loads them.
#include <wx/panel.h>

namespace vr {

class CAutoCompleteEdit;
class CCatalogItem;
class CCollectible;
class CCollectionData;

class CItemPage : public wxPanel
{
public:
    CItemPage() = default;
    ~CItemPage() override = default;
    CItemPage(const CItemPage&) = delete;
    CItemPage& operator=(const CItemPage&) = delete;

    // Makes the page's (empty) window inside the sheet's book.
    bool CreatePage(wxWindow* book);

    // Keeps both and answers whether there is a collection. Overrides call this first, refuse
    // objects they do not serve and copy the object's values into the working copy.
    virtual bool SetItem(CCollectionData* collection, CCatalogItem* item);
    // Whether the page is ready (a collection, initialised). Overrides return false at once
    // when it is not, else write the working values that differ from the object's and answer
    // whether they wrote anything.
    virtual bool ApplyToItem(CCatalogItem& item);
    // Puts the working copy into the controls; with `first` (once, right after the controls
    // were made) also fills the drop-down lists. Later calls follow moves to another object.
    virtual bool FillControls(bool first) = 0;
    // Sets the labels and button texts from the interface strings.
    virtual void LoadTexts() = 0;
    // When ready, saves the controls into the working copy (without validating: a move goes
    // on with what validated) and answers true. Overrides also read what no validator covers.
    virtual bool MarkModified();
    // The sheet has closed, by OK or Cancel, before any page writes back.
    virtual void SheetClosed() {}
    // The sheet has come on the screen showing this page: the keys go to its first field in the
    // tab order, a one-line text selected whole as in a dialog just opened, so that what the user
    // types at once lands there.
    virtual void TakeFirstFocus();

    // The first show: the controls are made, labelled, loaded and filled; initialised from
    // then on.
    void Initialise();
    // After a move to another object: the controls show the new working copy.
    void Reload();
    // Leaving the page or OK: false (the user stays on the page) when a field does not
    // validate, else the controls are saved into the working copy.
    bool SaveControls();

    bool IsInitialised() const { return m_initialised; }
    bool IsReady() const { return m_collection && m_initialised; }
    CCollectionData* GetCollection() const { return m_collection; }
    CCatalogItem* GetItem() const { return m_item; }
    // The read-only pages (the entry comments beside a collectible's) write nothing back.
    virtual bool IsReadOnly() const { return false; }

    // "English", "German" ... as candidates of an auto-completion (book and movie pages).
    static void AddDefaultLanguages(CAutoCompleteEdit& control);

protected:
    // Makes the page's controls, their validators and sizers; called once, at the first show.
    virtual void CreateControls() = 0;
    // The object a collectible page writes to: the collectible when the page is ready, else null.
    CCollectible* CollectibleToWrite(CCatalogItem& item) const;

private:
    CCollectionData* m_collection = nullptr;
    CCatalogItem* m_item = nullptr;
    bool m_initialised = false;
};

// The object as a collectible when it is one (an import row counts as one), else null.
CCollectible* CollectibleOf(CCatalogItem* item);

} // namespace vr
