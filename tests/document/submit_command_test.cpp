// Collection > Synchronize without its windows: web ids given where missing, the records of the
// container the tree shows, and the modified flag through the document's hint.
#include "tests/document/DocTestSupport.h"

#include "document/SubmitCommand.h"
#include "exchange/SubmitRun.h"
#include "kinds/Coin.h"
#include "kinds/KindFactory.h"
#include "model/Container.h"
#include "model/WebId.h"

using namespace doctest;

namespace {

// Prepares each test with a coin collection that has a complete web account, so a test only has to
// take away what it wants missing.
class SubmitCommandTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // The factory is shared by the whole program. Setting it returns the one in force, which
        // is kept so that TearDown can put it back for other tests.
        m_factoryBefore = vr::SetCollectibleFactory(&vr::MakeKindCollectible);
        doc.GetCollection().SetCollectionKind(vr::kKindCoin);
        doc.GetCollection().SetWebUserName(wxS("collector"));
        doc.GetCollection().SetWebPassword(wxS("secret"));
    }
    void TearDown() override
    {
        vr::SetCollectibleFactory(m_factoryBefore);
        DocTest::TearDown();
    }
    // A user container with coins of these titles, shown in the tree.
    vr::CContainer* ShownContainer(const wxString& name, std::initializer_list<const char*> titles)
    {
        vr::CContainer* container = doc.GetCollection().AddContainer();
        container->SetName(name);
        for (const char* title : titles) {
            auto* coin = new vr::CCoin;
            coin->SetTitleText(wxString::FromUTF8(title));
            container->AddItem(coin);
        }
        doc.GetCollection().RebuildAllItems();
        // Node kinds for user containers run on from kNodeFirstContainer, with container indexes
        // starting at 1: a last index of 1 gives kNodeFirstContainer itself, 2 the next one. The
        // container just added is the last, so it is the one shown.
        doc.ChangeView(static_cast<vr::NodeKind>(vr::kNodeFirstContainer - 1 + doc.GetCollection().GetLastContainerIndex()), false);
        return container;
    }
    // The index must be below the container's count and the item there must be a CCollectible, as
    // the cast result is used without a test.
    static vr::CWebId& WebIdOf(vr::CContainer* container, size_t i)
    {
        return dynamic_cast<vr::CCollectible*>(container->GetAt(i))->GetWebId();
    }
    size_t ModifiedHints() const { return std::count(doc.hints.begin(), doc.hints.end(), vr::UpdateHint::ModifiedChanged); }

    TestDoc doc;

private:
    vr::CollectibleFactory m_factoryBefore = nullptr;
};

} // namespace

TEST_F(SubmitCommandTest, WithoutAnAccountNothingIsPrepared)
{
    vr::CContainer* box = ShownContainer(wxS("Box"), {"Euro"});
    // Either half of the account missing is enough to stop. Both passes use the same container, so
    // an id given in either would show in the checks after the loop.
    for (const auto& [user, password] : {std::pair{"", "secret"}, std::pair{"collector", ""}}) {
        doc.GetCollection().SetWebUserName(wxString::FromUTF8(user));
        doc.GetCollection().SetWebPassword(wxString::FromUTF8(password));
        vr::CSubmitJob job;
        EXPECT_EQ(vr::PrepareSubmit(doc, job), vr::SubmitPreparation::NoAccount);
    }
    EXPECT_TRUE(box->GetWebId().IsEmpty());
    EXPECT_TRUE(WebIdOf(box, 0).IsEmpty());
    EXPECT_EQ(ModifiedHints(), 0u);
}

TEST_F(SubmitCommandTest, IdsAreGivenOnceAndTheRecordsFilled)
{
    vr::CContainer* box = ShownContainer(wxS("Coins of Poland, 1990-2000"), {"Euro", "Euro", "Zloty"});
    vr::CSubmitJob job;
    ASSERT_EQ(vr::PrepareSubmit(doc, job), vr::SubmitPreparation::Ready);
    // Spaces become underscores, the comma is dropped and the hyphen stays.
    EXPECT_EQ(box->GetWebId().GetId(), wxS("Coins_of_Poland_1990-2000"));
    const wxString first = vr::MakeWebId(box->GetAt(0)->GetDisplayTitle());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(WebIdOf(box, 0).GetId(), first);
    // the same title a second time takes a generated id
    EXPECT_EQ(WebIdOf(box, 1).GetId(), wxS("collectible1"));
    // Four ids were given, one to the container and three to its coins, but the document reports
    // the change just once.
    EXPECT_EQ(ModifiedHints(), 1u);
    EXPECT_EQ(host.range, 3u + 5u);

    ASSERT_EQ(job.items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(job.items[i].url, WebIdOf(box, i).GetId());
        EXPECT_EQ(job.items[i].title, box->GetAt(i)->GetDisplayTitle());
        EXPECT_FALSE(job.items[i].xml.empty());
        EXPECT_NE(job.items[i].crc, 0u);
        // Preparation fills the record and its checksum but marks nothing for sending.
        EXPECT_EQ(job.items[i].needsSubmit, 0);
    }
    EXPECT_EQ(job.collection.url, wxS("Coins_of_Poland_1990-2000"));
    EXPECT_EQ(job.collection.title, wxS("Coins of Poland, 1990-2000"));
    // The container's own record lists the ids of its coins, so these have to be given before that
    // record is written.
    EXPECT_NE(job.collection.xml.Find(wxS("<URL>collectible1</URL>")), wxNOT_FOUND);
    EXPECT_EQ(job.GetCollectionUrl(), wxS("Coins_of_Poland_1990-2000"));
    EXPECT_EQ(job.userName, wxS("collector"));
    EXPECT_EQ(job.password, wxS("secret"));

    // a second run finds every id given: the document stays as it is
    vr::CSubmitJob again;
    ASSERT_EQ(vr::PrepareSubmit(doc, again), vr::SubmitPreparation::Ready);
    EXPECT_EQ(ModifiedHints(), 1u);
    // The repeated title keeps the id generated in the first run and is not given another.
    EXPECT_EQ(again.items[1].url, wxS("collectible1"));
}

TEST_F(SubmitCommandTest, AContainerIdTakenElsewhereGivesTheGeneratedOne)
{
    vr::CContainer* other = ShownContainer(wxS("Box"), {});
    // This container only holds the id. It differs from the other one's name in letter case alone
    // and still counts as taken, so case is ignored when ids are compared and the shown container
    // falls back to the generated id.
    other->GetWebId().SetId(wxS("BOX"));
    vr::CContainer* box = ShownContainer(wxS("box"), {"Euro"});
    vr::CSubmitJob job;
    ASSERT_EQ(vr::PrepareSubmit(doc, job), vr::SubmitPreparation::Ready);
    EXPECT_EQ(box->GetWebId().GetId(), wxS("my_tam"));
}

// The question is compared whole, including its \r\n line breaks.
TEST(SubmitCommand, TheAccountQuestion)
{
    EXPECT_EQ(vr::WebAccountSetupQuestion(),
              wxS("You should configure your www.vandrel.org web account in \"Options\" window.\r\n\r\nOpen \"Options\" window?"));
}
