/*
 * Checks how bracketed placeholders in a text are replaced by values, and how the finished text is
 * tidied. Most tests build a template, call its setters and read the result from Text(), while a
 * setter's return value tells whether any bracketed key is still left in the text. Two tests run a
 * compiled template beside a plain one and expect the same answers from both. The tests at the end
 * look up interface words and page files below a temporary program directory. That directory and
 * the language are set through free functions and outlast a test, so they are set before anything
 * is loaded and put back at the end.
 */
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "model/HtmlTemplate.h"
#include "model/RichComment.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <functional>
#include <memory>
#include <vector>

using vr::CHtmlTemplate;
using namespace vrtest;

TEST(HtmlTemplate, FillsLowerAndUpperCaseKeys)
{
    // Four spellings in one text: a key given in lower case takes the all-lower and the all-upper
    // form in a single fill, but not the mixed one.
    CHtmlTemplate t(wxS("<b>[title]</b> [TITLE] [Title] [year]"), CHtmlTemplate::ModeRaw);
    EXPECT_TRUE(t.SetValue(wxS("[title]"), wxS("Thaler")));
    EXPECT_EQ(t.Text(), wxS("<b>Thaler</b> Thaler [Title] [year]"));
    // "[Title]" is still there, so more may follow
    EXPECT_TRUE(t.SetValue(wxS("[year]"), wxS("1780")));
    // The fill of [year] still returned true because [Title], which no fill here can take, counts
    // as a placeholder left.
    EXPECT_EQ(t.Text(), wxS("<b>Thaler</b> Thaler [Title] 1780"));
}

TEST(HtmlTemplate, AfterTheLastPlaceholderNothingChanges)
{
    CHtmlTemplate t(wxS("[a] text [b] tail"), CHtmlTemplate::ModeRaw);
    // Fills need not follow the order of the text: [b] goes first, and true means that [a] is
    // still waiting.
    EXPECT_TRUE(t.SetValue(wxS("[b]"), wxS("B")));
    EXPECT_FALSE(t.SetValue(wxS("[a]"), wxS("A")));
    EXPECT_EQ(t.Text(), wxS("A text B tail"));
    // With no placeholder left the fill returns false and the value is dropped, so a caller can
    // stop at the first false.
    EXPECT_FALSE(t.SetValue(wxS("[a]"), wxS("again")));
    EXPECT_EQ(t.Text(), wxS("A text B tail"));
}

TEST(HtmlTemplate, ValuesAreMadeOnlyForKeysAhead)
{
    // The upper-case [B] is there so that the lower-case key [b] has to find it when deciding
    // whether a value is needed.
    CHtmlTemplate t(wxS("[a] [B] [c]"), CHtmlTemplate::ModeHtml);
    int made = 0;
    // The counter shows how often a value is really made; callers pass a function instead of a
    // value so that costly ones can be skipped.
    const auto make = [&made] {
        ++made;
        return wxString(wxS("<v>"));
    };
    EXPECT_TRUE(t.SetValueOf(wxS("[x]"), make));
    EXPECT_TRUE(t.SetValueOf(wxS("[b]"), make));
    // Two fills, one value: [x] is not in the text, so its function was not called, though the
    // fill returned true because other keys remain.
    EXPECT_EQ(made, 1);
    // Values from a function pass through the mode like plain ones, so in ModeHtml the markup is
    // escaped.
    EXPECT_EQ(t.Text(), wxS("[a] &lt;v&gt; [c]"));
    EXPECT_TRUE(t.Wants(wxS("[c]")));
    // [b] was in the text at the start but has been filled, so it is no longer wanted.
    EXPECT_FALSE(t.Wants(wxS("[b]")));
    EXPECT_TRUE(t.SetValueOf(wxS("[c]"), make));
    // the last placeholder goes: no value is made from then on
    EXPECT_FALSE(t.SetValueOf(wxS("[a]"), make));
    EXPECT_FALSE(t.SetValueOf(wxS("[a]"), make));
    // One call each for [b], [c] and the first [a]. The second [a] came when no placeholder was
    // left and made nothing.
    EXPECT_EQ(made, 3);
    EXPECT_EQ(t.Text(), wxS("&lt;v&gt; &lt;v&gt; &lt;v&gt;"));
}

TEST(HtmlTemplate, InsertedTextIsNeverSearchedAgain)
{
    CHtmlTemplate t(wxS("<h1>[title]</h1>[TITLE]"), CHtmlTemplate::ModeRaw);
    // The value holds the very key being filled. Searching the inserted text again would never
    // end, so the search has to go on behind it.
    t.SetValue(wxS("[title]"), wxS("[title] [TITLE] [title]"));
    EXPECT_EQ(t.Text(), wxS("<h1>[title] [TITLE] [title]</h1>[title] [TITLE] [title]"));
}

// A fill asked for a key not in the text answers at once from what it knows of the text; every
// change of the text must be seen by the next fill.
TEST(HtmlTemplate, KeysAreFoundAfterEveryChangeOfTheText)
{
    {
        // a value brings keys that later fills take
        CHtmlTemplate t(wxS("[a]"), CHtmlTemplate::ModeRaw);
        // The miss comes first on purpose: it makes the template work out which keys its text
        // holds, and that knowledge has to be renewed by the change that follows.
        EXPECT_TRUE(t.SetValue(wxS("[b]"), wxS("not there")));
        EXPECT_TRUE(t.SetValue(wxS("[a]"), wxS("[b] [C]")));
        // True, since the [C] brought in by the same value is still open; the next fill takes it
        // and returns false.
        EXPECT_TRUE(t.SetValue(wxS("[b]"), wxS("x")));
        EXPECT_FALSE(t.SetValue(wxS("[c]"), wxS("y")));
        EXPECT_EQ(t.Text(), wxS("x y"));
    }
    {
        CHtmlTemplate t(wxS("[a]"), CHtmlTemplate::ModeRaw);
        EXPECT_TRUE(t.SetValue(wxS("[b]"), wxS("not there")));
        // Replacing the whole text brings in [b], which the fill just before did not find.
        t.SetText(wxS("[b] [a]"));
        EXPECT_TRUE(t.SetValue(wxS("[b]"), wxS("B")));
        EXPECT_EQ(t.Text(), wxS("B [a]"));
    }
    {
        CHtmlTemplate t(wxS("[a]"), CHtmlTemplate::ModeRaw);
        EXPECT_TRUE(t.SetValue(wxS("[z]"), wxS("not there")));
        // The appended part brings its key in upper case, so the lower-case spelling has to be
        // noted as present too.
        t.Append(CHtmlTemplate(wxS(" [Z]"), CHtmlTemplate::ModeRaw));
        EXPECT_TRUE(t.SetValue(wxS("[z]"), wxS("Z")));
        EXPECT_EQ(t.Text(), wxS("[a] Z"));
        EXPECT_TRUE(t.SetValue(wxS("[y]"), wxS("not there")));
        // After clearing, only the appended [y] is left, so filling it returns false; a true here
        // would mean that the old [a] was still being counted.
        t.Clear();
        t.Append(CHtmlTemplate(wxS("[y]"), CHtmlTemplate::ModeRaw));
        EXPECT_FALSE(t.SetValue(wxS("[y]"), wxS("Y")));
        EXPECT_EQ(t.Text(), wxS("Y"));
    }
    {
        // a block cut into a template that was filled before
        CHtmlTemplate page(wxS("<!--<row>-->[p]<!--</row>-->"), CHtmlTemplate::ModeRaw);
        // before and inner start with a text of their own, which the cut replaces; inner is also
        // asked for [p] first, so that it holds outdated knowledge when the block arrives.
        CHtmlTemplate before(wxS("[q]"), CHtmlTemplate::ModeRaw), inner(wxS("[q]"), CHtmlTemplate::ModeRaw), after;
        EXPECT_TRUE(inner.SetValue(wxS("[p]"), wxS("not there")));
        ASSERT_TRUE(page.CutBlock(wxS("row"), before, inner, after));
        EXPECT_FALSE(inner.SetValue(wxS("[p]"), wxS("P")));
        EXPECT_EQ(inner.Text(), wxS("P"));
    }
    {
        // tidying can join a key
        CHtmlTemplate t(wxS("[a(-)] [x]"), CHtmlTemplate::ModeRaw);
        EXPECT_TRUE(t.SetValue(wxS("[a]"), wxS("not there")));
        // Tidying removes "(-)" and so closes "[a(-)]" to "[a]". The tidied text is kept in the
        // template, as the next fill finds the joined key in it.
        EXPECT_EQ(t.GetText(true), wxS("[a] [x]"));
        EXPECT_TRUE(t.SetValue(wxS("[a]"), wxS("A")));
        EXPECT_EQ(t.Text(), wxS("A [x]"));
    }
    {
        // keys of other shapes are compared at every bracket as before
        CHtmlTemplate t(wxS("[index] [a]b] []"), CHtmlTemplate::ModeRaw);
        // A key without its closing bracket matches as a plain prefix: "[ind" is taken out of
        // "[index]" and leaves "ex]" behind the value.
        EXPECT_TRUE(t.SetValue(wxS("[ind"), wxS("X")));
        EXPECT_TRUE(t.SetValue(wxS("[a]b]"), wxS("Y")));
        EXPECT_FALSE(t.SetValue(wxS("[]"), wxS("Z")));
        EXPECT_EQ(t.Text(), wxS("Xex] Y Z"));
    }
}

// A template split at its keys answers every fill, and ends with the text, as the same template
// filled as a text.
TEST(HtmlTemplate, SplitTemplatesFillAsTheirText)
{
    // The patterns mix ordinary keys with awkward ones: mixed case, a bracket inside a bracket,
    // one never closed, an empty key, no key at all, and rows of eight and nine keys. The checks
    // after the loops refer to some of them by index, so new patterns belong at the end.
    const wxChar* patterns[] = {
        wxS("#[index] [nominal] [currency], [country] ([year])"),
        wxS("[a] text [b] tail"),
        wxS("[Title] [TITLE] [title] [TiTle]"),
        wxS("[a[b] [c]"),
        wxS("[x] [a] [ open"),
        wxS("no keys at all"),
        wxS("[a]b] [] [c]"),
        wxS("[k1][k2][k3][k4][k5][k6][k7][k8][k9]"),
        wxS("[k1][k2][k3][k4][k5][k6][k7][k8]"),
        wxS("[index] [ind"),
        wxS(""),
        wxS("[comments] ([year])"),
    };
    // each script is run on both forms; the odd keys and values come late, as their fills
    // turn the split form back into a text
    using Step = std::function<wxString(CHtmlTemplate&)>;
    // Each step returns its result as a text, so that fills, questions and whole texts can be
    // compared in the same way. The captured pointers are to string literals, which live as long
    // as the program, so the steps may outlive the call that made them.
    const auto fill = [](const wxChar* key, const wxChar* value) {
        return Step([key, value](CHtmlTemplate& t) { return wxString::Format(wxS("%d"), t.SetValue(key, value)); });
    };
    // The first script fills most keys out of order, the second brings new keys in through values,
    // the third uses a key without its end, the fourth sets rich text twice, and the last reads
    // the text between fills. Most steps miss in most patterns, which tests the answer for absent
    // keys as well.
    const std::vector<std::vector<Step>> scripts = {
        {fill(wxS("[zz]"), wxS("-")), fill(wxS("[b]"), wxS("B")), fill(wxS("[index]"), wxS("12")),
         [](CHtmlTemplate& t) { return wxString::Format(wxS("%d %d"), t.HasKeyAhead(wxS("[c]")), t.Wants(wxS("[year]"))); },
         fill(wxS("[title]"), wxS("T")), fill(wxS("[k8]"), wxS("8")), fill(wxS("[c]"), wxS("")),
         fill(wxS("[year]"), wxS("(n/a)")), fill(wxS("[nominal]"), wxS("10")), fill(wxS("[currency]"), wxS("")),
         fill(wxS("[country]"), wxS("Peru")), fill(wxS("[x]"), wxS("X")), fill(wxS("[a]"), wxS("A")),
         [](CHtmlTemplate& t) { return wxString::Format(wxS("%d"), t.HasKeyAhead(wxS("[a]"))); },
         fill(wxS("[k1]"), wxS("1")), fill(wxS("[k2]"), wxS("2")), fill(wxS("[k3]"), wxS("3")),
         fill(wxS("[k4]"), wxS("4")), fill(wxS("[k5]"), wxS("5")), fill(wxS("[k6]"), wxS("6")),
         fill(wxS("[k7]"), wxS("7")), fill(wxS("[]"), wxS("E")), fill(wxS("[a]b]"), wxS("AB"))},
        {fill(wxS("[a]"), wxS("[c] [Year] [x]")), fill(wxS("[index]"), wxS("[x]")), fill(wxS("[year]"), wxS("Y")),
         fill(wxS("[x]"), wxS("X")), fill(wxS("[c]"), wxS("C"))},
        {[](CHtmlTemplate& t) { return wxString::Format(wxS("%d"), t.HasKeyAhead(wxS("ind"))); },
         fill(wxS("[ind"), wxS("I")), fill(wxS("[year]"), wxS("Y"))},
        {[](CHtmlTemplate& t) { return wxString::Format(wxS("%d"), t.SetRichText(wxS("[comments]"), vr::CRichComment(wxS("Note")))); },
         fill(wxS("[year]"), wxS("1990")),
         [](CHtmlTemplate& t) { return wxString::Format(wxS("%d"), t.SetRichText(wxS("[comments]"), vr::CRichComment(wxS("Again")))); }},
        {[](CHtmlTemplate& t) { return t.Text(); }, fill(wxS("[year]"), wxS("1990")),
         [](CHtmlTemplate& t) { return t.GetText(true); }, fill(wxS("[index]"), wxS("1"))},
    };
    for (const wxChar* pattern : patterns)
        for (size_t n = 0; n < scripts.size(); ++n) {
            // Both templates are made anew for each script, because the fills change them.
            CHtmlTemplate text(pattern, CHtmlTemplate::ModeRaw);
            CHtmlTemplate split(std::make_shared<const vr::CCompiledTemplate>(pattern), CHtmlTemplate::ModeRaw);
            for (size_t i = 0; i < scripts[n].size(); ++i)
                EXPECT_EQ(scripts[n][i](split), scripts[n][i](text)) << pattern << ", script " << n << ", step " << i;
            // The final comparison tidies, which can change the text itself, so it comes after all
            // the steps.
            EXPECT_EQ(split.GetText(true), text.GetText(true)) << pattern << ", script " << n;
        }
    // These make sure that the loop above really met both kinds. Nine keys, or a bracket opened
    // inside another, are not split, while a lone "[" after complete keys does no harm.
    EXPECT_TRUE(vr::CCompiledTemplate(patterns[0]).Split());
    EXPECT_TRUE(vr::CCompiledTemplate(patterns[4]).Split());
    EXPECT_FALSE(vr::CCompiledTemplate(patterns[3]).Split());
    EXPECT_FALSE(vr::CCompiledTemplate(patterns[7]).Split());
}

// A key written as a literal is worked out when the program is compiled: it fills as the same
// key made from a text at run time does.
TEST(HtmlTemplate, LiteralKeysFillAsKeysMadeAtRunTime)
{
    // Being constexpr, the array compiles only if each key can be worked out at compile time. The
    // entries cover lower, upper and mixed case, letters outside ASCII, and keys lacking one
    // bracket or both.
    static constexpr vr::CTemplateKey keys[] = {
        wxS("[title]"), wxS("[TITLE]"), wxS("[TiTle]"), wxS("[a]b]"), wxS("[]"),
        wxS("[\u00e9t\u00e9]"), wxS("[\u00c9T\u00c9]"), wxS("[ind"), wxS("title"), wxS("[x]")};
    const wxString pattern = wxS("[title] [TITLE] [TiTle] [a]b] [] [\u00e9t\u00e9] [\u00c9T\u00c9] [x] [ind title");
    for (const vr::CTemplateKey& literal : keys) {
        // The run-time key is built from the literal's own characters and length, so both keys
        // surely have the same spelling.
        const wxString text(literal.View().data(), literal.View().length());
        const vr::CTemplateKey made(text);
        EXPECT_EQ(literal.IsBracket(), made.IsBracket()) << text;
        EXPECT_EQ(literal.Bit(), made.Bit()) << text;
        EXPECT_EQ(literal.IsLowerAscii(), made.IsLowerAscii()) << text;
        // The literal fills a compiled template and the run-time key a plain one, so a difference
        // in either the key or the template form would show up here.
        CHtmlTemplate byLiteral(std::make_shared<const vr::CCompiledTemplate>(pattern), CHtmlTemplate::ModeRaw);
        CHtmlTemplate byText(pattern, CHtmlTemplate::ModeRaw);
        EXPECT_EQ(byLiteral.SetValue(literal, wxS("V")), byText.SetValue(text, wxS("V"))) << text;
        EXPECT_EQ(byLiteral.GetText(), byText.GetText()) << text;
    }
}

TEST(HtmlTemplate, ValuesByMode)
{
    struct Case
    {
        int mode;
        const char* value;
        const char* expected;
    };
    // In modes 0 and 1 a pair \r\n gives one <br>, as does a lone \r or \n, and signs such as (c)
    // become character references. If escaping came after the signs, "&#169;" would turn into
    // "&amp;#169;". In mode 2 the value goes in untouched.
    const Case cases[] = {
        {0, "a\r\nb(c) 2024", "a<br>b&#169; 2024"},
        {1, "x\ry\nz (TM) (R)", "x<br>y<br>z &#153; &#174;"},
        // plain values are escaped once, before the symbols go in
        {0, "Tom & Jerry <1950> \"q\"", "Tom &amp; Jerry &lt;1950&gt; &quot;q&quot;"},
        {2, "a\r\nb(c) <b>", "a\r\nb(c) <b>"},
        {0, "", ""},
    };
    for (const Case& c : cases) {
        // The bar behind the placeholder marks where the value ends, so an empty value has to
        // leave exactly "|".
        CHtmlTemplate t(wxS("[v]|"), c.mode);
        t.SetValue(wxS("[v]"), wxString::FromUTF8(c.value));
        EXPECT_EQ(t.Text(), wxString::FromUTF8(c.expected) + wxS("|")) << c.value;
    }
    // In a mode outside the table the fill changes nothing, and it returns true because the
    // placeholder is still there.
    CHtmlTemplate other(wxS("[v]"), 5);
    EXPECT_TRUE(other.SetValue(wxS("[v]"), wxS("x")));
    EXPECT_EQ(other.Text(), wxS("[v]"));
    CHtmlTemplate markup(wxS("[v]"), 0);
    // SetHtml puts its markup in as it is, even in mode 0, where SetValue would have escaped the
    // angle brackets.
    markup.SetHtml(wxS("[v]"), wxS("<a href=\"x\">y</a>"));
    EXPECT_EQ(markup.Text(), wxS("<a href=\"x\">y</a>"));
}

TEST(HtmlTemplate, NumbersAndYesNo)
{
    CHtmlTemplate t(wxS("[n] [i] [y] [no]"), 0);
    // 4000000000 is above 2147483647, the largest signed 32-bit number; treated as signed it would
    // come out as -294967296.
    t.SetNumber(wxS("[n]"), 4000000000ul);
    t.ReplaceTagNumber(wxS("[i]"), -7);
    t.SetYesNo(wxS("[y]"), true);
    t.SetYesNo(wxS("[no]"), false);
    EXPECT_EQ(t.Text(), wxS("4000000000 -7 Yes No"));
}

TEST(HtmlTemplate, CutBlock)
{
    // The template is const: cutting copies the three parts out and leaves the source whole. The
    // two marker comments end up in none of them.
    const CHtmlTemplate t(wxS("head<!--<vr_images>-->row[x]<!--</vr_images>-->tail"), 2);
    CHtmlTemplate before(0), inner(0), after(0);
    ASSERT_TRUE(t.CutBlock(wxS("vr_images"), before, inner, after));
    EXPECT_EQ(before.Text(), wxS("head"));
    EXPECT_EQ(inner.Text(), wxS("row[x]"));
    EXPECT_EQ(after.Text(), wxS("tail"));
    // inner was made with mode 0, so the 2 shows that a cut passes on the mode of its source.
    EXPECT_EQ(inner.GetMode(), 2);

    // Without the closing marker there is no block: the call returns false and leaves the three
    // outputs as they were.
    const CHtmlTemplate open(wxS("a<!--<blk>-->b"), 0);
    CHtmlTemplate b1(wxS("keep1"), 0), b2(wxS("keep2"), 0), b3(wxS("keep3"), 0);
    EXPECT_FALSE(open.CutBlock(wxS("blk"), b1, b2, b3));
    EXPECT_EQ(b1.Text() + b2.Text() + b3.Text(), wxS("keep1keep2keep3"));
}

TEST(HtmlTemplate, Tidy)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    // Traced for the first row: " (n/a)" goes as an empty value, the two blanks after the comma
    // shrink to one, and the comma at the end is dropped. A comma left in front of "(" goes as
    // well, as in "#2 10 ,  (1990)". Four blanks become two, not one. "(n/b)" is no empty value
    // and stays.
    const Case cases[] = {
        {"Word (n/a),  1999,", "Word, 1999"},
        // a coin without a currency, then one without currency and country
        {"#2 10 , German Democratic Republic ()", "#2 10, German Democratic Republic"},
        {"#2 10 ,  (1990)", "#2 10 (1990)"},
        // "[title], [author], [country] ([year])" without an author, then without author and country
        {"Plakat \xC2\xBBMetropolis\xC2\xAB, , Deutschland (2002)", "Plakat \xC2\xBBMetropolis\xC2\xAB, Deutschland (2002)"},
        {"Plakat, , , Deutschland", "Plakat, Deutschland"},
        {"Plakat, ,  (2002)", "Plakat (2002)"},
        {"a,,b , ,c", "a, b, c"},
        // a comma inside a value, with or without its blank, is the value's own
        {"1,50 Euro, Peru", "1,50 Euro, Peru"},
        {"Coin ()  (-) (N/A)", "Coin"},
        {", Thaler, (1780)", " Thaler (1780)"},
        {"a    b", "a  b"},
        // the blank the trimmed commas uncover at the start stays; at the end, a blank an empty
        // value leaves before a comma goes with it
        {",, x ,,", " x"},
        {"Golf, , ", "Golf"},
        // texts with none of the pieces: blanks and commas at the ends go all the same
        {" #1 10 Euro, Peru (1990) ", "#1 10 Euro, Peru (1990)"},
        {",x (n/b) (N/a) (,", "x (n/b) (N/a) ("},
        {"(", "("},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHtmlTemplate::Tidy(wxString::FromUTF8(c.in)), wxString::FromUTF8(c.out)) << c.in;
    // The same rules reach a template through GetText(true).
    CHtmlTemplate t(wxS(" A (n/a) "), 0);
    EXPECT_EQ(t.GetText(true), wxS("A"));
}

TEST(ViewTemplates, FixedWordsInTheInterfaceLanguage)
{
    TempDir dir;
    // This has to come before the language is chosen, so that the Lng folder is looked for in the
    // temporary directory. The paths are joined without a separator, which relies on dir.Path()
    // ending in one.
    vr::SetProgramDirOverride(dir.Path());
    wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
    // The file covers 64132 and 32839 but not 64133, so the German page has to fall back to the
    // English words for that one.
    WriteFile(dir.Path() + wxS("Lng/Test.lng"),
              "[MenuItems]\n64132=W\xC3\xA4hlen Sie <eine> Zeile & [title]\n[Columns]\n32839=Land\n");
    // Besides three proper numbers the page holds an empty one, one with a letter in it and one
    // never closed; those three have to stay exactly as written.
    const wxString page = wxS("<p>[text:64132]</p><b>[text:32839]</b>[text:64133] [title][text:][text:12x] [text:64132");
    vr::SetInterfaceLanguage(wxString());
    EXPECT_EQ(vr::FillInterfaceTexts(page), wxS("<p>Select a row of the list to see it here.</p><b>Country</b>in the "
                                                "collection since [title][text:][text:12x] [text:64132"));
    ASSERT_TRUE(vr::SetInterfaceLanguage(wxS("Test")));
    // escaped, and a bracket of a text never taken for a placeholder by the fills after
    const wxString german = vr::FillInterfaceTexts(page);
    // Only the opening bracket of the translated text is escaped. That is enough, as a key has to
    // begin with "[".
    EXPECT_EQ(german, wxString::FromUTF8("<p>Wählen Sie &lt;eine&gt; Zeile &amp; &#91;title]</p><b>Land</b>in the "
                                         "collection since [title][text:][text:12x] [text:64132"));
    // The page's own [title] is filled, while the one that came from the language file is still
    // shown as text.
    vr::CHtmlTemplate filled(german, vr::CHtmlTemplate::ModeHtml);
    filled.SetValue(wxS("[title]"), wxS("Taler"));
    EXPECT_NE(filled.Text().Find(wxS("&#91;title]")), wxNOT_FOUND);
    EXPECT_NE(filled.Text().Find(wxS(" Taler")), wxNOT_FOUND);
    // no placeholder: the page itself
    EXPECT_EQ(vr::FillInterfaceTexts(wxS("<p>[title]</p>")), wxS("<p>[title]</p>"));
    // Both settings would carry over into later tests and point at this test's directory, so they
    // are reset.
    vr::SetInterfaceLanguage(wxString());
    vr::SetProgramDirOverride(wxString());
}

TEST(ViewTemplates, CatalogueOfTheFolder)
{
    TempDir dir;
    vr::SetProgramDirOverride(dir.Path());
    const wxString folder = vr::CViewTemplateList::GetFolder();
    // The full flag creates the missing parent folders too; the temporary directory starts without
    // them.
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    WriteFile(folder + wxS("classic.html"),
              "<html><!--\n[German]\nTitle=Klassisch\n[English]\nTitle = Classic view \n"
              "Description=The classic page\n-->\n</html>\n");
    // This page has no title block, so its title comes from the file name: the underscore and %20
    // become blanks and the first letter a capital.
    WriteFile(folder + wxS("big_pictures%20two.html"), "<html></html>");
    WriteFile(folder + wxS("preview.temporary.html"), "x");
    vr::CViewTemplateList list;
    ASSERT_TRUE(list.Load());
    // Three files were written, but preview.temporary.html is not listed.
    ASSERT_EQ(list.GetCount(), 2u);
    // This entry comes first though its file was written after classic.html, so the order does not
    // follow creation.
    EXPECT_EQ(list.GetAt(0).title, wxS("Big pictures two"));
    EXPECT_EQ(list.GetAt(0).description, wxString());
    // Taken from the [English] section although [German] stands first, with the blanks around the
    // equals sign and at the line's end removed.
    EXPECT_EQ(list.GetAt(1).title, wxS("Classic view"));
    EXPECT_EQ(list.GetAt(1).description, wxS("The classic page"));

    // Together with the two pages from before this makes 33 files, yet 29 entries are expected:
    // the list has an upper limit, and Reload starts afresh instead of adding to the old entries.
    for (int i = 0; i < 31; ++i)
        WriteFile(folder + wxString::Format(wxS("t%02d.html"), i), "");
    list.Reload();
    EXPECT_EQ(list.GetCount(), 29u);
    vr::SetProgramDirOverride(wxString());
}
