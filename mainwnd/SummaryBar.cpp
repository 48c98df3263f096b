/*
 * Draws a bar of five buttons with an information box between them and turns pointer events into
 * commands. The static rectangle functions are the single source of the geometry, used for both
 * painting and hit testing, so the two cannot drift apart. Pointer moves set m_hover, which
 * selects the lit picture, the cursor and the prompt; a press and a release then act on it.
 * Whether a button is enabled is not stored but asked of the owner whenever it matters.
 */
#include "mainwnd/SummaryBar.h"

#include "base/LangString.h"
#include "controls/AppIcons.h"
#include "mainwnd/CommandIds.h"

#include <wx/dc.h>
#include <wx/image.h>

namespace vr {

namespace {

constexpr int kIcon = CFrameBar::kIconSize;
constexpr int kGap = 20;   // between the buttons, and from the bar's ends
constexpr int kTop = 5;
// The button rectangles reach below the picture to the label's lower half.
constexpr int kButtonBottom = kIcon + 20;
constexpr int kMinBoxWidth = 50;

// Indexed by button number, so the order must follow the Button enumeration.
constexpr BarPicture kButtonPictures[CMainBar::kButtonCount] = {BarPicture::Open, BarPicture::Save,
                                                                BarPicture::Settings, BarPicture::Help,
                                                                BarPicture::Exit};

// The left edge of a button's picture.
int ButtonLeft(int button, int clientWidth)
{
    // Open and Save are placed from the left end, the others from the right, so a wider bar only
    // stretches the middle. If kIcon were 32, a bar 800 wide would put Settings at 644, Help at
    // 696 and Exit at 748, which ends 20 before the edge.
    switch (button) {
    case CMainBar::kOpen: return kGap;
    case CMainBar::kSave: return kGap + kIcon + kGap;
    case CMainBar::kSettings: return clientWidth - 3 * (kIcon + kGap);
    case CMainBar::kHelp: return clientWidth - 2 * (kIcon + kGap);
    default: return clientWidth - (kIcon + kGap);
    }
}

} // namespace

CMainBar::CMainBar(wxWindow* parent, wxWindowID id) : CFrameBar(parent, id, kHeight)
{
    for (int button = 0; button < kButtonCount; ++button) {
        const wxBitmap normal = DrawBarPicture(kButtonPictures[button], kIconSize);
        const wxImage image = normal.ConvertToImage();
        std::array<wxBitmap, 3>& pictures = m_pictures[static_cast<size_t>(button)];
        // The positions follow PictureState, whose value PaintBar uses as the index: normal, hot,
        // disabled. A lightness of 100 would leave the picture unchanged; 130 makes it brighter.
        pictures[0] = MakeKeyedPicture(normal);
        pictures[1] = MakeKeyedPicture(wxBitmap(image.ChangeLightness(130)));
        pictures[2] = MakeKeyedPicture(wxBitmap(image.ConvertToDisabled()));
    }
    ReloadTexts();
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        // Losing the focus drops the highlight directly and not through SetHover, so the cursor
        // and the prompt are left alone.
        m_hover = kNoButton;
        Refresh(false);
    });
}

void CMainBar::ReloadTexts()
{
    // The label ids run in button order from 12050, so Exit, button 4, reads 12054.
    for (int button = 0; button < kButtonCount; ++button)
        m_labels[static_cast<size_t>(button)] = CLangString(kFirstLabelId + static_cast<unsigned>(button)).GetText();
}

// Returns whether the content changed and leaves the repainting to the caller. Since an empty list
// goes to ClearInfoLines, m_linesPresent is true exactly when m_lines holds something.
bool CMainBar::SetInfoLines(const std::vector<wxString>& lines)
{
    if (lines.empty())
        return ClearInfoLines();
    if (m_linesPresent && lines == m_lines)
        return false;
    m_lines = lines;
    m_linesPresent = true;
    return true;
}

bool CMainBar::ClearInfoLines()
{
    if (!m_linesPresent)
        return false;
    m_linesPresent = false;
    m_lines.clear();
    return true;
}

wxRect CMainBar::ButtonRect(int button, int clientWidth)
{
    return wxRect(ButtonLeft(button, clientWidth), kTop, kIcon, kButtonBottom - kTop);
}

wxRect CMainBar::LabelRect(int button, int clientWidth)
{
    // The label reaches 13 pixels beyond the picture on both sides, hence the 26 added to the
    // width, and stays centred under it.
    const int x = ButtonLeft(button, clientWidth);
    return wxRect(x - 13, kIcon + 7, kIcon + 26, 15);
}

int CMainBar::ButtonAt(const wxPoint& point, int clientWidth)
{
    if (point.y < kTop || point.y > kHeight || point.x < kGap)
        return kNoButton;
    // Each left button and the gap before it fit one step of kIcon + kGap, so the division gives
    // the candidate, provided kOpen is 0 and kSave is 1. The rectangle test then rejects the gaps:
    // if kIcon were 32, x = 60 would give 60 / 52 = 1, but Save starts at 72.
    const int left = point.x / (kIcon + kGap);
    if ((left == kOpen || left == kSave) && ButtonRect(left, clientWidth).Contains(point))
        return left;
    for (int button : {kSettings, kHelp, kExit})
        if (ButtonRect(button, clientWidth).Contains(point))
            return button;
    return kNoButton;
}

wxRect CMainBar::InfoBoxRect(const wxSize& client)
{
    // Both edges keep 20 pixels from the nearest button: Save ends at 2 * kIcon + 40, and Settings
    // starts 3 * kIcon + 60 before the right end. A change of kGap must be carried over to these
    // numbers by hand.
    const int left = 2 * kIcon + 60;
    const int right = client.x - (3 * kIcon + 80);
    if (right - left < kMinBoxWidth)
        return wxRect();
    return wxRect(left, kTop, right - left, client.y - 2 * kTop);
}

int CMainBar::CommandOf(int button)
{
    switch (button) {
    case kOpen: return cmd::kOpen;
    case kSave: return cmd::kSave;
    case kSettings: return cmd::kSettings;
    case kHelp: return cmd::kHelp;
    case kExit: return cmd::kExit;
    default: return 0;
    }
}

bool CMainBar::IsButtonEnabled(int button) const
{
    // Exit is tested before the owner is looked up, so it stays usable on a bar without one.
    if (button == kExit)
        return true;
    IFrameBarOwner* owner = GetOwner();
    if (!owner)
        return false;
    // Save only while there is something to save; the others while their command can run.
    if (button == kSave)
        return owner->IsDocumentModified();
    return button >= 0 && button < kButtonCount && owner->IsCommandEnabled(CommandOf(button));
}

CMainBar::PictureState CMainBar::GetPictureState(int button) const
{
    if (!IsButtonEnabled(button))
        return PictureState::Disabled;
    return button == m_hover ? PictureState::Hot : PictureState::Normal;
}

void CMainBar::PaintBar(wxDC& dc, const wxSize& client)
{
    dc.SetFont(GetSmallBoldFont(false));
    for (int button = 0; button < kButtonCount; ++button) {
        // The state is worked out at each painting, so a button whose command has become available
        // changes its look only with the next repaint.
        const size_t state = static_cast<size_t>(GetPictureState(button));
        DrawTransparentBitmap(dc, m_pictures[static_cast<size_t>(button)][state],
                              ButtonRect(button, client.x).GetTopLeft());
        DrawShadowText(dc, GetButtonLabel(button), LabelRect(button, client.x), true, BarTextAlign::Centre);
    }
    if (m_linesPresent)
        DrawInfoLines(dc, client);
}

void CMainBar::DrawInfoLines(wxDC& dc, const wxSize& client) const
{
    const wxRect box = InfoBoxRect(client);
    if (m_lines.empty() || box.IsEmpty())
        return;
    dc.SetPen(wxPen(wxColour(190, 190, 190), 1));
    dc.SetBrush(wxBrush(wxColour(204, 221, 254)));
    dc.DrawRoundedRectangle(box, 2);
    for (size_t i = 0; i < m_lines.size() && i < kShownLines; ++i) {
        // The lines start at 10, 25 and 40, and the third ends at 55, inside the box, which spans
        // 5 to 65 at the full bar height of 70.
        const int top = 10 + 15 * static_cast<int>(i);
        DrawShadowText(dc, m_lines[i], wxRect(box.x + 5, top, box.width - 10, 15));
    }
}

void CMainBar::SetHover(int button)
{
    // Only a change of button repaints the bar; the cursor and the prompt are set on every call,
    // because the button may have been enabled or disabled while the pointer stayed on it.
    if (button != m_hover) {
        m_hover = button;
        Refresh(false);
    }
    if (button == kNoButton) {
        ShowHandCursor(false);
        ShowCommandPrompt(0);
        return;
    }
    // A button that does nothing now keeps the arrow, but still tells what it is for.
    ShowHandCursor(IsButtonEnabled(button));
    ShowCommandPrompt(CommandOf(button));
}

void CMainBar::OnPointerAt(const wxPoint& at) { SetHover(ButtonAt(at, GetClientSize().x)); }

void CMainBar::OnPointerLeft() { SetHover(kNoButton); }

void CMainBar::OnPress() { m_pressed = m_hover != kNoButton; }

void CMainBar::OnRelease()
{
    const bool pressed = m_pressed;
    // The flag is cleared before any early return, so a release away from the buttons leaves no
    // press pending for a later one.
    m_pressed = false;
    const int button = m_hover;
    if (!pressed || button == kNoButton || !IsButtonEnabled(button))
        return;
    if (button == kExit)
        CloseFrameLater();
    else
        SendFrameCommand(CommandOf(button));
}

} // namespace vr
