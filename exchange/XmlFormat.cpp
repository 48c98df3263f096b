#include "exchange/ExportFormats.h"

#include "base/XmlWriter.h"
#include "model/ItemDate.h"
#include "model/ItemImages.h"
#include "model/ItemStatus.h"
#include "model/WebLink.h"

namespace vr::exportformat {

namespace {

// One "ITEM" element per item in a "Collection" element; a cell is an element of its own.
class CXmlFormat : public CCellFormat
{
public:
    CXmlFormat() : CCellFormat(ExportFormat::Xml) {}

    void WriteFileStart(CTextSink& file, CExportOptions& options, const wxString&) const override
    {
        WriteXmlDeclaration(file);
        WriteXmlOpenTag(file, wxS("Collection"), options);
    }
    void WriteFileEnd(CTextSink& file, CExportOptions& options) const override
    {
        WriteXmlCloseTag(file, wxS("Collection"), options);
    }
    void WriteRowStart(CTextSink& file, CExportOptions& options) const override
    {
        WriteXmlOpenTag(file, wxS("ITEM"), options);
    }
    void WriteRowEnd(CTextSink& file, CExportOptions& options) const override
    {
        WriteXmlCloseTag(file, wxS("ITEM"), options);
    }
    void WriteCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                       std::string_view value) const override
    {
        WriteXmlElementUtf8(file, element, value, options);
    }
    void WriteDateCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                           const CItemDate& date) const override
    {
        char buffer[16];
        std::string other;
        WriteCellUtf8(file, options, element, NumericDate(date, buffer, other));
    }
    // the item document names its item, so a reader can show what it read
    void WriteItemName(CTextSink& file, const CExportOptions& options, std::string_view element,
                       std::string_view name) const override
    {
        WriteCellUtf8(file, options, element, name);
    }
    // the lists nest in the item's element; an empty list of pictures or links writes none
    void WritePictures(CTextSink& file, CExportOptions& options, CItemImages& pictures) const override
    {
        if (!options.headerRow)
            pictures.WriteXml(file, options);
    }
    void WriteStatus(CTextSink& file, CExportOptions& options, const CItemStatus& status) const override
    {
        if (!options.headerRow)
            status.WriteXml(file, options);
    }
    void WriteLinks(CTextSink& file, CExportOptions& options, const CWebLinks& links) const override
    {
        links.WriteXml(file, options);
    }
};

} // namespace

const IExportFormat& XmlFormat()
{
    static const CXmlFormat format;
    return format;
}

} // namespace vr::exportformat
