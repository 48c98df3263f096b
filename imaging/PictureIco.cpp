// Icons: the largest picture of the directory, PNG or bitmap, the deepest colours among equals.
#include "imaging/PictureCodecs.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vr::picture {

bool DecodeIco(const uint8_t* p, size_t n, wxImage& out)
{
    if (n < 6 || Le16(p) != 0 || (Le16(p + 2) != 1 && Le16(p + 2) != 2))
        return false;
    const size_t count = std::min<size_t>(Le16(p + 4), (n - 6) / 16);
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

    struct Entry
    {
        size_t offset, size;
        uint64_t area;
        int depth;
        bool png;
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = p + 6 + 16 * i;
        const size_t offset = Le32(e + 12);
        if (offset < 6 || offset >= n)
            continue;
        const size_t size = std::min<size_t>(Le32(e + 8), n - offset);
        const uint8_t* d = p + offset;
        if (size >= 33 && std::memcmp(d, kPng, 8) == 0) {
            const int channels = d[25] == 2 ? 3 : d[25] == 4 ? 2 : d[25] == 6 ? 4 : 1;
            entries.push_back({offset, size, uint64_t(Be32(d + 16)) * Be32(d + 20), d[24] * channels, true});
        } else if (size >= 40 && Le32(d) >= 40) {
            const int64_t w = int32_t(Le32(d + 4)), h = int32_t(Le32(d + 8)) / 2;
            if (w > 0 && h > 0)
                entries.push_back({offset, size, uint64_t(w) * uint64_t(h), Le16(d + 14), false});
        }
    }
    // the largest picture first, the deepest colours among equals
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.area != b.area ? a.area > b.area : a.depth > b.depth;
    });
    // a few tries at most: a damaged directory could list the same broken picture many times
    if (entries.size() > 4)
        entries.resize(4);
    for (const Entry& e : entries) {
        const uint8_t* d = p + e.offset;
        if (e.png ? DecodePng(d, e.size, out) : DecodeDib(d, e.size, 0, true, out))
            return true;
    }
    return false;
}

} // namespace vr::picture
