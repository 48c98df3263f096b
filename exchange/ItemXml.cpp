/*
 * Builds one collectible as an XML document in memory and, from that, its submit record.
 * BuildItemXml has the XML export format write the item's row into a byte sink, then turns the
 * bytes into a wxString. BuildItemSubmitRecord runs it with the web account's options and adds a
 * checksum.
 */
#include "exchange/ItemXml.h"

#include "base/AppContext.h"
#include "base/TextSink.h"
#include "base/XmlWriter.h"
#include "exchange/ExportFormat.h"
#include "exchange/ItemRow.h"
#include "kinds/Collectible.h"
#include "model/SubmitRecord.h"

#include <zlib.h>

namespace vr {

bool BuildItemXml(CCollectible& item, wxString& xml, CExportOptions& options, bool stepProgress)
{
    xml.clear();
    if (stepProgress)
        AppHost().StepProgress(0);
    // These three settings are overwritten in the caller's own options and stay changed after the
    // call.
    options.format = ExportFormat::Xml;
    options.headerRow = false;
    options.depth = 0;
    CStringSink file;
    WriteXmlOpenTag(file, wxS("Collection"), options);
    WriteXmlElement(file, wxS("ItemType"), wxS("Collectible"), options);
    GetExportFormat(ExportFormat::Xml).WriteRow(file, options, CItemRow(item));
    WriteXmlCloseTag(file, wxS("Collection"), options);
    if (stepProgress)
        AppHost().StepProgress(0);
    xml = wxString::FromUTF8(file.Bytes().data(), file.Bytes().size());
    // FromUTF8 gives an empty string for invalid UTF-8, so an empty text from a non-empty sink
    // means the conversion failed.
    if (xml.empty() && !file.Bytes().empty())
        return false;
    if (stepProgress)
        AppHost().StepProgress(0);
    return true;
}

bool BuildItemSubmitRecord(CCollectible& item, CSubmitRecord& record)
{
    record.url = item.GetWebId().GetId();
    record.title = item.GetDisplayTitle();
    CExportOptions options = CCollectible::MakeWebAccountXmlOptions();
    wxString xml;
    if (!BuildItemXml(item, xml, options, false))
        return false;
    record.xml = xml;
    const wxScopedCharBuffer bytes = xml.utf8_str();
    // The checksum runs over the UTF-8 bytes, not the wxString's characters; the inner call yields
    // zlib's starting value.
    record.crc = static_cast<uint32_t>(
        crc32_z(crc32_z(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.length()));
    record.needsSubmit = 0;
    return true;
}

} // namespace vr
