// A list sorted by keys made once per row stands in the order the rows' own comparison gives
// (sorted by it, rows that compare equal in the reverse of their order before), also for values
// no stored text or saved document holds: comments whose plain text the RTF reader makes
// (characters past U+FFFF, lone surrogates it makes U+FFFD, "\u" with negative numbers), case
// outside ASCII, -0, infinities and NaN, prices that are not set; and lists of two classes.
#include "kinds/Banknote.h"
#include "kinds/Coin.h"
#include "model/ColumnIds.h"
#include "model/ItemList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace vr;

namespace {

// The order the comparison itself gives, as the list documents it.
std::vector<CCatalogItem*> ByComparison(std::vector<CCatalogItem*> rows, unsigned id, bool ascending)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const CCatalogItem* a, const CCatalogItem* b) {
        const int c = a->CompareColumn(*b, id, false);
        return ascending ? c < 0 : c > 0;
    });
    for (auto run = rows.begin(); run != rows.end();) {
        auto next = run + 1;
        while (next != rows.end() && (*run)->CompareColumn(**next, id, false) == 0)
            ++next;
        std::reverse(run, next);
        run = next;
    }
    return rows;
}

void ExpectListOrder(const std::vector<CCatalogItem*>& rows, unsigned id)
{
    for (const bool ascending : {true, false}) {
        CItemList list;
        list.SetPointers(rows.data(), rows.size());
        list.Sort(id, ascending);
        EXPECT_EQ(std::vector<CCatalogItem*>(list.begin(), list.end()), ByComparison(rows, id, ascending))
            << "column " << id << (ascending ? " up" : " down");
    }
}

const float kInf = std::numeric_limits<float>::infinity();

} // namespace

TEST(SortKeys, RowsStandAsTheirComparisonOrdersThem)
{
    // comments, each once as RTF and once as plain text, and a few twice (equal keys)
    const char* const comments[] = {
        "{\\rtf1 \\u-10240?x}",          // a lone high surrogate
        "{\\rtf1 \\u56320?}",            // a lone low surrogate
        "{\\rtf1 \\u-10179?\\u-8704?}",  // a pair: U+1F600
        "{\\rtf1 \\u57344?}",            // U+E000, just past the surrogates
        "{\\rtf1 \\u55295?}",            // U+D7FF, just before them
        "{\\rtf1 \\u-1?}",               // U+FFFF
        "{\\rtf1 A\\u196?b}",            // "AÄb"
        "{\\rtf1 a\\u228?B}",            // "aäB": equal to the one before, ignoring case
        "\xc3\xa4", "\xc3\x84", "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf", "", "Zz", "zZ", "\xc7\x85", "\xc7\x86",
        "{\\rtf1 \\u-10240?x}", "zZ", "",
    };
    const float weights[] = {-0.0f, 0.0f, kInf, -kInf, 1.5f, 1.5f, -2.0f};
    const float prices[] = {0.0f, -1.0f, 2.5f, -0.0f, 2.5f};
    std::vector<std::unique_ptr<CCoin>> coins;
    std::vector<CCatalogItem*> rows;
    for (size_t i = 0; i < std::size(comments); ++i) {
        auto coin = std::make_unique<CCoin>();
        coin->GetCommentsRef().SetText(wxString::FromUTF8(comments[i]));
        coin->SetWeight(weights[i % std::size(weights)]);
        coin->SetPrice(prices[i % std::size(prices)]);
        coin->SetCountry(wxString::FromUTF8(comments[(i * 5) % std::size(comments)]));
        rows.push_back(coin.get());
        coins.push_back(std::move(coin));
    }
    for (const unsigned id : {kColumnComments, kColumnWeight, kColumnPrice, kColumnCountry, kColumnYear})
        ExpectListOrder(rows, id);

    // a price of minus infinity and a NaN weight have no number of the comparison's order
    coins[1]->SetPrice(-kInf);
    coins[2]->SetWeight(std::numeric_limits<float>::quiet_NaN());
    ExpectListOrder(rows, kColumnPrice);
    ExpectListOrder(rows, kColumnWeight);
}

TEST(SortKeys, ListsOfTwoClassesStandAsTheirComparisonOrdersThem)
{
    CCoin coin;
    coin.SetCountry(wxS("Spain"));
    coin.SetMint(wxS("b"));
    CBanknote note;
    note.SetCountry(wxS("austria"));
    note.SetMint(wxS("A"));
    CCoin other;
    other.SetCountry(wxS("Austria"));
    other.SetMint(wxS("c"));
    const std::vector<CCatalogItem*> rows = {&coin, &note, &other};
    for (const unsigned id : {kColumnCountry, kColumnMint, kColumnNominal, kColumnTitle})
        ExpectListOrder(rows, id);
}

// Keys are kept to their first bytes while the rows are put in order, and rows whose first bytes
// agree are then ordered by their whole keys: texts that agree up to that point and part just
// before it, at it or after it, a character split by it, letter case past it, equal long texts;
// in a short list, and in one long enough to be read on several threads (by a stored text there:
// a comment's comparison reads its text anew each time).
TEST(SortKeys, TextsAgreeingOnTheirFirstBytesStandAsTheirComparisonOrdersThem)
{
    const std::string base = "abcdefghijklmnopqrstuvwxyz012345"; // 32 bytes
    const std::string texts[] = {
        base,
        base.substr(0, 31),
        base.substr(0, 31) + "5",
        base + "a",
        base + "A",
        base + "b",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345b",
        base + "a" + std::string(40, 'z'),
        base + "a" + std::string(40, 'z') + "!",
        base + "a" + std::string(40, 'Z'),
        base.substr(0, 31) + "\xc3\xa9",     // é across the 32nd byte
        base.substr(0, 31) + "\xc3\x89",     // É: the same key
        base.substr(0, 31) + "\xc3\xa4",     // ä
        base.substr(0, 30) + "\xe2\x82\xacx", // € across it
        base + "\xf0\x9f\x98\x80",           // a character past U+FFFF
        base + "\xef\xbf\xbf",               // U+FFFF
        "",
        "b",
    };
    std::vector<std::unique_ptr<CCoin>> coins;
    const auto rowsOf = [&](size_t count, unsigned seed, bool comments) {
        std::vector<CCatalogItem*> rows;
        for (size_t i = 0; i < count; ++i) {
            const std::string& text = texts[(i * seed) % std::size(texts)];
            // in the long list most rows differ only far behind the first bytes
            const std::string tail = count > std::size(texts) && i % 3 ? " " + std::to_string(i % 97) : "";
            auto coin = std::make_unique<CCoin>();
            if (comments)
                coin->GetCommentsRef().SetText(wxString::FromUTF8(text + tail));
            coin->SetCountry(wxString::FromUTF8(text + tail));
            rows.push_back(coin.get());
            coins.push_back(std::move(coin));
        }
        return rows;
    };
    const std::vector<CCatalogItem*> shortList = rowsOf(2 * std::size(texts), 7, true);
    const std::vector<CCatalogItem*> longList = rowsOf(17000, 5, false);
    for (const unsigned id : {kColumnComments, kColumnCountry})
        ExpectListOrder(shortList, id);
    ExpectListOrder(longList, kColumnCountry);
}
