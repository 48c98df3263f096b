// The collectible's record in the collection file: every schema it reads, the one it writes.
#include "base/Archive.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"
#include "tests/kinds/CollectibleRecordPieces.h"
#include "tests/model/CollectionTestBytes.h"
#include "tests/kinds/TestKind.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace vr;
using namespace vrtest;

namespace {

// The parts before this level: a root record of version 9 titled "T" with nothing else, no
// pictures, a price of 2.5 with no catalogue value, the year 1999.
const Bytes kRoot = RootRecord("T", "");
// The part begins with its own version, 2, followed by the price and the catalogue value. The
// tests of refused records change such a leading number to make a part unknown.
const Bytes kPrices = Concat({{2}, Float(2.5f), Float(0.0f)});
const Bytes kYear1999 = Concat({{1}, DWord(1999), DWord(1)});
// The parts stand in the order in which the record is read. Objects at namespace scope in one
// source file are initialised from top to bottom, so this has to stay below the pieces it joins.
const Bytes kHead = Concat({kRoot, kNoPictures, kPrices, kYear1999});
// The root writes an empty comment as an empty RTF document.
const Bytes kStoredHead = Concat({RootRecord("T", kEmptyRtf), kNoPictures, kPrices, kYear1999});

// 1971-01-01 00:00 UTC (the tests run in UTC) as the framework's 32-bit time value.
const Bytes kTime1971 = DWord(31536000);
// Storage, donator, external index, quality, country and currency, in reading order; schemas 1 to
// 5 all hold the six in this order.
const Bytes kSixStrings = Concat({Str("Box"), Str("Ann"), Str("K-12"), Str("VF"), Str("Peru"), Str("Sol")});
const Bytes kStatus = Concat({{2}, Str("Loaned"), Str("Bob"), DWord(0)});
const Bytes kWebId = Concat({{2}, Str("coin-7"), DWord(0)});
// Version, year, month and day. The month counts from 0, so 5 is June.
const Bytes kIncome2010 = Concat({{1}, DWord(2010), DWord(5), DWord(15)});

// The bytes of one schema and the values that differ between schemas after loading. What a schema
// does not hold is expected as a new item has it: empty texts and a web flag of 1.
struct SchemaCase
{
    int schema;
    Bytes level;
    std::string buyComments;
    std::string status;
    std::string webId;
    uint32_t webFlag;
    int incomeYear, incomeMonth, incomeDay;
};

} // namespace

TEST(CollectibleRecord, EverySchemaLoads)
{
    const Bytes counts = Concat({DWord(3), DWord(42)});
    // Schema 2 adds the purchase comments and 3 the status. Schema 4 drops the 32-bit time and
    // ends with a date part instead, and 5 puts the web id between the purchase comments and the
    // status.
    const SchemaCase cases[] = {
        {1, Concat({{1}, counts, kTime1971, kSixStrings}), "", "", "", 1, 1971, 0, 1},
        {2, Concat({{2}, counts, kTime1971, kSixStrings, Str("cash")}), "cash", "", "", 1, 1971, 0, 1},
        {3, Concat({{3}, counts, kTime1971, kSixStrings, Str("cash"), kStatus}), "cash", "Loaned", "", 1, 1971,
         0, 1},
        {4, Concat({{4}, counts, kSixStrings, Str("cash"), kStatus, kIncome2010}), "cash", "Loaned", "", 1, 2010,
         5, 15},
        {5, Concat({{5}, counts, kSixStrings, Str("cash"), kWebId, kStatus, kIncome2010}), "cash", "Loaned",
         "coin-7", 0, 2010, 5, 15},
    };
    for (const SchemaCase& c : cases) {
        SCOPED_TRACE(c.schema);
        TestKind item;
        // The kind's own part follows the base's level. If the level took a byte too many or too
        // few, the maker would come out wrong or bytes would be left over.
        CArchive in(Concat({kHead, c.level, {TestKind::kVersion}, Str("Maker"), Float(7.5f)}));
        ASSERT_TRUE(item.Serialize(in));
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(item.GetTitle(), wxS("T"));
        EXPECT_EQ(item.GetPrice(), 2.5f);
        EXPECT_EQ(item.GetYearValue(), 1999);
        EXPECT_TRUE(item.IsYearSet());
        EXPECT_EQ(item.GetDuplicates(), 3u);
        EXPECT_EQ(item.GetIndex(), 42u);
        EXPECT_EQ(item.GetStorage(), wxS("Box"));
        EXPECT_EQ(item.GetDonator(), wxS("Ann"));
        EXPECT_EQ(item.GetExternalIndex(), wxS("K-12"));
        EXPECT_EQ(item.GetQuality(), wxS("VF"));
        EXPECT_EQ(item.GetCountry(), wxS("Peru"));
        EXPECT_EQ(item.GetCurrency(), wxS("Sol"));
        EXPECT_EQ(item.GetBuyComments(), wxString::FromUTF8(c.buyComments.c_str()));
        EXPECT_EQ(item.GetStatus().GetStoredStatusName(), wxString::FromUTF8(c.status.c_str()));
        EXPECT_EQ(item.GetWebId().GetId(), wxString::FromUTF8(c.webId.c_str()));
        EXPECT_EQ(item.GetWebId().GetFlag(), c.webFlag);
        EXPECT_EQ(item.GetIncomeDate().GetYear(), c.incomeYear);
        EXPECT_EQ(item.GetIncomeDate().GetMonth(), c.incomeMonth);
        EXPECT_EQ(item.GetIncomeDate().GetDay(), c.incomeDay);
        EXPECT_EQ(item.GetMaker(), wxS("Maker"));
    }
}

TEST(CollectibleRecord, StoresSchemaFive)
{
    TestKind item;
    pieces::FillBaseWith(item, wxS("coin-7"));
    item.SetMaker(wxS("Maker"));
    item.SetWeight(7.5f);
    CArchive out;
    ASSERT_TRUE(item.Serialize(out));
    const Bytes expected = Concat({kStoredHead, {5}, DWord(3), DWord(42), kSixStrings, Str("cash"), kWebId, kStatus,
                                   kIncome2010, {TestKind::kVersion}, Str("Maker"), Float(7.5f)});
    // Compared as hexadecimal text, so that a difference can be read in the failure message.
    EXPECT_EQ(Hex(out.Bytes()), Hex(expected));
}

TEST(CollectibleRecord, SchemaFourGainsAWebIdWhenWrittenBack)
{
    const Bytes schema4 = Concat({kHead, {4}, DWord(0), DWord(1), kSixStrings, Str(""), kStatus, kIncome2010,
                                  {TestKind::kVersion}, Str(""), Float(0.0f)});
    TestKind item;
    CArchive in(schema4);
    ASSERT_TRUE(item.Serialize(in));
    CArchive out;
    ASSERT_TRUE(item.Serialize(out));
    // Two things differ from the bytes read: the empty comment comes back as an empty RTF
    // document, and a web id of version 2 with no id and flag 1, the value of a new item, appears
    // before the status.
    const Bytes expected = Concat({kStoredHead, {5}, DWord(0), DWord(1), kSixStrings, Str(""), {2}, Str(""), DWord(1),
                                   kStatus, kIncome2010, {TestKind::kVersion}, Str(""), Float(0.0f)});
    EXPECT_EQ(Hex(out.Bytes()), Hex(expected));
}

TEST(CollectibleRecord, UnknownSchemasAndFailingPartsStopTheLoad)
{
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"schema 0", Concat({kHead, {0}, DWord(0), DWord(1)})},
        {"schema 6", Concat({kHead, {6}, DWord(0), DWord(1)})},
        {"pictures of another version", Concat({kRoot, {2}, DWord(0), kPrices, kYear1999, {5}})},
        {"prices of version 3", Concat({kRoot, kNoPictures, {3}, Float(0), Float(0), kYear1999, {5}})},
        {"year of version 2", Concat({kRoot, kNoPictures, kPrices, {2}, DWord(0), DWord(0), {5}})},
        {"web id of version 3",
         Concat({kHead, {5}, DWord(0), DWord(1), kSixStrings, Str(""), {3}, Str(""), DWord(1)})},
        {"status of version 3", Concat({kHead, {4}, DWord(0), DWord(1), kSixStrings, Str(""), {3}})},
        {"income date of version 2",
         Concat({kHead, {4}, DWord(0), DWord(1), kSixStrings, Str(""), kStatus, {2}, DWord(0), DWord(0), DWord(0)})},
    };
    // A version that is not known makes Serialize return false, not throw. Some of these records
    // end right at the bad number, so a loader that read on would run out of bytes and fail the
    // test with an exception.
    for (const auto& c : cases) {
        TestKind item;
        CArchive in(c.bytes);
        EXPECT_FALSE(item.Serialize(in)) << c.what;
    }
}

TEST(CollectibleRecord, TruncatedRecordThrows)
{
    const Bytes whole = Concat({kHead, {5}, DWord(3), DWord(42), kSixStrings, Str("cash"), kWebId, kStatus,
                                kIncome2010});
    // The cuts fall right after the schema number, one byte into the index (1 + 4 + 1), in the
    // status's contact (the 13 bytes of the date, the 4 before it and 3 more) and in the last byte
    // of the day.
    for (size_t cut : {kHead.size() + 1, kHead.size() + 6, whole.size() - 20, whole.size() - 1}) {
        TestKind item;
        CArchive in(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_THROW(item.Serialize(in), CArchiveException) << cut;
    }
}

TEST(CollectibleRecord, ConstructedDefaults)
{
    TestKind item;
    CItemDate today;
    // The index starts at 1, not 0, so an index of 0 has to be set on purpose.
    EXPECT_EQ(item.GetIndex(), 1u);
    EXPECT_EQ(item.GetDuplicates(), 0u);
    EXPECT_FALSE(item.HasPrice());
    EXPECT_FALSE(item.IsYearSet());
    EXPECT_TRUE(item.GetIncomeDate().IsEqual(today));
    EXPECT_TRUE(item.GetStatus().IsEmpty());
    EXPECT_EQ(item.GetWebId().GetFlag(), 1u);
    EXPECT_EQ(item.GetKind(), kItemCollectible);
    EXPECT_EQ(item.GetUsageCount(), 1);
    EXPECT_EQ(item.GetNominal(), 0.0);
}
