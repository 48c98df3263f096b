#pragma once
// The picture one of our readers builds: RGB rows top-down and, when asked for, an alpha plane,
// written a pixel at a time and never outside its buffer.
#include <wx/image.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vr::picture {

struct Rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A picture under construction: RGB rows top-down and, when asked for, an alpha plane.
class Canvas
{
public:
    Canvas(int width, int height, bool withAlpha) : m_width(width), m_height(height)
    {
        m_image.Create(width, height, false);
        if (withAlpha && m_image.IsOk()) {
            m_image.SetAlpha(nullptr);
            std::memset(m_image.GetAlpha(), 255, size_t(width) * height);
        }
    }

    bool IsOk() const { return m_image.IsOk(); }

    void Set(int64_t x, int64_t y, const Rgba& c)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        const size_t i = size_t(y) * m_width + size_t(x);
        unsigned char* rgb = m_image.GetData() + 3 * i;
        rgb[0] = c.r;
        rgb[1] = c.g;
        rgb[2] = c.b;
        if (m_image.HasAlpha())
            m_image.GetAlpha()[i] = c.a;
    }

    void Fill(const Rgba& c)
    {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                Set(x, y, c);
    }

    // Drops an alpha plane that is transparent everywhere: such files mean "no alpha".
    void DropEmptyAlpha()
    {
        if (!m_image.HasAlpha())
            return;
        const unsigned char* a = m_image.GetAlpha();
        const size_t n = size_t(m_width) * m_height;
        for (size_t i = 0; i < n; ++i)
            if (a[i] != 0)
                return;
        m_image.ClearAlpha();
    }

    wxImage& Image() { return m_image; }

private:
    wxImage m_image;
    int m_width;
    int m_height;
};

} // namespace vr::picture
