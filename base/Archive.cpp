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

// Bytes a storing archive gathers before it hands them to its sink.
constexpr size_t kSinkBlock = 1 << 20;

} // namespace

CArchive::CArchive() : m_mode(Mode::Store) {}

CArchive::CArchive(Sink sink) : m_mode(Mode::Store), m_sink(std::move(sink))
{
    m_buffer.reserve(kSinkBlock + 4096);
}

void CArchive::Flush()
{
    if (!m_sink || m_buffer.empty())
        return;
    m_sink(m_buffer.data(), m_buffer.size());
    m_flushed += m_buffer.size();
    m_buffer.clear();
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

void CArchive::Append(const void* data, size_t size)
{
    if (!IsStoring())
        throw CArchiveException("archive is not storing");
    const auto* p = static_cast<const uint8_t*>(data);
    m_buffer.insert(m_buffer.end(), p, p + size);
    if (m_sink && m_buffer.size() >= kSinkBlock)
        Flush();
}

void CArchive::WriteByte(uint8_t v) { Append(&v, 1); }

void CArchive::WriteWord(uint16_t v)
{
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    Append(b, 2);
}

void CArchive::WriteDWord(uint32_t v)
{
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    Append(b, 4);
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

void CArchive::WriteBytes(const void* data, size_t size) { Append(data, size); }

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

void CArchive::WriteString(const wxString& text)
{
    if (!IsStoring())
        throw CArchiveException("archive is not storing");
    // Windows-1252 straight into the output: one byte a character, so the length goes first
    const size_t length = text.length();
    const size_t start = m_buffer.size();
    uint8_t prefix[7];
    const size_t prefixSize = FormatStringLength(static_cast<uint32_t>(length), prefix);
    m_buffer.resize(start + prefixSize + length);
    std::memcpy(m_buffer.data() + start, prefix, prefixSize);
    if (EncodeCp1252(text.wx_str(), length, m_buffer.data() + start + prefixSize)) {
        if (m_sink && m_buffer.size() >= kSinkBlock)
            Flush();
        return;
    }
    m_buffer.resize(start);
    // The code page cannot hold the text: the UTF-16 form keeps what the user typed.
    std::u16string wide;
    wide.reserve(length);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const uint32_t cp = (*it).GetValue();
        if (cp >= 0x10000) {
            const uint32_t v = cp - 0x10000;
            wide.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            wide.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            wide.push_back(static_cast<char16_t>(cp));
        }
    }
    WriteByte(0xFF);
    WriteWord(0xFFFE);
    WriteStringLength(static_cast<uint32_t>(wide.size()));
    for (char16_t c : wide)
        WriteWord(static_cast<uint16_t>(c));
}

void CArchive::WriteString(const CText& text)
{
    if (!IsStoring())
        throw CArchiveException("archive is not storing");
    const std::string_view utf8 = text.Utf8();
    size_t length = 0;
    bool ascii = true;
    for (const char c : utf8) {
        const unsigned char b = static_cast<unsigned char>(c);
        ascii = ascii && b < 0x80;
        length += (b & 0xC0) != 0x80; // continuation bytes start no character
    }
    const size_t start = m_buffer.size();
    uint8_t prefix[7];
    const size_t prefixSize = FormatStringLength(static_cast<uint32_t>(length), prefix);
    m_buffer.resize(start + prefixSize + length);
    std::memcpy(m_buffer.data() + start, prefix, prefixSize);
    uint8_t* out = m_buffer.data() + start + prefixSize;
    bool encoded = true;
    if (ascii) {
        std::memcpy(out, utf8.data(), length);
    } else {
        for (size_t i = 0; i < utf8.size() && encoded;)
            encoded = EncodeCp1252Char(NextUtf8CodePoint(utf8, i), *out++);
    }
    if (encoded) {
        if (m_sink && m_buffer.size() >= kSinkBlock)
            Flush();
        return;
    }
    // the code page cannot hold it: the rare UTF-16 form goes through wxString
    m_buffer.resize(start);
    WriteString(text.Str());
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
