/*
 * Finds the status-bar text of a command id by testing ranges in turn: plug-ins, view templates,
 * column commands, then the other positive ids. The first match decides. Names that depend on the
 * collection come from the CPromptSource passed in. Column commands share one text pattern, which
 * is filled with the column's title.
 */
#include "document/CommandPrompt.h"

#include "document/MenuModel.h"
#include "base/LangString.h"

#include <wx/wxcrt.h>

namespace vr {

namespace {
constexpr int kColumnPromptId = 32849;
constexpr int kItemColumn = 32849;
constexpr int kFirstCustomField = 32866;
constexpr int kLastCustomField = 32870;
constexpr int kFirstUserColumn = 32100;
constexpr int kLastUserColumn = 32600;
} // namespace

bool IsColumnCommand(int id)
{
    return (id >= 32835 && id <= 32888) || (id >= 32980 && id <= 32982) ||
           (id >= kFirstUserColumn && id <= kLastUserColumn);
}

// Makes one pass over the pattern and doesn't scan the inserted value again, so a percent sign in
// a column title comes through unchanged.
wxString FormatOneString(const wxString& pattern, const wxString& value)
{
    wxString out;
    bool used = false;
    for (size_t i = 0; i < pattern.length(); ++i) {
        const wxUniChar c = pattern[i];
        if (c == '%' && i + 1 < pattern.length()) {
            const wxUniChar next = pattern[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            // With the value Year, "%s, %s" gives "Year, %s": once used is set, the second %s
            // falls through to the plain copy below.
            if (next == 's' && !used) {
                out += value;
                used = true;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

wxString GetCommandPrompt(int id, const CPromptSource& source)
{
    if (id >= menu::kFirstPlugin && id < menu::kFirstPlugin + menu::kMaxPlugins)
        return source.GetPluginMenuHelp(id - menu::kFirstPlugin);
    if (id >= menu::kFirstViewTemplate && id < menu::kFirstViewTemplate + menu::kMaxViewTemplates)
        return source.GetTemplateDescription(id - menu::kFirstViewTemplate);
    if (id <= 0)
        return wxString();
    if (IsColumnCommand(id)) {
        CLangString pattern;
        pattern.LoadStatusBarString(kColumnPromptId);
        wxString text = pattern.GetText();
        if (text.empty())
            text = GetStringTableText(kColumnPromptId);
        wxString title;
        // The special cases come before the general title lookup, since 32849 and 32866 to 32870
        // also lie within the built-in range 32835 to 32888. Command 32868, for example, asks for
        // custom field caption 2.
        if (id == kItemColumn) {
            title = source.GetItemNounPlural();
            // Indexing the first character needs a string that isn't empty.
            if (!title.empty())
                title[0] = wxToupper(title[0]);
        } else if (id >= kFirstCustomField && id <= kLastCustomField) {
            title = source.GetCustomFieldCaption(id - kFirstCustomField);
        } else if (id >= kFirstUserColumn && id <= kLastUserColumn) {
            title = source.GetCustomColumnTitle(id - kFirstUserColumn);
        } else {
            title = GetColumnTitle(static_cast<unsigned>(id));
        }
        return FormatOneString(text, title);
    }
    CLangString prompt;
    prompt.LoadStatusBarString(static_cast<unsigned>(id));
    if (!prompt.IsEmpty())
        return prompt.GetText();
    return GetStringTableText(static_cast<unsigned>(id));
}

} // namespace vr
