#pragma once
// Conversions between the program's texts (wxString), UTF-8 bytes and the 8-bit code page that
// stands in for the Windows system code page here (Windows-1252, as in the collection file).
// These are also the conversion functions offered to plug-ins under their historical names.
#include <wx/string.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vr {

// The text as UTF-8 bytes (characters beyond U+FFFF as four-byte sequences).
std::string _StringToUTF8(const wxString& text);

// Decodes UTF-8 leniently: a lead byte 0xC0-0xDF takes one continuation byte, 0xF0-0xF7 three,
// any other byte with the high bit set two; decoding stops at the first sequence whose
// continuation byte is missing, keeping what came before; values that are not characters
// become U+FFFD. No result when a byte 0xF8 or above occurs.
std::optional<wxString> _UTF8ToString(std::string_view utf8);

// True when, after a leading byte-order mark, every byte with the high bit set is followed by
// the continuation bytes its lead asks for (as _UTF8ToString counts them).
bool _IsUTF8String(std::string_view bytes);

// The number of bytes that are not continuation bytes (0x80-0xBF).
size_t _UTF8NumChars(std::string_view utf8);

// The text in the 8-bit code page; characters it lacks become "?".
std::string _StringToAnsi(const wxString& text);
// 8-bit code-page bytes as a text.
wxString _StringToUnicode(std::string_view ansi);

} // namespace vr
