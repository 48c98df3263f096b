/*
 * Checks the currency, country, quality and contact lists by exact bytes and results: storing,
 * loading, searching, sorting and editing. A stored list is an array count, a four-byte
 * placeholder for each counted item, a version byte, the settings that version carries, the entry
 * count and then the entries. The expected bytes are built by hand from small pieces, so a layout
 * change shows up even when storing and loading still agree with each other. A default-constructed
 * CArchive makes Serialize store, while one built from bytes makes it load. A load can end with
 * true, with false for an unknown version or damaged settings, or with CArchiveException when the
 * bytes cannot hold what was announced.
 */
#include "base/Archive.h"
#include "model/ColumnIds.h"
#include "model/ItemEditor.h"
#include "tests/model/ReferenceTestSupport.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace reftest;
using vrtest::Hex;

namespace {

// The custom-field settings as a new list has them.
Bytes DefaultSettings()
{
    // Five titles after a leading byte, then one more byte and six numbers. The third to last
    // number belongs to field 2, as it is the one that turns 0 when that field is hidden.
    return Concat({{1}, Str("Field 1"), Str("Field 2"), Str("Field 3"), Str("Field 4"), Str("Field 5"),
                   {1}, DWord(1), DWord(1), DWord(1), DWord(1), DWord(1), DWord(1)});
}

// A currency record whose root part is version 4.
Bytes Currency(const std::string& name) { return Concat({OldRoot(name), {1}}); }

// Stores the list into a fresh archive and returns the bytes as hex text, which reads better in a
// failure message. EXPECT is needed here because the fatal ASSERT macros work only in functions
// returning void.
template <class List>
std::string StoredHex(List& list)
{
    CArchive out;
    EXPECT_TRUE(list.Serialize(out));
    return Hex(out.Bytes());
}

// Creates entries of the list's own EntryType, so one helper serves each kind of list. The
// pointers go to Add and are not deleted here. Order matters, since tests address the entries by
// position.
template <class List>
void FillTitles(List& list, std::initializer_list<const char*> titles)
{
    for (const char* title : titles) {
        auto* entry = new typename List::EntryType;
        entry->SetTitleText(wxString::FromUTF8(title));
        list.Add(entry);
    }
}

} // namespace

TEST(ReferenceListRecord, EmptyListsOfEveryKind)
{
    // With no entries nothing specific to a kind is written, so one expected record fits all four
    // lists: array count 0, version 3, the default settings, entry count 0.
    const std::string expected = Hex(Concat({{0, 0}, {3}, DefaultSettings(), DWord(0)}));
    CCurrencyList currencies;
    CCountryList countries;
    CQualityList qualities;
    CContactList contacts;
    EXPECT_EQ(StoredHex(currencies), expected);
    EXPECT_EQ(StoredHex(countries), expected);
    EXPECT_EQ(StoredHex(qualities), expected);
    EXPECT_EQ(StoredHex(contacts), expected);
}

TEST(ReferenceListRecord, EntriesFollowTheArrayPlaceholders)
{
    CCurrencyList list;
    FillTitles(list, {"Euro", "Yen"});
    // The comparison below is byte for byte and StoredRoot is given only the title, so the created
    // date is pinned to a fixed day.
    for (CCurrencyEntry* entry : list)
        entry->GetCreated() = CItemDate(2001, 4, 9);
    list.SetFieldShown(2, false);
    CArchive out;
    ASSERT_TRUE(list.Serialize(out));
    const Bytes& bytes = out.Bytes();
    // Guards the iterator arithmetic below: begin() + 10 on a shorter buffer would be undefined
    // behaviour, so the test must stop here.
    ASSERT_GT(bytes.size(), 10u);
    // the array count, then one value per entry that carries nothing
    EXPECT_EQ(Hex(Bytes(bytes.begin(), bytes.begin() + 2)), Hex({2, 0}));
    // Two bytes of count plus two placeholders of four bytes make 10. The placeholder values
    // themselves are left unchecked.
    const Bytes rest(bytes.begin() + 10, bytes.end());
    const Bytes expected =
        Concat({{3}, {1}, Str("Field 1"), Str("Field 2"), Str("Field 3"), Str("Field 4"), Str("Field 5"),
                {1}, DWord(1), DWord(1), DWord(1), DWord(0), DWord(1), DWord(1),
                DWord(2), StoredRoot("Euro"), {1}, StoredRoot("Yen"), {1}});
    EXPECT_EQ(Hex(rest), Hex(expected));

    CCurrencyList loaded;
    CArchive in(bytes);
    ASSERT_TRUE(loaded.Serialize(in));
    // Reaching the end shows that the load stepped over the placeholders and read both entries
    // completely; a true result alone would not prove it.
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(loaded.GetCount(), 2u);
    EXPECT_EQ(loaded.GetNameAt(1), wxS("Yen"));
    EXPECT_FALSE(loaded.IsFieldShown(2));
}

TEST(ReferenceListRecord, OlderVersionsAndTheirSettings)
{
    const Bytes titles = Concat({{1}, Str("A"), Str("B"), Str("C"), Str("D"), Str("E")});
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool ok;
        const char* firstTitle; // of the settings after the load
        bool master;            // master flag after the load
    };
    // Each record holds one entry, so the last DWord before the currency is the entry count. In
    // the version 3 case that is the seventh DWord, after the six of the settings. In the mismatch
    // case the array count 3 makes the load skip three DWords of 7 before it meets version 1.
    const Case cases[] = {
        {"1: no settings, the list keeps its own",
         Concat({{0, 0}, {1}, DWord(1), Currency("Euro")}), true, "Mine", false},
        {"2: the titles only", Concat({{0, 0}, {2}, titles, DWord(1), Currency("Euro")}), true, "A", false},
        {"3: the whole settings",
         Concat({{0, 0}, {3}, titles, {1}, DWord(1), DWord(1), DWord(1), DWord(1), DWord(1), DWord(1), DWord(1),
                 Currency("Euro")}),
         true, "A", true},
        {"the array count need not match the entries",
         Concat({{3, 0}, DWord(7), DWord(7), DWord(7), {1}, DWord(1), Currency("Euro")}), true, "Mine", false},
        {"4 fails", Concat({{0, 0}, {4}, DWord(1), Currency("Euro")}), false, "Mine", false},
        {"0 fails", Concat({{0, 0}, {0}, DWord(1), Currency("Euro")}), false, "Mine", false},
        {"damaged settings fail", Concat({{0, 0}, {2}, {7}, DWord(1), Currency("Euro")}), false, "Mine", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCurrencyList list;
        // The title and flag differ from both the defaults and the stored values. "Mine" or false
        // after the load therefore means the settings were left alone, and "A" or true that they
        // were read.
        list.SetField(0, wxS("Mine"));
        list.SetMasterFlag(false);
        CArchive in(c.bytes);
        EXPECT_EQ(list.Serialize(in), c.ok);
        EXPECT_EQ(list.GetFieldAt(0), wxString::FromUTF8(c.firstTitle));
        EXPECT_EQ(list.GetMasterFlag(), c.master);
        if (c.ok) {
            EXPECT_TRUE(in.AtEnd());
            ASSERT_EQ(list.GetCount(), 1u);
            EXPECT_EQ(list.GetNameAt(0), wxS("Euro"));
        } else {
            EXPECT_EQ(list.GetCount(), 0u);
        }
    }
}

TEST(ReferenceListRecord, DamagedEntriesLeaveOnlyCompleteOnes)
{
    // Version 1 has no settings, so the entry count 3 follows the version byte directly.
    const Bytes head = Concat({{0, 0}, {1}, DWord(3)});
    {
        // the second entry has a version its kind does not know
        CCurrencyList list;
        CArchive in(Concat({head, Currency("Euro"), OldRoot("Bad"), {9}, Currency("Yen")}));
        // An unknown entry version gives false instead of an exception. Reading stops there: Euro
        // stays, and the intact Yen behind the bad entry is not picked up.
        EXPECT_FALSE(list.Serialize(in));
        ASSERT_EQ(list.GetCount(), 1u);
        EXPECT_EQ(list.GetNameAt(0), wxS("Euro"));
    }
    {
        // the file ends inside the third entry
        const Bytes whole = Concat({head, Currency("Euro"), Currency("Yen"), Currency("Won")});
        CCurrencyList list;
        CArchive in(Bytes(whole.begin(), whole.end() - 3));
        // Running out of bytes throws, yet the entries completed before that point remain in the
        // list, so a caller that catches the exception still holds Euro and Yen.
        EXPECT_THROW(list.Serialize(in), CArchiveException);
        ASSERT_EQ(list.GetCount(), 2u);
        EXPECT_EQ(list.GetNameAt(1), wxS("Yen"));
    }
}

TEST(ReferenceListRecord, CountsAreCheckedAgainstTheBytesLeft)
{
    // The first case uses the long form of the array count: 0xFFFF in the two-byte field, with the
    // real count in the DWord after it.
    const Bytes cases[] = {
        // an array count of 0x40000000 placeholders
        Concat({{0xFF, 0xFF}, DWord(0x40000000), DWord(0), {1}, DWord(0)}),
        // more entries than bytes
        Concat({{0, 0}, {1}, DWord(0xFFFFFFFF), Currency("Euro")}),
        Concat({{0, 0}, {1}, DWord(2), Currency("Euro")}),
    };
    for (const Bytes& bytes : cases) {
        CCountryList list;
        CArchive in(bytes);
        EXPECT_THROW(list.Serialize(in), CArchiveException) << Hex(bytes);
        // Unlike a record cut inside a later entry, these leave the list empty.
        EXPECT_EQ(list.GetCount(), 0u);
    }
}

TEST(ReferenceListRecord, LoadingReplacesTheEntries)
{
    CContactList list;
    FillTitles(list, {"Old"});
    // A valid record with no entries: "Old" can vanish only because loading clears the list first.
    CArchive in(Concat({{0, 0}, {1}, DWord(0)}));
    ASSERT_TRUE(list.Serialize(in));
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(ReferenceListSearch, FindTextByTextAndByPosition)
{
    CCurrencyList list;
    FillTitles(list, {"Alpha", "B3ta", "Gamma", "Delta", "Epsilon"});
    struct Case
    {
        const char* text;
        bool caseSensitive;
        std::vector<wxString> found;
    };
    // An entry matches if its title contains the text, or if the text starts with a number equal
    // to its zero-based position. So "3" finds B3ta by its title and Delta at position 3, while
    // "1ta" is in no title but its leading 1 picks B3ta.
    const Case cases[] = {
        {"3", false, {wxS("B3ta"), wxS("Delta")}},
        {"abc", false, {}},
        {"ALPHA", false, {wxS("Alpha")}},
        {"ALPHA", true, {}},
        {"a 3", false, {}},               // no leading number
        {"abc0", false, {}},              // a digit inside, but no leading number
        {"0", false, {wxS("Alpha")}},     // the first by position
        {"9", false, {}},                 // no entry at 9
        {"-1", false, {}},                // no entry before the first
        {"1ta", false, {wxS("B3ta")}},    // by position only
        {"ta", false, {wxS("B3ta"), wxS("Delta")}},
    };
    for (const Case& c : cases) {
        CItemList results;
        int steps = 0;
        list.FindText(wxString::FromUTF8(c.text), c.caseSensitive, results, [&] { ++steps; });
        std::vector<wxString> found;
        for (CCatalogItem* item : results)
            found.push_back(item->GetTitle());
        EXPECT_EQ(found, c.found) << c.text;
        // The callback runs once for each of the five entries, whether they match or not, so it
        // can drive a progress display.
        EXPECT_EQ(steps, 5) << c.text;
    }
}

TEST(ReferenceListSearch, ContactsFoundByPositionOnlyForALeadingNumber)
{
    CContactList list;
    FillTitles(list, {"Ann", "Bob abc0"});
    const std::pair<const char*, std::vector<wxString>> cases[] = {
        {"abc0", {wxS("Bob abc0")}}, // by text only, never the first by position
        {"xyz0", {}},
        {"0", {wxS("Ann"), wxS("Bob abc0")}}, // the first by position, the second by its text
    };
    for (const auto& [text, expected] : cases) {
        CItemList results;
        list.FindText(wxString::FromUTF8(text), false, results);
        std::vector<wxString> found;
        for (CCatalogItem* item : results)
            found.push_back(item->GetTitle());
        EXPECT_EQ(found, expected) << text;
    }
}

TEST(ReferenceListSort, AscendingAndEqualEntriesKeepTheirOrder)
{
    CCountryList countries;
    FillTitles(countries, {"b", "C", "B", "a", "b"});
    // The two "b" titles look alike after sorting, so the pointers are kept to tell which entry
    // ended up where.
    CCountryEntry* firstB = countries.GetAt(0);
    CCountryEntry* upperB = countries.GetAt(2);
    CCountryEntry* lastB = countries.GetAt(4);
    SortEntriesByColumn(countries, kSortColumnOthers);
    std::vector<wxString> titles;
    for (CCountryEntry* entry : countries)
        titles.push_back(entry->GetTitle());
    // Case is ignored, which makes b, B and b equal; they keep their original order 0, 2, 4
    // between a and C.
    EXPECT_EQ(titles, (std::vector<wxString>{wxS("a"), wxS("b"), wxS("B"), wxS("b"), wxS("C")}));
    EXPECT_EQ(countries.GetAt(1), firstB);
    EXPECT_EQ(countries.GetAt(2), upperB);
    EXPECT_EQ(countries.GetAt(3), lastB);

    CQualityList grades;
    const int32_t marks[] = {3, 1, 2, 1};
    for (int32_t mark : marks) {
        auto* grade = new CQualityEntry;
        grade->SetPoints(mark);
        grades.Add(grade);
    }
    CQualityEntry* firstOne = grades.GetAt(1);
    SortEntriesByColumn(grades, kSortColumnQuality);
    std::vector<int32_t> sorted;
    for (CQualityEntry* grade : grades)
        sorted.push_back(grade->GetPoints());
    EXPECT_EQ(sorted, (std::vector<int32_t>{1, 1, 2, 3}));
    // Both entries with 1 point compare equal, so the one added first, at index 1, must lead.
    EXPECT_EQ(grades.GetAt(0), firstOne);
}

TEST(ReferenceListEntries, AddFindAndRemove)
{
    CQualityList list;
    // A null entry is not stored. The 0 returned here equals the first valid index, so the result
    // alone does not reveal the refusal.
    EXPECT_EQ(list.Add(nullptr), 0);
    EXPECT_TRUE(list.IsEmpty());
    FillTitles(list, {"Fine", "Good"});
    EXPECT_EQ(list.Add(new CQualityEntry), 2);
    EXPECT_EQ(list.GetNameAt(1), wxS("Good"));
    // Three entries occupy positions 0 to 2; asking past the end yields an empty name.
    EXPECT_TRUE(list.GetNameAt(3).empty());

    EXPECT_EQ(list.FindByName(wxS("Good")), list.GetAt(1));
    EXPECT_EQ(list.FindEntryByName(wxS("Good")), list.GetAt(1));
    EXPECT_EQ(list.FindByName(wxS("good")), nullptr);

    // Lives on the stack and was never added, so removal has to compare pointers and refuse it.
    CQualityEntry stranger;
    EXPECT_FALSE(list.RemoveEntry(&stranger));
    EXPECT_FALSE(list.RemoveEntry(nullptr));
    EXPECT_TRUE(list.RemoveEntry(list.GetAt(0)));
    EXPECT_EQ(list.GetNameAt(0), wxS("Good"));
    // One removal has left two entries, so index 2 is now just past the end and 1 is the last.
    EXPECT_FALSE(list.RemoveAt(2));
    EXPECT_TRUE(list.RemoveAt(1));
    EXPECT_EQ(list.GetCount(), 1u);

    list.SetField(0, wxS("Grade"));
    list.SetMasterFlag(false);
    // Reset restores the settings as well as dropping the entries, hence the title and master flag
    // are changed first.
    list.Reset();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetFieldAt(0), wxS("Field 1"));
    EXPECT_TRUE(list.GetMasterFlag());
}

namespace {

// Stands in for the editing dialog: it titles the item "Zoe" and gives the answer chosen at
// construction. It registers itself as the current item editor and the destructor clears that
// again, so its scope must enclose the NewEntry call.
class AnsweringEditor : public IItemEditor
{
public:
    explicit AnsweringEditor(bool ok) : m_ok(ok) { SetItemEditor(this); }
    ~AnsweringEditor() override { SetItemEditor(nullptr); }
    bool EditItem(CCatalogItem& item, const wxString& caption, bool isNew, CItemList*, bool, bool,
                  bool) override
    {
        EXPECT_TRUE(isNew);
        EXPECT_EQ(caption, wxS("New Contact"));
        item.SetTitleText(wxS("Zoe"));
        return m_ok;
    }

private:
    bool m_ok;
};

} // namespace

TEST(ReferenceListEntries, NewEntryIsKeptOnlyWhenConfirmed)
{
    CContactList list;
    FillTitles(list, {"Ann"});
    // Starts as true so that the cancelled case proves NewEntry writes the flag.
    bool added = true;
    {
        AnsweringEditor cancel(false);
        // The return value is true for a cancelled edit too; only the flag tells whether the entry
        // was kept.
        EXPECT_TRUE(list.NewEntry(added));
        EXPECT_FALSE(added);
        EXPECT_EQ(list.GetCount(), 1u);
    }
    {
        AnsweringEditor ok(true);
        EXPECT_TRUE(list.NewEntry(added));
        EXPECT_TRUE(added);
        ASSERT_EQ(list.GetCount(), 2u);
        EXPECT_EQ(list.GetNameAt(1), wxS("Zoe")); // at the end until the caller sorts
    }
}
