#pragma once
// Interface texts of the controls, kept whole: a control's message may run over several lines,
// which the plain language lookup cuts after the first.
#include <wx/string.h>

#include <initializer_list>

namespace vr {

// The id's text in the interface language, else the whole text of the string table.
wxString WholeLangText(unsigned id);
// The id's text up to its last tab: a menu text without the key it shows (for a button).
wxString TextBeforeKey(unsigned id);
// The id's whole text (WholeLangText) with its placeholder ("%s", "%d" ...) replaced by the value;
// a translation is never taken for a printf format (FillPlaceholders).
wxString WholeLangTextWith(unsigned id, const wxString& value);
// The same with each placeholder in turn replaced by the next value.
wxString WholeLangTextWith(unsigned id, std::initializer_list<wxString> values);
// "File: " and the path, the line naming a file under a message.
wxString FileLineText(const wxString& path);

} // namespace vr
