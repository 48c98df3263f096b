/*
 * Carries requests from code without windows to the user interface. Messages become modal boxes
 * over the top window, and the progress calls go through ProgressFrame, which picks the main frame
 * or null, so that a call is dropped quietly when there is nowhere to show it. The path of the
 * current document is read from the document manager, and failed assertions are printed to stderr
 * once InstallAssertLogging has run.
 */
#include "app/AppHost.h"

#include "mainwnd/TamMainFrame.h"
#include "mainwnd/FrameHost.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>

#include <cstdio>

namespace vr {

int CAppHost::ShowMessage(const wxString& text, long style)
{
    // a box from a worker thread would take GTK from under the event loop
    wxASSERT_MSG(wxIsMainThread(), wxS("a message box outside the user-interface thread"));
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return wxMessageBox(text, wxS("Vandrel"), style, parent);
}

namespace {

// Progress switched off gives null, unless startUpLoadProgress is set, which lets it through all
// the same. The choice is made anew at each call, so progress may begin or stop showing between
// two steps.
CTamMainFrame* ProgressFrame()
{
    const CAppContext& context = AppContext();
    return context.progressOff && !context.startUpLoadProgress ? nullptr : GetMainFrame();
}

} // namespace

void CAppHost::BeginProgress(uint32_t steps)
{
    if (CTamMainFrame* frame = ProgressFrame())
        frame->BeginProgress(steps);
}

void CAppHost::StepProgress(int delayMs)
{
    // A negative delay counts as none; cast directly, -1 would become 4294967295.
    if (CTamMainFrame* frame = ProgressFrame())
        frame->StepProgress(delayMs > 0 ? static_cast<unsigned>(delayMs) : 0u);
}

void CAppHost::OffsetProgress(uint32_t amount, int delayMs)
{
    if (CTamMainFrame* frame = ProgressFrame())
        frame->OffsetProgress(static_cast<int>(amount), delayMs > 0 ? static_cast<unsigned>(delayMs) : 0u);
}

void CAppHost::SetProgressPos(uint32_t pos)
{
    if (CTamMainFrame* frame = ProgressFrame())
        frame->SetProgressPos(pos);
}

void CAppHost::EndProgress()
{
    if (CTamMainFrame* frame = ProgressFrame())
        frame->EndProgress();
}

namespace {

void LogAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
               const wxString& msg)
{
    // The converted texts are temporaries that last until the call ends, so their pointers must
    // not be kept beyond it.
    std::fprintf(stderr, "vandrel: %s:%d: %s: assertion \"%s\" failed%s%s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.empty() ? "" : ": ",
                 msg.utf8_str().data());
}

} // namespace

void InstallAssertLogging() { wxSetAssertHandler(LogAssert); }

wxString CAppHost::GetDocumentPath() const
{
    // Without a manager, a current document or a saved file the path is empty.
    const wxDocManager* manager = wxDocManager::GetDocumentManager();
    const wxDocument* doc = manager ? manager->GetCurrentDocument() : nullptr;
    // a new collection's file name is only its untitled name
    return doc && doc->GetDocumentSaved() ? doc->GetFilename() : wxString();
}

} // namespace vr
