#pragma once
// What the export formats share: the base every format starts from (a target of no known format
// writes nothing), the formats of rows of cells and of HTML tables, the helpers their cells use,
// and the object of each format, each in a file of its own; ExportFormats.cpp picks one by id.
#include "base/FileUtil.h"
#include "exchange/ExportFormat.h"
#include "model/ItemDate.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace vr::exportformat {

extern const wxString kLineEnd;
extern const wxChar* const kMetaUtf8;

// The lines, each ended by CR LF, in one write.
void WriteLines(CTextSink& file, std::initializer_list<const wxChar*> lines);

// A wxString's text in UTF-8, a copy of its own: wxString's converted buffer lives only as long
// as the string and its next conversion.
class CUtf8Text
{
public:
    explicit CUtf8Text(const wxString& text)
    {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        m_text.assign(utf8.data(), utf8.length());
    }
    std::string_view View() const { return m_text; }

private:
    std::string m_text;
};

// FormatNumeric's "%d.%m.%Y" (month clamped as the formatter clamps it); the years and days
// that need no padding decisions are written here, the others go through the formatter.
std::string_view NumericDate(const CItemDate& date, char (&buffer)[16], std::string& other);
// The user's date pattern, read once per export: the settings are not read per cell.
const wxString& DisplayDatePattern(const CExportOptions& options);
// Whether a CSV field needs double quotes: it holds ";", a double quote, CR or LF.
bool NeedsCsvQuotes(std::string_view value);
// The value with each double quote doubled.
void WriteDoubledQuotes(CTextSink& file, std::string_view value);
// A plain value as HTML text: the markup characters as entities, characters HTML cannot carry
// dropped; nothing trimmed. Markup goes in as it is, but for a NUL a value put there.
void WriteContent(CTextSink& file, std::string_view content, bool plain);
wxString HtmlText(const wxString& value);

// A target of no known format: nothing at all. The other formats start from here.
class CFormatBase : public IExportFormat
{
public:
    explicit CFormatBase(ExportFormat id) : m_id(id) {}

    ExportFormat GetId() const override { return m_id; }
    bool ExportsItems() const override { return false; }

    void WriteFileStart(CTextSink&, CExportOptions&, const wxString&) const override {}
    void WriteFileEnd(CTextSink&, CExportOptions&) const override {}
    void WriteHeader(CTextSink&, CExportOptions&, const IExportRow&) const override {}
    // a row without cells: its start and its end
    void WriteRow(CTextSink& file, CExportOptions& options, const IExportRow&) const override
    {
        WriteRowStart(file, options);
        WriteRowEnd(file, options);
    }
    std::unique_ptr<CExportPictureFolder> MakePictureFolder(const wxString&) const override { return nullptr; }
    void WriteRowStart(CTextSink&, CExportOptions&) const override {}
    void WriteRowEnd(CTextSink&, CExportOptions&) const override {}

    void WriteCellUtf8(CTextSink&, const CExportOptions&, std::string_view, std::string_view) const override {}
    void WriteMarkupCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                             std::string_view html) const override
    {
        WriteCellUtf8(file, options, element, html);
    }
    void WriteRichTextCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                               std::string_view, std::string_view plainText) const override
    {
        WriteCellUtf8(file, options, element, plainText);
    }
    void WriteNumberCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                             std::string_view text, bool) const override
    {
        WriteCellUtf8(file, options, element, text);
    }
    void WriteDateCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                           const CItemDate& date) const override
    {
        WriteCellUtf8(file, options, element, CUtf8Text(date.FormatWith(DisplayDatePattern(options))).View());
    }
    void WriteItemName(CTextSink&, const CExportOptions&, std::string_view, std::string_view) const override {}

    void WritePictures(CTextSink&, CExportOptions&, CItemImages&) const override {}
    void WriteStatus(CTextSink&, CExportOptions&, const CItemStatus&) const override {}
    void WriteLinks(CTextSink&, CExportOptions&, const CWebLinks&) const override {}

private:
    ExportFormat m_id;
};

// The formats whose items are rows of cells.
class CCellFormat : public CFormatBase
{
public:
    using CFormatBase::CFormatBase;
    bool ExportsItems() const override { return true; }
    void WriteRow(CTextSink& file, CExportOptions& options, const IExportRow& row) const override
    {
        WriteRowStart(file, options);
        row.WriteCells(file, options, *this);
        WriteRowEnd(file, options);
    }
};

// The HTML table formats: a caption row, then one "<tr>" per item.
class CTableFormat : public CCellFormat
{
public:
    using CCellFormat::CCellFormat;
    void WriteHeader(CTextSink& file, CExportOptions& options, const IExportRow& row) const override
    {
        WriteRowStart(file, options);
        row.WriteCaptions(file, options, *this);
        WriteRowEnd(file, options);
    }
    void WriteRowStart(CTextSink& file, CExportOptions&) const override { file.Write(wxS("\t<tr>\r\n")); }
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(wxS("\t</tr>\r\n")); }
};

// The object of each format.
const IExportFormat& XmlFormat();
const IExportFormat& SpreadsheetFormat();
const IExportFormat& TextFormat();
const IExportFormat& CsvFormat();
const IExportFormat& RtfFormat();
const IExportFormat& HtmlFormat(bool pictures);
const IExportFormat& SqlFormat();

} // namespace vr::exportformat
