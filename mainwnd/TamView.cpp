#include "mainwnd/TamView.h"

#include "app/UpdateHint.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/WindowHelpers.h"

namespace vr {

wxIMPLEMENT_DYNAMIC_CLASS(CTamView, wxView);

bool CTamView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    SetFrame(GetMainFrame());
    return true;
}

void CTamView::OnDraw(wxDC*) {}

void CTamView::OnUpdate(wxView*, wxObject* hint)
{
    if (auto* frame = dynamic_cast<CTamMainFrame*>(GetFrame()))
        frame->DispatchDocumentHint(GetHintCode(hint));
}

bool CTamView::OnClose(bool) { return true; }

void CTamView::OnChangeFilename()
{
    wxWindow* frame = GetFrame();
    wxDocument* doc = GetDocument();
    if (frame && doc)
        frame->SetLabel(doc->GetUserReadableName() + wxS(" - Vandrel"));
}

} // namespace vr
