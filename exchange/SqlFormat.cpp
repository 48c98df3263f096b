#include "exchange/ExportFormats.h"

#include "base/VersionInfo.h"
#include "base/XmlWriter.h"
#include "model/CatalogItem.h"
#include "model/DocumentAccess.h"
#include "model/ItemImages.h"
#include "model/ItemList.h"
#include "model/SqlDump.h"

namespace vr::exportformat {

namespace {

// Whether the collection has a picture anywhere; without a collection the table is written.
bool CollectionHasPictures(ICollectionAccess* doc)
{
    if (!doc)
        return true;
    const CItemList* all = doc->GetAllItems();
    if (!all)
        return false;
    for (const CCatalogItem* item : *all)
        if (item && item->GetImages().GetCount() > 0)
            return true;
    return false;
}

// The SQL dump: the first item writes the dump's comment and its kind's table, every item its
// picture rows and its INSERT.
class CSqlFormat : public CFormatBase
{
public:
    CSqlFormat() : CFormatBase(ExportFormat::Sql) {}
    bool ExportsItems() const override { return true; }

    void WriteHeader(CTextSink& file, CExportOptions& options, const IExportRow& row) const override
    {
        ICollectionAccess* doc = row.GetItem().GetDocument();
        wxString text;
        text << wxS("# Vandrel ") << CVersionInfo::Program().GetProductVersion() << wxS("\r\n#\r\n")
             << wxS("# Collection: ") << MakeSqlCommentText(doc ? doc->GetTitle() : wxString())
             << wxS("\r\n#\r\n\r\n\r\n")
             // the script is UTF-8, whatever the client's own character set is
             << wxS("SET NAMES utf8mb4;\r\n\r\n");
        file.Write(text);
        const CSqlTable table = row.GetSqlTable(options);
        WriteSqlTableStructure(file, table);
        if (CollectionHasPictures(doc))
            WriteSqlImagesTable(file);
        WriteSqlDumpingComment(file, table.name);
    }
    void WriteRow(CTextSink& file, CExportOptions& options, const IExportRow& row) const override
    {
        row.GetItem().GetImages().WriteSqlRows(file, row.GetIndex());
        // the row's lists keep their memory from item to item
        thread_local CSqlRow values;
        values.columns.clear();
        values.values.clear();
        row.AppendSqlValues(values, options);
        WriteSqlInsert(file, CUtf8Name(row.GetSqlTableName()).View(), values);
    }
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(kLineEnd); }
};

} // namespace

const IExportFormat& SqlFormat()
{
    static const CSqlFormat format;
    return format;
}

} // namespace vr::exportformat
