/*
 * Turns one picture per button into the normal and disabled bitmaps of a toolbar. LoadImages walks
 * the button table; PicturesOf scales a picture to the button size, derives both versions from it
 * and keeps them in m_made for the next load. The pixel work runs through ForEachPixel, which
 * passes over the key colour, and the lightness filter takes each coloured pixel through CHlsColor
 * and back to bytes. The order of the steps matters: a disabled picture is lightened, then made
 * grey, then faded.
 */
#include "controls/ImageToolBar.h"

#include <algorithm>

namespace vr {

namespace {
// Values are kept in single precision; expressions run wider, as the x87 unit computed them.
constexpr float kInv510 = 1.0f / 510.0f;
constexpr float kInv60 = 1.0f / 60.0f;

// Gives one channel between the low value m1 and the high value m2 for an angle in degrees. One
// correction by 360 is enough, as ToRgb passes a hue of 0-360 shifted by at most 120. At h = 30
// the result lies halfway between m1 and m2.
double HlsChannel(double m1, double m2, double h)
{
    if (h > 360.0)
        h -= 360.0;
    else if (h < 0.0)
        h += 360.0;
    if (h < 60.0)
        return m1 + (m2 - m1) * h * kInv60;
    if (h < 180.0)
        return m2;
    if (h < 240.0)
        return m1 + (m2 - m1) * (240.0 - h) * kInv60;
    return m1;
}

// Cuts off the fraction instead of rounding, so 0.5 gives 127. The value has to lie within 0-1 to
// fit the byte.
uint8_t ToByte(double v) { return static_cast<uint8_t>(static_cast<int>(v * 255.0)); }
} // namespace

CHlsColor::CHlsColor(uint8_t red, uint8_t green, uint8_t blue) : m_red(red), m_green(green), m_blue(blue)
{
    const int mx = std::max({red, green, blue});
    const int mn = std::min({red, green, blue});
    m_lightness = static_cast<float>((mx + mn) * static_cast<double>(kInv510));
    // Greys leave here with hue and saturation 0, which keeps the divisions by delta below from
    // dividing by zero.
    if (mx == mn)
        return;
    const double delta = mx - mn;
    // For (200, 100, 50) the sum is 250, the lightness 0.49 and the saturation 150 / 250 = 0.6.
    // Above one half the divisor is the distance to white: (255, 200, 200) gives 55 / 55 = 1.
    m_saturation = static_cast<float>(m_lightness <= 0.5f ? delta / (mx + mn) : delta / (510 - mx - mn));
    double hue = 0;
    // Two channels can share the maximum; the later test then wins with the same angle. Yellow
    // (255, 255, 0) gets 420 from red, then 60 from green, and 420 would have been brought down to
    // 60 as well.
    if (red == mx)
        hue = (green - blue) / delta * 60.0 + 360.0;
    if (green == mx)
        hue = (blue - red) / delta * 60.0 + 120.0;
    if (blue == mx)
        hue = (red - green) / delta * 60.0 + 240.0;
    if (hue > 360.0)
        hue -= 360.0;
    m_hue = static_cast<float>(hue);
}

bool CHlsColor::AddLightness(float amount)
{
    // An amount of 0 fits neither branch and returns false.
    if (amount > 0.0f && m_lightness < 1.0f)
        m_lightness = static_cast<float>(std::min(static_cast<double>(m_lightness) + amount, 1.0));
    else if (amount < 0.0f && m_lightness > 0.0f)
        m_lightness = static_cast<float>(std::max(static_cast<double>(m_lightness) + amount, 0.0));
    else
        return false;
    ToRgb();
    return true;
}

void CHlsColor::ToRgb()
{
    if (m_saturation == 0.0f) {
        m_red = m_green = m_blue = ToByte(m_lightness);
        return;
    }
    const double l = m_lightness, s = m_saturation;
    // m2 and m1 are the largest and smallest channel: lightness 0.49 with saturation 0.6 gives
    // about 0.784 and 0.196, that is 200 and 50 of 255.
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    m_red = ToByte(HlsChannel(m1, m2, m_hue + 120.0));
    m_green = ToByte(HlsChannel(m1, m2, m_hue));
    m_blue = ToByte(HlsChannel(m1, m2, m_hue - 120.0));
}

namespace {

// Hands `f` a pointer to the three RGB bytes of a pixel, to be changed in place. wxImage keeps
// alpha in a separate array, so transparency is not touched here.
template <typename F>
void ForEachPixel(wxImage& image, const wxColour& key, F&& f)
{
    unsigned char* p = image.GetData();
    if (!p)
        return;
    const size_t n = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    for (size_t i = 0; i < n; ++i, p += 3) {
        if (p[0] == key.Red() && p[1] == key.Green() && p[2] == key.Blue())
            continue;
        f(p);
    }
}

} // namespace

void ApplyLightnessFilter(wxImage& image, float amount, const wxColour& key)
{
    ForEachPixel(image, key, [amount](unsigned char* p) {
        if (p[0] == p[1] && p[1] == p[2])
            return; // grey stays
        CHlsColor c(p[0], p[1], p[2]);
        if (c.AddLightness(amount)) {
            p[0] = c.Red();
            p[1] = c.Green();
            p[2] = c.Blue();
        }
    });
}

void ApplyGrayscaleFilter(wxImage& image, const wxColour& key)
{
    ForEachPixel(image, key, [](unsigned char* p) {
        // The weights add up to 10, so the result stays within a byte: (200, 100, 50) gives 1250 /
        // 10 = 125.
        const auto grey = static_cast<unsigned char>((3 * p[0] + 6 * p[1] + p[2]) / 10);
        p[0] = p[1] = p[2] = grey;
    });
}

wxImage MakeNormalToolImage(const wxImage& hot, const wxColour& key)
{
    // wxImage objects share their pixels when assigned, and the filters write straight into them.
    // Copy gives this picture its own, so `hot` can serve for the disabled picture too.
    wxImage image = hot.Copy();
    // Each pass goes back to whole bytes, so two passes of 0.04 can differ slightly from one of
    // 0.08.
    for (int i = 0; i < 2; ++i)
        ApplyLightnessFilter(image, 0.04f, key);
    return image;
}

wxImage MakeDisabledToolImage(const wxImage& hot, const wxColour& key)
{
    wxImage image = hot.Copy();
    for (int i = 0; i < 3; ++i)
        ApplyLightnessFilter(image, 0.08f, key);
    // Grey has to come after the lightening, because the lightness filter skips grey pixels.
    ApplyGrayscaleFilter(image, key);
    return image;
}

wxImage FadeDisabledToolImage(wxImage image)
{
    // Without an alpha channel GetAlpha would give a null pointer to the loop below.
    if (!image.HasAlpha())
        image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    const size_t count = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
    // Existing transparency is scaled, not replaced: 255 becomes 102 and 100 becomes 40.
    for (size_t i = 0; i < count; ++i)
        alpha[i] = static_cast<unsigned char>(alpha[i] * kDisabledOpacity / 100);
    return image;
}

CImageToolBar::CImageToolBar(wxWindow* parent, wxWindowID id, const wxColour& mask)
    : wxToolBar(parent, id, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT),
      m_mask(mask)
{
    SetToolBitmapSize(wxSize(kButtonSize, kButtonSize));
}

void CImageToolBar::LoadImages(const std::vector<CToolBarButton>& buttons)
{
    ClearTools();
    for (const CToolBarButton& b : buttons) {
        if (b.command == 0) {
            AddSeparator();
            continue;
        }
        // The reference holds for this round of the loop: the next call may grow or clear m_made
        // and move its entries.
        const MadePictures& made = PicturesOf(b.picture);
        AddTool(b.command, b.toolTip, made.normal, made.disabled, wxITEM_NORMAL, b.toolTip, b.statusText);
    }
    Realize();
}

const CImageToolBar::MadePictures& CImageToolBar::PicturesOf(const wxBitmap& picture)
{
    // a picture is the same one while it shares its data (a new table makes new pictures)
    for (const MadePictures& made : m_made)
        if (made.source.IsSameAs(picture))
            return made;
    wxImage hot = picture.ConvertToImage();
    if (hot.GetWidth() != kButtonSize || hot.GetHeight() != kButtonSize)
        hot.Rescale(kButtonSize, kButtonSize, wxIMAGE_QUALITY_HIGH);
    // GTK draws the hover look of a button itself: the hot picture is only the source.
    MadePictures made{picture, wxBitmap(MakeNormalToolImage(hot, m_mask)),
                      wxBitmap(FadeDisabledToolImage(MakeDisabledToolImage(hot, m_mask)))};
    // pictures of an older table are dropped once they outnumber a table's buttons
    if (m_made.size() >= 256)
        m_made.clear();
    // The clearing comes before this insertion, so the entry returned below is still there for the
    // caller.
    m_made.push_back(std::move(made));
    return m_made.back();
}

void CImageToolBar::DeleteButtons(int first, int count)
{
    // Going backwards keeps the positions still to be deleted from shifting: first 2 and count 3
    // delete 4, 3, 2. Positions outside the toolbar are passed over.
    for (int i = first + count - 1; i >= first; --i)
        if (i >= 0 && static_cast<size_t>(i) < GetToolsCount())
            DeleteToolByPos(static_cast<size_t>(i));
}

void CImageToolBar::SetCommandStyle(int command, bool disabled) { EnableTool(command, !disabled); }

} // namespace vr
