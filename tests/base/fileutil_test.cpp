/*
 * Runs the file helpers against real files, mostly inside a TempDir, and checks both the return
 * value and what is left on disk. MessageHost records the messages a failing write shows. Two
 * pieces of state outlive a call: the file number counter, which tests set before they expect
 * exact names from it, and the process's private temporary folder, which lasts until
 * RemovePrivateTempDir. The picture folder tests follow a set of files from staging through
 * PutInPlace to TakeBack or the end of the object's life.
 */
#include "base/AppContext.h"
#include "base/FileUtil.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

using namespace vrtest;

namespace {

// Permission bits with setuid, setgid and sticky, the file type masked off. A failed stat gives 0,
// so a missing folder can't pass a comparison with 0700.
mode_t ModeOf(const wxString& path)
{
    struct stat st {};
    if (::stat(path.fn_str(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

} // namespace

TEST(FileUtil, ReadFileToStringCutsAtZeroAndDecodes)
{
    TempDir dir;
    // The explicit length carries the zero byte and what follows it into the file; a plain C
    // string would end at the zero. The text read back has neither the three-byte UTF-8 mark at
    // the front nor anything from the zero on.
    WriteFile(dir.File(wxS("a.txt")), std::string("\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F\0after", 14));
    // A lone 0xE9 at the end is not valid UTF-8, so reading it as é means the reader falls back to
    // a single-byte encoding.
    WriteFile(dir.File(wxS("b.txt")), "caf\xE9");
    wxString text = wxS("old");
    EXPECT_TRUE(vr::ReadFileToString(dir.File(wxS("a.txt")), text));
    EXPECT_EQ(text, U8("grüß"));
    EXPECT_TRUE(vr::ReadFileToString(dir.File(wxS("b.txt")), text));
    EXPECT_EQ(text, U8("café"));
    // The text still holds "café" here, so finding it empty afterwards shows that a failed read
    // clears the caller's string.
    EXPECT_FALSE(vr::ReadFileToString(dir.File(wxS("missing.txt")), text));
    EXPECT_TRUE(text.empty());
}

TEST(FileUtil, ReadFileToBufferRefusesEmptyAndMissingFiles)
{
    TempDir dir;
    WriteFile(dir.File(wxS("empty")), "");
    WriteFile(dir.File(wxS("data")), std::string("\0\x01\xFF", 3));
    // Starts with content so that the empty check below proves the failing call cleared it. An
    // empty file counts as a failure, so callers can't tell it from a missing one by the result.
    std::vector<uint8_t> buffer{1, 2};
    EXPECT_FALSE(vr::ReadFileToBuffer(dir.File(wxS("empty")), buffer));
    EXPECT_TRUE(buffer.empty());
    EXPECT_FALSE(vr::ReadFileToBuffer(dir.File(wxS("missing")), buffer));
    EXPECT_FALSE(vr::ReadFileToBuffer(dir.Path(), buffer));
    ASSERT_TRUE(vr::ReadFileToBuffer(dir.File(wxS("data")), buffer));
    EXPECT_EQ(buffer, (std::vector<uint8_t>{0x00, 0x01, 0xFF}));
}

TEST(FileUtil, CanOpenFile)
{
    TempDir dir;
    WriteFile(dir.File(wxS("f")), "x");
    EXPECT_TRUE(vr::CanOpenFile(dir.File(wxS("f"))));
    EXPECT_FALSE(vr::CanOpenFile(dir.File(wxS("g"))));
    // On Linux a folder can be opened for reading like a file, so a successful open alone would
    // not be enough to refuse it.
    EXPECT_FALSE(vr::CanOpenFile(dir.Path()));
    EXPECT_FALSE(vr::CanOpenFile(wxString()));
}

TEST(FileUtil, WriteBufferToFileReplacesTheFileAndEmptiesTheBuffer)
{
    TempDir dir;
    MessageHost host;
    const wxString path = dir.File(wxS("doc.tam.bak"));
    WriteFile(path, "previous");
    std::vector<uint8_t> buffer{'n', 'e', 'w'};
    EXPECT_TRUE(vr::WriteBufferToFile(path, buffer));
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_TRUE(host.messages.empty());
    wxArrayString left;
    // One file in the folder, hidden ones counted, means the write left no helper file beside its
    // target.
    EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &left), 1u);
}

TEST(FileUtil, WriteBufferToFileReportsFailureAndKeepsNothingHalfWritten)
{
    TempDir dir;
    MessageHost host;
    std::vector<uint8_t> buffer{'x'};
    const wxString missing = dir.File(wxS("no/such/folder/file.bak"));
    EXPECT_FALSE(vr::WriteBufferToFile(missing, buffer));
    // The buffer is emptied on failure as well as on success, so a caller that wants to try again
    // must fill it again, as the second half of this test does.
    EXPECT_TRUE(buffer.empty());
    // Stops the test here if no message came, because the next lines index into the list.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].StartsWith(wxS("Invalid filename.")));
    EXPECT_NE(host.messages[0].Find(missing), wxNOT_FOUND);
    EXPECT_TRUE(host.styles[0] & wxICON_ERROR);
    EXPECT_FALSE(wxFileName::FileExists(missing));

    // a folder in the way of the file
    wxFileName::Mkdir(dir.File(wxS("taken")));
    buffer = {'y'};
    EXPECT_FALSE(vr::WriteBufferToFile(dir.File(wxS("taken")), buffer));
    EXPECT_EQ(host.messages.size(), 2u);
}

TEST(FileUtil, WriteFileCreatingFoldersMakesTheMissingFolders)
{
    TempDir dir;
    const wxString path = dir.File(wxS("a/b/c/file.bin"));
    EXPECT_TRUE(vr::WriteFileCreatingFolders(path, "abc", 3));
    EXPECT_EQ(ReadFile(path), "abc");
    // The second content is shorter on purpose: a write that didn't cut the old file would leave
    // "dec".
    EXPECT_TRUE(vr::WriteFileCreatingFolders(path, "de", 2));
    EXPECT_EQ(ReadFile(path), "de");
}

TEST(FileUtil, CreateFolderPathStopsAtAnInvalidName)
{
    TempDir dir;
    vr::CreateFolderPath(dir.File(wxS("one/two")));
    EXPECT_TRUE(wxFileName::DirExists(dir.File(wxS("one/two"))));
    // Folders are made from the left, one part at a time. "x" already exists when the invalid part
    // ends the walk, and it is not removed again, so a path that fails can leave its leading
    // folders behind.
    vr::CreateFolderPath(dir.File(wxS("x/bad?name/y")));
    EXPECT_TRUE(wxFileName::DirExists(dir.File(wxS("x"))));
    EXPECT_FALSE(wxFileName::DirExists(dir.File(wxS("x/bad?name"))));
    // ".." is not a valid name, so nothing climbs out of the path
    vr::CreateFolderPath(dir.File(wxS("p/../q")));
    EXPECT_TRUE(wxFileName::DirExists(dir.File(wxS("p"))));
    EXPECT_FALSE(wxFileName::DirExists(dir.File(wxS("q"))));
    // relative and overlong paths are left alone
    vr::CreateFolderPath(wxS("relative-folder-of-the-test"));
    EXPECT_FALSE(wxFileName::DirExists(wxS("relative-folder-of-the-test")));
    vr::CreateFolderPath(dir.Path() + wxString('d', 2600));
    EXPECT_EQ(wxDir(dir.Path()).IsOpened(), true);
    EXPECT_FALSE(wxFileName::DirExists(dir.Path() + wxString('d', 2600)));
}

TEST(FileUtil, CreateFolderPathMakesHiddenFoldersButNeverClimbsOut)
{
    TempDir dir;
    // a fresh account: neither ~/.local nor anything under it exists yet
    vr::CreateFolderPath(dir.File(wxS("home/.local/share/applications")));
    EXPECT_TRUE(wxFileName::DirExists(dir.File(wxS("home/.local/share/applications"))));
    vr::CreateFolderPath(dir.File(wxS("..hidden twice/x")));
    EXPECT_TRUE(wxFileName::DirExists(dir.File(wxS("..hidden twice/x"))));
    // dots alone are no folder names, and a hidden name still obeys the other rules
    for (const wxChar* path : {wxS("a/./b"), wxS("c/.../d"), wxS("e/.bad?/f"), wxS("g/.trail./h")}) {
        vr::CreateFolderPath(dir.File(path));
        const wxString first = dir.File(wxString(path).BeforeFirst('/'));
        EXPECT_TRUE(wxFileName::DirExists(first)) << path;
        EXPECT_FALSE(wxFileName::DirExists(dir.File(path))) << path;
        // No subfolder at all under the first part shows that the walk ended at the bad name. Had
        // "a/./b" merely skipped the dot, "b" would now be inside "a".
        EXPECT_EQ(wxDir(first).HasSubDirs(), false) << path;
    }
    vr::CreateFolderPath(dir.File(wxS("p2/../q2")));
    EXPECT_FALSE(wxFileName::DirExists(dir.File(wxS("q2"))));
}

TEST(FileUtil, NumberedFilesCountUpAndWrapAfter9999)
{
    TempDir dir;
    // The counter belongs to the process, not to a folder or an extension: the png takes 5 and the
    // txt then gets 6. Setting it first makes the expected names independent of the tests that ran
    // before.
    vr::SetNextFileNumber(5);
    EXPECT_EQ(vr::WriteNumberedFile(dir.Path(), wxS("png"), "a", 1), wxS("vr00005.png"));
    EXPECT_EQ(vr::WriteNumberedFile(dir.Path(), wxS("txt"), "b", 1), wxS("vr00006.txt"));
    EXPECT_EQ(ReadFile(dir.File(wxS("vr00005.png"))), "a");
    vr::SetNextFileNumber(9999);
    EXPECT_EQ(vr::WriteNumberedFile(dir.Path(), wxS("png"), "c", 1), wxS("vr09999.png"));
    EXPECT_EQ(vr::GetNextFileNumber(), 1);
    EXPECT_EQ(vr::WriteNumberedFile(dir.Path(), wxS("png"), "d", 1), wxS("vr00001.png"));
}

TEST(FileUtil, NumberedFilesSkipNamesStillTaken)
{
    TempDir dir;
    WriteFile(dir.File(wxS("vr00001.png")), "keep me");
    WriteFile(dir.File(wxS("vr00002.png")), "me too");
    // The search starts at 9999, finds it taken, wraps to 1, passes 1 and 2, and writes 3. The
    // counter then stands at 4, one past the name used, not one past the starting number.
    vr::SetNextFileNumber(9999);
    WriteFile(dir.File(wxS("vr09999.png")), "and me");
    EXPECT_EQ(vr::WriteNumberedFile(dir.Path(), wxS("png"), "new", 3), wxS("vr00003.png"));
    EXPECT_EQ(ReadFile(dir.File(wxS("vr00001.png"))), "keep me");
    EXPECT_EQ(ReadFile(dir.File(wxS("vr00002.png"))), "me too");
    EXPECT_EQ(ReadFile(dir.File(wxS("vr09999.png"))), "and me");
    EXPECT_EQ(ReadFile(dir.File(wxS("vr00003.png"))), "new");
    EXPECT_EQ(vr::GetNextFileNumber(), 4);
}

TEST(FileUtil, NumberedFilesNeverFollowALinkPlantedUnderTheirName)
{
    TempDir dir;
    const wxString target = dir.File(wxS("target"));
    WriteFile(target, "original");
    // A link counts as a taken name, so the number moves on from 7 to 8. Opening vr00007.dat for
    // an ordinary write would go through the link and overwrite the target.
    ASSERT_EQ(::symlink(target.fn_str(), dir.File(wxS("vr00007.dat")).fn_str()), 0);
    vr::SetNextFileNumber(7);
    EXPECT_EQ(vr::WriteNumberedFile(dir.Path(), wxS("dat"), "x", 1), wxS("vr00008.dat"));
    EXPECT_EQ(ReadFile(target), "original");
}

TEST(FileUtil, NumberedFilesTakeOnlyPlainExtensions)
{
    TempDir dir;
    // An empty result means refusal. A dot, slash, space or non-ASCII letter is enough for it,
    // which also keeps "../x" from leading out of the folder; upper case and digits pass, as
    // "JPEG2" shows below.
    for (const char* ext : {"", "tar.gz", "../x", "p/ng", "png ", "p\xC3\xA9"})
        EXPECT_TRUE(vr::WriteNumberedFile(dir.Path(), wxString::FromUTF8(ext), "a", 1).empty()) << ext;
    EXPECT_FALSE(vr::WriteNumberedFile(dir.Path(), wxS("JPEG2"), "a", 1).empty());
    // the folder gets created, also for the export's "_images" folder
    EXPECT_FALSE(vr::WriteNumberedFile(dir.File(wxS("list.html_images")), wxS("jpg"), "a", 1).empty());
}

TEST(FileUtil, TempFilesGoToAPrivateFolderOfTheProcess)
{
    const wxString path = vr::CreateTempFileWithData(wxS("pdf"), "%PDF", 4);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(ReadFile(path), "%PDF");
    const wxString folder = vr::GetPrivateTempDir();
    EXPECT_TRUE(path.StartsWith(folder));
    EXPECT_TRUE(wxFileName(path).GetFullName().Matches(wxS("vr?????.pdf")));
    // Access for the owner alone, so other accounts can't list or open what is in the folder.
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_NE(wxFileName(folder).GetPath().Find(wxS("vandrel-")), wxNOT_FOUND);

    const wxString text = vr::CreateTempFileWithText(wxS("html"), U8("<p>Ä</p>"));
    EXPECT_TRUE(text.StartsWith(folder));
    EXPECT_EQ(ReadFile(text), "<p>\xC3\x84</p>");
    EXPECT_NE(text, path);

    // Takes the files inside along with the folder, so paths handed out earlier stop working. The
    // next temporary file makes a new folder under another name instead of reviving the old path.
    vr::RemovePrivateTempDir();
    EXPECT_FALSE(wxFileName::DirExists(folder));
    EXPECT_FALSE(wxFileName::FileExists(path));
    const wxString again = vr::CreateTempFileWithData(wxS("pdf"), "x", 1);
    EXPECT_FALSE(again.empty());
    EXPECT_FALSE(again.StartsWith(folder));
    vr::RemovePrivateTempDir();
}

TEST(FileUtil, TempFileFailsWhenNoTemporaryFolderCanBeMade)
{
    TempDir dir;
    const wxString notAFolder = dir.File(wxS("plain-file"));
    WriteFile(notAFolder, "x");
    // A private folder left from an earlier call would be used again and TMPDIR would have no
    // effect, so it has to go before the variable is changed.
    vr::RemovePrivateTempDir();
    wxString saved;
    const bool had = wxGetEnv(wxS("TMPDIR"), &saved);
    wxSetEnv(wxS("TMPDIR"), notAFolder);
    const wxString path = vr::CreateTempFileWithData(wxS("txt"), "a", 1);
    if (had)
        wxSetEnv(wxS("TMPDIR"), saved);
    else
        wxUnsetEnv(wxS("TMPDIR"));
    EXPECT_TRUE(path.empty());
    // TMPDIR is back to its former state by now, and success here shows that the earlier failure
    // is not remembered.
    EXPECT_FALSE(vr::CreateTempFileWithData(wxS("txt"), "a", 1).empty());
    vr::RemovePrivateTempDir();
}

TEST(FileUtil, GetFileExtension)
{
    // The result is what follows the last dot or slash, whichever comes later. A name without a
    // dot therefore comes back whole, as "README" does, and a non-empty result doesn't prove that
    // there is an extension.
    const struct { const char* path; const char* ext; } cases[] = {
        {"", ""},
        {"photo.png", "png"},
        {"archive.tar.gz", "gz"},
        {"README", "README"},
        {"/home/u/pictures/", ""},
        {"/home/u/a.b/file.jpeg", "jpeg"},
        {"/home/u/a.b/noext", "noext"},
        {"/x.y", "y"},
        {"dir/.hidden", "hidden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vr::GetFileExtension(wxString::FromUTF8(c.path)), wxString::FromUTF8(c.ext)) << c.path;
}

TEST(FileUtil, IsValidFileName)
{
    // Leading dots and blanks, trailing dots and spaces, and tabs anywhere are refused along with
    // the reserved punctuation, while a backslash is allowed. Length is limited too: 2601
    // characters pass, 2602 do not.
    const struct { wxString name; bool valid; } cases[] = {
        {wxS("file.txt"), true},
        {wxS("with\\backslash"), true},
        {wxS("a b"), true},
        {wxS(""), false},
        {wxS(" lead"), false},
        {wxS("\tlead"), false},
        {wxS(".hidden"), false},
        {wxS("trail."), false},
        {wxS("trail "), false},
        {wxS("what?"), false},
        {wxS("a/b"), false},
        {wxS("c:"), false},
        {wxS("st*r"), false},
        {wxS("q\"uote"), false},
        {wxS("<x>"), false},
        {wxS("pi|pe"), false},
        {wxS("in\tside"), false},
        {wxString('a', 2601), true},
        {wxString('a', 2602), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vr::IsValidFileName(c.name), c.valid) << c.name;
}

TEST(FileUtil, IsEmailAddress)
{
    // A coarse filter rather than the full address grammar: there must be an @, and brackets,
    // commas, semicolons, colons, quotes or parentheses rule the text out. A space does not, and a
    // quoted local part or an address literal is turned down.
    const struct { const char* text; bool mail; } cases[] = {
        {"someone@example.org", true},
        {"some one@example.org", true},
        {"no-at-sign.example.org", false},
        {"<someone@example.org>", false},
        {"a@b,c@d", false},
        {"a@b;c", false},
        {"mailto:a@b", false},
        {"\"a\"@b", false},
        {"a(b)@c", false},
        {"a@[1.2.3.4]", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vr::IsEmailAddress(wxString::FromUTF8(c.text)), c.mail) << c.text;
}

namespace {

// The names in a folder, sorted; hidden ones included.
std::vector<std::string> NamesIn(const wxString& folder)
{
    std::vector<std::string> names;
    // Folders are listed like files, so a staging folder left behind would show up in the
    // comparisons below. A folder that can't be opened makes the iterator throw, which fails the
    // test.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(folder.utf8_str())))
        names.push_back(entry.path().filename().string());
    // The iterator's order is unspecified, so comparing with a fixed list needs the sort.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(ExportPictureFolder, NumbersByItsOwnCounterAndStagesBesideTheFolder)
{
    TempDir dir;
    const wxString folder = dir.File(wxS("list.html_images"));
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    WriteFile(folder + wxS("/vr00001.png"), "old");
    WriteFile(folder + wxS("/vr00009.png"), "old and gone");
    vr::SetNextFileNumber(42); // the temporary files' counter plays no part
    {
        // Numbering starts at 1 even though the folder already has a vr00001.png, because the new
        // files are staged elsewhere and can't collide with it. The inner block matters: the
        // object must be destroyed before the check that no extra folder remains.
        vr::CExportPictureFolder pictures(folder);
        EXPECT_EQ(pictures.Write(wxS("png"), "a", 1), wxS("vr00001.png"));
        EXPECT_EQ(pictures.Write(wxS("jpg"), "b", 1), wxS("vr00002.jpg"));
        // A refused extension uses up no number: the next picture is 3, not 4.
        EXPECT_TRUE(pictures.Write(wxS("../x"), "c", 1).empty());
        EXPECT_EQ(pictures.Write(wxS("png"), "d", 1), wxS("vr00003.png"));
        // nothing shows until the set is put in place
        EXPECT_EQ(ReadFile(folder + wxS("/vr00001.png")), "old");
        ASSERT_TRUE(pictures.PutInPlace());
        // The folder is swapped as a whole, not merged: the old vr00009.png is gone although no
        // new file had its name.
        EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"vr00001.png", "vr00002.jpg", "vr00003.png"}));
        EXPECT_EQ(ReadFile(folder + wxS("/vr00001.png")), "a");
        // what refers to them could not be saved: the old set comes back
        pictures.TakeBack();
        EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"vr00001.png", "vr00009.png"}));
        EXPECT_EQ(ReadFile(folder + wxS("/vr00001.png")), "old");
    }
    // the fresh folder went with the set
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"list.html_images"});

    {
        vr::CExportPictureFolder pictures(folder);
        EXPECT_EQ(pictures.Write(wxS("png"), "new", 3), wxS("vr00001.png"));
        // Without TakeBack the new set stays. Once the object is gone, the old pictures are gone
        // as well, with no second folder left beside this one.
        ASSERT_TRUE(pictures.PutInPlace());
    }
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"vr00001.png"});
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"list.html_images"});

    // a set that wrote nothing leaves the folder as it is
    {
        vr::CExportPictureFolder pictures(folder);
        // Nothing to place is a success, not an error, and it must not swap in an empty folder:
        // the picture from the block above has to survive.
        EXPECT_TRUE(pictures.PutInPlace());
    }
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"vr00001.png"});
}

TEST(ExportPictureFolder, NeverReplacesAFileOfTheFolderName)
{
    TempDir dir;
    const wxString folder = dir.File(wxS("list.html_images"));
    WriteFile(folder, "a file of the user's");
    {
        vr::CExportPictureFolder pictures(folder);
        // Writing still works because staging doesn't touch the final name; the conflict with the
        // plain file comes to light in PutInPlace, so a caller has to check that result too.
        EXPECT_FALSE(pictures.Write(wxS("png"), "a", 1).empty());
        wxString why;
        EXPECT_FALSE(pictures.PutInPlace(&why));
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(ReadFile(folder), "a file of the user's");
    // The staged picture is cleaned up after the refusal as well, leaving just the user's file.
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"list.html_images"});
}
