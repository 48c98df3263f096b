// custom-export OUT.ext: a custom collection of awkward fields and values through the program's
// export, the format by OUT's ending. custom-structure OUT.tams: the same collection's
// structure file. savefixture saves the same collection as a document.
#include "tests/tamtool/DocSupport.h"
#include "tests/tamtool/KindSamples.h"
#include "tests/tamtool/Tamtool.h"

#include "base/VersionInfo.h"
#include "exchange/ItemExport.h"
#include "kinds/CustomCollectible.h"
#include "model/CollectionData.h"
#include "model/DocumentAccess.h"

namespace tamtool {

// Tags that repeat one another and a fixed column in other letter cases, one that is empty, one
// with a back-quote and one too long for a column name; two items, the second left empty.
void BuildCustomFixture(vr::CCollectionData& collection)
{
    collection.SetCollectionKind(vr::kKindCustom);
    collection.Reset();
    collection.GetRootContainer()->SetName(wxS("Tom's <custom> things"));
    collection.SetItemNoun(wxS("Thing & stuff"));
    collection.SetItemNounPlural(wxS("Things"));
    collection.SetTitleTemplate(wxS("[name] ([year])"));
    // Emptied first, so that the positions in the table below, 0 to 14, are also the positions of
    // the definitions.
    vr::CFieldDefs& defs = collection.GetFieldDefs();
    defs.RemoveAll();
    // The order matters: row i is the field whose value is set through ElementAt(i) below. A row
    // put in the middle shifts every later index, including the 12 used for the action.
    const struct
    {
        int type;
        const wxChar* title;
        const wxChar* tag;
    } fields[] = {
        {vr::kFieldNumber, wxS("Count"), wxS("VR_INDEX")},
        {vr::kFieldString, wxS("Name"), wxS("name")},
        {vr::kFieldString, wxS("Name again"), wxS("NAME")},
        {vr::kFieldDate, wxS("Bought"), wxS("bought")},
        {vr::kFieldDate, wxS("Sold"), wxS("sold")},
        {vr::kFieldFloats, wxS("Weight"), wxS("weight")},
        {vr::kFieldCheckbox, wxS("Boxed"), wxS("boxed")},
        {vr::kFieldYear, wxS("Year"), wxS("Year")},
        {vr::kFieldCountry, wxS("Country"), wxS("Country")},
        {vr::kFieldCurrency, wxS("Currency"), wxS("Currency")},
        {vr::kFieldQuality, wxS("Grade"), wxS("grade")},
        {vr::kFieldCombobox, wxS("Shelf"), wxS("")},
        {vr::kFieldGps, wxS("Where"), wxS("where")},
        {vr::kFieldComments, wxS("Notes"), wxS("we`ird")},
        {vr::kFieldString, wxS("Long"), wxS("a_tag_that_is_much_longer_than_any_column_name_a_server_takes_x")},
    };
    for (const auto& f : fields)
        defs.Add(vr::CFieldDef(f.type, f.title, f.tag));
    // Position 12 is the "Where" field, whose value is a pair of coordinates. The ampersands in
    // the title and in the address test escaping.
    defs.GetAt(12).GetActions().Add(vr::CFieldAction(wxS("Map & more"), wxS("https://map.example/?q=[value]&z=3")));

    vr::CContainer* root = collection.GetRootContainer();
    // Created only after the fields are defined, because the values at 0 to 14 are used below
    // without being added first. The cast gives null if the collection does not make custom
    // collectibles.
    auto* item = dynamic_cast<vr::CCustomCollectible*>(collection.CreateCollectible());
    auto* empty = dynamic_cast<vr::CCustomCollectible*>(collection.CreateCollectible());
    if (!item || !empty)
        return;
    item->SetTitle(wxS("First"));
    item->SetIndex(7);
    item->GetCreated() = vr::CItemDate(2020, 0, 31);
    item->GetIncomeDate() = vr::CItemDate(2021, 2, 4);
    item->SetPrice(12.5f);
    // A reference, so the setters below change the item itself. Each setter has to suit the type
    // of the field at that position.
    vr::CFieldValues& v = item->GetValues();
    v.ElementAt(0).SetNumber(-5);
    v.ElementAt(1).SetText(wxS("Tom & \"Jerry\"; it's <b>"));
    v.ElementAt(2).SetText(wxString::FromUTF8("Ελληνικά 😀"));
    v.ElementAt(3).GetDate() = vr::CItemDate(2001, 0, 15);
    // Leaves "Sold" without a date beside the filled "Bought", so one item shows both cases.
    v.ElementAt(4).GetDate().Clear();
    v.ElementAt(5).SetDouble(3.25);
    v.ElementAt(6).SetChecked(true);
    v.ElementAt(7).SetNumber(1999);
    v.ElementAt(8).SetText(wxS("Peru"));
    v.ElementAt(9).SetText(wxS("Sol"));
    v.ElementAt(10).SetText(wxS("VF"));
    v.ElementAt(11).SetText(wxS("Top \\ left"));
    v.ElementAt(12).SetText(wxS("48.85, 2.35"));
    v.ElementAt(13).GetComment().SetText(wxS("line one\r\nline two"));
    // 300 letters, a long value to go with the long tag of this field.
    v.ElementAt(14).SetText(wxString(wxS('x'), 300));

    empty->SetTitle(wxS("Second"));
    empty->SetIndex(8);
    // Positions 3 and 4 are the two date fields. The loop below passes over them, so they stay
    // cleared.
    empty->GetValues().ElementAt(3).GetDate().Clear();
    empty->GetValues().ElementAt(4).GetDate().Clear();
    empty->GetCreated().Clear();
    empty->GetIncomeDate().Clear();
    // every value keeps a date, of whatever type its field is: the fixed day stands in for today
    for (vr::CCustomCollectible* c : {item, empty}) {
        vr::CFieldValues& values = c->GetValues();
        // Values and definitions share their positions, so the type at i belongs to the value at
        // i. Date fields are left out, as otherwise the fixed day would overwrite the dates set or
        // cleared above.
        for (size_t i = 0; i < values.GetCount(); ++i)
            if (defs.GetAt(i).GetType() != vr::kFieldDate)
                values.ElementAt(i).GetDate() = SampleToday();
    }
    root->AddItem(item);
    root->AddItem(empty);
    // Needed after both items are added, since RunCustomExport takes what it exports from
    // GetAllItems().
    collection.RebuildAllItems();
    collection.RebuildStatisticsItems();
}

} // namespace tamtool

namespace {

using tamtool::BuildCustomFixture;

// Returns 0 when the file is written, 1 with the reason on stderr when the export fails, and the
// usage error's code unless there is exactly one argument.
int RunCustomExport(const tamtool::Args& a)
{
    if (a.size() != 1)
        return tamtool::Usage("custom-export");
    vr::CVersionInfo::Program().Load(wxString(), false);
    vr::CCollectionData collection;
    BuildCustomFixture(collection);
    // The same path serves twice: here to derive the options, and below as the file to write.
    vr::CExportOptions options = vr::MakeItemExportOptions(a[0]);
    vr::CUserMessage why;
    const bool done = vr::ExportItems(&collection, *collection.GetAllItems(), a[0], options, &why);
    if (!done) {
        tamtool::Err(wxS("custom-export: cannot export to ") + a[0] + wxS(": ") + why.reason + wxS("\n"));
        return 1;
    }
    return 0;
}

// Uses the same fixture as custom-export, so a change to the fields there changes the output of
// both commands.
int RunCustomStructure(const tamtool::Args& a)
{
    if (a.size() != 1)
        return tamtool::Usage("custom-structure");
    vr::CCollectionData collection;
    BuildCustomFixture(collection);
    wxString error;
    if (!collection.SaveStructureFile(a[0], &error)) {
        tamtool::Err(wxS("custom-structure: ") + error + wxS("\n"));
        return 1;
    }
    return 0;
}

// As static objects these register both commands at program start, without a call from elsewhere
// in this code.
tamtool::Registrar exportCommand("custom-export", "OUT.ext", RunCustomExport);
tamtool::Registrar structureCommand("custom-structure", "OUT.tams", RunCustomStructure);

} // namespace
