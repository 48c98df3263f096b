#include "base/AppContext.h"
#include "base/Archive.h"
#include "base/FileUtil.h"
#include "base/SettingsStore.h"
#include "base/UrlLauncher.h"
#include "model/Attachment.h"
#include "model/HtmlTemplate.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"

#include <wx/defs.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

// The start shared by link and inserted records: version byte 1 and three strings. The caller
// appends flag 0 for a link, or flag 1, a DWORD size and the bytes for inserted content.
Bytes LinkPart(const std::string& url, const std::string& title, const std::string& category)
{
    return Concat({Bytes{0x01}, Str(url), Str(title), Str(category)});
}

// Without a call to SetData the attachment counts as a link. The path is just text here and need
// not exist.
CAttachment Linked(const wxString& path, const wxString& title, const wxString& category = wxString())
{
    CAttachment a;
    a.SetUrl(path);
    a.SetTitle(title);
    a.SetCategory(category);
    return a;
}

// Starts as a link and becomes inserted content through SetData, unless `bytes` is empty. Content
// with a zero byte needs a std::string with an explicit length, since a plain literal would end at
// the zero.
CAttachment Inserted(const wxString& name, const wxString& title, const std::string& bytes,
                     const wxString& category = wxString())
{
    CAttachment a = Linked(name, title, category);
    a.SetData(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    return a;
}

std::string DataOf(const CAttachment& a) { return std::string(a.GetData().begin(), a.GetData().end()); }

// title|url|category|bytes of each attachment
std::vector<std::string> Describe(const CAttachments& list)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < list.GetCount(); ++i) {
        const CAttachment& a = list.GetAt(i);
        // An inserted b.txt titled b, without a category and holding abc, reads "b|b.txt||abc"; a
        // link has the word link in the last place.
        out.push_back(std::string(a.GetTitle().utf8_str()) + "|" + std::string(a.GetUrl().utf8_str()) + "|" +
                      std::string(a.GetCategory().utf8_str()) + "|" + (a.IsLinked() ? "link" : DataOf(a)));
    }
    return out;
}

// The desktop and the user replaced by recorders for one test.
class AttachmentDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // From here on Open() is recorded by the launcher and starts nothing on the machine
        // running the tests.
        SetUrlLauncher(&launcher);
        // The settings live in this test's own folder, so the last file filter used in one test
        // cannot change the default another one expects.
        CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
    }
    void TearDown() override
    {
        // The launcher is a member of the fixture, and the dialogs set by tests capture local
        // variables of the test body, so neither may stay installed once the test is over.
        SetUrlLauncher(nullptr);
        SetAppHost(nullptr);
        SetAttachmentFileDialog(nullptr);
    }
    // Files in the private temporary folder.
    size_t TempFileCount() const
    {
        wxArrayString files;
        const wxString folder = GetPrivateTempDir();
        // An empty folder name counts as no files. Without wxDIR_DIRS the search does not go down
        // into subfolders.
        return folder.empty() ? 0 : wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
    }

    TempDir dir;
    RecordingLauncher launcher;
};

// The question before a file that can start a program, in the cases below.
constexpr unsigned kAsked = vr::msg::kOpenExecutableQuestion;

} // namespace

TEST(Attachment, StoresLinksAndInsertedContent)
{
    struct Case
    {
        const char* what;
        CAttachment attachment;
        Bytes bytes;
    };
    // The size field exists only after flag 1. Content of size 0 is therefore written as flag 0
    // with no size at all, the same record a link gets.
    const Case cases[] = {
        {"link", Linked(wxS("C:\\docs\\manual.pdf"), wxS("manual"), wxS("Docs")),
         Concat({LinkPart("C:\\docs\\manual.pdf", "manual", "Docs"), Bytes{0x00}})},
        {"inserted", Inserted(wxS("a.txt"), wxS("a"), "xyz"),
         Concat({LinkPart("a.txt", "a", ""), Bytes{0x01}, DWord(3), Ascii("xyz")})},
        {"data of size 0 is a link", Inserted(wxS("a.txt"), wxS("a"), ""), Concat({LinkPart("a.txt", "a", ""), Bytes{0x00}})},
    };
    for (const Case& c : cases) {
        // Serialize both loads and stores, so it is not const and needs a copy of the table's
        // attachment.
        CAttachment a = c.attachment;
        // An archive made without bytes is one to store into; one made from bytes, as in the next
        // test, loads.
        CArchive ar;
        EXPECT_TRUE(a.Serialize(ar)) << c.what;
        EXPECT_EQ(Hex(ar.Bytes()), Hex(c.bytes)) << c.what;
    }

    // A list record is version byte 1, a DWORD count and the attachments in order. The second one
    // holds the bytes 00 01, which shows that a zero byte does not end the content.
    CAttachments list;
    list.AddUnique(Linked(wxS("/x"), wxS("x")));
    list.AddUnique(Inserted(wxS("b.bin"), wxS("b"), std::string("\0\1", 2)));
    CArchive ar;
    EXPECT_TRUE(list.Serialize(ar));
    EXPECT_EQ(Hex(ar.Bytes()), Hex(Concat({Bytes{0x01}, DWord(2), LinkPart("/x", "x", ""), Bytes{0x00},
                                           LinkPart("b.bin", "b", ""), Bytes{0x01}, DWord(2), Bytes{0x00, 0x01}})));
}

TEST(Attachments, LoadsHandWrittenRecords)
{
    const Bytes link = Concat({LinkPart("/home/u/a.pdf", "a", "Docs"), Bytes{0x00}});
    const Bytes inserted = Concat({LinkPart("b.txt", "b", ""), Bytes{0x01}, DWord(3), Ascii("abc")});
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool ok;
        std::vector<std::string> after;
    };
    // What remains after a failure depends on how far the load came. A refused or absent list
    // version leaves the old list alone. After a good version the old list is gone, and the
    // attachments read whole before the failure stay, without the broken one. The count 0x40000000
    // leaves nothing although a whole link follows it, so it is refused before the first
    // attachment is read.
    const Case cases[] = {
        {"none", Concat({Bytes{0x01}, DWord(0)}), true, {}},
        {"a link and inserted content", Concat({Bytes{0x01}, DWord(2), link, inserted}), true,
         {"a|/home/u/a.pdf|Docs|link", "b|b.txt||abc"}},
        {"equal attachments both load", Concat({Bytes{0x01}, DWord(2), link, link}), true,
         {"a|/home/u/a.pdf|Docs|link", "a|/home/u/a.pdf|Docs|link"}},
        {"inserted with size 0 loads as a link",
         Concat({Bytes{0x01}, DWord(1), LinkPart("c", "c", ""), Bytes{0x01}, DWord(0)}), true, {"c|c||link"}},
        {"list version 2", Concat({Bytes{0x02}, DWord(0)}), false, {"old|old||link"}},
        {"list version 0", Concat({Bytes{0x00}, DWord(0)}), false, {"old|old||link"}},
        {"link version 2", Concat({Bytes{0x01}, DWord(2), link, Bytes{0x02}, Str(""), Str(""), Str(""), Bytes{0x00}}),
         false, {"a|/home/u/a.pdf|Docs|link"}},
        {"content flag 2", Concat({Bytes{0x01}, DWord(2), link, LinkPart("d", "d", ""), Bytes{0x02}}), false,
         {"a|/home/u/a.pdf|Docs|link"}},
        {"size larger than the bytes left",
         Concat({Bytes{0x01}, DWord(1), LinkPart("b.txt", "b", ""), Bytes{0x01}, DWord(0xFFFFFFF0), Ascii("abc")}), false, {}},
        {"size one more than the bytes left",
         Concat({Bytes{0x01}, DWord(2), link, LinkPart("b.txt", "b", ""), Bytes{0x01}, DWord(4), Ascii("abc")}), false,
         {"a|/home/u/a.pdf|Docs|link"}},
        {"cut inside the size", Concat({Bytes{0x01}, DWord(1), LinkPart("b.txt", "b", ""), Bytes{0x01, 0x03, 0x00}}), false, {}},
        {"cut before the flag", Concat({Bytes{0x01}, DWord(1), LinkPart("b.txt", "b", "")}), false, {}},
        {"count larger than the bytes left", Concat({Bytes{0x01}, DWord(0x40000000), link}), false, {}},
        {"cut inside the count", Bytes{0x01, 0x01}, false, {}},
        {"nothing at all", Bytes{}, false, {"old|old||link"}},
    };
    for (const Case& c : cases) {
        CAttachments list;
        // The old entry shows whether a load replaced the list or left it untouched.
        list.AddUnique(Linked(wxS("old"), wxS("old")));
        CArchive ar(c.bytes);
        EXPECT_EQ(list.Serialize(ar), c.ok) << c.what;
        // Checked for failed loads too, because the content left behind is part of what is
        // expected.
        EXPECT_EQ(Describe(list), c.after) << c.what;
    }
}

TEST(Attachment, ShortContentLeavesNoBytes)
{
    // The record below promises 10 bytes and holds 3. Afterwards neither the 8 bytes held before
    // nor the 3 that were present may remain, and the attachment counts as a link.
    CAttachment a = Inserted(wxS("x.txt"), wxS("x"), "previous");
    CArchive ar(Concat({LinkPart("b.txt", "b", ""), Bytes{0x01}, DWord(10), Ascii("abc")}));
    EXPECT_FALSE(a.Serialize(ar));
    EXPECT_TRUE(a.IsLinked());
    EXPECT_EQ(a.GetSize(), 0u);
}

TEST(Attachment, CopyMoveAndCompare)
{
    CAttachment a = Inserted(wxS("a.txt"), wxS("a"), "abc", wxS("Docs"));
    CAttachment copy = a;
    EXPECT_TRUE(copy.Equals(a));
    EXPECT_EQ(DataOf(copy), "abc");
    // a copy shares the bytes (a large file is in memory once however many lists hold it)
    EXPECT_EQ(copy.GetData().data(), a.GetData().data());

    // Each case changes one property of the first attachment. Title, URL and category are compared
    // with regard to case. "abcd" differs in size, while "abd" has the same size and so needs the
    // bytes themselves to be compared.
    const struct { const char* what; CAttachment other; bool differs; } cases[] = {
        {"same", Inserted(wxS("a.txt"), wxS("a"), "abc", wxS("Docs")), false},
        {"title", Inserted(wxS("a.txt"), wxS("A"), "abc", wxS("Docs")), true},
        {"URL", Inserted(wxS("A.txt"), wxS("a"), "abc", wxS("Docs")), true},
        {"category", Inserted(wxS("a.txt"), wxS("a"), "abc", wxS("docs")), true},
        {"size", Inserted(wxS("a.txt"), wxS("a"), "abcd", wxS("Docs")), true},
        {"bytes", Inserted(wxS("a.txt"), wxS("a"), "abd", wxS("Docs")), true},
        {"no bytes", Linked(wxS("a.txt"), wxS("a"), wxS("Docs")), true},
    };
    for (const auto& c : cases) {
        // Equals and Differs must be exact opposites, so both are asked.
        EXPECT_EQ(a.Differs(c.other), c.differs) << c.what;
        EXPECT_EQ(a.Equals(c.other), !c.differs) << c.what;
    }

    CAttachment target = Linked(wxS("old"), wxS("old"));
    // Replaces what the target held and takes the bytes away from the source, which keeps its
    // title. The comparison with `a` also shows that `a` still has its bytes, although the copy
    // had shared them.
    target.MoveFrom(copy);
    EXPECT_TRUE(target.Equals(a));
    EXPECT_TRUE(copy.IsLinked());
    EXPECT_EQ(copy.GetTitle(), wxS("a"));
}

TEST(Attachments, ListOperations)
{
    const CAttachment a = Linked(wxS("/a"), wxS("a"));
    const CAttachment b = Inserted(wxS("b.txt"), wxS("b"), "bb");
    const CAttachment c = Linked(wxS("/c"), wxS("c"));

    // The second link to /a is refused, so the list holds /a and b.txt.
    CAttachments withTwins;
    withTwins.AddUnique(a);
    withTwins.AddUnique(a);
    withTwins.AddUnique(b);
    EXPECT_EQ(withTwins.GetCount(), 2u) << "AddUnique keeps one";

    // a list that holds two equal attachments, as a loaded one can
    CAttachments loaded;
    // Loading keeps twins that AddUnique would refuse, so an archive is the way to get /a, /a, /c
    // into a list.
    CArchive in(Concat({Bytes{0x01}, DWord(3), LinkPart("/a", "a", ""), Bytes{0x00}, LinkPart("/a", "a", ""),
                        Bytes{0x00}, LinkPart("/c", "c", ""), Bytes{0x00}}));
    ASSERT_TRUE(loaded.Serialize(in));
    CAttachments assigned;
    // This entry has to vanish in the assignment. If the assignment appended, /c would come before
    // /a in the result.
    assigned.AddUnique(c);
    // Assignment and copying drop the second /a, so three loaded attachments become two.
    assigned = loaded;
    EXPECT_EQ(Describe(assigned), (std::vector<std::string>{"a|/a||link", "c|/c||link"}));
    CAttachments copied(loaded);
    EXPECT_EQ(Describe(copied), Describe(assigned));
    // Assigning a list to itself must not empty it before it is read.
    assigned = assigned;
    EXPECT_EQ(assigned.GetCount(), 2u);

    // The loaded list still has both twins, three attachments against two.
    EXPECT_TRUE(assigned.Differs(loaded));
    EXPECT_FALSE(assigned.Differs(copied));

    CAttachments all = assigned;
    // /a is already present, so b.txt alone is appended, at the end.
    all.AddAll(withTwins);
    EXPECT_EQ(Describe(all), (std::vector<std::string>{"a|/a||link", "c|/c||link", "b|b.txt||bb"}));
    // The list is read while it is the one being added to. Its own attachments are already there,
    // so the count stays at 3.
    all.AddAll(all);
    EXPECT_EQ(all.GetCount(), 3u);

    // The list to remove names /a once, so one of the two goes. Its b.txt has no match here and
    // changes nothing.
    loaded.RemoveAll(withTwins);
    EXPECT_EQ(Describe(loaded), (std::vector<std::string>{"a|/a||link", "c|/c||link"})) << "the first equal one only";
    // The list shrinks while it also says what to remove, and must still end up empty.
    loaded.RemoveAll(loaded);
    EXPECT_TRUE(loaded.IsEmpty()) << "a list removed from itself is empty";

    CAttachment taken = Inserted(wxS("t.bin"), wxS("t"), "data");
    // Appends at place 3 and takes the bytes over, which leaves `taken` without content.
    all.AddTake(taken);
    EXPECT_TRUE(taken.IsLinked());
    EXPECT_EQ(DataOf(all.GetAt(3)), "data");
    // Takes out /a. Place 99 does not exist and is ignored, so /c, b.txt and t.bin remain, and of
    // these just /c is a link.
    all.RemoveAt(0);
    all.RemoveAt(99);
    EXPECT_EQ(all.GetCount(), 3u);
    EXPECT_EQ(all.CountLinked(), 1);

    // The vector already has a category, which must stay first and not be added again.
    std::vector<wxString> categories{wxS("Docs")};
    CAttachments cats;
    cats.AddUnique(Linked(wxS("/1"), wxS("1"), wxS("Docs")));
    cats.AddUnique(Linked(wxS("/2"), wxS("2"), wxS("Scans")));
    cats.AddUnique(Linked(wxS("/3"), wxS("3")));
    cats.AddUnique(Linked(wxS("/4"), wxS("4"), wxS("Scans")));
    cats.AddUnique(Linked(wxS("/5"), wxS("5"), wxS("docs")));
    // New categories follow in list order. Scans is added once although two attachments have it,
    // the empty category is skipped, and docs counts as different from Docs.
    cats.AddCategoriesTo(categories);
    EXPECT_EQ(categories, (std::vector<wxString>{wxS("Docs"), wxS("Scans"), wxS("docs")}));
}

TEST(Attachments, SearchAndTemplateTags)
{
    CAttachments list;
    list.AddUnique(Linked(wxS("/home/u/Manual.pdf"), wxS("Manual"), wxS("Docs")));
    list.AddUnique(Inserted(wxS("scan.png"), wxS("scan"), "png", wxS("Pictures")));
    list.AddUnique(Inserted(wxS("notes.txt"), wxS("notes"), "n"));
    // The texts are found in different places: "PICTURES" in a category, ".txt" in a file name.
    // "manual" fails with case because both the title and the path write it with a capital M.
    const struct { const char* text; bool caseSensitive; bool found; } searches[] = {
        {"manual", false, true}, {"manual", true, false}, {"PICTURES", false, true}, {".txt", true, true}, {"xyz", false, false},
    };
    for (const auto& s : searches)
        EXPECT_EQ(list.ContainsText(wxString(s.text), s.caseSensitive), s.found) << s.text;

    // The tags give the number of attachments, of links and of inserted ones, here 3 = 1 + 2, and
    // are recognised in capitals too. [title] is not a tag of the list and stays in the text. The
    // result is true for the first text, where that tag remains, and false for the two with no tag
    // left.
    const struct { const char* text; const char* filled; bool ok; } tags[] = {
        {"[attaches] [attaches_linked] [attaches_inserted] [title]", "3 1 2 [title]", true},
        {"[ATTACHES]/[attaches_inserted]", "3/2", false},
        {"none", "none", false},
    };
    for (const auto& t : tags) {
        // ReplaceTags changes the template in place, so each text gets a new one.
        CHtmlTemplate tmpl(t.text, CHtmlTemplate::ModeHtml);
        EXPECT_EQ(list.ReplaceTags(tmpl), t.ok) << t.text;
        EXPECT_EQ(tmpl.Text(), t.filled) << t.text;
    }
}

TEST(Attachment, InformationBlock)
{
    // The end of the page is the same for links and inserted content, so the cases below spell out
    // just the part before it.
    const wxString tail =
        wxS("</table><br><hr color=green><br><table><tr><td valign=\"top\"><font size=\"80%\"><b>Double click</b> - "
            "open attachment with external application;<br><b>F2</b> - edit attachment properties;</font></td><td "
            "align=\"right\" valign=\"top\"><a msg=\"edit\">edit</a></td></tr></table>");
    struct Case
    {
        CAttachment attachment;
        const char* head;
    };
    // A row appears only for a field that has a value, so an attachment without a title has no
    // Title row and an empty one has no rows at all. Size is shown for inserted content: 2048
    // bytes read 2.00 KB with the exact count beside it, 3 bytes read as bytes. Quotes, ampersands
    // and angle brackets in the texts are escaped, so that a file name cannot add markup to the
    // page.
    const Case cases[] = {
        {Linked(wxS("/home/u/manual.pdf"), wxS("manual"), wxS("Docs")),
         "<h2>Link to file</h2><br><hr color=green><br><table><tr><td>Title:</td><td>manual</td></tr>"
         "<tr><td>Category:</td><td>Docs</td></tr><tr><td>Filename:</td><td>/home/u/manual.pdf</td></tr>"},
        {Inserted(wxS("a.txt"), wxString(), std::string(2048, 'x')),
         "<h2>Attachment</h2><br><hr color=green><br><table><tr><td>Filename:</td><td>a.txt</td></tr>"
         "<tr><td>Size:</td><td>2.00  KB   (2048 bytes)</td></tr>"},
        {Inserted(wxS("<img src=x onerror=alert(1)>.txt"), wxS("\"Tom\" & <Jerry>"), "abc", wxS("a'b")),
         "<h2>Attachment</h2><br><hr color=green><br><table>"
         "<tr><td>Title:</td><td>&quot;Tom&quot; &amp; &lt;Jerry&gt;</td></tr>"
         "<tr><td>Category:</td><td>a&#39;b</td></tr>"
         "<tr><td>Filename:</td><td>&lt;img src=x onerror=alert(1)&gt;.txt</td></tr>"
         "<tr><td>Size:</td><td>3  Bytes</td></tr>"},
        {CAttachment(), "<h2>Link to file</h2><br><hr color=green><br><table>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.attachment.GetHtml(), wxString::FromUTF8(c.head) + tail);
}

TEST(Attachment, ExecutableFileTypes)
{
    // Either the extension, in upper or lower case, or the first bytes of the content are enough
    // for a yes. The whole extension has to match, so deb counts and debx does not. A lone # is no
    // script, while #! is. The literal for 7F is split before ELF because E is a hexadecimal digit
    // and would be read as part of the escape.
    const struct { const char* ext; const char* head; bool executable; } cases[] = {
        {"sh", "", true},        {"SH", "", true},        {"desktop", "", true}, {"exe", "", true},
        {"Bat", "", true},       {"jar", "", true},       {"py", "", true},      {"AppImage", "", true},
        {"pdf", "", false},      {"txt", "hello", false}, {"", "", false},       {"png", "\x89PNG", false},
        {"dat", "\x7f" "ELF", true}, {"txt", "#!/bin/sh", true}, {"bin2", "MZ\x90", true}, {"txt", "#", false},
        // what the desktop installs or runs: launchers, packages, Java Web Start, macro documents
        {"jnlp", "", true},      {"deb", "", true},       {"RPM", "", true},     {"flatpakref", "", true},
        {"service", "", true},   {"kdesktop", "", true},  {"snap", "", true},    {"flatpak", "", true},
        {"docm", "", true},      {"XLSM", "", true},      {"pptm", "", true},    {"dotm", "", true},
        {"xltm", "", true},      {"potm", "", true},      {"ppsm", "", true},    {"xlam", "", true},
        {"ppam", "", true},
        // modules, help, consoles, disk images, and pages or drawings that carry scripts
        {"psm1", "", true},      {"PSD1", "", true},      {"chm", "", true},     {"msc", "", true},
        {"iso", "", true},       {"img", "", true},       {"vhdx", "", true},    {"html", "", true},
        {"HTM", "", true},       {"xhtml", "", true},     {"mhtml", "", true},   {"svg", "", true},
        {"svgz", "", true},
        // their macro-free siblings open as before
        {"docx", "", false},     {"xlsx", "", false},     {"pptx", "", false},   {"odt", "", false},
        {"debx", "", false},     {"m", "", false},        {"csv", "", false},    {"jpg", "", false},
    };
    for (const auto& c : cases) {
        // The length comes from the text, so an empty head passes a size of 0 and the extension
        // alone decides.
        const std::string head(c.head);
        EXPECT_EQ(IsExecutableFileType(wxString(c.ext), reinterpret_cast<const uint8_t*>(head.data()), head.size()),
                  c.executable)
            << c.ext << " " << c.head;
    }
}

TEST_F(AttachmentDesktop, PickFileAsLinkOrInserted)
{
    const wxString folder = dir.Path() + wxS("docs/");
    ASSERT_TRUE(wxMkdir(folder));
    ASSERT_TRUE(WriteFile(folder + wxS("manual.pdf"), "%PDF-1.4"));
    ASSERT_TRUE(WriteFile(folder + wxS("README"), "read me"));
    ASSERT_TRUE(WriteFile(folder + wxS("report.final.txt"), "r"));
    ASSERT_TRUE(WriteFile(folder + wxS("empty.txt"), ""));

    // The requests are kept so that titles and filters can be checked after the loop.
    std::vector<CFileOpenRequest> requests;
    wxString choice;
    int chosenFilter = 4;
    // An empty `choice` plays the user's cancel: false is returned, and neither path nor filter is
    // written. Otherwise the dialog answers with the chosen file and filter 4.
    SetAttachmentFileDialog([&](const CFileOpenRequest& r, wxString& path, int& filter) {
        requests.push_back(r);
        if (choice.empty())
            return false;
        path = choice;
        filter = chosenFilter;
        return true;
    });

    struct Case
    {
        const char* file;
        bool link;
        bool ok;
        const char* title;
        // A link is expected to keep the full path, inserted content just the file name.
        wxString url;
        // Null means that the attachment has no bytes, either because it is a link or because the
        // file could not be read.
        const char* data;
    };
    // The title is the file name without its last extension: report.final.txt gives report.final,
    // and README stays whole. For the missing file the title and URL are filled in although the
    // pick fails.
    const Case cases[] = {
        {"manual.pdf", true, true, "manual", folder + wxS("manual.pdf"), nullptr},
        {"manual.pdf", false, true, "manual", wxS("manual.pdf"), "%PDF-1.4"},
        {"README", false, true, "README", wxS("README"), "read me"},
        {"README", true, true, "README", folder + wxS("README"), nullptr},
        {"report.final.txt", false, true, "report.final", wxS("report.final.txt"), "r"},
        {"missing.txt", false, false, "missing", wxS("missing.txt"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        choice = folder + c.file;
        // A new message for each case, so an error from one cannot be taken for the next one's.
        vr::CUserMessage error;
        CAttachment a;
        EXPECT_EQ(a.PickFile(c.link, &error), c.ok);
        EXPECT_EQ(a.GetTitle(), wxString(c.title));
        EXPECT_EQ(a.GetUrl(), c.url);
        EXPECT_EQ(a.IsLinked(), c.data == nullptr);
        if (c.data) {
            EXPECT_EQ(DataOf(a), c.data);
        }
        if (c.ok) {
            EXPECT_FALSE(error);
        } else {
            EXPECT_EQ(error.id, vr::msg::kAttachmentUnreadable);
            EXPECT_EQ(error.subject, wxS("missing.txt"));
        }
    }
    // The dialog is asked once per case, also for the missing file. ASSERT, because the lines
    // below index the vector.
    ASSERT_EQ(requests.size(), std::size(cases));
    EXPECT_EQ(requests[0].title, wxS("Add link to external file"));
    EXPECT_EQ(requests[1].title, wxS("Insert attachment"));
    EXPECT_EQ(requests[0].filterIndex, 1) << "the first filter by default";
    EXPECT_EQ(requests[1].filterIndex, 4) << "the filter used last time";
    EXPECT_TRUE(requests[0].filter.StartsWith(wxS("Text Documents (*.doc; *.rtf; *.pdf; *.txt)|")));
    EXPECT_TRUE(requests[0].filter.EndsWith(wxS("|All files (*.*)|*.*")));

    // cancel: nothing filled but the emptied URL, the filter stays
    choice.clear();
    // Since the dialog is cancelled, this 2 never reaches the program, and the stored filter stays
    // at the 4 of the earlier picks.
    chosenFilter = 2;
    CAttachment cancelled = Linked(wxS("/old"), wxS("old"));
    EXPECT_FALSE(cancelled.PickFile(false));
    EXPECT_EQ(cancelled.GetUrl(), wxString());
    EXPECT_EQ(cancelled.GetTitle(), wxS("old"));
    // The last argument is the value given when nothing is stored, so a 4 shows that the setting
    // was really written.
    EXPECT_EQ(GetSettingInt(wxS("Attachments"), wxS("LastFilter"), 1), 4);

    // an empty file gives nothing to insert
    choice = folder + wxS("empty.txt");
    // The file name is filled in before the pick fails, as it is for a missing file.
    CAttachment empty;
    EXPECT_FALSE(empty.PickFile(false));
    EXPECT_EQ(empty.GetUrl(), wxS("empty.txt"));

    // without a dialog (headless) nothing is chosen
    SetAttachmentFileDialog(nullptr);
    CAttachment none;
    EXPECT_FALSE(none.PickFile(true));
}

// An inserted file is read with a progress that hears of every block and can end the read:
// then nothing is inserted and nothing is said. A file the record cannot hold (its size is 32
// bits) is refused unread.
TEST_F(AttachmentDesktop, PickFileReadsWithAProgressThatCanEndIt)
{
    // Large enough to be read in more than one block, and the 3 extra bytes leave a last block
    // that is not full for block sizes that are powers of two.
    std::string pdf(9 * 1024 * 1024 + 3, ' ');
    // Replaces 8 characters by 8, so the size stays the same.
    pdf.replace(0, 8, "%PDF-1.4");
    ASSERT_TRUE(WriteFile(dir.File(wxS("scan.pdf")), pdf));
    // 4294967296 bytes, one more than a 32-bit size can hold. The file is sparse, so it takes
    // hardly any room on the disk.
    ASSERT_TRUE(WriteSparseFile(dir.File(wxS("huge.pdf")), "%PDF-1.4", uint64_t(UINT32_MAX) + 1));
    wxString choice;
    SetAttachmentFileDialog([&choice](const CFileOpenRequest&, wxString& path, int&) {
        path = choice;
        return true;
    });
    std::vector<uint64_t> told;
    uint64_t total = 0;
    size_t stopAt = 0; // 0: never
    const ReadProgress progress = [&](uint64_t done, uint64_t size) {
        told.push_back(done);
        total = size;
        // False ends the read at report number `stopAt`. The count has just grown to at least 1,
        // so a `stopAt` of 0 never matches. The vector must be cleared before each read for the
        // numbers to be right.
        return told.size() != stopAt;
    };

    choice = dir.File(wxS("scan.pdf"));
    CAttachment read;
    vr::CUserMessage error;
    ASSERT_TRUE(read.PickFile(false, &error, progress));
    EXPECT_FALSE(error);
    EXPECT_EQ(DataOf(read), pdf);
    EXPECT_GT(told.size(), 1u);
    // The last report gives the whole size, so a progress display can reach its end.
    EXPECT_EQ(told.back(), pdf.size());
    EXPECT_EQ(total, pdf.size());

    told.clear();
    // The first report already answers false, and no second one may follow.
    stopAt = 1;
    CAttachment cancelled;
    EXPECT_FALSE(cancelled.PickFile(false, &error, progress));
    EXPECT_FALSE(error) << "a cancel says nothing";
    EXPECT_TRUE(cancelled.IsLinked()) << "no bytes";
    EXPECT_EQ(told.size(), 1u);

    // Cancelling is switched off again, so the failure below comes from the size of the file.
    told.clear();
    stopAt = 0;
    choice = dir.File(wxS("huge.pdf"));
    CAttachment huge;
    EXPECT_FALSE(huge.PickFile(false, &error, progress));
    EXPECT_EQ(error.id, vr::msg::kAttachmentUnreadable);
    EXPECT_EQ(error.subject, wxS("huge.pdf"));
    EXPECT_TRUE(told.empty()) << "not read at all";
}

TEST_F(AttachmentDesktop, OpeningLinkedFiles)
{
    // Three files for the three ways a type is judged: a harmless extension, a script extension,
    // and an extension that says nothing while the content starts as an ELF program.
    ASSERT_TRUE(WriteFile(dir.File(wxS("manual.pdf")), "%PDF"));
    ASSERT_TRUE(WriteFile(dir.File(wxS("install.sh")), "echo"));
    ASSERT_TRUE(WriteFile(dir.File(wxS("data.dat")), std::string("\x7f" "ELF\x02\x01", 6)));
    struct Case
    {
        const char* what;
        wxString url;
        // The user's reply, should there be a question. Cases without one use wxNO, which shows
        // that their opening does not depend on a reply.
        int answer;
        bool asked;
        std::vector<wxString> calls;
    };
    // A web address goes to the browser whatever its path ends in, so a.sh there raises no
    // question. A file URL is turned into a path first, with its scheme in any case and %2E read
    // as a dot, and is then judged like a path. A script type is asked about even if the file does
    // not exist.
    const Case cases[] = {
        {"a document", dir.File(wxS("manual.pdf")), wxNO, false, {wxS("open ") + dir.File(wxS("manual.pdf"))}},
        {"a web page", wxS("https://example.org/a.sh"), wxNO, false, {wxS("browser https://example.org/a.sh")}},
        {"a script, no", dir.File(wxS("install.sh")), wxNO, true, {}},
        {"a script, yes", dir.File(wxS("install.sh")), wxYES, true, {wxS("open ") + dir.File(wxS("install.sh"))}},
        {"a program by its content", dir.File(wxS("data.dat")), wxNO, true, {}},
        {"a file URL of a program", wxS("file://") + dir.File(wxS("data.dat")), wxNO, true, {}},
        {"a missing file of a script type", wxS("/nowhere/run.desktop"), wxNO, true, {}},
        // the file that was checked goes to the desktop, once, with no second question
        {"a file URL of a program, yes", wxS("file://") + dir.File(wxS("data.dat")), wxYES, true,
         {wxS("open ") + dir.File(wxS("data.dat"))}},
        {"a file URL of a document", wxS("FILE://") + dir.File(wxS("manual.pdf")), wxNO, false,
         {wxS("open ") + dir.File(wxS("manual.pdf"))}},
        {"an encoded file URL", wxS("file://") + dir.File(wxS("install%2Esh")), wxNO, true, {}},
        {"a package", wxS("/home/u/Downloads/tool.deb"), wxNO, true, {}},
        {"a macro document, yes", wxS("/home/u/prices.xlsm"), wxYES, true, {wxS("open /home/u/prices.xlsm")}},
        // other schemes are not files this can check: the address question of every link
        {"a share", wxS("smb://server/share/manual.pdf"), wxNO, true, {}},
        {"a script address, yes", wxS("javascript:alert(1)"), wxYES, true, {wxS("open javascript:alert(1)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The launcher is shared by the cases, so its records are cleared before each of them.
        launcher.calls.clear();
        launcher.questions.clear();
        launcher.confirms = c.answer == wxYES;
        // The result is the error message, and an empty one counts as false. A no from the user is
        // not an error either.
        EXPECT_FALSE(Linked(c.url, wxS("t")).Open());
        EXPECT_EQ(launcher.calls, c.calls);
        // The file is handed to the desktop to open; the program itself executes nothing.
        EXPECT_TRUE(launcher.executed.empty());
        // ASSERT, because the checks below read the first question.
        ASSERT_EQ(launcher.questions.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // a file is asked about as a program, any other address as an address
            EXPECT_EQ(launcher.questions[0].subject, c.url);
            EXPECT_EQ(launcher.questions[0].id, c.url.StartsWith(wxS("smb:")) || c.url.StartsWith(wxS("javascript:"))
                                                    ? vr::msg::kOpenAddressQuestion
                                                    : vr::msg::kOpenExecutableQuestion);
        }
    }
}

TEST_F(AttachmentDesktop, OpeningInsertedContent)
{
    struct Case
    {
        const char* what;
        CAttachment attachment;
        int answer;
        unsigned message; // the one message given (an error, or kAsked for the question), or 0
        bool written;
        const char* extension;
    };
    // The extension comes from the file name, or from the title if there is no name. Without an
    // extension, or with one such as tar-gz, an error is given and nothing is written. Content
    // that starts as a script or a program is asked about even under the name notes.txt or
    // cat.jpg. After a no there must be no file in the temporary folder.
    const Case cases[] = {
        {"a document", Inserted(wxS("manual.pdf"), wxS("manual"), "%PDF"), wxNO, 0, true, "pdf"},
        {"the title's extension", Inserted(wxString(), wxS("scan.png"), "\x89PNG"), wxNO, 0, true, "png"},
        {"no extension anywhere", Inserted(wxS("README"), wxS("README"), "read me"), wxYES, vr::msg::kAttachmentNoExtension, false, ""},
        {"an extension no file name can have", Inserted(wxS("a.tar-gz"), wxS("a"), "x"), wxYES, vr::msg::kAttachmentTempFile, false, ""},
        {"a script, no", Inserted(wxS("run.sh"), wxS("run"), "echo hi"), wxNO, kAsked, false, ""},
        {"a script, yes", Inserted(wxS("run.sh"), wxS("run"), "echo hi"), wxYES, kAsked, true, "sh"},
        {"a desktop launcher", Inserted(wxS("x.desktop"), wxS("x"), "[Desktop Entry]"), wxNO, kAsked, false, ""},
        {"a text file that is a script", Inserted(wxS("notes.txt"), wxS("notes"), "#!/bin/sh\nrm -rf ~"), wxNO, kAsked,
         false, ""},
        {"a program named as a picture", Inserted(wxS("cat.jpg"), wxS("cat"), "\x7f" "ELF"), wxNO, kAsked, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        launcher.calls.clear();
        launcher.documents.clear();
        launcher.questions.clear();
        launcher.confirms = c.answer == wxYES;
        // Counted anew for each case, since files written for earlier cases may still be in the
        // folder.
        const size_t before = TempFileCount();
        const vr::CUserMessage error = c.attachment.Open();

        EXPECT_EQ(launcher.questions.size(), c.message == kAsked ? 1u : 0u);
        // A question is not an error: when one was asked, the returned message is empty whether
        // the user said yes or no.
        EXPECT_EQ(error.id, c.message == kAsked ? 0u : c.message);
        EXPECT_EQ(TempFileCount(), before + (c.written ? 1 : 0));
        EXPECT_TRUE(launcher.executed.empty());
        if (!c.written) {
            // Without a written file there is nothing for the desktop to open, and the checks of
            // the file below do not apply.
            EXPECT_TRUE(launcher.calls.empty());
            continue;
        }
        ASSERT_EQ(launcher.documents.size(), 1u);
        const wxString path = launcher.documents[0];
        EXPECT_TRUE(path.StartsWith(GetPrivateTempDir())) << path;
        // The name is vr, five characters, a dot and the attachment's extension, which the desktop
        // needs to choose an application. The attachment's own file name is not used.
        EXPECT_TRUE(path.AfterLast('/').Matches(wxS("vr?????.") + wxString(c.extension))) << path;
        EXPECT_EQ(ReadFile(path), DataOf(c.attachment));
        struct stat st {};
        ASSERT_EQ(::stat(path.utf8_str(), &st), 0);
        // The mask covers the execute bits of owner, group and others, so a script the user agreed
        // to open is still not directly executable.
        EXPECT_EQ(st.st_mode & 0111, 0u) << "no execute bit";
        struct stat folder {};
        ASSERT_EQ(::stat(GetPrivateTempDir().utf8_str(), &folder), 0);
        // The mask covers the rights of group and others, which must all be off.
        EXPECT_EQ(folder.st_mode & 0077, 0u) << "a folder of this user only";
    }
}
