#include "controls/ControlTexts.h"

#include "base/LangString.h"

namespace vr {

wxString WholeLangText(unsigned id)
{
    CLangString text;
    return text.LoadString(id) ? text.GetText() : GetStringTableText(id);
}

} // namespace vr
