// Pages whose tabs are being written: no page yet, so the sheet leaves their rows out.
#include "editors/ItemPage.h"
#include "editors/PageFactories.h"

namespace vr {

std::unique_ptr<CItemPage> MakePricePage() { return nullptr; }
std::unique_ptr<CItemPage> MakeQualityLevelPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeCustomPage() { return nullptr; }

} // namespace vr
