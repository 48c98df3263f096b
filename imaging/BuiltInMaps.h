#pragma once
// The maps built into the program: the world (373) and its regions (374-379), SVG documents of
// the subset the map parser reads. They are compiled in, so they cannot go missing.
#include <string_view>

namespace vr {

// The SVG text of a built-in map; empty for any other id.
std::string_view GetBuiltInMap(unsigned id);

} // namespace vr
