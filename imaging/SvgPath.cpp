/*
 * Collects styled paths in one AGG vertex storage and reads the text forms that describe them:
 * path data, numbers, colours and transform lists. BeginPath puts a copy of the current look on a
 * stack, the setters change that copy, and EndPath writes it to the path's record and drops it.
 * Drawing calls append to the shared storage, so relative coordinates depend on what was stored
 * last. Path data is handed out by the tokenizer as pairs of command and number, and it shares
 * ReadSvgNumber with the transform reader. Faults leave through ThrowSvgError, which leaves stack
 * and storage as they stood at that moment.
 */
#include "imaging/SvgPath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace vr {

void ThrowSvgError(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The exception keeps its own copy of the message, so the local buffer may go away with this
    // frame.
    throw CSvgError(text);
}

// --- path renderer

void CSvgPathRenderer::PushAttributes()
{
    // A nested level starts with the look of the level around it, the outermost one with the
    // defaults. The conditional yields a temporary copy, so growing the vector cannot invalidate
    // what is being pushed.
    m_stack.push_back(m_stack.empty() ? CSvgPathAttributes() : m_stack.back());
}

void CSvgPathRenderer::PopAttributes()
{
    if (m_stack.empty())
        ThrowSvgError("pop_attr : Attribute stack is empty");
    m_stack.pop_back();
}

CSvgPathAttributes& CSvgPathRenderer::CurrentAttributes()
{
    if (m_stack.empty())
        ThrowSvgError("cur_attr : Attribute stack is empty");
    return m_stack.back();
}

// Opens a level of its own for the path, so that attributes set before EndPath do not reach its
// siblings. The record added here is provisional: it mainly fixes where the path's vertices start.
void CSvgPathRenderer::BeginPath()
{
    PushAttributes();
    // AGG ends the previous path with a stop command if needed, and the index returned is that of
    // the next vertex to be stored.
    const unsigned index = m_storage.start_new_path();
    m_paths.push_back(CurrentAttributes());
    // The copied look carries the index of its stack level, which says nothing about this path, so
    // it is replaced after the copy.
    m_paths.back().index = index;
}

// The attributes may have changed since BeginPath, so the whole record is overwritten with the
// final look. The start index is saved around that copy, and the level is popped last because the
// copy reads from it.
void CSvgPathRenderer::EndPath()
{
    if (m_paths.empty())
        ThrowSvgError("end_path : The path was not begun");
    const unsigned index = m_paths.back().index;
    m_paths.back() = CurrentAttributes();
    m_paths.back().index = index;
    PopAttributes();
}

void CSvgPathRenderer::MoveTo(double x, double y, bool relative)
{
    // rel_to_abs adds the last vertex in place. With an empty storage, or right after the stop
    // command between two paths, there is no such vertex and the offsets count as absolute.
    if (relative)
        m_storage.rel_to_abs(&x, &y);
    m_storage.move_to(x, y);
}

void CSvgPathRenderer::LineTo(double x, double y, bool relative)
{
    if (relative)
        m_storage.rel_to_abs(&x, &y);
    m_storage.line_to(x, y);
}

// From the last stored point whatever it is: after a close that is (0, 0).
void CSvgPathRenderer::HorizontalLineTo(double x, bool relative)
{
    double lastX = 0.0;
    double lastY = 0.0;
    // With (10, 20) stored last, a relative 5 draws to (15, 20) and an absolute 5 to (5, 20). With
    // nothing stored there is no height to keep, and no line is added.
    if (LastStoredPoint(lastX, lastY))
        m_storage.line_to(relative ? x + lastX : x, lastY);
}

void CSvgPathRenderer::VerticalLineTo(double y, bool relative)
{
    double lastX = 0.0;
    double lastY = 0.0;
    if (LastStoredPoint(lastX, lastY))
        m_storage.line_to(lastX, relative ? y + lastY : y);
}

bool CSvgPathRenderer::LastStoredPoint(double& x, double& y) const
{
    const unsigned total = m_storage.total_vertices();
    if (!total)
        return false;
    // The command that vertex() returns is ignored, so end-of-polygon and stop entries count as
    // points as well.
    m_storage.vertex(total - 1, &x, &y);
    return true;
}

// The curve is stored as control point and end point, not as line segments. In the relative form
// both are offsets from the same starting point, not from each other.
void CSvgPathRenderer::Curve3(double x1, double y1, double x, double y, bool relative)
{
    if (relative)
        m_storage.curve3_rel(x1, y1, x, y);
    else
        m_storage.curve3(x1, y1, x, y);
}

// AGG derives the control point by mirroring the previous one at the current point: control (5, 5)
// and current point (10, 0) give (15, -5). If no curve came before, the current point itself is
// used.
void CSvgPathRenderer::SmoothCurve3(double x, double y, bool relative)
{
    if (relative)
        m_storage.curve3_rel(x, y);
    else
        m_storage.curve3(x, y);
}

void CSvgPathRenderer::Curve4(double x1, double y1, double x2, double y2, double x, double y, bool relative)
{
    if (relative)
        m_storage.curve4_rel(x1, y1, x2, y2, x, y);
    else
        m_storage.curve4(x1, y1, x2, y2, x, y);
}

// Only the first control point is derived, by mirroring the second one of the preceding curve; the
// second is given by the caller.
void CSvgPathRenderer::SmoothCurve4(double x2, double y2, double x, double y, bool relative)
{
    if (relative)
        m_storage.curve4_rel(x2, y2, x, y);
    else
        m_storage.curve4(x2, y2, x, y);
}

// The close is stored as a command of its own with the coordinates (0, 0), and AGG adds it only
// directly after a real vertex, so closing twice stores one entry.
void CSvgPathRenderer::ClosePolygon() { m_storage.close_polygon(); }

// Replaces the alpha along with the colour, so the later of this call and SetFillOpacity decides
// it.
void CSvgPathRenderer::SetFill(const agg::rgba8& colour)
{
    CSvgPathAttributes& attr = CurrentAttributes();
    attr.fillColor = colour;
    attr.fill = true;
}

// Only the flag is cleared; the colour and its alpha stay on the level and are inherited by nested
// ones.
void CSvgPathRenderer::SetFillNone() { CurrentAttributes().fill = false; }

void CSvgPathRenderer::SetStroke(const agg::rgba8& colour)
{
    CSvgPathAttributes& attr = CurrentAttributes();
    attr.strokeColor = colour;
    attr.stroke = true;
}

void CSvgPathRenderer::SetStrokeNone() { CurrentAttributes().stroke = false; }
void CSvgPathRenderer::SetStrokeWidth(double width) { CurrentAttributes().strokeWidth = width; }

namespace {

uint8_t OpacityAlpha(double opacity)
{
    // NaN ends as 0 too
    if (!(opacity > 0.0))
        opacity = 0.0;
    // Both limits must be applied before the cast, as converting a double outside the range of the
    // byte is undefined. The 0.5 rounds to nearest: 0.5 gives 128 and 1.0 gives 255.
    if (opacity > 1.0)
        opacity = 1.0;
    return static_cast<uint8_t>(opacity * 255.0 + 0.5);
}

} // namespace

void CSvgPathRenderer::SetFillOpacity(double opacity) { CurrentAttributes().fillColor.a = OpacityAlpha(opacity); }
void CSvgPathRenderer::SetStrokeOpacity(double opacity) { CurrentAttributes().strokeColor.a = OpacityAlpha(opacity); }
void CSvgPathRenderer::SetLineJoin(SvgLineJoin join) { CurrentAttributes().lineJoin = join; }
void CSvgPathRenderer::SetLineCap(SvgLineCap cap) { CurrentAttributes().lineCap = cap; }
void CSvgPathRenderer::SetMiterLimit(double limit) { CurrentAttributes().miterLimit = limit; }

void CSvgPathRenderer::ArrangeOrientations()
{
    // agg's arrange_orientations_all_paths reads the command after the last polygon even when
    // the storage ends there, which runs off its blocks when the vertex count fills them exactly;
    // the same walk, stopping at the end
    const unsigned total = m_storage.total_vertices();
    unsigned start = 0;
    while (start < total) {
        start = m_storage.arrange_polygon_orientation(start, agg::path_flags_ccw);
        // The call may have reached the end, so the position is tested again before the command is
        // read. The stop entry between two paths is stepped over here.
        if (start < total && agg::is_stop(m_storage.command(start)))
            ++start;
    }
}

// --- path tokenizer

namespace {

// strchr also finds the terminating zero of its list, so without the first test a zero character
// would count as a member. The signs are listed because they can begin a token, though Next does
// not treat them as command letters.
bool IsCommand(char c) { return c && std::strchr("+-MmZzLlHhVvCcSsQqTtAaFfPp", c); }
bool IsNumeric(char c) { return c && std::strchr(".Ee0123456789", c); }
bool IsSeparator(char c) { return c && std::strchr(" ,\t\n\r", c); }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtod in the C locale whatever the program's locale: maps always write a dot.
double ConvertDecimal(const std::string& text)
{
    // Created on first use and kept for the rest of the program, so that reading a number does not
    // build a locale each time.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text.c_str(), nullptr, c);
}

} // namespace

// Finds the extent of the number by hand and leaves only the conversion to the C library. That
// keeps out forms strtod would accept, so "0x10" reads as 0 with one character used.
double ReadSvgNumber(std::string_view text, size_t* used)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    // A lone sign or dot is no number: the position reported is after the blanks but before the
    // sign, so nothing of it counts as used.
    if (!digits) {
        if (used)
            *used = start;
        return 0.0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent is looked at through a second index and accepted only if a digit follows.
        // In "2em" the e is left alone, giving 2 with one character used; "1.5e3" is taken whole.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    if (used)
        *used = i;
    // The view need not end in a zero, which strtod requires, hence the copy. A value too large
    // for a double, such as 1e999, comes back as infinity.
    return ConvertDecimal(std::string(text.substr(start, i - start)));
}

// Only a view is kept, so the caller's text must stay alive and unchanged while tokens are read.
// The command is reset to 0, which marks numbers that come before any letter, as in a list of
// points.
void CSvgPathTokenizer::SetText(std::string_view text)
{
    m_text = text;
    m_pos = 0;
    m_lastCommand = 0;
    m_lastNumber = 0.0;
}

// A token is the command in force plus one number. "M10 20" gives (M, 10) and (M, 20): the letter
// stays until another replaces it, which lets several sets of parameters follow one letter.
bool CSvgPathTokenizer::Next()
{
    while (m_pos < m_text.size() && !IsCommand(m_text[m_pos]) && !IsNumeric(m_text[m_pos])) {
        if (!IsSeparator(m_text[m_pos]))
            ThrowSvgError("path_tokenizer::next : Invalid Character %c", m_text[m_pos]);
        ++m_pos;
    }
    if (m_pos >= m_text.size())
        return false;
    const char c = m_text[m_pos];
    if (IsCommand(c) && c != '+' && c != '-') {
        m_lastCommand = c;
        ++m_pos;
        while (m_pos < m_text.size() && IsSeparator(m_text[m_pos]))
            ++m_pos;
        // A letter at the very end still counts as a token, which a closing "z" needs. The number
        // is then left over from the token before and has no meaning.
        if (m_pos >= m_text.size())
            return true;
    }
    // After a letter there may be no number at all. In "z m5" nothing is consumed here, the number
    // becomes 0, and the next call starts at the m. Without a new letter the position is on a sign
    // or numeric character, so each call moves forward.
    ReadNumber();
    return true;
}

// The signs, then the numeric characters, 255 at most; what they begin with is the number.
void CSvgPathTokenizer::ReadNumber()
{
    constexpr size_t kMax = 255;
    const size_t start = m_pos;
    // Signs are taken only at the front, so a later one starts the next number: "10-20" is read as
    // 10 and then -20.
    while (m_pos < m_text.size() && m_pos - start < kMax && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
        ++m_pos;
    while (m_pos < m_text.size() && m_pos - start < kMax && IsNumeric(m_text[m_pos]))
        ++m_pos;
    m_lastNumber = ReadSvgNumber(m_text.substr(start, m_pos - start));
}

double CSvgPathTokenizer::NextNumber(char command)
{
    if (!Next())
        ThrowSvgError("parse_path: Unexpected end of path");
    // A different letter where a parameter was due means the set is incomplete: in "L10 M5" the
    // request for the second number of L meets M and throws.
    if (m_lastCommand != command)
        ThrowSvgError("parse_path: Command %c: bad or missing parameters", command);
    return m_lastNumber;
}

// --- colours

namespace {

struct CNamedColor
{
    const char* name;
    // Entries with three values are opaque through this default; only one that names a fourth
    // value differs.
    uint8_t r, g, b, a = 255;
};

// Sorted by name in byte order for the binary search; the last entry is the parser's own.
const CNamedColor kNamedColors[] = {
    {"aliceblue", 240, 248, 255},
    {"antiquewhite", 250, 235, 215},
    {"aqua", 0, 255, 255},
    {"aquamarine", 127, 255, 212},
    {"azure", 240, 255, 255},
    {"beige", 245, 245, 220},
    {"bisque", 255, 228, 196},
    {"black", 0, 0, 0},
    {"blanchedalmond", 255, 235, 205},
    {"blue", 0, 0, 255},
    {"blueviolet", 138, 43, 226},
    {"brown", 165, 42, 42},
    {"burlywood", 222, 184, 135},
    {"cadetblue", 95, 158, 160},
    {"chartreuse", 127, 255, 0},
    {"chocolate", 210, 105, 30},
    {"coral", 255, 127, 80},
    {"cornflowerblue", 100, 149, 237},
    {"cornsilk", 255, 248, 220},
    {"crimson", 220, 20, 60},
    {"cyan", 0, 255, 255},
    {"darkblue", 0, 0, 139},
    {"darkcyan", 0, 139, 139},
    {"darkgoldenrod", 184, 134, 11},
    {"darkgray", 169, 169, 169},
    {"darkgreen", 0, 100, 0},
    {"darkgrey", 169, 169, 169},
    {"darkkhaki", 189, 183, 107},
    {"darkmagenta", 139, 0, 139},
    {"darkolivegreen", 85, 107, 47},
    {"darkorange", 255, 140, 0},
    {"darkorchid", 153, 50, 204},
    {"darkred", 139, 0, 0},
    {"darksalmon", 233, 150, 122},
    {"darkseagreen", 143, 188, 143},
    {"darkslateblue", 72, 61, 139},
    {"darkslategray", 47, 79, 79},
    {"darkslategrey", 47, 79, 79},
    {"darkturquoise", 0, 206, 209},
    {"darkviolet", 148, 0, 211},
    {"deeppink", 255, 20, 147},
    {"deepskyblue", 0, 191, 255},
    {"dimgray", 105, 105, 105},
    {"dimgrey", 105, 105, 105},
    {"dodgerblue", 30, 144, 255},
    {"firebrick", 178, 34, 34},
    {"floralwhite", 255, 250, 240},
    {"forestgreen", 34, 139, 34},
    {"fuchsia", 255, 0, 255},
    {"gainsboro", 220, 220, 220},
    {"ghostwhite", 248, 248, 255},
    {"gold", 255, 215, 0},
    {"goldenrod", 218, 165, 32},
    {"gray", 128, 128, 128},
    {"green", 0, 128, 0},
    {"greenyellow", 173, 255, 47},
    {"grey", 128, 128, 128},
    {"honeydew", 240, 255, 240},
    {"hotpink", 255, 105, 180},
    {"indianred", 205, 92, 92},
    {"indigo", 75, 0, 130},
    {"ivory", 255, 255, 240},
    {"khaki", 240, 230, 140},
    {"lavender", 230, 230, 250},
    {"lavenderblush", 255, 240, 245},
    {"lawngreen", 124, 252, 0},
    {"lemonchiffon", 255, 250, 205},
    {"lightblue", 173, 216, 230},
    {"lightcoral", 240, 128, 128},
    {"lightcyan", 224, 255, 255},
    {"lightgoldenrodyellow", 250, 250, 210},
    {"lightgray", 211, 211, 211},
    {"lightgreen", 144, 238, 144},
    {"lightgrey", 211, 211, 211},
    {"lightpink", 255, 182, 193},
    {"lightsalmon", 255, 160, 122},
    {"lightseagreen", 32, 178, 170},
    {"lightskyblue", 135, 206, 250},
    {"lightslategray", 119, 136, 153},
    {"lightslategrey", 119, 136, 153},
    {"lightsteelblue", 176, 196, 222},
    {"lightyellow", 255, 255, 224},
    {"lime", 0, 255, 0},
    {"limegreen", 50, 205, 50},
    {"linen", 250, 240, 230},
    {"magenta", 255, 0, 255},
    {"maroon", 128, 0, 0},
    {"mediumaquamarine", 102, 205, 170},
    {"mediumblue", 0, 0, 205},
    {"mediumorchid", 186, 85, 211},
    {"mediumpurple", 147, 112, 219},
    {"mediumseagreen", 60, 179, 113},
    {"mediumslateblue", 123, 104, 238},
    {"mediumspringgreen", 0, 250, 154},
    {"mediumturquoise", 72, 209, 204},
    {"mediumvioletred", 199, 21, 133},
    {"midnightblue", 25, 25, 112},
    {"mintcream", 245, 255, 250},
    {"mistyrose", 255, 228, 225},
    {"moccasin", 255, 228, 181},
    {"navajowhite", 255, 222, 173},
    {"navy", 0, 0, 128},
    {"oldlace", 253, 245, 230},
    {"olive", 128, 128, 0},
    {"olivedrab", 107, 142, 35},
    {"orange", 255, 165, 0},
    {"orangered", 255, 69, 0},
    {"orchid", 218, 112, 214},
    {"palegoldenrod", 238, 232, 170},
    {"palegreen", 152, 251, 152},
    {"paleturquoise", 175, 238, 238},
    {"palevioletred", 219, 112, 147},
    {"papayawhip", 255, 239, 213},
    {"peachpuff", 255, 218, 185},
    {"peru", 205, 133, 63},
    {"pink", 255, 192, 203},
    {"plum", 221, 160, 221},
    {"powderblue", 176, 224, 230},
    {"purple", 128, 0, 128},
    {"red", 255, 0, 0},
    {"rosybrown", 188, 143, 143},
    {"royalblue", 65, 105, 225},
    {"saddlebrown", 139, 69, 19},
    {"salmon", 250, 128, 114},
    {"sandybrown", 244, 164, 96},
    {"seagreen", 46, 139, 87},
    {"seashell", 255, 245, 238},
    {"sienna", 160, 82, 45},
    {"silver", 192, 192, 192},
    {"skyblue", 135, 206, 235},
    {"slateblue", 106, 90, 205},
    {"slategray", 112, 128, 144},
    {"slategrey", 112, 128, 144},
    {"snow", 255, 250, 250},
    {"springgreen", 0, 255, 127},
    {"steelblue", 70, 130, 180},
    {"tan", 210, 180, 140},
    {"teal", 0, 128, 128},
    {"thistle", 216, 191, 216},
    {"tomato", 255, 99, 71},
    {"turquoise", 64, 224, 208},
    {"violet", 238, 130, 238},
    {"wheat", 245, 222, 179},
    {"white", 255, 255, 255},
    {"whitesmoke", 245, 245, 245},
    {"yellow", 255, 255, 0},
    {"yellowgreen", 154, 205, 50},
    {"zzzzzzzzzzz", 0, 0, 0, 0},
};

} // namespace

// The count includes the transparent last entry, so a loop over the names meets it too.
size_t SvgColorNameCount() { return std::size(kNamedColors); }
const char* SvgColorName(size_t i) { return i < std::size(kNamedColors) ? kNamedColors[i].name : nullptr; }

// Leading blanks are dropped but trailing ones are not, so "red " is an unknown name. After "#"
// reading stops at the first character that is no hexadecimal digit, and "#" alone gives black.
agg::rgba8 ParseSvgColor(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '#') {
        // one hexadecimal number, its low 24 bits the colour
        uint32_t c = 0;
        for (size_t i = 1; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
            const char d = text[i];
            // Setting bit 0x20 turns capitals into small letters, so F and f both give 15.
            // "#ff8000" becomes 255, 128, 0. With more than six digits the leading ones fall out
            // of the masks below.
            c = c * 16 + static_cast<uint32_t>(IsDigit(d) ? d - '0' : (d | 0x20) - 'a' + 10);
        }
        return agg::rgba8((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
    }
    const std::string name(text);
    // The longest keyword, lightgoldenrodyellow, has 20 characters, so longer texts of this size
    // cannot match and skip the search.
    if (name.size() < 22) {
        const auto end = std::end(kNamedColors);
        const auto it = std::lower_bound(std::begin(kNamedColors), end, name,
                                         [](const CNamedColor& entry, const std::string& key) { return key.compare(entry.name) > 0; });
        // lower_bound returns the first entry not below the name, which need not be equal:
        // "bluish" lands on "brown" and is rejected here. A name above the last entry gives the
        // end, which must not be read.
        if (it != end && name == it->name)
            return agg::rgba8(it->r, it->g, it->b, it->a);
    }
    ThrowSvgError("parse_color: Invalid color name '%s'", name.c_str());
}

// --- transforms

namespace {

bool IsTransformNumeric(char c) { return c && std::strchr("0123456789+-.eE", c); }

// The numbers between the first "(" and the ")" after it; returns the position of the ")".
size_t ReadTransformArgs(std::string_view text, double* args, size_t maxCount, size_t& count)
{
    count = 0;
    const size_t open = text.find('(');
    if (open == std::string_view::npos)
        ThrowSvgError("parse_transform_args: Invalid syntax");
    const size_t close = text.find(')', open);
    if (close == std::string_view::npos)
        ThrowSvgError("parse_transform_args: Invalid syntax");
    // Anything that cannot belong to a number is passed over, so commas and blanks separate alike.
    // The view handed to ReadSvgNumber ends at the bracket, so a number cannot run beyond it.
    for (size_t i = open; i < close;) {
        if (!IsTransformNumeric(text[i])) {
            ++i;
            continue;
        }
        // Tested before the store, because args has room for maxCount values only.
        if (count >= maxCount)
            ThrowSvgError("parse_transform_args: Too many arguments");
        args[count++] = ReadSvgNumber(text.substr(i, close - i));
        while (i < close && IsTransformNumeric(text[i]))
            ++i;
    }
    return close;
}

double Radians(double degrees) { return degrees * agg::pi / 180.0; }

// One keyword at the start of `text`; returns how far it reached, or 0 when none matched.
size_t ApplyOneTransform(std::string_view text, agg::trans_affine& matrix)
{
    double a[6] = {0, 0, 0, 0, 0, 0};
    size_t n = 0;
    auto starts = [&](const char* word) { return text.substr(0, std::strlen(word)) == word; };
    size_t end = 0;
    // Starts as the identity and is built apart from the caller's matrix, so wrong arguments throw
    // before that transform has touched it.
    agg::trans_affine t;
    if (starts("matrix")) {
        end = ReadTransformArgs(text, a, 6, n);
        if (n != 6)
            ThrowSvgError("parse_matrix: Invalid number of arguments");
        // The six numbers go in as written: AGG takes them in the same order as the matrix form of
        // SVG, with the two shifts last.
        t = agg::trans_affine(a[0], a[1], a[2], a[3], a[4], a[5]);
    } else if (starts("translate")) {
        // with no number at all nothing moves
        end = ReadTransformArgs(text, a, 2, n);
        t = agg::trans_affine_translation(a[0], n == 1 ? 0.0 : a[1]);
    } else if (starts("rotate")) {
        end = ReadTransformArgs(text, a, 3, n);
        if (n == 1) {
            t = agg::trans_affine_rotation(Radians(a[0]));
        } else if (n == 3) {
            // Moves the centre to the origin, turns, and moves back; each *= acts after what is
            // already there. For rotate(90 10 10) the point (20, 10) goes to (10, 0), then (0,
            // 10), then (10, 20).
            t = agg::trans_affine_translation(-a[1], -a[2]);
            t *= agg::trans_affine_rotation(Radians(a[0]));
            t *= agg::trans_affine_translation(a[1], a[2]);
        } else {
            ThrowSvgError("parse_rotate: Invalid number of arguments");
        }
    } else if (starts("scale")) {
        // with no number at all nothing changes size
        end = ReadTransformArgs(text, a, 2, n);
        const double sx = n == 0 ? 1.0 : a[0];
        // One number scales both axes alike: "scale(2)" equals "scale(2,2)".
        t = agg::trans_affine_scaling(sx, n == 2 ? a[1] : sx);
    } else if (starts("skewX")) {
        // angles in degrees, as for rotate; none leaves the shape square
        end = ReadTransformArgs(text, a, 1, n);
        t = agg::trans_affine_skewing(Radians(a[0]), 0.0);
    } else if (starts("skewY")) {
        end = ReadTransformArgs(text, a, 1, n);
        t = agg::trans_affine_skewing(0.0, Radians(a[0]));
    } else {
        return 0;
    }
    // The new transform goes in front, so the last one in the list acts on a point first. With
    // "translate(10,0) scale(2)" the point (1, 0) becomes (2, 0) and then (12, 0).
    matrix.premultiply(t);
    // One past the bracket, hence never 0, which keeps 0 free to mean that no keyword matched.
    return end + 1;
}

} // namespace

void ApplySvgTransform(std::string_view text, agg::trans_affine& matrix)
{
    size_t i = 0;
    while (i < text.size()) {
        // Each keyword begins with a small letter, so other characters need no comparison. What
        // does not match, separators and unknown words alike, is passed over one character at a
        // time without an error.
        const size_t used = std::islower(static_cast<unsigned char>(text[i])) ? ApplyOneTransform(text.substr(i), matrix) : 0;
        i += used ? used : 1;
    }
}

} // namespace vr
