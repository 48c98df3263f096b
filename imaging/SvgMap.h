#pragma once
// A map document parsed into paths and drawn anti-aliased into an RGB picture, with the zoom
// and offset the map window keeps, and the rule that colours countries by the statistics rows'
// counts.
#include "imaging/SvgParser.h"
#include "imaging/SvgPath.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class wxImage;

namespace vr {

// --- country colours

constexpr int kMapLevelCount = 5;
// The fill text of levels 0-4, pale to strong: "#FBAA32" ... "#DC3721".
extern const char* const kMapFillTexts[kMapLevelCount];
// The same colours as R, G, B for the legend, and the swatch of countries without a value.
struct CMapRgb
{
    uint8_t r, g, b;
};
extern const CMapRgb kMapLegendColors[kMapLevelCount];
constexpr CMapRgb kMapNoValueColor{192, 192, 192};

// The one table of the program, which every map window fills before it parses.
CountryFillTable& SharedCountryFillTable();

// A statistics row as the map sees it: its country's lower-case ISO code (empty when unknown)
// and its count, taken as an unsigned 32-bit number.
struct CMapRow
{
    std::string code;
    uint32_t count = 0;
};

// The level of a count against the largest: 4 for the largest, else count x 5 / largest in 64
// bits, so large counts cannot wrap. `largest` is not 0.
int MapLevel(uint32_t count, uint32_t largest);
// Empties the table and fills it from the rows (the first row of a code wins; rows without a
// code or with count 0 are left out). False, with the table untouched, when there is nothing
// to colour (no rows, or every count 0): the map is then loaded without a table.
bool FillCountryTable(const std::vector<CMapRow>& rows, CountryFillTable& table);

// --- drawing

struct CSvgBounds
{
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
};

// The sea, behind everything.
constexpr CMapRgb kMapSeaColor{160, 160, 255};

// The parsed paths of one document, their bounds, and the picture last drawn from them.
class CSvgViewer
{
public:
    // Parses the document; throws CSvgError. Polygons are then turned counter-clockwise and
    // the bounds taken over every vertex through its path's own transform.
    void Load(std::string_view text, const CountryFillTable* table);

    const CSvgPathRenderer& Renderer() const { return m_renderer; }
    const CSvgBounds& Bounds() const { return m_bounds; }

    // The view's scale: the bounds fitted into width x height (the minimum not subtracted),
    // times the zoom. Bounds of no size at all give 1 x zoom; one extent of no size leaves the
    // other to decide.
    double ViewScale(unsigned width, unsigned height, double zoom) const;
    // Draws the sea and every path into a width x height picture; a point p lands at
    // p x scale + (offsetX, offsetY). Nothing is drawn for a size of 0 or beyond 16384.
    void Draw(unsigned width, unsigned height, double zoom, int32_t offsetX, int32_t offsetY);

    unsigned Width() const { return m_width; }
    unsigned Height() const { return m_height; }
    // Width x height x 3 bytes, R G B, rows top to bottom.
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }

private:
    void ComputeBounds();

    CSvgPathRenderer m_renderer;
    CSvgBounds m_bounds;
    unsigned m_width = 0;
    unsigned m_height = 0;
    std::vector<uint8_t> m_pixels;
};

// The map a window shows: the document, its viewer, the zoom and the offset.
class CSvgMap
{
public:
    // Clears, then parses `text` with the table (null: no country colours). On a fault the
    // map is cleared again and the parser's message returned; empty on success.
    std::string Load(std::string text, const CountryFillTable* table);
    void Clear();
    bool IsLoaded() const { return !m_text.empty() && m_viewer != nullptr; }

    double GetZoom() const { return m_zoom; }
    int32_t GetOffsetX() const { return m_offsetX; }
    int32_t GetOffsetY() const { return m_offsetY; }

    // Whole wheel notches around a client point: 0.1 of zoom a notch, kept within 0.1 and 10,
    // the map point under the cursor kept under it.
    void Zoom(int notches, int x, int y);
    void Pan(int dx, int dy);

    // Draws the map over width x height; null when none is loaded.
    const CSvgViewer* Draw(unsigned width, unsigned height);
    // The same as a picture; an invalid image when none is loaded.
    wxImage DrawImage(unsigned width, unsigned height);

    const CSvgViewer* Viewer() const { return m_viewer.get(); }

private:
    std::string m_text;
    std::unique_ptr<CSvgViewer> m_viewer;
    double m_zoom = 1.0;
    int32_t m_offsetX = 0;
    int32_t m_offsetY = 0;
};

constexpr double kMapZoomMin = 0.1;
constexpr double kMapZoomMax = 10.0;

} // namespace vr
