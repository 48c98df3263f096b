// Every column keeps the order it sorts rows in: the saved collection of every kind (golden
// documents), with rows of awkward texts added (case, accents, other scripts, empty values, equal
// keys, numbers as text), sorted by every column of the collection node, the reference lists and
// the statistics rows, up and down, ignoring case as the list does and with case through the comparison itself.
// The orders are compared with the ones recorded in tests/data/sort/orders.txt (a hash of the
// four orders of each column; a difference prints the orders of today).
//
// The recorded orders are what the program gave before sorting learnt its faster ways; write
// them again (VR_RECORD_SORT_ORDERS=1) only on a deliberate change of an order.
#include "document/TamDocCore.h"
#include "base/AppContext.h"
#include "base/SettingsStore.h"
#include "kinds/KindFactory.h"
#include "listing/CollectionListSource.h"
#include "listing/ListColumns.h"
#include "model/CatalogItem.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionKind.h"
#include "model/Container.h"
#include "model/DocumentAccess.h"
#include "model/ItemList.h"
#include "listing/NodeKinds.h"
#include "model/RichComment.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Texts that sort differently with and without case, by accent or script, empty ones, and
// numbers written as text; fewer than the rows, so that keys repeat.
const char* const kAwkward[] = {
    "", "apple", "Apple", "APPLE", "apple ", "äpfel", "Äpfel", "Zebra", "zebra", "ÉCU", "écu", "ecu",
    "Ørsted", "ß", "SS", "İstanbul", "istanbul", "Ωmega", "ωmega", "日本", "10", "9", "1.5", "-3",
    "  lead", "x\u00a0y", "😀 smile", "a", "ab", "A", "ÿ", "Ÿ", "Ǆ", "ǅ", "ǆ", "\u212a", "k", "K",
    "Straße", "STRASSE", "United States of America", "United States", "2001-05-07", "yes", "Yes",
};
constexpr size_t kAwkwardCount = sizeof(kAwkward) / sizeof(kAwkward[0]);
constexpr size_t kAwkwardRows = 61;

wxString Awkward(size_t row, size_t column)
{
    return wxString::FromUTF8(kAwkward[(row * 7 + column * 3 + row / 5) % kAwkwardCount]);
}

// The nodes whose rows a column header sorts: collectibles, reference lists, statistics rows.
std::vector<vr::NodeKind> Nodes()
{
    std::vector<vr::NodeKind> nodes;
    for (vr::NodeKind node = 0; node < vr::kNodeFirstContainer; ++node)
        if (node != vr::kNodeStatistics && node != vr::kNodeGallery && node != vr::kNodeSearchResults)
            nodes.push_back(node);
    return nodes;
}

std::vector<unsigned> ColumnIds(vr::CTamDocCore& doc, vr::NodeKind node)
{
    vr::CCollectionListSource source(doc.GetCollection(), doc.GetView());
    vr::CListLayout layout;
    vr::BuildColumnSet(layout, doc.GetCollection().GetCollectionKind(), node, source);
    vr::UpdateCustomFieldColumns(layout, true, node, source);
    std::vector<unsigned> ids;
    for (const vr::CListColumn& c : layout.GetColumns())
        ids.push_back(c.id);
    // a custom collection's own fields
    if (node == vr::kNodeCollection)
        for (int n = 0; n < doc.GetCollection().GetFieldDefinitionCount(); ++n)
            ids.push_back(vr::kColumnUserFieldBase + static_cast<unsigned>(n));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Rows of awkward texts in every column of the collection node, beside the document's own.
void AddAwkwardRows(vr::CTamDocCore& doc)
{
    const std::vector<unsigned> ids = ColumnIds(doc, vr::kNodeCollection);
    const auto kind = static_cast<vr::CollectionKind>(doc.GetCollection().GetCollectionKind());
    for (size_t row = 0; row < kAwkwardRows; ++row) {
        vr::CCatalogItem* item = vr::CreateCollectible(kind, &doc.GetCollection().GetFieldDefs());
        ASSERT_NE(item, nullptr);
        item->SetTitle(Awkward(row, 0));
        item->GetCommentsRef().SetText(Awkward(row, 1));
        for (size_t c = 0; c < ids.size(); ++c)
            item->SetColumnText(ids[c], Awkward(row, c + 2));
        doc.GetCollection().GetRootContainer()->AddItem(item);
    }
    doc.GetCollection().RebuildAllItems();
}

std::string OrderOf(const std::vector<vr::CCatalogItem*>& start, const vr::CItemList& sorted)
{
    std::string line;
    for (const vr::CCatalogItem* item : sorted) {
        const auto at = std::find(start.begin(), start.end(), item);
        line += ' ' + std::to_string(at - start.begin());
    }
    return line;
}

// FNV-1a: the recorded file keeps one number per column instead of its orders.
uint64_t Hash(const std::string& text)
{
    uint64_t h = 1469598103934665603ull;
    for (const char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

struct ColumnOrders
{
    std::string head;   // "<document> <node> <column>"
    std::string orders; // up and down, without and with case, one per line
};

std::string Line(const ColumnOrders& c)
{
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Hash(c.orders)));
    return c.head + ": " + hash;
}

std::vector<ColumnOrders> SortOrders(const wxString& file)
{
    std::vector<ColumnOrders> columns;
    vr::CTamDocCore doc;
    EXPECT_EQ(doc.LoadFile(file), vr::DocLoadResult::Loaded) << file;
    AddAwkwardRows(doc);
    // the reference lists of a new collection, contacts of the donators, the statistics rows
    doc.AddNewCollectionDefaults();
    doc.AddDonatorContacts();
    doc.GetCollection().RebuildStatisticsItems();
    const std::string name = wxFileName(file).GetName().utf8_string();
    for (const vr::NodeKind node : Nodes()) {
        std::unique_ptr<vr::CItemList> rows(vr::CCollectionListSource(doc.GetCollection(), doc.GetView()).BuildNodeItems(node));
        if (!rows || rows->IsEmpty())
            continue;
        const std::vector<vr::CCatalogItem*> start(rows->begin(), rows->end());
        for (const unsigned id : ColumnIds(doc, node)) {
            ColumnOrders c{name + ' ' + std::to_string(node) + ' ' + std::to_string(id), std::string()};
            for (const bool ascending : {true, false}) {
                // as the list sorts: ignoring case
                rows->SetPointers(start.data(), start.size());
                rows->Sort(id, ascending);
                c.orders += (ascending ? "up nocase:" : "down nocase:") + OrderOf(start, *rows) + '\n';
                // with case, through the comparison itself
                std::vector<vr::CCatalogItem*> byCase = start;
                std::stable_sort(byCase.begin(), byCase.end(), [&](const vr::CCatalogItem* a, const vr::CCatalogItem* b) {
                    const int order = a->CompareColumn(*b, id, true);
                    return ascending ? order < 0 : order > 0;
                });
                rows->SetPointers(byCase.data(), byCase.size());
                c.orders += (ascending ? "up case:" : "down case:") + OrderOf(start, *rows) + '\n';
            }
            columns.push_back(std::move(c));
        }
    }
    return columns;
}

class SortOrdersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vr::CSettingsStore::Get().Configure(true, m_dir.File(wxS("settings.ini")));
        m_factory = vr::SetCollectibleFactory(&vr::MakeKindCollectible);
    }
    void TearDown() override
    {
        vr::SetCollectibleFactory(m_factory);
        vr::CSettingsStore::Get().Configure(false, wxString());
    }

private:
    vrtest::TempDir m_dir;
    vr::CollectibleFactory m_factory = nullptr;
};

TEST_F(SortOrdersTest, EveryColumnOfEveryKindSortsAsRecorded)
{
    wxArrayString files;
    wxDir::GetAllFiles(vrtest::TestDataDir() + wxS("/golden/doc"), &files, wxS("*.tam"), wxDIR_FILES);
    files.Sort();
    ASSERT_GE(files.size(), 10u);
    std::vector<ColumnOrders> columns;
    for (const wxString& file : files) {
        std::vector<ColumnOrders> more = SortOrders(file);
        std::move(more.begin(), more.end(), std::back_inserter(columns));
    }
    const wxString recorded = vrtest::TestDataDir() + wxS("/sort/orders.txt");
    if (const char* record = std::getenv("VR_RECORD_SORT_ORDERS"); record && *record == '1') {
        std::string text;
        for (const ColumnOrders& c : columns)
            text += Line(c) + '\n';
        ASSERT_TRUE(vrtest::WriteFile(recorded, text));
        return;
    }
    std::istringstream in(vrtest::ReadFile(recorded));
    std::map<std::string, std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected[line.substr(0, line.find(':'))] = line;
    ASSERT_FALSE(expected.empty()) << recorded;
    EXPECT_EQ(columns.size(), expected.size());
    for (const ColumnOrders& c : columns) {
        const auto it = expected.find(c.head);
        ASSERT_NE(it, expected.end()) << c.head;
        EXPECT_EQ(Line(c), it->second) << c.orders;
    }
}

} // namespace
