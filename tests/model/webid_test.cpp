/*
 * Checks how a web id is made from a name, stored in an archive and assigned so that it clashes
 * with no other. MakeWebId only cleans the name; the two Assign functions also ask a caller's test
 * whether an id is free and fall back to a numbered one. That test is either a fixed list of taken
 * ids or a look at live items, and both ignore letter case.
 */
#include "base/Archive.h"
#include "model/WebId.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

using namespace vrtest;

namespace {

// Free test over a set of ids taken, compared without regard to case.
vr::WebIdFreeTest FreeAmong(const std::vector<wxString>& taken)
{
    // The list is captured by copy, because callers pass temporaries that are gone before the
    // returned test is used for the last time.
    return [taken](const wxString& id) {
        for (const wxString& t : taken)
            if (t.IsSameAs(id, false))
                return false;
        return true;
    };
}

} // namespace

TEST(WebId, MakeWebId)
{
    // Blanks, dots, commas, colons and slashes become an underscore, a run of them gives just one,
    // and none stays at either end. Other unwanted characters vanish without ending a run, so
    // "a_!_b" gives "a_b" and not "a__b". A hyphen is kept and does end it: "a - b" gives "a_-_b".
    const struct { const char* name; const char* id; } cases[] = {
        {"Coins of Poland, 1990-2000", "Coins_of_Poland_1990-2000"},
        {"  __a  b__  ", "a_b"},
        {"C++ notes", "C++_notes"},
        {"a.b:c/d\\e", "a_b_c_d_e"},
        {"Münzen Österreich", "Mnzen_sterreich"},
        {"a - b", "a_-_b"},
        {"x!@#y", "xy"},
        {"a_!_b", "a_b"},
        {"!!!", ""},
        {" ., :/", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vr::MakeWebId(wxString::FromUTF8(c.name)), wxString::FromUTF8(c.id)) << c.name;
}

TEST(WebId, StoresVersion2)
{
    vr::CWebId id;
    EXPECT_EQ(id.GetFlag(), 1u);
    id.SetId(wxS("my_tam"));
    // Four different bytes make the byte order visible: the flag is stored lowest byte first, as
    // 04 03 02 01.
    id.SetFlag(0x01020304);
    vr::CArchive ar;
    EXPECT_TRUE(id.Serialize(ar));
    EXPECT_EQ(Hex(ar.Bytes()), Hex(Concat({{0x02, 0x06}, Ascii("my_tam"), {0x04, 0x03, 0x02, 0x01}})));
}

TEST(WebId, LoadsVersions1And2)
{
    {
        vr::CArchive ar(Concat({{0x02, 0x03}, Ascii("abc"), {0x07, 0x00, 0x00, 0x00}}));
        vr::CWebId id;
        EXPECT_TRUE(id.Serialize(ar));
        EXPECT_EQ(id.GetId(), wxS("abc"));
        EXPECT_EQ(id.GetFlag(), 7u);
        EXPECT_TRUE(ar.AtEnd());
    }
    {
        // Version 1 ends after the text. The flag keeps its initial 1 and the byte AA stays unread
        // for whatever follows the record.
        vr::CArchive ar(Concat({{0x01, 0x04}, Ascii("Euro"), {0xAA}}));
        vr::CWebId id;
        EXPECT_TRUE(id.Serialize(ar));
        EXPECT_EQ(id.GetId(), wxS("Euro"));
        EXPECT_EQ(id.GetFlag(), 1u);
        EXPECT_EQ(ar.Remaining(), 1u);
    }
}

TEST(WebId, UnknownVersionReadsNothingMore)
{
    for (uint8_t version : {0, 3, 255}) {
        vr::CArchive ar(Concat({{version, 0x01}, Ascii("x")}));
        vr::CWebId id;
        EXPECT_FALSE(id.Serialize(ar));
        // Only the version byte is consumed; the length 01 and the "x" are still there.
        EXPECT_EQ(ar.Remaining(), 2u);
        EXPECT_TRUE(id.IsEmpty());
    }
}

TEST(WebId, TruncatedRecordThrows)
{
    // The length promises five characters and two follow. The exception leaves Serialize, while an
    // unknown version is reported by a false result.
    vr::CArchive ar(Concat({{0x02, 0x05}, Ascii("ab")}));
    vr::CWebId id;
    EXPECT_THROW(id.Serialize(ar), vr::CArchiveException);
}

TEST(WebId, CollectionIds)
{
    vr::CWebId id;
    EXPECT_TRUE(vr::AssignCollectionWebId(id, FreeAmong({}), wxS("Coins of Poland")));
    EXPECT_EQ(id.GetId(), wxS("Coins_of_Poland"));
    // an id that is there stays
    EXPECT_FALSE(vr::AssignCollectionWebId(id, FreeAmong({}), wxS("Other")));
    EXPECT_EQ(id.GetId(), wxS("Coins_of_Poland"));

    // In the last row "Coins" is taken, "my_tam" is taken as "My_Tam" and "my_tam1" is taken too,
    // so the number goes up to 2.
    const struct { const char* name; std::vector<wxString> taken; const char* id; } cases[] = {
        {"", {}, "my_tam"},
        {"!!!", {}, "my_tam"},
        {"Coins", {wxS("COINS")}, "my_tam"},
        {"Coins", {wxS("coins"), wxS("My_Tam"), wxS("my_tam1")}, "my_tam2"},
    };
    for (const auto& c : cases) {
        vr::CWebId fresh;
        EXPECT_TRUE(vr::AssignCollectionWebId(fresh, FreeAmong(c.taken), wxString::FromUTF8(c.name)));
        EXPECT_EQ(fresh.GetId(), wxString::FromUTF8(c.id)) << c.name;
    }
    vr::CWebId none;
    // With no id ever free the search has to end by itself, return false and leave the id empty.
    EXPECT_FALSE(vr::AssignCollectionWebId(none, [](const wxString&) { return false; }, wxS("x")));
    EXPECT_TRUE(none.IsEmpty());
}

TEST(WebId, ItemIdsAreUniqueWithinTheirContainer)
{
    std::vector<vr::CWebId> items(3);
    std::vector<const vr::CWebId*> all;
    for (const vr::CWebId& i : items)
        all.push_back(&i);
    auto isFree = [&all](const wxString& id) { return vr::IsWebIdFree(all, id); };
    EXPECT_TRUE(vr::AssignItemWebId(items[0], isFree, wxS("Euro")));
    EXPECT_TRUE(vr::AssignItemWebId(items[1], isFree, wxS("euro")));
    EXPECT_TRUE(vr::AssignItemWebId(items[2], isFree, wxS("???")));
    EXPECT_EQ(items[0].GetId(), wxS("Euro"));
    EXPECT_EQ(items[1].GetId(), wxS("collectible1"));
    EXPECT_EQ(items[2].GetId(), wxS("collectible2"));
    EXPECT_FALSE(vr::IsWebIdFree(all, wxS("EURO")));
    EXPECT_TRUE(vr::IsWebIdFree(all, wxS("collectible3")));

    vr::CWebId none;
    EXPECT_FALSE(vr::AssignItemWebId(none, [](const wxString&) { return false; }, wxS("x")));
}
