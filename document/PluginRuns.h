#pragma once
// The plug-in commands on the document: a collectible's XML text goes to a plug-in and its reply
// replaces the collectible, for the selected one or every one of the current container.
#include "base/UserMessage.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace vr {

class CCatalogItem;
class CCollectionBase;
class CPluginManager;
struct CRefusedPictures;
class CTamDocCore;

enum class PluginStep
{
    Unchanged,   // the reply was the text sent
    Replaced,    // the collectible was rebuilt from the reply
    NotBuilt,    // the collectible's text could not be made
    EmptyReply,  // nothing came back, or nothing could be run
    NotReplaced, // the reply could not be read into a collectible
};

// The message the selected-item run gives for a step's outcome; empty when none.
CUserMessage PluginStepMessage(PluginStep step);

// The message that names the picture entries of the replies that were not taken as they stand,
// and the stored pictures kept for them (a line each, the first kMaxNamedPictures of each);
// empty when there are none.
constexpr size_t kMaxNamedPictures = 20;
CUserMessage RefusedPicturesMessage(const CRefusedPictures& refused);

// The item step: the collectible's text goes to plug-in `plugin`; a reply that differs from it
// rebuilds the collectible from a copy of the old one, in its own container and every list
// (`replacement` gets the new object, the old one is gone). The reply's picture entries that
// were not taken as they stand, and the stored pictures kept for them, are appended to
// `refusedPictures`.
PluginStep RunPluginOnItem(CPluginManager& plugins, size_t plugin, CCollectionBase& collection, CCatalogItem* item,
                           CCatalogItem** replacement = nullptr, CRefusedPictures* refusedPictures = nullptr);

// The command 27400 + plugin: a run-for-all plug-in goes silently over every collectible of
// the current container with one load of its library; any other over `selected`, telling the
// message of its outcome (PluginStepMessage) to `tell` while its progress still shows. Either
// tells the picture entries of its replies that were not taken (RefusedPicturesMessage; for all,
// each under its collectible's title). Each replacement is reported (the list swaps its row) and
// marks the document modified; the library is unloaded at the end.
void RunPluginCommand(CTamDocCore& doc, CPluginManager& plugins, size_t plugin, CCatalogItem* selected,
                      const TellUser& tell,
                      const std::function<void(CCatalogItem* oldItem, CCatalogItem* newItem)>& onReplaced = {});

} // namespace vr
