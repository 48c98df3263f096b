#pragma once
// What every kind's tests write by hand: the archive's little-endian values and short strings,
// and the export of a few items as the export driver writes them.
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "kinds/Collectible.h"
#include "tests/common/TestUtil.h"

#include <cstring>
#include <initializer_list>
#include <string>

namespace vrtest {

inline Bytes Str(const std::string& s)
{
    Bytes b{static_cast<uint8_t>(s.size())};
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

inline Bytes DWord(uint32_t v)
{
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

inline Bytes Int(int32_t v) { return DWord(static_cast<uint32_t>(v)); }

inline Bytes Float(float f)
{
    uint32_t v;
    std::memcpy(&v, &f, sizeof v);
    return DWord(v);
}

inline Bytes Double(double d)
{
    uint64_t v;
    std::memcpy(&v, &d, sizeof v);
    return Concat({DWord(static_cast<uint32_t>(v)), DWord(static_cast<uint32_t>(v >> 32))});
}

// The header (the first item's) and the rows of the items in one format, as the export writes
// them.
inline std::string ExportItems(vr::ExportFormat format, std::initializer_list<vr::CCollectible*> items,
                               vr::CExportOptions options = vr::CExportOptions())
{
    options.format = format;
    vr::CStringSink sink;
    bool first = true;
    for (vr::CCollectible* item : items) {
        if (first) {
            options.headerRow = true;
            item->WriteExportHeader(sink, options);
            options.headerRow = false;
            first = false;
        }
        item->WriteExportRow(sink, options);
    }
    return sink.Bytes();
}

// How often `part` occurs in `text`.
inline size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace vrtest
