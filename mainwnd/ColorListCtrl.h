#pragma once
// The program's report list: a header over a body that draws only the rows in sight, asking
// its owner for each cell's text and the row's icon (owner data: the list never holds rows of
// its own). One row is selected at a time. The background and the alternating row colours come
// from the settings. CEnhancedListCtrl adds column dragging through its header.
//
// Events sent to the parent: wxEVT_LIST_ITEM_SELECTED when a row becomes the selected and
// focused row, wxEVT_LIST_ITEM_ACTIVATED on Enter.
#include "mainwnd/EnhancedListCtrlHeader.h"

#include <wx/control.h>

#include <vector>

class wxImageList;

namespace vr {

class CListBody;

// COLORREF-style integers of the settings (red in the low byte).
wxColour ColourFromSetting(long value);

class CColorListCtrl : public wxControl, private IListHeaderOwner
{
public:
    CColorListCtrl();
    ~CColorListCtrl() override;

    // The window, then the colours from the settings.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_THEME);

    // --- colours

    // Background ("UseListBkColor", "ListBkColor", else the default background) and the row
    // colours ("UseListRowColors", "ListItemBkColor1", "ListItemBkColor2") from "Settings".
    virtual void ReloadColors(bool redraw);
    // Row colour 1 for odd rows, 2 for even rows.
    virtual wxColour GetRowColor(long row) const;
    void SetDefaultBackground(const wxColour& colour) { m_defaultBackground = colour; }
    const wxColour& GetListBackground() const { return m_background; }
    void SetListBackground(const wxColour& colour);
    virtual bool UsesRowColors() const { return m_useRowColors; }

    // --- columns, by column index

    int GetColumnCount() const;
    int InsertColumn(int index, const wxString& title, int format, int width, int image = -1);
    bool SetColumn(int index, const wxString& title, int format, int width, int image = -1);
    bool DeleteColumn(int index);
    int GetColumnWidth(int index) const;
    bool SetColumnWidth(int index, int width);
    // The display position of every column, by index.
    std::vector<int> GetColumnPositions() const;
    // False, and nothing changes, unless the positions are a permutation.
    bool SetColumnPositions(const std::vector<int>& positions);
    CEnhancedListCtrlHeader* GetHeader() const { return m_header; }
    // A list without column captions hides its header.
    void ShowHeader(bool show);
    // Whether the user may move columns by dragging their header items.
    void EnableColumnDrag(bool on);
    void EnableGridLines(bool on);

    // --- rows

    // What the cell shows, as the owner gives it.
    wxString GetCellText(long row, int column) const { return OnGetItemText(row, column); }
    // The number of rows the control shows (owner data).
    void SetVirtualCount(long count);
    long GetVirtualCount() const { return m_count; }
    // The icons of column 0; not owned.
    void SetImageList(wxImageList* images);
    wxImageList* GetImageList() const { return m_images; }

    // The selected row, -1 for none.
    long GetFirstSelected() const { return m_selected; }
    long GetFocusedRow() const { return m_focused; }
    long GetSelectionMark() const { return m_selectionMark; }
    // Selects and focuses the row (the other loses the selection) and makes it the selection
    // mark; the parent hears of a change. A row outside the count clears the selection.
    void SelectRow(long row);
    void ClearSelection();
    void EnsureVisible(long row);
    long GetTopRow() const;
    long GetCountPerPage() const;
    int GetRowHeight() const { return m_rowHeight; }
    // Repaints one row, or every row in sight.
    void RefreshRow(long row);
    void RefreshRows();
    // Drawing off (nested) and on again.
    void SetRedraw(bool on);
    wxWindow* GetBodyWindow() const;

    bool SetFont(const wxFont& font) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    void SetFocus() override;
    bool AcceptsFocus() const override { return false; }

protected:
    // What the rows show; owners override them.
    virtual wxString OnGetItemText(long row, int column) const;
    virtual int OnGetItemImage(long row) const;
    // The row whose beginning matches typed text, from `start`; -1 when none.
    virtual long OnFindItem(const wxString& text, long start);

    // What the header reports. A click on a column's header item:
    virtual void OnColumnClick(int column) {}
    // A column drag may begin (false vetoes); it ends (true keeps the old order).
    virtual bool OnBeginColumnDrag(int column) { return true; }
    virtual bool OnEndColumnDrag(int column) { return false; }
    // A double click on a column's divider: the column fits its content.
    virtual void OnFitColumn(int column);
    // A double click on a row.
    virtual void OnRowDoubleClick(long row) {}
    // The context menu at a screen point, over the header or the rows.
    virtual void OnContextMenu(const wxPoint& screenPoint, bool overHeader) {}

    void SendListEvent(wxEventType type, long row, int column = -1);

    wxSize DoGetBestSize() const override;

private:
    friend class CListBody;

    void OnHeaderColumnClick(int column) override { OnColumnClick(column); }
    void OnHeaderTrack(int column, bool done) override;
    void OnHeaderDividerDoubleClick(int column) override { OnFitColumn(column); }
    bool OnHeaderBeginDrag(int column) override { return OnBeginColumnDrag(column); }
    bool OnHeaderEndDrag(int column) override { return OnEndColumnDrag(column); }
    void OnHeaderOrderChanged() override;
    void OnSize(wxSizeEvent& event);
    void PlaceChildren();
    void UpdateRowHeight();

    CEnhancedListCtrlHeader* m_header = nullptr;
    CListBody* m_body = nullptr;
    wxImageList* m_images = nullptr;
    long m_count = 0;
    long m_selected = -1;
    long m_focused = -1;
    long m_selectionMark = -1;
    int m_rowHeight = 20;
    int m_freeze = 0;
    bool m_gridLines = false;

    wxColour m_defaultBackground{255, 255, 255};
    wxColour m_background{255, 255, 255};
    bool m_useRowColors = false;
    wxColour m_rowColor1;
    wxColour m_rowColor2;
};

class CEnhancedListCtrl : public CColorListCtrl
{
public:
    CEnhancedListCtrl();

    bool IsHeaderDragging() const;
    bool IsHeaderSizing() const;
};

} // namespace vr
