// wx's image handlers, which the start-up and the picture layer both make sure of.
#include "imaging/ImageHandlers.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>

#include <map>
#include <vector>

namespace {

// Keeps what is logged while it is the active target, and puts the one before back.
class LogRecorder : public wxLog
{
public:
    LogRecorder() : m_before(wxLog::SetActiveTarget(this)) {}
    ~LogRecorder() override { wxLog::SetActiveTarget(m_before); }
    std::vector<wxString> lines;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { lines.push_back(text); }

private:
    wxLog* m_before;
};

} // namespace

TEST(ImageHandlers, EachTypeIsRegisteredOnceWhoeverCameFirst)
{
    // Another part of the program registered a handler first (the start-up did, before the
    // picture layer's first picture): wx logs a line for each handler added a second time.
    // (Alone in its process, as ctest runs it, this is the first registration of the layer.)
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    std::vector<wxString> logged;
    {
        LogRecorder recorder;
        vr::EnsureImageHandlers();
        vr::EnsureImageHandlers();
        logged = recorder.lines;
    }
    for (const wxString& line : logged)
        ADD_FAILURE() << line.utf8_string();
    std::map<wxBitmapType, int> handlers;
    for (const wxObject* object : wxImage::GetHandlers())
        ++handlers[static_cast<const wxImageHandler*>(object)->GetType()];
    for (const wxBitmapType type : {wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_TIFF, wxBITMAP_TYPE_GIF,
                                    wxBITMAP_TYPE_ICO, wxBITMAP_TYPE_CUR, wxBITMAP_TYPE_XPM, wxBITMAP_TYPE_TGA,
                                    wxBITMAP_TYPE_PCX, wxBITMAP_TYPE_PNM, wxBITMAP_TYPE_IFF, wxBITMAP_TYPE_ANI})
        EXPECT_EQ(handlers[type], 1) << type;
}
