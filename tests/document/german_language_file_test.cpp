// The German interface language that ships in "Lng": every text the program looks up by id has
// its German text in the section the lookup reads, reaching the program whole and with the
// English text's placeholders and keys, and the program takes the file, its status list, its
// statistics page and its view-template titles as it takes any language.
#include "base/Cp1252.h"
#include "base/IniFile.h"
#include "base/LangString.h"
#include "base/LanguageFileInfo.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "base/UserMessage.h"
#include "document/CommandPrompt.h"
#include "document/CommandTable.h"
#include "document/MenuModel.h"
#include "document/StatisticsPage.h"
#include "exchange/RemoteDbLog.h"
#include "model/CustomFields.h"
#include "model/HtmlTemplate.h"
#include "model/StatusList.h"
#include "res/StringTable.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>

#include <map>
#include <set>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

const wxString kMissing = wxS("\n");   // no value holds a line feed

wxString GermanPath() { return BinDir() + wxS("Lng/German.lng"); }

const unsigned kMenuResources[] = {128, 140, 141, 145, 146, 148, 150, 151, 368, 392, 393, 394, 395, 396, 397};

// The texts the web account's client reads from its own section.
const unsigned kRemoteDbTexts[] = {kRdbConnecting, kRdbConnectingProxy, kRdbDone,       kRdbError,
                                   kRdbOpening,    kRdbClosing,         kRdbSubmitting, kRdbReceiving,
                                   kRdbProxyTitle, kRdbProxyUser,       kRdbProxyPassword, kRdbOnline,
                                   kRdbOffline,    kRdbSaveLog,         kRdbClearLog,   kRdbCopyLine,
                                   kRdbNoLogFile,  kRdbLogNotWritten,   kRdbNoThread,   kRdbSubmitTitle,
                                   kRdbCollectionTitle, kRdbCollectionUrl, kRdbCollectible, kRdbTimeRemaining,
                                   kRdbSubmitBanner, kRdbSubmitCaption};

wxString SectionOfTableText(unsigned id)
{
    for (unsigned remote : kRemoteDbTexts)
        if (remote == id)
            return CRemoteDbString().GetSection(id);
    return CLangString().GetSection(id);
}

wxString Key(unsigned id) { return wxString::Format(wxS("%u"), id); }

wxString Join(const std::vector<wxString>& items)
{
    wxString text;
    for (const wxString& item : items)
        text += (text.empty() ? wxString() : wxString(wxS(", "))) + item;
    return text;
}

// The language file as its reader holds it.
class GermanFile : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(file.Load(GermanPath())) << GermanPath(); }

    // The section's value of the id, unescaped as a lookup shows it; nullopt when the key is
    // missing.
    std::optional<wxString> Text(const wxString& section, unsigned id) const
    {
        const wxString value = file.GetValue(section, Key(id), kMissing);
        if (value == kMissing)
            return std::nullopt;
        return UnescapeLangText(value);
    }
    // "section/id" of each id that has no text, or an empty one, in its section.
    template <typename SectionOf>
    std::vector<wxString> Missing(const std::set<unsigned>& ids, SectionOf sectionOf) const
    {
        std::vector<wxString> missing;
        for (unsigned id : ids) {
            const wxString section = sectionOf(id);
            const std::optional<wxString> text = Text(section, id);
            if (!text || text->empty())
                missing.push_back(section + wxS("/") + Key(id));
        }
        return missing;
    }

    CIniFile file;
};

std::set<unsigned> TableIds()
{
    std::set<unsigned> ids;
    for (const VrStringTableEntry* e = VrStringTableBegin(); e != VrStringTableEnd(); ++e)
        ids.insert(e->id);
    return ids;
}

// The English texts of every command of the menus as they ship, by id (a command may have
// another text in another menu), and the ids of the pop-up captions.
struct EnglishMenus
{
    std::map<unsigned, std::set<wxString>> items;
    std::set<unsigned> captions;
};

void CollectItems(const CMenuNode& menu, std::map<unsigned, std::set<wxString>>& items)
{
    for (const CMenuNode& item : menu.children) {
        if (item.popup)
            CollectItems(item, items);
        else if (item.id > 0 && item.id != menu::kViewCustom)   // its text is the collection's noun
            items[static_cast<unsigned>(item.id)].insert(item.text);
    }
}

EnglishMenus GetEnglishMenus()
{
    EnglishMenus menus;
    for (unsigned resource : kMenuResources) {
        const std::optional<CMenuNode> menu = GetMenuResource(resource);
        EXPECT_TRUE(menu) << resource;
        if (menu)
            CollectItems(*menu, menus.items);
        for (unsigned caption : GetPopupCaptionTable(resource))
            if (caption != 0)
                menus.captions.insert(caption);
    }
    return menus;
}

// The printf conversions of a text in order ("%s", "%.03u" ...), "%%" left out.
std::vector<wxString> Conversions(const wxString& text)
{
    std::vector<wxString> found;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] != '%')
            continue;
        size_t end = i + 1;
        while (end < text.length() && wxString(wxS("-+ #0123456789.hlLqjzt")).Find(text[end]) != wxNOT_FOUND)
            ++end;
        if (end < text.length() && text[end] == '%' && end == i + 1) {
            i = end;
            continue;
        }
        found.push_back(text.Mid(i, end + 1 - i));
        i = end;
    }
    return found;
}

// The blanks, tabs and line ends a text begins and ends with: log lines are joined by them.
std::pair<wxString, wxString> Ends(const wxString& text)
{
    const wxString spaces = wxS(" \t\r\n");
    size_t b = 0, e = text.length();
    while (b < e && spaces.Find(text[b]) != wxNOT_FOUND)
        ++b;
    while (e > b && spaces.Find(text[e - 1]) != wxNOT_FOUND)
        --e;
    return {text.Left(b), text.Mid(e)};
}

wxString KeyOfMenuText(const wxString& text) { return text.Find('\t') == wxNOT_FOUND ? wxString() : text.AfterFirst('\t'); }

// The mnemonic letter of a menu text (upper case), or 0.
wxUniChar Mnemonic(const wxString& text)
{
    for (size_t i = 0; i + 1 < text.length(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return wxString(text[i + 1]).Upper()[0];
    }
    return 0;
}

// The file's lines as written: section, key, the value after the first "=".
struct RawLine
{
    wxString section;
    wxString key;
    wxString value;
    size_t number;
};

std::vector<RawLine> ReadRawLines(const wxString& path, bool& utf8)
{
    std::vector<RawLine> lines;
    const wxString text = DecodeTextFile(ReadFile(path), &utf8);
    wxString section;
    size_t number = 0;
    for (wxString line : wxSplit(text, '\n', '\0')) {
        ++number;
        if (line.EndsWith(wxS("\r")))
            line.RemoveLast();
        if (line.StartsWith(wxS("[")) && line.EndsWith(wxS("]"))) {
            section = line.Mid(1, line.length() - 2);
            lines.push_back({section, wxString(), wxString(), number});
        } else if (!line.empty()) {
            lines.push_back({section, line.BeforeFirst('='), line.AfterFirst('='), number});
        }
    }
    return lines;
}

} // namespace

TEST_F(GermanFile, EveryTextOfTheStringTableHasAGermanText)
{
    const std::vector<wxString> missing = Missing(TableIds(), SectionOfTableText);
    EXPECT_TRUE(missing.empty()) << "no German text for " << missing.size() << " ids of res/strings.txt: "
                                 << Join(missing);
}

TEST_F(GermanFile, EveryMenuItemAndCaptionHasAGermanText)
{
    const EnglishMenus english = GetEnglishMenus();
    std::set<unsigned> ids = english.captions;
    for (const auto& [id, texts] : english.items)
        ids.insert(id);
    const std::vector<wxString> missing = Missing(ids, [](unsigned) { return wxString(wxS("MenuItems")); });
    EXPECT_TRUE(missing.empty()) << "no German menu text for " << missing.size() << " commands: " << Join(missing);

    // The key after the tab is the English one: the menus read it as the command's key.
    for (const auto& [id, texts] : english.items) {
        const std::optional<wxString> german = Text(wxS("MenuItems"), id);
        if (!german)
            continue;
        bool keyOfAnEnglishText = false;
        for (const wxString& text : texts)
            keyOfAnEnglishText = keyOfAnEnglishText || KeyOfMenuText(text) == KeyOfMenuText(*german);
        EXPECT_TRUE(keyOfAnEnglishText) << id << ": " << *german << " (English " << *texts.begin() << ")";
    }
}

TEST_F(GermanFile, EveryCommandHasItsGermanPromptAndToolTip)
{
    // what a menu item, a toolbar button or a recent file names in the message pane, and the
    // pattern of the column commands
    std::set<unsigned> commands = {32849};
    for (const CCommandInfo& info : GetCommandTable())
        commands.insert(static_cast<unsigned>(info.id));
    for (const auto& [id, texts] : GetEnglishMenus().items)
        commands.insert(id);
    std::set<unsigned> prompts, toolTips;
    for (unsigned id : commands) {
        const wxString english = GetStringTableText(id);
        if (english.empty())
            continue;
        prompts.insert(id);
        if (english.Find('\n') != wxNOT_FOUND)
            toolTips.insert(id);
    }
    ASSERT_FALSE(toolTips.empty());
    std::vector<wxString> missing = Missing(prompts, [](unsigned) { return wxString(wxS("StatusBar")); });
    const std::vector<wxString> tips = Missing(toolTips, [](unsigned) { return wxString(wxS("ToolTips")); });
    missing.insert(missing.end(), tips.begin(), tips.end());
    EXPECT_TRUE(missing.empty()) << "no German prompt or tooltip for " << Join(missing);
}

TEST_F(GermanFile, EveryColumnHasAGermanTitle)
{
    std::set<unsigned> columns;
    for (unsigned id = 32835; id <= 32982; ++id)
        if (!GetColumnTitle(id).empty())   // no language is active: the built-in title
            columns.insert(id);
    ASSERT_EQ(columns.count(32905), 1u);
    for (unsigned id = 32866; id <= 32870; ++id)   // the titles of the custom fields of a new collection
        columns.insert(id);
    const std::vector<wxString> missing = Missing(columns, [](unsigned) { return wxString(wxS("Columns")); });
    EXPECT_TRUE(missing.empty()) << "no German column title for " << Join(missing);
}

// Nothing the reader drops: a ";" ends a value unless a last ";" follows it, 299 bytes are kept,
// a leading "* " marks an untranslated text, a line holding "=*" counts as untranslated, the
// first of two sections of one name and the last of two keys count.
TEST_F(GermanFile, EveryValueReachesTheProgramWhole)
{
    bool utf8 = false;
    const std::vector<RawLine> lines = ReadRawLines(GermanPath(), utf8);
    EXPECT_TRUE(utf8);
    ASSERT_FALSE(lines.empty());
    std::set<wxString> sections;
    std::set<std::pair<wxString, wxString>> keys;
    for (const RawLine& line : lines) {
        SCOPED_TRACE(wxString::Format(wxS("line %zu: [%s] %s=%s"), line.number, line.section, line.key, line.value));
        if (line.key.empty()) {
            EXPECT_TRUE(sections.insert(line.section).second) << "a second section of that name";
            continue;
        }
        EXPECT_TRUE(keys.insert({line.section, line.key}).second) << "a second key of that name";
        const wxString read = file.GetValue(line.section, line.key, kMissing);
        EXPECT_TRUE(read == line.value || read + wxS(";") == line.value) << "read as " << read;
        EXPECT_LE(line.value.utf8_str().length(), 299u);
        EXPECT_FALSE(line.value.StartsWith(wxS("* ")));
        EXPECT_FALSE((line.key + wxS("=") + line.value).Contains(wxS("=*")));
    }
}

TEST_F(GermanFile, PlaceholdersKeysAndEndsAsInEnglish)
{
    struct Pair
    {
        wxString section;
        unsigned id;
        std::set<wxString> english;   // any one of them
    };
    std::vector<Pair> pairs;
    const EnglishMenus menus = GetEnglishMenus();
    for (unsigned id : TableIds()) {
        const wxString section = SectionOfTableText(id);
        const wxString english = GetStringTableText(id);
        if (section != wxS("MenuItems") || !menus.items.count(id))
            pairs.push_back({section, id, {english}});
        pairs.push_back({wxS("StatusBar"), id, {CutAtNewline(english)}});
        if (english.Find('\n') != wxNOT_FOUND)
            pairs.push_back({wxS("ToolTips"), id, {english.AfterFirst('\n')}});
    }
    for (const auto& [id, texts] : menus.items)
        pairs.push_back({wxS("MenuItems"), id, texts});

    for (const Pair& p : pairs) {
        const std::optional<wxString> german = Text(p.section, p.id);
        if (!german)
            continue;   // the tests above name what is missing
        bool same = false;
        for (const wxString& english : p.english)
            same = same || (Conversions(english) == Conversions(*german) && Ends(english) == Ends(*german));
        EXPECT_TRUE(same) << p.section << "/" << p.id << ": " << *german << " (English " << *p.english.begin() << ")";
    }
}

// A question that deletes, replaces or gives up something names what it is about, in English and
// in German: its text holds the placeholders the program fills with the title, the file or the
// count.
TEST_F(GermanFile, QuestionsThatDeleteOrReplaceNameWhatTheyAreAbout)
{
    const struct
    {
        const char* what;
        unsigned id;
        std::vector<wxString> conversions;
    } cases[] = {
        {"Delete (into the recycle bin, or a list entry for good)", msg::kDeleteQuestion, {wxS("%s")}},
        {"Delete with no recycle bin", msg::kDeleteForGoodQuestion, {wxS("%s")}},
        {"Delete inside the recycle bin", msg::kDeleteFromBinQuestion, {wxS("%s")}},
        {"Delete Container", msg::kDeleteContainerQuestion, {wxS("%s"), wxS("%d")}},
        {"delete a user field", 13715, {wxS("%s")}},
        {"remove a picture", 64167, {wxS("%s")}},
        {"replace an exported file", 64164, {wxS("%s")}},
        {"replace a file changed elsewhere", 64151, {wxS("%s")}},
        {"save elsewhere", msg::kSaveFolderRefused, {wxS("%s"), wxS("%s")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString english = GetStringTableText(c.id);
        EXPECT_EQ(Conversions(english), c.conversions) << c.id << " English: " << english;
        const std::optional<wxString> german = Text(GetLangSection(c.id), c.id);
        ASSERT_TRUE(german) << c.id;
        EXPECT_EQ(Conversions(*german), c.conversions) << c.id << " German: " << *german;
    }
}

// With German active, each menu and pop-up of every menu the program shows gives each of its
// letters to one entry at most, for every kind of collection.
TEST(GermanMenus, MnemonicsDifferWithinEachMenu)
{
    SetProgramDirOverride(BinDir());
    ASSERT_TRUE(SetInterfaceLanguage(wxS("German")));
    ASSERT_TRUE(IsInterfaceLanguageActive());
    std::set<wxString> clashes;   // one line for every kind of collection that has it
    std::function<void(const CMenuNode&, const wxString&)> check = [&](const CMenuNode& popup, const wxString& where) {
        std::map<wxUniChar, wxString> taken;
        for (const CMenuNode& item : popup.children) {
            if (item.popup)
                check(item, where + wxS(" > ") + item.text);
            const wxUniChar letter = Mnemonic(item.text);
            if (letter == 0)
                continue;
            const auto [at, fresh] = taken.emplace(letter, item.text);
            if (!fresh)
                clashes.insert(where + wxS(": ") + at->second + wxS(" / ") + item.text);
        }
    };
    for (unsigned resource : kMenuResources)
        for (int kind = 0; kind <= 8; ++kind)
            for (bool remote : {false, true}) {
                CMenuContext context;
                context.collectionKind = kind;
                context.SetFieldsOfKind(kind);
                context.containerCount = 2;
                context.remoteDatabase = remote;
                const std::optional<CMenuNode> menu = LoadTranslatedMenu(resource, context);
                ASSERT_TRUE(menu);
                check(*menu, wxString::Format(wxS("menu %u"), resource));
            }
    SetInterfaceLanguage(wxString());
    SetProgramDirOverride(wxString());
    EXPECT_TRUE(clashes.empty()) << Join(std::vector<wxString>(clashes.begin(), clashes.end()));
}

// The shipped folder as the program reads it: the language menu offers German, and choosing it
// gives German menus, columns, prompts, words, status titles, statistics page and view-template
// titles; the About box's row tells its version, completeness and author.
class ShippedGerman : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(BinDir());
        CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        SetInterfaceLanguage(wxString());
    }
    void TearDown() override
    {
        SetInterfaceLanguage(wxString());
        LoadYesNoStrings();
        SetProgramDirOverride(wxString());
        CSettingsStore::Get().Configure(false, wxString());
    }
    TempDir dir;
};

TEST_F(ShippedGerman, TheLanguageMenuOffersGermanAndChoosingItSpeaksGerman)
{
    const std::vector<LanguageMenuItem> languages = GetLanguageMenuItems();
    int german = 0;   // the n-th item of the menu, from 1
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].name == wxS("German") && languages[i].text == wxS("German") && !languages[i].checked)
            german = static_cast<int>(i) + 1;
    ASSERT_NE(german, 0);
    ASSERT_TRUE(OnLanguageMenuCommand(german));
    EXPECT_EQ(GetInterfaceLanguage(), wxS("German"));
    LoadYesNoStrings();

    CMenuContext context;
    context.SetFieldsOfKind(0);
    const std::optional<CMenuNode> menu = LoadTranslatedMenu(menu::kMainMenu, context);
    ASSERT_TRUE(menu);
    std::vector<wxString> captions;
    for (const CMenuNode& popup : menu->children)
        captions.push_back(popup.text);
    EXPECT_EQ(captions, (std::vector<wxString>{wxS("&Datei"), wxS("&Sammlung"), wxS("E&xtras"), wxS("&Ansicht"),
                                               wxS("&Hilfe")}));
    ASSERT_TRUE(FindMenuItem(*menu, command::kFileNew));
    EXPECT_EQ(FindMenuItem(*menu, command::kFileNew)->text, wxS("&Neu...\tCtrl+N"));

    struct Case
    {
        const char* what;
        wxString shown;
        const char* german;
    };
    const Case cases[] = {
        {"column title", GetColumnTitle(32839), "Land"},
        {"column caption", GetColumnCaption(32874), "Katalogwert"},
        {"custom field of a new collection", GetDefaultCustomFieldTitle(0), "Feld 1"},
        {"prompt", GetCommandPrompt(command::kFileNew, CPromptSource()), "Eine neue Sammlung anlegen"},
        {"column prompt", GetCommandPrompt(32851, CPromptSource()), "Spalte „Jahr“ in der Liste ein- oder ausblenden"},
        {"tree node", CLangString(12704u).GetText(), "Länder"},
        {"continent", GetContinentName(1), "Asien"},
        {"yes", GetYesText(), "Ja"},
        {"no", GetNoText(), "Nein"},
        {"a message of two lines", CLangString(14605u).GetText(), "Möchten Sie den gewählten Eintrag wirklich löschen?\n\n%s"},
        {"a log line of the web account", CRemoteDbString(kRdbDone).GetText(), "fertig.\r\n"},
        {"a text with an entity", CLangString(14029u).GetText(), "&lt; Wert &gt;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, wxString::FromUTF8(c.german)) << c.what;

    CStatusList statuses;
    statuses.Load();
    EXPECT_EQ(statuses.GetCount(), 8);
    EXPECT_EQ(statuses.GetDefaultTitle(), wxS("In der Sammlung"));
    EXPECT_EQ(statuses.GetTitleByName(wxS("Loaned")), wxS("Verliehen"));
    EXPECT_EQ(GetStatisticsTemplatePath(), BinDir() + wxS("Stats/German.htm"));

    // back to English
    EXPECT_TRUE(SwitchInterfaceLanguage(wxString()));
    EXPECT_EQ(GetColumnTitle(32839), wxS("Country"));
}

TEST_F(ShippedGerman, TheAboutBoxRowTellsVersionCompletenessAndAuthor)
{
    const LanguageFileRow row = ReadLanguageFileRow(GermanPath());
    EXPECT_EQ(row.title, wxS("German"));
    EXPECT_EQ(row.version, wxS("1.0"));
    EXPECT_EQ(row.completeness, wxS("100%"));
    EXPECT_EQ(row.author, wxS("Vandrel Team"));
}

// The status file names every English status the English file names, with a title each.
TEST_F(ShippedGerman, TheStatusListMapsEveryEnglishStatus)
{
    CIniFile english, german;
    ASSERT_TRUE(english.Load(BinDir() + wxS("Statuses/English.dat")));
    ASSERT_TRUE(german.Load(BinDir() + wxS("Statuses/German.dat")));
    EXPECT_EQ(german.GetValue(wxS("Statuses"), wxS("Count"), wxString()),
              english.GetValue(wxS("Statuses"), wxS("Count"), wxString()));
    ASSERT_TRUE(SetInterfaceLanguage(wxS("German")));
    CStatusList list;
    list.Load();
    std::set<wxString> titles;
    for (const wxString& name : english.GetKeys(wxS("Statuses"))) {
        if (name.empty() || name == wxS("Default") || name == wxS("Count"))   // an empty line is a key
            continue;
        const wxString key = german.GetValue(wxS("Statuses"), name, wxString());
        EXPECT_FALSE(key.empty()) << name;
        const wxString title = list.GetTitleByName(name);
        EXPECT_NE(title, name) << name;   // translated, not handed back
        titles.insert(title);
    }
    EXPECT_EQ(titles.size(), static_cast<size_t>(list.GetCount()));   // each status its own title
}

// The German statistics page has the English page's placeholders and blocks, and each view
// template its German title and description.
TEST_F(ShippedGerman, StatisticsPageAndViewTemplates)
{
    auto marks = [](const wxString& path) {
        const wxString text = wxString::FromUTF8(ReadFile(path));
        std::multiset<wxString> found;
        for (size_t at = text.find('['); at != wxString::npos; at = text.find('[', at + 1))
            found.insert(text.Mid(at, text.find(']', at) - at + 1));
        for (size_t at = text.find(wxS("<!--<")); at != wxString::npos; at = text.find(wxS("<!--<"), at + 1))
            found.insert(text.Mid(at, text.find(wxS(">-->"), at) - at + 4));
        return found;
    };
    const std::multiset<wxString> english = marks(BinDir() + wxS("Stats/English.htm"));
    EXPECT_GT(english.size(), 40u);
    EXPECT_EQ(marks(BinDir() + wxS("Stats/German.htm")), english);

    CViewTemplateList englishTemplates, germanTemplates;
    englishTemplates.Load();
    ASSERT_TRUE(SetInterfaceLanguage(wxS("German")));
    germanTemplates.Load();
    ASSERT_EQ(germanTemplates.GetCount(), englishTemplates.GetCount());
    ASSERT_GT(germanTemplates.GetCount(), 0u);
    for (size_t i = 0; i < germanTemplates.GetCount(); ++i) {
        const CViewTemplate& german = germanTemplates.GetAt(i);
        SCOPED_TRACE(german.fileName);
        EXPECT_NE(german.title, englishTemplates.GetAt(i).title);
        wxString fileTitle = german.fileName.BeforeFirst('.');
        fileTitle.Replace(wxS("_"), wxS(" "));
        EXPECT_NE(german.title, fileTitle.Capitalize());   // not the title made of the file name
        EXPECT_FALSE(german.description.empty());
        EXPECT_NE(german.description, englishTemplates.GetAt(i).description);
    }
}
