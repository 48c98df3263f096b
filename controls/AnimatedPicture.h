#pragma once
// A control sized to its picture that plays an animated GIF, or shows any other picture still.
// wx's generic animation control draws the frames on the window thread at the GIF's delays
// (below 5 hundredths of a second, 100 ms). Stop keeps the frame it stopped at: the next Draw
// goes on from there.
#include <wx/animate.h>
#include <wx/generic/animate.h>
#include <wx/gifdecod.h>

#include <cstddef>
#include <cstdint>

namespace vr {

// The GIF reader of the animations: wx's, with the frame delays the program uses.
class CGifDelayDecoder : public wxGIFDecoder
{
public:
    // Milliseconds; a delay below 5 hundredths of a second (or none) shows the frame 100 ms.
    long GetDelay(unsigned int frame) const override;
    wxAnimationDecoder* Clone() const override { return new CGifDelayDecoder; }
    // The delay rule on its own: hundredths as the file gives them (negative: none) to ms.
    static long DelayMs(long hundredths);
};

class CAnimatedPicture : public wxGenericAnimationCtrl
{
public:
    CAnimatedPicture(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition);
    ~CAnimatedPicture() override;

    using wxGenericAnimationCtrl::Load;
    // Replaces the picture; true when there is one to show. A GIF (87a or 89a) of two frames
    // or more plays, any other picture (a one-frame GIF too) is still. Resizes the control to
    // the picture.
    bool Load(const void* data, size_t size);
    // The program's own small spinner.
    bool LoadSpinner();
    // Plays an animation from the frame it stopped at (false) or shows the still picture
    // (true); false when there is nothing to show.
    bool Draw();
    // Ends playing and keeps the current frame; at once when nothing plays.
    void Stop() override;
    // Back to empty.
    void Unload();

    bool IsReady() const { return m_ready; }
    bool IsAnimated() const { return m_ready && m_animated; }
    unsigned GetCurrentFrame() const { return m_currentFrame; }
    unsigned GetFrameCount() const;

    // "GIF87a" or "GIF89a" at the start.
    static bool IsGifData(const void* data, size_t size);

private:
    bool m_ready = false;
    bool m_animated = false;
};

// The spinner's GIF, drawn when the program is built.
const uint8_t* SpinnerGifData();
size_t SpinnerGifSize();

} // namespace vr
