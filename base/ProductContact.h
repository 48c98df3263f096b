#pragma once
// Where users reach the people behind the program; the texts and links that name them take
// them from here.
#include <wx/string.h>

namespace vr {

inline const wxChar* const kProductSupportMail = wxS("support@vandrel.example.org");
inline const wxChar* const kProductWebSite = wxS("https://vandrel.example.org");
inline const wxChar* const kProductContactPage = wxS("https://vandrel.example.org/contact");

} // namespace vr
