#include "mainwnd/ToolbarLayout.h"

#include "model/CatalogItem.h"
#include "model/CollectionKind.h"
#include "listing/NodeKinds.h"

#include <optional>

namespace vr {

namespace {

// The reference kind whose button group the toolbar shows.
enum class Reference
{
    None,
    Currency,
    Contact,
    Country,
    Quality,
};

Reference ReferenceOfNodeKind(int kind)
{
    if (kind < 0 || kind >= kNodeKindCount)
        return Reference::None;
    const auto node = static_cast<NodeKind>(kind);
    if (IsCurrencyKind(node))
        return Reference::Currency;
    if (IsContactKind(node))
        return Reference::Contact;
    if (IsCountryKind(node))
        return Reference::Country;
    if (IsQualityKind(node))
        return Reference::Quality;
    return Reference::None;
}

// What the frame passes for a selection without an object.
constexpr int kNoSelection = 0;

// Search results follow the selected object: none or a collectible shows the collectible group,
// a reference entry its own group; any other object (a statistics or import row) leaves every
// group in place.
std::optional<Reference> ReferenceOfSelection(int itemKind)
{
    switch (itemKind) {
    case kNoSelection:
    case kItemCollectible: return Reference::None;
    case kItemCountry: return Reference::Country;
    case kItemCurrency: return Reference::Currency;
    case kItemQuality: return Reference::Quality;
    case kItemContact: return Reference::Contact;
    default: return std::nullopt;
    }
}

} // namespace

std::vector<CToolbarCut> ToolbarLayoutCuts(int collectionKind, int nodeKind, int selectedItemKind)
{
    std::vector<CToolbarCut> cuts;
    // One collectible group stays: coin, banknote, disc, movie, or the general one. Higher
    // groups go first so that the lower positions stay valid.
    static const int groupFirst[] = {9, 13, 17, 21, 25};
    int keep = 4;
    switch (collectionKind) {
    case kKindCoin: keep = 0; break;
    case kKindBanknote: keep = 1; break;
    case kKindDisc: keep = 2; break;
    case kKindMovie: keep = 3; break;
    default: break;
    }
    for (int g = 4; g >= 0; --g)
        if (g != keep)
            cuts.push_back({groupFirst[g], 4});

    // The kept group is at 9-12, then a separator and the reference groups at 14-17
    // (currency), 18-21 (contact), 22-25 (country) and 26-29 (quality).
    const std::optional<Reference> reference =
        nodeKind == kNodeSearchResults ? ReferenceOfSelection(selectedItemKind) : ReferenceOfNodeKind(nodeKind);
    if (!reference)
        return cuts;
    switch (*reference) {
    case Reference::None: cuts.push_back({14, 17}); break;
    case Reference::Currency:
        cuts.push_back({10, 3});
        cuts.push_back({15, 12});
        break;
    case Reference::Contact:
        cuts.push_back({10, 3});
        cuts.push_back({19, 8});
        cuts.push_back({11, 4});
        break;
    case Reference::Country:
        cuts.push_back({10, 3});
        cuts.push_back({23, 4});
        cuts.push_back({11, 8});
        break;
    case Reference::Quality:
        cuts.push_back({10, 3});
        cuts.push_back({11, 12});
        break;
    }
    return cuts;
}

} // namespace vr
