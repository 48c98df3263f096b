// The rich-text editor's buffer built from styled paragraphs and read back into them.
#include "controls/RichTextRtf.h"

#include "model/RichComment.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>

#include <cmath>

namespace vr {

namespace {

// wx keeps indents in tenths of a millimetre, RTF in twips (1/1440 inch). A value read from the
// editor survives the way there and back; twips take the nearest tenth of a millimetre.
constexpr double kTwipsPerTenthMm = 1440.0 / 254.0;

// Half an inch, 720 twips, gives 127 tenths, and 127 gives 720 again. A finer value may shift: 100
// twips is 17.64 tenths, kept as 18, which comes back as 102.
int TwipsToTenthMm(int twips) { return static_cast<int>(std::lround(twips / kTwipsPerTenthMm)); }
int TenthMmToTwips(int tenths) { return static_cast<int>(std::lround(tenths * kTwipsPerTenthMm)); }

// Sets just the attributes the style carries, so whatever it leaves out falls to the paragraph's
// or the editor's own style. StyleOf is the way back and relies on the same "has" tests.
wxRichTextAttr CharAttr(const CRtfCharStyle& style)
{
    wxRichTextAttr attr;
    if (style.bold)
        attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    if (style.italic)
        attr.SetFontStyle(wxFONTSTYLE_ITALIC);
    if (style.underline)
        attr.SetFontUnderlined(true);
    if (style.strike) {
        // Two masks are needed: the flags tell which effects the attribute speaks about, the
        // effects tell which of them are on. StyleOf tests both.
        attr.SetTextEffects(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
        attr.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    }
    // An odd count loses its half: 21 half-points become 10 points and are read back as 20. The
    // lower bound keeps 1 half-point from becoming size 0.
    if (style.halfPoints > 0)
        attr.SetFontPointSize(std::max(1, style.halfPoints / 2)); // wx keeps whole points
    if (!style.face.empty())
        attr.SetFontFaceName(style.face);
    // Red sits in the lowest byte, blue in the third: 0xFF8000 is red 0, green 128, blue 255.
    // StyleOf packs the bytes in the same order.
    if (style.hasColor)
        attr.SetTextColour(wxColour(style.color & 0xFF, (style.color >> 8) & 0xFF, (style.color >> 16) & 0xFF));
    return attr;
}

CRtfCharStyle StyleOf(const wxRichTextAttr& attr)
{
    CRtfCharStyle style;
    // Weights above bold count as bold, and below any style other than normal counts as italic, so
    // a slanted font does too.
    style.bold = attr.HasFontWeight() && attr.GetFontWeight() >= wxFONTWEIGHT_BOLD;
    style.italic = attr.HasFontItalic() && attr.GetFontStyle() != wxFONTSTYLE_NORMAL;
    style.underline = attr.HasFontUnderlined() && attr.GetFontUnderlined();
    style.strike = attr.HasTextEffects() && (attr.GetTextEffectFlags() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH) &&
                   (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    if (attr.HasFontPointSize() && attr.GetFontSize() > 0)
        style.halfPoints = attr.GetFontSize() * 2;
    if (attr.HasFontFaceName())
        style.face = attr.GetFontFaceName();
    if (attr.HasTextColour() && attr.GetTextColour().IsOk()) {
        const wxColour& c = attr.GetTextColour();
        style.hasColor = true;
        style.color = c.Red() | (static_cast<uint32_t>(c.Green()) << 8) | (static_cast<uint32_t>(c.Blue()) << 16);
    }
    return style;
}

wxRichTextAttr ParagraphAttr(const CRtfParagraph& paragraph)
{
    wxRichTextAttr attr;
    switch (paragraph.align) {
    case RtfAlign::Left: break;
    case RtfAlign::Center: attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); break;
    case RtfAlign::Right: attr.SetAlignment(wxTEXT_ALIGNMENT_RIGHT); break;
    case RtfAlign::Justify: attr.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED); break;
    }
    // wx: the first line at the left indent, the others at the sub-indent relative to it; RTF:
    // all lines at the left indent, the first moved by its own indent.
    if (paragraph.leftIndent || paragraph.firstIndent) {
        // With a left indent of 1440 twips and a first indent of -720, sub is 127 and the left
        // indent 254 - 127 = 127: the first line starts at 127 tenths, the others at 127 + 127 =
        // 254.
        const int sub = -TwipsToTenthMm(paragraph.firstIndent);
        attr.SetLeftIndent(TwipsToTenthMm(paragraph.leftIndent) - sub, sub);
    }
    if (paragraph.rightIndent)
        attr.SetRightIndent(TwipsToTenthMm(paragraph.rightIndent));
    return attr;
}

void ReadParagraphAttr(const wxRichTextAttr& attr, CRtfParagraph& paragraph)
{
    if (attr.HasAlignment()) {
        switch (attr.GetAlignment()) {
        case wxTEXT_ALIGNMENT_CENTRE: paragraph.align = RtfAlign::Center; break;
        case wxTEXT_ALIGNMENT_RIGHT: paragraph.align = RtfAlign::Right; break;
        case wxTEXT_ALIGNMENT_JUSTIFIED: paragraph.align = RtfAlign::Justify; break;
        default: paragraph.align = RtfAlign::Left; break;
        }
    }
    if (attr.HasLeftIndent()) {
        // Reverses ParagraphAttr: left 127 and sub-indent 127 give 254 tenths, so 1440 twips, and
        // a first indent of -127 tenths, so -720 twips.
        paragraph.leftIndent = TenthMmToTwips(attr.GetLeftIndent() + attr.GetLeftSubIndent());
        paragraph.firstIndent = TenthMmToTwips(-attr.GetLeftSubIndent());
    }
    if (attr.HasRightIndent())
        paragraph.rightIndent = TenthMmToTwips(attr.GetRightIndent());
}

} // namespace

void StyledTextToRichText(const CRtfStyledText& text, wxRichTextCtrl& ctrl)
{
    wxRichTextBuffer& buffer = ctrl.GetBuffer();
    // The reset leaves one empty paragraph. It stays when there is nothing to show; otherwise
    // Clear removes it, or it would stand as a blank line before the text.
    buffer.ResetAndClearCommands();
    if (!text.paragraphs.empty())
        buffer.Clear();
    for (const CRtfParagraph& source : text.paragraphs) {
        wxRichTextAttr paraAttr = ParagraphAttr(source);
        // The buffer owns the paragraph once it is appended, and the paragraph owns its text
        // objects, so nothing is deleted here.
        auto* paragraph = new wxRichTextParagraph(&buffer, &paraAttr);
        for (const CRtfRun& run : source.runs) {
            if (run.text.empty())
                continue;
            wxString shown = run.text;
            shown.Replace(wxS("\n"), wxString(wxRichTextLineBreakChar));
            wxRichTextAttr charAttr = CharAttr(run.style);
            paragraph->AppendChild(new wxRichTextPlainText(shown, paragraph, &charAttr));
        }
        // An empty paragraph still gets a text object of no length, so that it has a line of its
        // own where the caret can stand.
        if (paragraph->GetChildCount() == 0) {
            wxRichTextAttr none;
            paragraph->AppendChild(new wxRichTextPlainText(wxEmptyString, paragraph, &none));
        }
        buffer.AppendChild(paragraph);
    }
    // The children were appended directly, so their character positions must be computed before
    // the caret is placed and the text laid out.
    buffer.UpdateRanges();
    buffer.Invalidate(wxRICHTEXT_ALL);
    ctrl.SetInsertionPoint(0);
    ctrl.SelectNone();
    ctrl.LayoutContent();
    ctrl.Refresh(false);
    // Filling the editor is no edit: the modified mark goes, and so do the undo steps, which would
    // refer to the former content.
    ctrl.DiscardEdits();
    if (wxCommandProcessor* commands = buffer.GetCommandProcessor())
        commands->ClearCommands();
}

CRtfStyledText RichTextToStyledText(const wxRichTextCtrl& ctrl)
{
    CRtfStyledText out;
    for (const wxRichTextObject* object : ctrl.GetBuffer().GetChildren()) {
        const auto* source = wxDynamicCast(object, wxRichTextParagraph);
        if (!source)
            continue;
        CRtfParagraph paragraph;
        ReadParagraphAttr(source->GetAttributes(), paragraph);
        for (const wxRichTextObject* child : source->GetChildren()) {
            const auto* plain = wxDynamicCast(child, wxRichTextPlainText);
            if (!plain || plain->GetText().empty())
                continue; // pictures and other objects have no place in the comment
            // Character formatting the paragraph carries counts for its text.
            wxRichTextAttr attr = source->GetAttributes();
            // The paragraph's attributes come first and the text's own override them. The buffer's
            // basic style is not taken in, so text in the editor's default font gives a run that
            // names no font.
            attr.Apply(plain->GetAttributes());
            const CRtfCharStyle style = StyleOf(attr);
            wxString text = plain->GetText();
            text.Replace(wxString(wxRichTextLineBreakChar), wxS("\n"));
            // Neighbouring pieces of equal style become one run. A paragraph without text ends
            // with no runs but is still added, which keeps blank lines.
            if (!paragraph.runs.empty() && paragraph.runs.back().style == style)
                paragraph.runs.back().text += text;
            else
                paragraph.runs.push_back({text, style});
        }
        out.paragraphs.push_back(std::move(paragraph));
    }
    return out;
}

void SetRichTextComment(wxRichTextCtrl& ctrl, const wxString& comment)
{
    CRtfStyledText text;
    // Plain text replaces whatever a failed parse may have left in the result.
    if (!CRichComment::IsRtfText(comment) || !RtfToStyledText(comment, text))
        text = PlainToStyledText(comment);
    StyledTextToRichText(text, ctrl);
}

wxString GetRichTextRtf(const wxRichTextCtrl& ctrl) { return StyledTextToRtf(RichTextToStyledText(ctrl)); }

} // namespace vr
