#pragma once
// The program's help: the HTML help book beside the program, shown by wx's help viewer with its
// contents, index and search. Every window opens its topic through ShowHelpTopic.
#include <wx/string.h>

class wxHtmlHelpController;
class wxWindow;

namespace vr {

// Opens the topic's page (a page file name of the book, see document/HelpTopics.h); a topic
// without a page opens the contents. Without a readable book the user is told where it was looked for.
void ShowHelpTopic(const wxString& topic);

// F1 in the window opens the topic.
void BindHelpKey(wxWindow& window, const wxString& topic);

// The viewer's controller once help has been shown, else null; it goes with the main window.
wxHtmlHelpController* GetHelpBook();
void CloseHelpBook();

// How the viewer finds the main window, which it is a child of and opens over: asked each time
// it opens. The main window's layer installs it; without one the viewer has no parent.
void SetHelpBookOwner(wxWindow* (*mainWindow)());

} // namespace vr
