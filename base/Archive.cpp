#include "base/Archive.h"

#include "base/CompactText.h"
#include "base/Cp1252.h"
#include "base/FileIO.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

static_assert(std::endian::native == std::endian::little, "the word-wise text checks read little-endian");

namespace vr {

namespace {

// The code points of `length` UTF-16 units, little-endian. A lone surrogate cannot stand in a
// text: it becomes U+FFFD, which keeps its place visibly.
template <class Emit>
void DecodeUtf16Le(const uint8_t* p, uint32_t length, Emit emit)
{
    for (uint32_t i = 0; i < length; ++i) {
        char32_t c = p[2 * i] | (p[2 * i + 1] << 8);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) {
            const char32_t lo = p[2 * (i + 1)] | (p[2 * (i + 1) + 1] << 8);
            if (lo >= 0xDC00 && lo < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                ++i;
            }
        }
        emit(c >= 0xD800 && c < 0xE000 ? char32_t{0xFFFD} : c);
    }
}

// AppendUtf8 into a buffer with room for it; the end of what was written.
inline char* PutUtf8(char* out, char32_t cp)
{
    if ((cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF)
        cp = 0xFFFD;
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

constexpr uint64_t kHighBits = 0x8080808080808080ull;

// NextUtf8CodePoint where the archive calls it for every character: the code point at `i`,
// which moves past it.
inline char32_t DecodeUtf8At(const uint8_t* p, size_t size, size_t& i)
{
    const uint8_t c = p[i++];
    if (c < 0x80)
        return c;
    if (c < 0xE0 && i < size) // most: two bytes
        return (static_cast<char32_t>(c & 0x1F) << 6) | (p[i++] & 0x3F);
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    char32_t cp = c & (0x3F >> more);
    while (more-- > 0 && i < size)
        cp = (cp << 6) | (p[i++] & 0x3F);
    return cp;
}

// The index of the first byte with its high bit set in a little-endian word that has one.
inline size_t FirstHighByte(uint64_t high)
{
    return static_cast<size_t>(std::countr_zero(high)) / 8;
}

// How many bytes from the start are ASCII: most texts are, and eight bytes are checked at once
// (a short tail by one word that overlaps bytes already checked).
inline size_t AsciiPrefixLength(const uint8_t* p, size_t length)
{
    uint64_t word;
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::memcpy(&word, p + i, 8);
        if (const uint64_t high = word & kHighBits)
            return i + FirstHighByte(high);
    }
    if (i == length)
        return length;
    if (length >= 8) {
        std::memcpy(&word, p + length - 8, 8);
        const uint64_t high = word & kHighBits;
        return high ? length - 8 + FirstHighByte(high) : length;
    }
    if (length >= 4) {
        uint32_t first, last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + length - 4, 4);
        if (((first | last) & 0x80808080u) == 0)
            return length;
    }
    while (i < length && p[i] < 0x80)
        ++i;
    return i;
}

// The UTF-8 of each byte from 0x80 on: its length, then its bytes.
struct Utf8OfByte
{
    uint8_t size;
    char bytes[3];
};
const std::array<Utf8OfByte, 128>& HighCp1252Utf8()
{
    static const std::array<Utf8OfByte, 128> table = [] {
        std::array<Utf8OfByte, 128> t{};
        for (size_t b = 0; b < t.size(); ++b) {
            char* const end = PutUtf8(t[b].bytes, static_cast<char32_t>(Cp1252ToUnicode(static_cast<unsigned char>(0x80 + b))));
            t[b].size = static_cast<uint8_t>(end - t[b].bytes);
        }
        return t;
    }();
    return table;
}

// Bytes a loading archive reads past before it lets go of their pages.
constexpr size_t kReleaseStep = 4 << 20;

} // namespace

void CArchive::FreeBlock::operator()(uint8_t* block) const { std::free(block); }

CArchive::CArchive() : m_mode(Mode::Store) {}

CArchive::CArchive(Sink sink) : m_mode(Mode::Store), m_sink(std::move(sink))
{
    Reserve(kSinkBlock + 4096);
}

void CArchive::Flush()
{
    if (!m_sink || m_outSize == 0)
        return;
    m_sink(m_out.get(), m_outSize);
    m_flushed += m_outSize;
    m_outSize = 0;
}

void CArchive::PassOn(const void* data, size_t size)
{
    Flush();
    m_sink(static_cast<const uint8_t*>(data), size);
    m_flushed += size;
}

void CArchive::Reserve(size_t size)
{
    if (size <= m_outCapacity)
        return;
    // realloc moves a large block by remapping its pages rather than copying them
    auto* block = static_cast<uint8_t*>(std::realloc(m_out.get(), size));
    if (!block)
        throw std::bad_alloc();
    m_out.release();
    m_out.reset(block);
    m_outCapacity = size;
}

void CArchive::Grow(size_t size)
{
    Reserve(std::max({m_outCapacity * 2, m_outSize + size, size_t{256}}));
}

std::vector<uint8_t> CArchive::TakeBytes()
{
    std::vector<uint8_t> bytes = Bytes();
    m_out.reset();
    m_outSize = 0;
    m_outCapacity = 0;
    return bytes;
}

void CArchive::ThrowNotStoring()
{
    throw CArchiveException("archive is not storing");
}

CArchive::CArchive(std::vector<uint8_t> bytes)
    : m_mode(Mode::Load), m_buffer(std::move(bytes))
{
    m_data = m_buffer.data();
    m_size = m_buffer.size();
}

CArchive::CArchive(const void* data, size_t size)
    : m_mode(Mode::Load), m_data(static_cast<const uint8_t*>(data)), m_size(size)
{
}

void CArchive::WriteFloat(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    WriteDWord(bits);
}

void CArchive::WriteDouble(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    WriteDWord(static_cast<uint32_t>(bits));
    WriteDWord(static_cast<uint32_t>(bits >> 32));
}

namespace {

// The length prefix of a text: 1, 3 or 7 bytes.
size_t FormatStringLength(uint32_t length, uint8_t* out)
{
    if (length < 0xFF) {
        out[0] = static_cast<uint8_t>(length);
        return 1;
    }
    out[0] = 0xFF;
    if (length < 0xFFFE) {
        out[1] = static_cast<uint8_t>(length);
        out[2] = static_cast<uint8_t>(length >> 8);
        return 3;
    }
    out[1] = 0xFF;
    out[2] = 0xFF;
    for (int i = 0; i < 4; ++i)
        out[3 + i] = static_cast<uint8_t>(length >> (8 * i));
    return 7;
}

} // namespace

void CArchive::WriteStringLength(uint32_t length)
{
    uint8_t prefix[7];
    Append(prefix, FormatStringLength(length, prefix));
}

template <class CodePoints>
bool CArchive::WriteUtf16String(size_t units, CodePoints codePoints)
{
    // the marker: byte 0xFF and the length word 0xFFFE, then the real length
    uint8_t prefix[10] = {0xFF, 0xFE, 0xFF};
    const size_t prefixSize = 3 + FormatStringLength(static_cast<uint32_t>(units), prefix + 3);
    uint8_t* const start = Room(prefixSize + 2 * units);
    std::memcpy(start, prefix, prefixSize);
    uint8_t* out = start + prefixSize;
    uint8_t* const end = out + 2 * units;
    const auto put = [&out, end](uint32_t unit) {
        if (out < end) {
            out[0] = static_cast<uint8_t>(unit);
            out[1] = static_cast<uint8_t>(unit >> 8);
        }
        out += 2;
    };
    codePoints([&put](uint32_t cp) {
        if (cp >= 0x10000) {
            const uint32_t v = cp - 0x10000;
            put(static_cast<char16_t>(0xD800 + (v >> 10)));
            put(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            put(static_cast<char16_t>(cp));
        }
    });
    if (out != end)
        return false;
    Added(static_cast<size_t>(end - start));
    return true;
}

void CArchive::WriteString(const wxString& text)
{
    if (!IsStoring())
        ThrowNotStoring();
    // Windows-1252 straight into the output: one byte a character, so the length goes first
    const size_t length = text.length();
    const wchar_t* const chars = text.wx_str();
    uint8_t prefix[7];
    const size_t prefixSize = FormatStringLength(static_cast<uint32_t>(length), prefix);
    uint8_t* const out = Room(prefixSize + length);
    std::memcpy(out, prefix, prefixSize);
    if (EncodeCp1252(chars, length, out + prefixSize)) {
        Added(prefixSize + length);
        return;
    }
    // The code page cannot hold the text: the UTF-16 form keeps what the user typed.
    size_t units = length;
    for (size_t i = 0; i < length; ++i)
        units += static_cast<uint32_t>(chars[i]) >= 0x10000;
    WriteUtf16String(units, [&](const auto& emit) {
        for (size_t i = 0; i < length; ++i)
            emit(static_cast<uint32_t>(chars[i]));
    });
}

void CArchive::WriteString(const CText& text)
{
    if (!IsStoring())
        ThrowNotStoring();
    const std::string_view utf8 = text.Utf8();
    const auto* const p = reinterpret_cast<const uint8_t*>(utf8.data());
    const size_t size = utf8.size();
    const size_t ascii = AsciiPrefixLength(p, size);
    // the characters (continuation bytes start none) and those beyond the 16-bit plane (four-byte
    // sequences), in passes the compiler does many bytes at a time
    size_t length = ascii;
    size_t astral = 0;
    for (size_t i = ascii; i < size; ++i) {
        length += (p[i] & 0xC0) != 0x80;
        astral += p[i] >= 0xF0;
    }
    uint8_t prefix[7];
    const size_t prefixSize = FormatStringLength(static_cast<uint32_t>(length), prefix);
    uint8_t* const start = Room(prefixSize + length);
    std::memcpy(start, prefix, prefixSize);
    uint8_t* out = start + prefixSize;
    if (ascii)
        std::memcpy(out, p, ascii);
    out += ascii;
    bool encoded = true;
    for (size_t i = ascii; i < size && encoded;) {
        // ASCII eight bytes at a time between the other characters (the output has a byte for
        // each character left, so eight more fit)
        uint64_t word;
        if (i + 8 <= size && (std::memcpy(&word, p + i, 8), (word & kHighBits) == 0)) {
            std::memcpy(out, &word, 8);
            out += 8;
            i += 8;
            continue;
        }
        const uint8_t b = p[i];
        if (b < 0x80) {
            *out++ = b;
            ++i;
            continue;
        }
        const char32_t cp = DecodeUtf8At(p, size, i);
        // Latin-1's upper half is the code page's own
        if (cp >= 0xA0 && cp <= 0xFF)
            *out++ = static_cast<uint8_t>(cp);
        else
            encoded = EncodeCp1252Char(cp, *out++);
    }
    if (encoded) {
        Added(prefixSize + length);
        return;
    }
    // The code page cannot hold it: the UTF-16 form, from the code points the text keeps.
    // A text holds well-formed UTF-8, where the four-byte sequences are the pairs; should the
    // count be wrong all the same, the units are counted one by one.
    auto emitAll = [&](const auto& emit) {
        for (size_t i = 0; i < size;)
            emit(static_cast<uint32_t>(DecodeUtf8At(p, size, i)));
    };
    size_t units = length + astral;
    if (!WriteUtf16String(units, emitAll)) {
        units = 0;
        emitAll([&units](uint32_t cp) { units += cp >= 0x10000 ? 2 : 1; });
        WriteUtf16String(units, emitAll);
    }
}

void CArchive::WriteCount(uint32_t count)
{
    if (count < 0xFFFF) {
        WriteWord(static_cast<uint16_t>(count));
    } else {
        WriteWord(0xFFFF);
        WriteDWord(count);
    }
}

void CArchive::Fail(ReadFailure failure, const char* what) const
{
    m_lastFailure = failure;
    m_lastFailureAt = m_pos;
    throw CArchiveException(what);
}

void CArchive::Need(uint64_t size) const
{
    if (!IsLoading())
        throw CArchiveException("archive is not loading");
    if (size > m_size - m_pos)
        Fail(ReadFailure::EndOfData, "unexpected end of file");
}

void CArchive::ThrowShort() const
{
    if (!IsLoading())
        throw CArchiveException("archive is not loading");
    Fail(ReadFailure::EndOfData, "unexpected end of file");
}

void CArchive::CheckCount(uint64_t count, size_t minBytesEach) const
{
    const uint64_t each = minBytesEach ? minBytesEach : 1;
    if (count > (m_size - m_pos) / each)
        Fail(ReadFailure::CountTooLarge, "count larger than the data left");
}

void CArchive::SetSourceFile(CFileBytes* file)
{
    m_file = file;
    m_releaseAt = kReleaseStep;
}

void CArchive::ReleasePassed()
{
    m_file->Release(m_pos);
    m_releaseAt = m_pos + kReleaseStep;
}

bool CArchive::SourceLost() const
{
    return m_file && m_file->WasCut();
}

double CArchive::ReadDouble()
{
    Need(8);
    const uint64_t lo = ReadDWord();
    const uint64_t hi = ReadDWord();
    const uint64_t bits = lo | (hi << 32);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

std::vector<uint8_t> CArchive::ReadBlock(uint64_t size)
{
    Need(size);
    std::vector<uint8_t> out(m_data + m_pos, m_data + m_pos + size);
    m_pos += size;
    return out;
}

uint32_t CArchive::ReadLongLengthPrefix(bool& utf16)
{
    const uint8_t b = ReadByte();
    if (b < 0xFF)
        return b;
    const uint16_t w = ReadWord();
    if (w == 0xFFFE) {
        if (utf16)
            Fail(ReadFailure::BadTextLength, "bad string length");
        utf16 = true;
        return ReadLengthPrefix(utf16);
    }
    if (w < 0xFFFF)
        return w;
    const uint32_t d = ReadDWord();
    if (d == 0xFFFFFFFFu)
        Fail(ReadFailure::BadTextLength, "string too long");
    return d;
}

wxString CArchive::ReadString()
{
    wxString s;
    ReadString(s);
    return s;
}

void CArchive::ReadString(wxString& out)
{
    bool utf16 = false;
    const uint32_t length = ReadLengthPrefix(utf16);
    const uint8_t* p = m_data + m_pos;
    if (!utf16) {
        Need(length);
        if (m_scratch.size() < length)
            m_scratch.resize(length);
        DecodeCp1252(p, length, m_scratch.data());
        out.assign(m_scratch.data(), length);
        m_pos += length;
        return;
    }
    Need(static_cast<uint64_t>(length) * 2);
    if (m_scratch.size() < length)
        m_scratch.resize(length);
    size_t n = 0;
    DecodeUtf16Le(p, length, [&](char32_t c) { m_scratch[n++] = static_cast<wchar_t>(c); });
    out.assign(m_scratch.data(), n);
    m_pos += static_cast<size_t>(length) * 2;
}

void CArchive::ReadString(CText& out)
{
    // most texts: a one-byte length and ASCII, read with no more than that
    if (m_pos < m_size) {
        const size_t length = m_data[m_pos];
        if (length < 0xFF && length < m_size - m_pos) {
            const uint8_t* p = m_data + m_pos + 1;
            if (AsciiPrefixLength(p, length) == length) {
                out.AssignUtf8(std::string_view(reinterpret_cast<const char*>(p), length));
                m_pos += 1 + length;
                return;
            }
        }
    }
    ReadOtherString(out);
}

void CArchive::ReadOtherString(CText& out)
{
    bool utf16 = false;
    const uint32_t length = ReadLengthPrefix(utf16);
    const uint8_t* p = m_data + m_pos;
    if (static_cast<uint64_t>(length) * (utf16 ? 2 : 1) > m_size - m_pos)
        ThrowShort();
    size_t ascii = 0;
    if (!utf16) {
        ascii = AsciiPrefixLength(p, length);
        if (ascii == length) {
            out.AssignUtf8(std::string_view(reinterpret_cast<const char*>(p), length));
            m_pos += length;
            return;
        }
    }
    // At most three bytes of UTF-8 for each code unit (a pair of surrogates gives four), written
    // straight into the scratch buffer.
    std::string& utf8 = m_utf8Scratch;
    if (utf8.size() < static_cast<size_t>(length) * 3)
        utf8.resize(static_cast<size_t>(length) * 3);
    char* const begin = utf8.data();
    char* end = begin;
    if (!utf16) {
        // the ASCII start as it stands, then ASCII eight bytes at a time between the few
        // characters that need more (the buffer has three bytes for each one read, so eight
        // more always fit)
        std::memcpy(end, p, ascii);
        end += ascii;
        const auto& high = HighCp1252Utf8();
        for (size_t i = ascii; i < length;) {
            uint64_t word;
            if (i + 8 <= length && (std::memcpy(&word, p + i, 8), (word & kHighBits) == 0)) {
                std::memcpy(end, &word, 8);
                end += 8;
                i += 8;
                continue;
            }
            const uint8_t b = p[i++];
            if (b < 0x80) {
                *end++ = static_cast<char>(b);
            } else {
                const Utf8OfByte& u = high[b - 0x80];
                std::memcpy(end, u.bytes, 3);
                end += u.size;
            }
        }
        m_pos += length;
    } else {
        // texts the code page cannot hold are still mostly ASCII: several units at a time while
        // they are, the rest decoded one at a time
        uint32_t i = 0;
        while (i < length) {
#ifdef __SSE2__
            const __m128i highOfUnit = _mm_set1_epi16(static_cast<short>(0xFF80));
            while (i + 8 <= length) {
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2 * i));
                const __m128i wide = _mm_cmpeq_epi16(_mm_and_si128(units, highOfUnit), _mm_setzero_si128());
                if (_mm_movemask_epi8(wide) != 0xFFFF)
                    break;
                _mm_storel_epi64(reinterpret_cast<__m128i*>(end), _mm_packus_epi16(units, units));
                end += 8;
                i += 8;
            }
#endif
            uint64_t units;
            while (i + 4 <= length && (std::memcpy(&units, p + 2 * i, 8), (units & 0xFF80FF80FF80FF80ull) == 0)) {
                for (int k = 0; k < 4; ++k)
                    end[k] = static_cast<char>(units >> (16 * k));
                end += 4;
                i += 4;
            }
            uint32_t run = i;
            while (run < length && run - i < 64 && (p[2 * run] >= 0x80 || p[2 * run + 1] != 0))
                ++run;
            if (run == i)
                run = std::min(length, i + 1);
            // a surrogate pair is never split: a high surrogate at the end of the run takes its partner
            while (run < length && (p[2 * (run - 1) + 1] & 0xFC) == 0xD8)
                ++run;
            DecodeUtf16Le(p + 2 * i, run - i, [&](char32_t c) { end = PutUtf8(end, c); });
            i = run;
        }
        m_pos += static_cast<size_t>(length) * 2;
    }
    out.AssignUtf8(std::string_view(begin, static_cast<size_t>(end - begin)));
}

} // namespace vr
