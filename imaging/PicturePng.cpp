// PNG pictures through libpng, read from memory by a callback that fails at the end of the data:
// a damaged stream ends the decode instead of being read on past its bytes (wx's reader ignores
// short reads, and libpng can then go on for ever). The result is the picture wx gave: RGB, an
// alpha plane only when some pixel is not opaque, and the palette of a palette picture.
#include "imaging/PictureCodecs.h"

#include "imaging/Picture.h"

#include <wx/palette.h>

#include <cstring>
#include <memory>
#include <vector>

#include <png.h>

namespace vr::picture {

namespace {

// Ancillary chunks larger than this are dropped unread; none we use comes near it.
constexpr png_alloc_size_t kMaxChunkBytes = 1u << 20;

struct Source
{
    const uint8_t* p = nullptr;
    size_t n = 0;
    size_t pos = 0;
};

void ReadData(png_structp png, png_bytep out, size_t length)
{
    Source* s = static_cast<Source*>(png_get_io_ptr(png));
    if (length > s->n - s->pos)
        png_error(png, "unexpected end of data");
    std::memcpy(out, s->p + s->pos, length);
    s->pos += length;
}

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Everything the decode changes lives here, on the heap, so that a jump back out of libpng
// finds it intact and frees it.
struct PngState
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    Source source;
    wxImage image;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    ~PngState()
    {
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// The pixels as RGB and, from the first pixel that is not opaque on, alpha (as wx did).
void CopyPixels(PngState& s, int width, int height, bool colour)
{
    unsigned char* rgb = s.image.GetData();
    unsigned char* alpha = nullptr;
    const size_t total = size_t(width) * height;
    const int channels = colour ? 4 : 2;
    for (size_t i = 0; i < total; ++i) {
        const uint8_t* src = s.pixels.data() + i * channels;
        const uint8_t a = src[channels - 1];
        if (a != 255 && !alpha) {
            s.image.SetAlpha(nullptr);
            alpha = s.image.GetAlpha();
            std::memset(alpha, 255, total);
        }
        if (alpha)
            alpha[i] = a;
        rgb[3 * i] = src[0];
        rgb[3 * i + 1] = colour ? src[1] : src[0];
        rgb[3 * i + 2] = colour ? src[2] : src[0];
    }
}

void KeepPalette(PngState& s)
{
    png_colorp palette = nullptr;
    int count = 0;
    if (!png_get_PLTE(s.png, s.info, &palette, &count) || count <= 0)
        return;
    std::vector<unsigned char> r(static_cast<size_t>(count)), g(r), b(r);
    for (int i = 0; i < count; ++i) {
        r[i] = palette[i].red;
        g[i] = palette[i].green;
        b[i] = palette[i].blue;
    }
    s.image.SetPalette(wxPalette(count, r.data(), g.data(), b.data()));
}

// Only trivially destructible locals here: libpng may jump out of this frame.
bool Run(PngState& s)
{
    png_structp png = s.png;
    png_infop info = s.info;
    png_set_read_fn(png, &s.source, ReadData);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    // texts, profiles and suggested palettes are not used: skipped, never inflated
    static const png_byte kSkipped[] = {'t', 'E', 'X', 't', 0, 'z', 'T', 'X', 't', 0, 'i', 'T', 'X', 't', 0,
                                        'i', 'C', 'C', 'P', 0, 's', 'P', 'L', 'T', 0, 'e', 'X', 'I', 'f', 0};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, int(sizeof kSkipped / 5));
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (!WithinLimits(width, height))
        return false;

    // 8-bit RGBA or grey + alpha, whatever the file holds
    if (colourType == PNG_COLOR_TYPE_PALETTE || depth < 8 || png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (interlace != PNG_INTERLACE_NONE)
        png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const bool colour = (colourType & PNG_COLOR_MASK_COLOR) != 0;
    const size_t rowBytes = size_t(width) * (colour ? 4 : 2);
    if (png_get_rowbytes(png, info) != rowBytes)
        return false;
    if (!s.image.Create(int(width), int(height), false))
        return false;
    s.pixels.resize(rowBytes * height);
    s.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        s.rows[y] = s.pixels.data() + size_t(y) * rowBytes;
    png_read_image(png, s.rows.data());
    // the chunks after the pixels are not needed, so their damage does not count

    CopyPixels(s, int(width), int(height), colour);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        KeepPalette(s);
    return true;
}

} // namespace

bool DecodePng(const uint8_t* p, size_t n, wxImage& out)
{
    if (!ProbePng(p, n))
        return false;
    auto state = std::make_unique<PngState>();
    PngState* s = state.get();
    s->source = Source{p, n, 0};
    s->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!s->png)
        return false;
    s->info = png_create_info_struct(s->png);
    if (!s->info)
        return false;
    bool ok = false;
    if (setjmp(png_jmpbuf(s->png)) == 0)
        ok = Run(*s);
    if (!ok || !s->image.IsOk())
        return false;
    out = s->image;
    return true;
}

} // namespace vr::picture
