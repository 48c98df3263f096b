#pragma once
// The print preview's window: its bar speaks the interface language, it shows one page or two
// side by side, and the main frame hides its information and summary bars while the preview
// shows and brings them back after.
#include "controls/WindowPlacement.h"

#include <wx/bitmap.h>
#include <wx/print.h>

#include <array>

namespace vr {

class CTamMainFrame;

// wx's preview, which draws one page, with a second mode that draws the current page and the
// next one side by side. The pages show one at a time while zoomed in beyond the zoom the
// preview opened at; the count chosen comes back on zooming out to it.
class CListPrintPreview : public wxPrintPreview
{
public:
    CListPrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintData* data);

    // 1 or 2: the pages shown when not zoomed in.
    int GetZoomOutPages() const { return m_zoomOutPages; }
    void SetZoomOutPages(int pages);
    bool IsZoomedIn() const { return GetZoom() > m_openingZoom; }
    // The pages drawn now: 2 in the two-page mode, zoomed out, before the last page.
    int GetShownPages() const;
    // The one-page/two-page button: disabled while zoomed in, or for a single page shown of a
    // list of fewer than two pages.
    bool CanChangePageCount() const;

    // Where the paper of the current page (0) and of the next one (1) lies on the canvas, in
    // its scrolled coordinates.
    wxRect GetPaperRect(int slot) const;

    bool SetCurrentPage(int page) override;
    void SetZoom(int percent) override;
    bool PaintPage(wxPreviewCanvas* canvas, wxDC& dc) override;
    bool UpdatePageRendering() override;
    void AdjustScrollbars(wxPreviewCanvas* canvas) override;

private:
    // A page's paper and its printable area at the current zoom, in screen pixels; the printable
    // area's position is relative to the paper's.
    void GetScreenPageSize(wxSize& paper, wxRect& printable) const;
    // Two places for pages on the canvas; the last page takes the first alone.
    bool IsTwoPageLayout() const;
    bool HasNextPage() const;
    bool RenderPageInto(wxBitmap& bitmap, int page);
    void ForgetPages();

    int m_openingZoom;
    int m_zoomOutPages = 1;
    // the two pages drawn by the two-page mode, for the current page and zoom
    std::array<wxBitmap, 2> m_pages;
    bool m_pagesRendered = false;
};

// The preview's bar: the bitmap buttons' tooltips and the Close button's label come from the
// interface language, and a button switches between one and two pages.
class CLangPreviewControlBar : public wxPreviewControlBar
{
public:
    // The framework's one-page/two-page command.
    static constexpr int kNumPageCommand = 58113;

    CLangPreviewControlBar(wxPrintPreviewBase* preview, long buttons, wxWindow* parent);
    void CreateButtons() override;

    wxButton* GetNumPageButton() const { return m_numPageButton; }

private:
    void OnNumPage(wxCommandEvent& event);
    void OnUpdateNumPageChange(wxUpdateUIEvent& event);
    // Sizes the button for the longer of its two texts in the interface language.
    void FitNumPageButton();

    wxButton* m_numPageButton = nullptr;
    std::array<wxString, 2> m_fittedTexts;
};

// Where the preview opens: the main frame's size, no larger than the work area of the frame's
// display, centred on that area.
wxRect PreviewFrameRect(const wxSize& frameSize, const wxRect& workArea);

class CListPreviewFrame : public wxPreviewFrame
{
public:
    // `mainFrame` (may be null) hides its bars while the preview shows.
    CListPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title, CTamMainFrame* mainFrame);

    void Initialize() override;
    void CreateControlBar() override;
    // Shows the window centred on the main frame's display, in front, with the keys going to
    // its pages.
    void ShowInFront();

private:
    void OnClose(wxCloseEvent& event);

    CTamMainFrame* m_mainFrame;
    bool m_barsHidden = false;
    CWindowPlacement m_placement;
};

} // namespace vr
