// What loads stores bytes that load back whole and store the same bytes again: every document of
// the fuzz seeds (files this program wrote, damaged ones and inputs the fuzzer found), read with
// the fuzz target's test kind.
#include "tests/doc/DocTestSupport.h"

#include "base/Archive.h"
#include "model/CollectibleFactory.h"
#include "model/DocumentAccess.h"
#include "tests/kinds/TestKind.h"

#include <wx/dir.h>

#include <algorithm>

using vrtest::ReadFile;

namespace {

// Kind numbers above kKindCustom, which a damaged seed can hold, get null instead of an item.
vr::CCatalogItem* MakeTestKind(vr::CollectionKind kind)
{
    return kind <= vr::kKindCustom ? new vrtest::TestKind : nullptr;
}

// The document is the active one only while it is read; clearing the pointer before returning
// matters because the callers' documents are locals of one loop pass. False means the bytes were
// refused.
bool LoadBytes(vr::CTamDocCore& doc, const std::string& bytes)
{
    vr::SetActiveDocument(&doc);
    doc.DeleteContents();
    vr::CArchive ar(bytes.data(), bytes.size());
    const bool ok = doc.Serialize(ar);
    vr::SetActiveDocument(nullptr);
    return ok;
}

// EXPECT is used because ASSERT cannot return from a function with a result; a failed store is
// recorded and the bytes so far are still returned.
std::string StoreBytes(vr::CTamDocCore& doc)
{
    vr::SetActiveDocument(&doc);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(doc.StoreToBytes(bytes));
    vr::SetActiveDocument(nullptr);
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
        // The earlier factory goes back before the base class tears down, the reverse of the order
        // in SetUp.
        vr::SetCollectibleFactory(m_factory);
        DocTest::TearDown();
    }

private:
    vr::CollectibleFactory m_factory = nullptr;
};

TEST_F(DocumentResaveTest, EverySeedThatLoadsStoresTheSameBytesTwice)
{
    const wxString folder = vrtest::TestDataDir() + wxS("/fuzz/document");
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxS("*.tam"), wxDIR_FILES);
    files.Sort();
    ASSERT_FALSE(files.empty()) << folder;
    bool foundTheFind = false;
    for (const wxString& file : files) {
        SCOPED_TRACE(file.utf8_string());
        // Remembers that this one seed was met, so the test fails if the file goes missing from
        // the folder.
        foundTheFind |= file.EndsWith(wxS("document-resave-differs.tam"));
        vr::CTamDocCore doc;
        // A seed that does not load has nothing to compare and is no failure; only bytes from our
        // own store must load.
        if (!LoadBytes(doc, ReadFile(file)))
            continue;
        const std::string first = StoreBytes(doc);
        vr::CTamDocCore again;
        ASSERT_TRUE(LoadBytes(again, first));
        EXPECT_FALSE(again.WasRecovered());
        const std::string second = StoreBytes(again);
        // mismatch stops at the shorter end: if the second store only adds bytes to a first of 10,
        // the message says byte 10 of 10. The equality check below catches such a difference in
        // length.
        const auto differ = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
        EXPECT_TRUE(second == first) << "the second store differs from byte "
                                     << (differ.first - first.begin()) << " of " << first.size();
    }
    EXPECT_TRUE(foundTheFind);
}

} // namespace
