/*
 * Checks how a rich comment holds either plain text or RTF and moves between the two. Text goes in
 * through SetText, Assign, the constructor or an archive, and comes out as plain text, RTF, a
 * summary or HTML. Many tests are round trips: a text stored in one form and read back must give
 * the same words. Searches see the visible words, so control words must not leak into them, and
 * plain text kept from an earlier read must not outlive a change.
 */
#include "base/Archive.h"
#include "model/CatalogHelpers.h"
#include "model/RichComment.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <functional>

using vr::CRichComment;
using namespace vrtest;

TEST(RichComment, PlainTextIsStoredInItsRtfWrapping)
{
    CRichComment c;
    ASSERT_TRUE(c.SetText(wxS("abc")));
    EXPECT_EQ(c.GetRtf(), wxS("{\\rtf1\\deftab708\\pard\\plain abc}"));
    // a Windows path survives storing and loading
    CRichComment path;
    path.SetText(wxS("C:\\temp\\coins.txt {x}\r\nnext"));
    // Each backslash and brace gets a backslash in front, and CR LF turns into \par with a space
    // that ends the control word. Unescaped, \temp would be read as a control word and the braces
    // as a group.
    EXPECT_EQ(path.GetRtf(), wxS("{\\rtf1\\deftab708\\pard\\plain C:\\\\temp\\\\coins.txt \\{x\\}\\par next}"));
    CRichComment loaded;
    loaded.SetText(path.GetRtf());
    EXPECT_TRUE(loaded.IsRtf());
    EXPECT_EQ(loaded.GetPlainText(), wxS("C:\\temp\\coins.txt {x}\r\nnext"));
}

TEST(RichComment, LineBreaksOfRtfComeBackAsCrLf)
{
    struct Case
    {
        const char* what;
        const char* rtf;
        const char* plain;
    };
    // Two hex digits complete an escape, so \'0ab is a line feed followed by the letter b. Breaks
    // in the middle are kept, one CR LF for each \par, so three of them give three; those at
    // either end are dropped.
    const Case cases[] = {
        {"one paragraph mark", "{\\rtf1\\deftab708\\pard\\plain multi\\par line}", "multi\r\nline"},
        {"empty lines between", "{\\rtf1 a\\par\\par\\par b}", "a\r\n\r\n\r\nb"},
        {"escaped CR LF stays one break", "{\\rtf1 a\\'0d\\'0ab}", "a\r\nb"},
        {"escaped LF alone", "{\\rtf1 a\\'0ab}", "a\r\nb"},
        {"line breaks of the RTF source are no text", "{\\rtf1 a\r\nb}", "ab"},
        {"breaks at the ends are trimmed", "{\\rtf1\\par x\\par\\par}", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRichComment(wxString::FromUTF8(c.rtf)).GetPlainText(), wxString::FromUTF8(c.plain)) << c.what;

    // a typed comment, stored as RTF and read back, is the text typed
    const wxString typed = wxS("multi\r\nline; 'quoted'\r\n\r\nend");
    CRichComment loaded;
    ASSERT_TRUE(loaded.SetText(CRichComment(typed).GetRtf()));
    EXPECT_EQ(loaded.GetPlainText(), typed);
    EXPECT_FALSE(loaded.Differs(typed));
    EXPECT_FALSE(CRichComment(typed).Differs(loaded.GetText()));
    EXPECT_EQ(loaded.GetSummary(), wxS("multi line; 'quoted' end"));
}

TEST(RichComment, SetTextRules)
{
    CRichComment c;
    // False means that nothing changed: the blanks are trimmed away, so the empty comment stays
    // empty.
    EXPECT_FALSE(c.SetText(wxS("  \r\n\t ")));
    // an RTF document with nothing visible leaves an empty comment empty
    EXPECT_FALSE(c.SetText(wxS("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\par }")));
    EXPECT_TRUE(c.GetText().empty());
    EXPECT_TRUE(c.SetText(wxS(" note ")));
    EXPECT_EQ(c.GetText(), wxS("note"));
    // its own RTF form is no change
    EXPECT_FALSE(c.SetText(c.GetRtf()));
    EXPECT_TRUE(c.SetText(wxS("{\\RTF1 other}")));
    EXPECT_TRUE(c.IsRtf());
    EXPECT_EQ(c.GetPlainText(), wxS("other"));
}

TEST(RichComment, Summary)
{
    struct Case
    {
        wxString text;
        wxString summary;
    };
    // The cut comes after 100 characters and the dots are added to that, so 150 letters give 103
    // characters, while exactly 100 letters stay whole.
    const Case cases[] = {
        {wxString(wxUniChar('a'), 150), wxString(wxUniChar('a'), 100) + wxS("...")},
        {wxString(wxUniChar('b'), 100), wxString(wxUniChar('b'), 100)},
        {wxS("one\r\n\r\ntwo\tthree    four"), wxS("one two three four")},
        {wxString(), wxString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRichComment(c.text).GetSummary(), c.summary) << c.text;
}

TEST(RichComment, Html)
{
    EXPECT_EQ(CRichComment(wxS("(c) 2020\r\nline <b>&")).GetHtml(),
              wxS("&#169; 2020<br>line &lt;b&gt;&amp;"));
    EXPECT_EQ(CRichComment().GetHtml(), wxString());
    // The two \par at the end must not leave an empty paragraph under the text, and the HTML has
    // to stay on one line.
    const wxString html = CRichComment(wxS("{\\rtf1\\ansi Caf\\'e9 \\b bold\\b0\\par\\par}")).GetHtml();
    EXPECT_FALSE(html.EndsWith(wxS("<p>&nbsp;</p>"))) << html;
    EXPECT_NE(html.Find(wxString::FromUTF8("Café")), wxNOT_FOUND) << html;
    EXPECT_EQ(html.Find('\n'), wxNOT_FOUND);
}

TEST(RichComment, CompareAndDiffers)
{
    EXPECT_EQ(CRichComment(wxS("abc")).Compare(CRichComment(wxS("{\\rtf1 ABC}")), false), 0);
    EXPECT_NE(CRichComment(wxS("abc")).Compare(CRichComment(wxS("{\\rtf1 ABC}")), true), 0);
    EXPECT_FALSE(CRichComment(wxString()).Differs(wxS("  ")));
    EXPECT_FALSE(CRichComment(wxS("abc")).Differs(wxS("{\\rtf1\\deftab708\\pard\\plain abc}")));
    EXPECT_FALSE(CRichComment(wxS("abc")).Differs(wxS("{\\rtf1 abc}")));
    EXPECT_TRUE(CRichComment(wxS("abc")).Differs(wxS("abd")));
    // Against a plain text the wording decides, but between two RTF texts the formatting counts
    // too: both read abc, and the added \b makes them differ.
    EXPECT_TRUE(CRichComment(wxS("{\\rtf1 abc}")).Differs(wxS("{\\rtf1 \\b abc}")));
}

// The plain text of another writer's RTF is kept once made: every way the comment changes must
// drop it, so a search after the change finds the new words, not the old ones.
TEST(RichComment, PlainTextFollowsEveryChange)
{
    // The first blank after \b ends the control word and the second is text, so this reads "old
    // walrus". The same spacing after \i gives "new heron" in the next one.
    const wxString before = wxS("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 old\\b  walrus\\b0\\par}");
    const wxString after = wxS("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 new\\i  heron\\i0\\par}");
    const auto stored = [](const wxString& text) {
        vr::CArchive out;
        CRichComment(text).Serialize(out);
        return out.Bytes();
    };
    struct Case
    {
        const char* how;
        std::function<void(CRichComment&)> change;
    };
    const Case cases[] = {
        {"SetText", [&](CRichComment& c) { EXPECT_TRUE(c.SetText(after)); }},
        {"Assign", [&](CRichComment& c) { c.Assign(after); }},
        {"copy assignment", [&](CRichComment& c) { c = CRichComment(after); }},
        {"move assignment", [&](CRichComment& c) {
             // The source reads its plain text before the move, so both objects have one made by
             // then. The target must end up with the source's words, not its own.
             CRichComment other(after);
             EXPECT_EQ(other.GetPlainText(), wxS("new heron"));
             c = std::move(other);
         }},
        {"record read", [&](CRichComment& c) {
             vr::CArchive in(stored(after));
             ASSERT_TRUE(c.Serialize(in));
         }},
        {"plain text set", [&](CRichComment& c) { EXPECT_TRUE(c.SetText(wxS("heron, plain"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CRichComment comment(before);
        // These reads make the plain text that the comment keeps. Without them a change that
        // failed to drop it would go unseen, because nothing stale would exist yet.
        ASSERT_EQ(comment.GetPlainText(), wxS("old walrus"));
        ASSERT_TRUE(comment.PlainTextContains(wxS("WALRUS"), false));
        c.change(comment);
        EXPECT_TRUE(comment.PlainTextContains(wxS("Heron"), false));
        EXPECT_FALSE(comment.PlainTextContains(wxS("walrus"), false));
        EXPECT_EQ(comment.GetPlainText().Find(wxS("walrus")), wxNOT_FOUND);
        // a copy taken after the change reads the same
        const CRichComment copy(comment);
        EXPECT_EQ(copy.GetPlainText(), comment.GetPlainText());
    }
    // a copy made before the change keeps the old words
    CRichComment original(before);
    ASSERT_EQ(original.GetPlainText(), wxS("old walrus"));
    // The copy is taken when the original's plain text is already made, so this also shows that a
    // later change to one does not reach the other.
    const CRichComment kept(original);
    original.SetText(after);
    EXPECT_TRUE(kept.PlainTextContains(wxS("walrus"), true));
    EXPECT_FALSE(kept.PlainTextContains(wxS("heron"), true));
}

// The search reads the same text GetPlainText gives, for plain comments, RTF, RTF the readers
// refuse (searched as it stands) and characters a stored text cannot hold.
TEST(RichComment, PlainTextContainsReadsThePlainText)
{
    struct Case
    {
        const char* what;
        const wchar_t* text;
        const wchar_t* part;
        bool caseSensitive;
        bool found;
    };
    const Case cases[] = {
        {"plain", L"Gold crown", L"CROWN", false, true},
        {"plain, case matters", L"Gold crown", L"CROWN", true, false},
        {"RTF words", L"{\\rtf1 sold in \\b Bonn\\b0}", L"in bonn", false, true},
        {"RTF control words are no text", L"{\\rtf1 sold in \\b Bonn\\b0}", L"rtf1", false, false},
        {"RTF escapes", L"{\\rtf1 Caf\\'e9 K\\u8490?ln}", L"CAF\u00c9 kK", false, true},
        {"a sign that folds to ASCII", L"{\\rtf1 Caf\\'e9 K\\u8490?ln}", L"kK", false, true},
        {"the program's own RTF", L"{\\rtf1\\deftab708\\pard\\plain C:\\\\temp\\par Walrus \\{x\\} }", L"temp\r\nwalrus {X}", false, true},
        {"the program's own RTF, case matters", L"{\\rtf1\\deftab708\\pard\\plain Walrus}", L"walrus", true, false},
        {"broken RTF as it stands", L"{\\rtf1 open {group", L"{group", true, true},
        {"a surrogate the RTF names", L"{\\rtf1 x\\u-10179?y}", L"y", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CRichComment comment{wxString(c.text)};
        // In the first pass the search runs before GetPlainText has been called on this comment,
        // in the second after it. Both must agree with a direct search of the plain text.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(comment.PlainTextContains(c.part, c.caseSensitive), c.found);
            EXPECT_EQ(vr::TextContains(comment.GetPlainText(), c.part, c.caseSensitive), c.found);
        }
    }
}

TEST(RichComment, Record)
{
    CRichComment c(wxS("hi"));
    vr::CArchive out;
    ASSERT_TRUE(c.Serialize(out));
    // A record holds the text as it stands, without the RTF wrapping, after its length: 2 for hi.
    EXPECT_EQ(out.Bytes(), (Bytes{0x01, 0x02, 'h', 'i'}));
    vr::CArchive in(Bytes{0x01, 0x02, 'o', 'k'});
    CRichComment r;
    ASSERT_TRUE(r.Serialize(in));
    EXPECT_EQ(r.GetText(), wxS("ok"));
    vr::CArchive bad(Bytes{0x02, 0x00});
    // Bad records fail in two ways: this one is refused with false, while a length of 5 with a
    // single byte left throws. A caller has to be ready for both.
    EXPECT_FALSE(r.Serialize(bad));
    vr::CArchive cut(Bytes{0x01, 0x05, 'a'});
    EXPECT_THROW(r.Serialize(cut), vr::CArchiveException);
}

// A stored text read into an empty comment ends as SetText leaves it, whether the quick path
// takes it or not.
TEST(RichComment, LoadTextKeepsWhatSetTextKeeps)
{
    const wxString cases[] = {
        wxS(""),
        wxS("  \r\n "),
        wxS("note"),
        wxS(" note\t"),
        wxS("{\\rtf1\\deftab708\\pard\\plain abc}"),
        wxS("{\\rtf1\\deftab708\\pard\\plain }"),
        wxS("{\\rtf1\\deftab708\\pard\\plain \\par }"),
        wxS("{\\rtf1\\deftab708\\pard\\plain {\\*\\x hidden}}"),
        wxS("{\\rtf1\\deftab708\\pard\\plain \\{x\\}}"),
        wxS("{\\rtf1\\deftab708\\pard\\plain  }"),
        wxS("{\\rtf1\\deftab708\\pard\\plain 5 coins"),
        wxS("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\par }"),
        wxS("{\\RTF1 other}"),
        // the bytes of the program's own wrapping decide alone, for one and two characters after it
        wxS("{\\rtf1\\deftab708\\pard\\plain x"),
        wxS("{\\rtf1\\deftab708\\pard\\plain x}"),
        wxS("{\\rtf1\\deftab708\\pard\\plain \u00e9"),
        wxS("{\\rtf1\\deftab708\\pard\\plain \u00e9}"),
        wxS("{\\rtf1\\deftab708\\pard\\plain \u20ac\u00e9"),
        wxS("{\\rtf1\\deftab708\\pard\\plain\\b x}"),
        wxS("{\\rtf1\\deftab708\\pard\\plain }x}"),
        wxS("{\\rtf1\\Deftab708\\pard\\plain abc}"),
        // other writers' RTF: read only up to its first visible character
        wxS("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\viewkind4\\pard\\f0\\fs20 Obverse\\par\r\n}\r\n"),
        wxS("\r\n{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red1\\green0\\blue0;}\\pard\\par\\tab \\line }\r\n"),
        wxS("{\\rtf1\\ansi\\'e9}"),
        wxS("{\\rtf1\\ansi \\'20\\'09}"),
        wxS("{\\rtf1\\ansi \\u55357?}"),
        wxS("{\\rtf1\\ansi \\u55357?\\u56832?}"),
        wxS("{\\rtf1\\ansi {\\*\\generator Riched20;}\\par}"),
        wxS("{\\rtf1\\ansi text {\\b unclosed}"),
        wxS("{\\rtf1\\ansi \\par {\\b unclosed}"),
        wxS("{\\rtf1\\ansi \\'zz}"),
        wxS("{\\rtf1\\ansi }}x"),
        wxS(" {\\rtf1\\deftab708\\pard\\plain abc} "),
    };
    const auto check = [](const wxString& text, const wxString& what) {
        vr::CArchive out;
        out.WriteString(text);
        vr::CArchive in(out.TakeBytes());
        CRichComment loaded;
        loaded.LoadText(in);
        CRichComment set;
        set.SetText(text);
        EXPECT_EQ(loaded.GetText(), set.GetText()) << what;
        // LoadText must use up the whole string even when it keeps nothing; otherwise whatever
        // follows in an archive would be read from the wrong place.
        EXPECT_TRUE(in.AtEnd()) << what;
    };
    for (const wxString& text : cases)
        check(text, text);
    // and the RTF documents of the fuzzing seeds, as they are and with some letters blanked (in
    // control words too)
    wxArrayString files;
    wxDir::GetAllFiles(TestDataDir() + wxS("/fuzz/rtf"), &files, wxString(), wxDIR_FILES);
    // An empty folder has to fail here, or the loop below would pass without checking anything.
    ASSERT_FALSE(files.empty());
    for (const wxString& file : files) {
        const std::string bytes = ReadFile(file);
        wxString rtf = wxString::FromUTF8(bytes.data(), bytes.size());
        // FromUTF8 gives an empty string for bytes that are not valid UTF-8. Latin-1 maps each
        // byte to a character, so such files are tested as well.
        if (rtf.empty())
            rtf = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
        wxString blank = rtf;
        // The length stays the same but control words break: \par turns into \p r, which is
        // another control word followed by the letter r.
        for (wxString::iterator it = blank.begin(); it != blank.end(); ++it)
            if (*it == 'a' || *it == 'e' || *it == 'o')
                *it = ' ';
        check(rtf, file);
        check(blank, file);
    }
}

// What the record stores is GetRtf as a text: same bytes for plain texts with every character
// the wrapping escapes, a lone CR, text outside the code page, and an RTF document as it is.
TEST(RichComment, StoredTextIsItsRtf)
{
    const char* const texts[] = {
        "", "abc", "C:\\temp\\{x}}", "a\r\nb\nc\rd", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\xD0\x96 \xF0\x9F\x98\x80",
        "{\\rtf1\\ansi b\\par}", "{\\RTF1 upper}",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        CRichComment c;
        c.Assign(wxString::FromUTF8(t));
        // There are two routes to the same bytes: StoreText writes to the archive directly, the
        // other builds the RTF string first. A change to the escaping has to keep both in step.
        vr::CArchive direct;
        c.StoreText(direct);
        vr::CArchive viaRtf;
        viaRtf.WriteString(c.GetRtf());
        EXPECT_EQ(Hex(direct.Bytes()), Hex(viaRtf.Bytes()));
    }
}
