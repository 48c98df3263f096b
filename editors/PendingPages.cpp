// Pages the program does not have yet: their makers answer null, so the sheet leaves them out.
#include "editors/ItemPage.h"
#include "editors/PageFactories.h"

namespace vr {

std::unique_ptr<CItemPage> MakeImagesPage() { return nullptr; }

} // namespace vr
