#include "imaging/ImageHandlers.h"

#include <wx/image.h>

#include <mutex>

namespace vr {

void EnsureImageHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] { wxInitAllImageHandlers(); });
}

} // namespace vr
