// sync-xml OUT.xml: the synchronisation XML of a small collection, a test kind standing in for
// the collectibles, with awkward texts in every value.
#include "tests/tamtool/Tamtool.h"

#include "base/TextSink.h"
#include "model/CollectionData.h"
#include "model/SubmitRecord.h"
#include "tests/model/TestCollectible.h"

#include <exception>
#include <vector>

namespace {

// Builds a two-coin collection in memory, lets the root container compose the synchronisation XML
// from it, and writes that text to the one path given. Each coin is also described by a submit
// record, and the records go to FillSubmitRecord together with an empty record that receives the
// XML. A wrong argument count ends in the usage text; a failed build or write ends in exit code 1.
int RunSyncXml(const tamtool::Args& a)
{
    if (a.size() != 1)
        return tamtool::Usage("sync-xml");
    // Declared before the collection, so it is destroyed after it.
    vrtest::TestFactoryScope factory;
    vr::CCollectionData collection;
    collection.Reset();
    vr::CContainer* root = collection.GetRootContainer();
    root->SetName(wxString::FromUTF8("  Coins & <Medals> \"1\" 'x' \xE2\x82\xAC  "));
    root->GetWebId().SetId(wxS("coins_medals"));
    collection.SetItemNoun(wxS("Coin"));
    collection.SetItemNounPlural(wxS("Coins"));
    collection.SetTitleTemplate(wxS("#[index] <[title]>"));

    std::vector<vr::CSubmitRecord> records;
    const char* titles[] = {"Lira & Sol", "Peso \xE2\x80\x93 <1921>"};
    uint32_t crc = 4294967295u;
    for (const char* title : titles) {
        auto* item = new vrtest::TestCollectible(wxString::FromUTF8(title));
        // The count is read before AddItem, so the items get index 1 and 2 and the web ids item1
        // and item2.
        item->index = static_cast<uint32_t>(root->GetCount() + 1);
        item->webId.SetId(wxString::Format(wxS("item%u"), item->index));
        root->AddItem(item);
        vr::CSubmitRecord record;
        record.title = item->GetDisplayTitle();
        record.url = item->webId.GetId();
        record.crc = crc;
        // The first record carries 4294967295, the largest 32-bit value, and the second 613566756.
        crc /= 7;
        records.push_back(record);
    }
    vr::CSubmitRecord own;
    if (!root->FillSubmitRecord(own, records)) {
        tamtool::Err(wxS("cannot build the synchronisation XML\n"));
        return 1;
    }
    try {
        vr::CFileSink out(a[0]);
        out.Write(own.xml);
        out.Close();
    } catch (const std::exception& e) {
        tamtool::Err(wxString::FromUTF8(e.what()) + wxS("\n"));
        return 1;
    }
    return 0;
}

tamtool::Registrar syncXml("sync-xml", "OUT.xml", RunSyncXml);

} // namespace
