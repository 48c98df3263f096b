/*
 * Draws simple static controls by hand: a caption with an etched line, a wrapped text block and a
 * colour box. A shared base creates the window, stores the text as its label and routes paint,
 * size and erase events to virtual handlers that the derived controls override. The text controls
 * measure and paint with the same font, so the computed positions match what is drawn. State
 * changes reach the screen through a repaint request.
 */
#include "controls/SmallStatics.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/textwrapper.h>

namespace vr {

namespace {

// The line, the text block and the swatch are placed from the client size, so a resize has to
// repaint the whole control, not just the strip it uncovers.
constexpr long kStaticStyle = wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE;

} // namespace

bool CPaintedStatic::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                            const wxSize& size)
{
    if (!wxControl::Create(parent, id, pos, size, kStaticStyle))
        return false;
    // Set before the size handler is bound, since CSeparatorLabel takes its caption from the label
    // at the first size event it handles.
    SetLabel(label);
    Bind(wxEVT_PAINT, &CPaintedStatic::OnPaint, this);
    Bind(wxEVT_SIZE, &CPaintedStatic::OnSize, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CPaintedStatic::OnEraseBackground, this);
    return true;
}

// --- CSeparatorLabel

wxSize CSeparatorLabel::DoGetBestSize() const
{
    wxClientDC dc(const_cast<CSeparatorLabel*>(this));
    dc.SetFont(GetFont());
    const wxString& text = m_caption.empty() ? GetLabel() : m_caption;
    return wxSize(dc.GetTextExtent(text + wxS("  ")).x + 20, dc.GetCharHeight());
}

void CSeparatorLabel::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Happens once: the two spaces added below make the caption non-empty even for an empty label,
    // so a label set later is neither measured nor drawn.
    if (m_caption.empty()) {
        m_caption = GetLabel();
        // the label drawn by nobody else: the control paints the kept caption itself
        SetLabel(wxString());
        m_caption += wxS("  ");
    }
    Refresh();
}

bool CSeparatorLabel::Enable(bool enable)
{
    const bool changed = wxControl::Enable(enable);
    Refresh();
    return changed;
}

void CSeparatorLabel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize client = GetClientSize();
    const int x = m_caption.empty() ? 0 : dc.GetTextExtent(m_caption).x;
    const int y = client.y / 2;
    const int right = client.x - 1;
    // No line when the caption fills the width. DrawLine leaves out its end point: with a client
    // width of 100 and a caption of 40, the shadow covers 40 to 98 and DrawPoint lights pixel 99.
    if (right >= x) {
        // etched: shadow along the top and left, highlight along the bottom and right
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.DrawLine(x, y, right, y);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
        dc.DrawLine(x, y + 1, right + 1, y + 1);
        dc.DrawPoint(right, y);
    }
    // deliberately not greyed when disabled: it is a heading, not a choice
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(m_caption, 0, 0);
}

// --- CCenteredTextStatic

std::vector<wxString> CCenteredTextStatic::WrapLines(int width) const
{
    class Collector : public wxTextWrapper
    {
    public:
        std::vector<wxString> lines;
        wxString current;

    protected:
        void OnOutputLine(const wxString& line) override { current += line; }
        void OnNewLine() override
        {
            lines.push_back(current);
            current.clear();
        }
    };
    Collector collector;
    collector.Wrap(const_cast<CCenteredTextStatic*>(this), GetLabel(), width);
    // The wrapper reports a new line only between lines, so the last one is added here; an empty
    // label gives one empty line.
    collector.lines.push_back(collector.current);
    return collector.lines;
}

int CCenteredTextStatic::GetBlockTop() const
{
    const int lines = static_cast<int>(WrapLines(GetClientSize().x).size());
    wxClientDC dc(const_cast<CCenteredTextStatic*>(this));
    dc.SetFont(GetFont());
    // Three lines of 15 in a height of 50 start at 2; five start at -12, cut off at both ends.
    return (GetClientSize().y - lines * dc.GetCharHeight()) / 2;
}

wxSize CCenteredTextStatic::DoGetBestSize() const
{
    wxClientDC dc(const_cast<CCenteredTextStatic*>(this));
    dc.SetFont(GetFont());
    return dc.GetMultiLineTextExtent(GetLabel());
}

void CCenteredTextStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(GetForegroundColour());
    const wxSize client = GetClientSize();
    const int lineHeight = dc.GetCharHeight();
    int y = GetBlockTop();
    wxDCClipper clip(dc, wxRect(client));
    for (const wxString& line : WrapLines(client.x)) {
        // A word wider than the control is not broken: at 130 in a width of 100 it starts at -30
        // and loses its beginning to the clipping.
        dc.DrawText(line, client.x - dc.GetTextExtent(line).x, y);
        y += lineHeight;
    }
}

// --- CColorSwatch

bool CColorSwatch::SetColor(const wxColour& colour)
{
    if (colour == m_colour)
        return false;
    m_colour = colour;
    Refresh();
    Update();
    return true;
}

bool CColorSwatch::Enable(bool enable)
{
    const bool changed = wxControl::Enable(enable);
    Refresh();
    Update();
    return changed;
}

void CColorSwatch::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    const wxRect client(GetClientSize());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_colour));
    dc.DrawRectangle(client);
    // Looks at the control's own state only, so disabling just the parent does not cross the
    // swatch out.
    if (!IsThisEnabled()) {
        // crossed out, in the DC's default pen
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(1, 1, client.GetRight(), client.GetBottom());
        dc.DrawLine(client.GetRight(), 1, 1, client.GetBottom());
    }
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawLabel(GetLabel(), client, wxALIGN_CENTER);
}

} // namespace vr
