#pragma once
// The main view of the collection document. It ties the document to the main frame; the list
// it shows lives in the frame's lower splitter row.
#include <wx/docview.h>

namespace vr {

class CTamView : public wxView
{
    wxDECLARE_DYNAMIC_CLASS(CTamView);

public:
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    // Every document hint reaches the main frame last.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // The document outlives its views: closing a view does not close it.
    bool OnClose(bool deleteWindow) override;
    // The frame's title names the collection file.
    void OnChangeFilename() override;
};

} // namespace vr
