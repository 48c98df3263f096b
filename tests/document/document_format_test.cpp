// The document file written out by hand: a new collection's whole file, the versions 5 to 13 as
// read, long texts, field value repair and the recovery of a damaged container; the file format
// alone, with what it tells the document and without one.
#include "tests/document/DocTestSupport.h"

#include "base/FileIO.h"
#include "document/TamFileFormat.h"
#include "model/Container.h"
#include "model/ReferenceEntries.h"

#include <unistd.h>

using namespace doctest;

namespace {

using DocumentFormatTest = DocTest;

const Bytes kNoFieldDefs = Concat({{1}, DWord(0)});

// The new-collection switches of the settings' defaults: images, links, attachments of
// collectibles, countries, currencies, quality grades and contacts.
const uint32_t kDefaultSwitches[15] = {1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0};

TEST_F(DocumentFormatTest, NewEmptyCollectionIsThisFileWholly)
{
    vr::CTamDocCore doc;
    doc.GetCollection().SetCollectionKind(vr::kKindPoster);
    doc.DeleteContents();
    doc.GetCollection().SetOwner(wxS("Ann"));
    doc.GetCollection().GetRootContainer()->SetName(wxS("Posters"));

    Bytes switches;
    for (uint32_t v : kDefaultSwitches)
        switches = Concat({switches, DWord(v)});
    Bytes views = {2, 93};
    for (int k = 0; k < 93; ++k)
        views = Concat({views, ViewRecord(-1)});
    const Bytes root = Concat({Word(0), {6}, FieldSettings(1), Str("Posters"), Str(""), {0}, DWord(1), // name, kind
                               {2}, Str(""), DWord(1),                                              // web id
                               DWord(0)});                                                          // no items
    const Bytes expected = Concat({
        Header(13, "Ann", "Posters", 0, 2, "", 0),
        {1}, DWord(1), root,
        ListRecord(0), ListRecord(0), ListRecord(0), ListRecord(0),
        kNoFieldDefs,
        Str("Poster"), Str("Posters"), Str("#[index]. [title], [author], [country] ([year])"),
        switches, DWord(1), DWord(1), // statuses and prices used
        Str(""), Str(""),             // web account
        views,
    });
    const std::string stored = Stored(doc);
    EXPECT_EQ(Hex(Bytes(stored.begin(), stored.end())), Hex(expected));

    // reopened it is the same collection, not modified, on the collection node
    vr::CTamDocCore again;
    ASSERT_EQ(again.LoadFile(Put(expected)), vr::DocLoadResult::Loaded);
    EXPECT_EQ(Stored(again), AsString(expected));
    EXPECT_FALSE(again.IsModified());
    EXPECT_EQ(again.GetCurrentNodeKind(), vr::kNodeCollection);
}

// A file of the version as that version was written: two items in the root container, a
// currency list where the version and kind have one, an empty country and quality-grade list,
// a contact list whose master flag is on, then what each version adds.
Bytes OldFile(uint8_t v, uint8_t kind)
{
    const Bytes one = Values({ValueRecord(2, "m")});
    const Bytes root = ContainerRecord("Record name", {FieldedRecord("a", 1, one), FieldedRecord("b", 2, one)});
    Bytes b = Concat({Header(v, "Ann", "Coins", 3, kind), v >= 12 ? Concat({{1}, DWord(1), root}) : root});
    if (v >= 9 || kind == 0 || kind == 1 || kind == 3)
        b = Concat({b, ListRecord(0, {CurrencyEntry("Euro")})});
    b = Concat({b, ListRecord(0), ListRecord(0)});
    if (v >= 6)
        b = Concat({b, ListRecord(1)});
    if (v >= 8)
        b = Concat({b, {1}, DWord(1), DefRecord(2, "Mint"), Str("Thing"), Str("Things"), Str("[title]!")});
    if (v >= 7)
        for (int i = 0; i < 10; ++i)
            b = Concat({b, DWord(7)});
    if (v >= 11)
        for (int i = 0; i < 5; ++i)
            b = Concat({b, DWord(8)});
    if (v >= 10)
        b = Concat({b, DWord(0)}); // statuses used
    if (v >= 11)
        b = Concat({b, DWord(0)}); // prices used
    if (v >= 13)
        b = Concat({b, Str("web"), Str("pw")});
    if (v >= 10)
        b = Concat({b, {2, 1}, ViewRecord(3)});
    return b;
}

TEST_F(DocumentFormatTest, VersionsFiveToThirteen)
{
    vr::WriteSettingString(wxS("DlgRDSubmit"), wxS("LastUserName"), wxS("settings-user"));
    for (uint8_t v = 5; v <= 13; ++v) {
        for (uint8_t kind : {uint8_t{0}, uint8_t{2}}) { // coins, posters
            SCOPED_TRACE(testing::Message() << "version " << int(v) << " kind " << int(kind));
            vr::CTamDocCore doc;
            doc.GetCollection().SetCollectionKind(7);
            ASSERT_EQ(doc.LoadFile(Put(OldFile(v, kind))), vr::DocLoadResult::Loaded);
            EXPECT_FALSE(doc.IsModified());
            EXPECT_EQ(doc.GetCollection().GetCollectionKind(), kind);
            // the single root record of older files carries its own name; the containers block does not
            EXPECT_EQ(doc.GetCollection().GetTitle(), v >= 12 ? wxS("Coins") : wxS("Record name"));
            EXPECT_EQ(doc.GetCollection().GetOwner(), wxS("Ann"));
            EXPECT_EQ(doc.GetCollection().GetAllItems()->GetCount(), 2u);
            EXPECT_EQ(doc.GetCurrentNodeKind(), vr::kNodeCollection); // the stored 7 has no effect
            // a version-5 poster file has no currency list, a coin file has one
            const bool currencies = v >= 9 || kind == 0;
            EXPECT_EQ(doc.GetCollection().GetCurrencies().GetCount(), currencies ? 1u : 0u);
            EXPECT_EQ(doc.GetCollection().GetContacts().GetMasterFlag(), v >= 6);
            if (v >= 8) {
                ASSERT_EQ(doc.GetCollection().GetFieldDefs().GetCount(), 1u);
                EXPECT_EQ(doc.GetCollection().GetItemNoun(), wxS("Thing"));
                EXPECT_EQ(doc.GetCollection().GetItemNounPlural(), wxS("Things"));
                EXPECT_EQ(doc.GetCollection().GetStoredTitleTemplate(), wxS("[title]!"));
            } else {
                EXPECT_EQ(doc.GetCollection().GetFieldDefs().GetCount(), 0u);
                EXPECT_EQ(doc.GetCollection().GetItemNoun(), kind == 0 ? wxS("Coin") : wxS("Poster"));
                EXPECT_EQ(doc.GetCollection().GetItemNounPlural(), kind == 0 ? wxS("Coins") : wxS("Posters"));
            }
            for (size_t i = 0; i < 15; ++i) {
                const uint32_t fromFile = i < 10 ? 7 : 8;
                const bool inFile = i < 10 ? v >= 7 : v >= 11;
                EXPECT_EQ(doc.GetCollection().GetSwitches()[i], inFile ? fromFile : kDefaultSwitches[i]) << i;
            }
            EXPECT_EQ(doc.GetCollection().GetStatusesUsed(), v >= 10 ? 0u : 1u);
            EXPECT_EQ(doc.GetCollection().GetPricesUsed(), v >= 11 ? 0u : 1u);
            EXPECT_EQ(doc.GetCollection().GetWebUserName(), v >= 13 ? wxS("web") : wxS("settings-user"));
            EXPECT_EQ(doc.GetCollection().GetWebPassword(), v >= 13 ? wxS("pw") : wxString());
            EXPECT_EQ(doc.GetView().GetViewState(0).GetSortColumn(), v >= 10 ? 3 : -1);
        }
    }
}

TEST_F(DocumentFormatTest, HeaderOnlyReadsNothingMore)
{
    // a header followed by nothing a full load could read
    const Bytes bytes = Concat({Header(9, "Ann", "Coins", 3, 0, "cGFzcw=="), {0xEE}});
    vr::CDocHeader header;
    ASSERT_TRUE(vr::CTamFileFormat::ReadHeaderOnly(Put(bytes), header));
    EXPECT_EQ(header.owner, wxS("Ann"));
    EXPECT_EQ(header.title, wxS("Coins"));
    EXPECT_EQ(header.passwordText, wxS("cGFzcw=="));
    vr::CCollectionData collection;
    EXPECT_EQ(vr::CTamFileFormat(collection).LoadFile(Put(bytes)), vr::DocLoadResult::Failed);
}

TEST_F(DocumentFormatTest, LongTextsTakeTheLongerLengthPrefixes)
{
    struct Case
    {
        size_t length;
        Bytes prefix;
    };
    const Case cases[] = {
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, Concat({{0xFF, 0xFF, 0xFF}, DWord(70000)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        vr::CCollectionData collection;
        vr::CTamFileFormat format(collection);
        collection.Reset();
        collection.SetComments(wxString(wxS('x'), c.length));
        const std::string file = Stored(format);
        ASSERT_GT(file.size(), 1 + c.prefix.size() + c.length);
        EXPECT_EQ(Hex(Bytes(file.begin() + 1, file.begin() + 1 + static_cast<long>(c.prefix.size()))), Hex(c.prefix));
        EXPECT_EQ(file.substr(1 + c.prefix.size(), c.length), std::string(c.length, 'x'));
        vr::CCollectionData again;
        ASSERT_EQ(vr::CTamFileFormat(again).LoadFile(Put(Bytes(file.begin(), file.end()))), vr::DocLoadResult::Loaded);
        EXPECT_EQ(again.GetComments().length(), c.length);
    }
}

// A version-13 custom collection of these definitions and root container records.
Bytes CustomFile(const Bytes& defs, const Bytes& items)
{
    return Concat({Header(13, "Ann", "Custom", 2, 8), {1}, DWord(1), items, ListRecord(0), ListRecord(0),
                   ListRecord(0), ListRecord(0), defs, Str("T"), Str("Ts"), Str("[title]"), Bytes(15 * 4, 0),
                   DWord(1), DWord(1), Str(""), Str(""), {2, 0}});
}
const Bytes kTextAndNumberDefs = Concat({{1}, DWord(2), DefRecord(2, "Mint"), DefRecord(1, "Weight")});
// Two items whose values do not fit those definitions.
Bytes UnfittingItems()
{
    return ContainerRecord("", {FieldedRecord("a", 1, Values({ValueRecord(2, "x")})),
                                FieldedRecord("b", 2, Values({ValueRecord(2, "y"), ValueRecord(2, "5")}))});
}

TEST_F(DocumentFormatTest, FieldValuesAreRepairedAfterTheLoad)
{
    // two definitions (text, number); one item with a single text value, one with two texts:
    // a value appended (then typed) for the first, a type set for the second
    const Bytes items = UnfittingItems();
    TestDoc doc;
    vr::CUserMessage note;
    ASSERT_EQ(doc.LoadFile(Put(CustomFile(kTextAndNumberDefs, items)), &note), vr::DocLoadResult::Loaded);
    EXPECT_EQ(note.id, vr::msg::kFieldsRepaired);
    EXPECT_EQ(note.count, 3);
    EXPECT_TRUE(doc.IsModified());
    auto* a = static_cast<FieldedItem*>(doc.GetCollection().GetAllItems()->GetAt(0));
    auto* b = static_cast<FieldedItem*>(doc.GetCollection().GetAllItems()->GetAt(1));
    ASSERT_EQ(a->values.GetCount(), 2u);
    EXPECT_EQ(a->values.GetAt(0).GetText(), wxS("x"));
    EXPECT_EQ(a->values.GetAt(1).GetType(), 1);
    EXPECT_EQ(b->values.GetAt(1).GetType(), 1);
    EXPECT_EQ(b->values.GetAt(0).GetText(), wxS("y"));

    // values that fit need no repair, and no definitions none at all
    TestDoc fine;
    const Bytes fitting = ContainerRecord("", {FieldedRecord("a", 1, Values({ValueRecord(2, "x"), ValueRecord(1, "")}))});
    ASSERT_EQ(fine.LoadFile(Put(CustomFile(kTextAndNumberDefs, fitting)), &note), vr::DocLoadResult::Loaded);
    EXPECT_FALSE(note);
    ASSERT_EQ(fine.LoadFile(Put(CustomFile(kNoFieldDefs, items)), &note), vr::DocLoadResult::Loaded);
    EXPECT_FALSE(note);
    EXPECT_FALSE(fine.IsModified());
}

// A root container whose third item is cut off, followed by bytes nothing should read.
Bytes DamagedRoot()
{
    const Bytes third = FieldedRecord("c", 3, Values({ValueRecord(2, "z")}));
    const Bytes whole = ContainerRecord("Rescued", {FieldedRecord("a", 1, Values({ValueRecord(2, "x"), ValueRecord(2, "y")})),
                                            FieldedRecord("b", 2, Values({})), third});
    return Bytes(whole.begin(), whole.end() - 6);
}

TEST_F(DocumentFormatTest, DamagedContainerOfVersionTenAndElevenIsRecovered)
{
    vr::WriteSettingInt(wxS("ItemAttaches"), wxS("Collectibles"), 0);
    for (uint8_t v : {uint8_t{10}, uint8_t{11}}) {
        for (uint8_t kind : {uint8_t{0}, uint8_t{8}}) {
            SCOPED_TRACE(testing::Message() << "version " << int(v) << " kind " << int(kind));
            const Bytes file = Concat({Header(v, "Ann", "Rescued", 9, kind), DamagedRoot(), {0xEE, 0xEE}});
            TestDoc doc;
            vr::CUserMessage note;
            ASSERT_EQ(doc.LoadFile(Put(file), &note), vr::DocLoadResult::Recovered);
            EXPECT_EQ(doc.GetCollection().GetAllItems()->GetCount(), 2u);
            EXPECT_EQ(doc.GetCollection().GetTitle(), wxS("Rescued"));
            // untitled and modified: a save asks for a new name
            EXPECT_TRUE(doc.GetPathName().empty());
            EXPECT_TRUE(doc.IsModified());
            EXPECT_TRUE(doc.WasRecovered());
            EXPECT_EQ(note.id, vr::msg::kPartlyRescued);
            // default reference lists: the grades of the kind, the built-in countries
            EXPECT_EQ(doc.GetCollection().GetQualities().GetCount(), kind == 0 ? 12u : 8u);
            if (kind == 0)
                EXPECT_GT(doc.GetCollection().GetCountries().GetCount(), 100u);
            EXPECT_EQ(doc.GetCollection().GetSwitches()[10], 0u); // attachments of collectibles, from the settings
            if (kind == 8) {
                ASSERT_EQ(doc.GetCollection().GetFieldDefs().GetCount(), 2u);
                EXPECT_EQ(doc.GetCollection().GetFieldDefs().GetAt(1).GetTitle(), wxS("Field2"));
                EXPECT_EQ(doc.GetCollection().GetFieldDefs().GetAt(1).GetType(), 2);
                EXPECT_FALSE(doc.GetCollection().GetFieldDefs().GetAt(1).GetTag().empty());
            } else {
                EXPECT_EQ(doc.GetCollection().GetFieldDefs().GetCount(), 0u);
            }
        }
    }
    // version 9 has no recovery, and with no item read there is nothing to recover
    TestDoc doc;
    EXPECT_EQ(doc.LoadFile(Put(Concat({Header(9, "Ann", "R", 9, 0), DamagedRoot()}))), vr::DocLoadResult::Failed);
    EXPECT_EQ(doc.LoadFile(Put(Concat({Header(11, "Ann", "R", 9, 0), Word(0), {5}, {0xEE}}))),
              vr::DocLoadResult::Failed);
    EXPECT_TRUE(doc.GetPathName().empty());
}

// A root container holding two whole items under an item count of its own, then bytes nothing
// should read.
Bytes RootWithCount(uint32_t count)
{
    Bytes root = ContainerRecord("Rescued", {FieldedRecord("a", 1, Values({ValueRecord(2, "x")})),
                                             FieldedRecord("b", 2, Values({}))});
    const size_t at = 2 + 1 + 1 + 1 + 24 + (1 + 7) + 1 + 1 + 4; // the count after the statistics flag
    const Bytes bytes = DWord(count);
    std::copy(bytes.begin(), bytes.end(), root.begin() + static_cast<long>(at));
    return Concat({root, {0xEE, 0xEE, 0xEE}});
}

TEST_F(DocumentFormatTest, AnItemCountBeyondTheBytesLeftIsRescuedLikeOneCountTooMany)
{
    struct Case
    {
        const char* what;
        uint32_t count;
    };
    const Case cases[] = {
        {"one item more than the file holds", 3},
        {"a count beyond the bytes left", 1000},
        {"a count of four billion", 0xFFFFFFF0},
    };
    for (uint8_t v : {uint8_t{11}, uint8_t{13}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "version " << int(v) << ": " << c.what);
            const Bytes containers = v >= 12 ? Concat({{1}, DWord(1), RootWithCount(c.count)}) : RootWithCount(c.count);
            const wxString path = Put(Concat({Header(v, "Ann", "Rescued", 9, 0), containers}));
            TestDoc doc;
            vr::CUserMessage note;
            ASSERT_EQ(doc.LoadFile(path, &note), vr::DocLoadResult::Recovered);
            ASSERT_EQ(doc.GetCollection().GetAllItems()->GetCount(), 2u);
            EXPECT_EQ(doc.GetCollection().GetAllItems()->GetAt(1)->GetTitle(), wxS("b"));
            // untitled and modified, never bound to the damaged file
            EXPECT_TRUE(doc.GetPathName().empty());
            EXPECT_TRUE(doc.IsModified());
            EXPECT_EQ(note.id, vr::msg::kPartlyRescued);
        }
    }
    // a count of containers beyond the bytes left keeps the containers before the damage
    TestDoc doc;
    const Bytes containers = Concat({{1}, DWord(0x7FFFFFFF), RootWithCount(2)});
    EXPECT_EQ(doc.LoadFile(Put(Concat({Header(13, "Ann", "Rescued", 9, 0), containers}))),
              vr::DocLoadResult::Recovered);
    EXPECT_EQ(doc.GetCollection().GetAllItems()->GetCount(), 2u);
}

TEST_F(DocumentFormatTest, DamagedFilesFailBeforeAnythingIsAllocatedAndTheBoxSaysWhy)
{
    const Bytes good = OldFile(13, 0);
    struct Case
    {
        const char* what;
        Bytes bytes;
        std::string reason; // the failure box's, after "Reason: "
    };
    const Bytes header = Header(13, "Ann", "C", 0, 0);
    ASSERT_EQ(header.size(), 15u);
    const Bytes itemCount = Concat({header, {1}, DWord(1), Word(0), {5}, {0}, {1}, Bytes(24, 1), Str(""), Str(""), {0},
                                    DWord(1), DWord(0x7FFFFFFF)});
    const Bytes defCount =
        Concat({header, {0}, ListRecord(0), ListRecord(0), ListRecord(0), ListRecord(0), {1}, DWord(0x10000000)});
    auto at = [](const char* what, size_t byte) { return std::string(what) + " at byte " + std::to_string(byte); };
    // where the reader stopped: after the count it refused, at the record it could not read, or
    // at the end of a file cut short
    const Case cases[] = {
        {"a container count of four billion", Concat({header, {1}, DWord(0xFFFFFFF0)}), at("damaged data", 20)},
        {"an item count beyond the bytes", itemCount, at("damaged data", itemCount.size())},
        {"a legacy list count beyond the bytes", Concat({header, {1}, DWord(1), {0xFF, 0xFF}, DWord(0x40000000)}),
         at("damaged data", 20)},
        {"a string length beyond the bytes", Concat({{13}, {0xFF, 0xFF, 0xFF}, DWord(0xFFFFFFFF)}),
         at("a damaged text length", 8)},
        {"a field definition count beyond the bytes", defCount,
         at("a count larger than the rest of the file", defCount.size())},
        {"a cut file", Bytes(good.begin(), good.end() - 3), at("cut short", good.size() - 3)},
        {"a version this program does not know", {14, 0, 0, 0, 0}, "unknown version 14"},
        {"a version older than the oldest", {4, 0}, "unknown version 4"},
        {"an empty file", {}, at("cut short", 0)},
        {"cut inside the header", {13, 0xFF}, at("cut short", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDoc doc;
        const wxString path = Put(c.bytes);
        vr::CUserMessage error;
        EXPECT_EQ(doc.LoadFile(path, &error), vr::DocLoadResult::Failed);
        EXPECT_TRUE(doc.GetPathName().empty());
        EXPECT_FALSE(doc.IsBusy());
        EXPECT_FALSE(host.inProgress);
        // the box names the file and why it could not be read
        EXPECT_EQ(error.id, vr::msg::kLoadSaveFailed);
        EXPECT_EQ(error.subject, path);
        EXPECT_EQ(error.reason.utf8_string(), c.reason);
    }
}

// --- the format on a collection with no document around it

// Records what the format tells the document, in order.
class RecordingListener : public vr::IDocFileListener
{
public:
    void OnLoadStarting() override { events += "load "; }
    void OnFileBusy(bool busy) override { events += busy ? "busy " : "idle "; }
    void OnFieldValuesRepaired() override { events += "repaired "; }
    void AddRescueDefaults() override { events += "rescue "; }

    std::string events;
};

TEST_F(DocumentFormatTest, ListenerHearsEachLoadInOrderWhicheverWayItEnds)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        vr::DocLoadResult result;
        const char* events;
    };
    const Case cases[] = {
        {"a whole file", OldFile(13, 8), vr::DocLoadResult::Loaded, "load busy idle "},
        {"values to repair", CustomFile(kTextAndNumberDefs, UnfittingItems()), vr::DocLoadResult::Loaded,
         "load busy repaired idle "},
        {"a damaged container", Concat({Header(11, "Ann", "Rescued", 9, 8), DamagedRoot()}),
         vr::DocLoadResult::Recovered, "load busy rescue idle "},
        {"a file that ends early", Bytes{13, 0xFF}, vr::DocLoadResult::Failed, "load busy idle "},
        {"not a collection", Bytes{4, 0}, vr::DocLoadResult::Failed, "load busy idle "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vr::CCollectionData collection;
        RecordingListener listener;
        vr::CTamFileFormat format(collection, &listener);
        EXPECT_EQ(format.LoadFile(Put(c.bytes)), c.result);
        EXPECT_EQ(listener.events, c.events);
        EXPECT_EQ(format.WasRecovered(), c.result == vr::DocLoadResult::Recovered);
        // a store reports its busy time too
        listener.events.clear();
        Stored(format);
        EXPECT_EQ(listener.events, "busy idle ");
    }
    // a file that cannot be read never starts a load
    vr::CCollectionData collection;
    RecordingListener listener;
    EXPECT_EQ(vr::CTamFileFormat(collection, &listener).LoadFile(dir.File(wxS("none.tam"))), vr::DocLoadResult::Failed);
    EXPECT_EQ(listener.events, "");
}

// Cuts the file short once the load has begun, as another program could.
class CuttingListener : public vr::IDocFileListener
{
public:
    CuttingListener(const wxString& path, off_t size) : m_path(path), m_size(size) {}
    void OnLoadStarting() override { cut = ::truncate(vr::NativePath(m_path).c_str(), m_size) == 0; }

    bool cut = false;

private:
    wxString m_path;
    off_t m_size;
};

TEST_F(DocumentFormatTest, AFileCutShortWhileItIsReadFailsWithOneMessage)
{
    // one item with a value text of several pages (0xFF, the length as a WORD, the bytes), so the
    // cut lands inside what is still to be read
    const std::string text(40000, 'v');
    const Bytes value =
        Concat({{1}, {2}, DWord(0), {0xFF}, Word(40000), Bytes(text.begin(), text.end()), DWord(0), DWord(0)});
    const Bytes file = CustomFile(kNoFieldDefs, ContainerRecord("", {FieldedRecord("a", 1, Values({value}))}));
    for (const off_t size : {off_t{0}, off_t{1}, off_t{100}, off_t{20000}, static_cast<off_t>(file.size() - 1)}) {
        SCOPED_TRACE(size);
        const wxString path = Put(file);
        vr::CCollectionData collection;
        CuttingListener listener(path, size);
        vr::CUserMessage error;
        EXPECT_EQ(vr::CTamFileFormat(collection, &listener).LoadFile(path, &error), vr::DocLoadResult::Failed);
        EXPECT_TRUE(listener.cut);
        EXPECT_EQ(error.id, vr::msg::kLoadSaveFailed);
        EXPECT_EQ(error.subject, path);
        EXPECT_EQ(error.reason, wxS("the file was cut short while it was read"));
        EXPECT_FALSE(host.inProgress);
    }
    // the same file whole loads, and its next load is whole again
    vr::CCollectionData collection;
    vr::CTamFileFormat format(collection);
    EXPECT_EQ(format.LoadFile(Put(file)), vr::DocLoadResult::Loaded);
    EXPECT_EQ(collection.GetAllItems()->GetCount(), 1u);
}

TEST_F(DocumentFormatTest, WithoutADocumentTheFormatReadsAndWritesTheSameBytes)
{
    for (uint8_t v : {uint8_t{5}, uint8_t{9}, uint8_t{13}}) {
        for (uint8_t kind : {uint8_t{0}, uint8_t{8}}) {
            SCOPED_TRACE(testing::Message() << "version " << int(v) << " kind " << int(kind));
            const wxString path = Put(OldFile(v, kind));
            // both emptied under the same kind: a custom file before version 8 keeps its nouns
            vr::CCollectionData collection;
            collection.Reset();
            vr::CTamDocCore doc;
            ASSERT_EQ(doc.LoadFile(path), vr::DocLoadResult::Loaded);
            vr::CTamFileFormat format(collection);
            ASSERT_EQ(format.LoadFile(path), vr::DocLoadResult::Loaded);
            EXPECT_EQ(Stored(format), Stored(doc));
        }
    }
    // a rescue keeps what was read; the lists of a new collection are the document's to add
    vr::CCollectionData collection;
    collection.SetCollectionKind(0);
    collection.Reset();
    vr::CTamFileFormat format(collection);
    vr::CUserMessage note;
    ASSERT_EQ(format.LoadFile(Put(Concat({Header(11, "Ann", "Rescued", 9, 0), DamagedRoot()})), &note),
              vr::DocLoadResult::Recovered);
    EXPECT_EQ(note.id, vr::msg::kPartlyRescued);
    EXPECT_EQ(format.GetMessage().id, vr::msg::kPartlyRescued);
    EXPECT_TRUE(format.WasRecovered());
    EXPECT_EQ(collection.GetAllItems()->GetCount(), 2u);
    EXPECT_EQ(collection.GetQualities().GetCount(), 0u);
    // the next whole load is no rescue
    collection.Reset();
    ASSERT_EQ(format.LoadFile(Put(OldFile(13, 0))), vr::DocLoadResult::Loaded);
    EXPECT_FALSE(format.WasRecovered());
}

} // namespace

TEST(DocumentSaveName, TitleCutAtTheFirstCharacterAFileNameAvoids)
{
    struct Case
    {
        const char* title;
        const char* proposed;
    };
    const Case cases[] = {
        {"Coins", "Coins.tam"},
        {"Coins of the world", "Coins.tam"},
        {"Euro#2", "Euro.tam"},
        {"100%", "100.tam"},
        {"a;b", "a.tam"},
        {"Coins/old", "Coins.tam"},
        {"Coins\\old", "Coins.tam"},
        {"M\xC3\xBCnzen-Sammlung", "M\xC3\xBCnzen-Sammlung.tam"},
        // nothing left: the untitled name, never a bare ".tam"
        {"#1 coins", "Untitled.tam"},
        {"", "Untitled.tam"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vr::ProposedSaveName(wxString::FromUTF8(c.title), wxS("tam"), wxS("Untitled")),
                  wxString::FromUTF8(c.proposed))
            << c.title;
}
