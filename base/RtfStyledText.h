#pragma once
// Rich comments as styled paragraphs: what the rich-text editor shows. Read from RTF (the
// program's own and what other programs wrote) and written back as RTF that the program's
// readers and other programs read.
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace vr {

struct CRtfCharStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int halfPoints = 0; // the font size in half points; 0 for the default size
    wxString face;      // empty for the default font
    bool hasColor = false;
    uint32_t color = 0; // 0x00BBGGRR, when hasColor

    bool operator==(const CRtfCharStyle&) const = default;
};

struct CRtfRun
{
    wxString text; // '\t' a tab, '\n' a line break inside the paragraph
    CRtfCharStyle style;
};

enum class RtfAlign { Left, Center, Right, Justify };

struct CRtfParagraph
{
    std::vector<CRtfRun> runs;
    RtfAlign align = RtfAlign::Left;
    // In twips; the first line's indent is relative to the left one and may be negative.
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
};

struct CRtfStyledText
{
    std::vector<CRtfParagraph> paragraphs;
};

// Reads an RTF document into paragraphs of styled runs, neighbouring runs of one style joined.
// The "\deff" font reads as the default face "", "\cf0" and colours outside the table as no
// colour; "\'hh" is decoded by the font's character set or the document's code page. A last
// "\par" with nothing after it opens no empty paragraph. False, with `out` emptied, where
// RtfToPlainText fails too (unbalanced braces, a bad escape, too deep nesting).
bool RtfToStyledText(const wxString& rtf, CRtfStyledText& out);
// A plain text as unstyled paragraphs, one per line ("\r\n", "\n" or "\r").
CRtfStyledText PlainToStyledText(const wxString& text);
// The plain text of the paragraphs, joined by "\n".
wxString StyledToPlainText(const CRtfStyledText& text);
// An RTF document of the paragraphs, Windows-1252 with "\uN" for the other characters and the
// formatting switched in the body (no groups): RtfToStyledText reads it back to the same
// paragraphs (an empty list as one empty paragraph), RtfToPlainText to StyledToPlainText's text.
wxString StyledTextToRtf(const CRtfStyledText& text);

} // namespace vr
