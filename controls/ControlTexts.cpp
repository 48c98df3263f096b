#include "controls/ControlTexts.h"

#include "base/LangString.h"

namespace vr {

wxString WholeLangText(unsigned id)
{
    CLangString text;
    return text.LoadString(id) ? text.GetText() : GetStringTableText(id);
}

wxString TextBeforeKey(unsigned id)
{
    const wxString text = CLangString(id).GetText();
    return text.Find('\t', true) == wxNOT_FOUND ? text : text.BeforeLast('\t');
}

} // namespace vr
