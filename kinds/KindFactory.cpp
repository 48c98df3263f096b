/*
 * Creates an empty collectible for a collection kind and registers that function with the model
 * code as a pointer, so item creation there need not name the concrete classes. Installing the
 * factory builds no item itself; a new kind needs its own case in the switch.
 */
#include "kinds/Banknote.h"
#include "kinds/Book.h"
#include "kinds/Coin.h"
#include "kinds/CustomCollectible.h"
#include "kinds/Disc.h"
#include "kinds/Medal.h"
#include "kinds/Movie.h"
#include "kinds/Poster.h"
#include "kinds/Stamp.h"

#include "kinds/Banknote.h"
#include "kinds/Book.h"
#include "kinds/Coin.h"
#include "kinds/CustomCollectible.h"
#include "kinds/Disc.h"
#include "kinds/Medal.h"
#include "kinds/Movie.h"
#include "kinds/Poster.h"
#include "kinds/Stamp.h"
#include "model/CollectibleFactory.h"

namespace vr {

CCatalogItem* MakeKindCollectible(CollectionKind kind)
{
    switch (kind) {
    case kKindCoin:
        return new CCoin;
    case kKindBanknote:
        return new CBanknote;
    case kKindPoster:
        return new CPoster;
    case kKindStamp:
        return new CStamp;
    case kKindBook:
        return new CBook;
    case kKindDisc:
        return new CDisc;
    case kKindMovie:
        return new CMovie;
    case kKindMedal:
        return new CMedal;
    case kKindCustom:
        return new CCustomCollectible;
    // A value without a case ends here, so callers have to test the result before use.
    default:
        return nullptr;
    }
}

void InstallKindFactory() { SetCollectibleFactory(&MakeKindCollectible); }

} // namespace vr
