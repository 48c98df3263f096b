// Code pages of the bytes in RTF texts.
#include "base/RtfDetail.h"

#include "base/Cp1252.h"

#include <wx/fontenc.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cstdint>

namespace vr::rtf {

namespace {

constexpr int kCp1252 = 1252;

// The code pages Windows names by number that wx has a conversion for.
wxFontEncoding EncodingOf(int codePage)
{
    switch (codePage) {
    case 437: return wxFONTENCODING_CP437;
    case 850: return wxFONTENCODING_CP850;
    case 852: return wxFONTENCODING_CP852;
    case 855: return wxFONTENCODING_CP855;
    case 866: return wxFONTENCODING_CP866;
    case 874: return wxFONTENCODING_CP874;
    case 932: return wxFONTENCODING_CP932;
    case 936: return wxFONTENCODING_CP936;
    case 949: return wxFONTENCODING_CP949;
    case 950: return wxFONTENCODING_CP950;
    case 1250: return wxFONTENCODING_CP1250;
    case 1251: return wxFONTENCODING_CP1251;
    case 1253: return wxFONTENCODING_CP1253;
    case 1254: return wxFONTENCODING_CP1254;
    case 1255: return wxFONTENCODING_CP1255;
    case 1256: return wxFONTENCODING_CP1256;
    case 1257: return wxFONTENCODING_CP1257;
    case 1258: return wxFONTENCODING_CP1258;
    case 1361: return wxFONTENCODING_CP1361;
    case 10000: return wxFONTENCODING_MACROMAN;
    case 10007: return wxFONTENCODING_MACCYRILLIC;
    case 20866: return wxFONTENCODING_KOI8;
    case 21866: return wxFONTENCODING_KOI8_U;
    case 28591: return wxFONTENCODING_ISO8859_1;
    case 28592: return wxFONTENCODING_ISO8859_2;
    case 28595: return wxFONTENCODING_ISO8859_5;
    case 28597: return wxFONTENCODING_ISO8859_7;
    case 28605: return wxFONTENCODING_ISO8859_15;
    case 65001: return wxFONTENCODING_UTF8;
    default: return wxFONTENCODING_SYSTEM;
    }
}

bool IsMultiByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361 ||
           codePage == 65001;
}

bool IsScalar(wchar_t c)
{
    const auto v = static_cast<uint32_t>(c);
    return v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF);
}

} // namespace

int CharsetCodePage(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0; // ANSI, default, symbol and the rest: the document's code page
    }
}

// A code page wx converts: each byte's own character (Windows-1252 where the byte alone makes
// none, as undefined bytes and the combining marks some converters hold back), and for the
// double-byte code pages the converter itself.
struct ByteDecoder::CodePage
{
    std::unique_ptr<wxMBConv> conv;
    bool multiByte = false;
    std::array<wchar_t, 256> single{};
};

ByteDecoder::ByteDecoder() = default;
ByteDecoder::~ByteDecoder() = default;

const ByteDecoder::CodePage* ByteDecoder::CodePageOf(int number)
{
    if (number == kCp1252)
        return nullptr;
    auto [it, added] = m_codePages.try_emplace(number);
    if (!added)
        return it->second.get();
    const wxFontEncoding encoding = EncodingOf(number);
    if (encoding == wxFONTENCODING_SYSTEM)
        return nullptr;
    auto conv = std::make_unique<wxCSConv>(encoding);
    if (!conv->IsOk())
        return nullptr;
    auto page = std::make_unique<CodePage>();
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        size_t length = 0;
        const wxWCharBuffer one = conv->cMB2WC(&byte, 1, &length);
        const bool made = length == 1 && one.data() && IsScalar(one.data()[0]);
        page->single[b] = made ? one.data()[0] : Cp1252ToUnicode(static_cast<unsigned char>(b));
    }
    page->multiByte = IsMultiByte(number);
    page->conv = std::move(conv);
    it->second = std::move(page);
    return it->second.get();
}

void ByteDecoder::Decode(int codePage, std::string_view bytes, std::wstring& out)
{
    if (bytes.empty())
        return;
    const CodePage* page = CodePageOf(codePage);
    if (!page) {
        for (const char byte : bytes)
            out.push_back(Cp1252ToUnicode(static_cast<unsigned char>(byte)));
        return;
    }
    if (page->multiByte) {
        // The bytes at once, so the two bytes of a character come together; taken only when
        // every character is a sound one.
        size_t length = 0;
        const wxWCharBuffer all = page->conv->cMB2WC(bytes.data(), bytes.size(), &length);
        if (length != wxCONV_FAILED && length <= bytes.size() && all.data() &&
            std::all_of(all.data(), all.data() + length, IsScalar)) {
            out.append(all.data(), length);
            return;
        }
    }
    for (const char byte : bytes)
        out.push_back(page->single[static_cast<unsigned char>(byte)]);
}

} // namespace vr::rtf
