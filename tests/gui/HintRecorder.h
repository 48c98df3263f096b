#pragma once
// A view that records the hints its document gives its views.
#include "mainwnd/UpdateHintObject.h"
#include "model/UpdateHint.h"

#include <wx/docview.h>

#include <vector>

namespace vrtest {

class HintRecorder : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject* hint) override { hints.push_back(vr::GetHintCode(hint)); }
    bool OnClose(bool) override { return true; }
    std::vector<vr::UpdateHint> hints;
};

} // namespace vrtest
