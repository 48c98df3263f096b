/*
 * Passes collectibles as XML text to a plug-in and puts each changed reply back into the
 * collection as a new object. The command function runs the item step once for the selected
 * object, or once for each position of the current container, and gathers the refused picture
 * entries of all steps into one message. The item step knows only the collection; marking the
 * document modified, reporting the swap, rebuilding the collection's lists and unloading the
 * library are left to the command.
 */
#include "document/PluginRuns.h"

#include "document/PluginManager.h"
#include "document/TamDocCore.h"
#include "exchange/ItemXml.h"
#include "kinds/Collectible.h"
#include "model/Container.h"
#include "model/ItemImages.h"

#include <vector>

namespace vr {

CUserMessage PluginStepMessage(PluginStep step)
{
    switch (step) {
    case PluginStep::NotBuilt:
    case PluginStep::NotReplaced:
        return CUserMessage{msg::kPluginNotRun};
    case PluginStep::EmptyReply:
        return CUserMessage{msg::kPluginWrongReply};
    default:
        return CUserMessage();
    }
}

CUserMessage RefusedPicturesMessage(const CRefusedPictures& refused)
{
    if (refused.entries.empty())
        return CUserMessage();
    const auto lines = [](const std::vector<wxString>& names) {
        wxString text;
        // Stops at the limit and then adds an ellipsis line: 23 names give 20 lines and the
        // ellipsis, while the message's count still says 23.
        for (size_t i = 0; i < names.size() && i < kMaxNamedPictures; ++i)
            text << (i ? wxS("\n") : wxS("")) << names[i];
        if (names.size() > kMaxNamedPictures)
            text << wxS("\n\u2026");
        return text;
    };
    CUserMessage message(msg::kPluginPicturesRefused);
    message.count = static_cast<long>(refused.entries.size());
    message.subject = lines(refused.entries);
    message.detail = lines(refused.kept);
    return message;
}

PluginStep RunPluginOnItem(CPluginManager& plugins, size_t plugin, CCollectionBase& collection, CCatalogItem* item,
                           CCatalogItem** replacement, CRefusedPictures* refusedPictures)
{
    // Cleared before any early return, so the caller finds null after every outcome except
    // Replaced.
    if (replacement)
        *replacement = nullptr;
    // The cast also yields null for a null item, so such a slot ends as NotBuilt and the plug-in
    // is not run.
    auto* collectible = dynamic_cast<CCollectible*>(item);
    CExportOptions options = CCollectible::MakePluginXmlOptions();
    wxString xml;
    if (!collectible || !BuildItemXml(*collectible, xml, options, false))
        return PluginStep::NotBuilt;
    const wxString reply = plugins.RunPlugin(plugin, xml, &collection);
    if (reply.empty())
        return PluginStep::EmptyReply;
    // The whole text is compared, so a reply that differs only in white space still rebuilds the
    // collectible.
    if (reply == xml)
        return PluginStep::Unchanged;
    // After a success the old object is gone: from here on `item` may serve as a key to find its
    // row, but must not be dereferenced.
    CCatalogItem* made = collection.ReplaceItemFromXml(item, reply, refusedPictures);
    if (!made)
        return PluginStep::NotReplaced;
    if (replacement)
        *replacement = made;
    return PluginStep::Replaced;
}

void RunPluginCommand(CTamDocCore& doc, CPluginManager& plugins, size_t plugin, CCatalogItem* selected,
                      const TellUser& tell, const std::function<void(CCatalogItem*, CCatalogItem*)>& onReplaced)
{
    bool replaced = false;
    const bool forAll = plugins.IsPluginRunForAll(plugin);
    CRefusedPictures refused;
    const auto step = [&](CCatalogItem* item) {
        CCatalogItem* made = nullptr;
        CRefusedPictures pictures;
        const PluginStep result = RunPluginOnItem(plugins, plugin, doc.GetCollection(), item, &made, &pictures);
        // The title comes from the new object because the old one no longer exists. When a step of
        // a run for all makes no replacement, its entries are added without a title.
        refused.Append(pictures, forAll && made ? made->GetDisplayTitle() + wxS(": ") : wxString());
        if (made) {
            replaced = true;
            if (onReplaced)
                onReplaced(item, made);
            doc.SetModifiedFlag(true);
        }
        return result;
    };
    if (forAll) {
        CContainer* container = doc.GetCurrentContainer();
        const size_t count = container ? container->GetCount() : 0;
        doc.BeginProgress(static_cast<uint32_t>(count));
        // a replacement takes the old one's place, so the positions stay valid
        for (size_t i = 0; container && i < container->GetCount(); ++i) {
            step(container->GetAt(i));
            doc.StepProgress();
        }
        // Done once after the loop instead of after each replacement. The step results are dropped
        // here, so a failed item neither stops the run nor gives a message of its own.
        doc.GetCollection().RebuildAllItems();
        doc.GetCollection().RebuildStatisticsItems();
        plugins.UnloadPlugin();
        doc.RefreshViews();
        if (const CUserMessage message = RefusedPicturesMessage(refused); message && tell)
            tell(message);
        doc.EndProgress();
    } else if (selected) {
        doc.BeginProgress(6);
        // the plug-in may show windows of its own: no progress meanwhile
        doc.EndProgress();
        const PluginStep result = step(selected);
        doc.BeginProgress(4);
        if (const CUserMessage message = PluginStepMessage(result); message && tell)
            tell(message);
        // Independent of the outcome message above: a run whose reply was accepted can still
        // report pictures, and a run can give both messages, the outcome first.
        if (const CUserMessage message = RefusedPicturesMessage(refused); message && tell)
            tell(message);
        doc.GetCollection().RebuildAllItems();
        doc.GetCollection().RebuildStatisticsItems();
        plugins.UnloadPlugin();
        // an unchanged reply leaves the modified flag as it was
        if (replaced)
            doc.UpdateViews(UpdateHint::ItemChanged);
        doc.EndProgress();
    }
}

} // namespace vr
