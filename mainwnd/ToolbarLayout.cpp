#include "mainwnd/ToolbarLayout.h"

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
    switch (kind) {
    case 1:
    case 9: return Reference::Currency;
    case 14:
    case 28: return Reference::Contact;
    case 2:
    case 5: return Reference::Country;
    case 3:
    case 7: return Reference::Quality;
    default: return kind >= 31 && kind <= 36 ? Reference::Country : Reference::None;
    }
}

// Search results follow the selected object: none or a collectible shows the collectible group,
// a reference entry its own group; any other object (a statistics or import row) leaves every
// group in place.
std::optional<Reference> ReferenceOfSelection(int itemKind)
{
    switch (itemKind) {
    case 0:
    case 1: return Reference::None;
    case 2: return Reference::Country;
    case 3: return Reference::Currency;
    case 4: return Reference::Quality;
    case 5: return Reference::Contact;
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
    case 0: keep = 0; break;
    case 1: keep = 1; break;
    case 5: keep = 2; break;
    case 6: keep = 3; break;
    default: break;
    }
    for (int g = 4; g >= 0; --g)
        if (g != keep)
            cuts.push_back({groupFirst[g], 4});

    // The kept group is at 9-12, then a separator and the reference groups at 14-17
    // (currency), 18-21 (contact), 22-25 (country) and 26-29 (quality).
    const std::optional<Reference> reference =
        nodeKind == 20 ? ReferenceOfSelection(selectedItemKind) : ReferenceOfNodeKind(nodeKind);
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
