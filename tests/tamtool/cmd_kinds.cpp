// kinds-export KIND OUT.ext: a collection of items of one kind holding awkward
// values, exported through the program's export, the format by OUT's ending.
#include "tests/tamtool/Tamtool.h"
#include "tests/tamtool/KindSamples.h"

#include "base/VersionInfo.h"
#include "exchange/ItemExport.h"
#include "kinds/Banknote.h"
#include "kinds/Book.h"
#include "kinds/Coin.h"
#include "kinds/Poster.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"

#include <memory>

namespace {

// The base fields of every sample: quotes, an apostrophe, a backslash, non-Latin text, a
// negative year.
void FillBase(vr::CCollectible& item, uint32_t index)
{
    // Only setters of the common base are used here, so one function serves each kind in
    // AddSamples. The dates are constants, which keeps the output the same from run to run.
    item.SetTitleText(wxString::FromUTF8("O'Brien \"1/2\" \\ Ελλάδα"));
    item.SetIndex(index);
    item.SetCountry(wxS("Peru"));
    item.SetQuality(wxS("VF"));
    item.SetYear(-50);
    item.SetStorage(wxS("Box; 3"));
    item.GetCreated() = vr::CItemDate(2020, 0, 31);
    item.GetIncomeDate() = vr::CItemDate(2021, 2, 4);
}

// A new item's dates, with the fixed day for today.
void FillPlain(vr::CCollectible& item, uint32_t index)
{
    // Nothing but the index and the two dates is set. The other fields keep what the constructor
    // gave them, which is what this sample is meant to show.
    item.SetIndex(index);
    item.GetCreated() = tamtool::SampleToday();
    item.GetIncomeDate() = tamtool::SampleToday();
}

// Covers the fields that books and posters share through CPrintedCollectible; it is called after
// FillBase, which handles the rest.
void FillPrinted(vr::CPrintedCollectible& item)
{
    item.SetAuthor(wxString::FromUTF8("Jules Verne ☃"));
    item.SetPublisher(wxS("Hetzel & Cie"));
    item.SetIllustrator(wxS("Riou"));
    item.SetPrinter(wxS("O'Print"));
    item.SetLanguage(wxS("French"));
    item.SetISBN(wxS("978-2-07-040850-4"));
    item.SetAuthorSignature(1);
}

// Two items of the kind: one with every field filled, one as a new item of the kind starts.
bool AddSamples(const wxString& kind, vr::CContainer& container, vr::CollectionKind& code)
{
    // code and container are touched only once a kind has matched, so a false return leaves both
    // as they were. AddKindSamples and its callers can then treat false as an unknown name.
    if (kind == wxS("coin")) {
        code = vr::kKindCoin;
        auto coin = std::make_unique<vr::CCoin>();
        FillBase(*coin, 1);
        // The fractions used for the coin, such as 0.5, 20.5, 1.75 and 7.25, are exact in binary,
        // so float and double hold them without rounding and the exported digits can be compared
        // directly.
        coin->SetNominal(0.5);
        coin->SetRegional(true);
        coin->SetRegion(wxS("Bavaria"));
        coin->SetMint(wxString::FromUTF8("München"));
        coin->SetMaterial(wxS("Silver"));
        coin->SetKrause(wxS("KM# 12"));
        coin->SetHerdType(wxS("Ribbed"));
        coin->SetDiameter(20.5f);
        coin->SetThickness(1.75f);
        coin->SetReversRotation(180.0f);
        coin->SetWeight(7.25f);
        coin->SetCoinType(2);
        // The unique_ptr owns the item while it is being filled, so an exception there frees it.
        // release() then hands the raw pointer over, and the container is responsible for it from
        // here on.
        container.AddItem(coin.release());
        auto plain = std::make_unique<vr::CCoin>();
        FillPlain(*plain, 2);
        container.AddItem(plain.release());
        return true;
    }
    if (kind == wxS("banknote")) {
        code = vr::kKindBanknote;
        auto note = std::make_unique<vr::CBanknote>();
        FillBase(*note, 1);
        note->SetNominal(0.5);
        note->SetOrientation(7);
        note->SetWidth(120.5f);
        note->SetHeight(60.0f);
        note->SetSerialNumber(wxS("AB \"123\""));
        note->SetSignatory(wxS("Smith"));
        note->SetKrause(wxS("P-12"));
        container.AddItem(note.release());
        auto plain = std::make_unique<vr::CBanknote>();
        FillPlain(*plain, 2);
        // The banknote is the one kind in this function whose plain sample gets a value beyond
        // index and dates.
        plain->SetOrientation(vr::kOrientationPortraitLandscape);
        container.AddItem(plain.release());
        return true;
    }
    if (kind == wxS("book") || kind == wxS("poster")) {
        const bool book = kind == wxS("book");
        code = book ? vr::kKindBook : vr::kKindPoster;
        // Base class pointers let books and posters share the filling code below; only the
        // construction depends on the kind.
        std::unique_ptr<vr::CPrintedCollectible> item, plain;
        if (book) {
            item = std::make_unique<vr::CBook>();
            plain = std::make_unique<vr::CBook>();
        } else {
            item = std::make_unique<vr::CPoster>();
            plain = std::make_unique<vr::CPoster>();
        }
        FillBase(*item, 1);
        FillPrinted(*item);
        FillPlain(*plain, 2);
        container.AddItem(item.release());
        container.AddItem(plain.release());
        return true;
    }
    return false;
}

int RunKindsExport(const tamtool::Args& a)
{
    if (a.size() != 2)
        return tamtool::Usage("kinds-export");
    vr::CVersionInfo::Program().Load(wxString(), false);
    vr::CCollectionData collection;
    collection.GetRootContainer()->SetName(wxS("Kinds"));
    // Just a starting value: AddKindSamples replaces it when it knows the kind, and otherwise the
    // command ends before it is used.
    vr::CollectionKind code = vr::kKindCoin;
    if (!tamtool::AddKindSamples(a[0], *collection.GetRootContainer(), code)) {
        tamtool::Err(wxS("kinds-export: no kind named ") + a[0] + wxS("\n"));
        return 2;
    }
    // The samples went straight into the root container, so the rebuilds come after them and
    // before the export, which is handed GetAllItems() and must find the samples there.
    collection.SetCollectionKind(code);
    collection.RebuildAllItems();
    collection.RebuildStatisticsItems();
    vr::CExportOptions options = vr::MakeItemExportOptions(a[1]);
    vr::CUserMessage why;
    const bool done = vr::ExportItems(&collection, *collection.GetAllItems(), a[1], options, &why);
    if (!done) {
        tamtool::Err(wxS("kinds-export: cannot export to ") + a[1] + wxS(": ") + why.reason + wxS("\n"));
        return 1;
    }
    return 0;
}

} // namespace

namespace tamtool {

// Lies outside the unnamed namespace so that other commands can link to it. AddSamples runs only
// if AddMoreKindSamples returns false: "stamp" has no branch in AddSamples and must be matched by
// the first call, while "book" is matched by the second.
bool AddKindSamples(const wxString& kind, vr::CContainer& container, vr::CollectionKind& code)
{
    return AddMoreKindSamples(kind, container, code) || AddSamples(kind, container, code);
}

} // namespace tamtool

namespace {

// The list of kinds in the usage text is written by hand and has to follow the names both sample
// functions accept.
tamtool::Registrar kindsExport("kinds-export", "coin|banknote|book|poster|stamp|disc|movie|medal OUT.ext", RunKindsExport);

} // namespace
