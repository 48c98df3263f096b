/*
 * Gives the controls their texts by passing ids and values on to the base language lookup.
 */
#include "controls/ControlTexts.h"

#include "base/LangString.h"

namespace vr {

wxString WholeLangText(unsigned id) { return GetWholeLangText(id); }

wxString TextBeforeKey(unsigned id)
{
    const wxString text = CLangString(id).GetText();
    // "Copy", a tab and "Ctrl+C" give "Copy". The test is needed because BeforeLast returns an
    // empty string when there is no tab.
    return text.Find('\t', true) == wxNOT_FOUND ? text : text.BeforeLast('\t');
}

wxString WholeLangTextWith(unsigned id, const wxString& value) { return WholeLangTextWith(id, {value}); }

wxString WholeLangTextWith(unsigned id, std::initializer_list<wxString> values)
{
    return GetWholeLangTextWith(id, values);
}

wxString FileLineText(const wxString& path)
{
    constexpr unsigned kIdsFileLine = 64161;
    return WholeLangTextWith(kIdsFileLine, path);
}

} // namespace vr
