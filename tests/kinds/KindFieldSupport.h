#pragma once
// What the tests of the stamp, disc, movie and medal kinds share beyond RecordBytes.h: the
// bytes of the collectible base's part of a record written by hand, the base's fields as those bytes hold
// them, the export of a few items, the column lists of an SQL dump's statements, and item documents.
#include "base/Archive.h"
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "kinds/Collectible.h"
#include "tests/common/TestUtil.h"
#include "tests/kinds/CollectibleRecordPieces.h"
#include "tests/kinds/RecordBytes.h"

#include <cstring>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

namespace vrtest::kinds {

using vrtest::CountOf;
using vrtest::Double;
using vrtest::DWord;
using vrtest::Float;
using vrtest::Str;

// The base record as a record to load (web id "item-7", no comment), and as the base writes it
// back (an empty comment as an empty RTF text); FillBase gives an item its fields.
inline Bytes BaseRecord() { return pieces::BaseRecordOf("", "item-7"); }
inline Bytes StoredBaseRecord() { return pieces::BaseRecordOf(kEmptyRtf, "item-7"); }
inline void FillBase(vr::CCollectible& item) { pieces::FillBaseWith(item, wxS("item-7")); }

// The base's fields of a loaded record are those of BaseRecord.
inline bool HasBaseFields(const vr::CCollectible& item)
{
    return item.GetTitle() == wxS("T") && item.GetPrice() == 2.5f && item.GetYearValue() == 1999 &&
           item.GetIndex() == 42 && item.GetCountry() == wxS("Peru") && item.GetBuyComments() == wxS("cash") &&
           item.GetWebId().GetId() == wxS("item-7") && item.GetIncomeDate().GetDay() == 15;
}

// The header (formats that have one) and the rows of the items, XML on one line so the tests
// can name neighbouring elements.
inline std::string ExportCompact(vr::ExportFormat format, std::initializer_list<vr::CCollectible*> items)
{
    vr::CExportOptions options;
    options.indent = false;
    options.oneTagPerLine = false;
    return vrtest::ExportItems(format, items, options);
}

// Export options of XML written on one line.
inline vr::CExportOptions CompactXmlOptions()
{
    vr::CExportOptions options;
    options.indent = false;
    options.oneTagPerLine = false;
    return options;
}

// The column names of the CREATE TABLE statement of `table`, in order (the id column first).
inline std::vector<std::string> CreatedColumns(const std::string& sql, const std::string& table)
{
    return pieces::CreateColumns(sql, table);
}

// The column names of every INSERT INTO `table`, one list per statement.
inline std::vector<std::vector<std::string>> InsertedColumns(const std::string& sql, const std::string& table)
{
    std::vector<std::vector<std::string>> rows;
    for (const pieces::InsertRow& row : pieces::Inserts(sql, table))
        rows.push_back(row.columns);
    return rows;
}

// The values of the first INSERT INTO `table` of the text.
inline std::string InsertedValues(const std::string& sql, const std::string& table)
{
    const std::vector<pieces::InsertRow> rows = pieces::Inserts(sql, table);
    return rows.empty() ? std::string() : rows.front().values;
}

// An item document holding one item whose elements are given as "<Name>text</Name>" pieces.
inline wxString ItemDocument(const char* elements)
{
    return wxString::FromUTF8(std::string("<Collection><ItemType>Collectible</ItemType><ITEM>") + elements +
                              "</ITEM></Collection>");
}

} // namespace vrtest::kinds
