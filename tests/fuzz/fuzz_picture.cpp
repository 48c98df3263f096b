// libFuzzer target: picture bytes into every reader of the imaging layer and the EXIF report.
// Built only with clang and VR_FUZZ; ctest runs it for a short while over tests/data/fuzz/picture.
#include "imaging/ExifReport.h"
#include "imaging/Picture.h"
#include "tests/fuzz/FuzzInit.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!vrfuzz::InitWx())
        return 1;
    vr::EnsureImageHandlers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // by content, and as each format whose header has no signature to find it by
    for (int format : {int(vr::kPictureNone), int(vr::kPictureIco), int(vr::kPictureTga), int(vr::kPicturePcx),
                       int(vr::kPictureWbmp)}) {
        vr::CPicture picture;
        if (picture.Decode(data, size, format) != vr::PictureDecode::Ok)
            continue;
        if (uint64_t(picture.GetWidth()) * uint64_t(picture.GetHeight()) > vr::kMaxPicturePixels)
            __builtin_trap();
        // what a decoded picture goes through next, kept small to stay fast
        if (picture.GetWidth() <= 256 && picture.GetHeight() <= 256) {
            std::vector<uint8_t> thumb;
            vr::MakeThumbnail(picture, 16, 8, vr::kResampleBilinear, vr::kPicturePng, thumb);
            picture.RotateRight();
        }
    }
    wxString report;
    vr::GetExifReport(vr::kPictureJpeg, data, size, report);
    return 0;
}
