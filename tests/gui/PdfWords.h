#pragma once
// The words of a printed PDF page, read by poppler's pdftotext.
#include "tests/common/TestUtil.h"

#include <wx/string.h>

#include <regex>
#include <string>
#include <vector>

namespace vrtest {

// A word of a PDF page as `pdftotext -bbox` places it, in points from the page's top left corner.
struct PdfWord
{
    double xMin, yMin, xMax;
    std::string text;
};

inline std::vector<PdfWord> PdfWords(const wxString& pdf, int page)
{
    const std::string boxes =
        CommandOutput(wxString::Format(wxS("pdftotext -bbox -f %d -l %d '%s' -"), page, page, pdf));
    const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
    std::vector<PdfWord> words;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), (*it)[4]});
    return words;
}

} // namespace vrtest
