/*
 * Shows, in the main window's lower pane, whatever suits the current node kind: a histogram, one
 * of two kinds of map, the statistics page, the gallery of the collection's pictures, or the
 * selected item's pictures. The child windows are made once in the constructor, and the face,
 * worked out afresh from the node kind at each use, decides which are visible and sized. Document
 * hints drive the content through OnDocumentHint. A picture choice is sent out as a hint too and
 * comes back the same way. The owner, index and caption of the shown picture are shared by the
 * tooltip and the picture commands, which first drop a picture whose owner has gone.
 */
#include "mainwnd/ViewPane.h"

#include "document/HelpTopics.h"
#include "document/ItemCommands.h"
#include "document/StatisticsPage.h"
#include "controls/WindowHost.h"
#include "controls/ContinentMapWnd.h"
#include "controls/ControlTexts.h"
#include "controls/HistogramWnd.h"
#include "controls/HtmlToolTip.h"
#include "controls/ImageButton.h"
#include "controls/ImagePreview.h"
#include "controls/WebBrowser2.h"
#include "controls/WorldMapWnd.h"
#include "listing/CollectionListSource.h"
#include "mainwnd/FilteredCollectionList.h"
#include "controls/HelpBook.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/UpdateHintObject.h"
#include "mainwnd/WindowSettings.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/DocumentAccess.h"
#include "model/HtmlTemplate.h"
#include "model/ItemList.h"
#include "base/LangString.h"

#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/odcombo.h>
#include <wx/utils.h>

namespace vr {

namespace {

constexpr unsigned kCloseTipText = 12083;
constexpr unsigned kIdsNoLinkedCollectible = 64156;

bool IsHistogramKind(NodeKind kind)
{
    switch (kind) {
    case kNodeByYear: case kNodeByCentury: case kNodeByIncomeYear: case kNodeByField:
    case kNodeNewCountries: case kNodeNewCurrencies:
        return true;
    default:
        return false;
    }
}

// The close button's cross, grey at rest and red under the pointer.
wxBitmap DrawCloseCross(bool hover)
{
    constexpr int kSize = 12;
    wxBitmap bitmap(kSize, kSize, 32);
    bitmap.UseAlpha();
    {
        // The inner scope ends the memory DC, which releases the bitmap. It must be released
        // before ConvertToImage reads its pixels.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(hover ? wxColour(200, 30, 30) : wxColour(90, 90, 90), 2));
        dc.DrawLine(2, 2, kSize - 2, kSize - 2);
        // DrawLine leaves out its end point, so with a size of 12 the first stroke covers columns
        // 2 to 9 and this one 9 down to 2: the two mirror each other.
        dc.DrawLine(kSize - 3, 2, 1, kSize - 2);
    }
    wxImage image = bitmap.ConvertToImage();
    // White becomes the mask colour, so only the strokes are drawn over whatever lies behind the
    // button.
    image.SetMaskColour(255, 255, 255);
    return wxBitmap(image);
}

// The collectible holding picture n of the list, counted over every collectible's pictures,
// and the picture's index in it.
CCatalogItem* FindPictureOwner(const CItemList& items, size_t n, size_t& index)
{
    // Walks the collectibles, taking each one's picture count off n until n falls inside one. With
    // counts 2, 0 and 3, picture 3 becomes 1 after the first, stays 1 after the second, and is
    // found as index 1 of the third. Null entries count nothing. When n lies past the last picture
    // the result is null and index is left untouched.
    for (size_t i = 0; i < items.GetCount(); ++i) {
        CCatalogItem* item = items.GetAt(i);
        if (!item)
            continue;
        const size_t count = item->GetImages().GetCount();
        if (n < count) {
            index = n;
            return item;
        }
        n -= count;
    }
    return nullptr;
}

} // namespace

// The lower-pane flag is asked last, so it decides only between the pictures and no face at all.
// Kinds with a chart, a map, the statistics page or the gallery have their face whatever the flag
// says.
PaneFace PaneFaceOfKind(NodeKind kind, bool hasLowerPane)
{
    if (kind == kNodeStatistics)
        return PaneFace::Statistics;
    if (IsHistogramKind(kind))
        return PaneFace::Histogram;
    if (kind == kNodeByContinent)
        return PaneFace::Continents;
    if (kind == kNodeByCountry || IsContinentKind(kind))
        return PaneFace::WorldMap;
    if (kind == kNodeGallery)
        return PaneFace::Gallery;
    return hasLowerPane ? PaneFace::Pictures : PaneFace::None;
}

unsigned MapIdOfKind(NodeKind kind)
{
    constexpr unsigned kWorldMap = 373;
    // by continent index: Africa, Asia, Europe, North America, South America, Oceania
    static const unsigned continentMaps[] = {375, 378, 374, 376, 377, 379};
    // A negative index means the kind is not a single continent and gets the world map. Index 2,
    // for instance, gives 374. The table has six entries, so a further continent index needs a
    // further entry here.
    const int continent = GetNodeKindContinent(kind);
    return continent >= 0 ? continentMaps[continent] : kWorldMap;
}

// The view must already be able to answer for its list and document, because LayoutChildren and
// ReloadTexts at the end ask for the face. Those two calls come last since they touch the child
// windows created above them.
CViewPane::CViewPane(wxWindow* parent, IViewPaneOwner* view)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN | wxBORDER_NONE), m_view(view)
{
    m_close = new CImageButton(this, kCloseButtonId);
    m_close->SetDrawBorder(false);
    m_close->SetIcon(DrawCloseCross(true), DrawCloseCross(false), true);
    m_chooser = new wxOwnerDrawnComboBox(this, kChooserId, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                         wxCB_READONLY);
    // Measured once and used as the height of the whole top row, the close button included.
    m_chooserHeight = m_chooser->GetBestSize().y;
    m_chooser->Disable();
    m_histogram = new CHistogramWnd(this, kHistogramId);
    m_preview = new CImagePreview(this, kPreviewId);
    m_preview->SetFocusWindow(m_chooser);
    m_continents = new CContinentMapWnd(this, kContinentsId);
    m_map = new CWorldMapWnd(this, kWorldMapId);
    m_browser = new CWebBrowser2(this, kBrowserId, wxPoint(0, 0), wxSize(100, 100));
    // Stays hidden until LoadStatisticsPage has something to show in it.
    m_browser->Hide();
    m_browser->SetInternalLinkHandler([this](const wxString& address) { OnStatisticsLink(address); });
    m_tooltip = new CHtmlToolTip(this);
    m_tooltip->SetLinkHandler([this](const wxString& link) { OnToolTipLink(link); });

    Bind(wxEVT_SIZE, &CViewPane::OnSize, this);
    // Swallows the erase event, so the pane's background is not wiped before the children paint
    // over it.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    m_chooser->Bind(wxEVT_COMBOBOX, &CViewPane::OnPictureSelChange, this);
    m_close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_view)
            m_view->HideImageBar();
    });
    m_preview->Bind(wxEVT_MOTION, &CViewPane::OnPreviewMotion, this);
    // a click on the picture brings the keyboard to the pane (the preview passes it on to the
    // chooser), so the main window's keys keep working
    m_preview->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        event.Skip();
        m_preview->SetFocus();
    });
    BindHelpKey(*this, kHelpTopicLowerPane);
    LayoutChildren();
    ReloadTexts();
}

CViewPane::~CViewPane() = default;

// --- what the pane asks of the view and the document

ICollectionDocument* CViewPane::Document() const
{
    // Null without a view, without a document, or when the document does not offer the collection
    // interface. Callers check for it.
    return m_view ? dynamic_cast<ICollectionDocument*>(m_view->GetViewDocument()) : nullptr;
}

IListSource* CViewPane::Source() const
{
    // The list's own source comes first. The document's is used only when there is no list or the
    // list has no source, and the result is null when neither is there.
    const CFilteredCollectionList* list = m_view ? m_view->GetList() : nullptr;
    if (IListSource* source = list ? list->GetSource() : nullptr)
        return source;
    ICollectionDocument* doc = Document();
    return doc ? &doc->GetListSource() : nullptr;
}

NodeKind CViewPane::CurrentKind() const
{
    const IListSource* source = Source();
    // Without a source the pane behaves as if the collection node were current, so callers get a
    // valid kind in any case.
    return source ? source->GetNodeKind() : kNodeCollection;
}

CCollectionData* CViewPane::Collection() const
{
    // Only a source backed by a collection has one to give. For another source, or none, the
    // result is null.
    auto* source = dynamic_cast<CCollectionListSource*>(Source());
    return source ? &source->GetCollection() : nullptr;
}

PaneFace CViewPane::GetFace() const
{
    const NodeKind kind = CurrentKind();
    const ICollectionTreeSource& tree = TreeSourceOf(Document());
    // The range check comes first so that HasLowerPane is asked only about kinds below
    // kNodeKindCount.
    return PaneFaceOfKind(kind, kind < kNodeKindCount && HasLowerPane(tree, kind));
}

bool CViewPane::IsPictureKind() const
{
    const NodeKind kind = CurrentKind();
    const IListSource* source = Source();
    // Judges by the node kind alone, without asking which face is showing or whether a picture is
    // loaded.
    return (source && source->IsCollectibleListNode(kind)) || IsCountryKind(kind) || IsCurrencyKind(kind) ||
           IsQualityKind(kind) || IsContactKind(kind) || kind == kNodeGallery;
}

int CViewPane::GetRememberedRow(NodeKind kind) const
{
    if (!m_view || kind >= kNodeKindCount)
        return 0;
    const int row = m_view->GetRememberedRows()[kind];
    // In the gallery, -1 (nothing chosen yet) counts as the first picture, but only once the
    // chooser has been filled. For other kinds -1 is passed on as it is.
    return kind == kNodeGallery && row == -1 && m_chooser->GetCount() > 0 ? 0 : row;
}

CCatalogItem* CViewPane::GetGallerySelectedItem() const
{
    const CCollectionData* collection = Collection();
    const int row = GetRememberedRow(CurrentKind());
    if (!collection || row < 0)
        return nullptr;
    // A gallery row is a picture number counted over all collectibles, not a position among the
    // items, hence the lookup by image.
    return collection->GetStatisticsItems()->FindItemByImage(static_cast<size_t>(row));
}

bool CViewPane::HasGalleryPictures() const { return m_chooser->GetCount() > 0; }

// --- layout

void CViewPane::LayoutChildren()
{
    const PaneFace face = GetFace();
    const bool pictures = face == PaneFace::Gallery || face == PaneFace::Pictures;
    m_chooser->Show(pictures);
    m_preview->Show(pictures);
    // The gallery has pictures but no close button: only the pictures of a selected item can be
    // put away from here.
    m_close->Show(face == PaneFace::Pictures);
    m_histogram->Show(face == PaneFace::Histogram);
    m_continents->Show(face == PaneFace::Continents);
    m_map->Show(face == PaneFace::WorldMap);
    // the statistics page shows the browser once it is written
    if (face != PaneFace::Statistics)
        m_browser->Hide();
    PlaceChildren(face);
}

void CViewPane::PlaceChildren(PaneFace face)
{
    // never an empty window: GTK cannot draw one
    const wxSize client = GetClientSize();
    const int w = std::max(1, client.x), h = std::max(1, client.y);
    const int chooser = m_chooserHeight;
    const int below = std::max(1, h - chooser);
    switch (face) {
    case PaneFace::Statistics: m_browser->SetSize(0, 0, w, h); break;
    case PaneFace::Histogram: m_histogram->SetSize(0, 0, w, h); break;
    case PaneFace::Continents: m_continents->SetSize(0, 0, w, h); break;
    case PaneFace::WorldMap: m_map->SetSize(0, 0, w, h); break;
    case PaneFace::Gallery:
        m_chooser->SetSize(0, 0, w, chooser);
        m_preview->SetSize(0, chooser, w, below);
        break;
    case PaneFace::Pictures: {
        // The button is at least as wide as the row is high. With a row height of 24, a button 20
        // wide and a pane of 300, b is 24: the chooser gets 276 and the button starts at 276.
        const int b = std::max(chooser, m_close->GetSize().x);
        m_chooser->SetSize(0, 0, std::max(1, w - b), chooser);
        m_close->SetSize(std::max(0, w - b), 0, b, chooser);
        m_preview->SetSize(0, chooser, w, below);
        break;
    }
    case PaneFace::None: break;
    }
}

void CViewPane::OnSize(wxSizeEvent& event)
{
    PlaceChildren(GetFace());
    event.Skip();
}

// --- hints

void CViewPane::OnDocumentHint(UpdateHint hint)
{
    // Comes before anything else, even the test for a faceless pane, because the change being
    // reported may have removed the shown picture's owner.
    DropLostPicture();
    const PaneFace face = GetFace();
    if (face == PaneFace::None) {
        HideToolTip();
        return;
    }
    switch (hint) {
    case UpdateHint::NewOrOpened:
    case UpdateHint::ContainerDeleted:
        // Everything is emptied, whichever face is showing, so nothing of the former content
        // reappears when the face changes later.
        m_histogram->Reset();
        m_continents->ClearLevels();
        ClearPictures();
        m_map->ClearMap();
        LayoutChildren();
        // the list has selected its row already, without telling the pane a second time
        if (face == PaneFace::Gallery || face == PaneFace::Pictures)
            ShowContent(false);
        break;
    case UpdateHint::ItemDeleted:
    case UpdateHint::UnusedCountriesRemoved:
    case UpdateHint::UnusedCurrenciesRemoved:
        // the picture may belong to what went; what is selected now shows its own
        ClearPictures();
        if (face == PaneFace::Gallery || face == PaneFace::Pictures)
            ShowContent(false);
        break;
    case UpdateHint::ItemAdded:
    case UpdateHint::ItemsMoved:
        // a copy brings its pictures, a move may take them out of the statistics
        if (face == PaneFace::Gallery)
            FillGallery();
        break;
    case UpdateHint::NodeChanged:
        // The layout goes first, so that a chart is visible and has its size before LoadChartData
        // redraws it.
        LayoutChildren();
        ShowContent(false);
        if (face != PaneFace::Gallery && face != PaneFace::Statistics)
            LoadChartData();
        break;
    case UpdateHint::ItemChanged:
    case UpdateHint::SelectionMoved:
    case UpdateHint::ImageBarToggled:
        ShowContent(false);
        break;
    case UpdateHint::PictureChosen: ShowContent(true); break;
    case UpdateHint::Closing:
        HideToolTip();
        ShowContent(false);
        break;
    default: break;
    }
}

// The chart faces also reach ShowItemPictures, so the hidden preview follows the selected row.
// `keep` matters only there: the gallery and the statistics page are built again in either case.
void CViewPane::ShowContent(bool keep)
{
    switch (GetFace()) {
    case PaneFace::Gallery: FillGallery(); break;
    case PaneFace::Statistics: LoadStatisticsPage(); break;
    default: ShowItemPictures(keep); break;
    }
}

void CViewPane::LoadChartData()
{
    const NodeKind kind = CurrentKind();
    const CFilteredCollectionList* list = m_view ? m_view->GetList() : nullptr;
    // Charts are drawn from the rows the list holds as shown, not from the whole collection.
    // Without rows the histogram and the continents are redrawn with what they have, while the
    // world map is loaded empty.
    const CItemList* rows = list ? list->GetShownItems() : nullptr;
    switch (GetFace()) {
    case PaneFace::Histogram: {
        if (rows)
            FillHistogram(*m_histogram, *rows);
        const IListSource* source = Source();
        // one record per built-in node kind of each collection kind
        const int index = source ? source->GetCollectionKind() * kNodeFirstContainer + kind : kind;
        const HistogramFlags flags = HistogramFlagsOfKind(kind, index);
        m_histogram->SetDrawSummaryLine(flags.summaryLine);
        m_histogram->SetDrawAsColumn(flags.columns);
        m_histogram->RedrawNow();
        break;
    }
    case PaneFace::Continents:
        if (rows)
            m_continents->SetLevels(ContinentLevelsOfRows(*rows));
        m_continents->RedrawNow();
        break;
    case PaneFace::WorldMap: {
        if (rows) {
            m_map->LoadMap(*rows, MapIdOfKind(kind));
        } else {
            const CItemList none;
            m_map->LoadMap(none, MapIdOfKind(kNodeByCountry));
        }
        m_map->Refresh(false);
        // Refresh only marks the map as needing paint. Update paints it now instead of at the next
        // turn of the event loop.
        m_map->Update();
        break;
    }
    default: break;
    }
}

// --- statistics page

void CViewPane::LoadStatisticsPage()
{
    wxBusyCursor wait;
    // Sized while it may still be hidden, so the page is written into a browser that already has
    // its final size.
    PlaceChildren(PaneFace::Statistics);
    CHtmlTemplate page;
    wxString error;
    if (!LoadStatisticsTemplate(page, error)) {
        m_browser->Show();
        WindowHost().ShowMessage(error, wxOK | wxICON_ERROR);
        return;
    }
    if (const CCollectionData* collection = Collection())
        FillStatistics(page, *collection);
    else
        page.SetText(wxString());
    m_browser->WriteHtml(page.Text());
    m_browser->Show();
}

void CViewPane::OnStatisticsLink(const wxString& address)
{
    const CCollectionData* collection = Collection();
    CCatalogItem* item = collection ? FindLinkedCollectible(*collection, address) : nullptr;
    if (!item) {
        WindowHost().ShowMessage(CLangString(kIdsNoLinkedCollectible).GetText(), wxOK | wxICON_WARNING);
        return;
    }
    HideToolTip();
    // a confirmed edit tells the document, which marks itself modified
    if (IListSource* source = Source())
        source->EditItem(*item, nullptr);
}

// --- gallery and pictures

void CViewPane::FillGallery()
{
    m_chooser->Clear();
    const CCollectionData* collection = Collection();
    const CContainer* items = collection ? collection->GetStatisticsItems() : nullptr;
    const size_t count = items ? items->GetImageCount() : 0;
    // Told even when the count is 0, so that the source does not keep the number of an earlier
    // gallery.
    if (IListSource* source = Source())
        source->SetShownRowCount(count);
    if (count == 0) {
        m_chooser->Disable();
        if (m_view)
            m_view->DispatchToFrame(UpdateHint::SelectionMoved);
        return;
    }
    std::vector<wxString> captions;
    captions.reserve(count);
    items->FillImageTitles(captions);
    m_chooser->Append(captions);
    // Has to follow Append: the remembered row turns -1 into the first picture only when the
    // chooser has entries.
    int row = GetRememberedRow(kNodeGallery);
    // the chosen picture went with its collectible: the last one is chosen now
    if (row >= static_cast<int>(count) && m_view) {
        // With 7 pictures left and row 7 remembered, row 6 is chosen and written back, so that the
        // remembered row and the chooser agree.
        row = static_cast<int>(count) - 1;
        m_view->GetRememberedRows()[kNodeGallery] = row;
    }
    size_t index = 0;
    CCatalogItem* owner = row >= 0 ? FindPictureOwner(*items, static_cast<size_t>(row), index) : nullptr;
    if (!owner) {
        m_chooser->Disable();
        return;
    }
    // Setting the selection from code sends no wxEVT_COMBOBOX. OnPictureSelChange is therefore not
    // called, and the PictureChosen hint that may have led here does not start another round.
    m_chooser->SetSelection(row);
    ShowPicture(owner, index);
    m_chooser->Enable();
}

void CViewPane::ShowItemPictures(bool keep)
{
    CCatalogItem* item = m_view ? m_view->GetSelectedItem() : nullptr;
    if (keep) {
        // The chooser already shows the new choice, so only the picture is replaced. When nothing
        // is selected, or the choice lies past the item's pictures, what is shown stays.
        const int chosen = m_chooser->GetSelection();
        if (item && chosen >= 0 && static_cast<size_t>(chosen) < item->GetImages().GetCount())
            ShowPicture(item, static_cast<size_t>(chosen));
        return;
    }
    ClearPictures();
    const size_t count = item ? item->GetImages().GetCount() : 0;
    if (count == 0)
        return;
    const wxString title = item->GetDisplayTitle();
    std::vector<wxString> captions;
    captions.reserve(count);
    // Captions are added in picture order, so a chooser position is also the picture's index. The
    // branch for `keep` relies on that.
    for (size_t i = 0; i < count; ++i)
        captions.push_back(item->GetImages().GetImageCaption(title, static_cast<unsigned>(i)));
    m_chooser->Enable();
    m_chooser->Append(captions);
    m_chooser->SetSelection(0);
    ShowPicture(item, 0);
}

void CViewPane::ShowPicture(CCatalogItem* owner, size_t index)
{
    IListSource* source = Source();
    // The owner is kept in a row list of one entry, not as a bare pointer, so that DropLostPicture
    // can tell from an empty list or a null entry that it has gone. The owner passed in must not
    // be null, and the index must be within its pictures.
    m_owner.reset(source ? source->MakeRowList() : new CItemList(false));
    m_owner->Add(owner);
    m_pictureIndex = index;
    m_caption = owner->GetDisplayTitle();
    m_preview->SetImage(owner->GetImages().GetAt(index));
    HideToolTip();
    if (GetFace() != PaneFace::None)
        m_preview->RedrawNow();
}

// The remembered gallery row is left alone, so the gallery can return to the same picture when it
// is filled again.
void CViewPane::ClearPictures()
{
    m_caption.clear();
    m_owner.reset();
    m_pictureIndex = 0;
    m_chooser->Clear();
    // a read-only chooser keeps showing the caption chosen last through Clear
    m_chooser->SetSelection(wxNOT_FOUND);
    m_chooser->Disable();
    m_preview->ClearImage();
    HideToolTip();
}

void CViewPane::DropLostPicture()
{
    // No owner list means no picture was set, and nothing needs clearing. Code that is about to
    // use the preview or the current picture calls this first.
    if (m_owner && (m_owner->IsEmpty() || !m_owner->GetAt(0)))
        ClearPictures();
}

CCatalogItem* CViewPane::GetCurrentOwner() const
{
    return m_owner && !m_owner->IsEmpty() ? m_owner->GetAt(0) : nullptr;
}

CItemImage* CViewPane::GetCurrentPicture() const
{
    CCatalogItem* owner = GetCurrentOwner();
    // The index is checked again because the owner may have fewer pictures now than when
    // ShowPicture stored it. The pointer returned leads into the owner's own images.
    if (!owner || m_pictureIndex >= owner->GetImages().GetCount())
        return nullptr;
    return &owner->GetImages().GetAt(m_pictureIndex);
}

void CViewPane::OnPictureSelChange(wxCommandEvent&)
{
    // Stored before the views are told: the gallery fills its chooser again on that hint and takes
    // the selection from this row.
    if (m_view)
        m_view->GetRememberedRows()[kNodeGallery] = m_chooser->GetSelection();
    TellPictureChosen();
}

bool CViewPane::ChooseGalleryPictureOf(const CCatalogItem* owner)
{
    const CCollectionData* collection = Collection();
    const CContainer* items = collection ? collection->GetStatisticsItems() : nullptr;
    if (!owner || !items || !m_view)
        return false;
    // The reverse of FindPictureOwner: adds up the pictures of the items before the owner. With
    // counts 2, 0 and 3 the third item's first picture is row 2. An owner without pictures, or one
    // not among the statistics items, gives false and leaves the row unchanged.
    size_t first = 0;
    for (size_t i = 0; i < items->GetCount(); ++i) {
        const CCatalogItem* item = items->GetAt(i);
        if (!item)
            continue;
        const size_t count = item->GetImages().GetCount();
        if (item == owner) {
            if (count == 0)
                return false;
            m_view->GetRememberedRows()[kNodeGallery] = static_cast<int>(first);
            TellPictureChosen();
            return true;
        }
        first += count;
    }
    return false;
}

void CViewPane::TellPictureChosen()
{
    // the views hear it straight from the document: choosing a picture changes nothing in it
    if (wxDocument* doc = m_view ? m_view->GetViewDocument() : nullptr) {
        CUpdateHint hint(UpdateHint::PictureChosen);
        // A null sender means no view is passed over, so this pane's own view gets the hint as
        // well. The hint object lives on the stack and is valid only during the call.
        doc->UpdateAllViews(nullptr, &hint);
    } else {
        OnDocumentHint(UpdateHint::PictureChosen);
    }
}

// --- the picture's tooltip

wxString CViewPane::GetToolTipHtml() const
{
    // An empty string means no tooltip. The text comes from the preview's picture, so the preview
    // has to be given a picture again after its properties change.
    if (!ShowsImageTooltips() || !GetCurrentPicture() || !m_preview->HasImage())
        return wxString();
    return m_preview->GetPicture().GetInfoHtml(m_caption);
}

void CViewPane::OnPreviewMotion(wxMouseEvent& event)
{
    event.Skip();
    // A tip already open is not built anew on each move, and none opens while a button is held
    // down.
    if (m_tooltip->IsTipShown() || event.Dragging())
        return;
    const wxString html = GetToolTipHtml();
    if (html.empty())
        return;
    // a small anchor at the pointer: the pop-up opens beside it and stays while the pointer
    // moves over to it
    const wxPoint at = m_preview->ClientToScreen(event.GetPosition());
    // The anchor is centred on the pointer: at (200, 100) it starts at (192, 92) and is 16 wide
    // and high.
    m_tooltip->ShowAt(html, wxRect(at.x - 8, at.y - 8, 16, 16));
}

void CViewPane::HideToolTip()
{
    if (m_tooltip)
        m_tooltip->HideTip();
}

void CViewPane::OnToolTipLink(const wxString& text)
{
    // The tip may still be open after its collectible was deleted, so the owner is checked before
    // the picture is looked up.
    DropLostPicture();
    CItemImage* picture = GetCurrentPicture();
    if (text != wxS("edit") || !picture)
        return;
    HideToolTip();
    const CCatalogItem* selected = m_view ? m_view->GetSelectedItem() : nullptr;
    // The selected row says something about the picture only outside the gallery, where the
    // picture is chosen by its own number.
    const bool contact = CurrentKind() != kNodeGallery && selected && selected->GetKind() == kItemContact;
    CCollectionData* collection = Collection();
    if (!collection || !EditPictureProperties(*collection, *picture, m_caption, contact))
        return;
    // Reached only when the edit reports success. Setting the picture again brings the new
    // properties into the preview, from which the next tooltip is written.
    m_preview->SetImage(*picture);
}

// --- commands

// the chart faces keep the selected row's picture hidden: nothing acts on it there
bool CViewPane::ShowsPicture() const { return IsPictureKind() && m_preview->HasImage(); }

// A chart can be saved even with no rows, while the other faces need a picture that is loaded and
// belongs to the node kind.
bool CViewPane::CanSaveImage() const
{
    switch (GetFace()) {
    case PaneFace::Histogram:
    case PaneFace::Continents:
    case PaneFace::WorldMap: return true;
    default: return ShowsPicture();
    }
}

void CViewPane::SaveImageAs()
{
    // a chart draws itself into the file; a picture saves its own bytes
    switch (GetFace()) {
    case PaneFace::Histogram: m_histogram->SaveImageAs(); return;
    case PaneFace::Continents: m_continents->SaveImageAs(); return;
    case PaneFace::WorldMap: m_map->SaveImageAs(); return;
    default: break;
    }
    // Clears the preview if the owner has gone, so the bytes of a deleted item's picture are not
    // saved.
    DropLostPicture();
    if (IsPictureKind())
        m_preview->SaveImage();
}

void CViewPane::CopyImage()
{
    wxBusyCursor wait;
    switch (GetFace()) {
    case PaneFace::Histogram: m_histogram->CopyImage(); return;
    case PaneFace::Continents: m_continents->CopyImage(); return;
    case PaneFace::WorldMap: m_map->CopyImage(); return;
    default: break;
    }
    DropLostPicture();
    if (IsPictureKind())
        m_preview->CopyImage();
}

void CViewPane::ShowExif()
{
    // As in the rotate commands below, the preview is emptied first if its owner has gone, so it
    // does not act on a lost picture.
    DropLostPicture();
    m_preview->ShowExif();
}

void CViewPane::RotateLeft()
{
    DropLostPicture();
    m_preview->RotateLeft();
}

void CViewPane::RotateRight()
{
    DropLostPicture();
    m_preview->RotateRight();
}

// Also run by the constructor to set the first texts. Hidden charts are left out here.
void CViewPane::ReloadTexts()
{
    const wxString tip = WholeLangText(kCloseTipText);
    m_close->SetTooltipText(&tip, true);
    if (m_histogram->IsShown())
        m_histogram->Refresh();
    if (m_continents->IsShown())
        m_continents->Refresh();
    m_preview->ReloadTexts();
    m_map->ReloadTexts();
    // The page is finished HTML with its texts already filled in, so a repaint would not change
    // them: it is written again from the template.
    if (GetFace() == PaneFace::Statistics)
        LoadStatisticsPage();
}

} // namespace vr
