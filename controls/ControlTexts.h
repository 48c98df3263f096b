#pragma once
// Interface texts of the controls, kept whole: a control's message may run over several lines,
// which the plain language lookup cuts after the first.
#include <wx/string.h>

namespace vr {

// The id's text in the interface language, else the whole text of the string table.
wxString WholeLangText(unsigned id);

} // namespace vr
