#pragma once
// The window side of Tools > Export and File > Save View: the file chooser (its filters, the
// filter used last time, the default name), the XML options, the writing, the event sound and,
// for Save View, opening the file afterwards. The writers are headless (exchange/).
#include "base/ExportOptions.h"
#include "controls/DialogParent.h"

#include <wx/string.h>

#include <functional>

class wxWindow;
class wxFileDialogCustomizeHook;

namespace vr {

class CItemList;
class ICollectionAccess;
class IListViewTable;

// The chooser of one command.
struct ExportChoice
{
    wxString title;
    wxString chooser;          // the chooser's own name: where it opens next (controls/ChooserFolders.h)
    wxString filters;          // wx's "text|*.ext|..." list
    wxString lastSelectionKey; // where ChooserLastFilter keeps its filter (0 also the first)
    wxString defaultName;
    // Whether the command writes files of the format; others are refused and the chooser comes
    // again.
    std::function<bool(ExportFormat)> writes;
    wxFileDialogCustomizeHook* customize = nullptr;
};

// The current local time through the strftime pattern; empty when it gives nothing.
wxString DefaultExportName(const wxString& pattern);

// The path the user chose, "html" appended to a name without an extension; empty on Cancel.
wxString ChooseExportTarget(wxWindow* parent, const ExportChoice& choice);

// Tools > Export of the items: the default name only for the current container's own list.
bool RunItemExport(wxWindow* parent, const ICollectionAccess* collection, const CItemList& items,
                   bool currentContainer);

// File > Save View of the table (the main list's shown columns and rows).
bool RunSaveView(wxWindow* parent, const IListViewTable& table);

// The filter lists of the two choosers.
extern const wxChar* const kExportFilters;
extern const wxChar* const kSaveViewFilters;

// Registers Tools > Export as the export command's handler, its dialogs over `parent`.
void InstallExportCommand(DialogParent parent);

} // namespace vr
