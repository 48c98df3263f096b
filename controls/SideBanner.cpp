#include "controls/SideBanner.h"

#include <wx/dcbuffer.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/arrstr.h>

#include <algorithm>
#include <vector>

namespace vr {

namespace {

// Tabs stand for spaces up to the next stop of eight characters, as the old text drawing did.
wxString ExpandTabs(const wxString& line)
{
    wxString out;
    for (wxUniChar c : line) {
        if (c == '\t')
            out.append(8 - out.length() % 8, ' ');
        else
            out += c;
    }
    return out;
}

std::vector<wxString> TextLines(const wxString& text)
{
    std::vector<wxString> lines;
    for (wxString line : wxSplit(text, '\n', '\0')) {
        if (line.EndsWith(wxS("\r")))
            line.RemoveLast();
        lines.push_back(ExpandTabs(line));
    }
    return lines;
}

// Line breaks start new lines; long lines are not wrapped. With `right` >= 0 each line ends there.
void DrawLines(wxDC& dc, const wxString& text, int x, int y, int right = -1)
{
    const int lineHeight = dc.GetCharHeight();
    for (const wxString& line : TextLines(text)) {
        const int left = right >= 0 ? right - dc.GetTextExtent(line).x : x;
        dc.DrawText(line, left, y);
        y += lineHeight;
    }
}

void FillRect(wxDC& dc, const wxRect& rect, const wxColour& colour)
{
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(rect);
}

wxSize LinesExtent(const wxWindow& window, const wxString& text, const wxFont& font)
{
    wxSize extent;
    for (const wxString& line : TextLines(text)) {
        int width = 0;
        int height = 0;
        window.GetTextExtent(line, &width, &height, nullptr, nullptr, &font);
        extent.x = std::max(extent.x, width);
        extent.y += height;
    }
    return extent;
}

} // namespace

CSideBanner::CSideBanner()
    // The face names carry the weight where the dialogs were designed; fontconfig reads no
    // weight from a family name, so the title asks for bold as well.
    : m_titleFont(wxFontInfo(11).FaceName(wxS("Tahoma Bold")).Bold()),
      m_captionFont(wxFontInfo(8.5).FaceName(wxS("Tahoma")))
{
}

bool CSideBanner::Attach(wxDialog* dialog, wxWindowID id)
{
    if (!dialog || GetHandle())
        return false;
    const wxSize client = dialog->GetClientSize();
    // The children before the banner joins them.
    const std::vector<wxWindow*> children(dialog->GetChildren().begin(), dialog->GetChildren().end());
    if (!Create(dialog, id, wxPoint(0, 0), wxSize(client.x, kHeight), wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(-1, kHeight));
    Bind(wxEVT_PAINT, &CSideBanner::OnPaint, this);

    if (wxSizer* sizer = dialog->GetSizer()) {
        auto* box = dynamic_cast<wxBoxSizer*>(sizer);
        if (box && box->GetOrientation() == wxVERTICAL) {
            box->Insert(0, this, 0, wxEXPAND);
        } else {
            auto* outer = new wxBoxSizer(wxVERTICAL);
            outer->Add(this, 0, wxEXPAND);
            outer->Add(sizer, 1, wxEXPAND);
            dialog->SetSizer(outer, false);
        }
    } else {
        for (wxWindow* child : children)
            if (!child->IsTopLevel())
                child->Move(child->GetPosition() + wxPoint(0, kHeight));
        // without a sizer the strip follows the dialog's width itself
        dialog->Bind(wxEVT_SIZE, [this, dialog](wxSizeEvent& event) {
            SetSize(dialog->GetClientSize().x, kHeight);
            event.Skip();
        });
    }
    // The dialog keeps its place and grows downwards.
    const wxSize minSize = dialog->GetMinSize();
    if (minSize.y > 0)
        dialog->SetMinSize(wxSize(minSize.x, minSize.y + kHeight));
    dialog->SetClientSize(client.x, client.y + kHeight);
    dialog->Layout();
    return true;
}

void CSideBanner::SetIcon(const wxBitmap& icon)
{
    m_icon = icon;
    Changed();
}

void CSideBanner::SetTitle(const wxString& title)
{
    m_title = title;
    Changed();
}

void CSideBanner::SetCaption(const wxString& caption)
{
    m_caption = caption;
    Changed();
}

void CSideBanner::SetNote(const wxString& note)
{
    m_note = note;
    Changed();
}

void CSideBanner::SetColours(const wxColour& first, const wxColour& second)
{
    m_first = first;
    m_second = second;
    Changed();
}

void CSideBanner::SetLineColour(const wxColour& colour)
{
    m_line = colour;
    Changed();
}

void CSideBanner::Changed()
{
    if (!GetHandle())
        return;
    InvalidateBestSize();
    Refresh();
}

int CSideBanner::TextLeft() const { return m_icon.IsOk() ? kMarginX + m_icon.GetWidth() : 0; }

int CSideBanner::TitleHeight(const wxDC& dc) const
{
    // the font's em height in pixels, as the point size asks for
    const int ppi = dc.GetPPI().y > 0 ? dc.GetPPI().y : 96;
    return static_cast<int>(m_titleFont.GetFractionalPointSize() * ppi / 72.0 + 0.5);
}

void CSideBanner::Draw(wxDC& dc, const wxSize& size) const
{
    const wxRect rect(size);
    if (rect.IsEmpty())
        return;
    // background; lines go as one-pixel rectangles, which cairo fills exactly where pen lines
    // blend their ends
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (m_first == m_second) {
        FillRect(dc, rect, m_first);
    } else {
        dc.GradientFillLinear(rect, m_first, m_second, wxEAST);
        // cairo samples the pixel centres, so a narrow strip misses the two colours by a shade
        // at its ends; they are exact there
        FillRect(dc, wxRect(0, 0, 1, size.y), m_first);
        FillRect(dc, wxRect(size.x - 1, 0, 1, size.y), m_second);
    }
    // the edge line along the bottom row
    FillRect(dc, wxRect(0, size.y - 1, size.x, 1), m_line);

    const int left = TextLeft();
    if (m_icon.IsOk())
        dc.DrawBitmap(m_icon, kMarginX, size.y / 2 - m_icon.GetHeight() / 2, true);
    const wxPoint title(left + kMarginX, kMarginY);
    const wxPoint caption(title.x + kCaptionIndent, title.y + kCaptionGap + TitleHeight(dc));

    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(m_textColour);
    dc.SetFont(m_titleFont);
    dc.DrawText(m_title, title);
    dc.SetFont(m_captionFont);
    if (!m_caption.empty())
        DrawLines(dc, m_caption, caption.x, caption.y);
    if (!m_note.empty())
        DrawLines(dc, m_note, caption.x, caption.y, size.x - kNoteRightGap);
}

wxSize CSideBanner::DoGetBestSize() const
{
    // wide enough for the title, and for the caption beside the note
    const int titleWidth = LinesExtent(*this, m_title, m_titleFont).x;
    int captionWidth = LinesExtent(*this, m_caption, m_captionFont).x;
    if (!m_note.empty())
        captionWidth += kNoteRightGap * 2 + LinesExtent(*this, m_note, m_captionFont).x;
    const int left = TextLeft() + kMarginX;
    return wxSize(std::max(left + titleWidth, left + kCaptionIndent + captionWidth) + kMarginX * 2, kHeight);
}

void CSideBanner::OnPaint(wxPaintEvent&)
{
    // drawn off-screen and copied in one step
    wxBufferedPaintDC dc(this);
    Draw(dc, GetClientSize());
}

void NewGUI_ConfigSideBanner(CSideBanner* banner, wxDialog* dialog)
{
    if (!banner || !dialog)
        return;
    banner->Attach(dialog, CSideBanner::kDefaultId);
    banner->SetColours(wxColour(0xEA, 0xF1, 0xFE), wxColour(0xB8, 0xC9, 0xEA));
    banner->SetLineColour(wxColour(0, 0, 0));
}

} // namespace vr
