// The samples of kinds-export for stamps, discs, movies and medals: awkward values in every
// field the kind has.
#include "tests/tamtool/KindSamples.h"

#include "kinds/Disc.h"
#include "kinds/Medal.h"
#include "kinds/Movie.h"
#include "kinds/Stamp.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "model/ItemImages.h"

namespace {

// What every first item of the fixtures carries: quotes, separators, markup, a line break,
// non-Latin text, the largest index, a negative year and a picture.
void FillCommon(vr::CCollectible& item)
{
    item.SetTitleText(wxS("Tom & \"Jerry\" <b>"));
    // Above 2147483647, so an index that passes through a signed 32-bit integer on its way out
    // would show up as negative.
    item.SetIndex(4000000000u);
    item.SetCountry(wxString::FromUTF8("Ελλάδα"));
    item.SetCurrency(wxS("Mark"));
    item.SetQuality(wxS("VF; fine"));
    item.SetYear(-50);
    // 12.5 has an exact binary form, so float rounding adds no stray digits to the expected text.
    item.SetPrice(12.5f);
    item.GetCommentsRef().SetText(wxS("multi\r\nline; 'quoted'"));
    item.GetIncomeDate() = vr::CItemDate(2021, 2, 4);
    item.GetCreated() = vr::CItemDate(2020, 0, 31);
    vr::CItemImage picture;
    picture.SetTitle(wxS("Face"));
    // Five bytes that are hard to carry through text: a zero that ends a C string, both quotes, a
    // backslash, and 0xFF, which never occurs in UTF-8. The PNG constant is only a label here, as
    // the bytes are no decodable image.
    picture.SetData({0x00, '\'', '"', '\\', 0xFF}, vr::kPicturePng);
    item.GetImages().Add(picture);
}

// A second item with the defaults but for an empty income date and index 2 (and the fixed day
// for today).
template <class Kind>
Kind* MakePlain()
{
    // Works for any kind with a default constructor and the setters used below. The caller gets a
    // raw pointer and passes it straight to AddItem.
    auto* item = new Kind;
    item->SetTitleText(wxS("plain"));
    item->SetIndex(2);
    item->GetIncomeDate().Clear();
    // A fixed day in place of the current one keeps the exported text the same from run to run.
    item->GetCreated() = tamtool::SampleToday();
    return item;
}

// Each branch sets the kind code, then adds the filled item and after it the plain one, so the
// container receives index 4000000000 before index 2. An unknown name returns false with container
// and code untouched, which lets the caller tell it from a kind that was built.
bool BuildKind(const wxString& kind, vr::CContainer& container, vr::CollectionKind& code)
{
    if (kind == wxS("stamp")) {
        code = vr::kKindStamp;
        auto* stamp = new vr::CStamp;
        FillCommon(*stamp);
        stamp->SetNominal(0.5);
        stamp->SetInSouvenirSheet(1);
        stamp->SetCategory(wxS("Air; \"mail\""));
        // Combines an apostrophe with a backslash, two characters that quoting rules often treat
        // differently.
        stamp->SetPostmark(wxS("Berlin's \\ post"));
        container.AddItem(stamp);
        container.AddItem(MakePlain<vr::CStamp>());
        return true;
    }
    if (kind == wxS("disc")) {
        code = vr::kKindDisc;
        auto* disc = new vr::CDisc;
        FillCommon(*disc);
        // Audio and data are both set, so the sample shows two flags on at once.
        disc->SetAudio(1);
        disc->SetData(1);
        disc->SetCapacity(wxS("700 MB"));
        disc->SetType(wxS("CD; \"R\""));
        // Tracks are stored as web links with only the first text given; the other two stay empty.
        // Two entries, one of them in Greek, show how a list is joined.
        disc->GetItems().Add(vr::CWebLink(wxS("Track 1"), wxString(), wxString()));
        disc->GetItems().Add(vr::CWebLink(wxString::FromUTF8("Τραγούδι 2"), wxString(), wxString()));
        container.AddItem(disc);
        container.AddItem(MakePlain<vr::CDisc>());
        return true;
    }
    if (kind == wxS("movie")) {
        code = vr::kKindMovie;
        auto* movie = new vr::CMovie;
        FillCommon(*movie);
        movie->SetDirector(wxS("Fritz 'F' Lang"));
        movie->SetProducer(wxS("Pommer"));
        movie->SetComposer(wxS("Huppertz"));
        movie->SetGenre(wxS("Drama; Sci-Fi"));
        movie->SetLanguage(wxS("German"));
        movie->SetColored(1);
        movie->SetRuntime(153);
        // A negative amount, so the sign has to survive the export as well.
        movie->SetBudget(-2);
        movie->SetOrigTitle(wxS("Metropolis"));
        container.AddItem(movie);
        container.AddItem(MakePlain<vr::CMovie>());
        return true;
    }
    if (kind == wxS("medal")) {
        code = vr::kKindMedal;
        auto* medal = new vr::CMedal;
        FillCommon(*medal);
        medal->SetType(wxS("Order"));
        medal->SetCivil(1);
        medal->SetCategory(wxS("Merit; \"first\""));
        medal->SetManufacturedBy(wxS("Mint"));
        // Only the start of the manufacturing period is set, through the reference that the getter
        // returns.
        medal->GetManufacturedFrom().Set(1941);
        medal->SetTotalAwarded(1500);
        medal->SetAwardedTo(wxS("Smith"));
        // Puts a line break into a field other than the comments.
        medal->SetEngravingString(wxS("For valour\r\n1944"));
        medal->SetMaterial(wxS("Silver"));
        container.AddItem(medal);
        container.AddItem(MakePlain<vr::CMedal>());
        return true;
    }
    return false;
}

} // namespace

namespace tamtool {

// Gives other source files access to BuildKind, which is local to this one; the result and the
// untouched arguments on an unknown name are passed on as they are.
bool AddMoreKindSamples(const wxString& kind, vr::CContainer& container, vr::CollectionKind& code)
{
    return BuildKind(kind, container, code);
}

} // namespace tamtool
