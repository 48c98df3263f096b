/*
 * Turns captions and values into the two shapes the catalogue objects hand out: single summary
 * lines, and parallel lists of HTML names and values. Each add function tests first and then
 * appends to both lists together, so index i of one list belongs to index i of the other. Sorting
 * keeps that pairing by moving name and value in step.
 */
#include "model/CatalogHelpers.h"

#include "base/NumberFormat.h"

#include "base/LangString.h"
#include "model/HtmlTemplate.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace vr {

namespace {

// "&" removed, then trailing ":" (and the blanks around them), trimmed.
wxString CleanCaption(const wxString& caption)
{
    wxString s = caption;
    s.Replace(wxS("&"), wxString());
    s.Trim(true);
    // Blanks are trimmed again after each colon, so "&Price : " goes through "Price :" and "Price
    // " to "Price".
    while (!s.empty() && s.Last() == ':') {
        s.RemoveLast();
        s.Trim(true);
    }
    s.Trim(false);
    return s;
}

bool IsShownValue(const wxString& value)
{
    return !value.empty() && !value.IsSameAs(wxS("n/a"), false);
}

} // namespace

void AddSummaryLine(CStringArray& lines, size_t maxCount, const wxString& caption,
                    const wxString& value)
{
    if (lines.size() >= maxCount || value.empty())
        return;
    wxString line;
    if (!caption.empty())
        line = CleanCaption(caption) + wxS(": ");
    line += value;
    // The pair goes first so that a Windows line break becomes one blank; replacing the line feed
    // alone would leave the carriage return behind.
    line.Replace(wxS("\r\n"), wxS(" "));
    line.Replace(wxS("\t"), wxS(" "));
    line.Replace(wxS("\n"), wxS(" "));
    // one pass: four blanks become two
    line.Replace(wxS("  "), wxS(" "));
    line.Trim(true).Trim(false);
    lines.push_back(line);
}

void AddSummaryLineById(CStringArray& lines, size_t maxCount, unsigned textId,
                        const wxString& value)
{
    // Tested here as well so that a full list costs no text lookup.
    if (lines.size() >= maxCount)
        return;
    AddSummaryLine(lines, maxCount, CLangString(textId).GetText(), value);
}

void AddPropertyHtmlPair(CStringArray& names, CStringArray& values, bool showEmpty,
                         const wxString& caption, const wxString& html)
{
    if (!showEmpty && !IsShownValue(html))
        return;
    names.push_back(CHtmlTemplate::PrepareHtmlValue(caption));
    values.push_back(html);
}

void AddPropertyPair(CStringArray& names, CStringArray& values, bool showEmpty,
                     const wxString& caption, const wxString& value)
{
    if (!showEmpty && !IsShownValue(value))
        return;
    names.push_back(CHtmlTemplate::PrepareHtmlValue(caption));
    // Cut first, escaped second: a cut in escaped text could fall inside an entity.
    values.push_back(CHtmlTemplate::PrepareHtmlValue(ShownValue(value)));
}

void AddPropertyPairNumber(CStringArray& names, CStringArray& values, bool showEmpty,
                           const wxString& caption, long number)
{
    if (!showEmpty && number == 0)
        return;
    names.push_back(CHtmlTemplate::PrepareHtmlValue(caption));
    values.push_back(wxString::Format(wxS("%ld"), number));
}

wxString GetListColumnTitle(unsigned columnId)
{
    return CleanCaption(GetColumnTitle(columnId));
}

void SortPropertyPairsByName(CStringArray& names, CStringArray& values)
{
    const size_t n = std::min(names.size(), values.size());
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // Names were escaped when added, so the order is that of the escaped text.
            if (names[i].Cmp(names[j]) > 0) {
                // wxString's own swap: std::swap would copy both texts three times
                names[i].swap(names[j]);
                values[i].swap(values[j]);
            }
        }
    }
}

} // namespace vr
