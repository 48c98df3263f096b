/*
 * Reads an SVG document with expat and turns its groups and shapes into calls on the path
 * renderer. Parse runs expat, whose callbacks forward each tag to StartElement and EndElement;
 * CParseRun carries any exception across the C code back to Parse. Groups push and pop drawing
 * attributes, while each shape sets its own between BeginPath and EndPath. Country colours come in
 * through the id of a group or path, looked up in the table. Path data and point lists share one
 * tokenizer, so each list is read to its end before another begins.
 */
#include "imaging/SvgParser.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

namespace vr {

int32_t CountryFillKey(char c0, char c1)
{
    // For "fr" this is 114 x 300 + 102 = 34302. The factor exceeds the 256 values of a char, so
    // two different pairs never share a key, and the signed casts give the same key whether or not
    // plain char is signed. Letter case counts: "FR" has another key.
    return static_cast<int32_t>(static_cast<signed char>(c1)) * 300 + static_cast<signed char>(c0);
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text, bool colons)
{
    auto cut = [colons](char c) { return IsBlank(c) || (colons && c == ':'); };
    while (!text.empty() && cut(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && cut(text.back()))
        text.remove_suffix(1);
    return text;
}

// expat calls C functions: a fault is kept and the parse stopped, and the error thrown once
// expat has returned.
struct CParseRun
{
    CSvgParser* parser;
    XML_Parser xml;
    std::exception_ptr error;

    template <typename Call>
    void Guard(Call call)
    {
        try {
            call();
        } catch (...) {
            error = std::current_exception();
            // XML_FALSE makes the stop final rather than a pause, and XML_Parse then reports an
            // error to Parse.
            XML_StopParser(xml, XML_FALSE);
        }
    }
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    // The user data is the CParseRun on Parse's stack, alive for as long as expat can call back.
    auto* run = static_cast<CParseRun*>(data);
    run->Guard([&] { run->parser->StartElement(name, attributes); });
}

void XMLCALL OnEnd(void* data, const XML_Char* name)
{
    auto* run = static_cast<CParseRun*>(data);
    run->Guard([&] { run->parser->EndElement(name); });
}

// The value of a keyword of the table; false for any other text.
template <typename Value, size_t N>
bool FindKeyword(std::string_view text, const std::pair<const char*, Value> (&table)[N], Value& value)
{
    for (const auto& [name, v] : table)
        if (text == name) {
            value = v;
            return true;
        }
    // The caller's value has not been written in this case, so it must not be read after false.
    return false;
}

const std::pair<const char*, SvgLineCap> kLineCaps[] = {
    {"butt", SvgLineCap::Butt}, {"round", SvgLineCap::Round}, {"square", SvgLineCap::Square}};
const std::pair<const char*, SvgLineJoin> kLineJoins[] = {
    {"miter", SvgLineJoin::Miter}, {"round", SvgLineJoin::Round}, {"bevel", SvgLineJoin::Bevel}};

// Text between the tags means nothing to a map.
void XMLCALL OnText(void*, const XML_Char*, int) {}

} // namespace

void CSvgParser::Parse(std::string_view text)
{
    // Without a given encoding, expat goes by the document's own declaration.
    XML_Parser xml = XML_ParserCreate(nullptr);
    if (!xml)
        ThrowSvgError("Couldn't allocate memory for parser");
    CParseRun run{this, xml, nullptr};
    XML_SetUserData(xml, &run);
    XML_SetElementHandler(xml, OnStart, OnEnd);
    XML_SetCharacterDataHandler(xml, OnText);
    // XML_Parse takes the length as an int, so a longer text is refused before the cast could
    // garble it. The closing 1 in the call marks the text as the whole document.
    const bool tooLong = text.size() > static_cast<size_t>(INT_MAX);
    const XML_Status status = tooLong ? XML_STATUS_ERROR : XML_Parse(xml, text.data(), static_cast<int>(text.size()), 1);
    std::string message;
    // A fault from a callback also ends in an error status, but only as a general report of the
    // stop; the kept exception names the cause and so goes first.
    if (!run.error && status != XML_STATUS_OK) {
        char buffer[4096];
        // Built before the parser is freed, because the error code and line number are read from
        // it.
        std::snprintf(buffer, sizeof buffer, "%s at line %d\n",
                      tooLong ? "document too large" : XML_ErrorString(XML_GetErrorCode(xml)),
                      static_cast<int>(XML_GetCurrentLineNumber(xml)));
        message = buffer;
    }
    // Freed ahead of both throws below, so neither leaks the parser.
    XML_ParserFree(xml);
    if (run.error)
        std::rethrow_exception(run.error);
    if (!message.empty())
        throw CSvgError(message);
}

void CSvgParser::StartElement(const char* name, const char** attributes)
{
    if (std::strcmp(name, "title") == 0) {
        m_title = true;
    } else if (std::strcmp(name, "g") == 0) {
        // Pushed before the attributes are read, so they apply to this group and what it contains
        // until EndElement pops them.
        m_renderer.PushAttributes();
        for (size_t i = 0; attributes[i]; i += 2)
            ParseGroupAttribute(attributes[i], attributes[i + 1]);
    } else if (std::strcmp(name, "path") == 0) {
        // m_path stays set from a path's start tag to its end tag, so a path among another's
        // children is refused. The drawing itself is complete at the start tag, as all of it comes
        // from attributes.
        if (m_path)
            ThrowSvgError("start_element: Nested path");
        m_renderer.BeginPath();
        ParsePath(attributes);
        m_renderer.EndPath();
        m_path = true;
    } else if (std::strcmp(name, "rect") == 0) {
        ParseRect(attributes);
    } else if (std::strcmp(name, "line") == 0) {
        ParseLine(attributes);
    } else if (std::strcmp(name, "polyline") == 0) {
        ParsePoly(attributes, false);
    } else if (std::strcmp(name, "polygon") == 0) {
        ParsePoly(attributes, true);
    }
    // anything else, the root's size and view box too, means nothing; its children still count
}

void CSvgParser::EndElement(const char* name)
{
    if (std::strcmp(name, "title") == 0)
        m_title = false;
    else if (std::strcmp(name, "g") == 0)
        m_renderer.PopAttributes();
    else if (std::strcmp(name, "path") == 0)
        m_path = false;
}

// Serves paths as well as groups, so an id on either can bring in a country colour; the other
// shapes go straight to ParseAttribute, where an id has no effect. The order of attributes
// matters: a fill written before the id is replaced by the table's colour.
void CSvgParser::ParseGroupAttribute(std::string_view name, std::string_view value)
{
    if (name == "style") {
        ParseStyle(value);
    } else if (name == "id") {
        // the country's colour; an attribute after it may still override it
        if (m_table && value.size() == 2) {
            const auto it = m_table->find(CountryFillKey(value[0], value[1]));
            if (it != m_table->end())
                ParseAttribute("fill", it->second);
        }
    } else {
        ParseAttribute(name, value);
    }
}

// Names not listed here are ignored. "none" is tested before the colour parser, since it switches
// painting off rather than naming a colour.
void CSvgParser::ParseAttribute(std::string_view name, std::string_view value)
{
    if (name == "style") {
        ParseStyle(value);
    } else if (name == "fill") {
        if (value == "none")
            m_renderer.SetFillNone();
        else
            m_renderer.SetFill(ParseSvgColor(value));
    } else if (name == "fill-opacity") {
        m_renderer.SetFillOpacity(ReadSvgNumber(value));
    } else if (name == "stroke") {
        if (value == "none")
            m_renderer.SetStrokeNone();
        else
            m_renderer.SetStroke(ParseSvgColor(value));
    } else if (name == "stroke-width") {
        m_renderer.SetStrokeWidth(ReadSvgNumber(value));
    } else if (name == "stroke-linecap") {
        SvgLineCap cap;
        // An unknown keyword leaves the line cap as it was; the joins below work the same way.
        if (FindKeyword(value, kLineCaps, cap))
            m_renderer.SetLineCap(cap);
    } else if (name == "stroke-linejoin") {
        SvgLineJoin join;
        if (FindKeyword(value, kLineJoins, join))
            m_renderer.SetLineJoin(join);
    } else if (name == "stroke-miterlimit") {
        m_renderer.SetMiterLimit(ReadSvgNumber(value));
    } else if (name == "stroke-opacity") {
        m_renderer.SetStrokeOpacity(ReadSvgNumber(value));
    } else if (name == "transform") {
        ApplySvgTransform(value, m_renderer.CurrentTransform());
    }
}

// "name: value; ..." with blanks (and colons) trimmed around names and values.
void CSvgParser::ParseStyle(std::string_view style)
{
    size_t start = 0;
    // The last declaration needs no semicolon: its end is the text's size, so start becomes size +
    // 1 and the loop ends.
    while (start <= style.size()) {
        size_t end = style.find(';', start);
        if (end == std::string_view::npos)
            end = style.size();
        const std::string_view declaration = Trim(style.substr(start, end - start), false);
        // Moved on before the empty check, or an empty declaration such as the one in ";;" would
        // be read forever.
        start = end + 1;
        if (declaration.empty())
            continue;
        const size_t colon = declaration.find(':');
        const std::string_view name = Trim(declaration.substr(0, colon), true);
        // The value is cut from the colon itself, which Trim then removes with the blanks: "stroke
        // : red" gives "stroke" and "red". Without a colon the whole declaration is the name and
        // the value is empty.
        const std::string_view value =
            colon == std::string_view::npos ? std::string_view() : Trim(declaration.substr(colon), true);
        ParseAttribute(name, value);
    }
}

// StartElement has already opened the path and closes it afterwards, unlike ParseRect, ParseLine
// and ParsePoly, which do both themselves.
void CSvgParser::ParsePath(const char** attributes)
{
    for (size_t i = 0; attributes[i]; i += 2) {
        if (std::strcmp(attributes[i], "d") == 0)
            ParsePathData(attributes[i + 1]);
        else
            ParseGroupAttribute(attributes[i], attributes[i + 1]);
    }
}

namespace {

// How many numbers a path command takes; -1 for a letter that is no command.
int PathNumberCount(char command)
{
    // Expects the upper-case letter; ParsePathData folds the case first and keeps it as the
    // relative flag.
    switch (command) {
    case 'H':
    case 'V': return 1;
    case 'M':
    case 'L':
    case 'T': return 2;
    case 'Q':
    case 'S': return 4;
    case 'C': return 6;
    case 'Z': return 0;
    default: return -1;
    }
}

} // namespace

// Numbers after a command without a new letter repeat it.
void CSvgParser::ParsePathData(std::string_view data)
{
    CSvgPathTokenizer& tok = m_tokenizer;
    tok.SetText(data);
    while (tok.Next()) {
        const char cmd = tok.LastCommand();
        const bool rel = cmd >= 'a' && cmd <= 'z';
        const char upper = rel ? static_cast<char>(cmd - 'a' + 'A') : cmd;
        // Tested ahead of the count so that arcs get their own message instead of being called
        // invalid.
        if (upper == 'A')
            ThrowSvgError("parse_path: Command A: NOT IMPLEMENTED YET");
        const int count = PathNumberCount(upper);
        if (count < 0)
            ThrowSvgError("parse_path: Invalid Command %c", cmd);
        double a[6];
        // Next has already read a command's first number, so the loop fetches only the rest: five
        // more for C, none for H. "l 1 2 3 4" thus takes two rounds and draws two lines. For Z the
        // value is stored but not used.
        a[0] = tok.LastNumber();
        for (int i = 1; i < count; ++i)
            a[i] = tok.NextNumber(cmd);
        switch (upper) {
        case 'M': m_renderer.MoveTo(a[0], a[1], rel); break;
        case 'L': m_renderer.LineTo(a[0], a[1], rel); break;
        case 'H': m_renderer.HorizontalLineTo(a[0], rel); break;
        case 'V': m_renderer.VerticalLineTo(a[0], rel); break;
        case 'Q': m_renderer.Curve3(a[0], a[1], a[2], a[3], rel); break;
        case 'T': m_renderer.SmoothCurve3(a[0], a[1], rel); break;
        case 'C': m_renderer.Curve4(a[0], a[1], a[2], a[3], a[4], a[5], rel); break;
        case 'S': m_renderer.SmoothCurve4(a[0], a[1], a[2], a[3], rel); break;
        // Only Z arrives here, as every letter without a count was refused above.
        default: m_renderer.ClosePolygon(); break;
        }
    }
}

void CSvgParser::ParseRect(const char** attributes)
{
    // Attributes that are absent count as 0, so a rect without a width or height adds no corners.
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;
    m_renderer.BeginPath();
    for (size_t i = 0; attributes[i]; i += 2) {
        const std::string_view name = attributes[i];
        const std::string_view value = attributes[i + 1];
        if (name == "x")
            x = ReadSvgNumber(value);
        else if (name == "y")
            y = ReadSvgNumber(value);
        else if (name == "width")
            w = ReadSvgNumber(value);
        else if (name == "height")
            h = ReadSvgNumber(value);
        else
            ParseAttribute(name, value);
    }
    // The corners wait until all attributes are read, since these may come in any order. Position
    // 10, 20 with size 30 x 40 gives 10,20, then 40,20, then 40,60, then 10,60. A zero size skips
    // the sign checks too, but the path is still ended below.
    if (w != 0.0 && h != 0.0) {
        if (w < 0.0)
            ThrowSvgError("parse_rect: Invalid width: %f", w);
        if (h < 0.0)
            ThrowSvgError("parse_rect: Invalid height: %f", h);
        m_renderer.MoveTo(x, y, false);
        m_renderer.LineTo(x + w, y, false);
        m_renderer.LineTo(x + w, y + h, false);
        m_renderer.LineTo(x, y + h, false);
        m_renderer.ClosePolygon();
    }
    m_renderer.EndPath();
}

void CSvgParser::ParseLine(const char** attributes)
{
    double p[4] = {0.0, 0.0, 0.0, 0.0};
    static const char* const kNames[] = {"x1", "y1", "x2", "y2"};
    m_renderer.BeginPath();
    for (size_t i = 0; attributes[i]; i += 2) {
        const std::string_view name = attributes[i];
        // The string_view on one side makes this a comparison of text, not of pointers. The place
        // in kNames is also the slot in p: y1 goes to p[1], x2 to p[2].
        const auto* known = std::find(std::begin(kNames), std::end(kNames), name);
        if (known != std::end(kNames))
            p[known - std::begin(kNames)] = ReadSvgNumber(attributes[i + 1]);
        else
            ParseAttribute(name, attributes[i + 1]);
    }
    m_renderer.MoveTo(p[0], p[1], false);
    m_renderer.LineTo(p[2], p[3], false);
    m_renderer.EndPath();
}

void CSvgParser::ParsePoly(const char** attributes, bool close)
{
    m_renderer.BeginPath();
    for (size_t i = 0; attributes[i]; i += 2) {
        if (std::strcmp(attributes[i], "points") != 0) {
            ParseAttribute(attributes[i], attributes[i + 1]);
            continue;
        }
        CSvgPathTokenizer& tok = m_tokenizer;
        tok.SetText(attributes[i + 1]);
        if (!tok.Next())
            ThrowSvgError("parse_poly: Too few coordinates");
        // Kept aside because the next call to Next replaces LastNumber.
        const double x = tok.LastNumber();
        if (!tok.Next())
            ThrowSvgError("parse_poly: Too few coordinates");
        m_renderer.MoveTo(x, tok.LastNumber(), false);
        // Numbers are taken in pairs: "10,20 30,40" moves to 10,20 and draws a line to 30,40. A
        // number left without a partner is an error, not dropped.
        while (tok.Next()) {
            const double px = tok.LastNumber();
            if (!tok.Next())
                ThrowSvgError("parse_poly: Odd number of coordinates");
            m_renderer.LineTo(px, tok.LastNumber(), false);
        }
    }
    // The closing edge is the only difference between a polygon and a polyline.
    if (close)
        m_renderer.ClosePolygon();
    m_renderer.EndPath();
}

} // namespace vr
