#pragma once
// Helpers every catalogue object uses for search, the information bar's summary lines and the
// caption-and-value pairs of its HTML view.
//
// Property pairs are HTML: the pair helpers escape a plain caption and value once where they
// enter the pair, and markup the program made goes in through AddPropertyHtmlPair as it is, so
// the view puts pairs into its page unchanged.
#include "base/CompactText.h"

#include <wx/string.h>

#include <vector>

namespace vr {

using CStringArray = std::vector<wxString>;

// Whether `part` occurs in `text`: exactly with `caseSensitive`, else both lower-cased first.
bool TextContains(const wxString& text, const wxString& part, bool caseSensitive);
// The same for a stored text, read in place without a wxString copy where the part is ASCII.
bool TextContains(const CText& text, const wxString& part, bool caseSensitive);

// Appends "caption: value" on one line while `lines` holds fewer than `maxCount`; nothing for an
// empty value. The caption loses its "&" and trailing ":"; line breaks and tabs become blanks,
// double blanks are folded once, the line is trimmed.
void AddSummaryLine(CStringArray& lines, size_t maxCount, const wxString& caption,
                    const wxString& value);
// The same with the interface text of `textId` as caption.
void AddSummaryLineById(CStringArray& lines, size_t maxCount, unsigned textId,
                        const wxString& value);

// A plain caption and value, escaped, the value cut as the program's pages show it (ShownValue).
// Added when `showEmpty` is set, or when the value is not empty and is not "n/a" (in any case).
void AddPropertyPair(CStringArray& names, CStringArray& values, bool showEmpty,
                     const wxString& caption, const wxString& value);
// The same for a value that is markup the program made (a comment's HTML, link anchors).
void AddPropertyHtmlPair(CStringArray& names, CStringArray& values, bool showEmpty,
                         const wxString& caption, const wxString& html);
// "%ld" of the number; added when `showEmpty` is set or the number is not 0.
void AddPropertyPairNumber(CStringArray& names, CStringArray& values, bool showEmpty,
                           const wxString& caption, long number);

// A column's title as a caption: "&" and trailing ":" removed, trimmed.
wxString GetListColumnTitle(unsigned columnId);

// Orders the pairs by name (exact comparison) with an exchange sort that never exchanges equal
// names; a view has a few dozen pairs.
void SortPropertyPairsByName(CStringArray& names, CStringArray& values);

} // namespace vr
