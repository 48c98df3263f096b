// The map parser, its colouring of countries, the zoom and the drawing.
#include "imaging/SvgMap.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/image.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using vr::CSvgError;
using vr::CSvgPathAttributes;
using vr::CSvgViewer;

namespace {

// What kMapFillTexts[4] has to parse to, as FranceBrazil() hands out that text for both countries.
const agg::rgba8 kLevel4(220, 55, 33, 255);   // #DC3721
const agg::rgba8 kGrey(192, 192, 192, 255);    // #c0c0c0

// A table that colours fr and br with the strongest level.
const vr::CountryFillTable& FranceBrazil()
{
    // Static, so the reference returned here and the pointers taken from it stay valid after the
    // call.
    static const vr::CountryFillTable table = {
        {vr::CountryFillKey('f', 'r'), vr::kMapFillTexts[4]},
        {vr::CountryFillKey('b', 'r'), vr::kMapFillTexts[4]},
    };
    return table;
}

std::string Document(const std::string& body) { return "<svg>" + body + "</svg>"; }
// The data lands inside a double-quoted attribute, so it must not contain a double quote, an
// ampersand or a less-than sign.
std::string PathDocument(const std::string& data) { return Document("<path d=\"" + data + "\"/>"); }

// The parse's fault, or empty.
std::string ParseError(const std::string& text, const vr::CountryFillTable* table = nullptr)
{
    // A new viewer for each text keeps one case's paths or fault from reaching the next.
    CSvgViewer viewer;
    try {
        viewer.Load(text, table);
    } catch (const CSvgError& error) {
        // The message is copied into the returned string while the exception still exists.
        return error.what();
    }
    return std::string();
}

// One entry of the path storage: the AGG command and its point, in a form that can be listed in a
// table of expected results.
struct CVertex
{
    unsigned cmd;
    double x, y;
    // Coordinates are compared exactly, so expected values have to be numbers the parser reaches
    // without rounding differences, such as 0.5 or 150.
    bool operator==(const CVertex& o) const { return cmd == o.cmd && x == o.x && y == o.y; }
};

// GoogleTest finds this operator through the type's namespace and uses it to print the vertices
// when a comparison fails; without it the output would be raw bytes.
std::ostream& operator<<(std::ostream& os, const CVertex& v)
{
    return os << "{" << v.cmd << ", " << v.x << ", " << v.y << "}";
}

// Every stored command with its point, stops included.
std::vector<CVertex> Vertices(const CSvgViewer& viewer)
{
    const agg::path_storage& storage = viewer.Renderer().Storage();
    std::vector<CVertex> out;
    for (unsigned i = 0; i < storage.total_vertices(); ++i) {
        CVertex v{};
        // The command is the return value and the point comes back through the two pointers.
        v.cmd = storage.vertex(i, &v.x, &v.y);
        out.push_back(v);
    }
    return out;
}

// Path data parsed without reorientation (it would reverse the polygons being looked at).
std::vector<CVertex> PathVertices(const std::string& data)
{
    vr::CSvgPathRenderer renderer;
    // The parser is run straight on a renderer, without CSvgViewer, and the null table means no
    // country is coloured. A fault in the data leaves here as an exception and fails the test.
    vr::CSvgParser(renderer, nullptr).Parse(PathDocument(data));
    std::vector<CVertex> out;
    const agg::path_storage& storage = renderer.Storage();
    for (unsigned i = 0; i < storage.total_vertices(); ++i) {
        CVertex v{};
        v.cmd = storage.vertex(i, &v.x, &v.y);
        out.push_back(v);
    }
    return out;
}

std::vector<CSvgPathAttributes> Paths(const std::string& text, const vr::CountryFillTable* table = nullptr)
{
    CSvgViewer viewer;
    viewer.Load(text, table);
    // The records are returned by value, so they outlive the local viewer.
    return viewer.Renderer().Paths();
}

// Alpha is compared too: the transparent black of zzzzzzzzzzz must not pass for the opaque default
// black.
bool SameColour(const agg::rgba8& a, const agg::rgba8& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

constexpr unsigned kMove = agg::path_cmd_move_to;
constexpr unsigned kLine = agg::path_cmd_line_to;
// AGG keeps the end of a polygon and its close flag in one number, so an end without the flag
// would not match. The two parts are different enums and are turned into unsigned before they are
// joined.
constexpr unsigned kClose = unsigned{agg::path_cmd_end_poly} | unsigned{agg::path_flags_close};

} // namespace

// --- parser

TEST(SvgMapParser, FaultsEndTheParseWithTheirMessage)
{
    // Messages are compared in full, so their wording is part of what is fixed here: the %f style
    // of -5.000000, the capital A reported for a relative arc, and the line break that ends an XML
    // fault.
    struct Case
    {
        const char* what;
        // Held as a string, since the document helpers return temporaries that a plain pointer
        // would not keep alive.
        std::string text;
        const char* message;
    } cases[] = {
        {"arc", PathDocument("M 0 0 A 10 10 0 0 1 5 5"), "parse_path: Command A: NOT IMPLEMENTED YET"},
        {"relative arc", PathDocument("M 0 0 a 10 10 0 0 1 5 5"), "parse_path: Command A: NOT IMPLEMENTED YET"},
        {"unexpected end", PathDocument("M 0 0 L 1"), "parse_path: Unexpected end of path"},
        {"# in path data", PathDocument("M 0 0 # 1 1"), "path_tokenizer::next : Invalid Character #"},
        {"command without numbers", PathDocument("M 0 0 L C 1 2 3 4 5 6"), "parse_path: Command L: bad or missing parameters"},
        {"letter without a command", PathDocument("M 0 0 F 1"), "parse_path: Invalid Command F"},
        {"capital colour name", Document("<path fill=\"Red\" d=\"M 0 0\"/>"), "parse_color: Invalid color name 'Red'"},
        {"long colour name", Document("<path fill=\"lightgoldenrodyellowish\" d=\"M 0 0\"/>"),
         "parse_color: Invalid color name 'lightgoldenrodyellowish'"},
        {"five-number matrix", Document("<g transform=\"matrix(1 0 0 1 5)\"/>"), "parse_matrix: Invalid number of arguments"},
        {"seven-number matrix", Document("<g transform=\"matrix(1 0 0 1 5 6 7)\"/>"), "parse_transform_args: Too many arguments"},
        {"two-number rotate", Document("<g transform=\"rotate(30 5)\"/>"), "parse_rotate: Invalid number of arguments"},
        {"transform without (", Document("<g transform=\"scale 2\"/>"), "parse_transform_args: Invalid syntax"},
        {"transform without )", Document("<g transform=\"scale(2\"/>"), "parse_transform_args: Invalid syntax"},
        {"nested path", Document("<path d=\"M 0 0\"><path d=\"M 1 1\"/></path>"), "start_element: Nested path"},
        {"negative width", Document("<rect width=\"-5\" height=\"2\"/>"), "parse_rect: Invalid width: -5.000000"},
        {"negative height", Document("<rect width=\"5\" height=\"-2.5\"/>"), "parse_rect: Invalid height: -2.500000"},
        {"polygon of one number", Document("<polygon points=\"5\"/>"), "parse_poly: Too few coordinates"},
        {"polyline of three numbers", Document("<polyline points=\"1 2 3\"/>"), "parse_poly: Odd number of coordinates"},
        {"empty document", "", "no element found at line 1\n"},
        {"unclosed element", "<svg>\n<g>\n</svg>", "mismatched tag at line 3\n"},
    };
    // A text that parses without a fault gives an empty string here, which matches none of the
    // messages.
    for (const Case& c : cases)
        EXPECT_EQ(ParseError(c.text), c.message) << c.what;
}

// Attributes take effect in the order they are written, and an id found in the table acts like a
// fill at its own position. With fill first and id second the country colour wins; the other way
// round the grey does.
TEST(SvgMapParser, CountryFillAgainstLaterAndEarlierAttributes)
{
    struct Case
    {
        const char* element;
        agg::rgba8 fill;
    } cases[] = {
        // a later style or fill overrides the country, an earlier one is overridden by it
        {"<path id=\"fr\" style=\"fill:#c0c0c0\" d=\"M 0 0 L 1 1\"/>", kGrey},
        {"<path style=\"fill:#c0c0c0\" id=\"fr\" d=\"M 0 0 L 1 1\"/>", kLevel4},
        {"<path id=\"fr\" fill=\"#c0c0c0\" d=\"M 0 0 L 1 1\"/>", kGrey},
        {"<path fill=\"#c0c0c0\" id=\"fr\" d=\"M 0 0 L 1 1\"/>", kLevel4},
        // only codes of the table, only two characters
        {"<path fill=\"#c0c0c0\" id=\"it\" d=\"M 0 0 L 1 1\"/>", kGrey},
        {"<path fill=\"#c0c0c0\" id=\"fra\" d=\"M 0 0 L 1 1\"/>", kGrey},
        {"<path fill=\"#c0c0c0\" id=\"FR\" d=\"M 0 0 L 1 1\"/>", kGrey},
        // shapes other than path and g take no country colour
        {"<rect id=\"fr\" width=\"5\" height=\"5\"/>", agg::rgba8(0, 0, 0, 255)},
        {"<polygon id=\"fr\" points=\"0 0 5 0 5 5\"/>", agg::rgba8(0, 0, 0, 255)},
    };
    for (const auto& c : cases) {
        const auto paths = Paths(Document(c.element), &FranceBrazil());
        // Stops the test before paths[0] is read from an empty list.
        ASSERT_EQ(paths.size(), 1u) << c.element;
        EXPECT_TRUE(SameColour(paths[0].fillColor, c.fill)) << c.element;
        EXPECT_TRUE(paths[0].fill) << c.element;
    }
    // without a table the id means nothing
    const auto plain = Paths(Document("<path style=\"fill:#c0c0c0\" id=\"fr\" d=\"M 0 0 L 1 1\"/>"));
    // The same element gave kLevel4 above, where the table was passed; here the grey set before
    // the id stays.
    EXPECT_TRUE(SameColour(plain[0].fillColor, kGrey));
}

// Four paths under nested groups: the first two sit in the inner group, the third only in the
// outer one, the fourth outside both. The inner group sets nothing but the country colour, so
// stroke and width must reach its paths from the outer group.
TEST(SvgMapParser, GroupsPassTheirLookToTheirChildren)
{
    const auto paths = Paths(Document("<g style=\"fill:#c0c0c0;stroke:#000000;stroke-width:0.5\">"
                                      "<g id=\"br\"><path d=\"M 0 0 L 1 0 L 1 1 z\"/><path d=\"M 2 2 L 3 3\"/></g>"
                                      "<path d=\"M 5 5 L 6 6\"/></g>"
                                      "<path d=\"M 7 7 L 8 8\"/>"),
                              &FranceBrazil());
    ASSERT_EQ(paths.size(), 4u);
    for (int i : {0, 1}) {
        EXPECT_TRUE(SameColour(paths[i].fillColor, kLevel4)) << i;
        EXPECT_TRUE(paths[i].stroke) << i;
        EXPECT_EQ(paths[i].strokeWidth, 0.5) << i;
    }
    // the group's look ends with it
    EXPECT_TRUE(SameColour(paths[2].fillColor, kGrey));
    // Outside the groups the defaults are back: opaque black fill, no stroke, width 1.
    EXPECT_TRUE(SameColour(paths[3].fillColor, agg::rgba8(0, 0, 0, 255)));
    EXPECT_FALSE(paths[3].stroke);
    EXPECT_EQ(paths[3].strokeWidth, 1.0);
}

// Each case pins the exact commands stored for one piece of path data. A letter followed by more
// numbers than it needs repeats: in "M10,10l5,5,1,1" the second pair is measured from (15, 15) and
// gives (16, 16).
TEST(SvgMapParser, PathDataCommands)
{
    struct Case
    {
        const char* data;
        // A smooth curve mirrors the last control point about the current point. For T after Q,
        // (2, 2) about (3, 1) gives (4, 0). For s after c, (2, 1) about (3, 0) gives (4, -1), and
        // the relative pairs 2 -1 and 3 0 then become (5, -1) and (6, 0).
        std::vector<CVertex> vertices;
    } cases[] = {
        // numbers after M without a new letter are further moves
        {"M 10 10 20 20", {{kMove, 10, 10}, {kMove, 20, 20}}},
        // after a close the relative move is taken as absolute
        {"M 10 10 L 20 10 z m 5 5 l 1 0", {{kMove, 10, 10}, {kLine, 20, 10}, {kClose, 0, 0}, {kMove, 5, 5}, {kLine, 6, 5}}},
        {"M10,10l5,5,1,1", {{kMove, 10, 10}, {kLine, 15, 15}, {kLine, 16, 16}}},
        {"M 1 2 H 7 h 1 V 9 v -1", {{kMove, 1, 2}, {kLine, 7, 2}, {kLine, 8, 2}, {kLine, 8, 9}, {kLine, 8, 8}}},
        // h and v after a close measure from (0, 0)
        {"M 4 4 L 5 5 Z h 3 v 2", {{kMove, 4, 4}, {kLine, 5, 5}, {kClose, 0, 0}, {kLine, 3, 0}, {kLine, 3, 2}}},
        // H on an empty storage adds nothing
        {"H 5", {}},
        // the exponent's sign starts the next number
        {"M 2e-1", {{kMove, 2, -1}}},
        {"M 1.5e2 -.5", {{kMove, 150, -0.5}}},
        // a close only after a vertex
        {"M 0 0 Z Z", {{kMove, 0, 0}, {kClose, 0, 0}}},
        {"M 1 1 Q 2 2 3 1 T 5 1",
         {{kMove, 1, 1}, {agg::path_cmd_curve3, 2, 2}, {agg::path_cmd_curve3, 3, 1}, {agg::path_cmd_curve3, 4, 0}, {agg::path_cmd_curve3, 5, 1}}},
        // a smooth curve after a line takes the last point as its control point
        {"M 1 1 L 2 2 t 1 0", {{kMove, 1, 1}, {kLine, 2, 2}, {agg::path_cmd_curve3, 2, 2}, {agg::path_cmd_curve3, 3, 2}}},
        {"M 0 0 c 1 1 2 1 3 0 s 2 -1 3 0",
         {{kMove, 0, 0},
          {agg::path_cmd_curve4, 1, 1}, {agg::path_cmd_curve4, 2, 1}, {agg::path_cmd_curve4, 3, 0},
          {agg::path_cmd_curve4, 4, -1}, {agg::path_cmd_curve4, 5, -1}, {agg::path_cmd_curve4, 6, 0}}},
        // a smooth curve right after a close adds nothing
        {"M 0 0 L 1 1 z S 2 2 3 3", {{kMove, 0, 0}, {kLine, 1, 1}, {kClose, 0, 0}}},
    };
    // The data string is the label of a failing case, so each case needs no separate name.
    for (const Case& c : cases)
        EXPECT_EQ(PathVertices(c.data), c.vertices) << c.data;
}

TEST(SvgMapParser, ShapesAndPaths)
{
    CSvgViewer viewer;
    // All five shapes go into one shared vertex storage, in document order, which is why the
    // records need start indexes.
    viewer.Load(Document("<path d=\"M 0 0 L 1 1\"/><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
                         "<rect width=\"0\" height=\"4\"/><line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>"
                         "<polyline points=\"1,1 2,2 3,1\"/>"),
                nullptr);
    // each path begins after a stop, its record keeps where
    const std::vector<CVertex> expected = {
        {kMove, 0, 0}, {kLine, 1, 1}, {agg::path_cmd_stop, 0, 0},
        // already counter-clockwise (y taken as growing upward): kept as it is
        {kMove, 1, 2}, {kLine, 4, 2}, {kLine, 4, 6}, {kLine, 1, 6}, {kClose, 0, 0}, {agg::path_cmd_stop, 0, 0},
        // the empty rectangle is a path of nothing, starting where the line does
        {kMove, 1, 2}, {kLine, 3, 4}, {agg::path_cmd_stop, 0, 0},
        // clockwise, so turned round, though open
        {kMove, 3, 1}, {kLine, 2, 2}, {kLine, 1, 1}};
    // The polyline's signed area terms are 1x2 - 2x1 = 0, 2x1 - 3x2 = -4 and 3x1 - 1x1 = 2. Their
    // sum of -2 is negative, which is why its points are expected in reverse.
    const auto vertices = Vertices(viewer);
    EXPECT_EQ(vertices, expected);
    const auto& paths = viewer.Renderer().Paths();
    ASSERT_EQ(paths.size(), 5u);
    // The first path takes two vertices and a stop, so the next starts at 3. The rectangle takes
    // four corners, a close and a stop, so 9 follows. The empty rectangle adds nothing, so the
    // line starts at 9 too, and its three entries lead to 12.
    const unsigned starts[] = {0, 3, 9, 9, 12};
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(paths[i].index, starts[i]) << i;
}

// The digits after # are read as one hexadecimal number and its low 24 bits are split into the
// channels. So #abc is 0x000abc, giving 0, 10, 188, and the seven digits of #1ff00ff lose their
// leading 1.
TEST(SvgMapParser, Colours)
{
    struct Case
    {
        const char* text;
        agg::rgba8 colour;
    } cases[] = {
        // three digits are not expanded
        {"#abc", agg::rgba8(0, 10, 188, 255)},
        {"#DC3721", agg::rgba8(220, 55, 33, 255)},
        {"  #ff0000", agg::rgba8(255, 0, 0, 255)},
        {"#", agg::rgba8(0, 0, 0, 255)},
        {"#1ff00ff", agg::rgba8(255, 0, 255, 255)},
        {"red", agg::rgba8(255, 0, 0, 255)},
        {"aliceblue", agg::rgba8(240, 248, 255, 255)},
        {"yellowgreen", agg::rgba8(154, 205, 50, 255)},
        {"lightgoldenrodyellow", agg::rgba8(250, 250, 210, 255)},
        // the parser's own name: fully transparent
        {"zzzzzzzzzzz", agg::rgba8(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameColour(vr::ParseSvgColor(c.text), c.colour)) << c.text;

    // the keywords in byte order, for the binary search, the parser's own last
    ASSERT_EQ(vr::SvgColorNameCount(), 148u);
    // Comparing neighbours strictly proves the order and also that no name occurs twice. A keyword
    // added out of place would make the binary search miss names.
    for (size_t i = 1; i < vr::SvgColorNameCount(); ++i)
        EXPECT_LT(std::strcmp(vr::SvgColorName(i - 1), vr::SvgColorName(i)), 0) << vr::SvgColorName(i);
    EXPECT_STREQ(vr::SvgColorName(147), "zzzzzzzzzzz");

    const auto paths = Paths(Document("<path fill=\"zzzzzzzzzzz\" d=\"M 0 0\"/>"));
    EXPECT_EQ(paths[0].fillColor.a, 0);
    // A transparent colour still counts as a fill, unlike fill="none", which switches the fill
    // off.
    EXPECT_TRUE(paths[0].fill);
}

// Each text is applied to an identity matrix and compared with the matrix built by AGG, whose
// argument order sx, shy, shx, sy, tx, ty is also that of matrix().
TEST(SvgMapParser, Transforms)
{
    struct Case
    {
        const char* text;
        // For "translate(10) scale(2)" a point x is doubled first and then moved, 2x + 10. The
        // other order gives 2(x + 10) = 2x + 20, hence the 20. In "translate(10-5)" the run 10-5
        // is a single argument, read as 10, and the missing y counts as 0.
        agg::trans_affine matrix;
    } cases[] = {
        {"translate(10)", agg::trans_affine_translation(10, 0)},
        {"translate(10, -4)", agg::trans_affine_translation(10, -4)},
        {"scale(2)", agg::trans_affine_scaling(2, 2)},
        {"scale(2 3)", agg::trans_affine_scaling(2, 3)},
        {"matrix(1,2,3,4,5,6)", agg::trans_affine(1, 2, 3, 4, 5, 6)},
        {"rotate(90)", agg::trans_affine_rotation(agg::pi / 2)},
        // a list works right to left on a point
        {"translate(10) scale(2)", agg::trans_affine(2, 0, 0, 2, 10, 0)},
        {"scale(2) translate(10)", agg::trans_affine(2, 0, 0, 2, 20, 0)},
        // what is no keyword is passed over
        {"  Foo translate(1 1) bar", agg::trans_affine_translation(1, 1)},
        // a sign inside a run of number characters belongs to that run
        {"translate(10-5)", agg::trans_affine_translation(10, 0)},
        {"translate()", agg::trans_affine()},
        {"scale()", agg::trans_affine()},
    };
    for (const Case& c : cases) {
        agg::trans_affine m;
        vr::ApplySvgTransform(c.text, m);
        // The tolerance is needed for the rotation, as the cosine of a right angle does not come
        // out as exactly 0. The six matrix values are printed because the type has no readable
        // output of its own.
        EXPECT_TRUE(m.is_equal(c.matrix, 1e-9)) << c.text << ": " << m.sx << " " << m.shy << " " << m.shx << " " << m.sy << " "
                                                << m.tx << " " << m.ty;
    }
    agg::trans_affine rotated;
    // The point (10, 0) is the centre of this rotation, so it has to stay where it is; turned
    // about the origin it would land at (0, 10).
    vr::ApplySvgTransform("rotate(90 10 0)", rotated);
    double x = 10;
    double y = 0;
    rotated.transform(&x, &y);
    EXPECT_NEAR(x, 10, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);

    // a group's transform acts after its children's own
    const auto paths = Paths(Document("<g transform=\"scale(2)\"><path transform=\"translate(5)\" d=\"M 0 0\"/></g>"));
    // The child moves first and the group scales the result: 2(x + 5) = 2x + 10, so the offset is
    // 10 and not 5.
    EXPECT_TRUE(paths[0].transform.is_equal(agg::trans_affine(2, 0, 0, 2, 10, 0)));
}

// Four paths cover the style syntax, the separate attributes, values that are out of range or
// unknown, and a style that follows an attribute.
TEST(SvgMapParser, PresentationAttributesAndStyles)
{
    // The first style is untidy on purpose of the check: spaces around names, an empty
    // declaration, a doubled colon and an unknown property must not stop the declarations after
    // them.
    const auto paths = Paths(Document(
        "<path style=\" fill : #102030 ; ; fill-opacity: 0.5;stroke:: blue; stroke-width:2px;unknown:1\" d=\"M 0 0\"/>"
        "<path fill=\"none\" stroke=\"red\" stroke-opacity=\"7\" stroke-linecap=\"round\" stroke-linejoin=\"bevel\""
        " stroke-miterlimit=\"9\" d=\"M 0 0\"/>"
        "<path stroke=\"red\" stroke-linecap=\"Round\" stroke-linejoin=\"arcs\" fill-opacity=\"-1\" d=\"M 0 0\"/>"
        "<path stroke=\"red\" style=\"stroke:none\" d=\"M 0 0\"/>"));
    ASSERT_EQ(paths.size(), 4u);
    // The opacity becomes alpha: 0.5 x 255 = 127.5, rounded to 128. The digits 102030 are 16, 32
    // and 48.
    EXPECT_TRUE(SameColour(paths[0].fillColor, agg::rgba8(16, 32, 48, 128)));
    EXPECT_TRUE(SameColour(paths[0].strokeColor, agg::rgba8(0, 0, 255, 255)));
    EXPECT_TRUE(paths[0].stroke);
    EXPECT_EQ(paths[0].strokeWidth, 2.0);

    EXPECT_FALSE(paths[1].fill);
    // An opacity of 7 is held to 1, so alpha is 255; the -1 of the third path is held to 0.
    EXPECT_EQ(paths[1].strokeColor.a, 255);
    EXPECT_EQ(paths[1].lineCap, vr::SvgLineCap::Round);
    EXPECT_EQ(paths[1].lineJoin, vr::SvgLineJoin::Bevel);
    EXPECT_EQ(paths[1].miterLimit, 9.0);

    // values without a rule leave the defaults
    EXPECT_EQ(paths[2].lineCap, vr::SvgLineCap::Butt);
    // "arcs" is no known join, and "Round" with a capital is no known cap, so neither changes
    // anything.
    EXPECT_EQ(paths[2].lineJoin, vr::SvgLineJoin::Miter);
    EXPECT_EQ(paths[2].fillColor.a, 0);
    EXPECT_EQ(paths[2].miterLimit, 4.0);
    EXPECT_FALSE(paths[2].evenOdd);

    // The style comes after the stroke attribute and so takes the red stroke away again.
    EXPECT_FALSE(paths[3].stroke);
}

// Reading takes the longest decimal start of the text and ignores the rest, and text without one
// gives 0. An exponent needs digits, so "1e" is 1, and hexadecimal is not known, so "0x10" stops
// after the 0.
TEST(SvgMapParser, NumbersReadAsDecimalPrefixes)
{
    struct Case
    {
        const char* text;
        double value;
    } cases[] = {
        {"2px", 2}, {"  -3.5", -3.5}, {"1e3", 1000}, {"1e", 1}, {".5", 0.5}, {"+7", 7}, {"abc", 0}, {"", 0},
        {"1.2.3", 1.2}, {"inf", 0}, {"0x10", 0}, {"--5", 0},
    };
    // Exact equality also holds for 1.2, which has no exact binary form, only if the reader rounds
    // to the nearest double as the compiler does.
    for (const Case& c : cases)
        EXPECT_EQ(vr::ReadSvgNumber(c.text), c.value) << c.text;
}

TEST(SvgMapParser, TextAndUnknownElementsAreIgnored)
{
    const auto paths = Paths("<?xml version=\"1.0\"?>\n<svg width=\"5\" viewBox=\"0 0 9 9\"><title>Map</title>"
                             "<desc>words</desc><circle r=\"5\"/><defs><path d=\"M 1 1 L 2 2\"/></defs></svg>");
    // The single path is the one inside defs: an element without a rule is skipped, but its
    // children are still parsed. The circle adds no path.
    EXPECT_EQ(paths.size(), 1u);
}

// --- bounds and scale

TEST(SvgMapViewer, BoundsOverTransformedVertices)
{
    // The group moves its line to (10, 20) and (15, 25), which supplies the largest y. The second
    // path supplies the other three limits.
    CSvgViewer viewer;
    viewer.Load(Document("<g transform=\"translate(10 20)\"><path d=\"M 0 0 L 5 5\"/></g>"
                         "<path d=\"M -3 1 Q 50 -8 4 4\"/>"),
                nullptr);
    const vr::CSvgBounds& b = viewer.Bounds();
    EXPECT_EQ(b.minX, -3);
    EXPECT_EQ(b.minY, -8); // the control point counts
    EXPECT_EQ(b.maxX, 50);
    EXPECT_EQ(b.maxY, 25);

    CSvgViewer empty;
    empty.Load(Document(""), nullptr);
    // With no vertices the box is inverted, its minimum of 1 above its maximum of 0. Code that
    // uses the bounds must expect this, and the scale has to stay finite for it.
    EXPECT_EQ(empty.Bounds().minX, 1);
    EXPECT_EQ(empty.Bounds().maxX, 0);
    EXPECT_EQ(empty.ViewScale(100, 50, 2.0), 100.0);
}

// The scale is the smaller of window width / map width and window height / map height, times the
// zoom. For a 100 x 50 map in 400 x 50 that is the smaller of 4 and 1, times 1.5. A direction
// without extent is left out, which avoids a division by zero.
TEST(SvgMapViewer, ScaleFitsTheBoundsIntoTheWindow)
{
    struct Case
    {
        const char* data;
        unsigned w, h;
        double zoom;
        double scale;
    } cases[] = {
        {"M 0 0 L 100 50", 200, 200, 1.0, 2.0},
        {"M 0 0 L 100 50", 400, 50, 1.5, 1.5},
        // the minimum is not subtracted, the extent decides
        {"M 50 50 L 100 100", 100, 100, 1.0, 2.0},
        // no width: the height decides, and the other way round
        {"M 5 0 L 5 20", 100, 40, 1.0, 2.0},
        {"M 0 5 L 20 5", 100, 40, 1.0, 5.0},
        // a single point: 1 x zoom, not an endless scale
        {"M 7 7", 100, 40, 1.0, 1.0},
        {"M 7 7 L 7 7", 100, 40, 2.5, 2.5},
    };
    for (const Case& c : cases) {
        CSvgViewer viewer;
        viewer.Load(PathDocument(c.data), nullptr);
        // Exact comparison works because these quotients and products have exact binary values.
        EXPECT_EQ(viewer.ViewScale(c.w, c.h, c.zoom), c.scale) << c.data;
    }
}

// --- colouring

TEST(SvgMapColouring, LevelsFromCounts)
{
    // The levels follow count x 5 / largest, rounded down and held to 4: 6 of 10 gives 30 / 10 =
    // 3, while 10 of 10 would give 5 and is held to 4.
    struct Case
    {
        uint32_t count, largest;
        int level;
    } cases[] = {
        {10, 10, 4}, {5, 10, 2}, {1, 10, 0}, {8, 10, 4}, {9, 10, 4}, {2, 10, 1}, {6, 10, 3},
        // large counts in 64 bits: 3e9 x 5 does not wrap
        {3000000000u, 4000000000u, 3}, {4294967294u, 4294967295u, 4}, {1, 4294967295u, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vr::MapLevel(c.count, c.largest), c.level) << c.count << " of " << c.largest;
}

TEST(SvgMapColouring, TableFromRows)
{
    // The made-up entry shows what happens to old contents: it has to survive a call that returns
    // false and be gone after one that returns true.
    vr::CountryFillTable table = {{1, "stale"}};
    EXPECT_FALSE(vr::FillCountryTable({}, table));
    EXPECT_FALSE(vr::FillCountryTable({{"fr", 0}, {"de", 0}}, table));
    EXPECT_EQ(table.size(), 1u) << "untouched when nothing is coloured";

    // The rows without a code or with a count of 0 add no entry, and the second "fr" does not
    // replace the first. The largest count is 10, so "x" with 3 gets 15 / 10, level 1.
    ASSERT_TRUE(vr::FillCountryTable({{"fr", 10}, {"de", 5}, {"it", 1}, {"", 7}, {"es", 0}, {"fr", 1}, {"x", 3}}, table));
    const vr::CountryFillTable expected = {
        {vr::CountryFillKey('f', 'r'), vr::kMapFillTexts[4]},
        {vr::CountryFillKey('d', 'e'), vr::kMapFillTexts[2]},
        {vr::CountryFillKey('i', 't'), vr::kMapFillTexts[0]},
        {vr::CountryFillKey('x', '\0'), vr::kMapFillTexts[1]},
    };
    // The values are compared as pointers, so the entries must point at kMapFillTexts itself and
    // not at equal copies.
    EXPECT_EQ(table, expected);
    // The second letter is weighted by 300: 114 x 300 + 102 = 34302 for "fr".
    EXPECT_EQ(vr::CountryFillKey('f', 'r'), 'r' * 300 + 'f');
    // A letter above 127 counts as negative where char is signed, here -23, so a key can be below
    // zero.
    EXPECT_EQ(vr::CountryFillKey('a', '\xe9'), -23 * 300 + 'a');

    // counts that are negative as signed numbers are the largest as unsigned ones
    ASSERT_TRUE(vr::FillCountryTable({{"fr", 10}, {"de", static_cast<uint32_t>(-1)}}, table));
    EXPECT_STREQ(table.at(vr::CountryFillKey('d', 'e')), vr::kMapFillTexts[4]);
    // The largest count is now 4294967295, and 10 x 5 divided by that rounds down to level 0.
    EXPECT_STREQ(table.at(vr::CountryFillKey('f', 'r')), vr::kMapFillTexts[0]);
}

// The map is painted from colour texts and the legend from separate RGB values, so a colour
// changed in one table has to be changed in the other.
TEST(SvgMapColouring, FillTextsMatchTheLegend)
{
    for (int level = 0; level < vr::kMapLevelCount; ++level) {
        const agg::rgba8 fill = vr::ParseSvgColor(vr::kMapFillTexts[level]);
        const vr::CMapRgb legend = vr::kMapLegendColors[level];
        EXPECT_TRUE(SameColour(fill, agg::rgba8(legend.r, legend.g, legend.b, 255))) << level;
    }
}

// --- zoom and pan

TEST(SvgMapZoom, NotchesAroundTheCursor)
{
    // One wheel action: the notches, the cursor, and the zoom and offsets expected after it. The
    // steps of a case run on the same map, each from where the last one ended.
    struct Step
    {
        int notches, x, y;
        double zoom;
        // The point under the cursor stays put. Going from zoom 1.0 to 1.1 at x = 200 with offset
        // 0, that point would move to 220, so the offset becomes -20; at y = 100 it becomes -10.
        int32_t ox, oy;
    };
    struct Case
    {
        const char* what;
        double startZoom; // reached by whole notches at (0, 0) from 1.0, offsets then set to 0
        std::vector<Step> steps;
    } cases[] = {
        {"one notch in at (200, 100)", 1.0, {{1, 200, 100, 1.1, -20, -10}}},
        {"no notch", 1.0, {{0, 200, 100, 1.0, 0, 0}}},
        {"in and out again", 1.0, {{1, 200, 100, 1.1, -20, -10}, {-1, 200, 100, 1.0, 0, 0}}},
        {"the top stays", 10.0, {{1, 200, 100, 10.0, 0, 0}, {3, 50, 50, 10.0, 0, 0}}},
        {"the bottom stays", 0.1, {{-1, 200, 100, 0.1, 0, 0}}},
        {"many notches are limited", 1.0, {{500, 0, 0, 10.0, 0, 0}, {-500, 0, 0, 0.1, 0, 0}}},
    };
    for (const Case& c : cases) {
        vr::CSvgMap map;
        // The zoom moves in steps of 0.1 that are not exact in binary, so the loops stop within
        // 1e-9 of the target; without that slack they could take one notch too many. With the
        // cursor at (0, 0) the offsets stay 0 on the way.
        while (map.GetZoom() < c.startZoom - 1e-9)
            map.Zoom(1, 0, 0);
        while (map.GetZoom() > c.startZoom + 1e-9)
            map.Zoom(-1, 0, 0);
        for (const Step& s : c.steps) {
            map.Zoom(s.notches, s.x, s.y);
            // The zoom is compared with a tolerance for the same rounding, the offsets exactly
            // because they are whole numbers.
            EXPECT_NEAR(map.GetZoom(), s.zoom, 1e-9) << c.what;
            EXPECT_EQ(map.GetOffsetX(), s.ox) << c.what;
            EXPECT_EQ(map.GetOffsetY(), s.oy) << c.what;
        }
    }
}

TEST(SvgMapZoom, PanAndLoadReset)
{
    vr::CSvgMap map;
    EXPECT_FALSE(map.IsLoaded());
    // Before a map is loaded, Draw gives a null pointer, so callers have to check the result.
    EXPECT_EQ(map.Draw(10, 10), nullptr);
    map.Pan(5, -3);
    map.Pan(1, 1);
    // Pans add up: 5 + 1 = 6 and -3 + 1 = -2. They are accepted without a loaded map.
    EXPECT_EQ(map.GetOffsetX(), 6);
    EXPECT_EQ(map.GetOffsetY(), -2);
    map.Zoom(2, 0, 0);
    // Load returns the fault's message, so an empty string means success. The zoom and pan made
    // before it are there to show that it resets them.
    EXPECT_EQ(map.Load(PathDocument("M 0 0 L 1 1"), nullptr), "");
    EXPECT_TRUE(map.IsLoaded());
    EXPECT_EQ(map.GetZoom(), 1.0);
    EXPECT_EQ(map.GetOffsetX(), 0);

    // a fault clears the map, zoom and offsets
    map.Pan(4, 4);
    EXPECT_EQ(map.Load(PathDocument("M 0 0 A 1 1"), nullptr), "parse_path: Command A: NOT IMPLEMENTED YET");
    EXPECT_FALSE(map.IsLoaded());
    EXPECT_EQ(map.Viewer(), nullptr);
    EXPECT_EQ(map.GetOffsetX(), 0);
    // Without a map, DrawImage answers with an invalid image where Draw answers with null.
    EXPECT_FALSE(map.DrawImage(10, 10).IsOk());

    // far pans stay within range
    for (int i = 0; i < 4; ++i)
        map.Pan(2000000000, -2000000000);
    // Four pans of 2000000000 add up to 8000000000, beyond 32 bits. A sum that wrapped round would
    // be -589934592, so checking the sign is enough to notice it.
    EXPECT_GT(map.GetOffsetX(), 0);
    EXPECT_LT(map.GetOffsetY(), 0);
}

// --- drawing

namespace {

// The channels are int so that they print as numbers and can be added without leaving their range.
struct CRgb
{
    int r, g, b;
};

CRgb Pixel(const CSvgViewer& viewer, unsigned x, unsigned y)
{
    // The rows follow each other without padding, three bytes a pixel: at width 100 the pixel (30,
    // 30) starts at byte (30 x 100 + 30) x 3 = 9090. The position is not checked, so it must lie
    // inside the drawn size.
    const uint8_t* p = viewer.Pixels().data() + (size_t{y} * viewer.Width() + x) * 3;
    return {p[0], p[1], p[2]};
}

std::string FixtureMap()
{
    wxFFile file(vrtest::TestDataDir() + wxS("maps/fixture-map.svg"), wxS("rb"));
    wxString text;
    // EXPECT is used because ASSERT can only leave a function that returns nothing. If the file
    // cannot be read the check fails, but the function still returns whatever text it has.
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8));
    return text.utf8_string();
}

// A macro, so that a failure is reported at the line of the test that used it. The pixel
// expression is evaluated once, and the do-while makes the whole a single statement that can stand
// under a for without braces.
#define EXPECT_RGB(pixel, R, G, B)                                                                                     \
    do {                                                                                                               \
        const CRgb p_ = (pixel);                                                                                       \
        EXPECT_EQ(p_.r, R);                                                                                            \
        EXPECT_EQ(p_.g, G);                                                                                            \
        EXPECT_EQ(p_.b, B);                                                                                            \
    } while (0)

} // namespace

TEST(SvgMapDrawing, FixtureMapInAHundredSquare)
{
    vr::CountryFillTable table;
    // The largest count is 10, so France gets level 4 and Brazil 1 x 5 / 10, rounded down to level
    // 0. Germany has no row and keeps the colour from the drawing.
    ASSERT_TRUE(vr::FillCountryTable({{"fr", 10}, {"br", 1}}, table));
    vr::CSvgMap map;
    ASSERT_EQ(map.Load(FixtureMap(), &table), "");
    const CSvgViewer* viewer = map.Draw(100, 100);
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->Pixels().size(), 100u * 100 * 3);
    EXPECT_RGB(Pixel(*viewer, 30, 30), 220, 55, 33);   // France, #DC3721
    EXPECT_RGB(Pixel(*viewer, 75, 75), 251, 170, 50);  // Brazil, the palest level
    EXPECT_RGB(Pixel(*viewer, 75, 25), 192, 192, 192); // Germany, no row: grey
    EXPECT_RGB(Pixel(*viewer, 5, 5), 160, 160, 255);   // sea
    EXPECT_RGB(Pixel(*viewer, 55, 55), 160, 160, 255);
    // France's east edge runs through the middle of column 50: half country, half sea
    const CRgb edge = Pixel(*viewer, 50, 30);
    // Half covered, the pixel mixes both colours evenly: about 190, 107 and 144. The margin of 2
    // allows for rounding in the antialiasing.
    EXPECT_NEAR(edge.r, (220 + 160) / 2, 2);
    EXPECT_NEAR(edge.g, (55 + 160) / 2, 2);
    EXPECT_NEAR(edge.b, (33 + 255) / 2, 2);

    // the same through a picture
    const wxImage image = map.DrawImage(100, 100);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetRed(30, 30), 220);
    // Blue tells the sea's 255 from a picture with red and blue swapped, which would give 160
    // here.
    EXPECT_EQ(image.GetBlue(5, 5), 255);

    // zoomed in twice as far and moved: France's corner (10, 10) lands at (2 x 10 - 15, 2 x 10 - 5)
    for (int i = 0; i < 10; ++i)
        map.Zoom(1, 0, 0);
    map.Pan(-15, -5);
    viewer = map.Draw(100, 100);
    // Ten notches give zoom 2.0 and put the corner at (5, 15). The pixel just outside it must be
    // sea and the one just inside must be France.
    EXPECT_RGB(Pixel(*viewer, 4, 14), 160, 160, 255);
    EXPECT_RGB(Pixel(*viewer, 6, 16), 220, 55, 33);
}

TEST(SvgMapDrawing, InnerRingsFillAndStrokesDraw)
{
    vr::CSvgMap map;
    // the inner ring runs the other way; turned counter-clockwise it fills under the non-zero rule
    ASSERT_EQ(map.Load(Document("<path d=\"M 0 0 L 1 1\" fill=\"none\"/>"
                                "<path fill=\"#00ff00\" d=\"M 10 10 L 90 10 L 90 90 L 10 90 z M 30 30 L 30 70 L 70 70 L 70 30 z\"/>"
                                "<path fill=\"none\" stroke=\"#0000ff\" stroke-width=\"4\" d=\"M 0 95 L 100 95\"/>"),
                       nullptr),
              "");
    const CSvgViewer* viewer = map.Draw(100, 100);
    ASSERT_NE(viewer, nullptr);
    // This pixel lies inside both rings. Were their directions left opposite, the windings would
    // cancel and the sea would show through.
    EXPECT_RGB(Pixel(*viewer, 50, 50), 0, 255, 0);
    EXPECT_RGB(Pixel(*viewer, 20, 20), 0, 255, 0);
    // the bounds reach (100, 95): scale 1, a stroke 4 pixels wide about y = 95
    EXPECT_RGB(Pixel(*viewer, 50, 95), 0, 0, 255);
    // The stroke reaches from 93 to 97, two to either side of its line, so this pixel is already
    // outside it.
    EXPECT_RGB(Pixel(*viewer, 50, 98), 160, 160, 255);
}

TEST(SvgMapDrawing, NothingDrawableShowsOnlyTheSea)
{
    vr::CSvgMap map;
    // A document without any path is no fault: it loads, and Draw must work with its empty bounds.
    ASSERT_EQ(map.Load("<svg><title>Nothing</title></svg>", nullptr), "");
    const CSvgViewer* viewer = map.Draw(20, 10);
    ASSERT_NE(viewer, nullptr);
    for (unsigned y = 0; y < 10; ++y)
        for (unsigned x = 0; x < 20; ++x)
            EXPECT_RGB(Pixel(*viewer, x, y), 160, 160, 255);
    // no size, nothing drawn
    EXPECT_TRUE(map.Draw(0, 10)->Pixels().empty());
}

// Three ways to get coordinates that cannot be drawn: 1e999 is beyond the range of a double, 1e300
// is finite but enormous, and the last path has small numbers that its transform makes huge.
TEST(SvgMapDrawing, UnusableCoordinatesAreLeftOut)
{
    vr::CSvgMap map;
    ASSERT_EQ(map.Load(Document("<path fill=\"#00ff00\" d=\"M 0 0 L 100 0 L 100 100 L 0 100 z\"/>"
                                "<path fill=\"#ff0000\" d=\"M 0 0 L 1e999 0 L 1e300 1e300 z\"/>"
                                "<path fill=\"#ff0000\" transform=\"scale(1e200)\" d=\"M 0 0 L 1 0 L 1 1 z\"/>"),
                       nullptr),
              "");
    const vr::CSvgBounds& b = map.Viewer()->Bounds();
    // Had one of the red paths counted, the maximum would be huge and the green square would
    // shrink to nothing.
    EXPECT_EQ(b.maxX, 100);
    const CSvgViewer* viewer = map.Draw(50, 50);
    // The scale is 50 / 100, so this pixel shows the map point (50, 50), in the middle of the
    // green square and free of red.
    EXPECT_RGB(Pixel(*viewer, 25, 25), 0, 255, 0);
}
