// libFuzzer target: bytes as a map document, parsed with a country table, drawn small and
// zoomed. A fault must come back as the parser's message with the map cleared, never a crash.
// Built only with clang and VR_FUZZ; ctest runs it for a short while over tests/data/fuzz/svgmap.
#include "imaging/SvgMap.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const vr::CountryFillTable table = {
        {vr::CountryFillKey('f', 'r'), vr::kMapFillTexts[4]},
        {vr::CountryFillKey('d', 'e'), vr::kMapFillTexts[0]},
    };
    vr::CSvgMap map;
    const std::string error = map.Load(std::string(reinterpret_cast<const char*>(data), size), &table);
    if (error.empty() != map.IsLoaded())
        __builtin_trap(); // loaded exactly when no fault was reported
    if (!map.IsLoaded())
        return 0;
    map.Draw(32, 24);
    map.Zoom(3, 10, 10);
    map.Pan(-7, 5);
    const vr::CSvgViewer* viewer = map.Draw(17, 9);
    if (!viewer || viewer->Pixels().size() != 17u * 9 * 3)
        __builtin_trap();
    return 0;
}
