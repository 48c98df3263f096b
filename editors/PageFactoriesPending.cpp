// Pages not built yet: each answers null and the sheet leaves its tab out.
#include "editors/ItemPage.h"
#include "editors/PageFactories.h"

namespace vr {

std::unique_ptr<CItemPage> MakePosterPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeStampPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeBookPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeDiscPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeMoviePage() { return nullptr; }
std::unique_ptr<CItemPage> MakeMedalPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeCoinInfoPage() { return nullptr; }
std::unique_ptr<CItemPage> MakeBanknoteInfoPage() { return nullptr; }

} // namespace vr
