/*
 * Works out where an editor can step from its current object and keeps the four buttons for it
 * drawn, enabled and placed. GetNeighbour decides every direction from m_list and m_current;
 * GetTarget and UpdateEnabled build on its answers. Both pointers need to be set before Create,
 * which ends by enabling the buttons, and UpdateEnabled has to follow each move. Layout measures
 * the dialog's OK button and leaves the arithmetic to PlaceBeside.
 */
#include "controls/NavButtons.h"

#include "controls/NavigationRows.h"
#include "model/CatalogItem.h"

#include <wx/image.h>
#include <wx/settings.h>

namespace vr {

namespace {

// Destroyed and placed last to first.
constexpr int kBackwardOrder[] = {3, 2, 1, 0};

// Points outside the image are dropped, so a small `size` clips the arrow. The alpha has to be set
// as well, since the picture starts out transparent.
void Fill(wxImage& image, int x, int y, const wxColour& colour)
{
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return;
    image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
    image.SetAlpha(x, y, wxALPHA_OPAQUE);
}

// A solid triangle with its point at column `tip`, widening by a row on each side per column.
void Triangle(wxImage& image, int tip, int step, const wxColour& colour)
{
    // With 16 rows the middle is 8: the tip covers rows 7-8 and the fifth column rows 3-12, the
    // same height as the bar.
    const int middle = image.GetHeight() / 2;
    for (int i = 0; i < 5; ++i)
        for (int y = middle - 1 - i; y <= middle + i; ++y)
            Fill(image, tip + step * i, y, colour);
}

void Bar(wxImage& image, int left, const wxColour& colour)
{
    const int middle = image.GetHeight() / 2;
    for (int x = left; x < left + 2; ++x)
        for (int y = middle - 5; y < middle + 5; ++y)
            Fill(image, x, y, colour);
}

} // namespace

wxBitmap MakeNavArrow(int index, int size)
{
    wxImage image(size, size);
    image.InitAlpha();
    // InitAlpha leaves the pixels opaque, so the ground is cleared before drawing.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.SetAlpha(x, y, wxALPHA_TRANSPARENT);
    const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    const int middle = size / 2;
    switch (index) {
    // At size 16 the bar takes columns 3-4 and the triangle columns 6-10, which leaves one column
    // between them.
    case 0:
        Bar(image, middle - 5, ink);
        Triangle(image, middle - 2, 1, ink);
        break;
    case 1:
        Triangle(image, middle - 2, 1, ink);
        break;
    case 2:
        Triangle(image, middle + 1, -1, ink);
        break;
    default:
        Triangle(image, middle + 1, -1, ink);
        Bar(image, middle + 3, ink);
        break;
    }
    return wxBitmap(image);
}

CNavButtons::~CNavButtons()
{
    // The weak references turn null when the parent destroys its children first, so no button is
    // destroyed twice.
    for (int i : kBackwardOrder)
        if (m_buttons[i].get())
            m_buttons[i]->Destroy();
}

// From row 2 of 5, previous and next are rows 1 and 3, first and last rows 0 and 4. A row of
// another kind ends the search with null; it is not stepped over.
CCatalogItem* CNavButtons::GetNeighbour(bool backwards, bool toEnd) const
{
    if (!m_current || !m_list)
        return nullptr;
    long row = m_list->IndexOf(m_current);
    if (row < 0)
        return nullptr;
    row += backwards ? -1 : 1;
    // Checked before the jump to an end, so on the top row first gives null just as previous does.
    if (row < 0)
        return nullptr;
    if (toEnd)
        row = backwards ? 0 : m_list->GetItemCount() - 1;
    if (row >= m_list->GetItemCount())
        return nullptr;
    CCatalogItem* item = m_list->GetItemAt(row);
    // The rows of a mixed list (a country next to a collectible) are not the editor's to show.
    if (!item || item->GetKind() != m_current->GetKind())
        return nullptr;
    return item;
}

// Null can also come back for one of the four ids, when there is no object of the same kind to go
// to; the click handler has to allow for it.
CCatalogItem* CNavButtons::GetTarget(wxWindowID id) const
{
    switch (id) {
    case kFirstId:
        return GetFirst();
    case kPrevId:
        return GetPrev();
    case kNextId:
        return GetNext();
    case kLastId:
        return GetLast();
    default:
        return nullptr;
    }
}

void CNavButtons::Create(wxWindow* parent)
{
    // In the order of m_buttons: the index also picks the arrow in MakeNavArrow.
    static constexpr wxWindowID kIds[] = {kFirstId, kPrevId, kNextId, kLastId};
    for (int i = 0; i < 4; ++i) {
        // A repeated call keeps the buttons that still exist.
        if (m_buttons[i].get())
            continue;
        // The buttons have no size until Layout places them.
        auto* button = new CImageButton(parent, kIds[i], wxString(), wxDefaultPosition, wxSize(0, 0));
        button->SetIcon(MakeNavArrow(i), wxNullBitmap, false);
        button->SetFont(parent->GetFont());
        button->Show();
        m_buttons[i] = button;
    }
    UpdateEnabled();
}

// Reads the enabled states, so it belongs after UpdateEnabled. It does not ask which window has
// the focus at the moment.
void CNavButtons::PassFocusFromDisabled()
{
    if (!IsCreated())
        return;
    if (!m_buttons[1]->IsEnabled())
        m_buttons[2]->SetFocus();
    if (!m_buttons[2]->IsEnabled())
        m_buttons[1]->SetFocus();
}

void CNavButtons::UpdateEnabled()
{
    if (!IsCreated())
        return;
    const bool prev = HasPrev();
    const bool next = HasNext();
    m_buttons[0]->EnableWindow(prev);
    m_buttons[1]->EnableWindow(prev);
    m_buttons[2]->EnableWindow(next);
    m_buttons[3]->EnableWindow(next);
}

std::array<wxRect, 4> CNavButtons::PlaceBeside(const wxRect& ok)
{
    // For an OK button at x 300, 80 wide, the half width is 40 and next to last comes first: last
    // lies at 380 - 40 - 85 = 255 and ends 5 pixels before OK. The others follow in steps of 45,
    // at 210, 165 and 120.
    const int width = ok.width / 2;
    std::array<wxRect, 4> rects;
    // The right half of OK moved left past two half widths and the gap: a 5-pixel gap before
    // an even-width OK, 4 before an odd one.
    wxRect rect(ok.GetRight() + 1 - width - (2 * width + 5), ok.y, width, ok.height);
    for (int i : kBackwardOrder) {
        rects[i] = rect;
        rect.Offset(-(width + 5), 0);
    }
    return rects;
}

void CNavButtons::Layout(wxWindow* dialog)
{
    if (!dialog || !m_buttons[2].get())
        return;
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    if (!ok)
        return;
    wxWindow* parent = m_buttons[0]->GetParent();
    // Siblings share their parent's coordinates; screen positions exist only once the window
    // is shown, and the sheet places its buttons before that.
    wxRect okRect = ok->GetRect();
    if (ok->GetParent() != parent) {
        okRect = ok->GetScreenRect();
        okRect.SetPosition(parent->ScreenToClient(okRect.GetPosition()));
    }
    const std::array<wxRect, 4> rects = PlaceBeside(okRect);
    for (int i : kBackwardOrder)
        m_buttons[i]->SetSize(rects[i]);
    // Repainting is asked for after all four have been moved; Update then paints at once instead
    // of waiting for the event loop.
    for (int i : kBackwardOrder)
        m_buttons[i]->Refresh(false);
    for (int i : kBackwardOrder)
        m_buttons[i]->Update();
}

} // namespace vr
