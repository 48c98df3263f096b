#include "editors/ItemPage.h"
#include "editors/PageFactories.h"

namespace vr {

// not built yet: the sheet leaves the tab out
std::unique_ptr<CItemPage> MakeLinksPage() { return nullptr; }

} // namespace vr
