#pragma once
// wx's own texts (the standard buttons, the save question on closing, the print preview's bar)
// and GTK's (file and print dialogs) speak the interface language too: wx's translation catalogue
// "wxstd" of that language beside the program's language file, and GTK's messages by the
// messages category of the C library alone, so numbers keep the C locale's decimal point.
#include <wx/string.h>

namespace vr {

// The interface language by its name as the language menu has it ("German"); empty or a name
// wx does not know means English, wx's and GTK's untranslated texts.
void UseToolkitLanguage(const wxString& languageName);

// The language code wx's texts are in now ("de_DE"), empty for English.
wxString GetToolkitLanguage();

} // namespace vr
