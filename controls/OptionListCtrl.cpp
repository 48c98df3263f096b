/*
 * Shows a report list of headings and tick-box options, where each option is bound to an int of
 * the caller. m_rows runs parallel to the list's items and holds the bound pointer and the row an
 * option depends on. Init has to come first, as it creates the pictures and columns; AddGroup and
 * AddOption then append rows. Clicks and the space bar lead to Toggle, which writes the int and
 * has RefreshRows bring pictures and colours up to date. KeepSelection sees to it that a click on
 * empty ground does not leave the list without a selected row.
 */
#include "controls/OptionListCtrl.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

namespace vr {

namespace {

constexpr int kBox = 16;
// Each picture is two boxes wide: an option's box sits in the right half, which indents the
// option rows one level under their group's picture.
constexpr int kPictureWidth = 2 * kBox;
const wxColour kMaskColour(255, 0, 255);

// The bitmap stays selected in `dc` so that the caller can draw on it; Masked must follow to
// release it.
wxBitmap BlankPicture(wxMemoryDC& dc)
{
    wxBitmap bitmap(kPictureWidth, kBox, 24);
    dc.SelectObject(bitmap);
    dc.SetBackground(wxBrush(kMaskColour));
    dc.Clear();
    return bitmap;
}

wxBitmap Masked(wxMemoryDC& dc, wxBitmap bitmap)
{
    // The bitmap has to leave the DC before a mask is made from it. SetMask takes ownership of the
    // mask.
    dc.SelectObject(wxNullBitmap);
    bitmap.SetMask(new wxMask(bitmap, kMaskColour));
    return bitmap;
}

wxBitmap BoxPicture(wxWindow* window, bool ticked)
{
    // The box's smoothed edge blends into the ground it is drawn on: the list's own, unmasked.
    wxBitmap bitmap(kPictureWidth, kBox, 24);
    // The box is drawn in columns 17-30, while the left half stays plain ground.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(window->GetBackgroundColour()));
    dc.Clear();
    wxRendererNative::Get().DrawCheckBox(window, dc, wxRect(kBox + 1, 1, kBox - 2, kBox - 2),
                                         ticked ? int{wxCONTROL_CHECKED} : 0);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// A closed folder in the colour of selected text's ground: the group heading's picture.
wxBitmap GroupPicture()
{
    wxMemoryDC dc;
    wxBitmap bitmap = BlankPicture(dc);
    const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    dc.SetPen(wxPen(colour.ChangeLightness(60)));
    dc.SetBrush(wxBrush(colour.ChangeLightness(140)));
    // The tab first, then the body over its bottom line; both stay within the left 16 columns.
    dc.DrawRectangle(1, 3, 6, 3);
    dc.DrawRectangle(1, 5, 14, 9);
    return Masked(dc, bitmap);
}

} // namespace

COptionListCtrl::COptionListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style | wxLC_REPORT)
{
    // The rows are drawn by an inner window: its clicks and keys are the ones to watch.
    wxWindow* rows = this;
    // The inner window is found by comparing addresses; if no child matches, the handlers are
    // bound to the control itself.
    for (wxWindow* child : GetChildren())
        if (static_cast<const void*>(child) == static_cast<const void*>(m_mainWin))
            rows = child;
    rows->Bind(wxEVT_LEFT_DOWN, &COptionListCtrl::OnLeftDown, this);
    for (const auto& type : {wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP})
        rows->Bind(type, &COptionListCtrl::OnMouseButton, this);
    rows->Bind(wxEVT_CHAR_HOOK, &COptionListCtrl::OnCharHook, this);
    // Remembers the row selected last, for KeepSelection to bring back.
    Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        m_mark = event.GetIndex();
        event.Skip();
    });
}

// SetImageList leaves ownership with the caller, so the list's own pictures are freed here.
// Pictures handed to Init are not.
COptionListCtrl::~COptionListCtrl() { delete m_ownImages; }

// Empties the list and sets it up again. Without `images` it uses its own set, made on the first
// such call and kept. A list passed in needs the boxes at the same image numbers, since
// RefreshRows picks them by those constants, and has to outlive its use here.
void COptionListCtrl::Init(wxImageList* images, bool twoColumns)
{
    if (!images) {
        if (!m_ownImages) {
            m_ownImages = new wxImageList(kPictureWidth, kBox, true, kGroupImage + 1);
            wxMemoryDC dc;
            const wxBitmap blank = Masked(dc, BlankPicture(dc));
            // The position in the image list is the image number, so every number up to
            // kGroupImage gets a picture, a blank one where none is named.
            for (int i = 0; i <= kGroupImage; ++i) {
                switch (i) {
                case kEmptyBoxImage: m_ownImages->Add(BoxPicture(this, false)); break;
                case kTickedBoxImage: m_ownImages->Add(BoxPicture(this, true)); break;
                case kGroupImage: m_ownImages->Add(GroupPicture()); break;
                default: m_ownImages->Add(blank); break;
                }
            }
        }
        images = m_ownImages;
    }
    SetImageList(images, wxIMAGE_LIST_SMALL);
    // Items and m_rows are emptied together, because a row number has to mean the same in both.
    DeleteAllItems();
    DeleteAllColumns();
    m_rows.clear();
    m_mark = -1;
    // Keeps room for a vertical scroll bar and 8 pixels more: a client width of 400 with a bar of
    // 16 leaves 376, or 188 for each of two columns.
    const int width = GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - 8;
    if (twoColumns) {
        InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, width / 2);
        InsertColumn(1, wxString(), wxLIST_FORMAT_LEFT, width / 2);
    } else {
        InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, width);
    }
}

long COptionListCtrl::AppendRow(const wxString& text, int image, const Row& row)
{
    const long index = InsertItem(GetItemCount(), text, image);
    if (index < 0)
        return -1;
    // The entry goes in at the index the list reports, which keeps both in step. A failed
    // insertion leaves m_rows as it was.
    m_rows.insert(m_rows.begin() + index, row);
    return index;
}

long COptionListCtrl::AddGroup(const wxString& text, int image)
{
    return text.empty() ? -1 : AppendRow(text, image, Row());
}

// Keeps the pointer, not a copy of the number, so the int has to live as long as the row.
// `dependsOn` is a row number as returned by the Add methods; a negative one drops the relation.
// Returns -1 for an empty text or a null pointer.
long COptionListCtrl::AddOption(const wxString& text, int* value, long dependsOn, Relation relation)
{
    if (text.empty() || !value)
        return -1;
    const long row = AppendRow(text, *value != 0 ? kTickedBoxImage : kEmptyBoxImage,
                               Row{value, dependsOn, dependsOn >= 0 ? relation : Relation::None});
    // The new row may depend on an unticked one, in which case it has to start out greyed.
    if (row >= 0)
        RefreshRows();
    return row;
}

void COptionListCtrl::SetSecondText(long row, const wxString& text)
{
    if (row >= 0 && row < GetItemCount() && GetColumnCount() > 1)
        SetItem(row, 1, text);
}

bool COptionListCtrl::IsOption(long row) const { return GetBoundValue(row) != nullptr; }

int* COptionListCtrl::GetBoundValue(long row) const
{
    // The range check the other row methods rely on: a bad row number gives null, as a row without
    // a bound value does.
    return row >= 0 && static_cast<size_t>(row) < m_rows.size() ? m_rows[static_cast<size_t>(row)].value : nullptr;
}

bool COptionListCtrl::IsTicked(long row) const
{
    // A row that is no option counts as unticked, so Requires on a heading blocks the option and
    // Excludes leaves it free.
    const int* value = GetBoundValue(row);
    return value && *value != 0;
}

bool COptionListCtrl::IsChangeable(long row) const
{
    if (!IsOption(row))
        return false;
    const Row& r = m_rows[static_cast<size_t>(row)];
    // Looks at the tick of the one row named and not at whether that row is changeable itself. If
    // A is ticked but greyed, an option that requires A can still be changed.
    switch (r.relation) {
    case Relation::Requires: return IsTicked(r.dependsOn);
    case Relation::Excludes: return !IsTicked(r.dependsOn);
    case Relation::None: break;
    }
    return true;
}

bool COptionListCtrl::Toggle(long row)
{
    if (!IsChangeable(row))
        return false;
    int* value = GetBoundValue(row);
    *value = *value != 0 ? 0 : 1;
    // The whole list is refreshed because other rows may depend on this one. A bound value such as
    // 5 counts as ticked and becomes 0, then 1 at the next toggle.
    RefreshRows();
    return true;
}

void COptionListCtrl::ToggleSelected()
{
    // Goes from top to bottom, and a toggle can free or block a later row. With an unticked option
    // and one below that requires it both selected, the first is ticked and the second, now
    // changeable, flips as well.
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        Toggle(row);
}

void COptionListCtrl::RefreshRows()
{
    const wxColour greyed = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const wxColour normal = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // Rows without a bound value are headings and keep the picture and colour they were given.
        if (!m_rows[i].value)
            continue;
        const long row = static_cast<long>(i);
        SetItemImage(row, IsTicked(row) ? kTickedBoxImage : kEmptyBoxImage);
        SetItemTextColour(row, IsChangeable(row) ? normal : greyed);
    }
}

void COptionListCtrl::FitColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    int others = 0;
    for (int i = 0; i < GetColumnCount(); ++i)
        if (i != column)
            others += GetColumnWidth(i);
    // Gives the column what the others leave: a client width of 400 and 150 in other columns make
    // it 250. When they fill the width already, nothing changes.
    const int client = GetClientSize().x;
    if (others < client)
        SetColumnWidth(column, client - others);
}

void COptionListCtrl::OnLeftDown(wxMouseEvent& event)
{
    // Skipped first so that the list still does its own selecting and focusing.
    event.Skip();
    int flags = 0;
    const long row = HitTest(event.GetPosition(), flags);
    // A press on the empty part of a row toggles nothing; it has to hit the picture or the text.
    if (row >= 0 && (flags & (wxLIST_HITTEST_ONITEMICON | wxLIST_HITTEST_ONITEMLABEL | wxLIST_HITTEST_ONITEMSTATEICON)))
        Toggle(row);
    // The list handles the click after this method returns, so the selection is checked later,
    // once it has settled.
    CallAfter(&COptionListCtrl::KeepSelection);
}

void COptionListCtrl::OnMouseButton(wxMouseEvent& event)
{
    event.Skip();
    CallAfter(&COptionListCtrl::KeepSelection);
}

void COptionListCtrl::KeepSelection()
{
    // A click beside the rows clears the selection: the row selected last comes back.
    if (GetItemCount() == 0 || GetSelectedItemCount() > 0)
        return;
    // Without a usable mark, as right after Init, the first row is selected.
    const long row = m_mark >= 0 && m_mark < GetItemCount() ? m_mark : 0;
    SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void COptionListCtrl::OnCharHook(wxKeyEvent& event)
{
    // The list would otherwise flip the focused row's selection: the space bar is ours.
    if (event.GetKeyCode() == WXK_SPACE && !event.HasAnyModifiers()) {
        // Not skipped, so the key goes no further. A space with a modifier, like any other key, is
        // passed on to the list.
        ToggleSelected();
        return;
    }
    event.Skip();
}

} // namespace vr
