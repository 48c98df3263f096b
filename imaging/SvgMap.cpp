/*
 * Draws an SVG map into an RGB picture and works out the fill colours of its countries from
 * statistics counts. FillCountryTable turns rows into fill texts, which CSvgMap::Load passes to a
 * new CSvgViewer; the viewer parses the document and measures its bounds. The colours are applied
 * while parsing, so the table must be filled before the load, and a changed table shows only after
 * another one. Each draw then fits the bounds to the requested size and applies the zoom and
 * offset that CSvgMap keeps.
 */
#include "imaging/SvgMap.h"

#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_gamma_functions.h>
#include <agg_pixfmt_rgb.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>

#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vr {

const char* const kMapFillTexts[kMapLevelCount] = {"#FBAA32", "#F8962B", "#F07D2F", "#EB692F", "#DC3721"};
// Must stay in step with kMapFillTexts, entry by entry: #FBAA32 is 251, 170, 50.
const CMapRgb kMapLegendColors[kMapLevelCount] = {
    {251, 170, 50}, {248, 150, 43}, {240, 125, 47}, {235, 105, 47}, {220, 55, 33}};

CountryFillTable& SharedCountryFillTable()
{
    static CountryFillTable table;
    return table;
}

int MapLevel(uint32_t count, uint32_t largest)
{
    // The largest count is handled apart because the formula would give it 5, one past the last
    // level. With a largest of 200, a count of 199 gives 995 / 200 = 4, 80 gives 2 and 39 gives 0.
    // No count may exceed `largest`.
    if (count == largest)
        return kMapLevelCount - 1;
    return static_cast<int>(uint64_t{count} * kMapLevelCount / largest);
}

bool FillCountryTable(const std::vector<CMapRow>& rows, CountryFillTable& table)
{
    if (rows.empty())
        return false;
    uint32_t largest = 0;
    for (const CMapRow& row : rows)
        largest = std::max(largest, row.count);
    if (largest == 0)
        return false;
    table.clear();
    for (const CMapRow& row : rows) {
        if (row.count == 0 || row.code.empty())
            continue;
        // a one-letter code has a second letter of 0
        const int32_t key = CountryFillKey(row.code[0], row.code.size() > 1 ? row.code[1] : '\0');
        // emplace does not replace an existing key, which is what lets the first row of a code
        // win.
        table.emplace(key, kMapFillTexts[MapLevel(row.count, largest)]);
    }
    return true;
}

// --- viewer

void CSvgViewer::Load(std::string_view text, const CountryFillTable* table)
{
    CSvgParser parser(m_renderer, table);
    parser.Parse(text);
    m_renderer.ArrangeOrientations();
    ComputeBounds();
}

namespace {

bool IsUsable(double x, double y)
{
    // far beyond any map, and products of such values could no longer be drawn
    constexpr double kLimit = 1e100;
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < kLimit && std::fabs(y) < kLimit;
}

// Calls `visit(x, y)` for each vertex of the path at `index` through the matrix, control points
// included, until it returns false; false then.
template <typename Visit>
bool ForEachPoint(const agg::path_storage& storage, unsigned index, const agg::trans_affine& matrix, Visit visit)
{
    // rewinding changes only the storage's read position
    agg::path_storage& reader = const_cast<agg::path_storage&>(storage);
    // A path's vertices run from its index up to AGG's stop command. Commands in between that are
    // not vertices, such as the closing of a polygon, carry no point and are passed over.
    reader.rewind(index);
    double x = 0.0;
    double y = 0.0;
    unsigned cmd;
    while (!agg::is_stop(cmd = reader.vertex(&x, &y))) {
        if (!agg::is_vertex(cmd))
            continue;
        matrix.transform(&x, &y);
        if (!visit(x, y))
            return false;
    }
    return true;
}

} // namespace

// A vertex that is not a usable number is left out, so one broken coordinate does not throw
// the whole map out of view.
void CSvgViewer::ComputeBounds()
{
    bool first = true;
    // Kept when no usable vertex turns up. ViewScale takes absolute differences, so these bounds
    // count as 1 x 1 and the scale stays finite.
    m_bounds = {1.0, 1.0, 0.0, 0.0};
    for (const CSvgPathAttributes& path : m_renderer.Paths()) {
        ForEachPoint(m_renderer.Storage(), path.index, path.transform, [&](double x, double y) {
            // Returning true goes on to the next vertex; false would end the walk and lose the
            // rest of the path.
            if (!IsUsable(x, y))
                return true;
            if (first) {
                m_bounds = {x, y, x, y};
                first = false;
            }
            m_bounds.minX = std::min(m_bounds.minX, x);
            m_bounds.minY = std::min(m_bounds.minY, y);
            m_bounds.maxX = std::max(m_bounds.maxX, x);
            m_bounds.maxY = std::max(m_bounds.maxY, y);
            return true;
        });
    }
}

double CSvgViewer::ViewScale(unsigned width, unsigned height, double zoom) const
{
    const double dx = std::fabs(m_bounds.maxX - m_bounds.minX);
    const double dy = std::fabs(m_bounds.maxY - m_bounds.minY);
    if (dx == 0.0 && dy == 0.0)
        return zoom; // a single point: nothing to fit
    // An infinite scale loses to the other one in the minimum, so a horizontal line is fitted by
    // its width alone. With both extents present the tighter fit wins: 200 x 100 in 400 x 300
    // gives min(2, 3) = 2, times the zoom.
    const double sx = dx == 0.0 ? std::numeric_limits<double>::infinity() : width / dx;
    const double sy = dy == 0.0 ? std::numeric_limits<double>::infinity() : height / dy;
    return std::min(sx, sy) * zoom;
}

namespace {

using PixelFormat = agg::pixfmt_rgb24;
using RendererBase = agg::renderer_base<PixelFormat>;
// clipping in doubles, so coordinates far outside the picture cannot overflow
using Rasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

// The line joins and caps carry AGG's own numbers.
static_assert(static_cast<int>(SvgLineJoin::Miter) == agg::miter_join && static_cast<int>(SvgLineJoin::Round) == agg::round_join &&
              static_cast<int>(SvgLineJoin::Bevel) == agg::bevel_join);
static_assert(static_cast<int>(SvgLineCap::Butt) == agg::butt_cap && static_cast<int>(SvgLineCap::Square) == agg::square_cap &&
              static_cast<int>(SvgLineCap::Round) == agg::round_cap);

} // namespace

void CSvgViewer::Draw(unsigned width, unsigned height, double zoom, int32_t offsetX, int32_t offsetY)
{
    // At this limit the picture takes 16384 x 16384 x 3 = 805306368 bytes, and the row length
    // still fits the int AGG takes.
    constexpr unsigned kMaxSide = 16384;
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        m_width = m_height = 0;
        // An empty pixel buffer is how DrawImage recognises that nothing was drawn.
        m_pixels.clear();
        return;
    }
    m_width = width;
    m_height = height;
    m_pixels.assign(size_t{width} * height * 3, 0);
    agg::rendering_buffer buffer(m_pixels.data(), width, height, static_cast<int>(width * 3));
    PixelFormat pixels(buffer);
    RendererBase base(pixels);
    base.clear(agg::rgba8(kMapSeaColor.r, kMapSeaColor.g, kMapSeaColor.b, 255));

    // The sea is already painted, so a scale that is not finite leaves a plain sea picture.
    const double scale = ViewScale(width, height, zoom);
    if (!std::isfinite(scale))
        return;
    agg::trans_affine view = agg::trans_affine_scaling(scale);
    // Translation comes after scaling, so the offset is in picture pixels whatever the zoom.
    view *= agg::trans_affine_translation(offsetX, offsetY);

    Rasterizer ras;
    ras.gamma(agg::gamma_power(1.0));
    ras.clip_box(0, 0, width, height);
    agg::scanline_p8 line;
    agg::path_storage& storage = const_cast<agg::path_storage&>(m_renderer.Storage());
    agg::conv_curve<agg::path_storage> curve(storage);

    for (const CSvgPathAttributes& path : m_renderer.Paths()) {
        agg::trans_affine matrix = path.transform;
        matrix *= view;
        // One unusable vertex drops the whole path here, whereas ComputeBounds leaves out only the
        // vertex; the other paths are still drawn.
        if (!ForEachPoint(storage, path.index, matrix, IsUsable))
            continue;
        const double k = 0.707106781;
        // The length that a unit diagonal has after the matrix: 3 for a plain scale of 3, about 1
        // for a rotation. Curves are flattened before the matrix is applied, so they need this
        // factor to get enough segments for their size on screen.
        const double matrixScale = std::hypot((matrix.sx + matrix.shx) * k, (matrix.shy + matrix.sy) * k);
        curve.approximation_scale(matrixScale);
        // Set back for every path, since a wide stroke of an earlier one may have left 0.2.
        curve.angle_tolerance(0.0);
        if (path.fill) {
            agg::conv_transform<agg::conv_curve<agg::path_storage>> shape(curve, matrix);
            ras.reset();
            ras.filling_rule(path.evenOdd ? agg::fill_even_odd : agg::fill_non_zero);
            ras.add_path(shape, path.index);
            agg::render_scanlines_aa_solid(ras, line, base, path.fillColor);
        }
        const double screenWidth = path.strokeWidth * matrixScale;
        // a stroke wider than any picture is not a map's
        if (path.stroke && std::isfinite(screenWidth) && screenWidth < 1e6) {
            // On strokes wider than a pixel the corners between curve segments become visible at
            // the outer edge, so the angle is limited too. A width of 0.5 at scale 4 is 2 pixels
            // and gets this.
            if (screenWidth > 1.0)
                curve.angle_tolerance(0.2);
            agg::conv_stroke<agg::conv_curve<agg::path_storage>> outline(curve);
            // The width is in the document's units, because the finished outline goes through the
            // matrix afterwards.
            outline.width(path.strokeWidth);
            // The casts hold because of the static_asserts on the enum values above.
            outline.line_join(static_cast<agg::line_join_e>(path.lineJoin));
            outline.line_cap(static_cast<agg::line_cap_e>(path.lineCap));
            outline.miter_limit(path.miterLimit);
            outline.inner_join(agg::inner_round);
            outline.approximation_scale(matrixScale);
            agg::conv_transform<agg::conv_stroke<agg::conv_curve<agg::path_storage>>> shape(outline, matrix);
            ras.reset();
            // A stroke's outline may overlap itself; the even-odd rule would leave holes there.
            ras.filling_rule(agg::fill_non_zero);
            ras.add_path(shape, path.index);
            agg::render_scanlines_aa_solid(ras, line, base, path.strokeColor);
        }
    }
}

// --- map

void CSvgMap::Clear()
{
    m_viewer.reset();
    m_text.clear();
    m_text.shrink_to_fit();
    m_zoom = 1.0;
    m_offsetX = 0;
    m_offsetY = 0;
}

std::string CSvgMap::Load(std::string text, const CountryFillTable* table)
{
    Clear();
    m_text = std::move(text);
    // Parsed into a separate viewer that is taken over only on success. Exceptions other than
    // CSvgError pass through, with no viewer set, so IsLoaded stays false.
    auto viewer = std::make_unique<CSvgViewer>();
    try {
        viewer->Load(m_text, table);
    } catch (const CSvgError& error) {
        Clear();
        return error.what();
    }
    m_viewer = std::move(viewer);
    return std::string();
}

namespace {

int32_t ClampOffset(double value)
{
    // Within the range of int32_t, since converting a larger double would be undefined.
    constexpr double kLimit = 1e9;
    return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit));
}

} // namespace

void CSvgMap::Zoom(int notches, int x, int y)
{
    const double old = m_zoom;
    // The double taken before std::abs avoids overflow for the lowest int. A notch count of 0
    // comes through the second branch and changes nothing.
    const double zoom = notches >= 1 ? std::min(old + notches * 0.1, kMapZoomMax)
                                     : std::max(old - std::abs(static_cast<double>(notches)) * 0.1, kMapZoomMin);
    const double r = zoom / old;
    // The distance from offset to cursor grows by r, and the offset moves back by the difference.
    // Going from zoom 1 to 2 with the cursor at 100 and offset 20, the distance 80 becomes 160 and
    // the offset 20 - 80 = -60. The shift is cut to whole pixels.
    m_offsetX = ClampOffset(m_offsetX - std::trunc(r * (x - static_cast<double>(m_offsetX)) + m_offsetX - x));
    m_offsetY = ClampOffset(m_offsetY - std::trunc(r * (y - static_cast<double>(m_offsetY)) + m_offsetY - y));
    m_zoom = zoom;
}

void CSvgMap::Pan(int dx, int dy)
{
    // Added as doubles, so the sum cannot overflow before it is clamped.
    m_offsetX = ClampOffset(static_cast<double>(m_offsetX) + dx);
    m_offsetY = ClampOffset(static_cast<double>(m_offsetY) + dy);
}

const CSvgViewer* CSvgMap::Draw(unsigned width, unsigned height)
{
    if (!IsLoaded())
        return nullptr;
    // The viewer stays owned by the map: the returned pointer ends with the next Load or Clear,
    // and its pixels change with the next draw.
    m_viewer->Draw(width, height, m_zoom, m_offsetX, m_offsetY);
    return m_viewer.get();
}

wxImage CSvgMap::DrawImage(unsigned width, unsigned height)
{
    const CSvgViewer* viewer = Draw(width, height);
    if (!viewer || viewer->Pixels().empty())
        return wxImage();
    // The false skips clearing the pixels, as the copy overwrites all of them; both sides hold
    // three bytes a pixel without row padding.
    wxImage image(static_cast<int>(viewer->Width()), static_cast<int>(viewer->Height()), false);
    std::memcpy(image.GetData(), viewer->Pixels().data(), viewer->Pixels().size());
    return image;
}

} // namespace vr
