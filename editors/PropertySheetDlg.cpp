/*
 * Runs the tabbed editor for one catalog object as a modal dialog. Page makers from a table are
 * tried in order, and a page becomes a tab only if it accepts the object and can create its
 * window. Pages have to be added before RunSheet, which fills the picture list, restores the
 * placement and shows the sheet. m_pages, m_captions, m_images and the notebook's tabs share one
 * index, so they must grow together. Turning a tab, pressing OK and moving to a neighbour all go
 * through SaveControls first, and a page that refuses keeps the user where they are. The classes
 * at the end plug the sheet into the program's editor and command hooks.
 */
#include "editors/PropertySheetDlg.h"

#include "document/HelpTopics.h"
#include "document/ItemCommands.h"
#include "controls/UserMessages.h"
#include "controls/WindowHost.h"
#include "base/EventSounds.h"
#include "base/ProductContact.h"
#include "base/ExportedUtil.h"
#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "controls/MenuHyperlink.h"
#include "editors/EditorSettings.h"
#include "editors/ItemPage.h"
#include "editors/ItemPageCollectibles.h"
#include "editors/ItemPageComments.h"
#include "editors/ItemPageImages.h"
#include "editors/NewStatusDlg.h"
#include "editors/PageFactories.h"
#include "kinds/Collectible.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "model/ItemEditor.h"
#include "model/ItemList.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <wx/bookctrl.h>
#include <wx/combo.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>

namespace vr {

// --- the rows of a list

long CItemListRows::GetItemCount() const { return m_list ? static_cast<long>(m_list->GetCount()) : 0; }

// Without a list the answer is -1, in step with GetItemCount giving 0 rows.
int CItemListRows::IndexOf(const CCatalogItem* item) const { return m_list ? m_list->Find(item) : -1; }

// Any row outside the list gives null. The test for a negative row has to come before the cast,
// since -1 as size_t would be a huge number.
CCatalogItem* CItemListRows::GetItemAt(long row) const
{
    if (!m_list || row < 0 || static_cast<size_t>(row) >= m_list->GetCount())
        return nullptr;
    return m_list->GetAt(static_cast<size_t>(row));
}

namespace {

// These two are the messages OnNavigate shows when a move backwards or forwards finds no object.
constexpr unsigned kIdsNoPrevItem = 64176;
constexpr unsigned kIdsNoNextItem = 64177;
constexpr wxWindowID kCopyAddress = 32809;
constexpr wxWindowID kOpenAddress = 32810;
// Room below the tabs for the buttons, and the gaps around them.
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 28;

// One row of the page table: its maker and its tab's caption and picture. Captions that
// depend on the collection are made by the sheet.
struct CPageRow
{
    // A plain function pointer, so that AddTablePages can recognise a row by comparing its maker.
    std::unique_ptr<CItemPage> (*make)();
    unsigned caption; // 0: the collection's noun
    // An index into the pictures of DrawSheetTabImage.
    int image;
};

// also the tab of the sheet of a statistics row's collectibles
constexpr int kCollectiblesImage = 4;

// The order of the rows is the order of the tabs. A row whose maker answers null, or whose page
// does not take the object, leaves no gap. The comments tabs are not listed here; AddCommentsPages
// puts them after these.
const CPageRow kPageRows[] = {
    {MakeMoneyPage, 14100, 4},       // 14120 for banknotes
    {MakePosterPage, 14121, 4},      {MakeStampPage, 14113, 4},   {MakeBookPage, 14112, 4},
    {MakeDiscPage, 14117, 9},        {MakeMoviePage, 14118, 4},   {MakeMedalPage, 14119, 4},
    {MakeUserFieldsPage, 0, 4},      {MakeCoinInfoPage, 14101, 4}, {MakeBanknoteInfoPage, 14102, 4},
    {MakeCountryPage, 14105, 1},     {MakeCurrencyPage, 14106, 7}, {MakeQualityPage, 14107, 0},
    {MakeContactPage, 14114, 8},     {MakeAddressPage, 14116, 12},
    {MakeCollectionPage, 14103, 4},  {MakeImagesPage, 14111, 5},
    {MakePricePage, 14109, 11},      {MakeQualityLevelPage, 14108, 0}, {MakeCustomPage, 14110, 3},
    {MakeStatusPage, 14125, 4},
    {MakeLinksPage, 14122, 13},      {MakeAttachmentsPage, 14126, 14},
    {MakeCollectiblesPage, 0, kCollectiblesImage}, // the collection's plural noun
};

} // namespace

// Draws a tab picture from an emblem and a badge, in the 16 pixel size of the sheet's image list.
// The index is a position in the table below, so a new picture belongs at its end.
wxBitmap DrawSheetTabImage(int index)
{
    struct Picture
    {
        Emblem emblem;
        Badge badge;
    };
    static const Picture kPictures[] = {
        {Emblem::Quality, Badge::None},   {Emblem::Country, Badge::None},    {Emblem::Document, Badge::Comments},
        {Emblem::Document, Badge::Edit},  {Emblem::General, Badge::None},    {Emblem::General, Badge::Add},
        {Emblem::General, Badge::None},   {Emblem::Currency, Badge::None},   {Emblem::Contact, Badge::None},
        {Emblem::Disc, Badge::None},      {Emblem::Movie, Badge::None},      {Emblem::Currency, Badge::Edit},
        {Emblem::Contact, Badge::Edit},   {Emblem::Export, Badge::None},     {Emblem::Document, Badge::Add},
        {Emblem::Statistics, Badge::None}, {Emblem::Import, Badge::None},
    };
    // The 17 pictures have the indexes 0 to 16; anything else, such as -1 or 17, falls back to
    // picture 4, the plain general one. The 17 has to follow the table's length.
    const Picture& picture = kPictures[index >= 0 && index < 17 ? index : 4];
    return DrawToolPicture(picture.emblem, picture.badge, 16);
}

namespace {

// Kinds not listed get an invalid icon, which InitSheet tests with IsOk and then leaves the
// window's icon alone.
wxIcon WindowIcon(int itemType)
{
    Emblem emblem;
    switch (itemType) {
    case kItemCollectible:
    case kItemImportRow: emblem = Emblem::General; break;
    case kItemCountry: emblem = Emblem::Country; break;
    case kItemCurrency: emblem = Emblem::Currency; break;
    case kItemQuality: emblem = Emblem::Quality; break;
    case kItemContact: emblem = Emblem::Contact; break;
    default: return wxIcon();
    }
    wxIcon icon;
    icon.CopyFromBitmap(DrawToolPicture(emblem, Badge::Edit, 32));
    return icon;
}

// The country (or currency) entry a collectible names; null for other objects and names
// without an entry.
CCatalogItem* NamedEntry(CCollectionData* collection, CCatalogItem& item, bool country)
{
    // The kind is tested before the cast, so an import row gets no entry here even though it
    // shares the collectible's icon and placement.
    auto* collectible = item.GetKind() == kItemCollectible ? dynamic_cast<CCollectible*>(&item) : nullptr;
    if (!collection || !collectible)
        return nullptr;
    if (country) {
        CCountryList* countries = collection->GetCountryList();
        return countries ? countries->FindByName(collectible->GetCountry()) : nullptr;
    }
    CCurrencyList* currencies = collection->GetCurrencyList();
    return currencies ? currencies->FindByName(collectible->GetCurrency()) : nullptr;
}

// The callers cast the result to CCommentsPage without a check, so both makers have to return a
// class derived from it.
std::unique_ptr<CItemPage> MakeChosenCommentsPage()
{
    return UseRichComments() ? MakeRichCommentsPage() : MakeCommentsPage();
}

wxString UpperFirst(wxString text)
{
    // An empty text has no first character to replace.
    if (!text.empty())
        text[0] = wxToupper(text[0]);
    return text;
}

// A tab caption from the collection's item noun: the user's text, whose "&" is no mnemonic.
wxString NounCaption(const CCollectionData* collection, bool singular)
{
    // Escaping doubles each "&" of the user's text: "stamp & cover" becomes "Stamp && cover",
    // which shows one "&" and which FindMnemonicCaption skips.
    return collection ? wxControl::EscapeMnemonics(UpperFirst(collection->GetItemTitle(true, singular))) : wxString();
}

} // namespace

// OnOK and OnCancel do not skip their events, so the dialog's default handling of these buttons
// does not run and EndModal is called only from here. The four navigation buttons share one
// handler that tells them apart by id.
wxBEGIN_EVENT_TABLE(CPropertySheetDlg, wxPropertySheetDialog)
    EVT_SIZE(CPropertySheetDlg::OnSize)
    EVT_PAINT(CPropertySheetDlg::OnPaint)
    EVT_RIGHT_DOWN(CPropertySheetDlg::OnRightDown)
    EVT_CHAR_HOOK(CPropertySheetDlg::OnCharHook)
    EVT_BUTTON(wxID_OK, CPropertySheetDlg::OnOK)
    EVT_BUTTON(wxID_CANCEL, CPropertySheetDlg::OnCancel)
    EVT_BUTTON(CNavButtons::kFirstId, CPropertySheetDlg::OnNavigate)
    EVT_BUTTON(CNavButtons::kPrevId, CPropertySheetDlg::OnNavigate)
    EVT_BUTTON(CNavButtons::kNextId, CPropertySheetDlg::OnNavigate)
    EVT_BUTTON(CNavButtons::kLastId, CPropertySheetDlg::OnNavigate)
wxEND_EVENT_TABLE()

CPropertySheetDlg::CPropertySheetDlg(const wxString& caption, wxWindow* parent)
{
    // A size event may come while the window is still being created, before the buttons exist;
    // PlaceControls therefore tests each part before placing it.
    Create(parent, wxID_ANY, caption, wxDefaultPosition, wxSize(650, 500), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    // the sheet places its parts itself, as the old one did
    SetSizer(nullptr);
    SetMinSize(wxSize(kMinWidth, kMinHeight));
    // Changing and changed are handled apart: the first saves the page being left and can veto,
    // the second fills the page being entered.
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CPropertySheetDlg::OnPageChanging, this);
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CPropertySheetDlg::OnPageChanged, this);

    m_ok = NewOkButton(this);
    m_cancel = NewCancelButton(this);
    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    BindHelpKey(*this, kHelpTopicItemEditor);
    m_placement.Attach(this);
    Bind(wxEVT_SHOW, &CPropertySheetDlg::OnShow, this);
}

CPropertySheetDlg::~CPropertySheetDlg() = default;

// --- building

bool CPropertySheetDlg::EditItem(CCatalogItem& item, CCollectionData* collection, bool isNew, CItemList* list,
                                 bool showImages, bool addImage, bool showComments)
{
    // The first tab opens unless AddTablePages or AddCommentsPages picks another one.
    m_startPage = 0;
    // a new collectible takes the next free index number
    if (item.GetKind() == kItemCollectible && isNew && collection &&
        AutoNumberNewCollectibles()) {
        // The number is one above the highest in use, so gaps are not filled: with 3 and 7 taken
        // the new one gets 8, and in an empty collection 1. The object itself is left out of the
        // search, in case it is already in the list. This runs before the pages are made, so that
        // they are given the object with its number set.
        if (auto* collectible = dynamic_cast<CCollectible*>(&item)) {
            uint32_t highest = 0;
            if (const CItemList* all = collection->GetAllItems())
                for (size_t i = 0; i < all->GetCount(); ++i)
                    if (auto* other = dynamic_cast<const CCollectible*>(all->GetAt(i)); other && other != &item)
                        highest = std::max(highest, other->GetIndex());
            collectible->SetIndex(highest + 1);
        }
    }
    // The pages have to exist before RunSheet, which builds the tab pictures and opens the start
    // page from m_pages.
    AddTablePages(item, collection, showImages, addImage, showComments);
    // every object gets the comments tab; without a collection no page takes it
    if (m_pages.empty())
        return false;
    if (RunSheet(item, collection, list) != wxID_OK)
        return false;
    const bool changed = ApplyPages(item);
    if (isNew && item.GetKind() == kItemCollectible)
        if (auto* collectible = dynamic_cast<CCollectible*>(&item))
            collectible->RememberLastCountryCurrency();
    // a new object is added on OK whatever was typed
    return isNew || changed;
}

// Asks each maker for a page and offers it the object. A page that refuses is destroyed at once,
// as the unique_ptr still owns it.
void CPropertySheetDlg::AddTablePages(CCatalogItem& item, CCollectionData* collection, bool showImages,
                                      bool addImage, bool showComments)
{
    // without a collection no page takes the object, whatever the kind
    const uint8_t kind = collection ? collection->GetCollectionKind() : kKindCoin;
    for (const CPageRow& row : kPageRows) {
        std::unique_ptr<CItemPage> page = row.make();
        if (!page || !page->SetItem(collection, &item))
            continue;
        wxString caption;
        // The collectibles row is tested before the zero caption because its caption is 0 as well,
        // but it takes the plural noun while the other zero row takes the singular.
        if (row.make == MakeMoneyPage && kind != kKindCoin)
            caption = CLangString(14120).GetText();
        else if (row.make == MakeCollectiblesPage)
            caption = NounCaption(collection, false);
        else if (row.caption == 0)
            caption = NounCaption(collection, true);
        else
            caption = CLangString(row.caption).GetText();
        if (row.make == MakeImagesPage && showImages) {
            // opened for the pictures: their tab comes first, and may start adding at once
            m_startPage = static_cast<int>(m_pages.size());
            static_cast<CItemPageImages*>(page.get())->SetAddOnOpen(addImage);
        }
        AddItemPage(std::move(page), caption, row.image);
    }
    // These come last, so when both pictures and comments are asked for, the comments tab sets
    // m_startPage last and is the one that opens.
    AddCommentsPages(item, collection, showComments);
}

// Adds the object's own comments tab, then read-only tabs with the comments of the country and
// currency entries that a collectible names.
void CPropertySheetDlg::AddCommentsPages(CCatalogItem& item, CCollectionData* collection, bool showComments)
{
    constexpr int kCommentsImage = 2;
    std::unique_ptr<CItemPage> page = MakeChosenCommentsPage();
    if (page && page->SetItem(collection, &item)) {
        if (showComments)
            m_startPage = static_cast<int>(m_pages.size());
        // The caption is read before the page is moved away. Inside the call below, page.get()
        // could already be null, because the order in which arguments are evaluated is not fixed.
        const wxString caption = static_cast<CCommentsPage*>(page.get())->GetCaption();
        AddItemPage(std::move(page), caption, kCommentsImage);
    }
    struct EntryRow
    {
        bool country;
        unsigned caption;
        // A setting that lets the user leave this tab out; it is asked last, once there is an
        // entry with text to show.
        bool (*shown)();
    };
    const EntryRow rows[] = {{true, 14123, ShowsCountryComments}, {false, 14124, ShowsCurrencyComments}};
    for (const EntryRow& row : rows) {
        CCatalogItem* entry = NamedEntry(collection, item, row.country);
        // comments of blanks and line breaks alone would show an empty tab
        if (!entry || TrimCommentText(entry->GetCommentsRef().GetPlainText()).empty() || !row.shown())
            continue;
        std::unique_ptr<CItemPage> entryPage = MakeChosenCommentsPage();
        auto* comments = static_cast<CCommentsPage*>(entryPage.get());
        comments->SetCaption(CLangString(row.caption).GetText());
        // ApplyPages and MoveToItem pass over read-only pages, so this tab does not write to the
        // entry it shows.
        comments->SetReadOnly(true);
        if (!comments->SetItem(collection, entry))
            continue;
        // AddItemPage drops and destroys a page whose window cannot be created. Only when the
        // count has grown is the raw pointer still valid, so only then may it be remembered for
        // EntryFollowedBy.
        const size_t before = m_pages.size();
        AddItemPage(std::move(entryPage), comments->GetCaption(), kCommentsImage);
        if (m_pages.size() > before)
            m_entryComments.emplace_back(comments, row.country);
    }
}

// The one place that adds a tab; it keeps the three vectors and the notebook in step. On failure
// nothing is added and the page is destroyed with its unique_ptr.
void CPropertySheetDlg::AddItemPage(std::unique_ptr<CItemPage> page, const wxString& caption, int image)
{
    if (!page)
        return;
    CItemPage* raw = page.get();
    if (!raw->CreatePage(GetBookCtrl()))
        return;
    // From here on the window belongs to its parent, the notebook, which destroys it. m_pages
    // holds plain pointers and must not delete them.
    page.release();
    m_pages.push_back(raw);
    m_captions.push_back(caption);
    m_images.push_back(image);
    // the tab pictures come with the image list when the sheet is shown; GTK's tabs show no
    // mnemonics, and the notebook drops the "&" markers itself ("&&" shows one "&")
    GetBookCtrl()->AddPage(raw, caption, false);
}

// --- running

void CPropertySheetDlg::InitSheet(int itemType)
{
    // Finishes the sheet once its pages are known and before it is shown modally; m_nav has to
    // hold its list and current object by now.
    PlayEventSound(wxS("ItemOpen"));
    const wxIcon icon = WindowIcon(itemType);
    if (icon.IsOk())
        SetIcon(icon);
    // the tab pictures, one per added page
    auto* images = new wxImageList(16, 16, true, static_cast<int>(m_pages.size()));
    // Pictures are added in page order and repeated when two tabs use the same one, so picture i
    // always belongs to tab i.
    for (int image : m_images)
        images->Add(DrawSheetTabImage(image));
    // AssignImageList hands the list over to the notebook, which deletes it.
    GetBookCtrl()->AssignImageList(images);
    for (size_t i = 0; i < m_pages.size(); ++i)
        GetBookCtrl()->SetPageImage(i, static_cast<int>(i));

    RestorePlacement(itemType);
    if (m_startPage >= 0 && static_cast<size_t>(m_startPage) < m_pages.size()) {
        // ChangeSelection sends no page events, so OnPageChanged does not run for it and the start
        // page has to be initialised by hand.
        GetBookCtrl()->ChangeSelection(static_cast<size_t>(m_startPage));
        m_pages[static_cast<size_t>(m_startPage)]->Initialise();
    }
    // An object without neighbours gets no navigation buttons at all, which is why other methods
    // ask IsCreated first.
    if (m_nav.HasPrev() || m_nav.HasNext()) {
        m_nav.Create(this);
        m_nav.UpdateEnabled();
    }
    // Comes after the navigation buttons are made, so that they are placed too and the banner is
    // measured against them.
    PlaceControls();
}

// Shows the sheet and returns the id of the button that closed it. It does not apply the pages
// after closing; that is left to the caller.
int CPropertySheetDlg::RunSheet(CCatalogItem& item, CCollectionData* collection, CItemList* list)
{
    m_collection = collection;
    m_itemType = item.GetKind();
    m_rows = list ? std::make_unique<CItemListRows>(list) : nullptr;
    // m_nav only borrows the rows; m_rows owns them and has to live as long as the sheet can
    // navigate. Without a list both are null, and MoveToItem refuses to move.
    m_nav.m_list = m_rows.get();
    m_nav.m_current = &item;
    InitSheet(m_itemType);
    const int result = ShowModal();
    // Each page is told of the closing and the placement is stored whichever button ended the
    // sheet, Cancel included.
    for (CItemPage* page : m_pages)
        page->SheetClosed();
    PlayEventSound(wxS("ItemClose"));
    SavePlacement(m_itemType);
    return result;
}

// For a sheet whose pages were added beforehand with AddItemPage. It does not call ApplyPages, so
// the result is just the closing button's id.
int CPropertySheetDlg::RunForItem(CCatalogItem& item, CItemList* list)
{
    m_startPage = 0;
    return RunSheet(item, dynamic_cast<CCollectionData*>(item.GetDocument()), list);
}

// Goes through all the pages without stopping at the first change, since each page has its own
// part to write.
bool CPropertySheetDlg::ApplyPages(CCatalogItem& item)
{
    bool changed = false;
    for (CItemPage* page : m_pages)
        if (!page->IsReadOnly() && page->ApplyToItem(item))
            changed = true;
    return changed;
}

// Writes the pages into the object being left, then gives them the new one. The caller has to run
// SaveAllPages first, so that typed text has been taken from the controls. False means there was
// nowhere to go and nothing was touched. The changes are applied at once, so a later Cancel does
// not take them back.
bool CPropertySheetDlg::MoveToItem(CCatalogItem* item)
{
    if (!m_nav.m_list || !item || !m_nav.m_current)
        return false;
    CCatalogItem* left = m_nav.m_current;
    bool changed = false;
    for (CItemPage* page : m_pages) {
        page->MarkModified();
        if (!page->IsReadOnly() && page->ApplyToItem(*left))
            changed = true;
        // SetItem comes before Reload, so that the page reloads from the new object and not from
        // the one just left.
        page->SetItem(m_collection, EntryFollowedBy(page, *item));
        page->Reload();
    }
    // the list redraws its selected row, still the one left, and the document is modified
    if (changed && m_collection)
        m_collection->UpdateViews(UpdateHint::ItemChanged);
    // Only now does the current object change; the buttons' states are worked out from it on the
    // next line.
    m_nav.m_current = item;
    UpdateNavigation();
    SetTitle(item->GetDisplayTitle());
    ShowInMainList(item);
    // Comes after the update of the buttons: the one just pressed may have been disabled on
    // reaching the end of the list.
    m_nav.PassFocusFromDisabled();
    return true;
}

// A country or currency tab follows the entry that the new object names, not the object itself.
// That entry is looked up afresh for each move and is null when the new object names none.
CCatalogItem* CPropertySheetDlg::EntryFollowedBy(CItemPage* page, CCatalogItem& item) const
{
    for (const auto& [comments, country] : m_entryComments)
        if (comments == page)
            return NamedEntry(m_collection, item, country);
    return &item;
}

void CPropertySheetDlg::UpdateNavigation()
{
    if (m_nav.IsCreated())
        m_nav.UpdateEnabled();
}

namespace {

// One function for all sheets, kept in a local static that is made on first use. Until
// InstallSheetRowShower fills it, it tests as false and ShowInMainList does nothing.
SheetRowShower& RowShower()
{
    static SheetRowShower shower;
    return shower;
}

} // namespace

void InstallSheetRowShower(SheetRowShower shower) { RowShower() = std::move(shower); }

void CPropertySheetDlg::ShowInMainList(CCatalogItem* item)
{
    if (m_rows && RowShower())
        RowShower()(m_rows->GetList(), item);
}

// --- placement

wxString CPropertySheetDlg::PlacementSection(int itemType)
{
    // Collectibles and import rows share one stored placement, and the kinds not listed share the
    // last section. The names are keys of stored settings, so a renamed one would no longer find
    // its old placement.
    switch (itemType) {
    case kItemCollectible:
    case kItemImportRow: return wxS("DlgItemCollectible");
    case kItemCountry: return wxS("DlgItemCountry");
    case kItemCurrency: return wxS("DlgItemCurrency");
    case kItemQuality: return wxS("DlgItemQuality");
    case kItemContact: return wxS("DlgItemContact");
    case kItemStatistics: return wxS("DlgItemStatsItem");
    default: return wxS("DlgItem");
    }
}

wxSize CPropertySheetDlg::DefaultSize(int itemType)
{
    switch (itemType) {
    case kItemCollectible:
    case kItemImportRow: return wxSize(650, 500);
    case kItemCountry: return wxSize(580, 340);
    case kItemCurrency: return wxSize(580, 350);
    case kItemQuality: return wxSize(550, 310);
    case kItemContact: return wxSize(550, 500);
    case kItemStatistics: return wxSize(700, 450);
    default: return wxSize(500, 300);
    }
}

void CPropertySheetDlg::RestorePlacement(int itemType)
{
    wxRect rect = SheetPlacement(PlacementSection(itemType), DefaultSize(itemType));
    // The minimum size is applied before the rectangle is fitted to the screens, so the fitting
    // works with the size the sheet will really ask for.
    rect.width = std::max(rect.width, kMinWidth);
    rect.height = std::max(rect.height, kMinHeight);
    // a place stored on a screen that is gone (or a hand-edited one) comes back onto the screens
    m_placement.Place(FitRectOnDisplays(rect));
}

void CPropertySheetDlg::SavePlacement(int itemType)
{
    SetSheetPlacement(PlacementSection(itemType), m_placement.PlaceToStore());
}

// --- layout and painting

void CPropertySheetDlg::PlaceControls()
{
    const wxSize client = GetClientSize();
    const int w = kButtonWidth;
    const int h = kButtonHeight;
    // a window manager maps the window at a few pixels first: no part gets a negative size
    if (wxBookCtrlBase* book = GetBookCtrl())
        book->SetSize(5, 5, std::max(0, client.x - 10), std::max(0, client.y - h - 20));
    if (m_ok)
        m_ok->SetSize(client.x - 2 * w - 20, client.y - h - 5, w, h);
    if (m_cancel)
        m_cancel->SetSize(client.x - w - 10, client.y - h - 5, w, h);
    m_nav.Layout(this);
    // The banner is painted on the sheet and has no window of its own, so it has to be redrawn
    // when its room changes.
    Refresh();
}

void CPropertySheetDlg::OnSize(wxSizeEvent&) { PlaceControls(); }

void CPropertySheetDlg::OnShow(wxShowEvent& event)
{
    // The event is passed on as well, since other handlers, such as those of the base classes, may
    // need it.
    event.Skip();
    // On the way to the screen GTK gives the focus to the page itself, where typed keys do
    // nothing. wxGTK sends this once the sheet is mapped, before keys typed since are handed on.
    const int shown = GetBookCtrl()->GetSelection();
    if (event.IsShown() && shown != wxNOT_FOUND && static_cast<size_t>(shown) < m_pages.size())
        m_pages[static_cast<size_t>(shown)]->TakeFirstFocus();
}

// The free strip left of the buttons: from the notebook's left edge to OK, or to the first
// navigation button if that lies further left. In a 650 pixel wide sheet without navigation it
// runs from x 5 to 450, 445 wide. Painting and the right-click menu both use it, so the clickable
// area matches the drawn one.
wxRect CPropertySheetDlg::BannerRect() const
{
    if (!m_ok || !GetBookCtrl())
        return wxRect();
    const wxRect ok = m_ok->GetRect();
    int right = ok.x;
    if (m_nav.IsCreated())
        right = std::min(right, m_nav.GetButton(0)->GetRect().x);
    const int left = GetBookCtrl()->GetRect().x;
    return wxRect(left, ok.y, std::max(0, right - left), ok.height);
}

wxString CPropertySheetDlg::BannerText() { return kProductWebSiteName; }

wxString CPropertySheetDlg::HomePage() { return kProductWebSite; }

void CPropertySheetDlg::OnPaint(wxPaintEvent&)
{
    // The paint DC is made before the early return because a paint handler has to create one even
    // when it draws nothing; otherwise some platforms keep sending paint events.
    wxPaintDC dc(this);
    const wxRect banner = BannerRect();
    if (banner.IsEmpty())
        return;
    wxFont font(wxFontInfo(14).Family(wxFONTFAMILY_ROMAN).FaceName(wxS("Times New Roman")).Bold().Italic());
    dc.SetFont(font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString text = BannerText();
    // light text one pixel down and right under the shadow-coloured one: engraved
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    dc.DrawLabel(text, wxRect(banner.x + 1, banner.y + 1, banner.width, banner.height),
                 wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    dc.DrawLabel(text, banner, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
}

void CPropertySheetDlg::OnRightDown(wxMouseEvent& event)
{
    if (BannerRect().Contains(event.GetPosition())) {
        wxMenu menu;
        menu.Append(kCopyAddress, wxS("&Copy"));
        menu.Append(kOpenAddress, wxS("&Open"));
        // A menu closed without a choice returns neither id and falls through to the default.
        switch (GetPopupMenuSelectionFromUser(menu, event.GetPosition())) {
        case kCopyAddress:
            CMenuHyperlink::CopyToClipboard(HomePage());
            break;
        case kOpenAddress: {
            // The braces of this case limit the busy cursor to the time the call takes.
            wxBusyCursor wait;
            OpenUrlEx(HomePage());
            break;
        }
        default: break;
        }
    }
    event.Skip();
}

// --- keys, buttons and tabs

int FindMnemonicCaption(const std::vector<wxString>& captions, wxChar letter)
{
    // Both sides are put in upper case, so the case of the typed letter does not matter. If two
    // captions mark the same letter, the first tab wins.
    const wxString wanted = wxString(letter).Upper();
    for (size_t i = 0; i < captions.size(); ++i) {
        const wxString caption = captions[i].Left(79).Upper();
        // "&&" is an "&" of the text, not a marker
        for (size_t at = 0; at + 1 < caption.length(); ++at) {
            if (caption[at] != '&')
                continue;
            if (caption[at + 1] == '&') {
                // Skips the second "&" of a pair, so that it is not taken for a marker. In "Fish
                // && &Chips" the pair is passed over and C is found as the mnemonic.
                ++at;
                continue;
            }
            if (wanted[0] == caption[at + 1])
                return static_cast<int>(i);
        }
    }
    return -1;
}

int CPropertySheetDlg::FindMnemonicTab(wxChar letter) const { return FindMnemonicCaption(m_captions, letter); }

void CPropertySheetDlg::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The range leaves out control characters and the space below, and the special keys such as
    // arrows and function keys above, whose codes begin at WXK_START. Alt must be the only
    // modifier.
    if (event.GetModifiers() == wxMOD_ALT && key > 32 && key < WXK_START) {
        const int tab = FindMnemonicTab(static_cast<wxChar>(event.GetUnicodeKey() ? event.GetUnicodeKey() : key));
        if (tab >= 0) {
            // SetSelection, unlike ChangeSelection, sends the page events, so the page being left
            // is saved and may veto the turn.
            TurnTabByKey([this, tab] { GetBookCtrl()->SetSelection(static_cast<size_t>(tab)); });
            return;
        }
    }
    // before the focused control, which may use the page keys itself (a drop-down list does)
    if ((key == WXK_PAGEDOWN || key == WXK_PAGEUP) && event.GetModifiers() == wxMOD_CONTROL) {
        TurnTabByKey([this, key] { GetBookCtrl()->AdvanceSelection(key == WXK_PAGEDOWN); });
        return;
    }
    // Keys that turn no tab, among them Alt with a letter no caption marks, go on to the focused
    // control.
    event.Skip();
}

void CPropertySheetDlg::TurnTabByKey(const std::function<void()>& turn)
{
    // A drop-down list open on the page would stay open over the next one, and once closed
    // there it left the keys with a control no longer shown: they went nowhere.
    std::function<void(wxWindow*)> closeLists = [&closeLists](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (auto* combo = dynamic_cast<wxComboCtrl*>(child); combo && combo->IsPopupShown())
                combo->Dismiss();
            closeLists(child);
        }
    };
    closeLists(GetBookCtrl());
    turn();
}

// Takes the controls of every page and stops at the first that refuses, leaving that page shown.
// OK and navigation both depend on it before they go on.
bool CPropertySheetDlg::SaveAllPages()
{
    // the shown page first, so that its prompt comes first
    const int current = GetBookCtrl()->GetSelection();
    if (current != wxNOT_FOUND && static_cast<size_t>(current) < m_pages.size() &&
        !m_pages[static_cast<size_t>(current)]->SaveControls())
        return false;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (static_cast<int>(i) != current && !m_pages[i]->SaveControls()) {
            // ChangeSelection raises no page events, so showing the refusing page does not save
            // the current one a second time.
            GetBookCtrl()->ChangeSelection(i);
            return false;
        }
    }
    return true;
}

void CPropertySheetDlg::OnOK(wxCommandEvent&)
{
    // When a page refuses, the dialog simply stays open, with that page in front.
    if (SaveAllPages())
        EndModal(wxID_OK);
}

void CPropertySheetDlg::OnCancel(wxCommandEvent&) { EndModal(wxID_CANCEL); }

void CPropertySheetDlg::OnNavigate(wxCommandEvent& event)
{
    // Worked out only to choose the message for a move that finds no object.
    const bool backwards = event.GetId() == CNavButtons::kFirstId || event.GetId() == CNavButtons::kPrevId;
    // a page that does not validate keeps the sheet where it is
    if (!SaveAllPages())
        return;
    if (!MoveToItem(m_nav.GetTarget(event.GetId())))
        WindowHost().ShowMessage(CLangString(backwards ? kIdsNoPrevItem : kIdsNoNextItem).GetText(), wxOK);
}

void CPropertySheetDlg::OnPageChanging(wxBookCtrlEvent& event)
{
    const int old = event.GetOldSelection();
    if (old == wxNOT_FOUND || static_cast<size_t>(old) >= m_pages.size() ||
        m_pages[static_cast<size_t>(old)]->SaveControls())
        return;
    // The veto keeps the refusing page current, so that the user can correct it.
    event.Veto();
    // GTK 3 shows the other tab even so: go back once it has
    CallAfter([this, old] {
        if (GetBookCtrl()->GetSelection() != old)
            GetBookCtrl()->ChangeSelection(static_cast<size_t>(old));
    });
}

void CPropertySheetDlg::OnPageChanged(wxBookCtrlEvent& event)
{
    const int now = event.GetSelection();
    if (now == wxNOT_FOUND || static_cast<size_t>(now) >= m_pages.size())
        return;
    CItemPage* page = m_pages[static_cast<size_t>(now)];
    // A page is initialised the first time it is shown; on later visits its controls are only
    // filled again from its data.
    if (page->IsInitialised())
        page->TransferDataToWindow();
    else
        page->Initialise();
}

// --- the program's editor

namespace {
// Makes a new sheet for each call, runs it modally and destroys it afterwards, so no state passes
// from one edit to the next.
class CSheetItemEditor : public IItemEditor
{
public:
    explicit CSheetItemEditor(DialogParent parent) : m_parent(std::move(parent)) {}
    bool EditItem(CCatalogItem& item, const wxString& caption, bool isNew, CItemList* navigation, bool imagesPage,
                  bool addImage, bool commentsPage) override
    {
        // the object's own collection: the one whose item commands run the editor
        auto* collection = dynamic_cast<CCollectionData*>(item.GetDocument());
        auto* sheet = new CPropertySheetDlg(caption, ParentOf(m_parent));
        const bool result =
            sheet->EditItem(item, collection, isNew, navigation, imagesPage, addImage, commentsPage);
        // Top-level windows are removed with Destroy and not delete, so that events still pending
        // for them are dealt with first. The result has been fetched by then.
        sheet->Destroy();
        return result;
    }
    void ShowCollectibles(CCatalogItem& row, const wxString& caption, CItemList& collectibles) override
    {
        auto* collection = dynamic_cast<CCollectionData*>(row.GetDocument());
        auto page = std::make_unique<CItemPageCollectibles>();
        // Asked before the sheet is made, so a refusal leaves no window behind.
        if (!page->SetRowItems(collection, row, collectibles))
            return;
        auto* sheet = new CPropertySheetDlg(caption, ParentOf(m_parent));
        sheet->AddItemPage(std::move(page), NounCaption(collection, false), kCollectiblesImage);
        // Without a list there is no navigation, and the result is ignored because this sheet only
        // shows the row's collectibles.
        sheet->RunForItem(row, nullptr);
        sheet->Destroy();
    }

private:
    DialogParent m_parent;
};
} // namespace

// Connects the sheet and the new-status dialog to the program's commands.
void InstallItemEditor(DialogParent parent)
{
    // SetItemEditor is given a plain pointer, so the static keeps the editor alive after this
    // function returns.
    static std::unique_ptr<CSheetItemEditor> editor;
    // The parent is copied here because the handler below still needs it; only that last use may
    // move it.
    editor = std::make_unique<CSheetItemEditor>(parent);
    SetItemEditor(editor.get());
    // every object has a comments tab for Collection > Comments to open, a pictures' tab for Add
    // Images, and the entries their own tabs, for the New and Edit entry commands
    SetEditorPageCommands(true, ShowUserMessage);
    SetCommandHandler(command::kSetNewStatus, [parent = std::move(parent)](const CommandContext& context) {
        CStatusHistoryEntry entry;
        // The tests run from left to right: without a selected object no dialog opens, and a
        // dialog that answers false leaves the status unapplied.
        return context.selected && RunNewStatusDialog(ParentOf(parent), context.doc, *context.selected, entry) &&
               ApplyNewStatus(context.doc, *context.selected, entry);
    });
}

} // namespace vr
