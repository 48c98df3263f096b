// The "Quality Level" tab: the grade picked from the collection's grades by title, with the
// grade's mark and description; which line is which grade also when two grades share a title.
#include "tests/editors/CollectiblePageKit.h"

#include "base/SettingsStore.h"
#include "controls/ReferenceCombo.h"
#include "editors/ItemPageQualityLevel.h"
#include "kinds/CustomCollectible.h"
#include "kinds/KindFactory.h"
#include "model/CollectibleFactory.h"
#include "model/DocumentAccess.h"
#include "model/FieldDef.h"
#include "tests/common/TestUtil.h"

#include <wx/stattext.h>

#include <optional>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

struct Grade
{
    const wxChar* title;
    int points;
    const wxChar* description;
};

void AddGrades(CCollectionData& data, const std::vector<Grade>& grades)
{
    for (const Grade& g : grades) {
        auto* entry = new CQualityEntry;
        entry->SetTitle(g.title);
        entry->SetPoints(g.points);
        entry->GetCommentsRef().SetText(g.description);
        data.GetQualityList()->Add(entry);
    }
}

wxString Selected(const CReferenceCombo* list)
{
    const int line = list->GetSelection();
    return line == wxNOT_FOUND ? wxString(wxS("(none)")) : list->GetString(static_cast<unsigned>(line));
}

class QualityLevelPageTest : public ::testing::Test
{
protected:
    RecordMessages messages;
};

const std::vector<Grade> kGrades = {
    {wxS("UNC"), 70, wxS("Uncirculated")},
    {wxS("VF"), 30, wxS("Very fine & sharp")},
    {wxS("F"), 12, wxS("Fine")},
};

} // namespace

TEST_F(QualityLevelPageTest, WhatTheTabShowsAndWhatOkWrites)
{
    struct Case
    {
        const char* name;
        std::vector<Grade> grades;
        const wxChar* quality; // the coin's
        std::vector<wxString> lines;
        const wxChar* selected;
        const wxChar* mark;
        const wxChar* description;
        // the lines chosen in turn (none: the user only looks), then what OK leaves
        std::vector<wxString> choose;
        const wxChar* chosenMark;
        const wxChar* chosenDescription;
        const wxChar* stored;
    };
    const Case cases[] = {
        {"a grade of the list, looked at", kGrades, wxS("VF"), {wxS("UNC"), wxS("VF"), wxS("F"), wxS("")}, wxS("VF"),
         wxS("30"), wxS("Very fine & sharp"), {}, wxS("30"), wxS("Very fine & sharp"), wxS("VF")},
        {"another grade chosen", kGrades, wxS("VF"), {wxS("UNC"), wxS("VF"), wxS("F"), wxS("")}, wxS("VF"), wxS("30"),
         wxS("Very fine & sharp"), {wxS("F")}, wxS("12"), wxS("Fine"), wxS("F")},
        {"the empty line clears the grade", kGrades, wxS("UNC"), {wxS("UNC"), wxS("VF"), wxS("F"), wxS("")},
         wxS("UNC"), wxS("70"), wxS("Uncirculated"), {wxS("")}, wxS(""), wxS(""), wxS("")},
        {"no grades: the empty line alone", {}, wxS(""), {wxS("")}, wxS(""), wxS(""), wxS(""), {}, wxS(""), wxS(""),
         wxS("")},
        {"a text no grade has: a line of its own", kGrades, wxS("Mint State"),
         {wxS("UNC"), wxS("VF"), wxS("F"), wxS(""), wxS("Mint State")}, wxS("Mint State"), wxS(""), wxS(""), {},
         wxS(""), wxS(""), wxS("Mint State")},
        // the line gives its own text back rather than emptying the quality
        {"that line chosen again", kGrades, wxS("Mint State"),
         {wxS("UNC"), wxS("VF"), wxS("F"), wxS(""), wxS("Mint State")}, wxS("Mint State"), wxS(""), wxS(""),
         {wxS("UNC"), wxS("Mint State")}, wxS(""), wxS(""), wxS("Mint State")},
        {"a title differing in letter case is no grade", kGrades, wxS("vf"),
         {wxS("UNC"), wxS("VF"), wxS("F"), wxS(""), wxS("vf")}, wxS("vf"), wxS(""), wxS(""), {wxS("VF")}, wxS("30"),
         wxS("Very fine & sharp"), wxS("VF")},
        {"a text of a coin with no grades", {}, wxS("XF"), {wxS(""), wxS("XF")}, wxS("XF"), wxS(""), wxS(""),
         {wxS("")}, wxS(""), wxS(""), wxS("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoneyCollection coins(kKindCoin);
        AddGrades(coins.data, c.grades);
        CMoneyCollectible* coin = coins.Add();
        coin->SetQuality(c.quality);
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPageQualityLevel>();
        ASSERT_TRUE(page);
        EXPECT_EQ(ComboLines(page->GetGradeList()), c.lines);
        EXPECT_EQ(Selected(page->GetGradeList()), c.selected);
        EXPECT_EQ(page->GetMark()->GetLabelText(), c.mark);
        EXPECT_EQ(page->GetDescription()->GetLabelText(), c.description);
        for (const wxString& line : c.choose)
            ASSERT_TRUE(ChooseInList(page->GetGradeList(), line)) << line;
        EXPECT_EQ(page->GetMark()->GetLabelText(), c.chosenMark);
        EXPECT_EQ(page->GetDescription()->GetLabelText(), c.chosenDescription);
        ASSERT_TRUE(page->SaveControls());
        EXPECT_EQ(open.sheet->ApplyPages(*coin), wxString(c.stored) != c.quality);
        EXPECT_EQ(coin->GetQuality(), c.stored);
    }
}

TEST_F(QualityLevelPageTest, GradesSharingATitleKeepEachLineOnItsGrade)
{
    MoneyCollection coins(kKindCoin);
    AddGrades(coins.data, {{wxS("VF"), 30, wxS("first")},
                           {wxS("VF"), 20, wxS("second")},
                           {wxS("XF"), 40, wxS("extra fine")},
                           {wxS("F"), 12, wxS("fine")}});
    CMoneyCollectible* coin = coins.Add();
    coin->SetQuality(wxS("F"));
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageQualityLevel>();
    ASSERT_TRUE(page);
    CReferenceCombo* list = page->GetGradeList();
    EXPECT_EQ(ComboLines(list), (std::vector<wxString>{wxS("VF"), wxS("XF"), wxS("F"), wxS("")}));
    EXPECT_EQ(Selected(list), wxS("F"));
    EXPECT_EQ(page->GetMark()->GetLabelText(), wxS("12"));

    // each line its own grade: the title, its mark and description
    const struct
    {
        const wxChar* line;
        int grade;
        const wxChar* mark;
        const wxChar* description;
    } steps[] = {
        {wxS("XF"), 2, wxS("40"), wxS("extra fine")},
        {wxS(""), CItemPageQualityLevel::kNoGrade, wxS(""), wxS("")},
        {wxS("VF"), 0, wxS("30"), wxS("first")},
        {wxS("F"), 3, wxS("12"), wxS("fine")},
        {wxS(""), CItemPageQualityLevel::kNoGrade, wxS(""), wxS("")},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.line);
        ASSERT_TRUE(ChooseInList(list, s.line));
        EXPECT_EQ(page->GradeOfLine(list->GetSelection()), s.grade);
        EXPECT_EQ(page->GetQualityText(), s.line);
        EXPECT_EQ(page->GetMark()->GetLabelText(), s.mark);
        EXPECT_EQ(page->GetDescription()->GetLabelText(), s.description);
    }
    // the empty line chosen last: the grade is cleared, not the last grade taken
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(open.sheet->ApplyPages(*coin));
    EXPECT_EQ(coin->GetQuality(), wxS(""));
}

TEST_F(QualityLevelPageTest, GradePicturesFollowThePoints)
{
    MoneyCollection coins(kKindCoin);
    AddGrades(coins.data, kGrades);
    CMoneyCollectible* coin = coins.Add();
    coin->SetQuality(wxS("Proof"));
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageQualityLevel>();
    ASSERT_TRUE(page);
    CReferenceCombo* list = page->GetGradeList();
    const CQualityList& grades = *coins.data.GetQualityList();
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(list->GetLinePicture(line), grades.GetAt(static_cast<size_t>(line))->GetLevelIndex(12, 70));
    EXPECT_EQ(list->GetLinePicture(3), CReferenceCombo::kNoPicture);
    EXPECT_EQ(list->GetLinePicture(4), CReferenceCombo::kNoPicture);
    EXPECT_NE(list->GetLinePicture(0), list->GetLinePicture(2));
}

TEST_F(QualityLevelPageTest, MovingToAnotherCoinShowsItsGradeAndItsOwnText)
{
    MoneyCollection coins(kKindCoin);
    AddGrades(coins.data, kGrades);
    CMoneyCollectible* first = coins.Add();
    first->SetQuality(wxS("Damaged"));
    CMoneyCollectible* second = coins.Add();
    second->SetQuality(wxS("UNC"));
    CMoneyCollectible* third = coins.Add();
    third->SetQuality(wxS("Holed"));
    OpenSheet open(*first, coins.data);
    auto* page = open.Show<CItemPageQualityLevel>();
    ASSERT_TRUE(page);
    CReferenceCombo* list = page->GetGradeList();

    MoveTo(*page, *first, *second, coins.data);
    EXPECT_EQ(first->GetQuality(), wxS("Damaged"));
    EXPECT_EQ(ComboLines(list), (std::vector<wxString>{wxS("UNC"), wxS("VF"), wxS("F"), wxS("")}));
    EXPECT_EQ(Selected(list), wxS("UNC"));
    EXPECT_EQ(page->GetMark()->GetLabelText(), wxS("70"));

    MoveTo(*page, *second, *third, coins.data);
    EXPECT_EQ(ComboLines(list), (std::vector<wxString>{wxS("UNC"), wxS("VF"), wxS("F"), wxS(""), wxS("Holed")}));
    EXPECT_EQ(Selected(list), wxS("Holed"));
    EXPECT_EQ(page->GetMark()->GetLabelText(), wxS(""));
    EXPECT_FALSE(page->ApplyToItem(*third));
    EXPECT_EQ(second->GetQuality(), wxS("UNC"));
}

TEST_F(QualityLevelPageTest, ACustomKindHasTheTabOnlyWithAQualityField)
{
    TempDir dir;
    CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
    const CollectibleFactory factory = SetCollectibleFactory(nullptr);
    InstallKindFactory();
    for (bool withQuality : {false, true}) {
        SCOPED_TRACE(withQuality);
        CCollectionData data;
        data.SetCollectionKind(kKindCustom);
        data.Reset();
        CFieldDefs& defs = data.GetFieldDefs();
        defs.RemoveAll();
        defs.Add(CFieldDef(kFieldString, wxS("Maker"), CFieldDef::MakeTagFromTitle(wxS("Maker"), 1)));
        if (withQuality)
            defs.Add(CFieldDef(kFieldQuality, wxS("State"), CFieldDef::MakeTagFromTitle(wxS("State"), 1)));
        AddGrades(data, kGrades);
        auto* item = dynamic_cast<CCustomCollectible*>(data.CreateCollectible());
        ASSERT_TRUE(item);
        data.GetRootContainer()->AddItem(item);
        data.RebuildAllItems();
        {
            OpenSheet open(*item, data);
            auto* page = open.Show<CItemPageQualityLevel>();
            ASSERT_EQ(page != nullptr, withQuality);
            if (page) {
                ASSERT_TRUE(ChooseInList(page->GetGradeList(), wxS("VF")));
                ASSERT_TRUE(page->SaveControls());
                EXPECT_TRUE(open.sheet->ApplyPages(*item));
                EXPECT_EQ(item->GetQuality(), wxS("VF"));
            }
        }
    }
    SetCollectibleFactory(factory);
    CSettingsStore::Get().Configure(false, wxString());
}

TEST_F(QualityLevelPageTest, ScreenshotOfTheQualityLevelTab)
{
    MoneyCollection coins(kKindCoin);
    AddGrades(coins.data, {{wxS("UNC"), 70, wxS("Uncirculated: no trace of wear, full mint lustre.")},
                           {wxS("VF"), 30, wxS("Very fine: light wear on the highest points, all details clear.")},
                           {wxS("F"), 12, wxS("Fine")}});
    CMoneyCollectible* coin = coins.Add();
    coin->SetQuality(wxS("VF"));
    OpenSheet open(*coin, coins.data);
    ASSERT_TRUE(open.Show<CItemPageQualityLevel>());
    PumpUntilSettled();
    EXPECT_TRUE(SaveWindowScreenshot(open.sheet, wxS("editor_quality_level.png")));
}
