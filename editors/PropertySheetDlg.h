#pragma once
// The item editor: one modal sheet whose tabs are the pages that take the object. It keeps its
// place and size per type of object, steps to the neighbouring rows of the list it was opened
// from without closing, and on OK has every page write its changes back. The sheet changes
// objects only; the document hears of changes through its update hints.
#include "controls/DialogParent.h"
#include "controls/NavButtons.h"
#include "controls/NavigationRows.h"
#include "controls/WindowPlacement.h"

#include <wx/bitmap.h>
#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include <functional>
#include <memory>
#include <vector>

namespace vr {

class CCatalogItem;
class CCollectionData;
class CImageButton;
class CCommentsPage;
class CItemList;
class CItemPage;

// The shown rows of a list of objects, as the navigation buttons walk them.
class CItemListRows : public INavigationRows
{
public:
    explicit CItemListRows(CItemList* list) : m_list(list) {}
    long GetItemCount() const override;
    int IndexOf(const CCatalogItem* item) const override;
    CCatalogItem* GetItemAt(long row) const override;
    CItemList* GetList() const { return m_list; }

private:
    CItemList* m_list;
};

class CPropertySheetDlg : public wxPropertySheetDialog
{
public:
    // Over `parent`; none leaves the sheet without one.
    explicit CPropertySheetDlg(const wxString& caption, wxWindow* parent = nullptr);
    ~CPropertySheetDlg() override;

    // Offers the object to every page, runs the sheet and on OK has each page write back. True
    // after OK on a new object, or when the final OK changed an existing one.
    bool EditItem(CCatalogItem& item, CCollectionData* collection, bool isNew, CItemList* list,
                  bool showImages, bool addImage, bool showComments);

    // --- the parts EditItem is made of (tests and the statistics rows use them directly)
    // Offers the object to the pages of the table in their order and adds those that take it.
    void AddTablePages(CCatalogItem& item, CCollectionData* collection, bool showImages, bool addImage,
                       bool showComments);
    // Adds a page that has taken the object; `caption` may hold a "&" before the letter Alt
    // selects it by.
    void AddItemPage(std::unique_ptr<CItemPage> page, const wxString& caption, int image);
    // Runs the sheet modally on the pages added; the modal result.
    int RunSheet(CCatalogItem& item, CCollectionData* collection, CItemList* list);
    // Runs a sheet whose pages the caller added (a statistics row's collectibles): first page,
    // the object's own collection; the modal result.
    int RunForItem(CCatalogItem& item, CItemList* list);
    // Every page's ApplyToItem in order (also after one reported a change); whether any wrote.
    bool ApplyPages(CCatalogItem& item);
    // Applies every page to the current object, moves to `item`, and tells the document when
    // the object left changed; false (nothing done) without a list or an object.
    bool MoveToItem(CCatalogItem* item);

    size_t GetItemPageCount() const { return m_pages.size(); }
    CItemPage* GetItemPage(size_t index) const { return m_pages[index]; }
    const wxString& GetPageCaption(size_t index) const { return m_captions[index]; }
    int GetPageImage(size_t index) const { return m_images[index]; }
    int GetStartPage() const { return m_startPage; }
    CCatalogItem* GetCurrentItem() const { return m_nav.m_current; }
    CNavButtons& GetNavButtons() { return m_nav; }
    // The first tab whose caption has "&" before the letter (case-blind); -1 when none has.
    int FindMnemonicTab(wxChar letter) const;

    // The settings section and the default size of the sheet for an item type.
    static wxString PlacementSection(int itemType);
    static wxSize DefaultSize(int itemType);
    static constexpr int kMinWidth = 500;
    static constexpr int kMinHeight = 300;
    // The text painted in the bottom area, and the address its menu copies and opens.
    static wxString BannerText();
    static wxString HomePage();

private:
    void InitSheet(int itemType);
    void RestorePlacement(int itemType);
    void SavePlacement(int itemType);
    void PlaceControls();
    wxRect BannerRect() const;
    void UpdateNavigation();
    // Every shown page validated and saved; false, on the page that failed, when one does not.
    bool SaveAllPages();
    // The object moved to, selected in the window's list when that list shows the rows walked.
    void ShowInMainList(CCatalogItem* item);
    // The comments tab (every object has one) and the read-only tabs of the comments of the
    // country and currency entries a collectible names.
    void AddCommentsPages(CCatalogItem& item, CCollectionData* collection, bool showComments);
    // What a page is given after a move to `item`: the item, or for an entry's comments tab the
    // entry the item names (none when it names none).
    CCatalogItem* EntryFollowedBy(CItemPage* page, CCatalogItem& item) const;

    // On the screen: the keys go to the shown page's first field.
    void OnShow(wxShowEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    // Turns the tab as Ctrl+PageDown, Ctrl+PageUp and Alt+letter do.
    void TurnTabByKey(const std::function<void()>& turn);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnNavigate(wxCommandEvent& event);
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);

    CNavButtons m_nav;
    std::unique_ptr<CItemListRows> m_rows;
    CImageButton* m_ok = nullptr;
    CImageButton* m_cancel = nullptr;
    std::vector<wxString> m_captions;
    std::vector<CItemPage*> m_pages;
    std::vector<int> m_images;
    CCollectionData* m_collection = nullptr;
    int m_startPage = 0;
    int m_itemType = 0;
    CWindowPlacement m_placement;
    // The read-only tabs that follow the collectible's country (true) or currency entry.
    std::vector<std::pair<CCommentsPage*, bool>> m_entryComments;

    wxDECLARE_EVENT_TABLE();
};

// The tab pictures of the sheets by their image index, drawn like the toolbar's.
wxBitmap DrawSheetTabImage(int index);
// The first caption with "&" before the letter (case-blind, within its first 79 characters; "&&"
// is a plain "&"); -1 when none has. GTK's tabs drop the "&", so sheets match Alt+letter against
// their captions.
int FindMnemonicCaption(const std::vector<wxString>& captions, wxChar letter);

// The editor the program installs: EditItem on a sheet over `parent` with the object's own
// collection; Set new status runs its dialog over `parent` too.
void InstallItemEditor(DialogParent parent);

// Selects the object a sheet moved to in the main list when that list shows `rows`; the window
// layer installs it, since the sheet does not know the main window. Empty: the lists keep their
// selection.
using SheetRowShower = std::function<void(const CItemList* rows, CCatalogItem* item)>;
void InstallSheetRowShower(SheetRowShower shower);

} // namespace vr
