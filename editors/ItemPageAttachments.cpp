#include "editors/ItemPage.h"
#include "editors/PageFactories.h"

namespace vr {

// not built yet: the sheet leaves the tab out
std::unique_ptr<CItemPage> MakeAttachmentsPage() { return nullptr; }

} // namespace vr
