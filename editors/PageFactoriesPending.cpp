// Pages not built yet: each answers null and the sheet leaves its tab out.
#include "editors/ItemPage.h"
#include "editors/PageFactories.h"

namespace vr {


} // namespace vr
