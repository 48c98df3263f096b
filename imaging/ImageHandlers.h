#pragma once
// wx's image handlers, which both the pictures and the codecs that hand a format to wx need.

namespace vr {

// Registers wx's image handlers once (safe from any thread). The layer calls it itself.
void EnsureImageHandlers();

} // namespace vr
