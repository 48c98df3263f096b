#pragma once
// The archive's values written by hand, byte by byte, for the tests that check record layouts.
// Nothing here calls the archive itself: the bytes stay independent of the code they check.
#include "tests/common/TestUtil.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace vrtest {

// Little-endian integers.
inline Bytes Word(uint16_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }

inline Bytes DWord(uint32_t v)
{
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
            static_cast<uint8_t>(v >> 24)};
}

inline Bytes Int(int32_t v) { return DWord(static_cast<uint32_t>(v)); }

// Floats and doubles by their bits, little-endian.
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

// A short archive string (fewer than 255 bytes): its length byte and its bytes as given, so
// "\xE4" stays the single Windows-1252 byte it names.
inline Bytes Str(const std::string& s)
{
    Bytes b(s.size() + 1);
    b[0] = static_cast<uint8_t>(s.size());
    std::copy(s.begin(), s.end(), b.begin() + 1);
    return b;
}

// The same for a text already encoded as bytes.
inline Bytes StrOf(const Bytes& encoded)
{
    return Concat({Bytes{static_cast<uint8_t>(encoded.size())}, encoded});
}

// The framework's string array count: a word, or 0xFFFF and a dword.
inline Bytes Count(uint32_t n)
{
    if (n < 0xFFFF)
        return Word(static_cast<uint16_t>(n));
    return Concat({{0xFF, 0xFF}, DWord(n)});
}

} // namespace vrtest
