// Turning a document's polygons counter-clockwise, whatever the number of vertices stored: a
// storage whose last polygon fills agg's vertex blocks exactly used to be read past its end.
#include "imaging/SvgParser.h"
#include "imaging/SvgPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// A polygon of n points on a circle, clockwise or not (y grows downward).
std::string Polygon(int n, bool clockwise, double cx)
{
    std::string data;
    for (int i = 0; i < n; ++i) {
        const double angle = (clockwise ? 1 : -1) * 2 * M_PI * i / n;
        data += (i == 0 ? "M" : i == 1 ? "L" : " ") + std::to_string(cx + 50 * std::cos(angle)) + " " +
                std::to_string(50 + 50 * std::sin(angle));
    }
    return data + "Z";
}

using CPolygon = std::vector<std::pair<double, double>>;

// The polygons of the storage, each from its move-to to the command that ends it.
std::vector<CPolygon> Polygons(const agg::path_storage& storage)
{
    std::vector<CPolygon> out;
    for (unsigned i = 0; i < storage.total_vertices(); ++i) {
        double x, y;
        const unsigned cmd = storage.vertex(i, &x, &y);
        if (agg::is_move_to(cmd))
            out.emplace_back();
        if (agg::is_vertex(cmd) && !out.empty())
            out.back().emplace_back(x, y);
    }
    return out;
}

// Twice the signed area; positive is agg's counter-clockwise.
double Area(const CPolygon& polygon)
{
    double sum = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const auto& [x1, y1] = polygon[i];
        const auto& [x2, y2] = polygon[(i + 1) % polygon.size()];
        sum += x1 * y2 - x2 * y1;
    }
    return sum;
}

} // namespace

TEST(SvgOrientation, EveryPolygonTurnsCounterClockwiseWhateverTheVertexCount)
{
    // the counts run over 256 and 512, the sizes of agg's first blocks, alone, after a polygon
    // and after a second path
    const std::string head[] = {"", "<path d=\"" + Polygon(40, false, 300) + "\"/>",
                                "<path d=\"" + Polygon(30, true, 300) + Polygon(20, false, 500) + "\"/>"};
    for (const std::string& before : head) {
        for (int n = 3; n < 530; n += (n > 180 && n < 270) || n > 440 ? 1 : 37) {
            for (bool clockwise : {true, false}) {
                const std::string document =
                    "<svg>" + before + "<path d=\"" + Polygon(n, clockwise, 100) + "\"/></svg>";
                vr::CSvgPathRenderer renderer;
                vr::CSvgParser(renderer, nullptr).Parse(document);
                const std::vector<CPolygon> given = Polygons(renderer.Storage());
                renderer.ArrangeOrientations();
                const std::vector<CPolygon> turned = Polygons(renderer.Storage());
                ASSERT_EQ(turned.size(), given.size()) << n;
                for (size_t k = 0; k < turned.size(); ++k) {
                    EXPECT_GT(Area(turned[k]), 0) << n << " " << clockwise << " polygon " << k;
                    CPolygon a = given[k];
                    CPolygon b = turned[k];
                    std::sort(a.begin(), a.end());
                    std::sort(b.begin(), b.end());
                    EXPECT_EQ(a, b) << n << " " << clockwise << " polygon " << k;
                }
            }
        }
    }
}

