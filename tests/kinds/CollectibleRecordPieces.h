#pragma once
// The pieces the kinds' record and export tests share: the bytes of a collectible base record
// written by hand, the fields that record holds, and readers of the column lists of an SQL
// dump's statements.
#include "base/Archive.h"
#include "kinds/Collectible.h"
#include "tests/common/TestUtil.h"
#include "tests/kinds/RecordBytes.h"
#include "tests/model/CollectionTestBytes.h"

#include <regex>
#include <string>
#include <vector>

namespace vrtest::pieces {

// A collectible base record of schema 5: a root record of version 9 titled "T" created on
// 9 May 2001 with the comment given, no pictures, a price of 2.5, the year 1999, 3 duplicates,
// index 42, storage "Box", donator "Ann", external index "K-12", quality "VF", country "Peru",
// currency "Sol", purchase comments "cash", the web id given (flag 0), status "Loaned" with
// "Bob", income on 15 June 2010.
inline Bytes BaseRecordOf(const std::string& comment, const std::string& webId)
{
    return Concat({RootRecord("T", comment),
                   // pictures, prices, year
                   {1}, DWord(0), {2}, Float(2.5f), Float(0.0f), {1}, DWord(1999), DWord(1),
                   // this level
                   {5}, DWord(3), DWord(42), Str("Box"), Str("Ann"), Str("K-12"), Str("VF"), Str("Peru"),
                   Str("Sol"), Str("cash"), {2}, Str(webId), DWord(0), {2}, Str("Loaned"), Str("Bob"),
                   DWord(0), {1}, DWord(2010), DWord(5), DWord(15)});
}

// Gives an item the base fields BaseRecordOf holds (the comment left empty).
inline void FillBaseWith(vr::CCollectible& item, const wxString& webId)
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
    item.GetWebId().SetId(webId);
    item.GetWebId().SetFlag(0);
    item.GetStatus().SetStatusName(wxS("Loaned"));
    item.GetStatus().SetContact(wxS("Bob"));
    item.GetIncomeDate() = vr::CItemDate(2010, 5, 15);
}

// The column names of the first CREATE TABLE of `table` (back-quotes removed, keys left out).
inline std::vector<std::string> CreateColumns(const std::string& sql, const std::string& table)
{
    std::vector<std::string> names;
    const size_t start = sql.find("CREATE TABLE `" + table + "` (\r\n");
    if (start == std::string::npos)
        return names;
    const std::string body = sql.substr(start, sql.find(") ENGINE", start) - start);
    static const std::regex line("\r\n  `([A-Z_0-9]+)` ");
    for (std::sregex_iterator it(body.begin(), body.end(), line), done; it != done; ++it)
        names.push_back((*it)[1]);
    return names;
}

// The column names and values of the INSERTs into `table`, one pair of lists per statement.
struct InsertRow
{
    std::vector<std::string> columns;
    std::string values;
};

inline std::vector<InsertRow> Inserts(const std::string& sql, const std::string& table)
{
    std::vector<InsertRow> rows;
    const std::string head = "INSERT INTO `" + table + "` (";
    for (size_t at = sql.find(head); at != std::string::npos; at = sql.find(head, at + 1)) {
        const size_t open = at + head.size();
        const size_t close = sql.find(") VALUES(", open);
        InsertRow row;
        const std::string list = sql.substr(open, close - open);
        static const std::regex name("`([A-Z_0-9]+)`");
        for (std::sregex_iterator it(list.begin(), list.end(), name), done; it != done; ++it)
            row.columns.push_back((*it)[1]);
        const size_t valuesStart = close + 9;
        row.values = sql.substr(valuesStart, sql.find(");\r\n", valuesStart) - valuesStart);
        rows.push_back(row);
    }
    return rows;
}

} // namespace vrtest::pieces
