// The collection-structure file: its layout and code page, the round trip of nouns, template,
// fields and actions, the reading rules, and files that leave the collection as it was.
#include "base/AppContext.h"
#include "model/CollectionData.h"
#include "model/CollectionStructure.h"
#include "tests/common/DesktopFakes.h"
#include "tests/model/CollectionTestSupport.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

using namespace vr;
using namespace vrtest;

namespace {

// Gives each test an empty custom collection, a way to load raw bytes as a structure file, and a
// text snapshot for before-and-after comparison.
class StructureFileTest : public CollectionTest
{
protected:
    // The base SetUp comes first. The kind must be set before Reset, which fills in the nouns and
    // fields that belong to it.
    void SetUp() override
    {
        CollectionTest::SetUp();
        collection.SetCollectionKind(kKindCustom);
        collection.Reset();
    }

    // A collection holding something of everything a file can replace.
    void FillCollection()
    {
        collection.SetItemNoun(wxS("Stone"));
        collection.SetItemNounPlural(wxS("Stones"));
        collection.SetTitleTemplate(wxS("[title]"));
        AddContainer(collection, wxS("Box"), {"a", "b"});
        // Without this the item count in Snapshot would not include the two items just added.
        collection.RebuildAllItems();
    }
    // What a failed load must leave as it was.
    std::vector<wxString> Snapshot()
    {
        // The list grows with every field and container, so an added or lost one changes the
        // comparison just as a changed text does. Field actions are not part of it.
        std::vector<wxString> s = {collection.GetItemNoun(), collection.GetItemNounPlural(),
                                   collection.GetStoredTitleTemplate()};
        for (size_t i = 0; i < collection.GetFieldDefs().GetCount(); ++i) {
            const CFieldDef& def = collection.GetFieldDefs().GetAt(i);
            s.push_back(def.GetTypeName() + wxS("|") + def.GetTitle() + wxS("|") + def.GetTag());
        }
        for (const wxString& name : Names(collection))
            s.push_back(name);
        s.push_back(wxString::Format(wxS("%zu items"), collection.GetAllItems()->GetCount()));
        return s;
    }
    // Without replace the fields of the file are added to those present; with it, the old fields
    // and containers go.
    bool Load(const std::string& bytes, bool replace = false)
    {
        const wxString path = dir.File(wxS("in.tams"));
        WriteFile(path, bytes);
        // Clears the message of an earlier load, so a test that reads error sees only what this
        // load reported.
        error = vr::CUserMessage();
        return collection.LoadStructureFile(path, replace, &error);
    }

    CCollectionData collection;
    // the message of the last load
    vr::CUserMessage error;
};

// Ends every line with CR LF, the last one too, as the writer does.
std::string Crlf(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

} // namespace

// Compares the saved file byte for byte. An empty value becomes a self-closed element, and a field
// without actions gets no Actions element at all.
TEST_F(StructureFileTest, WritesTheLayoutInTheCodePage)
{
    // The blanks around the noun are trimmed on saving, and the é becomes the single Windows-1252
    // byte E9.
    collection.SetItemNoun(wxString::FromUTF8(" Caf\xc3\xa9 "));
    collection.SetItemNounPlural(wxS("Cafes"));
    collection.SetTitleTemplate(wxString());
    CFieldDefs& defs = collection.GetFieldDefs();
    // Drops the fields that Reset created, so the expected text has to list only the two added
    // below.
    defs.RemoveAll();
    CFieldDef gps(kFieldGps, wxS("Where <exactly>"), wxS("where"));
    // The ampersand in the address must be escaped, while the square brackets of the tag are
    // written as they are.
    gps.GetActions().Add(CFieldAction(wxS("Map"), wxS("https://m.example/?q=[value]&z=1")));
    gps.GetActions().Add(CFieldAction(wxString(), wxString(), true));
    defs.Add(gps);
    defs.Add(CFieldDef(kFieldDate, wxS("Bought"), wxS("bought")));

    const wxString path = dir.File(wxS("out.tams"));
    ASSERT_TRUE(collection.SaveStructureFile(path));
    const std::string expected = Crlf({
        "<Collectible>",
        "\t<Title>",
        "\t\t<Title>Caf\xe9</Title>",
        "\t\t<TitleN>Cafes</TitleN>",
        "\t\t<Template />",
        "\t</Title>",
        "\t<Fields>",
        "\t\t<Field>",
        "\t\t\t<Type>GPS</Type>",
        "\t\t\t<Title>Where &lt;exactly&gt;</Title>",
        "\t\t\t<Tag>where</Tag>",
        "\t\t\t<Actions>",
        "\t\t\t\t<Action>",
        "\t\t\t\t\t<Title>Map</Title>",
        "\t\t\t\t\t<URL>https://m.example/?q=[value]&amp;z=1</URL>",
        "\t\t\t\t\t<Separator>0</Separator>",
        "\t\t\t\t</Action>",
        "\t\t\t\t<Action>",
        "\t\t\t\t\t<Title />",
        "\t\t\t\t\t<URL />",
        "\t\t\t\t\t<Separator>1</Separator>",
        "\t\t\t\t</Action>",
        "\t\t\t</Actions>",
        "\t\t</Field>",
        "\t\t<Field>",
        "\t\t\t<Type>Date</Type>",
        "\t\t\t<Title>Bought</Title>",
        "\t\t\t<Tag>bought</Tag>",
        "\t\t</Field>",
        "\t</Fields>",
        "</Collectible>",
    });
    EXPECT_EQ(Hex(Ascii(ReadFile(path))), Hex(Ascii(expected)));
}

// A single noun that Windows-1252 cannot hold switches the file to UTF-8. The reader has to notice
// this from the bytes.
TEST_F(StructureFileTest, TextOutsideTheCodePageIsWrittenInUtf8AndReadBack)
{
    const wxString greek = wxString::FromUTF8("\xce\x9d\xce\xbf\xce\xbc\xce\xaf\xcf\x83\xce\xbc\xce\xb1\xcf\x84\xce\xb1");
    collection.SetItemNoun(greek);
    const wxString path = dir.File(wxS("out.tams"));
    ASSERT_TRUE(collection.SaveStructureFile(path));
    EXPECT_NE(ReadFile(path).find("\xce\x9d"), std::string::npos);
    // Overwrites the noun, so the Greek text seen afterwards can only come from the file.
    collection.SetItemNoun(wxS("x"));
    ASSERT_TRUE(collection.LoadStructureFile(path));
    EXPECT_EQ(collection.GetItemNoun(), greek);
}

TEST_F(StructureFileTest, RoundTripGivesBackNounsTemplateFieldsAndActions)
{
    collection.SetItemNoun(wxS("Car & <Truck>"));
    collection.SetItemNounPlural(wxS("Cars"));
    // The template holds a literal "&lt;", which must come back as these four characters and not
    // as "<".
    collection.SetTitleTemplate(wxS("[maker] \"[model]\" &lt;"));
    CFieldDefs& defs = collection.GetFieldDefs();
    defs.RemoveAll();
    // Type numbers start at 1, so this makes one field of every type, each without actions.
    for (int type = 1; type <= kFieldTypeCount; ++type)
        defs.Add(CFieldDef(type, wxString::Format(wxS("Field %d"), type), wxString::Format(wxS("Tag_%d"), type)));
    CFieldDef gps(kFieldGps, wxS("Kept"), wxS("kept"));
    gps.GetActions().Add(CFieldAction(wxS("Mine"), wxS("https://x.example/[kept]")));
    gps.GetActions().Add(CFieldAction(wxS("Sep"), wxString(), true));
    defs.Add(gps);
    // A copy is needed because defs is a reference to the collection's own list and shows the
    // loaded fields after the load.
    const CFieldDefs saved = defs;

    const wxString path = dir.File(wxS("round.tams"));
    ASSERT_TRUE(collection.SaveStructureFile(path));
    collection.SetItemNoun(wxString());
    collection.SetItemNounPlural(wxString());
    collection.SetTitleTemplate(wxString());
    // Replacing is essential here: appending would leave the old fields in front and double the
    // count.
    ASSERT_TRUE(collection.LoadStructureFile(path, true, &error));
    EXPECT_FALSE(error);

    EXPECT_EQ(collection.GetItemNoun(), wxS("Car & <Truck>"));
    EXPECT_EQ(collection.GetItemNounPlural(), wxS("Cars"));
    EXPECT_EQ(collection.GetStoredTitleTemplate(), wxS("[maker] \"[model]\" &lt;"));
    ASSERT_EQ(defs.GetCount(), saved.GetCount());
    for (size_t i = 0; i < saved.GetCount(); ++i) {
        const CFieldDef& a = saved.GetAt(i);
        const CFieldDef& b = defs.GetAt(i);
        SCOPED_TRACE(a.GetTitle().utf8_string());
        EXPECT_EQ(b.GetType(), a.GetType());
        EXPECT_EQ(b.GetTitle(), a.GetTitle());
        EXPECT_EQ(b.GetTag(), a.GetTag());
        // The reader cannot tell a GPS field saved without actions from one that never had any, so
        // it supplies the map actions. The expected text is built from a new field in the same
        // way.
        if (a.GetType() == kFieldGps && !a.HasActions()) {
            // a GPS field saved without actions comes back with the map actions
            EXPECT_EQ(b.GetActionsText(), [] { CFieldDef d; d.AddMapActions(); return d.GetActionsText(); }());
            continue;
        }
        EXPECT_EQ(b.GetActionsText(), a.GetActionsText());
    }
    // The map actions are two as well, so it is the text comparison above, not this count, that
    // proves the field kept its own.
    EXPECT_EQ(defs.GetAt(12).GetActions().GetCount(), 2u);
}

// Names are matched without regard to case, and so are the type name "date" and the separator
// value "YES". Title occurs as a block, as a noun, in a field and in an action, so its place in
// the tree decides what it means.
TEST_F(StructureFileTest, ElementNamesInAnyLetterCase)
{
    ASSERT_TRUE(Load(Crlf({"<COLLECTIBLE><title><TITLE>Coin</TITLE><titlen>Coins</titlen><TEMPLATE>[a]</TEMPLATE></title>",
                           "<fields><FIELD><TYPE>date</TYPE><TITLE>Bought</TITLE><TAG>bought</TAG>",
                           "<actions><ACTION><title>Look</title><url>https://x.example/[value]</url>",
                           "<SEPARATOR>YES</SEPARATOR></ACTION></actions></FIELD></fields></COLLECTIBLE>"}),
                     true));
    EXPECT_EQ(collection.GetItemNoun(), wxS("Coin"));
    EXPECT_EQ(collection.GetItemNounPlural(), wxS("Coins"));
    EXPECT_EQ(collection.GetStoredTitleTemplate(), wxS("[a]"));
    ASSERT_EQ(collection.GetFieldDefs().GetCount(), 1u);
    const CFieldDef& def = collection.GetFieldDefs().GetAt(0);
    EXPECT_EQ(def.GetType(), kFieldDate);
    EXPECT_EQ(def.GetTitle(), wxS("Bought"));
    EXPECT_EQ(def.GetTag(), wxS("bought"));
    ASSERT_EQ(def.GetActions().GetCount(), 1u);
    EXPECT_TRUE(def.GetActions().GetAt(0).IsSeparator());
}

TEST_F(StructureFileTest, FieldsAndActionsAreCompleted)
{
    // Each field leaves out or bends something different. The element called Other is skipped, so
    // six fields result. The separator values cover both answers: "1" and "+" mean yes, "no" and
    // "2" mean no.
    const std::string file = Crlf({
        "<Collectible><Fields>",
        "<Field />",
        "<Field><Tag>mine</Tag></Field>",
        "<Field><Type>Colour</Type><Title>Hue</Title><Tag>hue</Tag></Field>",
        "<Field><Title>Pos</Title><Tag>pos</Tag><Type>gps</Type></Field>",
        "<Field><Type>GPS</Type><Title>Own map</Title><Tag>own</Tag><Actions>",
        "  <Action><URL>https://a.example/[value]</URL><Separator>no</Separator></Action>",
        "  <Action><Title>Line</Title><Separator>1</Separator></Action>",
        "  <Action><Title>Plus</Title><Separator>+</Separator></Action>",
        "  <Action><Title>Two</Title><Separator>2</Separator></Action>",
        "</Actions></Field>",
        "<Field><Title>  <b>mixed</b> content </Title><Type>Number</Type><Tag> spaced </Tag></Field>",
        "<Other><Title>ignored</Title></Other>",
        "</Fields></Collectible>",
    });
    ASSERT_TRUE(Load(file, true));
    const CFieldDefs& defs = collection.GetFieldDefs();
    ASSERT_EQ(defs.GetCount(), 6u);
    // an empty field and one with only a tag: a String called "New field", its tag made again
    for (size_t i : {0u, 1u}) {
        // A missing title also discards the tag the file gives: "mine" is lost and "New_field" is
        // made from the default title, with an underscore for the blank. Both fields end up with
        // the same tag.
        EXPECT_EQ(defs.GetAt(i).GetType(), kFieldString) << i;
        EXPECT_EQ(defs.GetAt(i).GetTitle(), wxS("New field")) << i;
        EXPECT_EQ(defs.GetAt(i).GetTag(), wxS("New_field")) << i;
    }
    // no type name: String
    EXPECT_EQ(defs.GetAt(2).GetType(), kFieldString);
    EXPECT_EQ(defs.GetAt(2).GetTag(), wxS("hue"));
    // GPS without actions of its own gets the two map actions, after its children
    EXPECT_EQ(defs.GetAt(3).GetType(), kFieldGps);
    EXPECT_EQ(defs.GetAt(3).GetActions().GetCount(), 2u);
    const CFieldActions& own = defs.GetAt(4).GetActions();
    ASSERT_EQ(own.GetCount(), 4u);
    // The first action has an address but no title, so it receives a default one.
    EXPECT_EQ(own.GetAt(0).GetTitle(), wxS("Open link"));
    EXPECT_FALSE(own.GetAt(0).IsSeparator());
    EXPECT_TRUE(own.GetAt(1).IsSeparator());
    EXPECT_TRUE(own.GetAt(2).IsSeparator());
    EXPECT_FALSE(own.GetAt(3).IsSeparator());
    // mixed content is no value; values are trimmed
    EXPECT_EQ(defs.GetAt(5).GetTitle(), wxS("New field"));
    EXPECT_EQ(defs.GetAt(5).GetType(), kFieldNumber);
    // The tag " spaced " goes the same way as "mine", because the mixed title counts as missing.
    EXPECT_EQ(defs.GetAt(5).GetTag(), wxS("New_field"));
    EXPECT_FALSE(error);
}

// The file names only the plural, so the singular and the template stay. Its one field goes behind
// the existing ones, at the index that was the count before.
TEST_F(StructureFileTest, LoadingAppendsToTheFieldsAndKeepsWhatTheFileLeavesOut)
{
    FillCollection();
    const size_t before = collection.GetFieldDefs().GetCount();
    ASSERT_TRUE(Load("<Collectible><Title><TitleN>Pebbles</TitleN></Title>"
                     "<Fields><Field><Title>Size</Title></Field></Fields></Collectible>"));
    EXPECT_EQ(collection.GetItemNoun(), wxS("Stone"));
    EXPECT_EQ(collection.GetItemNounPlural(), wxS("Pebbles"));
    EXPECT_EQ(collection.GetStoredTitleTemplate(), wxS("[title]"));
    ASSERT_EQ(collection.GetFieldDefs().GetCount(), before + 1);
    EXPECT_EQ(collection.GetFieldDefs().GetAt(before).GetTitle(), wxS("Size"));
    EXPECT_EQ(collection.GetAllItems()->GetCount(), 2u);
}

// The container count includes the root, so 0 means that not even the root is left after a
// replacing load.
TEST_F(StructureFileTest, ReplacingDeletesContainersAndFieldsOnlyForAGoodFile)
{
    FillCollection();
    ASSERT_TRUE(Load("<Collectible><Fields><Field><Title>Size</Title></Field></Fields></Collectible>", true));
    EXPECT_EQ(collection.GetFieldDefs().GetCount(), 1u);
    EXPECT_EQ(collection.GetAllItems()->GetCount(), 0u);
    EXPECT_EQ(collection.GetContainerCount(), 0);
}

// Every case loads with replace set, so a reader that deleted first and parsed afterwards would be
// caught by the snapshot.
TEST_F(StructureFileTest, DamagedOrEmptyFilesLeaveTheCollectionUntouched)
{
    const struct
    {
        const char* what;
        std::string bytes;
        // Selects the expected message: a file that cannot be parsed is unreadable, while a
        // well-formed one that yields nothing is empty. A title of one blank is trimmed to nothing
        // and belongs to the second group.
        bool parses;
    } cases[] = {
        {"cut short", "<Collectible><Title><Title>Coin</Title></Title><Fields><Field><Title>A</Title>", false},
        {"two roots", "<Collectible/><Collectible/>", false},
        {"no XML", "Coin;Coins", false},
        {"empty file", "", false},
        {"bad entity", "<Collectible><Title><Title>a &nope; b</Title></Title></Collectible>", false},
        {"another root", "<Structure><Title><Title>Coin</Title></Title></Structure>", true},
        {"empty blocks", "<Collectible><Title><Title> </Title></Title><Fields/></Collectible>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FillCollection();
        error = vr::CUserMessage();
        const std::vector<wxString> before = Snapshot();
        const wxString path = dir.File(wxS("bad.tams"));
        WriteFile(path, c.bytes);
        EXPECT_FALSE(collection.LoadStructureFile(path, true, &error));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(error.id, c.parses ? vr::msg::kStructureEmpty : vr::msg::kStructureUnreadable);
        EXPECT_EQ(error.subject, path);
        // Removes the box, so the next case fills the collection again without piling up
        // containers.
        collection.DeleteAllContainers();
    }
    error = vr::CUserMessage();
    EXPECT_FALSE(collection.LoadStructureFile(dir.File(wxS("missing.tams")), false, &error));
    EXPECT_EQ(error.id, vr::msg::kStructureUnreadable);
    // without a place for the message the load still fails
    EXPECT_FALSE(collection.LoadStructureFile(dir.File(wxS("missing.tams"))));
}

// Elements nested past the reader's limit make the file unreadable, however deep (150,000
// levels in 450 KB once overflowed the stack), and leave the collection as it was; a text of
// megabytes is read whole.
TEST_F(StructureFileTest, DeepNestingIsRefusedAndLongTextsAreReadWhole)
{
    for (const size_t levels : {size_t(300), size_t(150000)}) {
        std::string open, close;
        for (size_t i = 0; i < levels; ++i) {
            open += "<a>";
            close += "</a>";
        }
        const std::string head = "<Collectible><Title><Title>Coin</Title></Title><Fields><Field>";
        // The first text breaks off at the deepest point; the second closes every element. The
        // second shows that depth alone is enough for the refusal.
        for (const std::string& bytes : {head + open, head + open + close + "</Field></Fields></Collectible>"}) {
            SCOPED_TRACE(levels);
            FillCollection();
            const std::vector<wxString> before = Snapshot();
            EXPECT_FALSE(Load(bytes, true));
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(error.id, vr::msg::kStructureUnreadable);
            EXPECT_EQ(error.subject, dir.File(wxS("in.tams")));
            collection.DeleteAllContainers();
        }
    }

    std::string text, expected;
    // Each round adds 22 bytes, so the loop runs about 238,000 times. The reader turns each CR LF
    // into a single LF and each entity into one character, which makes the expected text shorter
    // than the input.
    while (text.size() < 5u * 1024 * 1024) {
        text += "[title] &amp; [year]\r\n";
        expected += "[title] & [year]\n";
    }
    // A different ending makes a lost tail visible.
    text += "[country]";
    expected += "[country]";
    ASSERT_TRUE(Load("<Collectible><Title><Template>" + text + "</Template></Title></Collectible>"));
    EXPECT_FALSE(error);
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(std::string(collection.GetStoredTitleTemplate().utf8_str()) == expected);
}

TEST_F(StructureFileTest, ReadsWindows1252AndUtf8AndIgnoresADeclaration)
{
    // The byte E9 followed by "<" is not valid UTF-8, so the text is taken as Windows-1252.
    ASSERT_TRUE(Load("<Collectible><Title><Title>Caf\xe9</Title></Title></Collectible>"));
    EXPECT_EQ(collection.GetItemNoun(), wxString::FromUTF8("Caf\xc3\xa9"));
    // The declaration names another encoding than the bytes use. Obeying it would turn the two
    // bytes of é into "Ã©".
    ASSERT_TRUE(Load("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                     "<Collectible><Title><Title>Caf\xc3\xa9 \xe2\x82\xac</Title></Title></Collectible>"));
    EXPECT_EQ(collection.GetItemNoun(), wxString::FromUTF8("Caf\xc3\xa9 \xe2\x82\xac"));
}

TEST_F(StructureFileTest, EntitiesAreDecodedOnce)
{
    // The noun already contains "&lt;", saved as "&amp;lt;". Decoding twice would give "<" and
    // lose the user's text.
    collection.SetItemNoun(wxS("a &lt; b & c < d"));
    const wxString path = dir.File(wxS("entities.tams"));
    ASSERT_TRUE(collection.SaveStructureFile(path));
    EXPECT_NE(ReadFile(path).find("<Title>a &amp;lt; b &amp; c &lt; d</Title>"), std::string::npos);
    collection.SetItemNoun(wxString());
    ASSERT_TRUE(collection.LoadStructureFile(path));
    EXPECT_EQ(collection.GetItemNoun(), wxS("a &lt; b & c < d"));
}
