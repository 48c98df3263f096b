// The maps and continent silhouettes compiled into the program: documents the map parser reads,
// country ids the program knows in the right region, and tables inside their design space.
#include "imaging/BuiltInMaps.h"
#include "imaging/ContinentShapes.h"
#include "imaging/SvgMap.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct CRegionMap
{
    // The number GetBuiltInMap takes; 373 is the world, and some tests below use it directly.
    unsigned id;
    const char* continent; // of Continents.dat; empty for the world
};

const CRegionMap kMaps[] = {{373, ""}, {374, "EU"}, {375, "AF"}, {376, "NA"}, {377, "SA"}, {378, "AS"}, {379, "OC"}};

// One path element of a map: its id (empty when it has none) and its path data.
struct CMapPath
{
    std::string id;
    std::string data;
};

// The value of attribute `name` inside one element's text; `found` tells whether it is there.
std::string Attribute(const std::string& element, const std::string& name, bool& found)
{
    // The leading space keeps a short name from matching the end of a longer one: looking for d="
    // alone would stop inside id=" and return the country id as path data.
    const std::string key = " " + name + "=\"";
    const size_t at = element.find(key);
    found = at != std::string::npos;
    if (!found)
        return std::string();
    const size_t start = at + key.size();
    return element.substr(start, element.find('"', start) - start);
}

// Every `path` element of the document in order (the maps hold no other shapes).
std::vector<CMapPath> MapPaths(std::string_view text)
{
    std::vector<CMapPath> out;
    // The search goes on one character after the last hit, which keeps document order. The enclave
    // test relies on that, since it compares positions in the returned list.
    for (size_t at = text.find("<path"); at != std::string_view::npos; at = text.find("<path", at + 1)) {
        const std::string element(text.substr(at, text.find('>', at) - at));
        bool hasId = false;
        bool hasData = false;
        CMapPath path;
        path.id = Attribute(element, "id", hasId);
        path.data = Attribute(element, "d", hasData);
        // A path without data is reported but still added, so the positions of the later ones do
        // not shift.
        EXPECT_TRUE(hasData) << element.substr(0, 80);
        out.push_back(path);
    }
    return out;
}

// Upper-case code -> continent, from the table the statistics rows use.
std::map<std::string, std::string> ContinentsOfCountries()
{
    std::map<std::string, std::string> out;
    // Read from the program's own data folder, so the maps are checked against the table that
    // ships with it. Callers assert that the result is not empty, or a missing table would go
    // unnoticed.
    std::istringstream lines(vrtest::ReadFile(vrtest::BinDir() + wxS("Continents/Continents.dat")));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        // The continent comes first, then the country code; further columns are ignored. Empty
        // lines, comments and lines with fewer than two fields are skipped.
        std::string continent, code;
        if (line.empty() || line[0] == '#' || !(fields >> continent >> code))
            continue;
        // emplace keeps the first entry if a code occurs twice.
        out.emplace(code, continent);
    }
    return out;
}

// Expects letters a to z, as in "fr" to "FR". Other characters would be shifted to unrelated ones,
// because nothing is checked here.
std::string Upper(std::string code)
{
    for (char& c : code)
        c = static_cast<char>(c - 'a' + 'A');
    return code;
}

// Why the path data leaves the subset the maps keep to (absolute M, L and Z, plain decimals);
// empty when it does not.
std::string PathDataFault(const std::string& data)
{
    if (data.empty() || data[0] != 'M')
        return "does not start with M";
    // The step is left to the body, because a number is consumed as a whole. "M10.5 3L4 4Z"
    // passes.
    for (size_t i = 0; i < data.size();) {
        const char c = data[i];
        if (c == 'M' || c == 'L' || c == 'Z' || c == ' ') {
            ++i;
            continue;
        }
        // This also turns away signs, commas, exponents and the relative lower-case commands. A
        // second point ends up here as well: in "1.2.3" the number ends after 1.2 and the next
        // point is reported as a character.
        if (c < '0' || c > '9')
            return std::string("character '") + c + "'";
        // a number: digits, then at most one point followed by a digit
        size_t end = i;
        while (end < data.size() && data[end] >= '0' && data[end] <= '9')
            ++end;
        if (end < data.size() && data[end] == '.') {
            ++end;
            // Bounds are tested before the digit, so data that ends in a point is reported and not
            // read past its end.
            if (end == data.size() || data[end] < '0' || data[end] > '9')
                return "a point without a digit after it";
            while (end < data.size() && data[end] >= '0' && data[end] <= '9')
                ++end;
        }
        i = end;
    }
    // Looks at the last character alone, so even a space after the final Z counts as open. The
    // string is not empty here, which back() needs.
    return data.back() == 'Z' ? std::string() : "a shape left open";
}

} // namespace

TEST(BuiltInMaps, TheWorldAndItsRegionsAreBuiltInAndNoOtherId)
{
    for (const CRegionMap& map : kMaps)
        EXPECT_GT(vr::GetBuiltInMap(map.id).size(), 10000u) << map.id;
    // Both direct neighbours of the range, zero, an unrelated number and the largest unsigned
    // value. An unknown id gives empty text and no error.
    for (unsigned id : {0u, 372u, 380u, 26u, ~0u})
        EXPECT_TRUE(vr::GetBuiltInMap(id).empty()) << id;
}

TEST(BuiltInMaps, PathDataKeepsToAbsoluteMovesLinesAndCloses)
{
    for (const CRegionMap& map : kMaps) {
        // An empty list would make the loop below pass without checking anything, hence the test
        // for paths first.
        const std::vector<CMapPath> paths = MapPaths(vr::GetBuiltInMap(map.id));
        EXPECT_FALSE(paths.empty()) << map.id;
        for (const CMapPath& path : paths)
            EXPECT_EQ(PathDataFault(path.data), "") << map.id << " " << path.id;
    }
}

TEST(BuiltInMaps, IdsAreKnownCountriesOfTheMapsRegionOnce)
{
    const std::map<std::string, std::string> continents = ContinentsOfCountries();
    ASSERT_FALSE(continents.empty());
    // Collected before the loop, because each regional country is also looked up on the world map.
    std::set<std::string> onTheWorld;
    for (const CMapPath& path : MapPaths(vr::GetBuiltInMap(373)))
        onTheWorld.insert(path.id);
    for (const CRegionMap& map : kMaps) {
        // Starts afresh for each map: a country may be on the world map and on its region's, but
        // just once on either.
        std::set<std::string> seen;
        for (const CMapPath& path : MapPaths(vr::GetBuiltInMap(map.id))) {
            if (path.id.empty())
                continue; // a shape the table does not name stays grey
            // Has to stop the test, since the next check reads both characters by index.
            ASSERT_EQ(path.id.size(), 2u) << map.id << " " << path.id;
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(path.id[0])) &&
                        std::islower(static_cast<unsigned char>(path.id[1])))
                << map.id << " " << path.id;
            EXPECT_TRUE(seen.insert(path.id).second) << map.id << " twice: " << path.id;
            // The maps spell their ids in lower case, the table in upper case.
            const auto known = continents.find(Upper(path.id));
            ASSERT_NE(known, continents.end()) << map.id << " " << path.id;
            // The world has an empty continent, so its countries need to be known but may belong
            // to any region.
            if (*map.continent) {
                EXPECT_EQ(known->second, map.continent) << map.id << " " << path.id;
                EXPECT_EQ(onTheWorld.count(path.id), 1u) << "missing on the world map: " << path.id;
            }
        }
        // Shapes without an id are skipped above, so a map that had lost its ids would otherwise
        // pass.
        EXPECT_GT(seen.size(), 5u) << map.id;
    }
}

TEST(BuiltInMaps, CountriesOfTheirContinentNotOfTheSourcesOwn)
{
    // Russia and Greenland by the program's table: Europe and North America
    struct CCase
    {
        unsigned map;
        const char* id;
        bool present;
    };
    // Russia and Turkey lie on two continents, so each is checked for presence on one map and for
    // absence on the other. Being listed on both would colour the country twice.
    const CCase cases[] = {{374, "ru", true}, {378, "ru", false}, {376, "gl", true}, {374, "gl", false},
                           {378, "tr", true}, {374, "tr", false}, {379, "au", true}, {377, "br", true}};
    for (const CCase& c : cases) {
        bool found = false;
        for (const CMapPath& path : MapPaths(vr::GetBuiltInMap(c.map)))
            found = found || path.id == c.id;
        EXPECT_EQ(found, c.present) << c.map << " " << c.id;
    }
}

TEST(BuiltInMaps, EnclavesComeAfterTheCountryAroundThem)
{
    // SVG paints in document order. If the surrounding country came later, it would cover the
    // small one, and the colour of Lesotho or San Marino would vanish beneath it.
    struct CCase
    {
        unsigned map;
        const char* around;
        const char* inside;
    };
    const CCase cases[] = {{373, "za", "ls"}, {375, "za", "ls"}, {373, "it", "sm"}, {374, "it", "sm"}, {374, "it", "va"}};
    for (const CCase& c : cases) {
        // -1 means not found. Both are asserted before the comparison, as a missing outer country
        // would otherwise pass for an earlier one.
        int around = -1;
        int inside = -1;
        const std::vector<CMapPath> paths = MapPaths(vr::GetBuiltInMap(c.map));
        for (size_t i = 0; i < paths.size(); ++i) {
            if (paths[i].id == c.around)
                around = static_cast<int>(i);
            if (paths[i].id == c.inside)
                inside = static_cast<int>(i);
        }
        ASSERT_GE(around, 0) << c.map << " " << c.around;
        ASSERT_GE(inside, 0) << c.map << " " << c.inside;
        EXPECT_GT(inside, around) << c.map << ": " << c.inside << " is drawn over " << c.around;
    }
}

TEST(BuiltInMaps, TheParserReadsThemGreyWithBoundsFromTheOrigin)
{
    for (const CRegionMap& map : kMaps) {
        vr::CSvgViewer viewer;
        // Caught per map, so one that cannot be parsed is reported with its id and the others are
        // still tested.
        try {
            // Without a colour table the countries keep the look the document gives them, which is
            // what is checked below.
            viewer.Load(vr::GetBuiltInMap(map.id), nullptr);
        } catch (const vr::CSvgError& error) {
            ADD_FAILURE() << map.id << ": " << error.what();
            continue;
        }
        const vr::CSvgBounds& bounds = viewer.Bounds();
        // Bounds that start near the origin mean the drawing needs no shift; half a unit is left
        // for rounding and stroke width.
        EXPECT_NEAR(bounds.minX, 0.0, 0.5) << map.id;
        EXPECT_NEAR(bounds.minY, 0.0, 0.5) << map.id;
        EXPECT_GT(bounds.maxX, 300.0) << map.id;
        EXPECT_GT(bounds.maxY, 300.0) << map.id;
        const auto& paths = viewer.Renderer().Paths();
        ASSERT_FALSE(paths.empty()) << map.id;
        for (const vr::CSvgPathAttributes& path : paths) {
            // the land's look comes from the enclosing group: grey fill, a thin stroke
            EXPECT_TRUE(path.fill && path.fillColor.r == 192 && path.fillColor.g == 192 && path.fillColor.b == 192)
                << map.id;
            EXPECT_TRUE(path.stroke && path.strokeWidth < 1.0) << map.id;
        }
    }
}

TEST(BuiltInMaps, ACountryOfTheTableIsDrawnInItsColour)
{
    struct CCase
    {
        unsigned map;
        const char* code;
    };
    const CCase cases[] = {{373, "fr"}, {374, "de"}, {375, "cd"}, {376, "us"}, {377, "br"}, {378, "cn"}, {379, "au"}};
    for (const CCase& c : cases) {
        vr::CountryFillTable table;
        // One country with a count of 7 is the whole table, so it alone gets the highlight colour
        // and the rest of the land must stay grey.
        ASSERT_TRUE(vr::FillCountryTable({{c.code, 7}}, table));
        vr::CSvgMap map;
        // Load returns an error text, empty on success. The table is passed by pointer and is
        // declared before the map, so it outlives it.
        ASSERT_EQ(map.Load(std::string(vr::GetBuiltInMap(c.map)), &table), "") << c.map;
        const vr::CSvgViewer* viewer = map.Draw(400, 300);
        ASSERT_NE(viewer, nullptr);
        int country = 0;
        int land = 0;
        int sea = 0;
        const std::vector<uint8_t>& pixels = viewer->Pixels();
        // Three bytes per pixel in the order red, green, blue.
        for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
            const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
            // Each comparison adds 0 or 1. The match is exact, so blended pixels along borders and
            // coasts count for none of the three, and the limits of 20 below are kept low.
            country += r == 220 && g == 55 && b == 33;
            land += r == 192 && g == 192 && b == 192;
            sea += r == 160 && g == 160 && b == 255;
        }
        EXPECT_GT(country, 20) << c.map << " " << c.code;
        EXPECT_GT(land, 20) << c.map;
        EXPECT_GT(sea, 20) << c.map;
    }
}

TEST(BuiltInMaps, XmllintAcceptsThem)
{
    // A missing tool fails the test instead of skipping it, so the check cannot drop out silently.
    ASSERT_EQ(std::system("xmllint --version >/dev/null 2>&1"), 0) << "xmllint (libxml2-utils) is missing";
    // The process id keeps runs going on at the same time out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vr-maps-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const CRegionMap& map : kMaps) {
        const std::filesystem::path file = dir / (std::to_string(map.id) + ".svg");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before xmllint opens it.
        std::ofstream(file, std::ios::binary) << vr::GetBuiltInMap(map.id);
        const std::string command = "xmllint --noout '" + file.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << map.id;
    }
    // Reached even when a map was rejected, because the checks in the loop do not end the test.
    std::filesystem::remove_all(dir);
}

namespace {

// Left and top belong to the run, right and bottom lie just past it, so right - left is its number
// of cells.
struct CRun
{
    int32_t left, top, right, bottom;
};

// The records of one table up to its end mark; a table without one fails the test.
std::vector<CRun> ContinentRuns(int continent)
{
    std::vector<CRun> runs;
    const int32_t* table = vr::GetContinentRects(continent);
    // An unknown continent gives no runs and no failure here; callers test for that themselves.
    if (table == nullptr)
        return runs;
    // far more than a grid of 1357 x 628 can hold in one-unit runs
    for (size_t i = 0; i < 1357u * 628u; ++i, table += 4) {
        // Four numbers make a record, and -1 in the first place ends the table. It is tested
        // before the record is copied, since no valid run starts left of 0.
        if (table[0] == -1)
            return runs;
        runs.push_back({table[0], table[1], table[2], table[3]});
    }
    ADD_FAILURE() << "continent " << continent << " has no end mark";
    return runs;
}

} // namespace

TEST(ContinentShapes, TablesAreEndedOneUnitRunsInsideTheDesignSpace)
{
    for (int continent = 0; continent < vr::kContinentShapeCount; ++continent) {
        const std::vector<CRun> runs = ContinentRuns(continent);
        EXPECT_GT(runs.size(), 100u) << continent;
        for (size_t i = 0; i < runs.size(); ++i) {
            const CRun& r = runs[i];
            // Strictly less, so a run holds at least one cell, while right may equal the design
            // width because it is exclusive.
            EXPECT_TRUE(r.left >= 0 && r.left < r.right && r.right <= vr::kContinentDesignWidth) << continent << " #" << i;
            EXPECT_TRUE(r.top >= 0 && r.bottom == r.top + 1 && r.bottom <= vr::kContinentDesignHeight)
                << continent << " #" << i;
            // top to bottom, left to right, runs apart
            if (i > 0) {
                // Within a row the next run must leave a gap: after 5 to 9 it may start at 10 but
                // not at 9, where the two should have been one run. This order also rules out
                // overlaps inside a continent.
                EXPECT_TRUE(r.top > runs[i - 1].top || (r.top == runs[i - 1].top && r.left > runs[i - 1].right))
                    << continent << " #" << i;
            }
        }
    }
    // One below the range, the first past its end and one far outside must give null, which is
    // distinct from an empty table.
    for (int outside : {-1, vr::kContinentShapeCount, 100})
        EXPECT_EQ(vr::GetContinentRects(outside), nullptr) << outside;
}

TEST(ContinentShapes, ContinentsShareNoCellAndLieWhereTheyBelong)
{
    // One entry per cell of the design space, row by row, holding the continent that claimed it or
    // -1 while free. A second claim is reported with its position.
    std::vector<int> owner(size_t{vr::kContinentDesignWidth} * vr::kContinentDesignHeight, -1);
    struct CCentre
    {
        double x = 0, y = 0;
    };
    CCentre centre[vr::kContinentShapeCount];
    for (int continent = 0; continent < vr::kContinentShapeCount; ++continent) {
        double cells = 0;
        for (const CRun& r : ContinentRuns(continent)) {
            for (int x = r.left; x < r.right; ++x) {
                int& cell = owner[size_t(r.top) * vr::kContinentDesignWidth + x];
                EXPECT_EQ(cell, -1) << continent << " at " << x << ", " << r.top;
                cell = continent;
            }
            // The centre is an average weighted by cells. A run from 10 to 14 has 4 cells around x
            // = 12 and adds 48 to the sum; its y is the middle of the row, top + 0.5.
            const double n = r.right - r.left;
            centre[continent].x += n * (r.left + r.right) / 2.0;
            centre[continent].y += n * (r.top + 0.5);
            cells += n;
        }
        // Stops before the division when a table is empty.
        ASSERT_GT(cells, 0) << continent;
        centre[continent].x /= cells;
        centre[continent].y /= cells;
    }
    // Names the table indexes in their order, so reordering the tables breaks the comparisons
    // below. y grows downwards, so a smaller y lies further north.
    enum { Africa, Asia, Europe, NorthAmerica, SouthAmerica, Oceania };
    EXPECT_LT(centre[Europe].y, centre[Africa].y);
    EXPECT_LT(centre[NorthAmerica].y, centre[SouthAmerica].y);
    EXPECT_LT(centre[SouthAmerica].x, centre[Africa].x);
    EXPECT_LT(centre[NorthAmerica].x, centre[Europe].x);
    EXPECT_LT(centre[Africa].x, centre[Asia].x);
    EXPECT_LT(centre[Asia].x, centre[Oceania].x);
    EXPECT_LT(centre[Asia].y, centre[Oceania].y);
}
