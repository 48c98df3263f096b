// Pages the program does not have yet: their makers answer null, so the sheet leaves them out.
#include "editors/ItemPage.h"
#include "editors/PageFactories.h"

namespace vr {

std::unique_ptr<CItemPage> MakeCountryPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeCurrencyPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeQualityPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeContactPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeAddressPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeStatusPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeCollectiblesPage() { return nullptr; }

} // namespace vr
