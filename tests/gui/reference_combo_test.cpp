#include "base/SettingsStore.h"
#include "controls/ReferenceCombo.h"
#include "kinds/Coin.h"
#include "model/ItemList.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

const wxColour kRed(220, 0, 0);

// A collection's reference lists and collectibles, each collectible naming a country, a
// currency and a quality grade.
struct Collection
{
    CCountryList countries;
    CCurrencyList currencies;
    CQualityList qualities;
    std::vector<std::unique_ptr<CCoin>> coins;
    CItemList collectibles;
    wxImageList pictures{CReferenceCombo::kPictureSize, CReferenceCombo::kPictureSize, true, 1};

    Collection()
    {
        wxImage red(CReferenceCombo::kPictureSize, CReferenceCombo::kPictureSize);
        red.SetRGB(wxRect(red.GetSize()), kRed.Red(), kRed.Green(), kRed.Blue());
        pictures.Add(wxBitmap(red));
    }
    void AddCountry(const wxString& name, bool exists)
    {
        auto* entry = new CCountryEntry;
        entry->SetTitle(name);
        entry->SetExists(exists);
        countries.Add(entry);
    }
    void AddGrade(const wxString& name, int points)
    {
        auto* grade = new CQualityEntry;
        grade->SetTitle(name);
        grade->SetPoints(points);
        qualities.Add(grade);
    }
    void AddCoin(const wxString& country, const wxString& currency, const wxString& quality)
    {
        coins.push_back(std::make_unique<CCoin>());
        coins.back()->SetCountry(country);
        coins.back()->SetCurrency(currency);
        coins.back()->SetQuality(quality);
        collectibles.Add(coins.back().get());
    }
    ReferenceSource Source()
    {
        return {&countries, &currencies, &qualities, &collectibles, &pictures, &pictures, &pictures};
    }
};

std::vector<wxString> Lines(const CReferenceCombo& combo)
{
    std::vector<wxString> lines;
    for (unsigned i = 0; i < combo.GetCount(); ++i)
        lines.push_back(combo.GetString(i));
    return lines;
}

int RedPixels(const wxImage& image)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += image.GetRed(x, y) == kRed.Red() && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
    return n;
}

class ReferenceComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("picker"), wxPoint(60, 60), wxSize(400, 200));
        panel = new wxPanel(frame);
        combo = NewCombo();
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
        for (const wxChar* key : {wxS("AutoFillCountry"), wxS("MakeBoldUsedCountry"),
                                  wxS("MakeBoldUsedQuality.Quality")})
            saved.emplace_back(key, GetSettingString(wxS("Settings"), key, wxS("-")));
        lastCountry = GetSettingString(wxS("DlgItemCollectible"), wxS("LastCountry"), wxString());
    }
    void TearDown() override
    {
        for (const auto& [key, value] : saved)
            WriteSettingString(wxS("Settings"), key, value == wxS("-") ? wxString() : value);
        WriteSettingString(wxS("DlgItemCollectible"), wxS("LastCountry"), lastCountry);
        frame->Destroy();
        PumpUntilGone(frame);
    }
    CReferenceCombo* NewCombo()
    {
        auto* c = new CReferenceCombo(panel, wxID_ANY, wxPoint(10, 10), wxSize(250, -1));
        c->SetSource(collection.Source());
        return c;
    }

    Collection collection;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    CReferenceCombo* combo = nullptr;
    std::vector<std::pair<wxString, wxString>> saved;
    wxString lastCountry;
};

} // namespace

TEST_F(ReferenceComboTest, CountriesListTheEntriesAndWhatCollectiblesNameWithTheUsedInBold)
{
    WriteSettingInt(wxS("Settings"), wxS("MakeBoldUsedCountry"), 1);
    collection.AddCountry(wxS("Guinea-Bissau"), true);
    collection.AddCountry(wxS("Prussia"), false);
    collection.AddCountry(wxS("Guinea"), true);
    collection.AddCoin(wxS("Guinea"), wxString(), wxString());
    collection.AddCoin(wxS("Atlantis"), wxString(), wxString());
    collection.AddCoin(wxS("Prussia"), wxString(), wxString()); // a list entry: left out
    collection.AddCoin(wxS("Atlantis"), wxString(), wxString());

    wxString value = wxS("Guinea");
    combo->FillCountries(value, false, false, true);
    EXPECT_EQ(Lines(*combo), (std::vector<wxString>{wxString(), wxS("Guinea-Bissau"), wxS("Guinea"), wxS("Atlantis")}));
    EXPECT_EQ(combo->GetSelection(), 2); // the short name's own line
    EXPECT_EQ(combo->GetImageList(), &collection.pictures);
    EXPECT_EQ(combo->GetLinePicture(0), CReferenceCombo::kNoPicture);
    EXPECT_EQ(combo->GetLinePicture(2), collection.countries.GetAt(2)->GetFlagIndex());
    const int atlantisFlag = GetCountryFlagIndex(wxS("Atlantis"));
    EXPECT_EQ(combo->GetLinePicture(3), atlantisFlag == kNoFlag ? CReferenceCombo::kNoPicture : atlantisFlag);

    struct Case
    {
        int line;
        bool bold;
    };
    const int normal = combo->GetFont().GetNumericWeight();
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        EXPECT_EQ(combo->IsBoldText(combo->GetString(c.line)), c.bold) << c.line;
        EXPECT_EQ(combo->GetLineFont(c.line).GetNumericWeight(), c.bold ? normal * 2 : normal) << c.line;
    }

    // a later call only selects; a value that is no line is appended, with no picture
    value = wxS("Prussia");
    combo->FillCountries(value, false, false, true);
    EXPECT_EQ(combo->GetCount(), 5u);
    EXPECT_EQ(combo->GetSelection(), 4);
    EXPECT_EQ(combo->GetLinePicture(4), CReferenceCombo::kNoPicture);
    EXPECT_FALSE(combo->HasText(wxS("Prussia")));
    combo->FillCountries(value, false, false, true);
    EXPECT_EQ(combo->GetCount(), 5u);

    // without bold, and with every country
    auto* plain = NewCombo();
    value = wxString();
    plain->FillCountries(value, false, true, false);
    EXPECT_EQ(Lines(*plain), (std::vector<wxString>{wxString(), wxS("Guinea-Bissau"), wxS("Prussia"), wxS("Guinea"),
                                                    wxS("Atlantis")}));
    EXPECT_EQ(plain->GetSelection(), 0);
    EXPECT_FALSE(plain->IsBoldText(wxS("Guinea")));
}

TEST_F(ReferenceComboTest, AnEmptyListGivesTheEmptyLineAndTheValue)
{
    wxString value;
    combo->FillCountries(value, false, true, true);
    EXPECT_EQ(Lines(*combo), std::vector<wxString>{wxString()});
    auto* second = NewCombo();
    value = wxS("Peru");
    second->FillCurrencies(value, false);
    EXPECT_EQ(Lines(*second), (std::vector<wxString>{wxString(), wxS("Peru")}));
    EXPECT_EQ(second->GetSelection(), 1);
}

TEST_F(ReferenceComboTest, ANewItemTakesTheLastCountry)
{
    struct Case
    {
        int autoFill;
        const wxChar* last;
        const wxChar* value;
        bool autoFillArgument;
        const wxChar* expected;
    };
    const Case cases[] = {
        {1, wxS("Peru"), wxS(""), true, wxS("Peru")},
        {1, wxS("Peru"), wxS("N/A"), true, wxS("Peru")},
        {1, wxS("n/a"), wxS(""), true, wxS("")},
        {1, wxS("Peru"), wxS("Chile"), true, wxS("Chile")},
        {0, wxS("Peru"), wxS(""), true, wxS("")},
        {1, wxS("Peru"), wxS(""), false, wxS("")},
        {1, wxS("Peru"), wxS("n/a"), false, wxS("n/a")},
    };
    for (const Case& c : cases) {
        WriteSettingInt(wxS("Settings"), wxS("AutoFillCountry"), c.autoFill);
        WriteSettingString(wxS("DlgItemCollectible"), wxS("LastCountry"), c.last);
        auto* picker = NewCombo();
        wxString value = c.value;
        picker->FillCountries(value, c.autoFillArgument, true, true);
        EXPECT_EQ(value, c.expected) << c.value << " " << c.last;
        EXPECT_EQ(picker->GetString(picker->GetSelection()), c.expected) << c.value << " " << c.last;
        picker->Destroy();
    }
}

TEST_F(ReferenceComboTest, QualityGradesInBoldOnlyWhenAskedFor)
{
    collection.AddGrade(wxS("Fine"), 5);
    collection.AddGrade(wxS("Good"), 3);
    collection.AddCoin(wxString(), wxString(), wxS("Fine"));
    collection.AddCoin(wxString(), wxString(), wxS("Worn"));
    for (int bold : {0, 1}) {
        WriteSettingInt(wxS("Settings"), wxS("MakeBoldUsedQuality.Quality"), bold);
        auto* picker = NewCombo();
        wxString value = wxS("Good");
        picker->FillQualities(value, false);
        EXPECT_EQ(Lines(*picker),
                  (std::vector<wxString>{wxString(), wxS("5, Fine"), wxS("3, Good"), wxS("Worn"), wxS("Good")}));
        EXPECT_EQ(picker->GetLinePicture(3), 0);
        EXPECT_EQ(picker->IsBoldText(wxS("5, Fine")), bold == 1);
        EXPECT_EQ(picker->IsBoldText(wxS("Worn")), bold == 1);
        EXPECT_FALSE(picker->IsBoldText(wxS("3, Good")));
        picker->Destroy();
    }
}

TEST_F(ReferenceComboTest, TheShownLineHasItsPictureAndAnAddedLineNone)
{
    EXPECT_EQ(combo->AddText(wxS("Red"), 0, true), 0);
    EXPECT_EQ(combo->AddText(wxS("RED"), 0, true), 0); // already a line
    EXPECT_EQ(combo->AddText(wxS("Red"), 0, false), 1); // plain lists take duplicates
    combo->SetSource({nullptr, nullptr, nullptr, nullptr, &collection.pictures, nullptr, nullptr});
    wxString value = wxS("red");
    // a fill of a control that has lines only selects, but takes its pictures
    combo->FillCountries(value, false, true, false);
    EXPECT_EQ(combo->GetSelection(), 0);
    const wxImage shown = CaptureWindow(combo, true);
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(BlankPictureReason(shown), wxString());
    EXPECT_GE(RedPixels(shown), 15 * 15);
    SaveScreenshot(shown, wxS("reference_combo.png"));

    value = wxS("Plain");
    combo->SelectOrAdd(value, false, ReferenceField::Country);
    EXPECT_EQ(combo->GetSelection(), 2);
    const wxImage plain = CaptureWindow(combo, true);
    ASSERT_TRUE(plain.IsOk());
    EXPECT_EQ(BlankPictureReason(plain), wxString());
    EXPECT_EQ(RedPixels(plain), 0);

    // the selected line's text in the inverted text colour
    const wxColour text = combo->GetLineTextColour(false);
    const wxColour selected = combo->GetLineTextColour(true);
    EXPECT_EQ(selected.Red(), 255 - text.Red());
    EXPECT_EQ(selected.Blue(), 255 - text.Blue());
}

TEST_F(ReferenceComboTest, TheDroppedListShowsTheLinesWithThePictureAndTheSelection)
{
    combo->SetSource({nullptr, nullptr, nullptr, nullptr, &collection.pictures, nullptr, nullptr});
    combo->AddText(wxS("Red"), 0, true);
    for (const wxChar* text : {wxS("One"), wxS("Two"), wxS("Three")})
        combo->AddText(text, CReferenceCombo::kNoPicture, true);
    wxString value = wxS("Two");
    combo->FillCountries(value, false, true, false);
    combo->ShowPopup();
    wxWindow* list = combo->GetPopupControl()->GetControl();
    ASSERT_TRUE(PumpUntilShown(list));
    const wxImage shot = CaptureWindow(list, true);
    combo->Dismiss();
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(SaveScreenshot(shot, wxS("reference_combo_list.png")));
    // one picture, in the first line
    const int lineHeight = std::max(CReferenceCombo::kPictureSize + 2, combo->GetCharHeight() + 2);
    const int red = RedPixels(shot);
    EXPECT_GE(red, 15 * 15);
    EXPECT_EQ(RedPixels(shot.GetSubImage(wxRect(0, 0, shot.GetWidth(), lineHeight))), red);
    // the selected third line on the highlight colour
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const int y = 2 * lineHeight + lineHeight / 2;
    EXPECT_EQ(wxColour(shot.GetRed(shot.GetWidth() - 3, y), shot.GetGreen(shot.GetWidth() - 3, y),
                       shot.GetBlue(shot.GetWidth() - 3, y)),
              highlight);
}
