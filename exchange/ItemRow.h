#pragma once
// One collectible as the export formats take it: the export's walk over the item's fields,
// handing each value to the format as what it is (a text, a number, a date, a rich comment,
// the pictures, the status, the links), which the format then writes as it writes such a value.
//
// The cells stand in one order in every format and on the header row: the base's table
// (CCollectible::Fields), the root's custom fields, the pictures and the status (those four in
// the full field set only), the links, then the tables of the kind's levels and the fields the
// collection defines. A field is left out where its condition or its include flag says so. The
// SQL dump's values take the kind's levels, the collection's fields, then the base's.
#include "exchange/ExportFormat.h"
#include "kinds/CollectionFacts.h"

namespace vr {

class CCollectible;

class CItemRow : public IExportRow
{
public:
    // Reads the facts of the item's collection once.
    explicit CItemRow(CCollectible& item);

    void WriteCaptions(CTextSink& file, CExportOptions& options, const IExportFormat& format) const override;
    void WriteCells(CTextSink& file, CExportOptions& options, const IExportFormat& format) const override;

    CSqlTable GetSqlTable(const CExportOptions& options) const override;
    wxString GetSqlTableName() const override;
    void AppendSqlValues(CSqlRow& row, const CExportOptions& options) const override;
    CCatalogItem& GetItem() const override;
    uint32_t GetIndex() const override;

private:
    CCollectible& m_item;
    CCollectionFacts m_facts;
};

} // namespace vr
