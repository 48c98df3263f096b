#pragma once
// Whole numbers as text without the printf machinery: titles and Find write or compare numbers
// for every item.
#include <wx/string.h>

#include <string_view>

namespace vr {

// An integer in decimal, as "%lld" writes it.
wxString DecimalText(long long value);
// Whether `text` is exactly DecimalText(value), made without a copy.
bool IsDecimalText(const wxString& text, long long value);
// ASCII bytes (a number's text) as a wxString: wxString::FromAscii goes through a buffer of its
// own and costs as much as the formatting, and lists, titles and exports make millions of these.
wxString AsciiString(std::string_view ascii);

} // namespace vr
