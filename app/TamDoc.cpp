#include "app/TamDoc.h"

#include "app/UpdateHint.h"
#include "base/AppContext.h"

#include <wx/filename.h>

namespace vr {

wxIMPLEMENT_DYNAMIC_CLASS(CTamDoc, wxDocument);

bool CTamDoc::OnNewDocument()
{
    if (!wxDocument::OnNewDocument())
        return false;
    Modify(false);
    UpdateViews(kHintNewOrOpened);
    return true;
}

void CTamDoc::UpdateViews(int hint)
{
    if (hint == kHintClosing)
        Modify(false);
    CUpdateHint object(hint);
    UpdateAllViews(nullptr, &object);
}

bool CTamDoc::DoOpenDocument(const wxString& file)
{
    const wxString reason = wxFileName::IsFileReadable(file)
                                ? wxS("This version cannot read collection files yet.")
                                : wxS("The file does not exist or cannot be read.");
    AppHost().ShowMessage(file + wxS("\n\n") + reason, wxOK | wxICON_ERROR);
    return false;
}

bool CTamDoc::DoSaveDocument(const wxString& file)
{
    AppHost().ShowMessage(file + wxS("\n\nThis version cannot write collection files yet."),
                          wxOK | wxICON_ERROR);
    return false;
}

} // namespace vr
