/*
 * Gives the bars their common window behaviour: the constructor makes the fonts and binds the
 * events, and the handlers pass painting and pointer events on to hooks that the derived bar fills
 * in. Painting lays the gradient into a buffer and then lets the bar draw over it, with the static
 * helpers for pictures and wrapped text. These helpers measure with the DC's current font, so the
 * bar selects one before calling them. Requests to the surrounding window look it up anew at each
 * call and do nothing when it cannot answer.
 */
#include "mainwnd/FrameBar.h"

#include "controls/Gradient.h"

#include <wx/control.h>
#include <wx/dc.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <map>

namespace vr {

namespace {

const wxColour kTextColour(102, 102, 153);
const wxColour kFlatTextColour(153, 153, 153);

// The cache holds the fonts without underline; the underline is set on a copy, which leaves the
// cached font as it was.
wxFont BarFont(int pixels, bool underlined)
{
    // wx finds a pixel height's point size by measuring text at size after size: each height
    // is found once in the process, for every bar.
    static std::map<int, wxFont> sized;
    auto found = sized.find(pixels);
    if (found == sized.end()) {
        wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
        font.SetPixelSize(wxSize(0, pixels));
        font.SetNumericWeight(800);
        found = sized.emplace(pixels, font).first;
    }
    wxFont font = found->second;
    font.SetUnderlined(underlined);
    return font;
}

void DrawFittedText(wxDC& dc, const wxString& text, const wxRect& rect, BarTextAlign align)
{
    if (text.empty() || rect.width <= 0 || rect.height <= 0)
        return;
    const int lineHeight = dc.GetCharHeight();
    // At least one line is drawn even when the box is lower than a line, so the clip keeps it from
    // spilling out.
    wxDCClipper clip(dc, rect);
    int y = rect.y;
    for (const wxString& line : CFrameBar::FitTextLines(dc, text, rect.GetSize())) {
        const int width = dc.GetTextExtent(line).x;
        int x = rect.x;
        // In a box at x 10 and 100 wide, a line of 30 starts at 45 when centred and at 80 when
        // right-aligned. GetRight is the last pixel inside, 109 here, hence the 1 added.
        if (align == BarTextAlign::Centre)
            x += (rect.width - width) / 2;
        else if (align == BarTextAlign::Right)
            x = rect.GetRight() + 1 - width;
        dc.DrawText(line, x, y);
        y += lineHeight;
    }
}

} // namespace

wxBitmap MakeKeyedPicture(const wxBitmap& picture)
{
    if (!picture.IsOk())
        return wxBitmap();
    wxImage image = picture.ConvertToImage();
    // Blends by alpha: at 0 the pixel becomes exactly the key colour and drops out through the
    // mask, at 255 it stays as it is. Black at alpha 128 gets a red of 210 * 127 / 255 = 104, so
    // soft edges fade towards the key colour instead of vanishing.
    if (image.HasAlpha()) {
        const int r = kBarPictureKey.Red(), g = kBarPictureKey.Green(), b = kBarPictureKey.Blue();
        unsigned char* rgb = image.GetData();
        const unsigned char* alpha = image.GetAlpha();
        const size_t count = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
        for (size_t i = 0; i < count; ++i, rgb += 3) {
            const int a = alpha[i];
            rgb[0] = static_cast<unsigned char>((rgb[0] * a + r * (255 - a)) / 255);
            rgb[1] = static_cast<unsigned char>((rgb[1] * a + g * (255 - a)) / 255);
            rgb[2] = static_cast<unsigned char>((rgb[2] * a + b * (255 - a)) / 255);
        }
        // The alpha is now part of the colours; keeping it would apply the transparency a second
        // time.
        image.ClearAlpha();
    }
    wxBitmap keyed(image);
    // The bitmap takes ownership of the mask. Opaque pixels that happen to have the key colour
    // become transparent as well.
    keyed.SetMask(new wxMask(keyed, kBarPictureKey));
    return keyed;
}

CFrameBar::CFrameBar(wxWindow* parent, wxWindowID id, int height)
    : m_hand(wxCURSOR_HAND)
{
    // The bars paint every pixel themselves through a buffer: no background erase to flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // The gradient depends on the whole client size, so a resize has to repaint everything and not
    // just the newly exposed strip.
    Create(parent, id, wxDefaultPosition, wxSize(-1, height), wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    SetMinSize(wxSize(-1, height));
    // Index 0 is the plain font and 1 the underlined one, as the font getters expect.
    for (int underlined = 0; underlined < 2; ++underlined) {
        m_small[underlined] = BarFont(11, underlined != 0);
        m_large[underlined] = BarFont(14, underlined != 0);
    }
    Bind(wxEVT_PAINT, &CFrameBar::OnPaint, this);
    // Entering counts as a move, so the hand and any highlight can follow before the pointer moves
    // again. Skip leaves the event to the default handling.
    const auto pointer = [this](wxMouseEvent& event) {
        event.Skip();
        OnPointerAt(event.GetPosition());
    };
    Bind(wxEVT_MOTION, pointer);
    Bind(wxEVT_ENTER_WINDOW, pointer);
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        event.Skip();
        OnPointerLeft();
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        event.Skip();
        OnPress();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        event.Skip();
        OnRelease();
    });
    Bind(wxEVT_RIGHT_UP, &CFrameBar::OnRightUp, this);
}

void CFrameBar::OnPaint(wxPaintEvent&)
{
    // Gradient, texts and pictures reach the screen at once.
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    DrawGradientBackground(dc, client.x, client.y);
    // Keeps text from filling a box of background colour over the gradient.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    PaintBar(dc, client);
}

void CFrameBar::DrawTransparentBitmap(wxDC& dc, const wxBitmap& bitmap, const wxPoint& at)
{
    if (!bitmap.IsOk())
        return;
    // A picture that has a mask is drawn as it is. Others are converted again at each call, so a
    // picture painted often is better passed through MakeKeyedPicture once.
    if (bitmap.GetMask()) {
        dc.DrawBitmap(bitmap, at, true);
        return;
    }
    dc.DrawBitmap(MakeKeyedPicture(bitmap), at, true);
}

std::vector<wxString> CFrameBar::FitTextLines(const wxDC& dc, const wxString& text, const wxSize& size)
{
    const int lineHeight = std::max(1, dc.GetCharHeight());
    // A box 40 high with lines of 13 holds 3; one 10 high still gets 1. The lower bound on the
    // line height avoids a division by zero.
    const size_t maxLines = static_cast<size_t>(std::max(1, size.y / lineHeight));
    // Greedy breaking at blanks; a word wider than the box stays on a line of its own.
    std::vector<wxString> lines;
    // Empty tokens are kept, so several blanks in a row survive the splitting and joining.
    wxStringTokenizer words(text, wxS(" "), wxTOKEN_RET_EMPTY_ALL);
    wxString line;
    // An empty line cannot stand for "no word yet", because text that begins with a blank yields
    // an empty first word; the flag tells the two apart.
    bool first = true;
    while (words.HasMoreTokens()) {
        const wxString word = words.GetNextToken();
        const wxString tried = first ? word : line + wxS(" ") + word;
        if (first || dc.GetTextExtent(tried).x <= size.x) {
            line = tried;
        } else {
            lines.push_back(line);
            line = word;
        }
        first = false;
    }
    // Adds the line still being built, so even empty text gives one line.
    lines.push_back(line);
    // The last line that fits takes the rest, which the ellipsis stands for.
    if (lines.size() > maxLines) {
        // With 5 lines and room for 3, the third takes in the fourth and fifth. The fourth began
        // with a word that no longer fitted, so the joined line is too wide and gets its ellipsis
        // below.
        for (size_t i = maxLines; i < lines.size(); ++i)
            lines[maxLines - 1] += wxS(" ") + lines[i];
        lines.resize(maxLines);
    }
    for (wxString& shown : lines)
        if (dc.GetTextExtent(shown).x > size.x)
            shown = wxControl::Ellipsize(shown, dc, wxELLIPSIZE_END, size.x, wxELLIPSIZE_FLAGS_NONE);
    return lines;
}

void CFrameBar::DrawShadowText(wxDC& dc, const wxString& text, const wxRect& rect, bool embossed,
                               BarTextAlign align)
{
    if (text.empty())
        return;
    // The white copy has to come first, as the coloured text is drawn over it. Both rectangles
    // have the same size, so the two copies break at the same words.
    if (embossed) {
        dc.SetTextForeground(*wxWHITE);
        DrawFittedText(dc, text, rect, align);
        dc.SetTextForeground(kTextColour);
    } else {
        dc.SetTextForeground(kFlatTextColour);
    }
    // Flat text is shifted like the embossed one, so switching between them does not make it jump.
    DrawFittedText(dc, text, wxRect(rect.x - 1, rect.y - 1, rect.width, rect.height), align);
}

void CFrameBar::DrawPlainText(wxDC& dc, const wxString& text, const wxRect& rect)
{
    if (text.empty())
        return;
    dc.SetTextForeground(kTextColour);
    DrawFittedText(dc, text, rect, BarTextAlign::Left);
}

IFrameBarOwner* CFrameBar::GetOwner() const
{
    wxWindow* top = wxGetTopLevelParent(const_cast<CFrameBar*>(this));
    // The cast gives null for a window that does not implement the interface, and one being torn
    // down is not asked, so callers test the result.
    return top && !top->IsBeingDeleted() ? dynamic_cast<IFrameBarOwner*>(top) : nullptr;
}

void CFrameBar::ShowHandCursor(bool hand)
{
    // Pointer moves come in quick succession; the cursor is set only when it changes.
    if (hand == m_handShown)
        return;
    m_handShown = hand;
    SetCursor(hand ? m_hand : wxCursor(wxCURSOR_ARROW));
}

void CFrameBar::ShowCommandPrompt(int command)
{
    m_promptShown = command != 0;
    // Command 0 sends an empty text, which wipes the prompt.
    if (IFrameBarOwner* owner = GetOwner())
        owner->ShowBarPrompt(command != 0 ? owner->GetMessageString(command) : wxString());
}

void CFrameBar::SendFrameCommand(int command)
{
    wxWindow* frame = wxGetTopLevelParent(this);
    if (!frame || command == 0)
        return;
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(frame);
    // The handlers run before this returns; the event is not queued.
    frame->HandleWindowEvent(event);
}

void CFrameBar::CloseFrameLater()
{
    // Closing at once could destroy the bar inside its own mouse handler. The call is queued on
    // the frame and captures nothing of the bar, so it does not matter if the bar goes first.
    if (wxWindow* frame = wxGetTopLevelParent(this))
        frame->CallAfter([frame] { frame->Close(); });
}

void CFrameBar::OnRightUp(wxMouseEvent& event)
{
    event.Skip();
    if (IFrameBarOwner* owner = GetOwner())
        owner->ShowBarsMenu();
}

} // namespace vr
