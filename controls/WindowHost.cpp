#include "controls/WindowHost.h"

#include <wx/defs.h>

namespace vr {

int IWindowHost::ShowMessage(const wxString&, long style)
{
    // nobody to ask: the answer that changes nothing
    if (style & wxYES_NO)
        return (style & wxNO_DEFAULT) ? wxNO : wxYES;
    return wxOK;
}

IWindowHost& WindowHost()
{
    static IWindowHost silent;
    auto* host = dynamic_cast<IWindowHost*>(&AppHost());
    return host ? *host : silent;
}

} // namespace vr
