#pragma once
// Divides an area between two panes stacked one above the other, with a 5-pixel bar between
// them that the user drags to move the split. Either pane can be switched off; the other then
// takes the whole area and the bar disappears. The panes are children of this window.
#include <wx/window.h>

namespace vr {

class CSplitPaneStatic;

// The bar: it lights up under the mouse and while it is dragged.
class CSplitterGrip : public wxWindow
{
public:
    CSplitterGrip(CSplitPaneStatic* owner);
    // The colour the bar shows now: dragging, hovered, or plain.
    wxColour GetCurrentColour() const;
    void ReloadCursor(int orientation);

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    CSplitPaneStatic* m_owner;
    wxColour m_normal;
    wxColour m_hot;
    wxColour m_dragging;
    bool m_hover = false;
};

class CSplitPaneStatic : public wxWindow
{
public:
    static constexpr int kBarSize = 5;
    enum Orientation
    {
        kStacked = 0,    // upper pane above the lower one
        kSideBySide = 1, // only the bar's cursor differs; the program stacks its panes
    };

    CSplitPaneStatic();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // Both must be children of this window.
    void SetPanes(wxWindow* upper, wxWindow* lower);
    void SetOrientation(int orientation);
    int GetOrientation() const { return m_orientation; }
    // Pixels from the top to the bar; -1 lets the first size put it in the middle.
    void SetSplitPos(int pixels) { m_split = pixels; }
    int GetSplitPos() const { return m_split; }
    // The lower pane keeps a share of the height, in per mille, as the area grows and shrinks; a
    // drag of the bar sets the share. -1 (the default) keeps the split in pixels instead.
    void SetLowerShare(int perMille);
    int GetLowerShare() const { return m_lowerShare; }
    void SetMinimumSizes(int upper, int lower);
    // Which panes are shown; lays out without repainting.
    void ShowPanes(bool upper, bool lower);
    // Shows and hides the panes and the bar after the flags: one pane alone, else all three.
    void ApplyPaneVisibility();
    void LayoutPanes(bool repaint);
    CSplitterGrip* GetGrip() const { return m_grip; }

    // The bar's drag, in this window's coordinates.
    void BeginDrag(int offset);
    void DragTo(int y);
    void EndDrag();
    bool IsDragging() const { return m_dragging; }

private:
    void OnSize(wxSizeEvent& event);

    bool m_dragging = false;
    int m_orientation = kStacked;
    int m_split = -1;
    int m_lowerShare = -1;
    int m_dragOffset = 0;
    int m_minUpper = 0;
    int m_minLower = 0;
    bool m_showUpper = true;
    bool m_showLower = true;
    CSplitterGrip* m_grip = nullptr;
    wxWindow* m_upper = nullptr;
    wxWindow* m_lower = nullptr;
};

} // namespace vr
