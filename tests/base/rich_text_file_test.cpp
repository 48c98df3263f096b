// Loading a file into the rich comment editor and saving its RTF: the format by the ending, the
// chooser seam, and what a failure leaves.
#include "base/Cp1252.h"
#include "base/RichTextFile.h"
#include "base/RtfConverter.h"
#include "tests/common/LanguageFolder.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

using namespace vr;
using namespace vrtest;

namespace {

const wxString kRtf = wxString::FromUTF8("{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0 Hello \\b bold\\b0  \\u1025?\\par World\\par\\par }");

// A chooser that answers with a path (or cancels with an empty one) and records what it was asked.
struct ChooserInPlace
{
    explicit ChooserInPlace(const wxString& answer) : path(answer)
    {
        // The callback keeps a pointer to this object, so the object must stay in place for as
        // long as the chooser is installed.
        SetRichTextFileChooser([this](const wxString& f, const wxString& ext, bool s, wxString& chosen) {
            ++asked;
            filter = f;
            extension = ext;
            saving = s;
            chosen = path;
            return !path.empty();
        });
    }
    // Removes the callback before the object it points to is gone, and leaves later tests without
    // a chooser.
    ~ChooserInPlace() { SetRichTextFileChooser(nullptr); }
    wxString path;
    int asked = 0;
    wxString filter;
    wxString extension;
    bool saving = false;
};

} // namespace

TEST(RichTextFile, SaveWritesTheFormatOfTheEnding)
{
    TempDir dir;
    // The expected HTML comes from the converter itself, so the cases check that a save writes its
    // output unchanged, not what the HTML looks like.
    CRtfHtmlConverter converter(0);
    converter.SetRtf(kRtf);
    ASSERT_TRUE(converter.Convert());
    // The ending is compared without case, as "c.HTML" and "c.Htm" show. The broken RTF still
    // counts as saved, with result 1 and no error.
    const struct
    {
        const wxChar* name;
        wxString rtf;
        std::string expected;
    } cases[] = {
        {wxS("c.rtf"), kRtf, std::string(kRtf.utf8_str())},
        {wxS("c.HTML"), kRtf, std::string(converter.GetHtml().utf8_str())},
        {wxS("c.Htm"), kRtf, std::string(converter.GetHtml().utf8_str())},
        // the plain text in UTF-8 without the trailing breaks, lines ending in CR LF
        {wxS("c.txt"), kRtf, "Hello bold \xD0\x81\r\nWorld"},
        // an RTF the reader cannot take is written as it is
        {wxS("broken.txt"), wxS("{\\rtf1 {\\b unclosed"), "{\\rtf1 {\\b unclosed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString(c.name).utf8_string());
        CRichTextFile file;
        EXPECT_EQ(file.SaveRichTextFile(dir.File(c.name), c.rtf), 1);
        EXPECT_EQ(ReadFile(dir.File(c.name)), c.expected);
        EXPECT_TRUE(file.GetError().empty());
    }
}

TEST(RichTextFile, LoadGivesLinesWithTheLineEnd)
{
    TempDir dir;
    // Each line comes back with CR LF, the last one too even if the file has no break there, and
    // an existing CR LF is not doubled. In the last case the literal is split after \xBF because
    // the "c" of "caf" would otherwise be read as another hex digit.
    const struct
    {
        const wxChar* name;
        std::string bytes;
        wxString expected;
    } cases[] = {
        {wxS("two.rtf"), "{\\rtf1 first\\par\r\nsecond}\r\n", wxS("{\\rtf1 first\\par\r\nsecond}\r\n")},
        {wxS("lf.rtf"), "{\\rtf1 a\\par\nb}", wxS("{\\rtf1 a\\par\r\nb}\r\n")},
        // plain text: UTF-8, else Windows-1252
        {wxS("utf8.txt"), "\xD0\x81lka\ncaf\xC3\xA9", wxString::FromUTF8("\xD0\x81lka\r\ncaf\xC3\xA9\r\n")},
        {wxS("ansi.txt"), "caf\xE9 \x80", wxString::FromUTF8("caf\xC3\xA9 \xE2\x82\xAC\r\n")},
        // a byte order mark is no part of the text
        {wxS("bom.txt"), "\xEF\xBB\xBF" "caf\xC3\xA9", wxString::FromUTF8("caf\xC3\xA9\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString(c.name).utf8_string());
        ASSERT_TRUE(WriteFile(dir.File(c.name), c.bytes));
        CRichTextFile file;
        // Starts with a text so that the check also catches a load that appends instead of
        // replacing.
        wxString text = wxS("old");
        EXPECT_EQ(file.LoadRichTextFile(dir.File(c.name), text), 1);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(RichTextFile, AWebPageIsRefusedWithAReason)
{
    TempDir dir;
    for (const wxChar* name : {wxS("page.htm"), wxS("page.HTML")}) {
        SCOPED_TRACE(wxString(name).utf8_string());
        ASSERT_TRUE(WriteFile(dir.File(name), "<html><body>x</body></html>"));
        CRichTextFile file;
        wxString text = wxS("old");
        // The file exists and can be read, so the refusal rests on its ending, in either case. The
        // old text is emptied and the error names the path.
        EXPECT_EQ(file.LoadRichTextFile(dir.File(name), text), 0);
        EXPECT_TRUE(text.empty());
        EXPECT_NE(file.GetError().find(dir.File(name)), wxString::npos);
    }
    CRichTextFile file;
    wxString text;
    EXPECT_EQ(file.LoadRichTextFile(dir.File(wxS("missing.rtf")), text), 0);
    EXPECT_FALSE(file.GetError().empty());
}

// A file larger than any comment is refused as one that cannot be read, without reading it; a
// file at the limit loads.
TEST(RichTextFile, AFileLargerThanAnyCommentIsRefusedAsUnreadable)
{
    TempDir dir;
    // The limit itself is still allowed; one byte more is refused, for text and RTF alike.
    const struct
    {
        const wxChar* name;
        uint64_t size;
        int loaded;
    } cases[] = {
        {wxS("past.txt"), kMaxCommentFileBytes + 1, 0},
        {wxS("past.rtf"), kMaxCommentFileBytes + 1, 0},
        {wxS("at.txt"), kMaxCommentFileBytes, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString(c.name).utf8_string());
        const wxString path = dir.File(c.name);
        ASSERT_TRUE(WriteSparseFile(path, "{\\rtf1 words\\par}\r\n", c.size));
        CRichTextFile file;
        wxString text = wxS("old");
        EXPECT_EQ(file.LoadRichTextFile(path, text), c.loaded);
        if (c.loaded) {
            // Only the beginning is compared, since the file is padded up to the limit after these
            // words.
            EXPECT_TRUE(text.StartsWith(wxS("{\\rtf1 words\\par}\r\n")));
            continue;
        }
        EXPECT_TRUE(text.empty());
        // The same message as for a missing file: the user is not told about the size.
        EXPECT_EQ(file.GetError(), wxS("Cannot read the file:\n") + path) << "as a file that cannot be read";
    }
}

// Why a load failed reads in the interface's language, the file named under it as it is.
class RichTextFileLanguage : public LanguageFolderTest
{
};

TEST_F(RichTextFileLanguage, TheReasonsSpeakTheInterfaceLanguage)
{
    // The real German file is copied into the fixture's language folder, so the expected reasons
    // below must match its entries word for word.
    ASSERT_TRUE(wxCopyFile(BinDir() + wxS("Lng/German.lng"), dir.File(wxS("Lng/German.lng"))));
    TempDir files;
    const wxString page = files.File(wxS("page.htm"));
    // The name contains "%s" on purpose. If a message with the path in it were used as a format
    // again, the name would come out changed.
    const wxString missing = files.File(wxS("50%s off.rtf"));
    ASSERT_TRUE(WriteFile(page, "<html><body>x</body></html>"));
    const struct
    {
        const wxChar* language;
        wxString path;
        const char* reason;
    } cases[] = {
        {wxS(""), page, "A web page cannot be loaded into the comment; load an RTF or text file:\n"},
        {wxS(""), missing, "Cannot read the file:\n"},
        {wxS("German"), page, "Eine Webseite kann nicht in den Kommentar geladen werden; laden Sie eine RTF- oder "
                              "Textdatei:\n"},
        {wxS("German"), missing, "Die Datei kann nicht gelesen werden:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((wxString(c.language) + wxS(" ") + c.path).utf8_string());
        // Set anew for each case, since the language outlives the loop pass and would decide the
        // wording of the next reason.
        SetInterfaceLanguage(c.language);
        ASSERT_EQ(GetInterfaceLanguage(), c.language);
        CRichTextFile file;
        wxString text = wxS("old");
        EXPECT_EQ(file.LoadRichTextFile(c.path, text), 0);
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(file.GetError().utf8_string(), c.reason + c.path.utf8_string());
    }
    // a save that cannot create its file
    const wxString nowhere = files.File(wxS("gone/50%s off.rtf"));
    // std::pair turns both literals into pointers, which gives the two elements the same type; the
    // list needs that, as the texts differ in length.
    for (const auto& [language, reason] : {std::pair{wxS(""), "Unable to create specified file:\n"},
                                           std::pair{wxS("German"), "Die angegebene Datei kann nicht angelegt werden:\n"}}) {
        SCOPED_TRACE(wxString(language).utf8_string());
        SetInterfaceLanguage(language);
        CRichTextFile file;
        EXPECT_EQ(file.SaveRichTextFile(nowhere, kRtf), 0);
        EXPECT_TRUE(file.GetError().StartsWith(wxString::FromUTF8(reason) + nowhere + wxS("\n\n"))) << file.GetError();
        // After the path and two line breaks a further explanation must follow. Its wording is
        // left open, and only its presence is checked; the 2 stands for the two line breaks.
        EXPECT_GT(file.GetError().length(), wxString::FromUTF8(reason).length() + nowhere.length() + 2);
    }
}

TEST(RichTextFile, TheChooserIsAskedForAnEmptyPathAndCancelDoesNothing)
{
    TempDir dir;
    {
        // headless: no chooser, nothing chosen
        CRichTextFile file;
        wxString text;
        // With no chooser an empty path ends like a cancelled dialog: result 0 and no error, so a
        // caller must not treat each 0 as a failure to report.
        EXPECT_EQ(file.LoadRichTextFile(wxString(), text), 0);
        EXPECT_EQ(file.SaveRichTextFile(wxString(), kRtf), 0);
        EXPECT_TRUE(file.GetError().empty());
    }
    {
        ChooserInPlace cancel{wxString()};
        CRichTextFile file;
        EXPECT_EQ(file.SaveRichTextFile(wxString(), kRtf), 0);
        EXPECT_EQ(cancel.asked, 1);
        EXPECT_TRUE(cancel.saving);
        EXPECT_EQ(cancel.extension, wxS("rtf"));
        // Saving offers HTML while the filter for loading, checked below, does not, in line with
        // web pages being refused on load.
        EXPECT_EQ(cancel.filter, wxS("RTF Files (*.rtf)|*.rtf|HTML Files (*.htm;*.html)|*.htm;*.html|"
                                     "Text Files (*.txt)|*.txt|All Files (*.*)|*"));
        wxString text = wxS("kept");
        EXPECT_EQ(file.LoadRichTextFile(wxString(), text), 0);
        EXPECT_FALSE(cancel.saving);
        EXPECT_EQ(cancel.filter, wxS("RTF Files (*.rtf)|*.rtf|Text Files (*.txt)|*.txt|All Files (*.*)|*"));
        EXPECT_TRUE(file.GetError().empty());
    }
    // Created only after the block above has ended. If the cancelling chooser were destroyed
    // later, its destructor would remove this one. Both calls get the same path, so the save has
    // to come first to create the file that is then loaded.
    ChooserInPlace choose{dir.File(wxS("chosen.rtf"))};
    CRichTextFile file;
    EXPECT_EQ(file.SaveRichTextFile(wxString(), kRtf), 1);
    wxString text;
    EXPECT_EQ(file.LoadRichTextFile(wxString(), text), 1);
    EXPECT_TRUE(text.StartsWith(wxS("{\\rtf1")));
}

TEST(RichTextFile, AFailedSaveKeepsTheOldFile)
{
    TempDir dir;
    const wxString path = dir.File(wxS("comment.rtf"));
    ASSERT_TRUE(WriteFile(path, "the old comment"));
    CRichTextFile file;
    // Starts at 1 so that the 0 checked below can come only from the save, and stands outside the
    // block so that it outlives the limit.
    int saved = 1;
    {
        // The limit of 10 is far below the length of kRtf, so the write fails partway. The block
        // ends the limit before the checks read files again.
        FileSizeLimit full(10);
        saved = file.SaveRichTextFile(path, kRtf);
    }
    EXPECT_EQ(saved, 0);
    EXPECT_NE(file.GetError().find(path), wxString::npos);
    // The old content must survive whole: a save that emptied or overwrote the file in place
    // before its write succeeded would fail here.
    EXPECT_EQ(ReadFile(path), "the old comment");
}
