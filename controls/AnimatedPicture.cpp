#include "controls/AnimatedPicture.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstring>

namespace vr {

namespace {

// Ours goes before wx's GIF reader, once: the animations of the program are read by it.
void RegisterDecoder()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // wx keeps one reader a type: its own goes
    wxAnimationDecoderList& handlers = wxAnimation::GetHandlers();
    for (auto node = handlers.GetFirst(); node; node = node->GetNext()) {
        if (node->GetData()->GetType() == wxANIMATION_TYPE_GIF) {
            delete node->GetData();
            handlers.DeleteNode(node);
            break;
        }
    }
    wxAnimation::InsertHandler(new CGifDelayDecoder);
}

} // namespace

long CGifDelayDecoder::DelayMs(long hundredths) { return hundredths < 5 ? 100 : hundredths * 10; }

long CGifDelayDecoder::GetDelay(unsigned int frame) const
{
    // wx gives milliseconds (ten per hundredth), or a negative number for a frame without one
    const long ms = wxGIFDecoder::GetDelay(frame);
    return DelayMs(ms < 0 ? -1 : ms / 10);
}

CAnimatedPicture::CAnimatedPicture(wxWindow* parent, wxWindowID id, const wxPoint& pos)
    : wxGenericAnimationCtrl(parent, id, wxNullAnimation, pos, wxSize(1, 1), wxAC_DEFAULT_STYLE | wxAC_NO_AUTORESIZE)
{
    RegisterDecoder();
}

CAnimatedPicture::~CAnimatedPicture() { Stop(); }

bool CAnimatedPicture::IsGifData(const void* data, size_t size)
{
    if (!data || size < 6)
        return false;
    const char* bytes = static_cast<const char*>(data);
    return std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0;
}

unsigned CAnimatedPicture::GetFrameCount() const
{
    return m_animated && m_animation.IsOk() ? m_animation.GetFrameCount() : (m_ready ? 1u : 0u);
}

bool CAnimatedPicture::Load(const void* data, size_t size)
{
    Unload();
    if (!data || size == 0)
        return false;
    // A damaged picture says so through the return value, not a log window.
    wxLogNull quiet;
    if (IsGifData(data, size)) {
        wxAnimation animation = CreateCompatibleAnimation();
        wxMemoryInputStream stream(data, size);
        if (!animation.Load(stream, wxANIMATION_TYPE_GIF) || animation.GetFrameCount() == 0)
            return false;
        if (animation.GetFrameCount() > 1) {
            SetAnimation(animation);
            SetInitialSize(animation.GetSize());
            m_animated = true;
            m_ready = true;
            return true;
        }
        // one frame: still, as any other picture
    }
    wxImage image;
    wxMemoryInputStream stream(data, size);
    if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return false;
    SetInactiveBitmap(wxBitmap(image));
    SetInitialSize(image.GetSize());
    m_ready = true;
    return true;
}

bool CAnimatedPicture::LoadSpinner() { return Load(SpinnerGifData(), SpinnerGifSize()); }

bool CAnimatedPicture::Draw()
{
    if (!m_ready)
        return false;
    if (!m_animated) {
        Refresh(false);
        return true;
    }
    if (m_isPlaying)
        return false;
    if (m_currentFrame >= m_animation.GetFrameCount() || !m_backingStore.IsOk()) {
        Play(true);
        return false;
    }
    // Play would start at frame 0: go on from the frame shown.
    m_looped = true;
    m_isPlaying = true;
    Refresh(false);
    m_timer.Start(std::max(1, m_animation.GetDelay(m_currentFrame)), true);
    return false;
}

void CAnimatedPicture::Stop()
{
    // The base would go back to frame 0 and its still picture: the frame stays.
    m_timer.Stop();
    m_isPlaying = false;
}

void CAnimatedPicture::Unload()
{
    Stop();
    m_ready = false;
    m_animated = false;
    SetAnimation(wxNullAnimation);
    SetInactiveBitmap(wxBitmapBundle());
    m_currentFrame = 0;
}

} // namespace vr
