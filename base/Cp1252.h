#pragma once
// Windows-1252, the archive's 8-bit code page, and the text decodings of data files.
#include <wx/string.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

// The character of one Windows-1252 byte. The five undefined bytes map to U+0081 and the like,
// as Windows maps them, so every byte string decodes and encodes back unchanged.
wchar_t Cp1252ToUnicode(unsigned char byte);

// The byte of one character; false when the code page has none.
bool EncodeCp1252Char(char32_t c, uint8_t& byte);

// Decodes Windows-1252 bytes.
wxString DecodeCp1252(std::string_view bytes);
// Decodes `size` bytes into `out`, which has room for as many characters.
void DecodeCp1252(const uint8_t* bytes, size_t size, wchar_t* out);

// Encodes a text to Windows-1252. Returns false (and leaves `out` partly filled) when a
// character has no byte in the code page.
bool EncodeCp1252(const wxString& text, std::string& out);

// Encodes `size` characters into `out`, which has room for as many bytes; false when a
// character has no byte in the code page (`out` is then partly filled).
bool EncodeCp1252(const wchar_t* text, size_t size, uint8_t* out);

// Orders two texts as their Windows-1252 bytes compare (capitals before small letters); a
// character the code page lacks comes after every byte, by code point. Negative, zero or positive.
int CompareCp1252Order(const wxString& a, const wxString& b);
struct Cp1252OrderLess
{
    bool operator()(const wxString& a, const wxString& b) const { return CompareCp1252Order(a, b) < 0; }
};
// Appends a key whose bytes compare (as unsigned bytes) as CompareCp1252Order compares the texts;
// equal keys mean equal texts. For sorting many texts by keys made once.
void AppendCp1252OrderKey(const wxString& text, std::string& out);

// Encodes with '?' for characters the code page lacks (for places that must give bytes).
std::string EncodeCp1252Lossy(const wxString& text);

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// A data or import file's text: UTF-8 with a leading BOM dropped, or Windows-1252 when the
// bytes are not valid UTF-8. `wasUtf8` tells which one was used.
wxString DecodeTextFile(std::string_view bytes, bool* wasUtf8 = nullptr);
// Whether the bytes begin with a UTF-16 byte-order mark: FF FE (little-endian) or FE FF
// (big-endian), as spreadsheets save "Unicode text".
bool HasUtf16Bom(std::string_view bytes);
// The text of UTF-16 bytes that begin with their byte-order mark, the mark dropped; false (and
// `text` empty) without a mark, for an odd number of bytes or a surrogate without its pair.
bool DecodeUtf16Text(std::string_view bytes, wxString& text);
// A decoded text file's lines, split at '\n' with a '\r' before it dropped; an empty last line
// (after a final line break) is no line.
std::vector<wxString> SplitTextLines(const wxString& text);

// UTF-8 bytes of a text (wxString::ToUTF8 as std::string).
std::string ToUtf8(const wxString& text);

} // namespace vr
