#pragma once
// Save View's writer: what the main list shows (its shown columns, all its rows, each cell as
// the list displays it) as a file of one of seven formats. It never asks the rows' objects for
// fields, so it serves every node kind. The list window hands over its columns and cell texts
// through IListViewTable; a test hands over a table of its own.
//
// Every format is well formed whatever the cells hold: XML names made valid and values
// encoded, HTML text and attributes escaped, links only for web and mail addresses, RTF
// control characters escaped and non-ASCII as \uN, CSV cells quoted where needed. In the text
// and CSV files, which spreadsheets open, a cell a spreadsheet would take for a formula gets an
// apostrophe before it. All files are UTF-8 and say so where the format can.
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "base/UserMessage.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace vr {

class CListColumn;
class CListLayout;

// The exported columns and the rows of a list.
class IListViewTable
{
public:
    virtual ~IListViewTable() = default;
    virtual size_t GetVisibleColumnCount() const = 0;
    // The n-th exported column; null past the end.
    virtual const CListColumn* GetVisibleColumn(size_t n) const = 0;
    // Its title; empty past the end.
    wxString GetVisibleColumnTitle(size_t n) const;
    virtual long GetRowCount() const = 0;
    // The text the list shows in the row and the n-th exported column; empty past the end.
    virtual wxString GetVisibleCellText(long row, size_t n) const = 0;
};

// The shown columns of a column set from left to right as the list shows them: by `positions`
// (the display position of each column of the set) when it has one for every column, else by
// the positions the set keeps (`order`); equal positions keep the set's order. A column with
// width 0 counts as hidden.
std::vector<size_t> VisibleColumnIndexes(const CListLayout& layout, const std::vector<int>& positions = {});

// A table over a column set and a function giving the cell text of a row and a column index
// of the set; the columns stand as VisibleColumnIndexes puts them. The layout must outlive the
// table.
class CLayoutTable : public IListViewTable
{
public:
    using CellText = std::function<wxString(long row, size_t layoutColumn)>;
    CLayoutTable(const CListLayout& layout, long rowCount, CellText cellText, const std::vector<int>& positions = {});

    size_t GetVisibleColumnCount() const override { return m_visible.size(); }
    const CListColumn* GetVisibleColumn(size_t n) const override;
    long GetRowCount() const override { return m_rowCount; }
    wxString GetVisibleCellText(long row, size_t n) const override;

private:
    const CListLayout& m_layout;
    std::vector<size_t> m_visible;
    long m_rowCount;
    CellText m_cellText;
};

// The row backgrounds of the styled page as the settings keep colours (0x00BBGGRR): `odd` for
// rows 1, 3, ..., `even` for rows 0, 2, ... (counted from 0).
struct ListViewColours
{
    uint32_t odd = 16644858;
    uint32_t even = 16708846;
};
// Whether Save View writes a file of the format (not the SQL dump, not an unknown ending).
bool IsListViewFormat(ExportFormat format);

// Writes the whole document of the options' format; progress advances once per row. False,
// with nothing written, for a format Save View does not write.
bool ExportListView(CTextSink& file, const IListViewTable& table, CExportOptions& options,
                    const ListViewColours& colours);

// The same into the file at `path`, which replaces an existing one only when every byte is
// written. A file that cannot be created or written gives false, leaving no partial file, and
// `error` gets msg::kExportFileFailed with the path and the reason. A format Save View does not
// write gives false with nothing written and nothing to tell, only the reason in `error`.
bool SaveListView(const IListViewTable& table, const wxString& path, CExportOptions& options,
                  const ListViewColours& colours, CUserMessage* error = nullptr);

} // namespace vr
