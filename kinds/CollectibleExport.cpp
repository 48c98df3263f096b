// The base's cells of every export format and the SQL dump's shared pieces.
#include "kinds/Collectible.h"

#include "base/VersionInfo.h"
#include "model/ItemImages.h"
#include "model/ExportCells.h"
#include "model/SqlDump.h"
#include "kinds/CollectionFacts.h"
#include "model/ItemList.h"

namespace vr {

namespace {

// Whether the collection has a picture anywhere; without a document the table is written.
bool CollectionHasPictures()
{
    ICollectionAccess* doc = GetActiveDocument();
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

} // namespace

void CCollectible::WriteExportHeader(CTextSink& file, CExportOptions& options)
{
    if (!GetExportFormat(options).HasHeaderRow())
        return;
    const CCollectionFacts facts;
    const auto caption = [&](const wxChar* text, bool include = true) {
        WriteExportTextCell(file, options, wxString(), text, include);
    };
    const auto included = [&](ExportInclude field) { return options.IsIncluded(field); };

    if (facts.quality)
        caption(wxS("Quality"), included(ExportInclude::Quality));
    if (facts.builtIn) {
        if (facts.countries)
            caption(wxS("Country"));
        if (facts.currencies)
            caption(wxS("Currency"));
    }
    if (facts.prices)
        caption(wxS("CatalogPrice"), included(ExportInclude::CatalogPrice));
    if (facts.year)
        caption(wxS("Year"), included(ExportInclude::Year));
    caption(wxS("Comments"));
    if (options.fullFieldSet) {
        caption(wxS("Index"));
        caption(wxS("ExternalIndex"), included(ExportInclude::ExternalIndex));
        caption(wxS("Created"));
        caption(wxS("Duplicates"), included(ExportInclude::Duplicates));
        caption(wxS("Income"));
        caption(wxS("Storage"), included(ExportInclude::Storage));
        caption(wxS("Donator"));
        if (facts.prices) {
            caption(wxS("Price"), included(ExportInclude::Price));
            caption(wxS("BuyComments"), included(ExportInclude::BuyComments));
        }
        caption(wxS("Barcode"), included(ExportInclude::Barcode));
        if (facts.rootFields)
            for (int i = 0; i < kCustomFieldCount; ++i)
                if (facts.rootFields->IsFieldShown(i))
                    WriteExportTextCell(file, options, wxString(), wxString::Format(wxS("CustomField%d"), i + 1),
                                        included(CustomFieldInclude(i + 1)));
        // the pictures and the status stand with the fields the row writes only in full
        if (included(ExportInclude::Images))
            GetImages().WriteExport(file, options);
        GetStatus().WriteExport(file, options);
    }
    if (included(ExportInclude::Links))
        GetLinks().WriteExport(file, options);
}

void CCollectible::WriteExportRow(CTextSink& file, CExportOptions& options)
{
    const IExportFormat& format = GetExportFormat(options);
    if (!format.HasCells())
        return;
    const CCollectionFacts facts;
    const auto included = [&](ExportInclude field) { return options.IsIncluded(field); };

    // the item document names its item, so a reader can show what it read
    if (format.NestsRecords() && !WritesOwnTitle())
        WriteExportCell(file, options, wxS("Title"), GetTitle());
    if (facts.quality)
        WriteExportCell(file, options, wxS("Quality"), GetQuality(), included(ExportInclude::Quality));
    if (facts.builtIn) {
        if (facts.countries)
            WriteExportCell(file, options, wxS("Country"), GetCountry());
        if (facts.currencies)
            WriteExportCell(file, options, wxS("Currency"), GetCurrency());
    }
    if (facts.prices)
        WriteExportFloatCell(file, options, wxS("CatalogPrice"), GetCatalogPrice(),
                             included(ExportInclude::CatalogPrice));
    if (facts.year) {
        if (IsYearSet())
            WriteExportIntCell(file, options, wxS("Year"), GetYearValue(), included(ExportInclude::Year));
        else
            WriteExportTextCell(file, options, wxS("Year"), GetYearText(), included(ExportInclude::Year));
    }
    const CRichComment& comments = GetCommentsRef();
    WriteExportRichTextCell(file, options, wxS("Comments"),
                            format.HasMarkupCells() ? comments.GetHtml() : wxString(), comments.GetPlainText());
    if (options.fullFieldSet) {
        WriteExportUnsignedCell(file, options, wxS("Index"), m_index);
        WriteExportCell(file, options, wxS("ExternalIndex"), m_externalIndex,
                        included(ExportInclude::ExternalIndex));
        WriteExportDateCell(file, options, wxS("Created"), GetCreated());
        WriteExportUnsignedCell(file, options, wxS("Duplicates"), m_duplicates,
                                included(ExportInclude::Duplicates));
        WriteExportDateCell(file, options, wxS("Income"), m_income);
        WriteExportCell(file, options, wxS("Storage"), m_storage, included(ExportInclude::Storage));
        WriteExportCell(file, options, wxS("Donator"), m_donator);
        if (facts.prices) {
            WriteExportFloatCell(file, options, wxS("Price"), GetPrice(), included(ExportInclude::Price));
            WriteExportCell(file, options, wxS("BuyComments"), m_buyComments,
                            included(ExportInclude::BuyComments));
        }
        WriteExportCell(file, options, wxS("Barcode"), GetBarcode(), included(ExportInclude::Barcode));
        if (facts.rootFields)
            WriteExportFields(file, options, *facts.rootFields);
        if (included(ExportInclude::Images))
            GetImages().WriteExport(file, options);
        m_status.WriteExport(file, options);
    }
    if (included(ExportInclude::Links))
        GetLinks().WriteExport(file, options);
}

void CCollectible::WriteSqlDumpHeader(CTextSink& file, CExportOptions& options)
{
    const ICollectionAccess* doc = GetActiveDocument();
    wxString text;
    text << wxS("# Vandrel ") << CVersionInfo::Program().GetProductVersion() << wxS("\r\n#\r\n")
         << wxS("# Collection: ") << MakeSqlCommentText(doc ? doc->GetTitle() : wxString())
         << wxS("\r\n#\r\n\r\n\r\n")
         // the script is UTF-8, whatever the client's own character set is
         << wxS("SET NAMES utf8mb4;\r\n\r\n");
    file.Write(text);
}

void CCollectible::WriteSqlImagesTable(CTextSink& file, CExportOptions& options)
{
    if (CollectionHasPictures())
        vr::WriteSqlImagesTable(file);
}

void CCollectible::WriteSqlImageRows(CTextSink& file, CExportOptions& options) const
{
    GetImages().WriteSqlRows(file, m_index);
}

void CCollectible::WriteSqlKindTable(CTextSink& file, CExportOptions& options, const wxString& table,
                                     const wxString& idColumn, const std::vector<CSqlColumn>& columns)
{
    WriteSqlTableStructure(file, table, idColumn, columns);
    WriteSqlImagesTable(file, options);
    WriteSqlDumpingComment(file, table);
}

void CCollectible::WriteSqlItemRow(CTextSink& file, CExportOptions& options, const wxString& table,
                                   const wxString& columns, const wxString& values) const
{
    WriteSqlImageRows(file, options);
    WriteSqlInsert(file, table, columns, values);
}

void CCollectible::AddSqlBaseColumns(std::vector<CSqlColumn>& columns, const wxString& prefix,
                                     const CExportOptions& options, SqlBaseColumns which)
{
    const auto add = [&](const wxChar* name, const wxChar* type, bool include = true) {
        columns.push_back(CSqlColumn{prefix + name, type, include});
    };
    const auto included = [&](ExportInclude field) { return options.IsIncluded(field); };
    add(wxS("INDEX"), kSqlTypeUnsigned);
    add(wxS("EXTERNALID"), kSqlTypeText, included(ExportInclude::ExternalIndex));
    if (which.country)
        add(wxS("COUNTRY"), kSqlTypeText);
    if (which.currency)
        add(wxS("CURRENCY"), kSqlTypeText);
    add(wxS("QUALITY"), kSqlTypeText);
    add(wxS("DONATOR"), kSqlTypeText);
    add(wxS("STORAGE"), kSqlTypeText, included(ExportInclude::Storage));
    add(wxS("CREATED"), kSqlTypeDate);
    add(wxS("INCOME"), kSqlTypeDate);
    add(wxS("DUPS"), kSqlTypeUnsigned, included(ExportInclude::Duplicates));
    add(wxS("IS_PRICE"), kSqlTypeFlag, included(ExportInclude::Price));
    add(wxS("PRICE"), kSqlTypeDouble, included(ExportInclude::Price));
    add(wxS("IS_CATALOG_PRICE"), kSqlTypeFlag, included(ExportInclude::CatalogPrice));
    add(wxS("CATALOG_PRICE"), kSqlTypeDouble, included(ExportInclude::CatalogPrice));
    if (which.year == SqlBaseColumns::Year::Number) {
        add(wxS("IS_YEAR"), kSqlTypeFlag, included(ExportInclude::Year));
        add(wxS("YEAR"), kSqlTypeInt, included(ExportInclude::Year));
    } else if (which.year == SqlBaseColumns::Year::Text) {
        add(wxS("YEAR"), kSqlTypeText, included(ExportInclude::Year));
    }
    add(wxS("COMMENTS"), kSqlTypeText);
    if (which.customFields)
        for (int i = 1; i <= kCustomFieldCount; ++i)
            columns.push_back(CSqlColumn{prefix + wxString::Format(wxS("CUSTOM_FIELD%d"), i), kSqlTypeText, true});
}

void CCollectible::AppendSqlBaseValues(wxString& columns, wxString& values, const wxString& prefix,
                                       const CExportOptions& options, SqlBaseColumns which) const
{
    const auto included = [&](ExportInclude field) { return options.IsIncluded(field); };
    AppendSqlUnsigned(columns, values, prefix + wxS("INDEX"), m_index);
    AppendSqlString(columns, values, prefix + wxS("EXTERNALID"), m_externalIndex,
                    included(ExportInclude::ExternalIndex));
    if (which.country)
        AppendSqlString(columns, values, prefix + wxS("COUNTRY"), GetCountry());
    if (which.currency)
        AppendSqlString(columns, values, prefix + wxS("CURRENCY"), GetCurrency());
    AppendSqlString(columns, values, prefix + wxS("QUALITY"), GetQuality());
    AppendSqlString(columns, values, prefix + wxS("DONATOR"), m_donator);
    AppendSqlString(columns, values, prefix + wxS("STORAGE"), m_storage, included(ExportInclude::Storage));
    AppendSqlDate(columns, values, prefix + wxS("CREATED"), GetCreated());
    AppendSqlDate(columns, values, prefix + wxS("INCOME"), m_income);
    AppendSqlUnsigned(columns, values, prefix + wxS("DUPS"), m_duplicates, included(ExportInclude::Duplicates));
    const bool price = included(ExportInclude::Price);
    AppendSqlUnsigned(columns, values, prefix + wxS("IS_PRICE"), HasPrice() ? 1 : 0, price);
    AppendSqlFloat(columns, values, prefix + wxS("PRICE"), GetPrice(), price);
    const bool catalog = included(ExportInclude::CatalogPrice);
    AppendSqlUnsigned(columns, values, prefix + wxS("IS_CATALOG_PRICE"), HasCatalogPrice() ? 1 : 0, catalog);
    AppendSqlFloat(columns, values, prefix + wxS("CATALOG_PRICE"), GetCatalogPrice(), catalog);
    const bool year = included(ExportInclude::Year);
    if (which.year == SqlBaseColumns::Year::Number) {
        AppendSqlUnsigned(columns, values, prefix + wxS("IS_YEAR"), IsYearSet() ? 1 : 0, year);
        AppendSqlInt(columns, values, prefix + wxS("YEAR"), GetYearValue(), year);
    } else if (which.year == SqlBaseColumns::Year::Text) {
        AppendSqlString(columns, values, prefix + wxS("YEAR"), GetYearText(), year);
    }
    AppendSqlRichText(columns, values, prefix + wxS("COMMENTS"), GetCommentsRef().GetRtf());
    if (which.customFields)
        for (int i = 0; i < kCustomFieldCount; ++i)
            AppendSqlString(columns, values, prefix + wxString::Format(wxS("CUSTOM_FIELD%d"), i + 1), GetFieldAt(i));
}

} // namespace vr
