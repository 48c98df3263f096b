#pragma once
// What each export format does with a file, an item and each value of the item: its framing,
// its escaping and which parts of an item it carries. One object per format, chosen once per
// export from the format's id. The export walks each item's fields (IExportRow) and hands every
// value to the format, which takes the walk it writes (cells, captions or the SQL dump's
// values) and makes each value fit: no writer asks which format it writes for.
//
// Cell values are plain texts: each format makes them fit once, where they enter the file
// (XML encoded, HTML escaped, CSV quoted when needed). Markup the program made itself goes
// through WriteMarkupCell and WriteRichTextCell, which pass it into the HTML formats as it is;
// never give them a text a user typed.
#include "base/ExportOptions.h"
#include "base/TextSink.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace vr {

class CCatalogItem;
class CExportPictureFolder;
class CItemDate;
class CItemImages;
class CItemStatus;
class CRichComment;
class CWebLinks;
class IExportFormat;
struct CSqlRow;
struct CSqlTable;

// One item as the formats take it: the walk over its values in the row's order, each handed to
// the format, and what the SQL dump writes of it.
class IExportRow
{
public:
    virtual ~IExportRow() = default;

    // The captions of the header row.
    virtual void WriteCaptions(CTextSink& file, CExportOptions& options, const IExportFormat& format) const = 0;
    // The values of the item's row.
    virtual void WriteCells(CTextSink& file, CExportOptions& options, const IExportFormat& format) const = 0;

    // The SQL dump's table of the item's kind, its name, and the item's values for it.
    virtual CSqlTable GetSqlTable(const CExportOptions& options) const = 0;
    virtual wxString GetSqlTableName() const = 0;
    virtual void AppendSqlValues(CSqlRow& row, const CExportOptions& options) const = 0;
    // The item (its pictures and its collection) and its index number.
    virtual CCatalogItem& GetItem() const = 0;
    virtual uint32_t GetIndex() const = 0;
};

class IExportFormat
{
public:
    virtual ~IExportFormat() = default;

    virtual ExportFormat GetId() const = 0;
    // Whether the item export writes a file of this format (RTF is written by the list export).
    virtual bool ExportsItems() const = 0;

    // --- a file of items

    // What stands before the first item and after the last; `title` names the collection.
    virtual void WriteFileStart(CTextSink& file, CExportOptions& options, const wxString& title) const = 0;
    virtual void WriteFileEnd(CTextSink& file, CExportOptions& options) const = 0;
    // What the first item writes before its row (the header-row flag set): a row of captions,
    // or the SQL dump's comment and table; nothing in the formats without a header.
    virtual void WriteHeader(CTextSink& file, CExportOptions& options, const IExportRow& row) const = 0;
    // One item: its row of cells, or its INSERT statements.
    virtual void WriteRow(CTextSink& file, CExportOptions& options, const IExportRow& row) const = 0;
    // The folder the items' pictures are written into, beside the file at `path`; null for a
    // format that writes no picture files.
    virtual std::unique_ptr<CExportPictureFolder> MakePictureFolder(const wxString& path) const = 0;

    // --- a row of cells

    virtual void WriteRowStart(CTextSink& file, CExportOptions& options) const = 0;
    virtual void WriteRowEnd(CTextSink& file, CExportOptions& options) const = 0;

    // --- cells; `element` names the cell where the format names its cells (XML). Names and
    // values are UTF-8 (stored texts go in as they are kept); the wxString forms convert once.
    // On the header row a plain value is a caption.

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
    // A rich comment as the format shows it: the HTML formats its markup, the others its plain
    // text; an empty comment is an empty text cell.
    virtual void WriteCommentCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                                  const CRichComment& comment) const;
    // The element that names the item in the item's own document; the formats that do not name
    // their items leave it out.
    virtual void WriteItemName(CTextSink& file, const CExportOptions& options, std::string_view element,
                               std::string_view name) const = 0;

    // --- the item's lists: elements nested in the item's (XML), or one cell (its caption on
    // the header row) in the formats that show the list; nothing elsewhere

    virtual void WritePictures(CTextSink& file, CExportOptions& options, CItemImages& pictures) const = 0;
    virtual void WriteStatus(CTextSink& file, CExportOptions& options, const CItemStatus& status) const = 0;
    virtual void WriteLinks(CTextSink& file, CExportOptions& options, const CWebLinks& links) const = 0;

    // --- typed values, through the cells above

    // Exact 0.0 is "0", typed as a number; else the two-decimal text (12.5 -> "12.50", 12.0 ->
    // "12") typed as text. Decimals always with ".".
    void WriteFloatCell(CTextSink& file, const CExportOptions& options, std::string_view element, float value) const;
    void WriteDoubleCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                         double value) const;
    // "%u" / "%d", typed as a number.
    void WriteUnsignedCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                           uint32_t value) const;
    void WriteIntCell(CTextSink& file, const CExportOptions& options, std::string_view element, int32_t value) const;
    // "Yes" or "No", not translated.
    void WriteYesNoCell(CTextSink& file, const CExportOptions& options, std::string_view element, bool value) const;

    void WriteCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                   const wxString& value) const;
    void WriteMarkupCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const wxString& html) const;
    // An empty plain text is an empty comment: an empty text cell.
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

// A value as the text and CSV files take it, before the formula check: NUL characters dropped
// and, with `breaksToBlanks` (the text files, whose cells have no quotes to hold a line), each
// line break (CR LF, CR or LF) one blank, so no value starts a row of its own. The value itself
// when nothing changes, else the text made in `storage`.
std::string_view SpreadsheetCellValue(std::string_view value, bool breaksToBlanks, std::string& storage);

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
