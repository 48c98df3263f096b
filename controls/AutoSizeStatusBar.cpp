#include "controls/AutoSizeStatusBar.h"

#include <algorithm>

namespace vr {

CAutoSizeStatusBar::CAutoSizeStatusBar(wxWindow* parent, wxWindowID id, long style)
    : wxStatusBar(parent, id, style)
{
    Bind(wxEVT_SIZE, &CAutoSizeStatusBar::OnSize, this);
}

void CAutoSizeStatusBar::DoUpdateStatusText(int number)
{
    // Before the bar has its size the pane's rectangle comes out negative, and a refresh of it
    // makes pixman complain on stderr: the bar repaints whole instead. The pane is painted with
    // the window's next paint: the base's paint there and then would, on GTK 3, paint all that
    // waits in the whole frame, the list's rows too, at every change of a count.
    wxRect rect;
    if (GetFieldRect(number, rect) && (rect.width < 0 || rect.height < 0))
        Refresh();
    else
        RefreshRect(rect);
    RecalcPaneWidths();
}

int CAutoSizeStatusBar::MeasurePaneText(const wxString& text) const
{
    int width = 0;
    if (!text.empty()) {
        // Tabs measure as blanks; line feeds do not show in a pane.
        wxString shown = text;
        shown.Replace(wxS("\t"), wxS(" "));
        shown.Replace(wxS("\n"), wxS(" "));
        width = GetTextExtent(shown).x;
    }
    return width + 2 * GetBorderX() + 6;
}

void CAutoSizeStatusBar::SetPaneMeasureText(int number, const wxString& text)
{
    if (number < 0)
        return;
    if (static_cast<size_t>(number) >= m_measureTexts.size())
        m_measureTexts.resize(static_cast<size_t>(number) + 1);
    m_measureTexts[static_cast<size_t>(number)] = text;
    RecalcPaneWidths();
}

void CAutoSizeStatusBar::RecalcPaneWidths()
{
    if (m_laying)
        return;
    const int count = GetFieldsCount();
    if (count <= 0)
        return;
    const int stretch = GetStretchPane();
    std::vector<int> widths(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        if (i == stretch) {
            widths[static_cast<size_t>(i)] = -1;
            continue;
        }
        wxString text = static_cast<size_t>(i) < m_measureTexts.size() ? m_measureTexts[static_cast<size_t>(i)]
                                                                      : wxString();
        if (text.empty())
            text = GetStatusText(i);
        widths[static_cast<size_t>(i)] = MeasurePaneText(text);
    }
    bool changed = false;
    for (int i = 0; i < count && !changed; ++i)
        changed = GetStatusWidth(i) != widths[static_cast<size_t>(i)];
    if (changed) {
        m_laying = true;
        SetStatusWidths(count, widths.data());
        m_laying = false;
    }
    PlaceStretchOverlay();
}

void CAutoSizeStatusBar::SetStretchOverlay(wxWindow* window)
{
    m_overlay = window;
    PlaceStretchOverlay();
}

void CAutoSizeStatusBar::PlaceStretchOverlay()
{
    if (!m_overlay)
        return;
    wxRect rect;
    if (!GetFieldRect(GetStretchPane(), rect))
        return;
    // Before the bar has its size the pane's rectangle comes out negative, which GTK refuses
    // and pixman reports on stderr: the overlay waits with no room at all.
    rect.width = std::max(rect.width, 0);
    rect.height = std::max(rect.height, 0);
    m_overlay->SetSize(rect);
}

void CAutoSizeStatusBar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (event.GetSize().x > 0 && event.GetSize().y > 0) {
        RecalcPaneWidths();
        // The field rectangles follow the new size once the bar has taken it.
        CallAfter([this] { PlaceStretchOverlay(); });
    }
}

} // namespace vr
