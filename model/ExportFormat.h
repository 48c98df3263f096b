#pragma once
// What each export format does with a file, a row and a cell: its framing, its escaping and
// which parts of an item it carries. One object per format, chosen once from the format's id;
// the writers ask it instead of testing the id.
//
// Cell values are plain texts: each format makes them fit once, where they enter the file
// (XML encoded, HTML escaped, CSV quoted when needed). Markup the program made itself goes
// through WriteMarkupCell and WriteRichTextCell, which pass it into the HTML formats as it is.
#include "base/ExportOptions.h"
#include "base/TextSink.h"

#include <wx/string.h>

#include <string_view>

namespace vr {

class CItemDate;

class IExportFormat
{
public:
    virtual ~IExportFormat() = default;

    virtual ExportFormat GetId() const = 0;

    // --- what the format carries

    // Whether the item export writes a file of this format (RTF is written by the list export).
    virtual bool ExportsItems() const = 0;
    // Whether items become rows of cells; RTF, the SQL dump and an unknown target get none.
    virtual bool HasCells() const = 0;
    // Whether the first item writes a row of column captions before the rows.
    virtual bool HasHeaderRow() const = 0;
    // Whether items become INSERT statements instead of rows.
    virtual bool IsSqlDump() const = 0;
    // Whether an item's pictures, status and links nest as elements inside its own, and the
    // item names itself with a title element.
    virtual bool NestsRecords() const = 0;
    // Whether the rich comment goes in as its HTML and the status and links get cells.
    virtual bool HasMarkupCells() const = 0;
    // Whether the pictures get a cell of thumbnails.
    virtual bool HasPictureCells() const = 0;

    // --- framing

    // What stands before the first row and after the last; `title` names the collection.
    virtual void WriteFileStart(CTextSink& file, CExportOptions& options, const wxString& title) const = 0;
    virtual void WriteFileEnd(CTextSink& file, CExportOptions& options) const = 0;
    virtual void WriteRowStart(CTextSink& file, CExportOptions& options) const = 0;
    virtual void WriteRowEnd(CTextSink& file, CExportOptions& options) const = 0;

    // --- cells; `element` names the cell where the format names its cells (XML). Names and
    // values are UTF-8 (stored texts go in as they are kept); the wxString forms convert once.

    // A plain value.
    virtual void WriteCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                               std::string_view value) const = 0;
    // Markup the program made; formats that show no markup get it as a plain value.
    virtual void WriteMarkupCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                                     std::string_view html) const = 0;
    // A rich comment that is not empty, as its HTML and as its plain text.
    virtual void WriteRichTextCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                                       std::string_view html, std::string_view plainText) const = 0;
    // A number's text; `typed` marks it as a number where cells carry a type (spreadsheet HTML),
    // else it is typed as text.
    virtual void WriteNumberCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                                     std::string_view text, bool typed) const = 0;
    virtual void WriteDateCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                                   const CItemDate& date) const = 0;

    void WriteCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                   const wxString& value) const;
    void WriteMarkupCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const wxString& html) const;
    void WriteRichTextCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                           const wxString& html, const wxString& plainText) const;
    void WriteNumberCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const wxString& text, bool typed) const;
    void WriteDateCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                       const CItemDate& date) const;
};

// Whether a spreadsheet opening a CSV or text file would take a text beginning so for a formula
// (or a cell reference): "=", "+", "-", "@", TAB or CR first. The exports write an apostrophe
// before such a text, which the spreadsheet shows as text.
bool StartsLikeFormula(std::string_view value);

// A CSV cell as the CSV export quotes it: in double quotes, inner ones doubled, when it holds
// ";", a double quote, CR or LF; as it is otherwise. No separator.
void WriteCsvText(CTextSink& file, std::string_view value);

// The object of a format; an id of no known format gets one that writes nothing.
const IExportFormat& GetExportFormat(ExportFormat id);
inline const IExportFormat& GetExportFormat(const CExportOptions& options)
{
    return GetExportFormat(options.GetFormat());
}

} // namespace vr
