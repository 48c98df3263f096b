/*
 * Adds a side-by-side mode to wx's print preview, with a bar button that switches it and a window
 * that tells the main frame when preview mode starts and ends. Changing the page, the zoom or the
 * page count drops the cached bitmaps; UpdatePageRendering draws them again and PaintPage only
 * copies them onto the sheets. Wherever the two-page layout is off, the work goes to wx's own
 * implementation. The window must be initialized before it is shown, as that builds the canvas and
 * the bar, and its close handler undoes the preview mode before wx destroys it.
 */
#include "mainwnd/ListPrintPreview.h"

#include "base/LangString.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/TamMainFrame.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/menuitem.h>
#include <wx/sizer.h>

#include <algorithm>

namespace vr {

namespace {

constexpr unsigned kTextOnePage = 14307; // "&One Page"
constexpr unsigned kTextTwoPages = 14308; // "&Two Page"

// Room around the pages and between the two, as wx leaves around its one page.
int PageMargin() { return 2 * wxSizerFlags::GetDefaultBorder(); }
int PageGap() { return 2 * PageMargin(); }

// A sheet of paper on the canvas: white inside a black line, with a shadow at its right and
// bottom.
void DrawSheet(wxDC& dc, const wxRect& paper)
{
    // The shadow starts just past the outline. For a paper with y 10 and height 100, GetBottom()
    // is 109, the outline's last row is 110 and the shadow begins at 111.
    constexpr int shadow = 4;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(paper.x + shadow, paper.GetBottom() + 2, paper.width, shadow);
    dc.DrawRectangle(paper.GetRight() + 2, paper.y + shadow, shadow, paper.height);
    dc.SetBrush(*wxWHITE_BRUSH);
    // One pixel larger on each side, so the black outline lies around the paper and takes nothing
    // from its area.
    dc.DrawRectangle(paper.x - 1, paper.y - 1, paper.width + 2, paper.height + 2);
}

} // namespace

// --- the preview of one or two pages

CListPrintPreview::CListPrintPreview(wxPrintout* printout, wxPrintout* printoutForPrinting, wxPrintData* data)
    : wxPrintPreview(printout, printoutForPrinting, data), m_openingZoom(GetZoom())
{
}

// The page must lie within the preview's range and the printout must also have it; without a
// printout there is no next page.
bool CListPrintPreview::HasNextPage() const
{
    const int next = GetCurrentPage() + 1;
    wxPrintout* printout = GetPrintout();
    return next <= GetMaxPage() && printout && printout->HasPage(next);
}

// Depends on the chosen count and the zoom, not on whether a next page exists, so the layout stays
// put when the last page is reached.
bool CListPrintPreview::IsTwoPageLayout() const { return m_zoomOutPages == 2 && !IsZoomedIn(); }

int CListPrintPreview::GetShownPages() const { return IsTwoPageLayout() && HasNextPage() ? 2 : 1; }

bool CListPrintPreview::CanChangePageCount() const
{
    if (IsZoomedIn())
        return false;
    // The second test keeps the button usable in two-page mode even for a one-page list, so that
    // the user can go back to one page.
    return GetMaxPage() >= 2 || m_zoomOutPages >= 2;
}

void CListPrintPreview::SetZoomOutPages(int pages)
{
    // Other values are brought into range: 0 becomes 1 and 5 becomes 2.
    pages = pages >= 2 ? 2 : 1;
    if (pages == m_zoomOutPages)
        return;
    m_zoomOutPages = pages;
    // The pages go before the repaint is asked for, so the new layout starts with nothing
    // rendered.
    ForgetPages();
    if (wxPreviewCanvas* canvas = GetCanvas()) {
        AdjustScrollbars(canvas);
        canvas->Refresh();
    }
}

// Both results stay empty if there is no printout or its sizes are unusable; callers test for that
// instead of getting an error.
void CListPrintPreview::GetScreenPageSize(wxSize& paper, wxRect& printable) const
{
    paper = wxSize();
    printable = wxRect();
    wxPrintout* printout = GetPrintout();
    if (!printout)
        return;
    int pageWidth = 0, pageHeight = 0, screenX = 0, screenY = 0, printerX = 0, printerY = 0;
    printout->GetPageSizePixels(&pageWidth, &pageHeight);
    printout->GetPPIScreen(&screenX, &screenY);
    printout->GetPPIPrinter(&printerX, &printerY);
    if (pageWidth <= 0 || pageHeight <= 0 || printerX <= 0 || printerY <= 0)
        return;
    // screen pixels per printer pixel, as wx scales its own page
    const float zoom = float(GetZoom()) / 100;
    // At 70 % zoom, with 96 screen and 600 printer pixels per inch, the scale is 0.7 * 96 / 600 =
    // 0.112, so a page 4800 printer pixels wide takes 537 screen pixels.
    const float scaleX = zoom * float(screenX) / printerX;
    const float scaleY = zoom * float(screenY) / printerY;
    wxRect paperPixels = printout->GetPaperRectPixels();
    // With no paper rectangle from the printout, the printable area stands for the whole sheet,
    // and its offset becomes 0.
    if (paperPixels.IsEmpty())
        paperPixels = wxRect(0, 0, pageWidth, pageHeight);
    paper = wxSize(wxCoord(scaleX * paperPixels.width), wxCoord(scaleY * paperPixels.height));
    // The paper's origin is given relative to the printable area, so its sign is turned to get the
    // area's offset within the paper. A paper x of -100 at scale 0.112 gives 11.
    printable = wxRect(-wxCoord(scaleX * paperPixels.x), -wxCoord(scaleY * paperPixels.y),
                       wxCoord(scaleX * pageWidth), wxCoord(scaleY * pageHeight));
}

// Centres the whole group of pages, then steps right by one paper and one gap per slot. With a
// margin of 10, papers 400 wide and a canvas 1000 wide, the group takes 820, so slot 0 starts at
// 90 and slot 1 at 510. An empty rectangle means there is no canvas or no page size.
wxRect CListPrintPreview::GetPaperRect(int slot) const
{
    wxPreviewCanvas* canvas = GetCanvas();
    wxSize paper;
    wxRect printable;
    GetScreenPageSize(paper, printable);
    if (!canvas || paper.x <= 0 || paper.y <= 0)
        return wxRect();
    const int pages = IsTwoPageLayout() ? 2 : 1;
    const wxSize area = canvas->GetClientSize();
    const int width = pages * paper.x + (pages - 1) * PageGap();
    // Where the group is larger than the canvas the centred position would be negative; the margin
    // takes over and the canvas scrolls.
    const int x = std::max(PageMargin(), (area.x - width) / 2);
    const int y = std::max(PageMargin(), (area.y - paper.y) / 2);
    return wxRect(x + slot * (paper.x + PageGap()), y, paper.x, paper.y);
}

// The flag has to be cleared with the bitmaps, as UpdatePageRendering looks at the flag alone.
void CListPrintPreview::ForgetPages()
{
    m_pages = {};
    m_pagesRendered = false;
}

bool CListPrintPreview::SetCurrentPage(int page)
{
    // Compared before the base call, which changes the current page.
    const bool moved = page != GetCurrentPage();
    const bool done = wxPrintPreview::SetCurrentPage(page);
    if (moved) {
        ForgetPages();
        // wx has sized the canvas for its one page
        if (IsTwoPageLayout())
            AdjustScrollbars(GetCanvas());
    }
    return done;
}

void CListPrintPreview::SetZoom(int percent)
{
    if (percent == GetZoom())
        return;
    // The base call comes first: the layout chosen in AdjustScrollbars and the page size both
    // depend on the new zoom.
    wxPrintPreview::SetZoom(percent);
    ForgetPages();
    AdjustScrollbars(GetCanvas());
}

void CListPrintPreview::AdjustScrollbars(wxPreviewCanvas* canvas)
{
    if (!canvas)
        return;
    if (!IsTwoPageLayout()) {
        wxPrintPreview::AdjustScrollbars(canvas);
        return;
    }
    wxSize paper;
    wxRect printable;
    GetScreenPageSize(paper, printable);
    const int width = 2 * paper.x + PageGap() + 2 * PageMargin();
    const int height = paper.y + 2 * PageMargin();
    // Scrolling works in whole units of 10 pixels, so the size is rounded down before comparing: a
    // width of 845 gives 84 units, or 840. Without the rounding the sizes would differ on each
    // call, and SetScrollbars would put the view back at the top left.
    constexpr int unit = 10;
    if (canvas->GetVirtualSize() != wxSize(width / unit * unit, height / unit * unit))
        canvas->SetScrollbars(unit, unit, width / unit, height / unit, 0, 0, true);
}

// Draws one page into a bitmap of the printable area's size, not the paper's; PaintPage adds the
// offset. On failure the bitmap is left invalid, which PaintPage shows as a blank sheet.
bool CListPrintPreview::RenderPageInto(wxBitmap& bitmap, int page)
{
    wxSize paper;
    wxRect printable;
    GetScreenPageSize(paper, printable);
    wxPrintout* printout = GetPrintout();
    bitmap = wxBitmap();
    if (!printout || printable.IsEmpty())
        return false;
    bitmap = wxBitmap(printable.GetSize());
    if (!bitmap.IsOk())
        return false;
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // the steps wx's preview takes for its own page, which has prepared the printout
    printout->SetDC(&dc);
    printout->OnBeginPrinting();
    const bool begun =
        printout->OnBeginDocument(GetPrintDialogData().GetFromPage(), GetPrintDialogData().GetToPage());
    // OnEndDocument pairs with a document that began, while OnEndPrinting below runs in either
    // case to match OnBeginPrinting.
    if (begun) {
        printout->OnPrintPage(page);
        printout->OnEndDocument();
    }
    printout->OnEndPrinting();
    // The DC is local to this method, so the printout must not keep a pointer to it.
    printout->SetDC(nullptr);
    // The bitmap is released from the DC before it is replaced here or drawn by PaintPage.
    dc.SelectObject(wxNullBitmap);
    if (!begun)
        bitmap = wxBitmap();
    return begun;
}

// A true result tells the canvas to repaint.
bool CListPrintPreview::UpdatePageRendering()
{
    // wx renders the current page (preparing the printout the first time) and tells its number
    bool changed = wxPrintPreview::UpdatePageRendering();
    if (IsTwoPageLayout() && !m_pagesRendered) {
        // Set before drawing, so a page that fails to render is not tried again on each call until
        // ForgetPages clears the flag.
        m_pagesRendered = true;
        const int page = GetCurrentPage();
        RenderPageInto(m_pages[0], page);
        // On the last page the second bitmap stays invalid, as ForgetPages left it.
        if (HasNextPage())
            RenderPageInto(m_pages[1], page + 1);
        changed = true;
    }
    return changed;
}

bool CListPrintPreview::PaintPage(wxPreviewCanvas* canvas, wxDC& dc)
{
    if (!IsTwoPageLayout())
        return wxPrintPreview::PaintPage(canvas, dc);
    if (!canvas)
        return false;
    wxSize paper;
    wxRect printable;
    GetScreenPageSize(paper, printable);
    // Counts real pages, so no empty sheet is drawn beside the last page, although GetPaperRect
    // still keeps its place free.
    const int shown = GetShownPages();
    for (int slot = 0; slot < shown; ++slot) {
        const wxRect rect = GetPaperRect(slot);
        DrawSheet(dc, rect);
        if (m_pages[slot].IsOk())
            dc.DrawBitmap(m_pages[slot], rect.x + printable.x, rect.y + printable.y);
    }
    return m_pagesRendered;
}

// --- the bar

CLangPreviewControlBar::CLangPreviewControlBar(wxPrintPreviewBase* preview, long buttons, wxWindow* parent)
    : wxPreviewControlBar(preview, buttons, parent)
{
}

void CLangPreviewControlBar::CreateButtons()
{
    wxPreviewControlBar::CreateButtons();
    const struct
    {
        int id;
        unsigned text;
    } tips[] = {
        {wxID_PREVIEW_PRINT, 14301},   {wxID_PREVIEW_NEXT, 14302},     {wxID_PREVIEW_PREVIOUS, 14303},
        {wxID_PREVIEW_ZOOM_IN, 14304}, {wxID_PREVIEW_ZOOM_OUT, 14305},
    };
    // Buttons the bar was not asked to create are not found and are passed over. The menu codes
    // are stripped because a tooltip would show the "&".
    for (const auto& tip : tips)
        if (wxWindow* button = FindWindow(tip.id))
            button->SetToolTip(wxStripMenuCodes(CLangString(tip.text).GetText()));
    if (m_closeButton)
        m_closeButton->SetLabel(CLangString(14306).GetText());

    // The one-page/two-page button follows the page buttons.
    wxSizer* sizer = GetSizer();
    // A bar over another kind of preview gets no page-count button, and m_numPageButton stays
    // null.
    if (sizer && dynamic_cast<CListPrintPreview*>(m_printPreview)) {
        const int id = cmd::WxIdOf(kNumPageCommand);
        m_numPageButton = new wxButton(this, id, CLangString(kTextTwoPages).GetText());
        // Falls back to the end of the bar if there is no Next button.
        size_t at = sizer->GetItemCount();
        for (size_t i = 0; i < sizer->GetItemCount(); ++i) {
            const wxWindow* window = sizer->GetItem(i)->GetWindow();
            if (window && window->GetId() == wxID_PREVIEW_NEXT)
                at = i + 1;
        }
        at = std::min(at, sizer->GetItemCount());
        sizer->Insert(at, m_numPageButton, wxSizerFlags().Border(wxLEFT | wxTOP | wxBOTTOM).Center());
        // Inserted at the same index as the button, which moves the button one place on and leaves
        // the space before it.
        sizer->InsertSpacer(at, 2 * wxSizerFlags::GetDefaultBorder());
        FitNumPageButton();
        Bind(wxEVT_BUTTON, &CLangPreviewControlBar::OnNumPage, this, id);
        Bind(wxEVT_UPDATE_UI, &CLangPreviewControlBar::OnUpdateNumPageChange, this, id);
    }
    Layout();
}

void CLangPreviewControlBar::FitNumPageButton()
{
    if (!m_numPageButton)
        return;
    const wxString one = CLangString(kTextOnePage).GetText(), two = CLangString(kTextTwoPages).GetText();
    // This also runs on each UI update, so the button is measured again only when a text has
    // changed, as after a change of language.
    if (one == m_fittedTexts[0] && two == m_fittedTexts[1])
        return;
    m_fittedTexts = {one, two};
    // wide enough for either text, so the bar does not move as it switches
    const wxString label = m_numPageButton->GetLabel();
    wxSize size;
    // Each label is set in turn and the larger width and height are kept: best sizes of 70x26 and
    // 82x26 give 82x26. The label shown before is put back afterwards.
    for (const wxString& text : m_fittedTexts) {
        m_numPageButton->SetLabel(text);
        m_numPageButton->SetMinSize(wxDefaultSize);
        size.IncTo(m_numPageButton->GetBestSize());
    }
    m_numPageButton->SetLabel(label);
    m_numPageButton->SetMinSize(size);
    Layout();
}

void CLangPreviewControlBar::OnNumPage(wxCommandEvent&)
{
    auto* preview = dynamic_cast<CListPrintPreview*>(m_printPreview);
    // Tests the condition that also enables the button, as the enabled state is only brought up to
    // date by UI update events.
    if (preview && preview->CanChangePageCount())
        preview->SetZoomOutPages(preview->GetZoomOutPages() == 2 ? 1 : 2);
}

void CLangPreviewControlBar::OnUpdateNumPageChange(wxUpdateUIEvent& event)
{
    auto* preview = dynamic_cast<CListPrintPreview*>(m_printPreview);
    event.Enable(preview && preview->CanChangePageCount());
    // while zoomed in, the count the pages come back to on zooming out
    const bool twoShown = preview && preview->GetZoomOutPages() == 2;
    FitNumPageButton();
    // The label names what a click will switch to, not what is shown: with two pages chosen it
    // reads as the one-page text.
    event.SetText(CLangString(twoShown ? kTextOnePage : kTextTwoPages).GetText());
}

// --- the window

wxRect PreviewFrameRect(const wxSize& frameSize, const wxRect& workArea)
{
    // a main window shrunk to a strip still gets a preview one can read
    const wxSize least(std::min(640, workArea.width), std::min(480, workArea.height));
    // The upper bound is never below the lower one, as std::clamp requires. A 300x200 frame on a
    // 1920x1040 area at the origin gives a 640x480 window at (640, 280).
    const wxSize size(std::clamp(frameSize.x, least.x, std::max(workArea.width, least.x)),
                      std::clamp(frameSize.y, least.y, std::max(workArea.height, least.y)));
    return wxRect(workArea.x + (workArea.width - size.x) / 2, workArea.y + (workArea.height - size.y) / 2, size.x,
                  size.y);
}

CListPreviewFrame::CListPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title,
                                     CTamMainFrame* mainFrame)
    : wxPreviewFrame(preview, parent, title), m_mainFrame(mainFrame)
{
    // before wx's own handler, which deletes the preview and the window
    Bind(wxEVT_CLOSE_WINDOW, &CListPreviewFrame::OnClose, this);
}

void CListPreviewFrame::Initialize()
{
    wxPreviewFrame::Initialize();
    // The flag pairs the calls: one that starts preview mode here, one that ends it in OnClose.
    if (m_mainFrame && !m_barsHidden) {
        m_mainFrame->OnSetPreviewMode(true);
        m_barsHidden = true;
    }
}

void CListPreviewFrame::CreateControlBar()
{
    long buttons = wxPREVIEW_DEFAULT;
    // The print button appears only if the preview was given a second printout to print with.
    if (m_printPreview->GetPrintoutForPrinting())
        buttons |= wxPREVIEW_PRINT;
    m_controlBar = new CLangPreviewControlBar(m_printPreview, buttons, this);
    m_controlBar->CreateButtons();
}

void CListPreviewFrame::ShowInFront()
{
    const wxWindow* over = m_mainFrame ? static_cast<const wxWindow*>(m_mainFrame) : GetParent();
    const int index = over ? wxDisplay::GetFromWindow(over) : wxNOT_FOUND;
    // A window that lies on no display, or no window at all, falls back to display 0.
    const wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    const wxSize size = over ? over->GetSize() : GetSize();
    m_placement.Attach(this);
    m_placement.Place(PreviewFrameRect(size, display.GetClientArea()));
    Show();
    Raise();
    // The canvas exists once Initialize has run; before that there is nothing to focus.
    if (wxWindow* canvas = m_printPreview ? m_printPreview->GetCanvas() : nullptr)
        canvas->SetFocus();
}

void CListPreviewFrame::OnClose(wxCloseEvent& event)
{
    if (m_mainFrame && m_barsHidden) {
        // Cleared first, so a repeated close event does not end preview mode twice.
        m_barsHidden = false;
        m_mainFrame->OnSetPreviewMode(false);
    }
    // Passes the event on to wx's handler, which does the actual closing; without it the window
    // would stay open.
    event.Skip();
}

} // namespace vr
