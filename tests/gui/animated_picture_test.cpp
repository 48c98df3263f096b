// The animated picture: GIFs of several frames play at the program's delays and go on from the
// frame they stopped at; one-frame GIFs, other pictures and unknown GIF versions are still; a
// picture that cannot be read leaves the control empty. The program's own spinner is one of ours.
#include "controls/AnimatedPicture.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/stopwatch.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

// Written as single bytes into the GIF header and taken two pixels at a time, so it has to be
// even. The image data also has to fit the one size byte it gets: side 8 makes 37 bytes, side 22
// would make 273, over the limit of 255.
constexpr int kSide = 8;

struct Frame
{
    int delay = -1; // hundredths; negative: no graphic control extension
    uint8_t colour = 1;
};

// A GIF89a of kSide x kSide frames of one colour each (four colours). The codes stay three bits
// wide: a clear code comes before every second pixel, so the table never grows.
std::vector<uint8_t> MakeGif(const std::vector<Frame>& frames, const char* version = "89a")
{
    std::vector<uint8_t> out{'G', 'I', 'F'};
    out.insert(out.end(), version, version + 3);
    out.insert(out.end(), {kSide, 0, kSide, 0, 0xF1, 0, 0});
    out.insert(out.end(), {255, 255, 255, 200, 40, 40, 40, 160, 40, 40, 40, 200});
    for (const Frame& frame : frames) {
        // Low byte first: a delay of 300 is written as 44 and 1. A negative delay leaves the whole
        // block out instead of writing zero, since a missing delay keeps the previous frame's and
        // a zero gives 100 ms.
        if (frame.delay >= 0)
            out.insert(out.end(), {0x21, 0xF9, 4, 0x04, uint8_t(frame.delay & 0xFF), uint8_t(frame.delay >> 8), 0, 0});
        out.insert(out.end(), {0x2C, 0, 0, 0, 0, kSide, 0, kSide, 0, 0});
        std::vector<uint8_t> codes;
        // Each turn writes the clear code 4 and two pixels, so 64 pixels take 32 turns and 96
        // codes; the end code 5 makes 97.
        for (int i = 0; i < kSide * kSide; i += 2)
            codes.insert(codes.end(), {4, frame.colour, frame.colour});
        codes.push_back(5);
        std::vector<uint8_t> packed;
        unsigned acc = 0;
        int bits = 0;
        // Codes are packed from the lowest bit up. With colour 1 the first three, 4, 1, 1, make 4
        // + 8 + 64 = 76 in nine bits: 76 goes out as a byte and one bit stays for the next code.
        for (uint8_t code : codes) {
            acc |= unsigned(code) << bits;
            bits += 3;
            for (; bits >= 8; bits -= 8, acc >>= 8)
                packed.push_back(uint8_t(acc & 0xFF));
        }
        // 97 codes of three bits are 291 bits: 36 full bytes and three bits over, which need a
        // byte of their own or the end code would be lost.
        if (bits > 0)
            packed.push_back(uint8_t(acc & 0xFF));
        out.push_back(2);
        out.push_back(uint8_t(packed.size()));
        out.insert(out.end(), packed.begin(), packed.end());
        out.push_back(0);
    }
    out.push_back(0x3B);
    return out;
}

// The same frames with their image data made unreadable: every code past the table's end.
std::vector<uint8_t> MakeBrokenGif(int frames)
{
    std::vector<uint8_t> out{'G', 'I', 'F', '8', '9', 'a', kSide, 0, kSide, 0, 0xF1, 0, 0};
    out.insert(out.end(), {255, 255, 255, 200, 40, 40, 40, 160, 40, 40, 40, 200});
    for (int i = 0; i < frames; ++i) {
        out.insert(out.end(), {0x21, 0xF9, 4, 0x04, 10, 0, 0, 0});
        // The headers stay well formed, so reading fails at the pixels and not before. Four bytes
        // of 0xFF give nothing but code 7, while a fresh table of four colours ends at 5.
        out.insert(out.end(), {0x2C, 0, 0, 0, 0, kSide, 0, kSide, 0, 0, 2, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0});
    }
    out.push_back(0x3B);
    return out;
}

std::vector<uint8_t> MakePng()
{
    wxImage image(12, 10);
    image.SetRGB(wxRect(0, 0, 12, 10), 30, 90, 200);
    wxMemoryOutputStream stream;
    image.SaveFile(stream, wxBITMAP_TYPE_PNG);
    std::vector<uint8_t> out(stream.GetSize());
    stream.CopyTo(out.data(), out.size());
    return out;
}

class AnimatedPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Animation"), wxPoint(80, 80), wxSize(200, 120));
        picture = new CAnimatedPicture(frame, wxID_ANY, wxPoint(10, 10));
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
    }
    void TearDown() override
    {
        // A top-level window is deleted later, from the event loop, so events are pumped until the
        // frame is gone. The picture goes with its parent.
        frame->Destroy();
        PumpUntilGone(frame);
    }
    // Some callers pass a temporary vector, gone when the statement ends, and play the picture
    // after that, so playing cannot lean on these bytes.
    bool Load(const std::vector<uint8_t>& data) { return picture->Load(data.data(), data.size()); }

    wxFrame* frame = nullptr;
    CAnimatedPicture* picture = nullptr;
};

} // namespace

TEST(GifDelays, ShortDelaysShowATenthOfASecond)
{
    // Below 5 hundredths, a missing delay (-1) included, 100 ms is used; from 5 on the delay is
    // taken as it is, ten ms to a hundredth: 5 gives 50.
    const std::pair<long, long> cases[] = {{-1, 100}, {0, 100}, {1, 100}, {4, 100}, {5, 50},
                                           {10, 100}, {50, 500}, {200, 2000}};
    for (const auto& [hundredths, ms] : cases)
        EXPECT_EQ(CGifDelayDecoder::DelayMs(hundredths), ms) << hundredths;
}

TEST(GifDelays, GifTestNeedsAKnownVersion)
{
    const std::pair<const char*, bool> cases[] = {{"GIF89a", true}, {"GIF87a", true}, {"GIF90a", false},
                                                  {"GIF8", false}, {"PNG89a", false}, {"gif89a", false}};
    for (const auto& [text, gif] : cases)
        EXPECT_EQ(CAnimatedPicture::IsGifData(text, std::strlen(text)), gif) << text;
    EXPECT_FALSE(CAnimatedPicture::IsGifData(nullptr, 6));
}

TEST_F(AnimatedPictureTest, FramesPlayAtTheProgramsDelays)
{
    // Delays 0 and 4 are too short and give 100 ms, 10 gives 100 and 50 gives 500; the last frame
    // has none and repeats the 500.
    ASSERT_TRUE(Load(MakeGif({{0, 1}, {4, 2}, {10, 3}, {50, 1}, {-1, 2}})));
    EXPECT_TRUE(picture->IsAnimated());
    ASSERT_EQ(picture->GetFrameCount(), 5u);
    // a frame without a delay of its own keeps the one before it
    const int expected[] = {100, 100, 100, 500, 500};
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(picture->GetAnimation().GetDelay(i), expected[i]) << i;
    // sized to the picture
    EXPECT_EQ(picture->GetSize(), wxSize(kSide, kSide));
}

TEST_F(AnimatedPictureTest, DrawGoesOnFromTheFrameItStoppedAt)
{
    ASSERT_TRUE(Load(MakeGif({{10, 1}, {10, 2}, {10, 3}, {10, 2}})));
    // playing is not a finished drawing
    EXPECT_FALSE(picture->Draw());
    EXPECT_TRUE(picture->IsPlaying());
    ASSERT_TRUE(PumpUntil([&] { return picture->GetCurrentFrame() >= 2; }, 3000));
    picture->Stop();
    EXPECT_FALSE(picture->IsPlaying());
    const unsigned stoppedAt = picture->GetCurrentFrame();
    // the time is what is tested: a playing picture shows three frames in it
    Pump(300);
    // Four frames of 100 ms make a round of 400 ms, so a picture still playing would not be back
    // at the same frame after 300 ms.
    EXPECT_EQ(picture->GetCurrentFrame(), stoppedAt);
    EXPECT_FALSE(picture->Draw());
    EXPECT_TRUE(picture->IsPlaying());
    EXPECT_EQ(picture->GetCurrentFrame(), stoppedAt);
    ASSERT_TRUE(PumpUntil([&] { return picture->GetCurrentFrame() != stoppedAt; }, 3000));
    picture->Stop();
}

TEST_F(AnimatedPictureTest, OtherPicturesAreStill)
{
    std::vector<uint8_t> otherVersion = MakeGif({{10, 1}, {10, 2}});
    // Turns 89a into 90a and leaves the frames alone: the data can still be read, but the picture
    // is not animated despite its two frames.
    otherVersion[3] = '9';
    otherVersion[4] = '0';
    struct Case
    {
        const char* what;
        std::vector<uint8_t> data;
        wxSize size;
    };
    const Case cases[] = {
        {"one-frame GIF", MakeGif({{10, 2}}), wxSize(kSide, kSide)},
        {"PNG", MakePng(), wxSize(12, 10)},
        {"GIF of another version", otherVersion, wxSize(kSide, kSide)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Load(c.data));
        EXPECT_TRUE(picture->IsReady());
        EXPECT_FALSE(picture->IsAnimated());
        // True means the drawing is finished; an animation returns false because it is still
        // playing.
        EXPECT_TRUE(picture->Draw());
        EXPECT_FALSE(picture->IsPlaying());
        EXPECT_EQ(picture->GetSize(), c.size);
    }
}

TEST_F(AnimatedPictureTest, UnreadablePicturesLeaveItEmpty)
{
    // Something is loaded first, so a failed Load has to clear the old picture, not just refuse
    // the new one.
    ASSERT_TRUE(Load(MakeGif({{10, 1}, {10, 2}})));
    const std::vector<uint8_t> cases[] = {MakeBrokenGif(3), MakeBrokenGif(1), {'G', 'I', 'F', '8', '9', 'a'},
                                          {1, 2, 3, 4, 5, 6, 7, 8}};
    for (const std::vector<uint8_t>& data : cases) {
        EXPECT_FALSE(Load(data));
        EXPECT_FALSE(picture->IsReady());
        EXPECT_EQ(picture->GetFrameCount(), 0u);
        EXPECT_FALSE(picture->Draw());
    }
    EXPECT_FALSE(picture->Load(nullptr, 0));
}

TEST_F(AnimatedPictureTest, StopWithoutPlayingReturnsAtOnce)
{
    wxStopWatch watch;
    // Stop is called on an empty control, then twice on a loaded one that never played. The limit
    // of 100 ms covers the load between them too.
    picture->Stop();
    ASSERT_TRUE(Load(MakeGif({{10, 1}, {10, 2}})));
    picture->Stop();
    picture->Stop();
    EXPECT_LT(watch.Time(), 100);
    EXPECT_EQ(picture->GetCurrentFrame(), 0u);
}

TEST_F(AnimatedPictureTest, TheProgramsSpinnerPlays)
{
    ASSERT_TRUE(picture->LoadSpinner());
    EXPECT_TRUE(picture->IsAnimated());
    EXPECT_EQ(picture->GetFrameCount(), 8u);
    EXPECT_EQ(picture->GetSize(), wxSize(24, 24));
    for (unsigned i = 0; i < 8; ++i)
        EXPECT_EQ(picture->GetAnimation().GetDelay(i), 100);
    picture->Draw();
    // Frame 2 is due after about 200 ms; the picture is then captured while it is still playing.
    ASSERT_TRUE(PumpUntil([&] { return picture->GetCurrentFrame() >= 2; }, 3000));
    const wxImage shown = CaptureWindow(picture, true);
    EXPECT_TRUE(BlankPictureReason(shown).empty()) << BlankPictureReason(shown);
    picture->Stop();
}
