// The rich-text editor filled from RTF and read back as RTF.
#include "controls/RichTextRtf.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

using namespace vr;
using namespace vrtest;

namespace {

wxString U8(const char* s) { return wxString::FromUTF8(s); }

// Two editors share one frame: a test types into or fills the first and may pass its RTF on to the
// second. The second has seen nothing else, so formatting lost in the RTF cannot be hidden by
// state left in the control.
class RichTextRtfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("rich text"), wxPoint(40, 40), wxSize(500, 400));
        // Both editors are children of the frame, which destroys them along with itself; that is
        // why TearDown handles the frame alone.
        first = new wxRichTextCtrl(frame, wxID_ANY, wxString(), wxPoint(0, 0), wxSize(500, 200));
        second = new wxRichTextCtrl(frame, wxID_ANY, wxString(), wxPoint(0, 200), wxSize(500, 200));
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
    }
    void TearDown() override
    {
        // Destroy on a top-level window only schedules the deletion, so events are pumped until it
        // has really gone.
        frame->Destroy();
        PumpUntilGone(frame);
    }

    // Whether the editor's content may be undone (a fill must leave nothing to undo).
    static bool HasUndo(wxRichTextCtrl& ctrl) { return ctrl.CanUndo(); }

    wxFrame* frame = nullptr;
    wxRichTextCtrl* first = nullptr;
    wxRichTextCtrl* second = nullptr;
};

CRtfCharStyle Styled(bool b, bool i, bool u, int rgb = -1, int halfPoints = 0, const char* face = "")
{
    CRtfCharStyle s;
    s.bold = b;
    s.italic = i;
    s.underline = u;
    // A negative rgb means no colour at all. Zero is still an explicit black, which differs from
    // having no colour.
    s.hasColor = rgb >= 0;
    s.color = rgb >= 0 ? static_cast<uint32_t>(rgb) : 0;
    s.halfPoints = halfPoints;
    s.face = U8(face);
    return s;
}

// The ASSERT checks guard the indexing below them, but they leave only this function: after a
// mismatch in counts the calling test carries on.
void ExpectSame(const CRtfStyledText& a, const CRtfStyledText& b)
{
    ASSERT_EQ(a.paragraphs.size(), b.paragraphs.size()) << StyledToPlainText(a) << " / " << StyledToPlainText(b);
    for (size_t p = 0; p < a.paragraphs.size(); ++p) {
        const CRtfParagraph& x = a.paragraphs[p];
        const CRtfParagraph& y = b.paragraphs[p];
        EXPECT_EQ(x.align, y.align) << p;
        EXPECT_EQ(x.leftIndent, y.leftIndent) << p;
        EXPECT_EQ(x.rightIndent, y.rightIndent) << p;
        EXPECT_EQ(x.firstIndent, y.firstIndent) << p;
        // Brackets around each run show in a failure message where two equal texts were split
        // differently, as in "[ab][c]" against "[abc]".
        auto runs = [](const CRtfParagraph& para) {
            wxString out;
            for (const CRtfRun& run : para.runs)
                out << wxS("[") << run.text << wxS("]");
            return out;
        };
        // The same text cut into a different number of runs counts as a difference, so both sides
        // must merge neighbouring runs alike.
        ASSERT_EQ(x.runs.size(), y.runs.size()) << p << ": " << runs(x) << " / " << runs(y);
        for (size_t r = 0; r < x.runs.size(); ++r) {
            EXPECT_EQ(x.runs[r].text, y.runs[r].text) << p << "/" << r;
            EXPECT_TRUE(x.runs[r].style == y.runs[r].style) << p << "/" << r << ": " << x.runs[r].text;
        }
    }
}

} // namespace

// A comment typed with bold, italic, underline, a colour, Cyrillic text and two paragraphs, saved
// as RTF and shown in a second editor, is the same there.
TEST_F(RichTextRtfTest, TypedFormattingSurvivesTheWayThroughRtf)
{
    first->SetFocus();
    first->WriteText(wxS("Plain "));
    first->BeginBold();
    first->WriteText(wxS("bold"));
    first->EndBold();
    first->WriteText(wxS(" "));
    first->BeginItalic();
    first->WriteText(wxS("italic"));
    first->EndItalic();
    first->WriteText(wxS(" "));
    // Red sits in the lowest byte of a run's colour, so 200 (0xC8) is expected below as 0x0000C8,
    // not 0xC80000.
    first->BeginTextColour(wxColour(200, 0, 0));
    first->WriteText(wxS("red"));
    first->EndTextColour();
    first->Newline();
    first->WriteText(U8("Привет мир"));
    // formatting applied to a selection, as the toolbar does
    first->SetSelection(first->GetLastPosition() - 3, first->GetLastPosition());
    ASSERT_TRUE(first->ApplyUnderlineToSelection());
    // The paragraph has ten characters. From -10 to -4 covers the six letters of its first word;
    // the underline above took the last three, which leaves the space between them plain.
    first->SetSelection(first->GetLastPosition() - 10, first->GetLastPosition() - 4);
    ASSERT_TRUE(first->ApplyBoldToSelection());
    first->SelectNone();
    first->SetInsertionPointEnd();
    // LineBreak stays inside the paragraph, unlike Newline. The plain text therefore has three
    // lines but the document only two paragraphs, and the break is a "\n" within the run's text.
    first->LineBreak();
    first->WriteText(wxS("tab\there"));
    ASSERT_TRUE(first->IsModified());

    const CRtfStyledText typed = RichTextToStyledText(*first);
    ASSERT_EQ(typed.paragraphs.size(), 2u);
    EXPECT_EQ(StyledToPlainText(typed), U8("Plain bold italic red\nПривет мир\ntab\there"));
    const CRtfStyledText expected{{
        {{{wxS("Plain "), {}}, {wxS("bold"), Styled(true, false, false)}, {wxS(" "), {}},
          {wxS("italic"), Styled(false, true, false)}, {wxS(" "), {}}, {wxS("red"), Styled(false, false, false, 0x0000C8)}}},
        // text typed at the end takes the underline of the word before it, as the editor does
        {{{U8("Привет"), Styled(true, false, false)}, {wxS(" "), {}}, {U8("мир\ntab\there"), Styled(false, false, true)}}},
    }};
    ExpectSame(typed, expected);

    const wxString rtf = GetRichTextRtf(*first);
    SetRichTextComment(*second, rtf);
    EXPECT_FALSE(second->IsModified());
    EXPECT_FALSE(HasUndo(*second));
    ExpectSame(RichTextToStyledText(*second), typed);
    // The RTF must match as a string too, so showing a comment and reading it back without an edit
    // does not alter it.
    EXPECT_EQ(GetRichTextRtf(*second), rtf);
}

// Alignment, indents, sizes and faces go into the editor and come back unchanged.
TEST_F(RichTextRtfTest, ParagraphsAndFontsSurviveTheEditor)
{
    CRtfStyledText doc;
    CRtfParagraph centred;
    centred.align = RtfAlign::Center;
    centred.runs = {{wxS("Centred big"), Styled(false, false, false, -1, 36, "DejaVu Serif")}};
    CRtfParagraph indented;
    indented.align = RtfAlign::Justify;
    indented.leftIndent = 1440; // whole tenths of a millimetre: 254, 127 and -127
    indented.rightIndent = 720;
    indented.firstIndent = -720;
    CRtfCharStyle struck;
    struck.strike = true;
    indented.runs = {{wxS("struck"), struck}, {wxS(" green"), Styled(false, false, false, 0x008000)}};
    CRtfParagraph right;
    right.align = RtfAlign::Right;
    // This paragraph has no runs. It must still keep its alignment, and it accounts for the "\n"
    // that ends the editor's value below.
    doc.paragraphs = {centred, indented, right};

    SetRichTextComment(*first, StyledTextToRtf(doc));
    EXPECT_FALSE(first->IsModified());
    EXPECT_FALSE(HasUndo(*first));
    EXPECT_EQ(first->GetValue(), wxS("Centred big\nstruck green\n"));
    const CRtfStyledText shown = RichTextToStyledText(*first);
    ExpectSame(shown, doc);
    // and once more through RTF: nothing drifts
    SetRichTextComment(*second, GetRichTextRtf(*first));
    ExpectSame(RichTextToStyledText(*second), doc);

    // an indent between two tenths of a millimetre takes the nearer one, then stays there
    doc.paragraphs[1].firstIndent = -360;
    doc.paragraphs[1].leftIndent = 100;
    SetRichTextComment(*first, StyledTextToRtf(doc));
    const CRtfStyledText moved = RichTextToStyledText(*first);
    // A tenth of a millimetre is 1440 / 254, about 5.67 units. -360 is -63.5 tenths, taken as -64,
    // which comes back as -362.8 and is rounded to -363.
    EXPECT_EQ(moved.paragraphs[1].firstIndent, -363);
    // 100 is 17.6 tenths, taken as 18, which is 102.05 units and so 102.
    EXPECT_EQ(moved.paragraphs[1].leftIndent, 102);
    SetRichTextComment(*second, GetRichTextRtf(*first));
    ExpectSame(RichTextToStyledText(*second), moved);
}

// Text is read as RTF only if it starts with a balanced RTF group; the case of the header does not
// matter. Otherwise it is shown literally, with CR LF turned into "\n". In the upper-case example
// the first space after \b0 ends the control word and the second is text.
TEST_F(RichTextRtfTest, PlainAndMalformedCommentsShowAsTheyStand)
{
    const struct
    {
        const char* comment;
        const char* shown;
    } cases[] = {
        {"A plain comment\r\non two lines", "A plain comment\non two lines"},
        {"", ""},
        {"{\\rtf1 unbalanced", "{\\rtf1 unbalanced"},
        {"{\\RTF1 \\b upper case\\b0  header}", "upper case header"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0\\par}", "Да"},
        {"not {\\rtf1 at the start}", "not {\\rtf1 at the start}"},
    };
    for (const auto& c : cases) {
        // Typing first leaves the editor modified and with something to undo, so the checks below
        // prove that the fill replaces the text and clears both, even when the comment is empty.
        first->WriteText(wxS("typed before"));
        SetRichTextComment(*first, U8(c.comment));
        EXPECT_EQ(first->GetValue(), U8(c.shown)) << c.comment;
        EXPECT_FALSE(first->IsModified()) << c.comment;
        EXPECT_FALSE(HasUndo(*first)) << c.comment;
    }
}

// Typing into a filled editor marks it modified and keeps the formatting around the caret.
TEST_F(RichTextRtfTest, TypingAfterAFillIsAnEdit)
{
    SetRichTextComment(*first, wxS("{\\rtf1 \\b bold}"));
    first->SetInsertionPointEnd();
    first->WriteText(wxS(" more"));
    // A fill alone leaves both of these false, as the tests above check, so here they come from
    // the typing.
    EXPECT_TRUE(first->IsModified());
    EXPECT_TRUE(HasUndo(*first));
    const CRtfStyledText text = RichTextToStyledText(*first);
    ASSERT_EQ(text.paragraphs.size(), 1u);
    EXPECT_EQ(StyledToPlainText(text), wxS("bold more"));
}
