#pragma once
// Matching a search text against a field's text, apart from the catalogue helpers so the field
// values can search without the templates those helpers fill.
#include "base/CompactText.h"

#include <wx/string.h>

#include <string_view>

namespace vr {

// Whether `part` occurs in `text`: exactly with `caseSensitive`, else both lower-cased first.
bool TextContains(const wxString& text, const wxString& part, bool caseSensitive);
// The same for a stored text, read in place without a wxString copy where the part is ASCII.
bool TextContains(const CText& text, const wxString& part, bool caseSensitive);
// The same for the well-formed UTF-8 of a text kept elsewhere.
bool Utf8TextContains(std::string_view utf8, const wxString& part, bool caseSensitive);

} // namespace vr
