// The texts the exports take from a comment in UTF-8 (the program's own RTF read without the full
// readers) are GetPlainText's, GetHtml's and GetRtf's: over every comment of the fixture
// documents and the document fuzz seeds, the RTF fuzz seeds as comments, and plain comments
// as the program wraps them.
#include "tests/document/DocTestSupport.h"

#include "kinds/KindFactory.h"
#include "model/DocumentAccess.h"
#include "model/ItemList.h"
#include "model/RichComment.h"

#include <wx/dir.h>

#include <string>

namespace {

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

void CheckComment(const vr::CRichComment& comment, const std::string& where)
{
    std::string buffer;
    EXPECT_EQ(std::string(comment.PlainTextUtf8(buffer)), Utf8(comment.GetPlainText())) << where;
    // again once GetPlainText has kept the plain text
    EXPECT_EQ(std::string(comment.PlainTextUtf8(buffer)), Utf8(comment.GetPlainText())) << where;
    EXPECT_EQ(std::string(comment.HtmlUtf8(buffer)), Utf8(comment.GetHtml())) << where;
    EXPECT_EQ(std::string(comment.RtfUtf8(buffer)), Utf8(comment.GetRtf())) << where;
}

wxArrayString FilesIn(const wxString& folder, const wxString& pattern)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, pattern, wxDIR_FILES);
    return files;
}

class CommentExportTextTest : public doctest::DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        vr::InstallKindFactory();
    }
};

} // namespace

TEST_F(CommentExportTextTest, EveryCommentOfTheFixtureDocuments)
{
    wxArrayString files = FilesIn(vrtest::TestDataDir() + wxS("/golden/doc"), wxS("*.tam"));
    const wxArrayString seeds = FilesIn(vrtest::TestDataDir() + wxS("/fuzz/document"), wxString());
    for (const wxString& seed : seeds)
        files.Add(seed);
    size_t comments = 0, rtf = 0;
    for (const wxString& file : files) {
        vr::CTamDocCore doc;
        if (doc.LoadFile(file) != vr::DocLoadResult::Failed) {
            for (const vr::CCatalogItem* item : *doc.GetCollection().GetAllItems()) {
                const vr::CRichComment& comment = item->GetCommentsRef();
                CheckComment(comment, Utf8(file) + ": " + Utf8(item->GetTitle()));
                comments += comment.GetText().empty() ? 0 : 1;
                rtf += comment.IsRtf() ? 1 : 0;
            }
        }
    }
    // the fixtures hold comments, the program's RTF among them
    EXPECT_GT(comments, 0u);
    EXPECT_GT(rtf, 0u);
}

TEST_F(CommentExportTextTest, RtfSeedsAndWrappedPlainTexts)
{
    for (const wxString& file : FilesIn(vrtest::TestDataDir() + wxS("/fuzz/rtf"), wxString())) {
        const std::string bytes = vrtest::ReadFile(file);
        CheckComment(vr::CRichComment(wxString::FromUTF8(bytes.data(), bytes.size())), Utf8(file));
    }
    const char* plains[] = {
        "",
        "one line",
        "  blanks around \t",
        "two\r\nlines\r\n",
        "\r\n\r\nafter empty lines",
        "lone\rreturn and lone\nfeed",
        "braces { } and \\ backslashes \\par",
        "<markup> & \"quotes\" 'and' (c) (R) (tm) (TM) (x)",
        "\xC3\xBC\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
        "ends with the paragraph mark\r\n\r\n\r\n",
        "\x01 control \x1F characters",
    };
    for (const char* plain : plains) {
        const vr::CRichComment typed(vrtest::U8(plain));
        CheckComment(typed, plain);
        // as a file brings it back: the program's RTF
        std::string rtf;
        const vr::CRichComment stored(wxString::FromUTF8(std::string(typed.RtfUtf8(rtf))));
        CheckComment(stored, plain);
    }
}

// Another writer's RTF: a header, escapes of its code page, Unicode characters with their
// fallbacks, carriage returns of its own, and texts the reader cannot read.
TEST_F(CommentExportTextTest, OtherWritersRtf)
{
    const char* rtfs[] = {
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 Gepr\\'e4gt in \\cf1 M\\'fcnchen\\cf0\\par\n zweite Zeile\\par\n}",
        "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\u8364?\\u-3913?\\u-10179?\\u-8704? end}",
        "{\\rtf1 a\\'0d\\par b\\'0d\\'0a c\\line d\\tab e\\emdash f}",
        "{\\rtf1 lone high \\u-10179? and low \\u-8704? surrogates}",
        "{\\rtf1 a NUL \\'00 inside}",
        "{\\rtf1  \\par\\par }",
        "{\\rtf1 \\'e4\\'f6\\'fc \\u252\\'fc \\u12354\\'3f {\\*\\unknown skipped} \\bin3 xyz shown}",
        "{\\RTF1 upper case header \\par}",
        "{\\rtf1 unbalanced {group}",
        "{\\rtf1 bad hex \\'zz}",
        "{\\rtf1 cut control word \\",
        // markup characters in a font name and in the text, symbols, and symbols a line break cuts
        "{\\rtf1{\\fonttbl{\\f0 A&B <Sans> \"q\";}}\\f0\\fs24 x (c) (t\r\nm) (R\n) <&>\"' \\par\\par}",
        "{\\rtf1\\ansi{\\colortbl;\\red1\\green2\\blue3;}\\cf1\\b (TM)\\b0\r\n(r)\\par\r\n\\pard\\qc \\par}\r\n",
    };
    for (const char* rtf : rtfs)
        CheckComment(vr::CRichComment(vrtest::U8(rtf)), rtf);
}
