#pragma once
// The message box of the windows. The application host the window layer installs is a window
// host as well: its boxes are wx's message boxes over the top window, and tests install one that
// records the texts and gives answers of its own.
#include "base/AppContext.h"

namespace vr {

class IWindowHost : public IAppHost
{
public:
    // A message box; `style` takes wx's flags (wxOK, wxYES_NO, wxICON_ERROR ...) and the result
    // is wx's answer code (wxOK, wxYES, wxNO, wxCANCEL). This one shows nothing and gives the
    // answer that changes nothing.
    virtual int ShowMessage(const wxString& text, long style);
};

// The installed application host when it is a window host, else one that shows nothing.
IWindowHost& WindowHost();

} // namespace vr
