#include "imaging/BuiltInMaps.h"

namespace vr {

std::string_view GetBuiltInMap(unsigned id)
{
    (void)id;
    return {};
}

} // namespace vr
