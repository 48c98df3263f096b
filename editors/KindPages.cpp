/*
 * Describes the editor pages of the single kinds as static tables of rows and adds the behaviour
 * that the banknote and medal pages need beyond a table. A row ties a control id, a rectangle and
 * a text id to a field, and the kind's own fields are found through FieldOf by their exported
 * element name. The page classes hand their table to CFieldRowPage, whose methods run first in
 * each override here, before the extra work. The medal page also keeps the collection's
 * categories, split by the civil flag: the first fill collects them, ApplyToItem adds to them, and
 * RebuildCategories reads them whenever the civil box changes. The makers at the end return the
 * pages as plain CItemPage pointers.
 */
#include "editors/KindPages.h"

#include "base/NumberFormat.h"
#include "model/CollectionData.h"
#include "controls/AutoCompleteEdit.h"
#include "editors/PageFactories.h"
#include "kinds/Banknote.h"
#include "kinds/Book.h"
#include "kinds/Coin.h"
#include "kinds/Disc.h"
#include "kinds/Medal.h"
#include "kinds/Movie.h"
#include "kinds/Poster.h"
#include "kinds/Stamp.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/scrolwin.h>

#include <span>

namespace vr {

namespace {

// --- built-in suggestions

void AddHerdTypes(CAutoCompleteEdit& control)
{
    AddCandidates(control, {"Smooth", "Ribbed", "Stamped", "Scalloped (ribbed edge)", "Milled", "Inscription",
                            "Intermittent milling", "Smooth with a single groove",
                            "Smooth with seven indentations (\"Spanish flower\")", "Finely ribbed with edge lettering"});
}

// Coins, banknotes and medals all name DefaultList::Materials as their switch, but each passes its
// own function, so the one switch covers three different lists of materials.
void AddCoinMaterials(CAutoCompleteEdit& control)
{
    AddCandidates(control, {"Tin", "Steel", "Lead", "Brass", "Bronze", "Billion", "Platinum", "Zinc", "Aluminium",
                            "Aluminium bronze", "Cupronickel (75% copper, 25% nickel)", "Silver", "Stainless steel",
                            "Gold", "Copper", "Nickel", "Magnimat", "Bronzital", "Iron", "Virenium"});
}

void AddNoteMaterials(CAutoCompleteEdit& control)
{
    AddCandidates(control, {"Paper", "Polymer", "Tyvek", "Hybrid", "100% pure cotton fibre"});
}

void AddDiscTypes(CAutoCompleteEdit& control)
{
    // The entry with CD-R and CD-RW is a single suggestion that holds a comma, not two entries.
    AddCandidates(control, {"HD-DVD", "UMD", "DVD", "Blu-ray", "MiniDisc", "Compact Disc/CD-ROM: CD-R, CD-RW",
                            "Compact Cassette", "Floppy disk", "Hard disk", "16 rpm record", "45 rpm record",
                            "78 rpm record", "33 rpm record"});
}

void AddDiscCapacities(CAutoCompleteEdit& control)
{
    // The number in brackets counts both sides of the cassette: C46 is two sides of 23 minutes,
    // C90 two of 45.
    AddCandidates(control, {"23 minutes per side (C46)", "30 minutes per side (C60)", "45 minutes per side (C90)",
                            "50 minutes per side (C100)", "60 minutes per side (C120)"});
}

void AddMovieGenres(CAutoCompleteEdit& control)
{
    AddCandidates(control, {"Action", "Adventure", "Animation", "Biography", "Comedy", "Crime", "Documentary",
                            "Drama", "Family", "Fantasy", "Film-Noir", "Game-Show", "History", "Horror", "Music",
                            "Musical", "Mystery", "News", "Reality-TV", "Romance", "Sci-Fi", "Short", "Sport",
                            "Talk-Show", "Thriller", "War", "Western"});
}

void AddAwardTypes(CAutoCompleteEdit& control)
{
    AddCandidates(control, {"Gilt", "Cup", "Medal", "Bowl", "Badge", "State decoration"});
}

void AddMedalMaterials(CAutoCompleteEdit& control) { AddCandidates(control, {"Gold", "Silver", "Bronze"}); }

// Every collectible's value, and a built-in list under its switch.
CSuggestions Gathered() { return {}; }
// Nothing is added to a control here: the pointer to `add` goes into the table, which is built
// before there is a control. The leading true keeps the collection's own values in the list beside
// the built-in ones; the medal category row passes false there because its page gathers the values
// itself.
CSuggestions GatheredAnd(DefaultList list, void (*add)(CAutoCompleteEdit&)) { return {true, list, add}; }

// The entry of the kind's table exported as `element`.
template <class Kind>
const CFieldDesc& FieldOf(const wxChar* element)
{
    // The function returns a reference, so the fallback has to be static; a local one would be
    // gone on return. A misspelt element stops at the assert in debug builds, with its name as the
    // message, and otherwise yields this empty descriptor.
    static const CFieldDesc none{};
    const CFieldDesc* field = FindKindField(Kind::KindFields(), element);
    wxASSERT_MSG(field, element);
    return field ? *field : none;
}

// Book and poster tables differ only in `kind` and `accepts`. The printed-matter fields come from
// CBook both times, so a row added or moved here changes both pages.
CRowPageTable MakeBookTable(CollectionKind kind, bool (*accepts)(const CCatalogItem&))
{
    // books and posters share the printed-matter table
    const auto printed = [](const wxChar* element) -> const CFieldDesc& { return FieldOf<CBook>(element); };
    CRowPageTable table;
    table.kind = kind;
    table.accepts = accepts;
    // Labels span x 7 to 70, fields start at 74 and end at 74 + 179 = 253. Rectangles of rows with
    // a list reach over the rows below (the author row runs from y 25 to 55, the country picker
    // starts at 41), so space the rows by their y values and not by their heights. The last
    // argument of the year's check box is the id of the year edit, 1012; the two must be changed
    // together.
    table.rows = {
        Label(1216, {7, 14, 63, 8}, 13565),
        Edit(1002, {74, 7, 179, 14}, TitleField()),
        Label(1293, {7, 30, 63, 8}, 13566),
        TableField(1117, {74, 25, 179, 30}, printed(wxS("author")), Gathered()),
        Label(1268, {7, 46, 63, 8}, 13549),
        Picker(1007, {74, 41, 179, 120}, CountryField()),
        Label(1294, {7, 62, 63, 8}, 13567),
        TableField(1118, {74, 57, 179, 30}, printed(wxS("publisher")), Gathered()),
        Label(1295, {7, 78, 63, 8}, 13568),
        TableField(1119, {74, 74, 179, 30}, printed(wxS("illustrator")), Gathered()),
        Label(1296, {7, 94, 63, 8}, 13569),
        TableField(1098, {74, 91, 179, 30}, printed(wxS("printer")), Gathered()),
        Label(1297, {7, 110, 63, 8}, 13570),
        TableField(1120, {74, 108, 179, 30}, printed(wxS("language")),
                   GatheredAnd(DefaultList::BookLanguages, &CItemPage::AddDefaultLanguages)),
        TableField(1084, {74, 128, 179, 10}, printed(wxS("authorsignature"))),
        CheckBox(1032, {7, 144, 63, 10}, 13572, YearSetField(), 1012),
        DigitsEdit(1012, {74, 142, 40, 14}, YearValueField()),
    };
    return table;
}

} // namespace

// --- the tables

const CRowPageTable& CoinInfoPageTable()
{
    // Control ids are unique within a page only: 1184 is the diameter here, the serial number on
    // the banknote page and the run time on the movie page. A row's place on the page comes from
    // its rectangle, not from its turn in the list, which is why the two separators can stand last
    // although one of them is at the top.
    static const CRowPageTable table{
        kKindCoin,
        AcceptsKind<CCoin>,
        {
            Label(1287, {0, 22, 97, 8}, 13559),
            TableField(1087, {100, 17, 40, 14}, FieldOf<CCoin>(wxS("Weight"))),
            Label(1288, {0, 40, 97, 8}, 13560),
            TableField(1184, {100, 35, 40, 14}, FieldOf<CCoin>(wxS("Diameter"))),
            Label(1289, {0, 58, 97, 8}, 13561),
            TableField(1185, {100, 53, 40, 14}, FieldOf<CCoin>(wxS("Thickness"))),
            Label(1290, {0, 83, 97, 8}, 13562),
            TableField(1186, {100, 78, 40, 14}, FieldOf<CCoin>(wxS("ReversRotation"))),
            Label(1291, {0, 100, 97, 8}, 13563),
            TableField(1438, {100, 96, 153, 91}, FieldOf<CCoin>(wxS("HerdType")),
                       GatheredAnd(DefaultList::CoinHerdTypes, AddHerdTypes)),
            Label(1282, {0, 117, 97, 8}, 13546),
            TableField(1435, {100, 113, 153, 83}, FieldOf<CCoin>(wxS("Material")),
                       GatheredAnd(DefaultList::Materials, AddCoinMaterials)),
            Label(1292, {0, 135, 97, 8}, 13564),
            TableField(1369, {100, 130, 98, 14}, FieldOf<CCoin>(wxS("Krause"))),
            Separator(1200, {7, 68, 246, 8}, 13540),
            Separator(1278, {7, 7, 246, 8}, 13542),
        }};
    return table;
}

const CRowPageTable& BanknoteInfoPageTable()
{
    // The orientation row takes four text ids where other rows take suggestions, so its choices
    // are fixed by this table and owe nothing to the collection. The signatory's id 1332 is
    // repeated as a number in CItemPageBanknoteInfo::FillControls, which looks the control up by
    // it; change both or the euro signatories are no longer offered.
    static const CRowPageTable table{
        kKindBanknote,
        AcceptsKind<CBanknote>,
        {
            Separator(1278, {7, 6, 246, 8}, 13542),
            Label(1279, {12, 22, 85, 8}, 13543),
            TableField(1443, {100, 17, 40, 14}, FieldOf<CBanknote>(wxS("Width"))),
            Label(1280, {12, 40, 85, 8}, 13544),
            TableField(1444, {100, 35, 40, 14}, FieldOf<CBanknote>(wxS("Height"))),
            Separator(1200, {7, 51, 246, 8}, 13540),
            Label(1281, {7, 65, 90, 8}, 13545),
            TableField(1442, {100, 61, 111, 30}, FieldOf<CBanknote>(wxS("Orientation")),
                       std::vector<unsigned>{13610, 13611, 13612, 13613}),
            Label(1282, {7, 83, 90, 8}, 13546),
            TableField(1435, {100, 79, 153, 83}, FieldOf<CBanknote>(wxS("Material")),
                       GatheredAnd(DefaultList::Materials, AddNoteMaterials)),
            Label(1283, {7, 99, 90, 8}, 13547),
            TableField(1184, {100, 95, 153, 14}, FieldOf<CBanknote>(wxS("SerialNumber"))),
            Label(1331, {7, 115, 90, 8}, 13609),
            TableField(1332, {100, 112, 153, 30}, FieldOf<CBanknote>(wxS("Signatory")), Gathered()),
            Label(1292, {7, 133, 90, 8}, 13564),
            TableField(1369, {100, 129, 98, 14}, FieldOf<CBanknote>(wxS("Krause"))),
        }};
    return table;
}

const CRowPageTable& BookPageTable()
{
    // Built on the first call and kept for the life of the program, so the reference the page
    // class takes stays valid.
    static const CRowPageTable table = MakeBookTable(kKindBook, AcceptsKind<CBook>);
    return table;
}

const CRowPageTable& PosterPageTable()
{
    // A second table and not a reference to the book's, since `kind` and `accepts` have to name
    // posters.
    static const CRowPageTable table = MakeBookTable(kKindPoster, AcceptsKind<CPoster>);
    return table;
}

const CRowPageTable& StampPageTable()
{
    // The currency picker has to say ReferenceField::Currency, while the country pickers in these
    // tables leave that argument at its default. As on the book page, the year's check box names
    // the year edit by its id, 1012.
    static const CRowPageTable table{
        kKindStamp,
        AcceptsKind<CStamp>,
        {
            Label(1216, {7, 12, 90, 8}, 13592),
            Edit(1002, {100, 7, 153, 14}, TitleField()),
            Label(1306, {7, 30, 90, 8}, 13548),
            TableField(1003, {100, 25, 60, 14}, FieldOf<CStamp>(wxS("Nominal"))),
            Label(1268, {7, 47, 90, 8}, 13549),
            Picker(1007, {100, 44, 153, 120}, CountryField()),
            Label(1285, {7, 63, 90, 8}, 13550),
            Picker(1006, {100, 60, 153, 104}, CurrencyField(), ReferenceField::Currency),
            CheckBox(1032, {7, 79, 90, 10}, 13551, YearSetField(), 1012),
            Edit(1012, {100, 78, 40, 14}, YearValueField()),
            TableField(1085, {100, 97, 153, 10}, FieldOf<CStamp>(wxS("SouvenirSheet"))),
            Label(1300, {7, 115, 90, 8}, 13584),
            TableField(1009, {100, 111, 153, 14}, FieldOf<CStamp>(wxS("Category"))),
            Label(1307, {7, 133, 90, 8}, 13594),
            TableField(1011, {100, 128, 153, 14}, FieldOf<CStamp>(wxS("Postmark"))),
        }};
    return table;
}

const CRowPageTable& DiscPageTable()
{
    // The group box runs from y 23 to 100 and encloses the type row and the three content flags,
    // the last of which ends at 82 + 10 = 92. The capacity row starts at 103, below it. A row
    // added to the group needs a taller box and a shift of everything under it.
    static const CRowPageTable table{
        kKindDisc,
        AcceptsKind<CDisc>,
        {
            Label(1216, {7, 11, 90, 8}, 13573),
            Edit(1002, {100, 7, 153, 14}, TitleField()),
            GroupBox({7, 23, 246, 77}),
            Label(1204, {14, 37, 83, 8}, 13574),
            TableField(1485, {100, 34, 145, 30}, FieldOf<CDisc>(wxS("Type")),
                       GatheredAnd(DefaultList::DiscTypes, AddDiscTypes)),
            TableField(1096, {100, 52, 99, 10}, FieldOf<CDisc>(wxS("Audio"))),
            TableField(1108, {100, 67, 99, 10}, FieldOf<CDisc>(wxS("Video"))),
            TableField(1113, {100, 82, 99, 10}, FieldOf<CDisc>(wxS("Data"))),
            Label(1298, {7, 105, 90, 8}, 13578),
            TableField(1486, {100, 103, 153, 30}, FieldOf<CDisc>(wxS("Capacity")),
                       GatheredAnd(DefaultList::DiscCapacities, AddDiscCapacities)),
        }};
    return table;
}

const CRowPageTable& MoviePageTable()
{
    // The LabelLeft rows stand to the right of their fields and not before them: the run time and
    // budget edits end at 100 + 55 = 155, and the texts after them start at 158 and 159.
    static const CRowPageTable table{
        kKindMovie,
        AcceptsKind<CMovie>,
        {
            Label(1216, {7, 11, 90, 8}, 13595),
            Edit(1002, {100, 7, 153, 14}, TitleField()),
            Label(1130, {7, 29, 90, 8}, 13616),
            TableField(1005, {100, 24, 153, 14}, FieldOf<CMovie>(wxS("origtitle"))),
            Label(1268, {7, 45, 90, 8}, 13549),
            Picker(1007, {100, 41, 153, 150}, CountryField()),
            Label(1299, {14, 61, 83, 8}, 13580),
            // no set flag here: a changed year is a set year
            DigitsEdit(1012, {100, 57, 46, 14}, YearValueField()),
            Label(1308, {7, 80, 90, 8}, 13596),
            TableField(1487, {100, 75, 153, 30}, FieldOf<CMovie>(wxS("director")), Gathered()),
            Label(1309, {7, 96, 90, 8}, 13597),
            TableField(1488, {100, 91, 153, 30}, FieldOf<CMovie>(wxS("producer")), Gathered()),
            Label(1310, {7, 112, 90, 8}, 13598),
            TableField(1489, {100, 107, 153, 30}, FieldOf<CMovie>(wxS("composer")), Gathered()),
            Label(1311, {7, 128, 90, 8}, 13599),
            TableField(1491, {100, 123, 153, 30}, FieldOf<CMovie>(wxS("genre")),
                       GatheredAnd(DefaultList::MovieGenres, AddMovieGenres)),
            Label(1312, {7, 144, 90, 8}, 13600),
            TableField(1120, {100, 139, 153, 30}, FieldOf<CMovie>(wxS("language")),
                       GatheredAnd(DefaultList::MovieLanguages, &CItemPage::AddDefaultLanguages)),
            TableField(1097, {100, 155, 132, 10}, FieldOf<CMovie>(wxS("is_colored"))),
            Label(1313, {7, 171, 90, 8}, 13602),
            TableField(1184, {100, 168, 55, 14}, FieldOf<CMovie>(wxS("runtime"))),
            LabelLeft(1315, {158, 171, 74, 8}, 13603),
            Label(1314, {7, 190, 90, 8}, 13604),
            TableField(1185, {100, 185, 55, 14}, FieldOf<CMovie>(wxS("budget"))),
            LabelLeft(1316, {159, 187, 73, 8}, 13605),
        }};
    return table;
}

const CRowPageTable& MedalPageTable()
{
    // The years here are bound as text: the award's year through YearTextField, not the
    // YearValueField of the other tables, and the two manufacturing years by wrapping their table
    // fields in AsYearText. Those two share one line with a dash: the first edit ends at 98 + 40 =
    // 138, the dash stands at 140 and the second edit starts at 148. The civil and category rows
    // use named ids because the page's code looks them up.
    static const CRowPageTable table{
        kKindMedal,
        AcceptsKind<CMedal>,
        {
            Label(1216, {7, 11, 87, 8}, 13579),
            Edit(1002, {98, 7, 155, 14}, TitleField()),
            Label(1299, {7, 29, 87, 8}, 13580),
            DigitsEdit(1012, {98, 25, 40, 14}, YearTextField()),
            Label(1204, {7, 69, 87, 8}, 13582),
            TableField(1485, {98, 66, 155, 161}, FieldOf<CMedal>(wxS("type")),
                       GatheredAnd(DefaultList::AwardTypes, AddAwardTypes)),
            TableField(CItemPageMedal::kCivilId, {98, 82, 171, 10}, FieldOf<CMedal>(wxS("civil"))),
            Label(1300, {7, 98, 87, 8}, 13584),
            // rebuilt by the page as the civil box says
            TableField(CItemPageMedal::kCategoryId, {98, 95, 155, 132}, FieldOf<CMedal>(wxS("category")),
                       CSuggestions{false, std::nullopt, nullptr}),
            Label(1301, {7, 141, 87, 8}, 13586),
            TableField(1492, {98, 136, 155, 94}, FieldOf<CMedal>(wxS("manufactured_by")), Gathered()),
            Label(1302, {7, 157, 87, 8}, 13587),
            Edit(1186, {98, 152, 40, 14}, AsYearText(BindTableField(FieldOf<CMedal>(wxS("manufactured_from"))))),
            FixedLabelLeft({140, 154, 8, 8}, "-"),
            Edit(1185, {148, 152, 40, 14}, AsYearText(BindTableField(FieldOf<CMedal>(wxS("manufactured_to"))))),
            Label(1303, {7, 174, 87, 8}, 13588),
            TableField(1087, {98, 169, 90, 14}, FieldOf<CMedal>(wxS("total_awarded"))),
            Label(1304, {7, 199, 87, 8}, 13590),
            TableField(1493, {98, 195, 155, 102}, FieldOf<CMedal>(wxS("awarded_to")), Gathered()),
            Label(1305, {7, 214, 87, 8}, 13591),
            TableField(1004, {98, 212, 155, 14}, FieldOf<CMedal>(wxS("engraving_string"))),
            Label(1268, {7, 53, 87, 8}, 13549),
            Picker(1007, {98, 50, 155, 161}, CountryField()),
            Label(1282, {7, 115, 87, 8}, 13546),
            TableField(1435, {98, 112, 155, 83}, FieldOf<CMedal>(wxS("material")),
                       GatheredAnd(DefaultList::Materials, AddMedalMaterials)),
            Separator(1494, {7, 40, 246, 8}, 13581),
            Separator(1495, {7, 127, 246, 8}, 13585),
            Separator(1496, {7, 186, 246, 8}, 13589),
        }};
    return table;
}

// --- banknotes

bool CItemPageBanknoteInfo::IsEuroNote(const wxString& country, const wxString& currency)
{
    // Both parts must match: "eu" with "EURO" is a euro note, as case does not count, but
    // "Germany" with "Euro" is not, because the country has to be one of the three spellings of
    // the union. The underscore is there because `union` is a keyword.
    const bool union_ = CompareText(country, wxS("European Union"), false) == 0 ||
                        CompareText(country, wxS("E.U."), false) == 0 || CompareText(country, wxS("EU"), false) == 0;
    return union_ && CompareText(currency, wxS("Euro"), false) == 0;
}

// The signatories are added on each fill, after the base page has filled its rows. Country and
// currency are read from the item and not from any control.
bool CItemPageBanknoteInfo::FillControls(bool first)
{
    CFieldRowPage::FillControls(first);
    // The cast gives null for no item as well as for an item of another kind, and the test below
    // covers both together with a missing signatory row.
    const auto* note = dynamic_cast<const CBanknote*>(GetItem());
    CAutoCompleteEdit* signatory = GetAutoComplete(1332);
    if (note && signatory && IsEuroNote(note->GetCountry(), note->GetCurrency()))
        // the presidents of the central bank whose signatures the euro notes carry
        AddCandidates(*signatory, {"Wim Duisenberg", "Jean-Claude Trichet", "Mario Draghi", "Christine Lagarde"});
    return true;
}

// --- medals

void CItemPageMedal::CreateControls()
{
    // The base call creates the rows, so it must come first: until then there is no civil box to
    // find and bind.
    CFieldRowPage::CreateControls();
    if (wxWindow* civil = GetRowControl(kCivilId))
        civil->Bind(wxEVT_CHECKBOX, &CItemPageMedal::OnCivil, this);
}

// The category is read back from the item after the base call has written it, so a newly typed one
// joins the list for its sort without another walk through the collection. An apply that changed
// nothing has nothing new to remember.
bool CItemPageMedal::ApplyToItem(CCatalogItem& item)
{
    const bool changed = CFieldRowPage::ApplyToItem(item);
    if (changed)
        if (const auto* medal = dynamic_cast<const CMedal*>(&item))
            Remember(medal->IsCivil() != 0, medal->GetCategory());
    return changed;
}

// The bool serves as the index: 0 holds the military categories, 1 the civil ones. The set decides
// whether a text is new and the vector keeps the order, so "Army" met twice is stored once, at its
// first place. Case counts, so "army" would be a second entry. Empty texts are refused because
// RebuildCategories appends the one empty line itself.
void CItemPageMedal::Remember(bool civil, const wxString& category)
{
    if (!category.empty() && m_known[civil].insert(category).second)
        m_categories[civil].push_back(category);
}

bool CItemPageMedal::FillControls(bool first)
{
    // The whole collection is walked on the first fill only; after that ApplyToItem keeps the
    // lists up to date. Without a collection the lists stay empty, and the box offers just the
    // built-in names and the empty line.
    CFieldRowPage::FillControls(first);
    if (first)
        if (CCollectionData* collection = GetCollection()) {
            // One collector for each sort, indexed by the civil flag like m_categories. The flag
            // is a number in the medal, so it is compared with 0 to give a valid index of 0 or 1.
            CDistinctTexts found[2];
            for (const CCatalogItem* item : *collection->GetAllItems())
                if (const auto* medal = dynamic_cast<const CMedal*>(item))
                    found[medal->IsCivil() != 0].AddUtf8(medal->GetCategoryText().Utf8());
            for (bool civil : {false, true})
                for (const wxString& category : found[civil].Take())
                    Remember(civil, category);
        }
    // The civil flag comes from the page's working value, so the list agrees with what the page
    // shows. Without a value the medal counts as military. std::get throws if the field holds
    // another type, so the civil field has to stay a uint32_t.
    const FieldValue* civil = GetWorkingValue(kCivilId);
    RebuildCategories(civil && std::get<uint32_t>(*civil) != 0);
    return true;
}

// Rebuilds the list from nothing in a fixed order: the built-in names if their switch is on, the
// remembered categories of that sort, then the empty line. It does nothing when the category row
// has no control.
void CItemPageMedal::RebuildCategories(bool civil)
{
    CAutoCompleteEdit* categories = GetAutoComplete(kCategoryId);
    auto* combo = dynamic_cast<wxComboBox*>(GetRowControl(kCategoryId));
    if (!categories || !combo)
        return;
    // The text must be saved before the reset below, which empties the control. It is put back at
    // the end, so ticking the civil box does not cost the user a category already entered.
    const wxString text = combo->GetValue();
    // Lines, popup and candidates are cleared separately; whatever stayed behind would go on
    // offering names of the other sort.
    categories->ResetContent();
    categories->ClearPopup();
    categories->RemoveAllCandidates();
    std::vector<wxString> lines;
    if (AddsDefaultList(DefaultList::AwardCategories)) {
        // arrays of their own: a list made inside the loop's condition would be gone before the loop ran
        static const char* const kCivil[] = {"Literature", "Entertainment", "Sport", "Olympic Games"};
        static const char* const kMilitary[] = {"Army", "Navy", "Air force"};
        // The arrays have four and three elements and so are of different types; the spans give
        // both branches of the conditional one common type.
        for (const char* name : civil ? std::span<const char* const>(kCivil) : std::span<const char* const>(kMilitary))
            lines.push_back(wxString::FromUTF8(name));
    }
    lines.insert(lines.end(), m_categories[civil].begin(), m_categories[civil].end());
    // The last line is empty so that the user can pick "no category" from the list.
    lines.push_back(wxString());
    categories->AddStrings(lines);
    categories->SelectString(0, text);
}

// The new state is taken from the event and not from the working value, so the result does not
// depend on whether the base page has already stored the change.
void CItemPageMedal::OnCivil(wxCommandEvent& event)
{
    // Without Skip the event would end here, and handlers bound to the box earlier, which
    // wxWidgets calls after this one, would miss the change.
    event.Skip();
    RebuildCategories(event.IsChecked());
}

// --- makers

std::unique_ptr<CItemPage> MakeCoinInfoPage() { return std::make_unique<CItemPageCoinInfo>(); }
std::unique_ptr<CItemPage> MakeBanknoteInfoPage() { return std::make_unique<CItemPageBanknoteInfo>(); }
std::unique_ptr<CItemPage> MakeBookPage() { return std::make_unique<CItemPageBook>(); }
// The poster page derives from the book page and differs in its table only.
std::unique_ptr<CItemPage> MakePosterPage() { return std::make_unique<CItemPagePoster>(); }
std::unique_ptr<CItemPage> MakeStampPage() { return std::make_unique<CItemPageStamp>(); }
std::unique_ptr<CItemPage> MakeDiscPage() { return std::make_unique<CItemPageDisc>(); }
std::unique_ptr<CItemPage> MakeMoviePage() { return std::make_unique<CItemPageMovie>(); }
std::unique_ptr<CItemPage> MakeMedalPage() { return std::make_unique<CItemPageMedal>(); }

} // namespace vr
