// What loads stores bytes that load back whole and store the same bytes again: every document of
// the fuzz seeds (files this program wrote, damaged ones and inputs the fuzzer found), read with
// the fuzz target's test kind.
#include "tests/document/DocTestSupport.h"

#include "base/Archive.h"
#include "base/BulkHeap.h"
#include "kinds/KindFactory.h"
#include "model/CollectibleFactory.h"
#include "model/DocumentAccess.h"
#include "tests/kinds/TestKind.h"

#include <wx/dir.h>

#include <algorithm>

using vrtest::ReadFile;

namespace {

vr::CCatalogItem* MakeTestKind(vr::CollectionKind kind)
{
    return kind <= vr::kKindCustom ? new vrtest::TestKind : nullptr;
}

bool LoadBytes(vr::CTamDocCore& doc, const std::string& bytes)
{
    doc.DeleteContents();
    vr::CArchive ar(bytes.data(), bytes.size());
    return doc.Serialize(ar);
}

std::string StoreBytes(vr::CTamDocCore& doc)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(doc.StoreToBytes(bytes));
    return std::string(bytes.begin(), bytes.end());
}

class DocumentResaveTest : public doctest::DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_factory = vr::SetCollectibleFactory(&MakeTestKind);
    }
    void TearDown() override
    {
        vr::SetCollectibleFactory(m_factory);
        DocTest::TearDown();
    }

private:
    vr::CollectibleFactory m_factory = nullptr;
};

// Every document of the folder that loads stores bytes that load back whole and store the same
// bytes again; the files looked at.
wxArrayString ExpectEachStoresTheSameBytesTwice(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxS("*.tam"), wxDIR_FILES);
    files.Sort();
    EXPECT_FALSE(files.empty()) << folder;
    for (const wxString& file : files) {
        SCOPED_TRACE(file.utf8_string());
        vr::CTamDocCore doc;
        if (!LoadBytes(doc, ReadFile(file)))
            continue;
        const std::string first = StoreBytes(doc);
        vr::CTamDocCore again;
        EXPECT_TRUE(LoadBytes(again, first));
        EXPECT_FALSE(again.WasRecovered());
        const std::string second = StoreBytes(again);
        const auto differ = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
        EXPECT_TRUE(second == first) << "the second store differs from byte "
                                     << (differ.first - first.begin()) << " of " << first.size();
    }
    return files;
}

TEST_F(DocumentResaveTest, EverySeedThatLoadsStoresTheSameBytesTwice)
{
    const wxArrayString files = ExpectEachStoresTheSameBytesTwice(vrtest::TestDataDir() + wxS("/fuzz/document"));
    EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                            [](const wxString& file) { return file.EndsWith(wxS("document-resave-differs.tam")); }));
}

// The same with the program's own kinds, a document of each.
TEST_F(DocumentResaveTest, ADocumentOfEachKindStoresTheSameBytesTwice)
{
    const vr::CollectibleFactory before = vr::SetCollectibleFactory(&vr::MakeKindCollectible);
    const wxArrayString files = ExpectEachStoresTheSameBytesTwice(vrtest::TestDataDir() + wxS("/golden/doc"));
    vr::SetCollectibleFactory(before);
    EXPECT_GE(files.size(), 9u);
}

// The documents of the program's kinds the fuzzer found, the same way: an old disc record whose
// track list repeats texts among them.
TEST_F(DocumentResaveTest, TheProgramKindsSeedsStoreTheSameBytesTwice)
{
    const vr::CollectibleFactory before = vr::SetCollectibleFactory(&vr::MakeKindCollectible);
    const wxString folder = vrtest::TestDataDir() + wxS("/fuzz/document_kinds");
    const wxArrayString files = ExpectEachStoresTheSameBytesTwice(folder);
    // the disc file is one that loads, so its bytes were compared
    vr::CTamDocCore disc;
    EXPECT_TRUE(LoadBytes(disc, ReadFile(folder + wxS("/disc-resave-differs.tam"))));
    EXPECT_EQ(disc.GetCollection().GetCollectionKind(), vr::kKindDisc);
    vr::SetCollectibleFactory(before);
    EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                            [](const wxString& file) { return file.EndsWith(wxS("disc-resave-differs.tam")); }));
}

// A large collection loaded while the heap grows in bulk steps (its fresh pages faulted in by
// a worker beside the load) is the one a plain load gives: both store the same bytes.
TEST_F(DocumentResaveTest, ALargeCollectionLoadedUnderTheBulkHeapIsTheOneAPlainLoadGives)
{
    vr::CTamDocCore built;
    for (int i = 0; i < 20000; ++i) {
        auto* item = new vrtest::TestKind(wxString::Format(wxS("Coin %d"), i));
        item->SetMaker(wxString::Format(wxS("Maker %d M\u00fcnze "), i % 97) + wxString(static_cast<size_t>(i % 300), wxS('x')));
        item->GetCommentsRef().SetText(wxString::Format(wxS("Comment %d, "), i) + wxString(200, wxS('c')));
        built.GetCollection().GetRootContainer()->AddItem(item);
    }
    const std::string file = StoreBytes(built);
    ASSERT_GT(file.size(), 4u << 20);
    vr::CTamDocCore plain;
    ASSERT_TRUE(LoadBytes(plain, file));
    const std::string expected = StoreBytes(plain);
    vr::CTamDocCore bulk;
    {
        const vr::CBulkHeapScope bulkHeap(file.size() * 2);
        ASSERT_TRUE(LoadBytes(bulk, file));
    }
    EXPECT_FALSE(bulk.WasRecovered());
    EXPECT_EQ(bulk.GetCollection().GetRootContainer()->GetCount(), 20000u);
    const std::string stored = StoreBytes(bulk);
    const auto differ = std::mismatch(expected.begin(), expected.end(), stored.begin(), stored.end());
    EXPECT_TRUE(stored == expected) << "the stores differ from byte " << (differ.first - expected.begin())
                                    << " of " << expected.size();
}

} // namespace
