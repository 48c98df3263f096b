// Pages not built yet: each answers null and the sheet leaves its tab out.
#include "editors/ItemPage.h"
#include "editors/PageFactories.h"

namespace vr {

std::unique_ptr<CItemPage> MakeMoneyPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeCollectionPage() { return nullptr; }

} // namespace vr
