// listview TABLE.txt OUT.ext [ODD EVEN]: a list's shown columns and rows through Save View's
// writer, the format by OUT's ending; ODD and EVEN are the styled page's row colours as the
// settings keep them. TABLE (UTF-8) holds a line of column ids, one of widths, one of shown
// flags (0/1) and one of titles, then one line per row with a cell per column; the parts of a
// line are separated by TAB, and "\n", "\r", "\t", "\0" and "\\" stand for those characters.
#include "tests/tamtool/Tamtool.h"

#include "exchange/ListViewExport.h"
#include "listing/ListColumns.h"

#include <wx/ffile.h>
#include <wx/tokenzr.h>

#include <vector>

namespace {

wxString Unescape(const wxString& text)
{
    wxString out;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] != '\\' || i + 1 == text.length()) {
            out += text[i];
            continue;
        }
        const wxUniChar c = text[++i];
        out += c == 'n' ? wxUniChar('\n') : c == 'r' ? wxUniChar('\r') : c == 't' ? wxUniChar('\t') : c == '0' ? wxUniChar(0) : c;
    }
    return out;
}

std::vector<wxString> Parts(const wxString& line)
{
    std::vector<wxString> parts;
    for (const wxString& part : wxSplit(line, '\t', 0))
        parts.push_back(Unescape(part));
    return parts;
}

int RunListView(const tamtool::Args& a)
{
    if (a.size() != 2 && a.size() != 4)
        return tamtool::Usage("listview");
    wxFFile in(a[0], wxS("rb"));
    wxString content;
    if (!in.IsOpened() || !in.ReadAll(&content, wxConvUTF8)) {
        tamtool::Err(wxS("listview: cannot read ") + a[0] + wxS("\n"));
        return 1;
    }
    std::vector<std::vector<wxString>> lines;
    for (const wxString& line : wxSplit(content, '\n', 0))
        if (!line.empty())
            lines.push_back(Parts(line));
    if (lines.size() < 4) {
        tamtool::Err(wxS("listview: the table needs ids, widths, shown flags and titles\n"));
        return 2;
    }
    vr::CListLayout layout;
    for (size_t i = 0; i < lines[0].size(); ++i) {
        vr::CListColumn& column = layout.AppendColumn();
        unsigned long id = 0;
        long width = 0;
        lines[0][i].ToULong(&id);
        if (i < lines[1].size())
            lines[1][i].ToLong(&width);
        column.id = static_cast<unsigned>(id);
        column.width = static_cast<int>(width);
        column.visible = i < lines[2].size() && lines[2][i] == wxS("1");
        column.title = i < lines[3].size() ? lines[3][i] : wxString();
    }
    const long rows = static_cast<long>(lines.size() - 4);
    vr::CLayoutTable table(layout, rows, [&lines](long row, size_t column) {
        const std::vector<wxString>& cells = lines[static_cast<size_t>(row) + 4];
        return column < cells.size() ? cells[column] : wxString();
    });
    vr::ListViewColours colours;
    if (a.size() == 4) {
        unsigned long odd = 0, even = 0;
        a[2].ToULong(&odd);
        a[3].ToULong(&even);
        colours.odd = static_cast<uint32_t>(odd);
        colours.even = static_cast<uint32_t>(even);
    }
    vr::CExportOptions options(a[1]);
    vr::CUserMessage why;
    if (!vr::SaveListView(table, a[1], options, colours, &why)) {
        tamtool::Err(wxS("listview: cannot write ") + a[1] + wxS(": ") + why.reason + wxS("\n"));
        return 1;
    }
    return 0;
}

tamtool::Registrar listViewCommand("listview", "TABLE.txt OUT.ext [ODD EVEN]", RunListView);

} // namespace
