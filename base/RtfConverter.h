#pragma once
// The RTF of rich comments as plain text and as HTML. Both converters keep their state in the
// call or the object, so they can run on any thread.
#include <wx/arrstr.h>
#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vr {

// Groups nested deeper than this make either converter give up (false, or no HTML).
inline constexpr int kMaxRtfGroupDepth = 256;

// The characters of the RTF document's normal text: "\par" and "\line" give LF, "\tab" TAB,
// "\'hh" a character of the "\ansicpgN" code page (Windows-1252 when none or unknown), "\uN" a
// Unicode character (its fallback skipped as "\ucN" says);
// destinations such as the font table, pictures and "\*" groups give nothing. On a parse error
// (unbalanced braces, a bad hexadecimal escape, a truncated control word, too deep nesting)
// `out` is emptied and the result is false.
bool RtfToPlainText(const wxString& rtf, wxString& out);
// RtfToPlainText from and into UTF-8 (`rtf` must be well-formed), with "\r" put before each line
// feed that does not follow one when `crLf` is set. Also false when the text holds a surrogate or
// a value above U+10FFFF, which UTF-8 cannot carry.
bool RtfToPlainTextUtf8(std::string_view rtf, std::string& out, bool crLf);
// Whether RtfToPlainText fails or gives a character other than a line break, tab or blank; the
// reading stops at the first such character. `utf8` must be well-formed UTF-8.
bool RtfHasVisibleText(std::string_view utf8);

// How the program wraps a plain comment as RTF: this, the text with "\\", "\{" and "\}" escaped
// and each line break as "\par ", and "}".
inline constexpr std::string_view kOwnRtfStart = "{\\rtf1\\deftab708\\pard\\plain ";

// An RTF text of exactly that shape read without the full readers, in UTF-8 (the exports read
// every comment): what RtfToPlainText gives, with `lineBreak` for each "\par", and what
// CRtfHtmlConverter::GetHtml gives. False for a text of any other shape, left to the full
// readers; `out` then holds nothing useful. `rtf` must be well-formed UTF-8.
bool OwnRtfToPlainText(std::string_view rtf, std::string& out, std::string_view lineBreak = "\n");
bool OwnRtfToHtml(std::string_view rtf, std::string& out);

// An integer as "%d".
wxString IntToDecimalText(int value);
// The leading decimal number of a text (blanks and a sign allowed before it, as strtol reads
// it); 0 when there is none, clamped to the int range.
int DecimalTextToInt(const wxString& text);
// The parts between ";" separators; the part after the last ";" is included even when empty.
wxArrayString SplitAtSemicolons(const wxString& text);

struct CRtfGroup; // one group of the RTF text, defined with the converter

// Turns the body of an RTF document into HTML: b, i, u, s, line breaks, paragraphs with alignment,
// and font tags with size, face and colour ("\plain" closes the first four and restores the
// font). Text taken from the RTF is HTML-escaped; tags still open at the end
// stay open (the callers trim and embed the result).
class CRtfHtmlConverter
{
public:
    // Mode 0 converts; mode 1 leaves every input unconverted (empty HTML).
    explicit CRtfHtmlConverter(int mode);
    ~CRtfHtmlConverter();
    CRtfHtmlConverter(const CRtfHtmlConverter&) = delete;
    CRtfHtmlConverter& operator=(const CRtfHtmlConverter&) = delete;

    // In mode 0 keeps the text and converts it; in mode 1 does nothing.
    void SetRtf(const wxString& rtf);
    // The HTML of the last conversion; empty when nothing was converted.
    const wxString& GetHtml() const { return m_html; }
    // Converts the kept RTF text; false (and no HTML) when it is not an RTF document or its
    // groups nest deeper than kMaxRtfGroupDepth.
    bool Convert();

    // The first option: 1 after construction; rich comments set it to 0 before converting.
    // The conversion is the same either way.
    void SetFirstOption(int value) { m_firstOption = value; }
    int GetFirstOption() const { return m_firstOption; }

    int GetMode() const { return m_mode; }
    // The code page named by "\ansicpgN" of the last conversion ("1252" when none).
    const wxString& GetCodePage() const { return m_codePage; }
    // The colour table of the last conversion as 0x00BBGGRR values, in table order.
    const std::vector<uint32_t>& GetColorTable() const { return m_colors; }
    // The font table of the last conversion: control word ("f0") to face name.
    const std::map<wxString, wxString>& GetFontMap() const { return m_fontMap; }

private:
    enum class ItemKind { OpenTag, CloseTag, Text, Undecided };
    struct Item
    {
        ItemKind kind = ItemKind::Undecided;
        wxString text; // tag name, or HTML text ready for output
        std::vector<std::pair<wxString, wxString>> attributes; // in output order
    };
    struct BodyScan;

    void ResetTables();
    bool BuildGroupTree();
    void ReadHeader();
    void ConvertBody();
    void ConvertWord(std::wstring_view word, BodyScan& scan);
    void AddTag(ItemKind kind, const wxString& name);
    void AddText(const wxString& html);
    void AddParagraph();
    void AddFontTag();
    void ResetCharacterFormat();
    void WriteItems();

    static constexpr const wxChar* kStyleTags[] = {wxS("b"), wxS("i"), wxS("u"), wxS("s")};

    int m_mode;
    int m_firstOption = 1;
    wxString m_rtf;
    wxString m_html;
    wxString m_codePage;
    std::shared_ptr<CRtfGroup> m_root;
    wxString m_fontSize;
    wxString m_fontFace;
    wxString m_fontColor;
    std::map<wxString, wxString> m_fontMap;
    std::vector<uint32_t> m_colors;
    std::vector<Item> m_items;
    std::array<bool, std::size(kStyleTags)> m_styleTagOpen{}; // the last b, i, u, s tag opened
    // Where the last p tag, the last open p tag and the last font tag are among the items, so
    // "\par", alignment and font changes need not search backwards.
    ptrdiff_t m_lastParaTag = -1;
    ptrdiff_t m_lastOpenPara = -1;
    ptrdiff_t m_lastFontTag = -1;
};

} // namespace vr
