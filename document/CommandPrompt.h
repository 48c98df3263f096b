#pragma once
// The status-bar prompt of a command: the texts a menu item or toolbar button shows in the
// message pane while it is highlighted.
#include <wx/string.h>

namespace vr {

// What the prompts name that only the open collection and the program's lists know.
class CPromptSource
{
public:
    virtual ~CPromptSource() = default;
    virtual wxString GetPluginMenuHelp(int index) const { return wxString(); }
    virtual wxString GetTemplateDescription(int index) const { return wxString(); }
    // The collection's plural item noun.
    virtual wxString GetItemNounPlural() const { return wxString(); }
    // The caption of custom field 0-4 of the root container.
    virtual wxString GetCustomFieldCaption(int index) const { return wxString(); }
    // The title of user field column n (column id 32100 + n).
    virtual wxString GetCustomColumnTitle(int index) const { return wxString(); }
};

// Whether an id is one of the list's column commands (built-in columns and user-field columns).
bool IsColumnCommand(int id);

// The prompt of a command id (the program's id, not the window system's): a plug-in's menu help,
// a view template's description, "Show/hide ... column in the List" for the column commands, else
// the id's status-bar text (the language file's "StatusBar" section, else the string table's text
// up to its line feed) or, when that is empty, the whole string-table text.
wxString GetCommandPrompt(int id, const CPromptSource& source);

// The template with its first "%s" replaced by the value and "%%" by "%"; any other "%" stays as
// it is (a language file's text is never used as a printf format).
wxString FormatOneString(const wxString& pattern, const wxString& value);

} // namespace vr
