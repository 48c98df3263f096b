/*
 * Turns bytes into Base64 text and back, with lengths returned as int and -1 for failure. The
 * encoder takes three bytes at a time, while the decoder keeps a small bit buffer that gives up a
 * byte as soon as eight bits are in it. The string versions size their buffers first, the decoding
 * one by running the decoder twice: once to count, once to store.
 */
#include "base/Base64.h"

#include <climits>

namespace vr {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

int Base64EncodedLength(size_t count)
{
    // Dividing before multiplying keeps the limit itself within int. The largest count let
    // through, 1610612730, gives 2147483640 characters, which still fits.
    if (count > static_cast<size_t>(INT_MAX / 4 * 3 - 3))
        return -1;
    return static_cast<int>((count + 2) / 3 * 4);
}

int Base64Encode(const void* data, size_t count, char* target, size_t targetSize)
{
    if (Base64EncodedLength(count) < 0)
        return -1;
    const auto* in = static_cast<const uint8_t*>(data);
    size_t out = 0;
    for (size_t i = 0; i < count; i += 3) {
        // Checked group by group, so on -1 the target may already hold earlier groups, without a
        // closing zero.
        if (targetSize < out + 4)
            return -1;
        const size_t left = count - i;
        const uint32_t group = (uint32_t(in[i]) << 16) | (left > 1 ? uint32_t(in[i + 1]) << 8 : 0) |
                               (left > 2 ? uint32_t(in[i + 2]) : 0);
        target[out++] = kAlphabet[(group >> 18) & 0x3F];
        target[out++] = kAlphabet[(group >> 12) & 0x3F];
        target[out++] = left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        target[out++] = left > 2 ? kAlphabet[group & 0x3F] : '=';
    }
    if (out >= targetSize)
        return -1;
    target[out] = '\0';
    return static_cast<int>(out);
}

int Base64Decode(std::string_view text, uint8_t* target, size_t targetSize)
{
    size_t stored = 0;
    uint32_t bits = 0;    // bits read and not yet stored
    int bitCount = 0;
    int groupChars = 0;   // characters of the current group of four
    int lastSextet = 0;
    size_t i = 0;
    const size_t n = text.size();
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsBlank(c))
            continue;
        // Has to come before SextetOf, which gives -1 for "=" as for any character outside the
        // alphabet.
        if (c == '=')
            break;
        const int v = SextetOf(c);
        if (v < 0)
            return -1;
        lastSextet = v;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        bitCount += 6;
        groupChars = (groupChars + 1) % 4;
        // Six bits come in and eight go out, so 0, 2 or 4 bits stay behind. For "TWE=", T and W
        // (19, 22) make 1238 in 12 bits: 1238 >> 4 stores 77 and keeps 6. Then E (4) makes 388 in
        // 10 bits: 388 >> 2 stores 97 and keeps 0.
        if (bitCount >= 8) {
            bitCount -= 8;
            if (target) {
                if (stored >= targetSize)
                    return -1;
                target[stored] = static_cast<uint8_t>(bits >> bitCount);
            }
            if (stored >= static_cast<size_t>(INT_MAX))
                return -1;
            ++stored;
            bits &= (1u << bitCount) - 1;
        }
    }
    // Without padding the text must end on a whole group, so "TWE" alone is refused.
    if (i == n)
        return groupChars == 0 ? static_cast<int>(stored) : -1;

    // Padding: after two characters of a group "==", after three "=".
    if (groupChars < 2)
        return -1;
    ++i;
    if (groupChars == 2) {
        while (i < n && IsBlank(text[i]))
            ++i;
        if (i == n || text[i] != '=')
            return -1;
        ++i;
    }
    for (; i < n; ++i) {
        if (!IsBlank(text[i]))
            return -1;
    }
    if (target) {
        // Two characters carry 12 bits for one byte, leaving 4 over; three carry 18 for two bytes,
        // leaving 2.
        const int unusedMask = groupChars == 2 ? 0x0F : 0x03;
        if (lastSextet & unusedMask)
            return -1;
    }
    return static_cast<int>(stored);
}

bool Base64FitsBytes(std::string_view text, uint64_t maxBytes)
{
    // For 4 bytes this is 4 + 4 = 8 characters, the "=" signs included.
    const uint64_t limit = maxBytes / 3 * 4 + (maxBytes % 3 != 0 ? 4 : 0);
    if (text.size() <= limit)
        return true;
    uint64_t count = 0;
    for (const char c : text)
        if (!IsBlank(c) && ++count > limit)
            return false;
    return true;
}

std::string Base64EncodeBytes(std::string_view bytes)
{
    // One place more than the text needs, for the zero that Base64Encode writes; the resize cuts
    // it off again.
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int n = Base64Encode(bytes.data(), bytes.size(), out.data(), out.size());
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

std::optional<std::vector<uint8_t>> Base64DecodeBytes(std::string_view text)
{
    const int count = Base64Decode(text, nullptr, 0);
    if (count < 0)
        return std::nullopt;
    std::vector<uint8_t> out(static_cast<size_t>(count));
    // A target of zero bytes still checks the padding bits.
    uint8_t dummy = 0;
    const int n = Base64Decode(text, out.empty() ? &dummy : out.data(), out.size());
    // The counting pass does not look at the leftover bits: "TWF=" counts as 2 bytes and is
    // refused only here.
    if (n != count)
        return std::nullopt;
    return out;
}

} // namespace vr
