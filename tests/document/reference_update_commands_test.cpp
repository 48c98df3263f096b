// Tools > Update Countries List and Update Currencies List on the document: the question, the
// hint the views hear and the modified flag.
#include "tests/document/DocTestSupport.h"

#include "model/ReferenceEntries.h"
#include "model/ReferenceUpdates.h"

using namespace doctest;

namespace {

using ReferenceUpdateCommandTest = DocTest;

size_t LinkCount(const vr::CCountryList& countries)
{
    size_t n = 0;
    for (const vr::CCountryEntry* country : countries)
        n += country->GetLinks().GetCount();
    return n;
}

TEST_F(ReferenceUpdateCommandTest, CountriesAskThenMarkTheDocumentModified)
{
    struct Case
    {
        const char* name;
        vr::CollectionKind kind;
        bool prefill;   // the countries are there already, without links (a disc collection's update)
        int answer;
        size_t countries;
        bool changed;
    };
    const Case cases[] = {
        {"all countries added", vr::kKindCoin, false, wxYES, 279, true},
        {"No changes nothing", vr::kKindCoin, false, wxNO, 0, false},
        {"mint links alone", vr::kKindCoin, true, wxYES, 279, true},
        {"nothing to add", vr::kKindDisc, true, wxYES, 279, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDoc doc;
        doc.GetCollection().SetCollectionKind(c.kind);
        doc.DeleteContents();
        if (c.prefill)
            vr::UpdateCountriesList(doc.GetCollection().GetCountries(), vr::kKindDisc, true);
        const size_t linksBefore = LinkCount(doc.GetCollection().GetCountries());
        AnsweringHost answering(c.answer);
        const vr::ListUpdateReport report = doc.RunUpdateCountriesList(answering.Ask());
        ASSERT_EQ(answering.questions.size(), 1u);
        EXPECT_EQ(answering.questions[0].id, vr::msg::kAddCountriesQuestion);
        EXPECT_EQ(report.cancelled, c.answer == wxNO);
        EXPECT_EQ(doc.GetCollection().GetCountries().GetCount(), c.countries);
        EXPECT_EQ(doc.IsModified(), c.changed);
        EXPECT_EQ(doc.hints, c.changed ? std::vector<vr::UpdateHint>{vr::UpdateHint::CountriesUpdated}
                                       : std::vector<vr::UpdateHint>{});
        if (c.prefill && c.changed) {
            EXPECT_EQ(report.entriesAdded, 0);
            EXPECT_GT(LinkCount(doc.GetCollection().GetCountries()), linksBefore);
        }
    }
}

TEST_F(ReferenceUpdateCommandTest, CurrenciesAskThenMarkTheDocumentModified)
{
    TestDoc doc;
    doc.GetCollection().SetCollectionKind(vr::kKindBanknote);
    doc.DeleteContents();
    {
        AnsweringHost answering(wxNO);
        EXPECT_TRUE(doc.RunUpdateCurrenciesList(answering.Ask()).cancelled);
        ASSERT_EQ(answering.questions.size(), 1u);
        EXPECT_EQ(answering.questions[0].id, vr::msg::kAddCurrenciesQuestion);
        EXPECT_TRUE(doc.GetCollection().GetCurrencies().IsEmpty());
        EXPECT_FALSE(doc.IsModified());
        EXPECT_TRUE(doc.hints.empty());
    }
    AnsweringHost answering(wxYES);
    EXPECT_EQ(doc.RunUpdateCurrenciesList(answering.Ask()).entriesAdded, 90);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.hints, std::vector<vr::UpdateHint>{vr::UpdateHint::CurrenciesUpdated});
    // a second run after a save finds nothing to add and leaves the flag alone
    doc.SetModifiedFlag(false);
    doc.hints.clear();
    EXPECT_EQ(doc.RunUpdateCurrenciesList(answering.Ask()).entriesAdded, 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.hints.empty());
}

} // namespace
