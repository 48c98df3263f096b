#pragma once
// What the tests of the stamp, disc, movie and medal kinds share beyond RecordBytes.h: the
// bytes of the collectible base's part of a record written by hand, the base's fields as those bytes hold
// them, the export of a few items, and the column lists of an SQL dump's statements.
#include "base/Archive.h"
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "kinds/Collectible.h"
#include "tests/common/TestUtil.h"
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

// The framework's string array count: a WORD, or 0xFFFF and a DWORD.
inline Bytes Count(uint32_t n)
{
    if (n < 0xFFFF)
        return {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8)};
    return Concat({{0xFF, 0xFF}, DWord(n)});
}

// The base's part of a record as the collection file holds it: a root of version 9 titled "T"
// created 9 May 2001 with no links, no pictures, a price of 2.5, the year 1999, then the base's
// schema 5 with 3 duplicates, index 42, storage "Box", donator "Ann", external index "K-12",
// quality "VF", country "Peru", currency "Sol", purchase comments "cash", the web id "item-7",
// the status "Loaned" with "Bob" and the income date 15 June 2010.
inline Bytes BaseTail()
{
    return Concat({{5}, DWord(3), DWord(42), Str("Box"), Str("Ann"), Str("K-12"), Str("VF"), Str("Peru"), Str("Sol"),
                   Str("cash"), {2}, Str("item-7"), DWord(0), {2}, Str("Loaned"), Str("Bob"), DWord(0), {1},
                   DWord(2010), DWord(5), DWord(15)});
}

inline Bytes BaseHead(const std::string& comment)
{
    return Concat({{9}, Str("T"), Str(comment), Str(""), {1}, DWord(0), {1}, DWord(2001), DWord(4), DWord(9), {1},
                   DWord(0), {0}, {1}, DWord(0), {2}, Float(2.5f), Float(0.0f), {1}, DWord(1999), DWord(1)});
}

// As a record to load, and as the base writes it back (an empty comment as an empty RTF text).
inline Bytes BaseRecord() { return Concat({BaseHead(""), BaseTail()}); }
inline Bytes StoredBaseRecord() { return Concat({BaseHead("{\\rtf1\\deftab708\\pard\\plain }"), BaseTail()}); }

// The base's fields as BaseRecord holds them.
inline void FillBase(vr::CCollectible& item)
{
    item.SetTitleText(wxS("T"));
    item.GetCreated() = vr::CItemDate(2001, 4, 9);
    item.SetPrice(2.5f);
    item.SetYear(1999);
    item.SetDuplicates(3);
    item.SetIndex(42);
    item.SetStorage(wxS("Box"));
    item.SetDonator(wxS("Ann"));
    item.SetExternalIndex(wxS("K-12"));
    item.SetQuality(wxS("VF"));
    item.SetCountry(wxS("Peru"));
    item.SetCurrency(wxS("Sol"));
    item.SetBuyComments(wxS("cash"));
    item.GetWebId().SetId(wxS("item-7"));
    item.GetWebId().SetFlag(0);
    item.GetStatus().SetStatusName(wxS("Loaned"));
    item.GetStatus().SetContact(wxS("Bob"));
    item.GetIncomeDate() = vr::CItemDate(2010, 5, 15);
}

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
    std::vector<std::string> names;
    const size_t start = sql.find("CREATE TABLE `" + table + "` (\r\n");
    if (start == std::string::npos)
        return names;
    const size_t end = sql.find(")", sql.find("PRIMARY KEY", start));
    const std::string body = sql.substr(start, end - start);
    static const std::regex line("\r\n  `([A-Z_0-9]+)` ");
    for (std::sregex_iterator it(body.begin(), body.end(), line), stop; it != stop; ++it)
        names.push_back((*it)[1]);
    return names;
}

// The column names of every INSERT INTO `table`, one list per statement.
inline std::vector<std::vector<std::string>> InsertedColumns(const std::string& sql, const std::string& table)
{
    std::vector<std::vector<std::string>> rows;
    const std::string lead = "INSERT INTO `" + table + "` (";
    for (size_t at = sql.find(lead); at != std::string::npos; at = sql.find(lead, at + 1)) {
        const size_t open = at + lead.size();
        const std::string list = sql.substr(open, sql.find(") VALUES(", open) - open);
        std::vector<std::string> names;
        static const std::regex name("`([A-Z_0-9]+)`");
        for (std::sregex_iterator it(list.begin(), list.end(), name), stop; it != stop; ++it)
            names.push_back((*it)[1]);
        rows.push_back(names);
    }
    return rows;
}

// The values of the one INSERT INTO `table` of the text.
inline std::string InsertedValues(const std::string& sql, const std::string& table)
{
    const size_t at = sql.find("INSERT INTO `" + table + "` (");
    if (at == std::string::npos)
        return std::string();
    const size_t open = sql.find(") VALUES(", at) + 9;
    return sql.substr(open, sql.find(");\r\n", open) - open);
}

} // namespace vrtest::kinds
