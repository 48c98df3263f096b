// The kind detail pages: what each control writes back, what a mere look leaves alone, the
// suggestion lists, the year rules and the look.
#include "tests/editors/EditorTest.h"
#include "tests/gui/GuiTest.h"

#include "base/Archive.h"
#include "base/SettingsStore.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/ReferenceCombo.h"
#include "editors/EditorSettings.h"
#include "editors/KindPages.h"
#include "editors/PropertySheetDlg.h"
#include "kinds/Banknote.h"
#include "kinds/Book.h"
#include "kinds/Coin.h"
#include "kinds/Disc.h"
#include "kinds/Medal.h"
#include "kinds/Movie.h"
#include "kinds/Poster.h"
#include "kinds/Stamp.h"
#include "model/CollectionData.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <ctime>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

using namespace vr;
using namespace vrtest;

namespace {

// The switches the pages read, with what they are when absent.
const std::pair<const wxChar*, int> kSwitches[] = {
    {wxS("AddDefaultCoinHerdTypes"), 1}, {wxS("AddDefaultMaterials"), 1},      {wxS("AddDefaultBookLanguages"), 1},
    {wxS("AddDefaultDiscType"), 1},      {wxS("AddDefaultDiscCapacity"), 1},   {wxS("AddDefaultMovieGenres"), 1},
    {wxS("AddDefaultMovieLanguages"), 1}, {wxS("AddDefaultAwardTypes"), 1},   {wxS("AddDefaultAwardCategories"), 1},
    {wxS("AutoFillCountry"), 0},         {wxS("AutoFillCurrency"), 0},
};

// Two items with equal bytes here hold the same stored values, NaN and raw flag numbers included,
// which a comparison with == on the getters could not show for NaN.
std::vector<uint8_t> Bytes(CCatalogItem& item)
{
    // The archive is a fresh local one, so the bytes belong to this item alone and can be kept and
    // compared after the item has changed.
    CArchive ar;
    item.Serialize(ar);
    return ar.Bytes();
}

// The cast also covers a null window: null, or a control that is no wxComboBox, gives an empty
// vector. Callers that expect a count of one then fail instead of crashing.
std::vector<wxString> ComboLines(wxWindow* window)
{
    std::vector<wxString> lines;
    if (auto* combo = dynamic_cast<wxComboBox*>(window))
        for (unsigned i = 0; i < combo->GetCount(); ++i)
            lines.push_back(combo->GetString(i));
    return lines;
}

// The comparison is exact and minds the case, so "Ace" and "ace" are counted as two different
// lines. Passing an empty string counts the blank lines.
size_t CountOf(const std::vector<wxString>& lines, const wxString& text)
{
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
}

// A page is recognised by the address of its table, not by its class or its title. This relies on
// each table function returning a reference to one lasting object, the same one the page hands
// out.
bool IsKindPage(const CFieldRowPage& page)
{
    // A new kind needs its table added here, or Open will pass over its page and return null.
    for (const CRowPageTable* table : {&CoinInfoPageTable(), &BanknoteInfoPageTable(), &BookPageTable(), &PosterPageTable(),
                                     &StampPageTable(), &DiscPageTable(), &MoviePageTable(), &MedalPageTable()})
        if (&page.GetTable() == table)
            return true;
    return false;
}

// A collection of one kind with two countries and a currency in its lists.
class KindPagesTest : public ::testing::Test
{
public:
    // Runs before each test. The settings store and the app host are shared by the whole test
    // process, so what is there now is remembered before it is replaced.
    void SetUp() override
    {
        // every test starts from the switches' defaults
        for (const auto& [key, value] : kSwitches) {
            // Read before the write on the next line, or the default would be saved as the old
            // value. The default is also the fallback of the read, so a switch that was absent is
            // put back later as its default, written out.
            saved.emplace_back(key, GetSettingString(wxS("Settings"), key, wxString::Format(wxS("%d"), value)));
            WriteSettingInt(wxS("Settings"), key, value);
        }
        // The message list is static, shared by all RecordingHost objects, so messages from an
        // earlier test would otherwise be counted in this one.
        RecordingHost::Messages().clear();
        // Kept as a plain pointer, because the host in place before the test is not owned by the
        // fixture.
        before = &AppHost();
        SetAppHost(&host);
    }
    void TearDown() override
    {
        // The sheet was given raw pointers to the collection and to an item the collection owns,
        // so it has to go first. Both go while the recording host is still in place.
        sheet.reset();
        collection.reset();
        // The host member dies with the fixture, so the application must stop pointing at it
        // before then.
        SetAppHost(before);
        for (const auto& [key, value] : saved)
            WriteSettingString(wxS("Settings"), key, value);
        // Lets events still waiting from the closed windows run out here, so that they do not
        // arrive in the middle of the next test.
        PumpUntilSettled();
    }

    // Replaces the collection of the fixture, and with it the items added so far, so pointers
    // returned by an earlier Add must not be used after this call. The lists get exactly France,
    // Germany and Euro, which the picker tests count on.
    void MakeCollection(CollectionKind kind)
    {
        // Starting from a new object on each call lets a test loop over several kinds without
        // suggestions from one round showing up in the next.
        collection = std::make_unique<CCollectionData>();
        collection->SetCollectionKind(kind);
        collection->GetRootContainer();
        for (const wxChar* name : {wxS("France"), wxS("Germany")}) {
            auto* entry = new CCountryEntry;
            entry->SetTitle(name);
            collection->GetCountryList()->Add(entry);
        }
        auto* euro = new CCurrencyEntry;
        euro->SetTitle(wxS("Euro"));
        collection->GetCurrencyList()->Add(euro);
    }
    // Adds an item to the collection (which owns it).
    template <class Kind>
    Kind* Add(std::function<void(Kind&)> setup = {})
    {
        // The setup runs on the bare item before it joins the collection, so the item is complete
        // when the list of all items is rebuilt. Without a setup the item keeps the values of its
        // constructor.
        auto* item = new Kind;
        if (setup)
            setup(*item);
        collection->GetRootContainer()->AddItem(item);
        // GetAllItems reads a list that has to be rebuilt after items were added. Doing it on each
        // call is fine for a few items; the tests with a hundred thousand add to the root
        // container themselves and rebuild once.
        collection->RebuildAllItems();
        return item;
    }
    // The sheet for the item, and its kind page shown.
    CFieldRowPage* Open(CCatalogItem& item)
    {
        // Assigning the new sheet destroys the one before it, so a page pointer from an earlier
        // Open is dead after this call. The caller gets a pointer that the sheet owns and must not
        // delete it.
        sheet = std::make_unique<CPropertySheetDlg>(wxS("editor"));
        sheet->AddTablePages(item, collection.get(), false, false, false);
        // The sheet holds other pages besides the one of the kind, so they are searched in order
        // and the first with a kind table wins.
        for (size_t i = 0; i < sheet->GetItemPageCount(); ++i)
            if (auto* page = dynamic_cast<CFieldRowPage*>(sheet->GetItemPage(i)); page && IsKindPage(*page)) {
                // The sheet is not run in most tests, so the page is made to build and fill its
                // controls here. Without it the page would count as never opened and would write
                // nothing.
                page->Initialise();
                return page;
            }
        // Callers test for null with ASSERT_TRUE before they touch the page.
        return nullptr;
    }
    // Sets a control the way a user's finished input would leave it, but without any change
    // events. A test that needs the reaction to a click has to send that event itself. A failed
    // ASSERT in here only leaves this function, and the test goes on with its failure recorded.
    static void SetControl(CFieldRowPage& page, int id, const wxString& value)
    {
        wxWindow* control = page.GetRowControl(id);
        ASSERT_TRUE(control) << id;
        // The concrete classes are asked for before the general text entry, because a text branch
        // placed first could catch a picker as well. For a check box "1" ticks it and any other
        // text unticks it.
        if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
            box->SetValue(value == wxS("1"));
        } else if (auto* picker = dynamic_cast<CReferenceCombo*>(control)) {
            // The search minds the case, so "Germany" is found and "germany" would not be. A value
            // that is not a line of the picker fails the test, since such a control is set by line
            // and not by text.
            const int line = picker->FindString(value, true);
            ASSERT_NE(line, wxNOT_FOUND) << id << " " << value;
            picker->SetSelection(line);
        } else if (auto* entry = dynamic_cast<wxTextEntry*>(control)) {
            // wxTextCtrl and wxComboBox both derive from wxTextEntry, so plain edits and the
            // combos with suggestions come through here, and a text that is not among the
            // suggestions is accepted. ChangeValue, unlike SetValue, sends no text event.
            entry->ChangeValue(value);
        } else {
            FAIL() << "no control to set " << id;
        }
    }

    // Declared ahead of the collection and the sheet. Members are destroyed in reverse order, so
    // the host outlives both even if TearDown did not clear them.
    RecordingHost host;
    IAppHost* before = nullptr;
    // Pairs of key and earlier value for the switches, filled by SetUp and written back by
    // TearDown.
    std::vector<std::pair<wxString, wxString>> saved;
    std::unique_ptr<CCollectionData> collection;
    std::unique_ptr<CPropertySheetDlg> sheet;
};

// One control set to a text, and what the item holds afterwards.
struct ControlEdit
{
    // The id is only meaningful within one page: 1184 is the diameter of a coin, the serial number
    // of a banknote and the runtime of a movie.
    int id;
    const wxChar* value;
    // Asked after the page has been applied. It sees the item by its base class, and Holds
    // supplies the cast to the kind.
    std::function<bool(const CCatalogItem&)> holds;
};

// Turns a check on a concrete kind into one on the base class, so that edits of different kinds
// fit in one table. An item of another class makes the check false instead of being read through a
// wrong pointer. The check is copied into the lambda and so lives as long as the table.
template <class Kind>
std::function<bool(const CCatalogItem&)> Holds(std::function<bool(const Kind&)> check)
{
    return [check](const CCatalogItem& item) {
        const auto* object = dynamic_cast<const Kind*>(&item);
        return object && check(*object);
    };
}

struct KindCase
{
    const char* name;
    CollectionKind kind;
    // A function and not a ready item, because the item must be added to the collection that
    // exists when the case runs, and the table is built before that.
    std::function<CCatalogItem*(KindPagesTest&)> make;
    std::vector<ControlEdit> edits;
};

// Adds an item with nothing set up. The return type is spelled out because Add returns a pointer
// to the concrete kind while the table wants the base class.
template <class Kind>
std::function<CCatalogItem*(KindPagesTest&)> Make()
{
    return [](KindPagesTest& test) -> CCatalogItem* { return test.Add<Kind>(); };
}

// Books and posters share these edits, as both derive from CPrintedCollectible and the checks cast
// to that class. The box 1032 and the number 1012 are both set before saving, so the year checks
// see the two together.
std::vector<ControlEdit> PrintedEdits()
{
    using P = CPrintedCollectible;
    return {
        {1002, wxS("Dune"), Holds<P>([](const P& p) { return p.GetTitle() == wxS("Dune"); })},
        {1117, wxS("Frank Herbert"), Holds<P>([](const P& p) { return p.GetAuthor() == wxS("Frank Herbert"); })},
        {1007, wxS("Germany"), Holds<P>([](const P& p) { return p.GetCountry() == wxS("Germany"); })},
        {1118, wxS("Chilton"), Holds<P>([](const P& p) { return p.GetPublisher() == wxS("Chilton"); })},
        {1119, wxS("John Schoenherr"),
         Holds<P>([](const P& p) { return p.GetIllustrator() == wxS("John Schoenherr"); })},
        {1098, wxS("Kingsport"), Holds<P>([](const P& p) { return p.GetPrinter() == wxS("Kingsport"); })},
        {1120, wxS("Latin"), Holds<P>([](const P& p) { return p.GetLanguage() == wxS("Latin"); })},
        {1084, wxS("1"), Holds<P>([](const P& p) { return p.HasAuthorSignature() == 1; })},
        {1032, wxS("1"), Holds<P>([](const P& p) { return p.IsYearSet(); })},
        {1012, wxS("1965"), Holds<P>([](const P& p) { return p.IsYearSet() && p.GetYearValue() == 1965; })},
    };
}

// One row per kind, run by EveryFieldOfEveryKindIsWrittenBack. Numbers are compared with == on
// purpose: values such as 20.25 or 75.25 are exact in binary, while 12.345678 and 0.35 match only
// if the page reads the text to the nearest float or double, just as the compiler reads the
// literal.
std::vector<KindCase> KindCases()
{
    return {
        {"coin",
         kKindCoin,
         Make<CCoin>(),
         {
             {1087, wxS("12.345678"), Holds<CCoin>([](const CCoin& c) { return c.GetWeight() == 12.345678f; })},
             {1184, wxS("20.25"), Holds<CCoin>([](const CCoin& c) { return c.GetDiameter() == 20.25f; })},
             {1185, wxS("1.75"), Holds<CCoin>([](const CCoin& c) { return c.GetThickness() == 1.75f; })},
             {1186, wxS("180"), Holds<CCoin>([](const CCoin& c) { return c.GetReversRotation() == 180.0f; })},
             {1438, wxS("Milled"), Holds<CCoin>([](const CCoin& c) { return c.GetHerdType() == wxS("Milled"); })},
             {1435, wxS("Silver"), Holds<CCoin>([](const CCoin& c) { return c.GetMaterial() == wxS("Silver"); })},
             {1369, wxS("KM# 12"), Holds<CCoin>([](const CCoin& c) { return c.GetKrause() == wxS("KM# 12"); })},
         }},
        {"banknote",
         kKindBanknote,
         Make<CBanknote>(),
         {
             {1443, wxS("150.5"), Holds<CBanknote>([](const CBanknote& b) { return b.GetWidth() == 150.5f; })},
             {1444, wxS("75.25"), Holds<CBanknote>([](const CBanknote& b) { return b.GetHeight() == 75.25f; })},
             {1442, wxS("Portrait / Landscape"),
              Holds<CBanknote>([](const CBanknote& b) { return b.GetOrientation() == 2; })},
             {1435, wxS("Polymer"),
              Holds<CBanknote>([](const CBanknote& b) { return b.GetMaterial() == wxS("Polymer"); })},
             {1184, wxS("AB 123456"),
              Holds<CBanknote>([](const CBanknote& b) { return b.GetSerialNumber() == wxS("AB 123456"); })},
             {1332, wxS("Mario Draghi"),
              Holds<CBanknote>([](const CBanknote& b) { return b.GetSignatory() == wxS("Mario Draghi"); })},
             {1369, wxS("P-1"), Holds<CBanknote>([](const CBanknote& b) { return b.GetKrause() == wxS("P-1"); })},
         }},
        {"book", kKindBook, Make<CBook>(), PrintedEdits()},
        {"poster", kKindPoster, Make<CPoster>(), PrintedEdits()},
        {"stamp",
         kKindStamp,
         Make<CStamp>(),
         {
             {1002, wxS("Owl"), Holds<CStamp>([](const CStamp& s) { return s.GetTitle() == wxS("Owl"); })},
             {1003, wxS("0.35"), Holds<CStamp>([](const CStamp& s) { return s.GetNominal() == 0.35; })},
             {1007, wxS("France"), Holds<CStamp>([](const CStamp& s) { return s.GetCountry() == wxS("France"); })},
             {1006, wxS("Euro"), Holds<CStamp>([](const CStamp& s) { return s.GetCurrency() == wxS("Euro"); })},
             {1032, wxS("1"), Holds<CStamp>([](const CStamp& s) { return s.IsYearSet(); })},
             {1012, wxS("1980"), Holds<CStamp>([](const CStamp& s) { return s.GetYearValue() == 1980; })},
             {1085, wxS("1"), Holds<CStamp>([](const CStamp& s) { return s.IsInSouvenirSheet() == 1; })},
             {1009, wxS("Birds"), Holds<CStamp>([](const CStamp& s) { return s.GetCategory() == wxS("Birds"); })},
             {1011, wxS("Berlin"), Holds<CStamp>([](const CStamp& s) { return s.GetPostmark() == wxS("Berlin"); })},
         }},
        {"disc",
         kKindDisc,
         Make<CDisc>(),
         {
             {1002, wxS("Kind of Blue"),
              Holds<CDisc>([](const CDisc& d) { return d.GetTitle() == wxS("Kind of Blue"); })},
             {1485, wxS("DVD"), Holds<CDisc>([](const CDisc& d) { return d.GetType() == wxS("DVD"); })},
             {1096, wxS("1"), Holds<CDisc>([](const CDisc& d) { return d.IsAudio() == 1; })},
             {1108, wxS("1"), Holds<CDisc>([](const CDisc& d) { return d.IsVideo() == 1; })},
             {1113, wxS("1"), Holds<CDisc>([](const CDisc& d) { return d.IsData() == 1; })},
             {1486, wxS("C60"), Holds<CDisc>([](const CDisc& d) { return d.GetCapacity() == wxS("C60"); })},
         }},
        {"movie",
         kKindMovie,
         Make<CMovie>(),
         {
             {1002, wxS("Ran"), Holds<CMovie>([](const CMovie& m) { return m.GetTitle() == wxS("Ran"); })},
             {1005, wxS("乱"), Holds<CMovie>([](const CMovie& m) { return m.GetOrigTitle() == wxS("乱"); })},
             {1007, wxS("France"), Holds<CMovie>([](const CMovie& m) { return m.GetCountry() == wxS("France"); })},
             // an unset year that is changed becomes a set one
             {1012, wxS("1985"),
              Holds<CMovie>([](const CMovie& m) { return m.IsYearSet() && m.GetYearValue() == 1985; })},
             {1487, wxS("Kurosawa"),
              Holds<CMovie>([](const CMovie& m) { return m.GetDirector() == wxS("Kurosawa"); })},
             {1488, wxS("Silberman"),
              Holds<CMovie>([](const CMovie& m) { return m.GetProducer() == wxS("Silberman"); })},
             {1489, wxS("Takemitsu"),
              Holds<CMovie>([](const CMovie& m) { return m.GetComposer() == wxS("Takemitsu"); })},
             {1491, wxS("Drama"), Holds<CMovie>([](const CMovie& m) { return m.GetGenre() == wxS("Drama"); })},
             {1120, wxS("Japanese"),
              Holds<CMovie>([](const CMovie& m) { return m.GetLanguage() == wxS("Japanese"); })},
             {1097, wxS("1"), Holds<CMovie>([](const CMovie& m) { return m.IsColored() == 1; })},
             {1184, wxS("162"), Holds<CMovie>([](const CMovie& m) { return m.GetRuntime() == 162; })},
             {1185, wxS("12"), Holds<CMovie>([](const CMovie& m) { return m.GetBudget() == 12; })},
         }},
        {"medal",
         kKindMedal,
         Make<CMedal>(),
         {
             {1002, wxS("Order"), Holds<CMedal>([](const CMedal& m) { return m.GetTitle() == wxS("Order"); })},
             {1012, wxS("1945"),
              Holds<CMedal>([](const CMedal& m) { return m.IsYearSet() && m.GetYearValue() == 1945; })},
             {1485, wxS("Badge"), Holds<CMedal>([](const CMedal& m) { return m.GetType() == wxS("Badge"); })},
             {1098, wxS("1"), Holds<CMedal>([](const CMedal& m) { return m.IsCivil() == 1; })},
             {1490, wxS("Sport"), Holds<CMedal>([](const CMedal& m) { return m.GetCategory() == wxS("Sport"); })},
             {1492, wxS("Mint of Paris"),
              Holds<CMedal>([](const CMedal& m) { return m.GetManufacturedBy() == wxS("Mint of Paris"); })},
             {1186, wxS("1940"), Holds<CMedal>([](const CMedal& m) {
                  // The set flag is asked first, because a year number can also stay behind under
                  // a year that is not set.
                  return m.GetManufacturedFrom().IsSet() && m.GetManufacturedFrom().GetYear() == 1940;
              })},
             {1185, wxS("1950"), Holds<CMedal>([](const CMedal& m) {
                  return m.GetManufacturedTo().IsSet() && m.GetManufacturedTo().GetYear() == 1950;
              })},
             {1087, wxS("5000"), Holds<CMedal>([](const CMedal& m) { return m.GetTotalAwarded() == 5000; })},
             {1493, wxS("A. Person"),
              Holds<CMedal>([](const CMedal& m) { return m.GetAwardedTo() == wxS("A. Person"); })},
             {1004, wxS("No. 17"),
              Holds<CMedal>([](const CMedal& m) { return m.GetEngravingString() == wxS("No. 17"); })},
             {1007, wxS("Germany"), Holds<CMedal>([](const CMedal& m) { return m.GetCountry() == wxS("Germany"); })},
             {1435, wxS("Bronze"), Holds<CMedal>([](const CMedal& m) { return m.GetMaterial() == wxS("Bronze"); })},
         }},
    };
}

} // namespace

// Fills the page of each kind, saves it and applies it once, then asks the item for every edited
// value. SaveControls takes the texts from the controls and refuses unreadable ones; ApplyToItem
// compares with the item, writes the differences and tells whether there were any.
TEST_F(KindPagesTest, EveryFieldOfEveryKindIsWrittenBack)
{
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        MakeCollection(c.kind);
        CCatalogItem* item = c.make(*this);
        CFieldRowPage* page = Open(*item);
        ASSERT_TRUE(page);
        // All edits are made before the single save, so the checks below see the end state. An
        // edit that undid an earlier one, such as a year number that cleared its flag, would be
        // caught.
        for (const ControlEdit& edit : c.edits)
            SetControl(*page, edit.id, edit.value);
        ASSERT_TRUE(page->SaveControls());
        EXPECT_TRUE(page->ApplyToItem(*item));
        for (const ControlEdit& edit : c.edits)
            EXPECT_TRUE(edit.holds(*item)) << edit.id << " " << edit.value;
        // written once: the same again changes nothing
        EXPECT_FALSE(page->ApplyToItem(*item));
        // No control of the page found its text unreadable, so no message went to the user.
        EXPECT_TRUE(RecordingHost::Messages().empty());
    }
}

// Offers each of the eight pages to a collection of each of the eight kinds. Of the 64 pairs the
// eight with equal kinds must be accepted and the other 56 refused.
TEST_F(KindPagesTest, EachPageServesItsCollectionKindOnly)
{
    struct Case
    {
        CollectionKind kind;
        // Makes a new page for each question, so that an accepted SetItem leaves nothing behind
        // for the next one.
        std::function<std::unique_ptr<CItemPage>()> make;
    };
    const Case pages[] = {
        {kKindCoin, [] { return std::make_unique<CItemPageCoinInfo>(); }},
        {kKindBanknote, [] { return std::make_unique<CItemPageBanknoteInfo>(); }},
        {kKindPoster, [] { return std::make_unique<CItemPagePoster>(); }},
        {kKindStamp, [] { return std::make_unique<CItemPageStamp>(); }},
        {kKindBook, [] { return std::make_unique<CItemPageBook>(); }},
        {kKindDisc, [] { return std::make_unique<CItemPageDisc>(); }},
        {kKindMovie, [] { return std::make_unique<CItemPageMovie>(); }},
        {kKindMedal, [] { return std::make_unique<CItemPageMedal>(); }},
    };
    // Indexed below by the number of the kind, so the order here must follow the values of
    // CollectionKind. It is not the order of the pages above, where the book comes after the stamp
    // only by the same rule; a kind inserted in the enum needs its line in the same place here.
    const std::function<CCatalogItem*()> items[] = {
        [] { return new CCoin; },  [] { return new CBanknote; }, [] { return new CPoster; }, [] { return new CStamp; },
        [] { return new CBook; },  [] { return new CDisc; },     [] { return new CMovie; },  [] { return new CMedal; },
    };
    for (const Case& page : pages)
        for (CollectionKind kind : {kKindCoin, kKindBanknote, kKindPoster, kKindStamp, kKindBook, kKindDisc,
                                    kKindMovie, kKindMedal}) {
            MakeCollection(kind);
            // The item fits the collection in each round, so a refusal comes from the kind of the
            // page alone. It is held by the unique_ptr and is not added to the collection, which
            // would own it too.
            std::unique_ptr<CCatalogItem> item(items[kind]());
            EXPECT_EQ(page.make()->SetItem(collection.get(), item.get()), kind == page.kind)
                << int(page.kind) << " offered " << int(kind);
            // no collection, no page
            EXPECT_FALSE(page.make()->SetItem(nullptr, item.get()));
        }
    // a page the user never opened writes nothing
    MakeCollection(kKindStamp);
    // The stamp lives on the stack and is never added to the collection for the same reason. The
    // page takes it with SetItem, but Initialise is not called, so there are no controls to read.
    CStamp stamp;
    CItemPageStamp unopened;
    ASSERT_TRUE(unopened.SetItem(collection.get(), &stamp));
    // Changed after the page took the item. If the unopened page wrote back what it knew at
    // SetItem, this title would be lost, and the last check would see it.
    stamp.SetTitleText(wxS("changed meanwhile"));
    EXPECT_FALSE(unopened.ApplyToItem(stamp));
    EXPECT_EQ(stamp.GetTitle(), wxS("changed meanwhile"));
    // a coin in a banknote collection is no banknote
    MakeCollection(kKindBanknote);
    // Here the kind of the collection suits the page and the class of the item does not, the
    // opposite of the loop above. Both have to match.
    CCoin coin;
    EXPECT_FALSE(CItemPageBanknoteInfo().SetItem(collection.get(), &coin));
}

// Floats that the old six digits would round, raw flags, an unset year with a number, an
// orientation outside the list: OK after a look writes nothing at all.
TEST_F(KindPagesTest, LookingAndOkChangesNothing)
{
    struct Case
    {
        const char* name;
        CollectionKind kind;
        std::function<CCatalogItem*(KindPagesTest&)> make;
    };
    // Values shared by the kinds that have a year and a country. It works on the base class
    // CCollectible and captures nothing, so the cases can copy it freely.
    auto stamped = [](CCollectible& c) {
        // SetYear also marks the year as set, so the flag has to be cleared after it. The other
        // way round the year would come out as set.
        c.SetYear(1999);
        c.SetYearFlag(false); // a number kept under an unset year
        // No line of the country list has this text, so the picker has to keep a country it cannot
        // find there instead of emptying it.
        c.SetCountry(wxS("n/a"));
        c.SetTitleText(wxS("two\nlines")); // more than a single-line field shows
    };
    const Case cases[] = {
        {"coin", kKindCoin, [](KindPagesTest& t) -> CCatalogItem* {
             return t.Add<CCoin>([](CCoin& c) {
                 // With six significant digits this would show as 12.3457 and read back as another
                 // float, which would then count as an edit.
                 c.SetWeight(12.345678f);
                 c.SetDiameter(0.1f);
                 // NaN is not equal even to itself, so a page that compared old and new number
                 // with == would report a change each time.
                 c.SetThickness(std::numeric_limits<float>::quiet_NaN());
                 // A text with six fixed decimals would show this as 0.000000 and write back zero.
                 c.SetReversRotation(1e-7f);
                 c.SetHerdType(wxS("smooth"));
             });
         }},
        {"banknote", kKindBanknote, [](KindPagesTest& t) -> CCatalogItem* {
             return t.Add<CBanknote>([](CBanknote& b) {
                 b.SetWidth(123.456789f);
                 // The largest finite float. A text rounded upwards would read back as infinity.
                 b.SetHeight(3.4028235e38f);
                 b.SetOrientation(4);
             });
         }},
        {"book", kKindBook, [stamped](KindPagesTest& t) -> CCatalogItem* {
             return t.Add<CBook>([stamped](CBook& b) {
                 stamped(b);
                 // The flags here are raw numbers that are neither 0 nor 1. A ticked box read back
                 // plainly would turn them into 1.
                 b.SetAuthorSignature(-1);
                 b.SetLanguage(wxS("english"));
             });
         }},
        {"stamp", kKindStamp, [stamped](KindPagesTest& t) -> CCatalogItem* {
             return t.Add<CStamp>([stamped](CStamp& s) {
                 stamped(s);
                 // As a double this sum is 0.30000000000000004, which takes 17 significant digits
                 // to write. Shown as 0.3 it would read back as a different number.
                 s.SetNominal(0.1 + 0.2);
                 s.SetInSouvenirSheet(0xFFFFFFFF);
                 // The currency list has "Euro". A picker that matched without case and wrote its
                 // own line back would change the spelling.
                 s.SetCurrency(wxS("euro"));
             });
         }},
        {"disc", kKindDisc, [](KindPagesTest& t) -> CCatalogItem* {
             return t.Add<CDisc>([](CDisc& d) {
                 d.SetAudio(0xFFFFFFFF);
                 d.SetVideo(2);
                 // Only the highest bit is set, so the value is negative when taken as a signed
                 // number, yet it is still not zero.
                 d.SetData(0x80000000);
             });
         }},
        {"movie", kKindMovie, [stamped](KindPagesTest& t) -> CCatalogItem* {
             return t.Add<CMovie>([stamped](CMovie& m) {
                 stamped(m);
                 m.SetColored(0xFFFFFFFF);
                 // A negative runtime makes no sense to a user but is what the item holds, so
                 // looking at it must not correct or refuse it.
                 m.SetRuntime(-5);
             });
         }},
        {"medal", kKindMedal, [](KindPagesTest& t) -> CCatalogItem* {
             return t.Add<CMedal>([](CMedal& m) {
                 m.SetCivil(0xFFFFFFFF);
                 // Set and then cleared, so the item has had a year here and the page must still
                 // treat it as absent.
                 m.GetManufacturedTo().Set(1960);
                 m.GetManufacturedTo().Clear();
                 m.SetCategory(wxS("Valour"));
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeCollection(c.kind);
        CCatalogItem* item = c.make(*this);
        // Taken before the sheet is built, so a change made merely by opening or filling the page
        // is found as well. The name hides the fixture's host pointer inside this loop.
        const std::vector<uint8_t> before = Bytes(*item);
        CFieldRowPage* page = Open(*item);
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->SaveControls());
        // The controls were saved, so the page did compare its texts with the item; it must find
        // them equal.
        EXPECT_FALSE(page->ApplyToItem(*item));
        // a move away and back, as the sheet does it
        page->MarkModified();
        // Being marked as modified only makes the page look again. Whether something is written
        // still depends on the comparison.
        EXPECT_FALSE(page->ApplyToItem(*item));
        // The page is filled a second time from the same item, which must give the same texts as
        // the first filling did.
        page->SetItem(collection.get(), item);
        page->Reload();
        ASSERT_TRUE(page->SaveControls());
        EXPECT_FALSE(page->ApplyToItem(*item));
        // The return values above are the page's own word. The bytes prove that the item is
        // untouched, including fields that the page does not show.
        EXPECT_EQ(Bytes(*item), before);
    }
}

// The shortest text that reads back as the same float is shown. Widened to a double, 0.1f is about
// 0.100000001490116, and that tail must not reach the user.
TEST_F(KindPagesTest, FloatsShowInTheirShortestText)
{
    MakeCollection(kKindCoin);
    CCoin* coin = Add<CCoin>([](CCoin& c) {
        c.SetWeight(12.345678f);
        c.SetDiameter(0.1f);
    });
    CFieldRowPage* page = Open(*coin);
    ASSERT_TRUE(page);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(page->GetRowControl(1087))->GetValue(), wxS("12.345678"));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(page->GetRowControl(1184))->GetValue(), wxS("0.1"));
    // an edit that reads as another number is written; one that is none is refused
    SetControl(*page, 1087, wxS("12.5"));
    SetControl(*page, 1184, wxS("abc"));
    // One unreadable field holds back the whole save, and exactly one message tells of it. The
    // good edit of the weight stays in its control, so it need not be typed again before the
    // second try.
    EXPECT_FALSE(page->SaveControls());
    EXPECT_EQ(RecordingHost::Messages().size(), 1u);
    SetControl(*page, 1184, wxS("0.1"));
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*coin));
    EXPECT_EQ(coin->GetWeight(), 12.5f);
    // The text is back to what was shown at first, so the diameter keeps its exact float while the
    // weight changes.
    EXPECT_EQ(coin->GetDiameter(), 0.1f);
}

// Any number other than zero shows as ticked. An untouched box leaves the raw number alone, and a
// box that was changed writes a plain 0 or 1.
TEST_F(KindPagesTest, FlagsShowTickedAndWriteOnlyAChange)
{
    MakeCollection(kKindDisc);
    CDisc* disc = Add<CDisc>([](CDisc& d) {
        d.SetAudio(0xFFFFFFFF);
        d.SetVideo(0xFFFFFFFF);
    });
    CFieldRowPage* page = Open(*disc);
    ASSERT_TRUE(page);
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(page->GetRowControl(1096))->GetValue());
    // The data flag was not set up, so it is still zero and its box is empty.
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(page->GetRowControl(1113))->GetValue());
    SetControl(*page, 1108, wxS("0"));
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*disc));
    // The audio box stayed ticked, so its number is not tidied up to 1, although the same save
    // wrote the video flag next to it.
    EXPECT_EQ(disc->IsAudio(), 0xFFFFFFFFu);
    EXPECT_EQ(disc->IsVideo(), 0u);
}

// Walks one book through the states of the box in turn. Each step starts from what the last one
// wrote, so the order of the blocks matters.
TEST_F(KindPagesTest, YearBoxDecidesWhetherTheYearIsSet)
{
    MakeCollection(kKindBook);
    // SetYear alone also sets the flag, so the page opens with the box ticked and the edit
    // enabled.
    CBook* book = Add<CBook>([](CBook& b) { b.SetYear(1984); });
    CFieldRowPage* page = Open(*book);
    ASSERT_TRUE(page);
    wxWindow* year = page->GetRowControl(1012);
    EXPECT_TRUE(year->IsThisEnabled());
    // unticking disables the edit; OK keeps the number but not the year
    auto* box = dynamic_cast<wxCheckBox*>(page->GetRowControl(1032));
    box->SetValue(false);
    // SetValue on a check box sends no event, so the click is made by hand and run through the
    // box's handler. This is what makes the page enable or disable the year edit.
    wxCommandEvent click(wxEVT_CHECKBOX, 1032);
    click.SetInt(0);
    click.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(year->IsThisEnabled());
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*book));
    EXPECT_FALSE(book->IsYearSet());
    // The number outlives the flag, so ticking the box again could bring the same year back.
    EXPECT_EQ(book->GetYearValue(), 1984);

    // ticked again with another number: the number first, then the flag
    box->SetValue(true);
    click.SetInt(1);
    box->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(year->IsThisEnabled());
    SetControl(*page, 1012, wxS("2001"));
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*book));
    EXPECT_TRUE(book->IsYearSet());
    EXPECT_EQ(book->GetYearValue(), 2001);

    // a new number under an unticked box is kept, the year stays unset
    box->SetValue(false);
    // This time no click event is sent, so the page must read the state of the box itself when it
    // saves and not rely on having seen the click. The expected result is 1700 stored with the
    // flag off.
    SetControl(*page, 1012, wxS("1700"));
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*book));
    EXPECT_FALSE(book->IsYearSet());
    EXPECT_EQ(book->GetYearValue(), 1700);
}

// A medal has no box for its year. The text alone decides: empty or the empty-year text in either
// case means no year, and a number means that year.
TEST_F(KindPagesTest, MedalYearsAreTexts)
{
    MakeCollection(kKindMedal);
    struct Case
    {
        const wxChar* typed;
        bool set;
        int year;
    };
    const Case cases[] = {
        {wxS(""), false, 0}, {wxS("N/A"), false, 0}, {wxS("n/a"), false, 0}, {wxS("1914"), true, 1914},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each round adds a new medal to the same collection with both years set, so an empty text
        // has something to clear.
        CMedal* medal = Add<CMedal>([](CMedal& m) {
            m.SetYear(1918);
            m.GetManufacturedFrom().Set(1917);
        });
        CFieldRowPage* page = Open(*medal);
        ASSERT_TRUE(page);
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(page->GetRowControl(1012))->GetValue(), wxS("1918"));
        // The end of the manufacture was never set, so its field shows the empty-year text and not
        // a zero or a blank.
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(page->GetRowControl(1185))->GetValue(), wxS("N/A"));
        // The year of the award and the start of the manufacture get the same text, because they
        // are stored in different ways and must follow the same rule.
        SetControl(*page, 1012, c.typed);
        SetControl(*page, 1186, c.typed);
        ASSERT_TRUE(page->SaveControls());
        page->ApplyToItem(*medal);
        EXPECT_EQ(medal->IsYearSet(), c.set);
        EXPECT_EQ(medal->GetManufacturedFrom().IsSet(), c.set);
        // The number is only compared for a set year. What is left under a cleared one is not laid
        // down here.
        if (c.set) {
            EXPECT_EQ(medal->GetYearValue(), c.year);
            EXPECT_EQ(medal->GetManufacturedFrom().GetYear(), c.year);
        }
    }
    // emptying an absent year is no change
    CMedal* medal = Add<CMedal>();
    // This medal has no years at all. An empty field differs from the shown empty-year text, yet
    // both mean an absent year, so nothing is to be written.
    CFieldRowPage* page = Open(*medal);
    SetControl(*page, 1185, wxS(""));
    ASSERT_TRUE(page->SaveControls());
    EXPECT_FALSE(page->ApplyToItem(*medal));
}

// The empty-year text is matched without case by Unicode's rules, not by a code page's bytes.
TEST_F(KindPagesTest, EmptyYearTextMatchesWithoutCase)
{
    // This key is not among the switches the fixture looks after, so the test saves it here and
    // writes it back at its end.
    const wxString saved = GetSettingString(wxS("Settings"), wxS("EmptyYear"), wxS("N/A"));
    WriteSettingString(wxS("Settings"), wxS("EmptyYear"), wxS("ÅR ØDE"));
    MakeCollection(kKindMedal);
    // Only the year is set, so the page opens with one real year and with absent ones that show
    // the new text.
    CMedal* medal = Add<CMedal>([](CMedal& m) { m.SetYear(1918); });
    CFieldRowPage* page = Open(*medal);
    ASSERT_TRUE(page);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(page->GetRowControl(1186))->GetValue(), wxS("ÅR ØDE"));
    // the same absent year in other letters is no change
    SetControl(*page, 1186, wxS("År Øde"));
    ASSERT_TRUE(page->SaveControls());
    EXPECT_FALSE(page->ApplyToItem(*medal));
    // and clears a year that is set
    SetControl(*page, 1012, wxS("år øde"));
    // Here å and ø are small too. The text before it differed from the setting in plain ASCII
    // letters only, so this is the step that needs real Unicode case rules.
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*medal));
    EXPECT_FALSE(medal->IsYearSet());
    WriteSettingString(wxS("Settings"), wxS("EmptyYear"), saved);
}

// The stored number is the index of the line: 0 is the first line and 3 the last. Numbers outside
// that range show no selection and stay as they are until the user picks a line.
TEST_F(KindPagesTest, BanknoteOrientationIsTheLineIndex)
{
    MakeCollection(kKindBanknote);
    // Covers all four lines and one number beyond each end of the list.
    for (int32_t orientation : {0, 1, 2, 3, 4, -1}) {
        SCOPED_TRACE(orientation);
        CBanknote* note = Add<CBanknote>([orientation](CBanknote& b) { b.SetOrientation(orientation); });
        CFieldRowPage* page = Open(*note);
        ASSERT_TRUE(page);
        auto* list = dynamic_cast<CReferenceCombo*>(page->GetRowControl(1442));
        ASSERT_EQ(list->GetCount(), 4u);
        EXPECT_EQ(list->GetString(0), wxS("Portrait"));
        EXPECT_EQ(list->GetString(2), wxS("Portrait / Landscape"));
        EXPECT_EQ(list->GetSelection(), orientation >= 0 && orientation <= 3 ? orientation : wxNOT_FOUND);
        ASSERT_TRUE(page->SaveControls());
        // For 4 and -1 nothing is selected, and saving must not take this for a choice of its own:
        // writing wxNOT_FOUND would turn the 4 into -1.
        EXPECT_FALSE(page->ApplyToItem(*note));
        // Picks a line that differs from the present one, so that a change is certain: 3 goes to
        // 0, and everything else, 4 and -1 included, goes to 3.
        const int other = orientation == 3 ? 0 : 3;
        list->SetSelection(other);
        ASSERT_TRUE(page->SaveControls());
        EXPECT_TRUE(page->ApplyToItem(*note));
        EXPECT_EQ(note->GetOrientation(), other);
    }
}

// Checks each built-in list with its switch on and off. The items are blank and alone in their
// collection, so the tested line can only come from the built-in list.
TEST_F(KindPagesTest, DefaultListsFollowTheirSettingsAndComeOnce)
{
    struct Case
    {
        const char* name;
        CollectionKind kind;
        // One key can serve several pages: the materials of coins, banknotes and medals hang on
        // the same switch, and so do the languages of books and posters.
        const wxChar* key;
        int id;
        const wxChar* line; // a line of the built-in list
        std::function<CCatalogItem*(KindPagesTest&)> make;
    };
    const Case cases[] = {
        {"herd", kKindCoin, wxS("AddDefaultCoinHerdTypes"), 1438, wxS("Milled"), Make<CCoin>()},
        {"coin material", kKindCoin, wxS("AddDefaultMaterials"), 1435, wxS("Virenium"), Make<CCoin>()},
        {"note material", kKindBanknote, wxS("AddDefaultMaterials"), 1435, wxS("Tyvek"), Make<CBanknote>()},
        {"book language", kKindBook, wxS("AddDefaultBookLanguages"), 1120, wxS("Dutch"), Make<CBook>()},
        {"poster language", kKindPoster, wxS("AddDefaultBookLanguages"), 1120, wxS("Latin"), Make<CPoster>()},
        {"disc type", kKindDisc, wxS("AddDefaultDiscType"), 1485, wxS("Blu-ray"), Make<CDisc>()},
        {"capacity", kKindDisc, wxS("AddDefaultDiscCapacity"), 1486, wxS("45 minutes per side (C90)"),
         Make<CDisc>()},
        {"genre", kKindMovie, wxS("AddDefaultMovieGenres"), 1491, wxS("Film-Noir"), Make<CMovie>()},
        {"movie language", kKindMovie, wxS("AddDefaultMovieLanguages"), 1120, wxS("Czech"), Make<CMovie>()},
        {"award type", kKindMedal, wxS("AddDefaultAwardTypes"), 1485, wxS("State decoration"), Make<CMedal>()},
        {"medal material", kKindMedal, wxS("AddDefaultMaterials"), 1435, wxS("Bronze"), Make<CMedal>()},
        {"category", kKindMedal, wxS("AddDefaultAwardCategories"), 1490, wxS("Navy"), Make<CMedal>()},
    };
    for (const Case& c : cases)
        for (bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (on ? " on" : " off"));
            // Written before the page is opened, since the lists are filled from then on. Each
            // round writes its own key, so a value left by the round before does no harm.
            WriteSettingInt(wxS("Settings"), c.key, on ? 1 : 0);
            MakeCollection(c.kind);
            CCatalogItem* item = c.make(*this);
            CFieldRowPage* page = Open(*item);
            ASSERT_TRUE(page);
            // a move to the same item refills
            page->MarkModified();
            // The return value does not matter here. The call is one step of the move that makes
            // the page fill its lists again, when lines added twice would show.
            page->ApplyToItem(*item);
            page->SetItem(collection.get(), item);
            page->Reload();
            const std::vector<wxString> lines = ComboLines(page->GetRowControl(c.id));
            EXPECT_EQ(CountOf(lines, c.line), on ? 1u : 0u);
            // the empty line, once
            EXPECT_EQ(CountOf(lines, wxString()), 1u);
            // A set drops repeated lines, so equal sizes mean that the whole list is free of
            // duplicates, not just the one line tested above.
            EXPECT_EQ(std::set<wxString>(lines.begin(), lines.end()).size(), lines.size());
        }
}

// Lists are gathered from all items of the collection, not just from the one shown. Equal texts
// are merged, but texts that differ in case stay apart.
TEST_F(KindPagesTest, SuggestionsComeFromEveryCollectibleOnce)
{
    // "Latin" is also a built-in language, so the default list is switched off to make sure that
    // the one found comes from the books.
    WriteSettingInt(wxS("Settings"), wxS("AddDefaultBookLanguages"), 0);
    MakeCollection(kKindBook);
    for (const wxChar* publisher : {wxS("Gollancz"), wxS("Ace"), wxS("Gollancz"), wxS(""), wxS("ace")})
        Add<CBook>([publisher](CBook& b) {
            b.SetPublisher(publisher);
            b.SetLanguage(wxS("Latin"));
        });
    // Two books from the list of all items, between which the page is moved further down.
    CBook* first = dynamic_cast<CBook*>(collection->GetAllItems()->GetAt(0));
    CBook* second = dynamic_cast<CBook*>(collection->GetAllItems()->GetAt(1));
    CFieldRowPage* page = Open(*first);
    ASSERT_TRUE(page);
    std::vector<wxString> lines = ComboLines(page->GetRowControl(1118));
    // The order of the lines in the control is not part of this test. Sorted by character code,
    // capitals come before small letters, so "ace" ends up last.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<wxString>{wxS(""), wxS("Ace"), wxS("Gollancz"), wxS("ace")}));
    EXPECT_EQ(CountOf(ComboLines(page->GetRowControl(1120)), wxS("Latin")), 1u);

    // a publisher typed here is offered once the sheet moved on, and only once
    SetControl(*page, 1118, wxS("Tor"));
    // Moves from the first book to the second, back to the first and to the second again.
    // Repeating it shows that a new text is not added once more on each visit.
    for (int move = 0; move < 3; ++move) {
        page->MarkModified();
        page->ApplyToItem(move % 2 ? *second : *first);
        page->SetItem(collection.get(), move % 2 ? first : second);
        page->Reload();
    }
    lines = ComboLines(page->GetRowControl(1118));
    EXPECT_EQ(CountOf(lines, wxS("Tor")), 1u);
    // The four lines from before and "Tor".
    EXPECT_EQ(lines.size(), 5u);
    // the auto-completion offers it too
    const auto& candidates = page->GetAutoComplete(1118)->GetCandidates();
    // The auto-completion keeps its own candidates, which have to be brought up to date along with
    // the lines of the combo.
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), wxS("Tor")), 1);
    // no list opened while the page filled itself
    EXPECT_FALSE(page->GetAutoComplete(1118)->IsListShown());
}

// The built-in signatories are offered only if both country and currency fit. Both are matched
// without case, and the country in several spellings: "eu" with "EURO" counts, "Germany" with
// "Euro" does not.
TEST_F(KindPagesTest, EuroNotesOfferTheSignatories)
{
    struct Case
    {
        const wxChar* country;
        const wxChar* currency;
        bool offered;
    };
    const Case cases[] = {
        {wxS("European Union"), wxS("Euro"), true}, {wxS("eu"), wxS("EURO"), true},
        {wxS("e.u."), wxS("euro"), true},           {wxS("Germany"), wxS("Euro"), false},
        {wxS("EU"), wxS("Mark"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        MakeCollection(kKindBanknote);
        CBanknote* note = Add<CBanknote>([&c](CBanknote& b) {
            b.SetCountry(c.country);
            b.SetCurrency(c.currency);
        });
        CFieldRowPage* page = Open(*note);
        ASSERT_TRUE(page);
        // The only note in the collection has no signatory of its own, so the name cannot have
        // been gathered from an item.
        EXPECT_EQ(CountOf(ComboLines(page->GetRowControl(1332)), wxS("Mario Draghi")), c.offered ? 1u : 0u);
    }
}

// The category list has two halves, civil and military, and the box chooses between them. Each
// half joins its built-in lines with the categories of those medals in the collection whose flag
// agrees.
TEST_F(KindPagesTest, MedalCategoriesFollowTheCivilBox)
{
    MakeCollection(kKindMedal);
    Add<CMedal>([](CMedal& m) {
        m.SetCivil(1);
        m.SetCategory(wxS("Science"));
    });
    Add<CMedal>([](CMedal& m) {
        m.SetCivil(0);
        m.SetCategory(wxS("Valour"));
    });
    CMedal* medal = Add<CMedal>([](CMedal& m) {
        // A raw flag that is not 1 still counts as civil, so "Sport" must appear in the civil
        // half.
        m.SetCivil(0xFFFFFFFF);
        m.SetCategory(wxS("Sport"));
    });
    CFieldRowPage* page = Open(*medal);
    ASSERT_TRUE(page);
    // Reads the control anew on each call, so it gives the list as it is after the latest click.
    auto sorted = [&] {
        std::vector<wxString> lines = ComboLines(page->GetRowControl(CItemPageMedal::kCategoryId));
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    // "Science" and "Sport" come from the medals above and the other three from the built-in list.
    // "Valour" must be missing, because its medal is not civil.
    const std::vector<wxString> civil{wxS(""),       wxS("Entertainment"), wxS("Literature"),
                                      wxS("Olympic Games"), wxS("Science"), wxS("Sport")};
    const std::vector<wxString> military{wxS(""), wxS("Air force"), wxS("Army"), wxS("Navy"), wxS("Valour")};
    EXPECT_EQ(sorted(), civil);
    auto* box = dynamic_cast<wxCheckBox*>(page->GetRowControl(CItemPageMedal::kCivilId));
    // Sets the box and then sends the event that a real click would have sent, since SetValue
    // alone would leave the list as it was.
    auto click = [&](bool ticked) {
        box->SetValue(ticked);
        wxCommandEvent event(wxEVT_CHECKBOX, CItemPageMedal::kCivilId);
        event.SetInt(ticked);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    };
    click(false);
    EXPECT_EQ(sorted(), military);
    // the typed category stays in the field
    EXPECT_EQ(dynamic_cast<wxComboBox*>(page->GetRowControl(CItemPageMedal::kCategoryId))->GetValue(), wxS("Sport"));
    // Going back must restore the same list, with nothing left over from the military half and
    // nothing added twice.
    click(true);
    EXPECT_EQ(sorted(), civil);
}

// Runs the real sheet modally, unlike the other tests, because a picture and the final layout need
// it painted on the screen.
TEST_F(KindPagesTest, ScreenshotsOfCoinAndMedalPages)
{
    struct Case
    {
        CollectionKind kind;
        const wxChar* file;
        std::function<CCatalogItem*(KindPagesTest&)> make;
    };
    const Case cases[] = {
        {kKindCoin, wxS("editor_coin_info.png"),
         [](KindPagesTest& t) -> CCatalogItem* {
             return t.Add<CCoin>([](CCoin& c) {
                 c.SetTitleText(wxS("2 Euro"));
                 c.SetWeight(8.5f);
                 c.SetDiameter(25.75f);
                 c.SetThickness(2.2f);
                 c.SetReversRotation(180);
                 c.SetHerdType(wxS("Finely ribbed with edge lettering"));
                 c.SetMaterial(wxS("Cupronickel (75% copper, 25% nickel)"));
                 c.SetKrause(wxS("KM# 1213"));
             });
         }},
        {kKindMedal, wxS("editor_medal.png"),
         [](KindPagesTest& t) -> CCatalogItem* {
             return t.Add<CMedal>([](CMedal& m) {
                 m.SetTitleText(wxS("Medal of Honour"));
                 m.SetYear(1944);
                 m.SetType(wxS("Medal"));
                 m.SetCountry(wxS("France"));
                 m.SetCategory(wxS("Army"));
                 m.SetMaterial(wxS("Bronze"));
                 m.SetManufacturedBy(wxS("Mint of Paris"));
                 m.GetManufacturedFrom().Set(1940);
                 m.GetManufacturedTo().Set(1946);
                 m.SetTotalAwarded(1200);
                 m.SetAwardedTo(wxS("A. Soldier"));
                 m.SetEngravingString(wxS("For bravery"));
             });
         }},
    };
    // Only the growth of the count is tested below, so messages from earlier tests do not matter.
    const int criticals = GtkCriticalCount();
    // the sheet opens where the settings say: at its default size for these pictures
    const wxRect placement = SheetPlacement(wxS("DlgItemCollectible"), wxSize(650, 500));
    SetSheetPlacement(wxS("DlgItemCollectible"), wxRect(40, 40, 650, 500));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MakeCollection(c.kind);
        CCatalogItem* item = c.make(*this);
        CFieldRowPage* page = Open(*item);
        ASSERT_TRUE(page);
        // The notebook wants a position and not a pointer. The page came from this very sheet, so
        // the search is sure to end.
        size_t index = 0;
        while (sheet->GetItemPage(index) != page)
            ++index;
        // the sheet runs as the program runs it; once it is on the screen with the page shown
        // and painted, its picture is taken and it is closed
        wxImage picture;
        wxRect canvas;
        int widest = 0;
        // Has to be registered before RunSheet, which does not return until the sheet is closed.
        // Everything that needs the sheet on the screen is therefore done in this callback and
        // carried out through the captured variables.
        WhenSheetShown([&](CPropertySheetDlg& shown) {
            shown.GetBookCtrl()->SetSelection(index);
            picture = CaptureWindow(&shown);
            // Measured while the sheet is shown, in the same state as the picture, and compared
            // with the right edge of the widest control after the sheet has closed.
            canvas = page->GetCanvas()->GetClientRect();
            for (const CFieldRow& row : page->GetTable().rows)
                if (wxWindow* control = page->GetRowControl(row.id))
                    widest = std::max(widest, control->GetRect().GetRight());
            shown.EndModal(wxID_CANCEL);
        });
        // a sheet that never showed is closed, so the test fails instead of hanging
        wxTimer guard;
        // Ends the sheet with another code than the callback does, so the check on RunSheet's
        // result tells the two endings apart.
        guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (sheet->IsModal())
                sheet->EndModal(wxID_ABORT);
        });
        // Started before the blocking call; the modal loop of the sheet delivers the timer event
        // after 30 seconds. A run that goes well stops it long before.
        guard.StartOnce(30000);
        EXPECT_EQ(sheet->RunSheet(*item, collection.get(), nullptr), wxID_CANCEL);
        guard.Stop();
        EXPECT_TRUE(SaveScreenshot(picture, c.file));
        // the rows fit across the page
        EXPECT_LE(widest, canvas.GetRight());
    }
    // The placement is a stored setting, so the user's or another test's value is put back.
    SetSheetPlacement(wxS("DlgItemCollectible"), placement);
    // GTK had no control smaller than it needs
    EXPECT_EQ(GtkCriticalCount(), criticals);
}

// Gathering is one pass with hash sets (its speed is the editor benchmark's).
TEST_F(KindPagesTest, HundredThousandCoinsFillTheirLists)
{
    MakeCollection(kKindCoin);
    CContainer* root = collection->GetRootContainer();
    // Three of these are also among the 20 built-in materials, so the list should hold 4 + 20 - 3
    // lines and the empty one, 22 in all.
    const wxChar* materials[] = {wxS("Silver"), wxS("Gold"), wxS("Copper"), wxS("Nickel brass")};
    for (int i = 0; i < 100000; ++i) {
        auto* coin = new CCoin;
        coin->SetMaterial(materials[i % 4]);
        coin->SetHerdType(wxString::Format(wxS("Edge %d"), i % 50));
        // Added straight to the root container and not through Add, which would rebuild the list
        // of all items a hundred thousand times.
        root->AddItem(coin);
    }
    collection->RebuildAllItems();
    CCatalogItem* item = collection->GetAllItems()->GetAt(500);
    CFieldRowPage* page = Open(*item);
    ASSERT_TRUE(page);
    // a move gathers nothing again
    page->MarkModified();
    page->ApplyToItem(*item);
    // The move goes to a coin with another material and edge. The texts of both are in the lists
    // already, so the sizes below stay the same as after the first filling.
    page->SetItem(collection.get(), collection->GetAllItems()->GetAt(501));
    page->Reload();
    EXPECT_EQ(ComboLines(page->GetRowControl(1438)).size(), 50u + 10u + 1u); // edges, defaults, empty
    // "Silver", "Gold" and "Copper" are defaults too
    EXPECT_EQ(ComboLines(page->GetRowControl(1435)).size(), 4u + 20u - 3u + 1u);
}

TEST_F(KindPagesTest, HundredThousandBooksFillTheirLists)
{
    MakeCollection(kKindBook);
    CContainer* root = collection->GetRootContainer();
    for (int i = 0; i < 100000; ++i) {
        auto* book = new CBook;
        // Two books in three are from France. The multiples of three run through all remainders of
        // 40, since 3 and 40 share no factor, so "Land 0" to "Land 39" all occur.
        book->SetCountry(i % 3 ? wxS("France") : wxString::Format(wxS("Land %d"), i % 40));
        // Gives 300 different publishers, which with the empty line makes the 301 lines expected
        // below.
        book->SetPublisher(wxString::Format(wxS("Publisher %d"), i % 300));
        book->SetLanguage(wxS("Latin"));
        root->AddItem(book);
    }
    collection->RebuildAllItems();
    // the first picker of the run loads the flags
    ASSERT_TRUE(Open(*collection->GetAllItems()->GetAt(6)));
    // A second sheet on another book of the same collection, opened after the first has already
    // done the loading that happens once in a run.
    CFieldRowPage* page = Open(*collection->GetAllItems()->GetAt(7));
    ASSERT_TRUE(page);
    EXPECT_EQ(ComboLines(page->GetRowControl(1118)).size(), 301u);
    // the picker: the empty line, the two countries of the list and the forty others
    EXPECT_EQ(dynamic_cast<CReferenceCombo*>(page->GetRowControl(1007))->GetCount(), 43u);
}
