#pragma once
// Whole numbers as text without the printf machinery: titles and Find write or compare numbers
// for every item.
#include <wx/string.h>

namespace vr {

// An integer in decimal, as "%lld" writes it.
wxString DecimalText(long long value);
// Whether `text` is exactly DecimalText(value), made without a copy.
bool IsDecimalText(const wxString& text, long long value);

} // namespace vr
