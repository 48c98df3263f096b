// Until the picture list and the reference entries have their own classes here, these answer
// with what the stand-ins hold: picture titles without bytes, and entries of the root's fields.
#include "kinds/CollectibleNeighbours.h"

#include "base/Archive.h"
#include "base/CountryData.h"
#include "base/ExportOptions.h"
#include "kinds/ExportCells.h"
#include "kinds/SqlDump.h"
#include "model/CatalogHelpers.h"
#include "model/CatalogItem.h"
#include "model/ItemImages.h"

namespace vr {

// --- pictures

bool SerializePictures(CItemImages& images, CArchive& ar)
{
    // the list's record: BYTE 1, DWORD count, the pictures (none can be kept here yet)
    if (ar.IsStoring()) {
        ar.WriteByte(1);
        ar.WriteDWord(0);
        return true;
    }
    if (ar.ReadByte() != 1)
        return false;
    return ar.ReadDWord() == 0;
}

bool PicturesContainText(const CItemImages& images, const wxString& text, bool caseSensitive)
{
    for (size_t i = 0; i < images.GetCount(); ++i)
        if (TextContains(images.GetImageTitle(i), text, caseSensitive))
            return true;
    return false;
}

void WritePicturesExport(CItemImages& images, CTextSink& file, CExportOptions& options)
{
    if (options.GetFormat() != ExportFormat::HtmlWithPictures)
        return;
    const bool include = options.IsIncluded(ExportInclude::Images);
    if (options.headerRow)
        WriteExportTextCell(file, options, wxS("Images"), wxS("Images"), include);
    else
        WriteExportHtmlCell(file, options, wxS("Images"), wxString(), include);
}

bool ReadPicturesXml(CItemImages& images, const wxXmlNode* item) { return true; }

void WritePicturesSqlRows(const CItemImages& images, CTextSink& file, uint32_t index)
{
    for (size_t i = 0; i < images.GetCount(); ++i) {
        wxString columns, values;
        AppendSqlUnsigned(columns, values, wxS("IS_COLLECTIBLE_INDEX"), index);
        AppendSqlString(columns, values, wxS("IS_TITLE"), images.GetImageTitle(i));
        WriteSqlInsert(file, wxS("vr_images"), columns, values);
    }
}

void WritePicturesSqlTable(CTextSink& file)
{
    file.Write(wxS("\r\n"));
    WriteSqlTableStructure(file, wxS("vr_images"), wxS("IS_ID"),
                           {{wxS("IS_COLLECTIBLE_INDEX"), wxS("float default NULL")},
                            {wxS("IS_TITLE"), kSqlTypeText},
                            {wxS("IS_URL"), kSqlTypeText},
                            {wxS("IS_TYPE"), kSqlTypeText},
                            {wxS("IS_COMMENTS"), kSqlTypeText},
                            {wxS("IS_COPYRIGHTS"), kSqlTypeText},
                            {wxS("IS_IS_SPECIMEN"), kSqlTypeFlag},
                            {wxS("IS_IS_SAMPLE"), kSqlTypeFlag},
                            {wxS("IS_IMAGE"), kSqlTypeBlob}});
}

// --- reference entries

int ContinentOfCountry(const wxString& lowerName)
{
    static const wxChar* const kContinents[] = {wxS("Africa"), wxS("Asia"), wxS("Europe"),
                                                wxS("North America"), wxS("South America"),
                                                wxS("Oceania"), wxS("Antarctica")};
    const CountryTextMap& map = GetContinentMap();
    const auto it = map.find(lowerName);
    if (it == map.end())
        return 8;
    for (int i = 0; i < 7; ++i)
        if (it->second == kContinents[i])
            return i;
    return 8;
}

wxString GetCurrencyNameOrigin(const CCatalogItem& currency) { return wxString(); }

int GetQualityPoints(const CCatalogItem& quality) { return 0; }

wxString GetContactEmail(const CCatalogItem& contact) { return wxString(); }

wxString GetContactWebSite(const CCatalogItem& contact) { return wxString(); }

} // namespace vr
