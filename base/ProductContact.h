#pragma once
// Where users reach the people behind the program; the texts, links and commands that name them
// take them from here, so every one names the same place.
#include <wx/string.h>

namespace vr {

inline const wxChar* const kProductSupportMail = wxS("support@vandrel.org");
inline const wxChar* const kProductWebSite = wxS("https://www.vandrel.org/");
inline const wxChar* const kProductForumPage = wxS("https://www.vandrel.org/forum/");
inline const wxChar* const kProductContactPage = wxS("https://www.vandrel.org/contact/");
// The site's name as a banner shows it.
inline const wxChar* const kProductWebSiteName = wxS("www.vandrel.org");

} // namespace vr
