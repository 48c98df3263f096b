#pragma once
// Reads a map document (groups, paths, rectangles, lines, polylines, polygons, presentation
// attributes, inline styles and transform lists) into a path renderer. An element whose id is
// a country code of the country fill table is filled with that table's colour.
#include "imaging/SvgPath.h"

#include <cstdint>
#include <map>
#include <string_view>

namespace vr {

// Country key (see CountryFillKey) -> one of the fill texts of the map's levels.
using CountryFillTable = std::map<int32_t, const char*>;

// The key of a two-letter code c0 c1: c1 x 300 + c0, both taken as signed 8-bit values.
int32_t CountryFillKey(char c0, char c1);

class CSvgParser
{
public:
    // Without a table no element gets a country colour.
    CSvgParser(CSvgPathRenderer& renderer, const CountryFillTable* table) : m_renderer(renderer), m_table(table) {}

    // The whole document in one go; throws CSvgError with the first fault.
    void Parse(std::string_view text);

    // expat's callbacks
    void StartElement(const char* name, const char** attributes);
    void EndElement(const char* name);

private:
    void ParseAttribute(std::string_view name, std::string_view value);
    void ParseStyle(std::string_view style);
    // The rules of `g` and of a path's attributes other than "d": style, id, then the single ones.
    void ParseGroupAttribute(std::string_view name, std::string_view value);
    void ParsePathData(std::string_view data);
    void ParsePath(const char** attributes);
    void ParseRect(const char** attributes);
    void ParseLine(const char** attributes);
    void ParsePoly(const char** attributes, bool close);

    CSvgPathRenderer& m_renderer;
    const CountryFillTable* m_table;
    CSvgPathTokenizer m_tokenizer;
    bool m_title = false;
    bool m_path = false;
};

} // namespace vr
