#pragma once
// A view that records the hints its document gives its views.
#include "mainwnd/UpdateHintObject.h"
#include "model/UpdateHint.h"

#include <wx/docview.h>

#include <algorithm>
#include <vector>

namespace vrtest {

class HintRecorder : public wxView
{
public:
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView*, wxObject* hint) override { hints.push_back(vr::GetHintCode(hint)); }
    bool OnClose(bool) override { return true; }
    int Count(vr::UpdateHint code) const { return static_cast<int>(std::count(hints.begin(), hints.end(), code)); }
    std::vector<vr::UpdateHint> hints;
};

} // namespace vrtest
