// A coin collection and a book collection open side by side in one process, with no active
// document: each loads its kind from its own file and exports to its golden bytes, the exports
// interleaved so that anything one of them left behind process-wide would show in the other's.
#include "document/TamDocCore.h"
#include "base/SettingsStore.h"
#include "base/VersionInfo.h"
#include "exchange/ItemExport.h"
#include "kinds/KindFactory.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionKind.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

namespace {

// The SQL dump's first line names the program's version; the golden files hold it masked.
std::string Masked(const wxString& ending, std::string bytes)
{
    if (ending == wxS("sql"))
        bytes = std::regex_replace(bytes, std::regex("^# Vandrel [^\r\n]*\r\n"), "# Vandrel VERSION\r\n",
                                   std::regex_constants::format_first_only);
    return bytes;
}

class TwoCollectionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vr::CSettingsStore::Get().Configure(true, m_dir.File(wxS("settings.ini")));
        m_factory = vr::SetCollectibleFactory(&vr::MakeKindCollectible);
        vr::CVersionInfo::Program().Load(wxString(), false);
    }
    void TearDown() override
    {
        vr::SetCollectibleFactory(m_factory);
        vr::CSettingsStore::Get().Configure(false, wxString());
    }

    vrtest::TempDir m_dir;

private:
    vr::CollectibleFactory m_factory = nullptr;
};

TEST_F(TwoCollectionsTest, ACoinAndABookExportTheirGoldenBytesInTurn)
{
    const wxString golden = vrtest::TestDataDir() + wxS("/golden/doc/");
    struct Open
    {
        const char* name;
        vr::CollectionKind kind;
        vr::CTamDocCore doc{};
    };
    Open open[2] = {{"coin", vr::kKindCoin}, {"book", vr::kKindBook}};
    // the book is read last: a kind kept process-wide would now be the book's
    for (Open& o : open) {
        vr::CUserMessage why;
        ASSERT_EQ(o.doc.LoadFile(golden + o.name + wxS(".tam"), &why), vr::DocLoadResult::Loaded) << why.reason;
    }
    for (const Open& o : open)
        EXPECT_EQ(o.doc.GetCollection().GetCollectionKind(), o.kind) << o.name;

    for (const wxString ending : {wxS("xml"), wxS("xls"), wxS("txt"), wxS("csv"), wxS("htm"), wxS("sql")}) {
        for (Open& o : open) {
            SCOPED_TRACE(o.name + wxString(wxS(".")) + ending);
            const wxString out = m_dir.File(o.name + wxString(wxS(".")) + ending);
            vr::CExportOptions options = vr::MakeItemExportOptions(out);
            vr::CUserMessage why;
            ASSERT_TRUE(vr::ExportItems(&o.doc.GetCollection(), *o.doc.GetCollection().GetAllItems(), out, options, &why)) << why.reason;
            const std::string expected = vrtest::ReadFile(golden + o.name + wxS(".") + ending);
            ASSERT_FALSE(expected.empty());
            const std::string written = Masked(ending, vrtest::ReadFile(out));
            const auto [differs, at] = std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
            EXPECT_TRUE(differs == written.end() && at == expected.end())
                << "first difference at byte " << (differs - written.begin());
        }
    }
}

} // namespace
