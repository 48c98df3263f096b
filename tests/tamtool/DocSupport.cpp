/*
 * Fills a collection from a named export fixture or from one kind's samples, and turns a user
 * message into a line of text. Both fillers return false for a name they don't know. They use the
 * root container first and add others as needed, and rebuild the item list and the statistics
 * last, when every item is in its place.
 */
#include "tests/tamtool/DocSupport.h"

#include "model/CollectionKind.h"
#include "model/Container.h"
#include "tests/kinds/TestKind.h"
#include "tests/tamtool/KindSamples.h"

namespace tamtool {

bool FillFromFixture(const wxString& name, vr::CCollectionData& collection)
{
    {
        // the fixture's items move into the collection's containers, in their order
        vrtest::TestKindCollection fixture;
        // Comes before any change, so an unknown name leaves the collection as it was.
        if (!vrtest::BuildExportFixture(name, fixture))
            return false;
        collection.GetRootContainer()->SetName(fixture.title);
        *collection.GetRootFieldSettings() = fixture.rootFields;
        for (size_t i = 0; i < fixture.containers.size(); ++i) {
            // The root container already exists and takes the first fixture container; only the
            // others need a new one. Three fixture containers thus lead to two AddContainer calls.
            vr::CContainer* container = i == 0 ? collection.GetRootContainer() : collection.AddContainer();
            container->MoveAllFrom(*fixture.containers[i]);
        }
    }
    collection.RebuildAllItems();
    collection.RebuildStatisticsItems();
    return true;
}

bool FillFromKindSamples(const wxString& kind, bool second, vr::CCollectionData& collection)
{
    vr::CollectionKind code = vr::kKindCoin;
    if (!AddKindSamples(kind, *collection.GetRootContainer(), code))
        return false;
    collection.GetRootContainer()->SetName(wxS("Kinds"));
    if (second) {
        vr::CContainer* box = collection.AddContainer();
        box->SetName(wxS("second; box"));
        // The result needs no check, as the same name was accepted just above.
        AddKindSamples(kind, *box, code);
    }
    collection.SetCollectionKind(code);
    collection.RebuildAllItems();
    collection.RebuildStatisticsItems();
    return true;
}

// Gives the text for the id, then the subject after a blank and the reason after a colon, each
// only if not empty. An unreadable "a.tams" with the reason "denied" reads "cannot read a.tams:
// denied". An id without a case still shows its number.
wxString Describe(const vr::CUserMessage& message)
{
    namespace msg = vr::msg;
    wxString what;
    switch (message.id) {
    case msg::kFileUnreadable: what = wxS("cannot read"); break;
    case msg::kLoadSaveFailed: what = wxS("damaged or not a collection document"); break;
    case msg::kPartlyRescued: what = wxS("damaged collection document, only some collectibles recovered"); break;
    case msg::kFieldsRepaired: what = wxString::Format(wxS("%ld fields of a wrong type repaired"), message.count); break;
    case msg::kBackupFailed: what = wxS("cannot write the backup file"); break;
    case msg::kSaveFolderRefused: what = wxS("the folder takes no temporary file"); break;
    case msg::kFailedToSave: what = wxS("cannot write"); break;
    case msg::kExportFileFailed: what = wxS("cannot create"); break;
    default: what = wxString::Format(wxS("message %u"), message.id); break;
    }
    if (!message.subject.empty())
        what += wxS(" ") + message.subject;
    if (!message.reason.empty())
        what += wxS(": ") + message.reason;
    return what;
}

} // namespace tamtool
