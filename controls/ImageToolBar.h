#pragma once
// The main toolbar: 32 x 32 buttons whose normal and disabled pictures are made from one
// picture per button (normal a little paler, disabled pale grey) by changing the pixels in the
// HLS colour model. Pixels of the mask colour are left alone.
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>
#include <wx/toolbar.h>

#include <cstdint>
#include <vector>

namespace vr {

// A colour as red, green and blue bytes and as hue (degrees), lightness and saturation (0-1),
// kept in single precision (the arithmetic runs wider), as the toolbar's pictures have always been made.
class CHlsColor
{
public:
    CHlsColor(uint8_t red, uint8_t green, uint8_t blue);

    float GetHue() const { return m_hue; }
    float GetLightness() const { return m_lightness; }
    float GetSaturation() const { return m_saturation; }
    // Adds `amount` to the lightness (kept within 0-1) and recomputes the bytes; false when
    // the lightness was already at the end it moves towards (the bytes stay as they were).
    bool AddLightness(float amount);

    uint8_t Red() const { return m_red; }
    uint8_t Green() const { return m_green; }
    uint8_t Blue() const { return m_blue; }

private:
    void ToRgb();

    uint8_t m_red, m_green, m_blue;
    float m_hue = 0, m_lightness = 0, m_saturation = 0;
};

// The pixel filters of the toolbar pictures; `key` pixels never change.
void ApplyLightnessFilter(wxImage& image, float amount, const wxColour& key);
void ApplyGrayscaleFilter(wxImage& image, const wxColour& key);

// The three pictures of a button.
wxImage MakeNormalToolImage(const wxImage& hot, const wxColour& key);
wxImage MakeDisabledToolImage(const wxImage& hot, const wxColour& key);
// The grey of a dark picture (the desktop's monochrome icons) stays dark, and GTK draws our
// pictures as they are: the disabled picture is also made partly transparent, as GTK dims the
// icons of insensitive buttons, so that it reads as disabled on any picture.
constexpr int kDisabledOpacity = 40;   // per cent
wxImage FadeDisabledToolImage(wxImage image);

// One entry of the toolbar's button table; command 0 is a separator.
struct CToolBarButton
{
    int command = 0;
    wxBitmap picture;     // the hot picture, 32 x 32
    wxString toolTip;
    wxString statusText;
};

class CImageToolBar : public wxToolBar
{
public:
    static constexpr int kButtonSize = 32;

    CImageToolBar(wxWindow* parent, wxWindowID id, const wxColour& mask = wxColour(1, 1, 1));

    // Replaces every button by the table's, with the normal and disabled pictures made from
    // each button's picture (made once for each picture: the frame loads the table again at
    // every change of node).
    void LoadImages(const std::vector<CToolBarButton>& buttons);
    // Deletes `count` buttons from `first` on, the last of them first.
    void DeleteButtons(int first, int count);
    // Shows the button of the command disabled (or enabled again).
    void SetCommandStyle(int command, bool disabled);

private:
    struct MadePictures
    {
        wxBitmap source; // the button's picture they were made from
        wxBitmap normal;
        wxBitmap disabled;
    };
    const MadePictures& PicturesOf(const wxBitmap& picture);

    wxColour m_mask;
    std::vector<MadePictures> m_made;
};

} // namespace vr
