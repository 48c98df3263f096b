#include "kinds/KindFactory.h"

#include "kinds/CustomCollectible.h"
#include "model/CollectibleFactory.h"

namespace vr {

CCatalogItem* MakeKindCollectible(CollectionKind kind)
{
    switch (kind) {
    case kKindCoin:
        return nullptr; // CCoin
    case kKindBanknote:
        return nullptr; // CBanknote
    case kKindPoster:
        return nullptr; // CPoster
    case kKindStamp:
        return nullptr; // CStamp
    case kKindBook:
        return nullptr; // CBook
    case kKindDisc:
        return nullptr; // CDisc
    case kKindMovie:
        return nullptr; // CMovie
    case kKindMedal:
        return nullptr; // CMedal
    case kKindCustom:
        return new CCustomCollectible;
    default:
        return nullptr;
    }
}

void InstallKindFactory() { SetCollectibleFactory(&MakeKindCollectible); }

} // namespace vr
