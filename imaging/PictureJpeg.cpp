// JPEG pictures through libjpeg: errors end the decode through our own handler, and warnings and
// messages go nowhere (wx's reader lets libjpeg print them on the terminal).
#include "imaging/PictureCodecs.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace vr::picture {

namespace {

struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void OnMessage(j_common_ptr, int) {}
void OnOutput(j_common_ptr) {}

// Everything the decode changes lives here, on the heap, so that a jump back out of libjpeg
// finds it intact.
struct JpegState
{
    jpeg_decompress_struct info;
    ErrorManager error;
    bool created = false;
    wxImage image;
    std::vector<uint8_t> row;
};

bool Run(JpegState& s, const uint8_t* p, size_t n)
{
    jpeg_decompress_struct& info = s.info;
    jpeg_mem_src(&info, p, static_cast<unsigned long>(n));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    if (!WithinLimits(info.image_width, info.image_height))
        return false;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    const int components = info.output_components;
    if (!WithinLimits(uint64_t(width), uint64_t(height)) || components != (cmyk ? 4 : 3))
        return false;
    if (!s.image.Create(width, height, false))
        return false;
    s.row.resize(size_t(width) * components);
    unsigned char* dst = s.image.GetData();
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {s.row.data()};
        const unsigned y = info.output_scanline;
        if (jpeg_read_scanlines(&info, rows, 1) != 1)
            return false;
        unsigned char* line = dst + size_t(y) * width * 3;
        if (!cmyk) {
            std::copy(s.row.begin(), s.row.end(), line);
            continue;
        }
        // Adobe writes CMYK inverted; libjpeg hands it over as stored
        const bool inverted = info.saw_Adobe_marker;
        for (int x = 0; x < width; ++x) {
            int c = s.row[4 * x], m = s.row[4 * x + 1], yy = s.row[4 * x + 2], k = s.row[4 * x + 3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                yy = 255 - yy;
                k = 255 - k;
            }
            line[3 * x] = uint8_t(c * k / 255);
            line[3 * x + 1] = uint8_t(m * k / 255);
            line[3 * x + 2] = uint8_t(yy * k / 255);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool DecodeJpeg(const uint8_t* p, size_t n, wxImage& out)
{
    if (!ProbeJpeg(p, n))
        return false;
    auto state = std::make_unique<JpegState>();
    JpegState* s = state.get();
    s->info.err = jpeg_std_error(&s->error.pub);
    s->error.pub.error_exit = OnError;
    s->error.pub.emit_message = OnMessage;
    s->error.pub.output_message = OnOutput;
    // set between setjmp and a possible longjmp: volatile, so its value is the one read after
    volatile bool ok = false;
    if (setjmp(s->error.jump) == 0) {
        jpeg_create_decompress(&s->info);
        s->created = true;
        ok = Run(*s, p, n);
    }
    if (s->created)
        jpeg_destroy_decompress(&s->info);
    if (!ok || !s->image.IsOk())
        return false;
    out = s->image;
    return true;
}

} // namespace vr::picture
