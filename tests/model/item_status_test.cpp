/*
 * Checks how an item's status and its history of status changes are stored, shown, compared,
 * searched, edited, coloured, exported and read back from XML. Every test runs in one fixture that
 * switches shared program state (settings store, interface language, program directory, status
 * list) to German test data and back again afterwards. Binary records are built by hand from small
 * helpers and are either compared with what Serialize writes or given to it to load. For XML, one
 * helper exports a status and another parses the text, so that a status can be sent through both
 * and compared. Dates take year, month and day with the month counted from zero, so
 * CItemDate(2012, 2, 7) is 7 March 2012.
 */
#include "base/Archive.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "base/TextSink.h"
#include "base/XmlDom.h"
#include "exchange/ExportFormat.h"
#include "model/ItemStatus.h"
#include "model/StatusList.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"
#include "tests/model/CollectionTestBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

// Builds a version 2 history entry by hand: a version byte, then contact, comments and name, then
// the date record. The name comes last here but first in the arguments of Entry below, so take
// care when copying values between the two.
Bytes EntryV2(const std::string& contact, const std::string& comments, const std::string& name,
              Bytes date)
{
    return Concat({{2}, Str(contact), Str(comments), Str(name), date});
}

// A version 1 entry has a one-byte status code where version 2 has the name as text. The code
// still stands after the comments and before the date.
Bytes EntryV1(const std::string& contact, const std::string& comments, uint8_t code, Bytes date)
{
    return Concat({{1}, Str(contact), Str(comments), {code}, date});
}

// Takes UTF-8 literals in the order of the entry's constructor: name, contact, comments, date.
CStatusHistoryEntry Entry(const char* name, const char* contact, const char* comments,
                          CItemDate created)
{
    return CStatusHistoryEntry(U8(name), U8(contact), U8(comments), created);
}

// The German status list of the test data is active: default "In Sammlung", "Loaned" is
// "Verliehen", the other English names are not listed. Settings go to a file of the test's own.
class ItemStatusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The settings go to the test's own file before anything else happens, so neither the
        // language change nor the colours written by tests reach other settings.
        CSettingsStore::Get().Configure(true, m_settings.File(wxS("settings.ini")));
        // The language is reset before the directory changes, so German is then selected afresh
        // with the override already in place.
        SetInterfaceLanguage(wxString());
        SetProgramDirOverride(TestDataDir() + wxS("statuses/german"));
        ASSERT_TRUE(SetInterfaceLanguage(wxS("German")));
        // The list is loaded only once directory and language are both set. The check below stops
        // a test whose list is not the German one, since many expected texts depend on it.
        GetStatusList().Load();
        ASSERT_EQ(GetStatusList().GetDefaultTitle(), wxS("In Sammlung"));
    }

    // Puts the shared state back for tests that run later in the same process. The list is
    // reloaded after the language and the override are cleared; reloaded earlier, it would still
    // be built from the German data.
    void TearDown() override
    {
        SetInterfaceLanguage(wxString());
        SetProgramDirOverride(wxString());
        GetStatusList().Load();
        CSettingsStore::Get().ConfigureFromContext();
    }

    // The member outlives TearDown, so the settings store has already been pointed elsewhere when
    // this directory object is destroyed.
    TempDir m_settings;
};

// Uses EXPECT because ASSERT can only return from a function without a result. After a parsing
// error the test fails but goes on with whatever document is there.
CXmlDocument ParseXml(const std::string& xml)
{
    CXmlDocument doc;
    EXPECT_TRUE(doc.Load(xml)) << xml;
    return doc;
}

// Writes the status as a top-level element, starting at depth 0. The depth must be 0 again
// afterwards; a level left open would indent whatever is written next with the same options.
std::string ExportXml(const CItemStatus& status, bool writeEmptyTags)
{
    CStringSink sink;
    CExportOptions o;
    o.format = ExportFormat::Xml;
    o.writeEmptyTags = writeEmptyTags;
    status.WriteXml(sink, o);
    EXPECT_EQ(o.depth, 0);
    return sink.Bytes();
}

// Compares the stored name, not the shown one, so an empty name cannot pass for the default title.
// The fields are checked one by one to show which entry differs, and IsHistoryDifferent must then
// agree with them.
void ExpectSameStatus(const CItemStatus& a, const CItemStatus& b)
{
    EXPECT_EQ(a.GetStoredStatusName(), b.GetStoredStatusName());
    EXPECT_EQ(a.GetContact(), b.GetContact());
    // Equal sizes are required before the loop, which uses one index for both histories. A failure
    // here leaves only this helper; the calling test goes on.
    ASSERT_EQ(a.GetHistory().size(), b.GetHistory().size());
    for (size_t i = 0; i < a.GetHistory().size(); ++i) {
        const CStatusHistoryEntry& x = a.GetHistory()[i];
        const CStatusHistoryEntry& y = b.GetHistory()[i];
        EXPECT_EQ(x.GetContact(), y.GetContact()) << i;
        EXPECT_EQ(x.GetComments(), y.GetComments()) << i;
        EXPECT_EQ(x.GetStatusName(), y.GetStatusName()) << i;
        EXPECT_TRUE(x.GetCreated().IsEqual(y.GetCreated())) << i;
    }
    EXPECT_FALSE(a.IsHistoryDifferent(b));
}

} // namespace

// --- records

TEST_F(ItemStatusTest, StoresVersion2)
{
    // Pins the exact bytes written: version, name, contact, a four-byte count, then the entries.
    // The status puts its name before the contact, while an entry puts it after the comments. The
    // second entry shows that empty texts and a zero date are still written in full.
    CItemStatus status;
    status.SetStatusName(wxS("Loaned"));
    status.SetContact(wxS("Ann"));
    status.History().push_back(Entry("Loaned", "Ann", "fair", CItemDate(2012, 2, 7)));
    status.History().push_back(Entry("", "", "", CItemDate(0, 0, 0)));
    CArchive ar;
    ASSERT_TRUE(status.Serialize(ar));
    const Bytes expected = Concat({{2}, Str("Loaned"), Str("Ann"), DWord(2),
                                   EntryV2("Ann", "fair", "Loaned", DateRecord(2012, 2, 7)),
                                   EntryV2("", "", "", DateRecord(0, 0, 0))});
    EXPECT_EQ(Hex(ar.Bytes()), Hex(expected));

    // A status with no entries still writes its count of zero.
    CArchive empty;
    ASSERT_TRUE(CItemStatus().Serialize(empty));
    EXPECT_EQ(Hex(empty.Bytes()), Hex(Concat({{2}, Str(""), Str(""), DWord(0)})));
}

// Both versions of the status and of its entries; old status codes become titles of the active
// status list; unknown versions fail, keeping the entries read before.
TEST_F(ItemStatusTest, LoadsEveryVersion)
{
    // The fields are in the order in which they are stored, contact first, so that they line up
    // with the EntryV2 and EntryV1 calls in the table.
    struct ExpectedEntry
    {
        const char* contact;
        const char* comments;
        const char* name;
        CItemDate created;
    };
    struct Case
    {
        const char* what;
        Bytes bytes;
        // The expected result of Serialize. An unknown version is reported by returning false,
        // whereas records that are cut short throw, as the next test shows.
        bool ok;
        const char* name;
        const char* contact;
        std::vector<ExpectedEntry> history;
    };
    // Old codes are turned into an English title first and then looked up in the list: 2 gives
    // "Loaned", which is listed as "Verliehen". Code 7 gives "Sold", which is not listed and
    // therefore stays English. Codes 9 and 200 have no title of their own and end as the default
    // "In Sammlung". The version of an entry is independent of the version of the status around
    // it, so both mixtures are covered.
    const Case cases[] = {
        {"empty v2", Concat({{2}, Str(""), Str(""), DWord(0)}), true, "", "", {}},
        {"v2 with entries of both versions",
         Concat({{2}, Str("Loaned"), Str("Ann"), DWord(3),
                 EntryV2("Ann", "fair", "Loaned", DateRecord(2012, 2, 7)),
                 EntryV1("Bob", "old", 2, DateRecord(2001, 0, 1)),
                 EntryV1("", "", 200, DateRecord(2000, 11, 31))}),
         true, "Loaned", "Ann",
         {{"Ann", "fair", "Loaned", CItemDate(2012, 2, 7)},
          {"Bob", "old", "Verliehen", CItemDate(2001, 0, 1)},
          {"", "", "In Sammlung", CItemDate(2000, 11, 31)}}},
        {"v1 code 2 (Loaned)", Concat({{1}, {2}, Str("Bob"), DWord(0)}), true, "Verliehen", "Bob", {}},
        {"v1 code 9", Concat({{1}, {9}, Str(""), DWord(0)}), true, "In Sammlung", "", {}},
        {"v1 code 7 (not in the list)", Concat({{1}, {7}, Str(""), DWord(0)}), true, "Sold", "", {}},
        {"v1 code 0", Concat({{1}, {0}, Str(""), DWord(0)}), true, "In collection", "", {}},
        {"v1 with a v2 entry",
         Concat({{1}, {5}, Str("Cy"), DWord(1), EntryV2("Cy", "", "Coming", DateRecord(2010, 5, 6))}),
         true, "Coming", "Cy", {{"Cy", "", "Coming", CItemDate(2010, 5, 6)}}},
        {"version 3", Concat({{3}, Str(""), Str(""), DWord(0)}), false, "", "", {}},
        {"version 0", Concat({{0}, Str(""), Str(""), DWord(0)}), false, "", "", {}},
        {"second entry of version 3",
         Concat({{2}, Str("Lost"), Str(""), DWord(2),
                 EntryV2("", "", "Lost", DateRecord(2012, 0, 1)),
                 Bytes{3}, Repeat(0, 20)}),
         false, "Lost", "", {{"", "", "Lost", CItemDate(2012, 0, 1)}}},
        {"entry whose date has version 2",
         Concat({{2}, Str("Lost"), Str(""), DWord(1),
                 Concat({{2}, Str(""), Str(""), Str("Lost"), {2}, Repeat(0, 12)})}),
         false, "Lost", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An archive made from bytes turns the same Serialize call into a read; the default-made
        // archive in the test above makes it a write.
        CArchive ar(c.bytes);
        CItemStatus status;
        EXPECT_EQ(status.Serialize(ar), c.ok);
        // Nothing is required of the contents when the status version itself is refused. The two
        // other failing cases carry the name "Lost" and so are still checked: the name read before
        // the failure stays, and the entry that failed is not added to the history.
        if (!c.ok && c.history.empty() && c.name[0] == '\0')
            continue;
        EXPECT_EQ(status.GetStoredStatusName(), U8(c.name));
        EXPECT_EQ(status.GetContact(), U8(c.contact));
        ASSERT_EQ(status.GetHistory().size(), c.history.size());
        for (size_t i = 0; i < c.history.size(); ++i) {
            const CStatusHistoryEntry& e = status.GetHistory()[i];
            EXPECT_EQ(e.GetContact(), U8(c.history[i].contact)) << i;
            EXPECT_EQ(e.GetComments(), U8(c.history[i].comments)) << i;
            EXPECT_EQ(e.GetStatusName(), U8(c.history[i].name)) << i;
            EXPECT_TRUE(e.GetCreated().IsEqual(c.history[i].created)) << i;
        }
        // Only a successful load has to use up its bytes; a failed one stops in the middle of the
        // record.
        if (c.ok) {
            EXPECT_TRUE(ar.AtEnd());
        }
    }
}

// A count the bytes left cannot hold, or a record cut short, throws; a count that does not fit
// throws before the history is touched.
TEST_F(ItemStatusTest, DamagedRecordsFailCleanly)
{
    // The 17 bytes are one for the version, three for the lengths of the empty texts and 13 for
    // the date. A version 1 entry cannot be smaller: two empty texts and the code also take three
    // bytes. The count check relies on this minimum.
    const Bytes oneEntry = EntryV2("", "", "", DateRecord(2012, 0, 1)); // the smallest: 17 bytes
    ASSERT_EQ(oneEntry.size(), 17u);
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool historyKept; // the count was refused before anything was read into the history
    };
    // The count is checked against 17 bytes for each entry. Count 2 needs 34 bytes but only 17
    // follow, and count 1 with 16 bytes is one short, so both are refused at once. The last two
    // cases have 22 and 19 bytes for one entry, pass that check and fail only while the entry is
    // being read. If the smallest entry ever changes size, these lengths must change with it.
    const Case cases[] = {
        {"count 0xFFFFFFFF, nothing after", Concat({{2}, Str("x"), Str(""), DWord(0xFFFFFFFF)}), true},
        {"count 2, one entry's bytes", Concat({{2}, Str("x"), Str(""), DWord(2), oneEntry}), true},
        {"count 1, 16 bytes", Concat({{2}, Str("x"), Str(""), DWord(1), Repeat(2, 16)}), true},
        {"count cut short", Concat({{2}, Str("x"), Str(""), Bytes{1, 0}}), true},
        {"name cut short", Concat({{2}, Bytes{10}, Ascii("abc")}), true},
        {"v1 without its code", Bytes{1}, true},
        {"nothing at all", Bytes{}, true},
        {"entry's text longer than the bytes left",
         Concat({{2}, Str(""), Str(""), DWord(1), Bytes{2, 200}, Repeat('a', 20)}), false},
        {"entry's date cut short",
         Concat({{2}, Str(""), Str(""), DWord(1), Bytes{2}, Str("abc"), Str(""), Str(""), Bytes{1},
                 Repeat(0, 11)}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItemStatus status;
        // An entry put in beforehand shows whether the history was touched: when the count is
        // refused it must still be there.
        status.History().push_back(Entry("Old", "", "", CItemDate(2000, 0, 1)));
        CArchive ar(c.bytes);
        EXPECT_THROW(status.Serialize(ar), CArchiveException);
        // For failures inside an entry only the exception is required; what the history then holds
        // is left open.
        if (c.historyKept) {
            ASSERT_EQ(status.GetHistory().size(), 1u);
            EXPECT_EQ(status.GetHistory()[0].GetStatusName(), wxS("Old"));
        }
    }
}

// --- texts

TEST_F(ItemStatusTest, DisplayTexts)
{
    // An empty name is shown as the default title, and the contact follows in parentheses only
    // when there is one. In HTML the contact appears twice, as link target and as link text.
    struct Case
    {
        const char* name;
        const char* contact;
        const char* statusName;
        const char* text;
        const char* html;
    };
    // In the link target a space becomes %20 and the result is then escaped for HTML, so "Ann Lee"
    // gives Ann%20Lee. The contact "&amp;" is plain text, not markup: its ampersand is escaped
    // once more and gives "&amp;amp;" in both places.
    const Case cases[] = {
        {"Loaned", "Ann", "Loaned", "Loaned (Ann)",
         "Loaned (<a href=\"vr:open_contact:Ann\">Ann</a>)"},
        {"", "", "In Sammlung", "In Sammlung", "In Sammlung"},
        {"", "Ann Lee", "In Sammlung", "In Sammlung (Ann Lee)",
         "In Sammlung (<a href=\"vr:open_contact:Ann%20Lee\">Ann Lee</a>)"},
        {"Sold", "", "Sold", "Sold", "Sold"},
        // plain texts are escaped once in HTML; the link target as the browser bar reads it
        {"<b>Sold</b>", "Tom & \"Jerry\" <script>alert('x')</script>", "<b>Sold</b>",
         "<b>Sold</b> (Tom & \"Jerry\" <script>alert('x')</script>)",
         "&lt;b&gt;Sold&lt;/b&gt; (<a href=\"vr:open_contact:Tom%20&amp;%20&quot;Jerry&quot;"
         "%20&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;\">Tom &amp; &quot;Jerry&quot; "
         "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;</a>)"},
        {"Verliehen", "&amp;", "Verliehen", "Verliehen (&amp;)",
         "Verliehen (<a href=\"vr:open_contact:&amp;amp;\">&amp;amp;</a>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CItemStatus status;
        status.SetStatusName(U8(c.name));
        status.SetContact(U8(c.contact));
        EXPECT_EQ(status.GetStatusName(), U8(c.statusName));
        EXPECT_EQ(status.GetDisplayText(), U8(c.text));
        EXPECT_EQ(status.GetDisplayHtml(), U8(c.html));
    }
}

TEST_F(ItemStatusTest, NameContactAndComparisons)
{
    CItemStatus status;
    EXPECT_TRUE(status.IsEmpty());
    // The result tells whether the name changed when case is ignored, not whether it was assigned.
    // A caller that must notice a change from "Loaned" to "LOANED" cannot rely on it.
    EXPECT_TRUE(status.SetStatusName(wxS("Loaned")));
    EXPECT_FALSE(status.SetStatusName(wxS("LOANED"))); // assigned, but no change ignoring case
    EXPECT_EQ(status.GetStoredStatusName(), wxS("LOANED"));
    EXPECT_TRUE(status.SetStatusName(wxString()));
    status.SetContact(wxS("Ann"));
    // The name was cleared just above, so the contact alone makes the status count as not empty.
    EXPECT_FALSE(status.IsEmpty());

    struct Case
    {
        const char* nameA;
        const char* contactA;
        const char* nameB;
        const char* contactB;
        // Applies to the contact only. The first case asks for a case-sensitive comparison, yet
        // "Loaned" and "loaned" still count as equal.
        bool caseSensitive;
        int sign;
    };
    // The name decides first and the contact only breaks a tie: "Sold" comes after "Lost" even
    // though its contact is empty and the other is "Zed". With case respected, "ann" sorts after
    // "Ann" because small letters have the higher character codes.
    const Case cases[] = {
        {"Loaned", "Ann", "loaned", "Ann", true, 0},
        {"Loaned", "Ann", "Lost", "Ann", true, -1},
        {"Sold", "", "Lost", "Zed", false, 1},
        {"Loaned", "ann", "Loaned", "Ann", false, 0},
        {"Loaned", "ann", "Loaned", "Ann", true, 1},
        {"", "", "", "", true, 0},
    };
    for (const Case& c : cases) {
        CItemStatus a, b;
        a.SetStatusName(U8(c.nameA));
        a.SetContact(U8(c.contactA));
        b.SetStatusName(U8(c.nameB));
        b.SetContact(U8(c.contactB));
        const int r = a.Compare(b, c.caseSensitive);
        // Reduces the result to its sign, since only the direction matters: 5 gives 1 - 0 = 1, and
        // -3 gives 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.nameA << "/" << c.contactA << " vs " << c.nameB
                                             << "/" << c.contactB;
    }
}

TEST_F(ItemStatusTest, HistoryDifferences)
{
    const CStatusHistoryEntry base = Entry("Loaned", "Ann", "fair", CItemDate(2012, 2, 7));
    CItemStatus a;
    a.History().push_back(base);
    a.SetStatusName(wxS("Loaned"));

    CItemStatus same;
    same.History().push_back(base);
    same.SetContact(wxS("somebody")); // name and contact are not compared
    EXPECT_FALSE(a.IsHistoryDifferent(same));

    // The first entry is equal in both, so only the different length can tell these two apart.
    CItemStatus longer = same;
    longer.History().push_back(base);
    EXPECT_TRUE(a.IsHistoryDifferent(longer));
    EXPECT_TRUE(a.IsHistoryDifferent(CItemStatus()));

    // Each entry differs from the base in one field, the first three only by the case of a letter
    // and the last by one day. Unlike the status comparison above, the history comparison
    // therefore respects case in names too.
    const CStatusHistoryEntry changed[] = {
        Entry("Loaned", "ann", "fair", CItemDate(2012, 2, 7)),
        Entry("Loaned", "Ann", "Fair", CItemDate(2012, 2, 7)),
        Entry("loaned", "Ann", "fair", CItemDate(2012, 2, 7)),
        Entry("Loaned", "Ann", "fair", CItemDate(2012, 2, 8)),
    };
    for (const CStatusHistoryEntry& e : changed) {
        EXPECT_TRUE(base.IsDifferent(e));
        CItemStatus other;
        other.History().push_back(e);
        EXPECT_TRUE(a.IsHistoryDifferent(other));
    }
}

TEST_F(ItemStatusTest, TextSearch)
{
    CItemStatus status;
    status.SetStatusName(wxS("Loaned"));
    status.SetContact(wxS("Ann"));
    status.History().push_back(Entry("Coming", "Bob", "Back from the Fair", CItemDate(2012, 2, 7)));
    // The date text is taken from the entry itself, so the test does not depend on how dates are
    // formatted. It must not be empty, or the search for it below would show nothing.
    const wxString created = status.GetHistory()[0].GetCreatedText();
    ASSERT_FALSE(created.empty());

    struct Case
    {
        wxString text;
        bool caseSensitive;
        bool found;
    };
    // The search covers the stored name, the contact and the texts of each history entry,
    // including its date. Parts of words match, as "oan" does in "Loaned". "fair" is found only
    // when case is ignored, because the comment says "Fair".
    const Case cases[] = {
        {wxS("Ann"), true, true},        {wxS("ann"), true, false},
        {wxS("ann"), false, true},       {wxS("oan"), true, true},
        {wxS("Bob"), true, true},        {wxS("fair"), false, true},
        {wxS("fair"), true, false},      {wxS("Coming"), true, true},
        {created, true, true},           {wxS("Sold"), false, false},
        {wxS("In Sammlung"), false, false}, // the default title is not the stored name
    };
    for (const Case& c : cases)
        EXPECT_EQ(status.ContainsText(c.text, c.caseSensitive), c.found)
            << c.text << " " << c.caseSensitive;
}

TEST_F(ItemStatusTest, ChangesAndSync)
{
    std::vector<wxString> added;
    // Records each contact handed over, so the test can tell whether the adder was called as well
    // as what the status became.
    const ContactAdder adder = [&added](const wxString& c) { added.push_back(c); };

    CItemStatus status;
    // Adding a change appends the entry and also makes its name and contact the current ones. The
    // contact goes to the adder too, as the setting has not been written yet and is on by default.
    status.AddChange(Entry("Loaned", "Ann", "fair", CItemDate(2012, 2, 7)), adder);
    EXPECT_EQ(status.GetStoredStatusName(), wxS("Loaned"));
    EXPECT_EQ(status.GetContact(), wxS("Ann"));
    ASSERT_EQ(status.GetHistory().size(), 1u);
    EXPECT_EQ(status.GetHistory()[0].GetComments(), wxS("fair"));
    EXPECT_EQ(added, std::vector<wxString>{wxS("Ann")});

    status.AddChange(Entry("Returned", "", "", CItemDate(2012, 3, 1)), adder); // no contact
    // The new entry replaces the contact even when its own is empty. An empty contact is not
    // handed to the adder, so the number stays at 1.
    EXPECT_EQ(status.GetContact(), wxString());
    EXPECT_EQ(added.size(), 1u);

    // With the setting off the adder is no longer called, but the status still takes over the new
    // contact.
    ASSERT_TRUE(WriteSettingBool(wxS("Settings"), wxS("AddNewContactOnNewDonator"), false));
    status.AddChange(Entry("Loaned", "Bob", "", CItemDate(2012, 4, 1)), adder);
    EXPECT_EQ(status.GetContact(), wxS("Bob"));
    EXPECT_EQ(added.size(), 1u);
    status.AddChange(Entry("Lost", "Cy", "", CItemDate(2012, 5, 1))); // no contact list at all
    EXPECT_EQ(status.GetHistory().size(), 4u);

    // Editing the history directly leaves the current name and contact as they were until
    // SyncWithHistory copies them from the last entry. With "Lost" removed, that is "Loaned" with
    // "Bob"; with no entry left, both become empty.
    status.History().pop_back();
    status.SyncWithHistory();
    EXPECT_EQ(status.GetStoredStatusName(), wxS("Loaned"));
    EXPECT_EQ(status.GetContact(), wxS("Bob"));
    status.History().clear();
    status.SyncWithHistory();
    EXPECT_TRUE(status.IsEmpty());
}

// The names of the history in order, then the current status and contact.
std::string HistoryText(const CItemStatus& status)
{
    // Each name is followed by a comma, so one entry gives "Loaned, now Loaned/Ann" and an empty
    // history gives " now /".
    std::string text;
    for (const CStatusHistoryEntry& e : status.GetHistory())
        text += e.GetStatusName().utf8_string() + ",";
    return text + " now " + status.GetStoredStatusName().utf8_string() + "/" + status.GetContact().utf8_string();
}

TEST_F(ItemStatusTest, EditedAndRemovedEventsKeepTheHistoryInDateOrder)
{
    // Months count from zero, so dec is 1 December 2019 and sorts before the three dates of early
    // 2020 beside it.
    const CItemDate jan(2020, 0, 10), feb(2020, 1, 1), mar(2020, 2, 5), dec(2019, 11, 1), apr(2020, 3, 1);
    struct Case
    {
        const char* what;
        std::vector<CStatusHistoryEntry> history;
        bool edit; // else remove
        size_t index;
        // Used only when editing; the removal cases leave it at its default.
        CStatusHistoryEntry entry;
        std::string expected;
    };
    // After an edit or removal the last event in date order supplies the current status. In the
    // first case "Loaned" of January becomes "Lost" of April, moves behind "Sold" and so becomes
    // current. Events with equal dates must keep their order: "Loaned" and "Returned" share a day,
    // and "Returned" stays last when "Coming" moves to the front.
    const Case cases[] = {
        {"the first of three moved to the end by a later date becomes current",
         {Entry("Loaned", "Ann", "", jan), Entry("Returned", "", "", feb), Entry("Sold", "Bob", "", mar)},
         true, 0, Entry("Lost", "Cy", "", apr), "Returned,Sold,Lost, now Lost/Cy"},
        {"an event neither last nor moved keeps the current status",
         {Entry("Loaned", "Ann", "", jan), Entry("Returned", "", "", feb), Entry("Sold", "Bob", "", mar)},
         true, 1, Entry("Private", "Dan", "", feb), "Loaned,Private,Sold, now Sold/Bob"},
        {"the last event edited in place is current",
         {Entry("Loaned", "Ann", "", jan), Entry("Sold", "Bob", "", mar)},
         true, 1, Entry("Sold", "Eve", "", mar), "Loaned,Sold, now Sold/Eve"},
        {"events of one day keep their order when a third moves before them",
         {Entry("Loaned", "Ann", "", feb), Entry("Returned", "", "", feb), Entry("Coming", "Bob", "", mar)},
         true, 2, Entry("Coming", "Bob", "", dec), "Coming,Loaned,Returned, now Returned/"},
        {"an undated event goes first",
         {Entry("Loaned", "Ann", "", jan), Entry("Returned", "", "", feb)},
         true, 1, Entry("Returned", "", "", CItemDate(0, 0, 0)), "Returned,Loaned, now Loaned/Ann"},
        {"an index outside changes nothing",
         {Entry("Loaned", "Ann", "", jan)}, true, 1, Entry("Lost", "", "", jan), "Loaned, now Loaned/Ann"},
        {"removing the last makes the previous current",
         {Entry("Loaned", "Ann", "", jan), Entry("Sold", "Bob", "", mar)}, false, 1, {}, "Loaned, now Loaned/Ann"},
        {"removing an earlier one keeps the last current",
         {Entry("Loaned", "Ann", "", jan), Entry("Sold", "Bob", "", mar)}, false, 0, {}, "Sold, now Sold/Bob"},
        {"removing the only one empties status and contact",
         {Entry("Loaned", "Ann", "", jan)}, false, 0, {}, " now /"},
        {"removing outside changes nothing",
         {Entry("Loaned", "Ann", "", jan)}, false, 3, {}, "Loaned, now Loaned/Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItemStatus status;
        for (const CStatusHistoryEntry& e : c.history)
            status.AddChange(e);
        // Both methods report whether the index was inside the history. One event with index 1 is
        // already outside, so the call must return false and change nothing.
        const bool inside = c.index < c.history.size();
        EXPECT_EQ(c.edit ? status.ReplaceEvent(c.index, c.entry) : status.RemoveEvent(c.index), inside);
        EXPECT_EQ(HistoryText(status), c.expected);
    }
}

// --- colours

TEST_F(ItemStatusTest, DefaultColors)
{
    struct Case
    {
        const char* name;
        uint32_t color;
    };
    // Names match without regard to case but must match in full: "Loaned " with a trailing space
    // gets white, 16777215. The defaults belong to the English titles only, so the German
    // "Verliehen" is white as well.
    const Case cases[] = {
        {"In collection", 16777215}, {"Returned", 16777215}, {"Loaned", 14652664},
        {"loaned", 14652664},        {"LOANED", 14652664},   {"Lost", 14211288},
        {"Private", 16777215},       {"Coming", 8240895},    {"Sold", 6619135},
        {"sOLD", 6619135},           {"Unknown", 16777215},  {"Verliehen", 16777215},
        {"Loaned ", 16777215},       {"", 16777215},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDefaultStatusColor(U8(c.name)), c.color) << c.name;
        EXPECT_EQ(GetStatusColor(U8(c.name)), c.color) << c.name; // nothing stored yet
    }
    // red 248, green 148, blue 223
    EXPECT_EQ(GetDefaultStatusColor(wxS("Loaned")), 248u | (148u << 8) | (223u << 16));
}

TEST_F(ItemStatusTest, StoredColors)
{
    EXPECT_TRUE(WriteStatusColor(wxS("Loaned"), 0x123456));
    EXPECT_TRUE(SetStatusColor(wxS("Verliehen"), 0xABCDEF));
    EXPECT_EQ(GetStatusColor(wxS("Loaned")), 0x123456u);
    EXPECT_EQ(GetStatusColor(wxS("Verliehen")), 0xABCDEFu);
    // Storing colours for two names must not affect a third, which still gets its default.
    EXPECT_EQ(GetStatusColor(wxS("Sold")), 6619135u);
    // The colour is kept as a number in the "StatusColor" section with the status name as its key.
    // This is why names that cannot be a key on a single line have to be refused.
    EXPECT_EQ(GetSettingInt(wxS("StatusColor"), wxS("Loaned"), 0), 0x123456);

    // names that would break the settings file's lines are not stored and keep their defaults
    const char* hostile[] = {"a=b", "x\n[Settings]\nAddNewContactOnNewDonator=0", "[Sold]",
                             " ;Loaned", "two\rlines", ""};
    for (const char* name : hostile) {
        EXPECT_FALSE(WriteStatusColor(U8(name), 0x010203)) << name;
        EXPECT_EQ(GetStatusColor(U8(name)), GetDefaultStatusColor(U8(name))) << name;
    }
    // The second name in the list contains a line that would switch this setting off. Reading true
    // here shows that nothing of it reached the file.
    EXPECT_TRUE(GetSettingBool(wxS("Settings"), wxS("AddNewContactOnNewDonator"), true));
    EXPECT_EQ(GetStatusColor(wxS("Loaned")), 0x123456u);
    EXPECT_EQ(GetStatusColor(wxS("Sold")), 6619135u);
}

// --- export

TEST_F(ItemStatusTest, XmlElement)
{
    CItemStatus status;
    status.SetStatusName(wxS("Loaned"));
    status.SetContact(wxS("Ann & Co"));
    status.History().push_back(Entry("Loaned", "Ann & Co", "", CItemDate(2012, 2, 7)));

    // The contact comes before the status, and the date is written with its month counted from
    // one, so month 2 becomes 03. The empty comments appear as an empty tag here and are left out
    // in the export below.
    EXPECT_EQ(ExportXml(status, true), "<ItemStatus>\r\n"
                                       "\t<LoanContact>Ann &amp; Co</LoanContact>\r\n"
                                       "\t<Status>Loaned</Status>\r\n"
                                       "\t<ItemStatusHistory>\r\n"
                                       "\t\t<Contact>Ann &amp; Co</Contact>\r\n"
                                       "\t\t<Created>07.03.2012</Created>\r\n"
                                       "\t\t<Comments />\r\n"
                                       "\t\t<Status>Loaned</Status>\r\n"
                                       "\t</ItemStatusHistory>\r\n"
                                       "</ItemStatus>\r\n");
    EXPECT_EQ(ExportXml(status, false), "<ItemStatus>\r\n"
                                        "\t<LoanContact>Ann &amp; Co</LoanContact>\r\n"
                                        "\t<Status>Loaned</Status>\r\n"
                                        "\t<ItemStatusHistory>\r\n"
                                        "\t\t<Contact>Ann &amp; Co</Contact>\r\n"
                                        "\t\t<Created>07.03.2012</Created>\r\n"
                                        "\t\t<Status>Loaned</Status>\r\n"
                                        "\t</ItemStatusHistory>\r\n"
                                        "</ItemStatus>\r\n");

    // an empty name is exported as stored, not as the default title
    const CItemStatus empty;
    EXPECT_EQ(ExportXml(empty, true),
              "<ItemStatus>\r\n\t<LoanContact />\r\n\t<Status />\r\n</ItemStatus>\r\n");
    EXPECT_EQ(ExportXml(empty, false), "<ItemStatus>\r\n</ItemStatus>\r\n");

    CStringSink sink;
    CExportOptions o;
    o.format = ExportFormat::Xml;
    o.headerRow = true;
    // In XML the status is a separate element written by WriteXml, so the format's own status
    // column has to stay empty even for a header row.
    GetExportFormat(o).WriteStatus(sink, o, status);
    EXPECT_EQ(sink.Bytes(), "");
}

TEST_F(ItemStatusTest, CellsPerFormat)
{
    CItemStatus status;
    // The stored name is empty, so the cell shows "In Sammlung", whereas the XML export leaves it
    // empty. The contact does not appear in the cell.
    status.SetContact(wxS("Ann")); // the default title is exported
    CItemStatus hostile;
    hostile.SetStatusName(wxS("<i>Sold</i> & \"more\""));
    struct Case
    {
        ExportFormat format;
        const char* header;
        const char* row;
        const char* hostileRow;
    };
    // Only the two HTML formats have a status column; the others must write neither a header nor a
    // cell.
    const Case cases[] = {
        {ExportFormat::SpreadsheetHtml, "", "", ""},
        {ExportFormat::Text, "", "", ""},
        {ExportFormat::Csv, "", "", ""},
        {ExportFormat::Rtf, "", "", ""},
        {ExportFormat::Html, "\t\t<th nowrap>Status</th>\r\n", "\t\t<td nowrap>In Sammlung</td>\r\n",
         "\t\t<td nowrap>&lt;i&gt;Sold&lt;/i&gt; &amp; &quot;more&quot;</td>\r\n"},
        {ExportFormat::HtmlWithPictures, "\t\t<th nowrap>Status</th>\r\n",
         "\t\t<td nowrap>In Sammlung</td>\r\n",
         "\t\t<td nowrap>&lt;i&gt;Sold&lt;/i&gt; &amp; &quot;more&quot;</td>\r\n"},
        {ExportFormat::Sql, "", "", ""},
        {ExportFormat::Unknown, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        for (bool include : {true, false}) {
            CExportOptions o;
            o.format = c.format;
            // Leaving the status out must remove header and cells together, or the columns of the
            // table would no longer line up.
            o.SetIncluded(ExportInclude::Status, include);
            CStringSink header, row, hostileRow;
            // The same WriteStatus call writes the header or the cell depending on this flag, so
            // it is switched between the calls.
            o.headerRow = true;
            GetExportFormat(o).WriteStatus(header, o, status);
            o.headerRow = false;
            GetExportFormat(o).WriteStatus(row, o, status);
            GetExportFormat(o).WriteStatus(hostileRow, o, hostile);
            EXPECT_EQ(header.Bytes(), include ? c.header : "");
            EXPECT_EQ(row.Bytes(), include ? c.row : "");
            EXPECT_EQ(hostileRow.Bytes(), include ? c.hostileRow : "");
        }
    }
}

// --- XML reading

// Exported and read back, with and without empty tags: an entry with a single field (only its
// date) survives too, and texts that look like entities are not decoded twice.
TEST_F(ItemStatusTest, XmlRoundTrip)
{
    struct Case
    {
        const char* what;
        CItemStatus status;
    };
    std::vector<Case> cases;
    {
        CItemStatus s;
        s.SetStatusName(wxS("Loaned"));
        s.SetContact(wxS("Ann"));
        s.History().push_back(Entry("Coming", "Bob", "bought", CItemDate(2011, 11, 31)));
        s.History().push_back(Entry("Loaned", "Ann", "to the fair", CItemDate(2012, 2, 7)));
        cases.push_back({"two entries", s});
    }
    {
        CItemStatus s;
        // Without empty tags this entry is exported with nothing but its date. The reader must not
        // take an element with a single child for one that holds only text, which it skips.
        s.History().push_back(Entry("", "", "", CItemDate(2012, 0, 1)));
        s.History().push_back(Entry("Sold", "", "", CItemDate(2013, 5, 9)));
        cases.push_back({"entries with one and two fields", s});
    }
    {
        CItemStatus s;
        s.SetStatusName(U8("<b>Ausgeliehen</b> & 'mehr' – €"));
        // These are literal characters, not entities. The export turns "&amp;" into "&amp;amp;"
        // and reading decodes it once, back to "&amp;"; a second decoding would leave a bare "&".
        s.SetContact(wxS("Tom &amp; \"Jerry\" &lt;x&gt;"));
        s.History().push_back(Entry("a\"b", "&#39;", "line one\nline two", CItemDate(1999, 6, 15)));
        cases.push_back({"markup and entity-like texts", s});
    }
    cases.push_back({"empty", CItemStatus()});

    for (const Case& c : cases) {
        for (bool emptyTags : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (emptyTags ? " with empty tags" : " without"));
            // ReadXml expects the item's element and looks for the status among its children, so
            // the exported text is wrapped in one.
            const std::string xml = "<ITEM>" + ExportXml(c.status, emptyTags) + "</ITEM>";
            const CXmlDocument doc = ParseXml(xml);
            CItemStatus read;
            ASSERT_TRUE(read.ReadXml(doc.GetRoot()));
            ExpectSameStatus(read, c.status);
        }
    }
}

// Names in any letter case; texts trimmed; empty values, nested markup, unknown elements and
// history elements holding only text are skipped; every "ItemStatus" element is read; the
// current status is not taken from the history.
TEST_F(ItemStatusTest, ReadsXmlLeniently)
{
    const std::string xml =
        "<item>"
        "<Title>not mine</Title>"
        "<itemstatus>"
        "<LOANCONTACT>  Ann  </LOANCONTACT>"
        "<status>Lost</status>"
        "<ItemStatusHISTORY>"
        "<CONTACT>Bob</CONTACT><created>7.3.2012</created><COMMENTS> c </COMMENTS>"
        "<Status>Sold</Status><Extra>x</Extra><Contact></Contact><comments><b>y</b></comments>"
        "</ItemStatusHISTORY>"
        "<ItemStatusHistory>just text</ItemStatusHistory>"
        "<Unknown>zzz</Unknown>"
        "<LoanContact><b>nested</b></LoanContact>"
        "<LoanContact/>"
        "</itemstatus>"
        "<ITEMSTATUS><ItemStatusHistory><Created>2012-13-05</Created></ItemStatusHistory>"
        "<Status><![CDATA[Coming & going]]></Status></ITEMSTATUS>"
        "<Status>outside</Status>"
        "</item>";
    const CXmlDocument doc = ParseXml(xml);
    CItemStatus status;
    ASSERT_TRUE(status.ReadXml(doc.GetRoot()));
    EXPECT_EQ(status.GetContact(), wxS("Ann"));
    // Both status elements feed the same object, so the name from the second replaces "Lost". The
    // contact stays "Ann" because the later contact elements are empty or nested. The status
    // directly under the item is ignored.
    EXPECT_EQ(status.GetStoredStatusName(), wxS("Coming & going"));
    // One entry comes from each status element; the history element holding only text adds none.
    ASSERT_EQ(status.GetHistory().size(), 2u);
    const CStatusHistoryEntry& first = status.GetHistory()[0];
    EXPECT_EQ(first.GetContact(), wxS("Bob"));
    EXPECT_EQ(first.GetComments(), wxS("c"));
    EXPECT_EQ(first.GetStatusName(), wxS("Sold"));
    EXPECT_TRUE(first.GetCreated().IsEqual(CItemDate(2012, 2, 7)));
    const CStatusHistoryEntry& second = status.GetHistory()[1];
    // In "2012-13-05" the middle number is read as the day and the last as the month, giving 13
    // May.
    EXPECT_TRUE(second.GetCreated().IsEqual(CItemDate(2012, 4, 13)));
    EXPECT_EQ(second.GetStatusName(), wxString());

    // an item without status elements leaves the status as it was
    CItemStatus kept;
    kept.SetContact(wxS("Old"));
    const CXmlDocument none = ParseXml("<ITEM><Status>x</Status></ITEM>");
    EXPECT_TRUE(kept.ReadXml(none.GetRoot()));
    EXPECT_EQ(kept.GetContact(), wxS("Old"));
    EXPECT_TRUE(kept.GetHistory().empty());
}

// An entry read without a date keeps today's; an unreadable date clears it.
TEST_F(ItemStatusTest, HistoryEntryDates)
{
    const CXmlDocument doc = ParseXml("<ItemStatusHistory><Status>Lost</Status></ItemStatusHistory>");
    CStatusHistoryEntry entry;
    ASSERT_TRUE(entry.ReadXml(doc.GetRoot()));
    // A newly made entry already carries today's date, as a default CItemDate does, and reading
    // without a date element leaves it alone.
    EXPECT_TRUE(entry.GetCreated().IsEqual(CItemDate()));

    const CXmlDocument bad = ParseXml("<ItemStatusHistory><Created>soon</Created></ItemStatusHistory>");
    // Reads into the same entry, which still has a date, so an empty result shows that the
    // unreadable text cleared it.
    ASSERT_TRUE(entry.ReadXml(bad.GetRoot()));
    EXPECT_TRUE(entry.GetCreated().IsEmpty());
}
