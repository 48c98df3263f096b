#pragma once
// The lower half of the main view. By the selected node kind it shows the statistics page, a
// chart of the list's rows (histogram, continent chart or world map), the gallery of every
// picture of the collection, or the pictures of the selected row with a chooser and a close
// button. It hears the document's hints from the main view, after the list.
#include "listing/NodeKinds.h"
#include "model/UpdateHint.h"

#include <wx/panel.h>

#include <array>
#include <cstdint>
#include <memory>

class wxDocument;
class wxOwnerDrawnComboBox;
class wxMouseEvent;

namespace vr {

class CCatalogItem;
class CCollectionData;
class CContinentMapWnd;
class CHistogramWnd;
class CHtmlToolTip;
class CImageButton;
class CImagePreview;
class CItemImage;
class CFilteredCollectionList;
class CItemList;
class CWebBrowser2;
class CWorldMapWnd;
class ICollectionDocument;
class IListSource;

// What the pane shows for a node kind.
enum class PaneFace
{
    None, // the kind has no lower pane: every hint is ignored
    Statistics,
    Histogram,
    Continents,
    WorldMap,
    Gallery,
    Pictures, // the selected row's pictures
};

PaneFace PaneFaceOfKind(NodeKind kind, bool hasLowerPane);
// The built-in map of a map kind (5 the world, 31-36 one continent each); 373 for others.
unsigned MapIdOfKind(NodeKind kind);
// The histogram's drawing flags of a histogram kind: stored per view settings index, with
// defaults by node kind; "By Field" always draws plain columns.
struct HistogramFlags
{
    bool summaryLine = false;
    bool columns = false;
};
HistogramFlags HistogramFlagsOfKind(NodeKind kind, int viewSettingsIndex);
// The histogram's bars and captions from statistics rows (their titles and counts).
void FillHistogram(CHistogramWnd& histogram, const CItemList& rows);
// The continent chart's levels from statistics rows by continent.
std::array<int32_t, 7> ContinentLevelsOfRows(const CItemList& rows);

// What the pane asks of the view it lies in: the main view answers.
class IViewPaneOwner
{
public:
    virtual ~IViewPaneOwner() = default;
    // The list above the pane; null before it is made.
    virtual CFilteredCollectionList* GetList() const = 0;
    // The object of the list's selected row; null without one and in the gallery.
    virtual CCatalogItem* GetSelectedItem() const = 0;
    // The row to select again, per node kind.
    virtual std::array<int, kNodeKindCount>& GetRememberedRows() = 0;
    // The pane's close button: no lower pane for the current node kind.
    virtual void HideImageBar() = 0;
    // The document the view shows; null before it has one.
    virtual wxDocument* GetViewDocument() const = 0;
    // The frame's share of a document hint.
    virtual void DispatchToFrame(UpdateHint hint) = 0;
};

class CViewPane : public wxPanel
{
public:
    static constexpr int kCloseButtonId = 1405;
    static constexpr int kChooserId = 1122;
    static constexpr int kHistogramId = 1065;
    static constexpr int kPreviewId = 1123;
    static constexpr int kContinentsId = 1224;
    static constexpr int kWorldMapId = 1317;
    static constexpr int kBrowserId = 23433;

    // `view` answers the node kind, the selected row, the remembered rows and the image bar.
    CViewPane(wxWindow* parent, IViewPaneOwner* view);
    ~CViewPane() override;

    // Every hint of the document after the list has heard it; SelectionMoved when the list's
    // selection moved; NodeChanged when the field of "By Field" changed.
    void OnDocumentHint(UpdateHint hint);

    // The main view's remembered row of the kind; in the gallery -1 reads as 0 while there are
    // pictures to choose.
    int GetRememberedRow(NodeKind kind) const;
    // The collectible whose picture the gallery shows, or null.
    CCatalogItem* GetGallerySelectedItem() const;
    // Whether the gallery has pictures to choose (the main view's Edit there).
    bool HasGalleryPictures() const;
    // Chooses the first picture of the collectible in the gallery, as a pick in the chooser
    // does; false when the gallery holds no picture of it.
    bool ChooseGalleryPictureOf(const CCatalogItem* owner);

    // The picture and chart commands of the main view (Save image as, Copy image, EXIF, turns).
    void SaveImageAs();
    bool CanSaveImage() const;
    void CopyImage();
    bool CanCopyImage() const { return CanSaveImage(); }
    bool ShowsPicture() const;
    void ShowExif();
    void RotateLeft();
    void RotateRight();

    // After a change of the interface language.
    void ReloadTexts();
    void HideToolTip();

    // A link of the statistics page ("vr:" and the collectible's item id).
    void OnStatisticsLink(const wxString& address);
    // A link of the picture's tooltip; only "edit" does something.
    void OnToolTipLink(const wxString& text);
    // The tooltip over the preview; empty when tooltips are off or there is no picture.
    wxString GetToolTipHtml() const;

    PaneFace GetFace() const;
    wxOwnerDrawnComboBox* GetChooser() const { return m_chooser; }
    CImageButton* GetCloseButton() const { return m_close; }
    CHistogramWnd* GetHistogram() const { return m_histogram; }
    CContinentMapWnd* GetContinentChart() const { return m_continents; }
    CWorldMapWnd* GetWorldMap() const { return m_map; }
    CImagePreview* GetPreview() const { return m_preview; }
    CWebBrowser2* GetBrowser() const { return m_browser; }
    CHtmlToolTip* GetToolTip() const { return m_tooltip; }
    // The picture shown, in its owner's list; null when there is none or its owner is gone.
    CItemImage* GetCurrentPicture() const;
    CCatalogItem* GetCurrentOwner() const;
    const wxString& GetCurrentCaption() const { return m_caption; }

private:
    IListSource* Source() const;
    // The collection document of the view; null without one.
    ICollectionDocument* Document() const;
    NodeKind CurrentKind() const;
    CCollectionData* Collection() const;
    bool IsPictureKind() const;

    void LayoutChildren();
    void PlaceChildren(PaneFace face);
    void OnSize(wxSizeEvent& event);
    void ShowContent(bool keep);
    void LoadChartData();
    void LoadStatisticsPage();
    void FillGallery();
    void ShowItemPictures(bool keep);
    void ShowPicture(CCatalogItem* owner, size_t index);
    void ClearPictures();
    // The fault of a removed object: its picture is dropped once it leaves the collection.
    void DropLostPicture();
    void OnPictureSelChange(wxCommandEvent& event);
    // A picture was chosen: the views hear PictureChosen.
    void TellPictureChosen();
    void OnPreviewMotion(wxMouseEvent& event);

    IViewPaneOwner* m_view;
    CImageButton* m_close = nullptr;
    // A list drawn by the program: the gallery holds a caption per picture of the collection,
    // which a native drop-down fills and opens far too slowly.
    wxOwnerDrawnComboBox* m_chooser = nullptr;
    // Measured once while the chooser is empty: measuring it full reads every caption.
    int m_chooserHeight = 0;
    CHistogramWnd* m_histogram = nullptr;
    CContinentMapWnd* m_continents = nullptr;
    CImagePreview* m_preview = nullptr;
    CWorldMapWnd* m_map = nullptr;
    CWebBrowser2* m_browser = nullptr;
    CHtmlToolTip* m_tooltip = nullptr;
    // The owner of the shown picture, in a list the collection empties when the owner goes.
    std::unique_ptr<CItemList> m_owner;
    size_t m_pictureIndex = 0;
    wxString m_caption;
};

} // namespace vr
