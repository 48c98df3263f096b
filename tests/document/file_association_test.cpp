// Registering the program for ".tam" documents for the user, checked with the desktop's own tools.
#include "document/FileAssociation.h"
#include "tests/common/TestUtil.h"
#include "tests/common/UserFolders.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include <sys/stat.h>

using namespace vr;

namespace {

// The user's folders in a temporary folder while the test runs.
class FileAssociationTest : public ::testing::Test
{
protected:
    // The folder behind this ends in a slash, so `rest` is a relative path without a leading one,
    // and an empty `rest` gives the data folder itself.
    wxString Data(const wxString& rest) const { return m_folders.Data() + rest; }

    vrtest::UserFoldersInTemp m_folders;
    // The real runner: tests that pass it start whatever desktop tools the machine has, so their
    // checks on caches and answers first ask whether the tool is installed.
    IDesktopToolRunner m_tools;
};

// Exit code of a command line; its standard output joined by line feeds into `out`.
int RunCommand(const wxString& command, std::string* out = nullptr)
{
    wxArrayString lines, errors;
    // The call blocks until the command ends and dispatches no events meanwhile. A command that
    // cannot be started gives -1, so a comparison with 0 fails for it too.
    const long code = wxExecute(command, lines, errors, wxEXEC_SYNC | wxEXEC_NOEVENTS);
    if (out) {
        out->clear();
        // wxExecute hands over lines without their line ends; each gets one back, so a one-line
        // answer compares as "vandrel.desktop\n" and no output as an empty string.
        for (const wxString& line : lines)
            *out += line.utf8_string() + "\n";
    }
    // What the tool complains about goes to the test's own error output, whatever the exit code,
    // so a failed expectation can be understood from the log.
    for (const wxString& line : errors)
        std::fprintf(stderr, "%s: %s\n", command.utf8_str().data(), line.utf8_str().data());
    return static_cast<int>(code);
}

bool Installed(const wxString& tool) { return IDesktopToolRunner().IsInstalled(tool); }

// Whether the compiled MIME globs of the user's database give the type for "*.tam".
bool GlobsClaimTam(const wxString& mimeFolder)
{
    // A line of globs2 reads weight:type:pattern, for instance
    // "50:application/x-vandrel-collection:*.tam". The search starts at the first colon and so
    // accepts any weight. The folder must be passed with its trailing slash.
    const std::string globs = vrtest::ReadFile(mimeFolder + wxS("globs2"));
    return globs.find(":application/x-vandrel-collection:*.tam") != std::string::npos;
}

// Records the tools' calls; every tool installed and succeeding unless told otherwise.
class RecordingTools : public IDesktopToolRunner
{
public:
    bool IsInstalled(const wxString& tool) override { return missing.Index(tool) == wxNOT_FOUND; }
    // The call is recorded before its result is chosen, so a tool listed in `failing` still shows
    // up in `calls`. argv must hold at least the tool's name.
    int Run(const std::vector<wxString>& argv) override
    {
        wxString line;
        // Arguments are joined by single spaces without quotes, giving lines such as "xdg-mime
        // default vandrel.desktop application/x-vandrel-collection" to compare with.
        for (const wxString& a : argv)
            line += (line.empty() ? wxString() : wxString(wxS(" "))) + a;
        calls.push_back(line);
        return failing.Index(argv[0]) == wxNOT_FOUND ? 0 : 1;
    }
    // Names of tools to report as not installed; the match is on the whole name.
    wxArrayString missing;
    // Names of tools whose run returns 1 instead of 0, matched against argv[0] only.
    wxArrayString failing;
    // Grows over all runs until a test clears it, in the order the tools were started.
    std::vector<wxString> calls;
};

} // namespace

TEST_F(FileAssociationTest, CreateTwiceSucceedsAndTheDesktopToolsAcceptTheFiles)
{
    const wxString program = wxS("/usr/bin/vandrel");
    ASSERT_TRUE(CreateFileAssociation(program, m_tools));
    // The second call finds the files of the first in place and must replace them without failing.
    ASSERT_TRUE(CreateFileAssociation(program, m_tools));

    const AssociationFiles files = GetAssociationFiles();
    EXPECT_EQ(files.mimePackage, Data(wxS("mime/packages/vandrel.xml")));
    EXPECT_EQ(files.desktopEntry, Data(wxS("applications/vandrel.desktop")));
    EXPECT_EQ(files.icon, Data(wxS("icons/hicolor/scalable/mimetypes/application-x-vandrel-collection.svg")));
    for (const wxString& f : {files.mimePackage, files.desktopEntry, files.icon})
        EXPECT_TRUE(wxFileName::FileExists(f)) << f;
    // the package's own files, the entry naming this program and the document icon
    const wxString desktop = vrtest::TestDataDir() + wxS("/../../app/desktop/");
    EXPECT_EQ(vrtest::ReadFile(files.mimePackage), vrtest::ReadFile(desktop + wxS("vandrel-mime.xml")));
    EXPECT_EQ(vrtest::ReadFile(files.icon), vrtest::ReadFile(desktop + wxS("vandrel.svg")));
    std::string entry = vrtest::ReadFile(desktop + wxS("vandrel.desktop"));
    // Makes sure the packaged entry still has the line the next step rewrites; a search without a
    // match would give replace an invalid position.
    ASSERT_NE(entry.find("\nExec=vandrel %f\n"), std::string::npos);
    // "Exec=vandrel" and "Icon=vandrel" are 12 characters each, so only the name is swapped and
    // the " %f" after it stays. Everything else in the entry must match the packaged file byte for
    // byte.
    entry.replace(entry.find("Exec=vandrel"), 12, "Exec=/usr/bin/vandrel");
    entry.replace(entry.find("Icon=vandrel"), 12, "Icon=application-x-vandrel-collection");
    EXPECT_EQ(vrtest::ReadFile(files.desktopEntry), entry);

    if (Installed(wxS("xmllint"))) {
        EXPECT_EQ(RunCommand(wxS("xmllint --noout ") + files.mimePackage), 0);
        EXPECT_EQ(RunCommand(wxS("xmllint --noout ") + files.icon), 0);
    }
    if (Installed(wxS("desktop-file-validate")))
        EXPECT_EQ(RunCommand(wxS("desktop-file-validate ") + files.desktopEntry), 0);
    if (Installed(wxS("update-mime-database")))
        EXPECT_TRUE(GlobsClaimTam(Data(wxS("mime/"))));
    if (Installed(wxS("update-desktop-database"))) {
        // The cache lists the entries for a type separated and ended by semicolons; the closing
        // one here shows that vandrel.desktop is the first and a complete name.
        EXPECT_NE(vrtest::ReadFile(Data(wxS("applications/mimeinfo.cache"))).find(
                      "application/x-vandrel-collection=vandrel.desktop;"),
                  std::string::npos);
    }
    if (Installed(wxS("xdg-mime"))) {
        std::string answer;
        EXPECT_EQ(RunCommand(wxS("xdg-mime query default application/x-vandrel-collection"), &answer), 0);
        EXPECT_EQ(answer, "vandrel.desktop\n");
    }
}

TEST_F(FileAssociationTest, RemoveDeletesTheFilesAndTheCachesForgetTheType)
{
    ASSERT_TRUE(CreateFileAssociation(wxS("/usr/bin/vandrel"), m_tools));
    EXPECT_TRUE(RemoveFileAssociation(m_tools));
    const AssociationFiles files = GetAssociationFiles();
    // Exists, unlike FileExists, is also true for a folder, so nothing of any sort may remain at
    // these paths.
    for (const wxString& f : {files.mimePackage, files.desktopEntry, files.icon})
        EXPECT_FALSE(wxFileName::Exists(f)) << f;
    if (Installed(wxS("update-mime-database")))
        EXPECT_FALSE(GlobsClaimTam(Data(wxS("mime/"))));
    // Both the type and the entry's file name contain "vandrel", so one search covers either being
    // left in the cache.
    if (Installed(wxS("update-desktop-database")))
        EXPECT_EQ(vrtest::ReadFile(Data(wxS("applications/mimeinfo.cache"))).find("vandrel"), std::string::npos);

    // nothing registered any more: still success
    EXPECT_TRUE(RemoveFileAssociation(m_tools));
}

TEST_F(FileAssociationTest, RemoveWithNothingEverRegisteredSucceedsAndRunsNoTool)
{
    RecordingTools tools;
    EXPECT_TRUE(RemoveFileAssociation(tools));
    // With no file to delete the caches cannot be out of date, so no tool has a reason to run.
    EXPECT_TRUE(tools.calls.empty());
}

TEST_F(FileAssociationTest, AFileThatCannotBeRemovedReportsFailureAndTheOthersGo)
{
    ASSERT_TRUE(CreateFileAssociation(wxS("/usr/bin/vandrel"), m_tools));
    const AssociationFiles files = GetAssociationFiles();
    // as root nothing read-only stops a removal: a non-empty folder in the entry's place does
    ASSERT_TRUE(wxRemoveFile(files.desktopEntry));
    ASSERT_TRUE(wxMkdir(files.desktopEntry));
    // The file inside is what makes the folder resist removal; an empty folder could be deleted
    // like a file.
    ASSERT_TRUE(vrtest::WriteFile(files.desktopEntry + wxS("/keep"), "x"));

    // One failed removal decides the result but does not end the work: the MIME package and the
    // icon must still go.
    EXPECT_FALSE(RemoveFileAssociation(m_tools));
    EXPECT_TRUE(wxDirExists(files.desktopEntry));
    EXPECT_FALSE(wxFileName::Exists(files.mimePackage));
    EXPECT_FALSE(wxFileName::Exists(files.icon));
}

TEST_F(FileAssociationTest, AFileThatCannotBeWrittenFailsCreate)
{
    const AssociationFiles files = GetAssociationFiles();
    // A folder at the entry's own path makes writing the file there fail, for root as well. The
    // full mode also creates the missing parent folders.
    ASSERT_TRUE(wxFileName::Mkdir(files.desktopEntry, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    RecordingTools tools;
    EXPECT_FALSE(CreateFileAssociation(wxS("/usr/bin/vandrel"), tools));
    // The tools come after the files, and a failed write stops the registration before the first
    // of them.
    EXPECT_TRUE(tools.calls.empty());
}

TEST_F(FileAssociationTest, ToolsRunInOrderOnlyWhenInstalledAndAFailingOneFailsCreate)
{
    RecordingTools tools;
    ASSERT_TRUE(CreateFileAssociation(wxS("/usr/bin/vandrel"), tools));
    const wxString data = Data(wxString());
    // The order matters to the last call: the type and the entry are in the databases before the
    // entry is made the type's default.
    const std::vector<wxString> all = {wxS("update-mime-database ") + data + wxS("mime"),
                                       wxS("update-desktop-database ") + data + wxS("applications"),
                                       wxS("xdg-mime default vandrel.desktop application/x-vandrel-collection")};
    EXPECT_EQ(tools.calls, all);

    tools.calls.clear();
    tools.missing.Add(wxS("update-desktop-database"));
    tools.missing.Add(wxS("xdg-mime"));
    // A tool that is not installed is skipped and does not count as a failure, unlike one that
    // runs and returns an error.
    EXPECT_TRUE(CreateFileAssociation(wxS("/usr/bin/vandrel"), tools));
    EXPECT_EQ(tools.calls, std::vector<wxString>{all[0]});

    tools.calls.clear();
    tools.missing.clear();
    tools.failing.Add(wxS("update-mime-database"));
    EXPECT_FALSE(CreateFileAssociation(wxS("/usr/bin/vandrel"), tools));
    EXPECT_EQ(tools.calls, all); // the others still run

    tools.calls.clear();
    tools.failing.clear();
    EXPECT_TRUE(RemoveFileAssociation(tools));
    // The files of the earlier calls are still there, so removal refreshes the two databases and
    // leaves xdg-mime alone. The parentheses keep the comma in the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(tools.calls, (std::vector<wxString>{all[0], all[1]}));
}

TEST(DesktopExecQuoting, ReservedCharactersAreQuotedAndEscaped)
{
    struct Case
    {
        const char* path;
        const char* exec; // as it stands in the file
    };
    // Two layers of escaping add up. Inside quotes a backslash goes before a quote, backtick,
    // dollar or backslash; then the entry file's string rules double every backslash. So $ becomes
    // \$ and then \\$, and one backslash becomes two and then four. A percent sign is doubled but
    // needs no quotes by itself, while a space or an apostrophe needs quotes but no backslash.
    const Case cases[] = {
        {"/usr/bin/vandrel", "/usr/bin/vandrel"},
        {"/opt/my apps/vandrel", "\"/opt/my apps/vandrel\""},
        {"/opt/100%/vandrel", "/opt/100%%/vandrel"},
        {"/opt/a \"b\"/vandrel", "\"/opt/a \\\\\"b\\\\\"/vandrel\""},
        {"/opt/$x/vandrel", "\"/opt/\\\\$x/vandrel\""},
        {"/opt/back\\slash/vandrel", "\"/opt/back\\\\\\\\slash/vandrel\""},
        {"/opt/it's/vandrel", "\"/opt/it's/vandrel\""},
        {"/opt/a`b/vandrel", "\"/opt/a\\\\`b/vandrel\""},
        {"/opt/50% off/vandrel", "\"/opt/50%% off/vandrel\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(QuoteDesktopExecArgument(wxString::FromUTF8(c.path)), wxString::FromUTF8(c.exec));
    }
}

TEST(FileAssociationFreshAccount, CreateMakesTheMissingHiddenFoldersUnderHome)
{
    // no ~/.local yet and no XDG_DATA_HOME, as on a new account
    vrtest::UserFoldersInTemp folders(vrtest::UserFoldersInTemp::Account::Fresh);
    // Without this the test could pass on folders that were already there.
    ASSERT_FALSE(wxDirExists(folders.Home() + wxS("/.local")));
    IDesktopToolRunner tools;
    ASSERT_TRUE(CreateFileAssociation(wxS("/usr/bin/vandrel"), tools));
    const AssociationFiles files = GetAssociationFiles();
    EXPECT_EQ(files.desktopEntry, folders.Home() + wxS("/.local/share/applications/vandrel.desktop"));
    for (const wxString& f : {files.mimePackage, files.desktopEntry, files.icon})
        EXPECT_TRUE(wxFileName::FileExists(f)) << f;
    if (Installed(wxS("update-mime-database")))
        EXPECT_TRUE(GlobsClaimTam(folders.Data() + wxS("mime/")));
    if (Installed(wxS("xdg-mime"))) {
        std::string answer;
        EXPECT_EQ(RunCommand(wxS("xdg-mime query default application/x-vandrel-collection"), &answer), 0);
        EXPECT_EQ(answer, "vandrel.desktop\n");
    }
    EXPECT_TRUE(RemoveFileAssociation(tools));
    EXPECT_FALSE(wxFileName::Exists(files.desktopEntry));
}

TEST_F(FileAssociationTest, TheDesktopStartsTheProgramWhereverItLiesWithTheDocument)
{
    // The program is a script that writes down the arguments it was started with; GLib's own
    // launcher reads the entry as the desktop does: Exec unquoted, "%f" given the document.
    const bool canLaunch = Installed(wxS("gio"));
    const bool canValidate = Installed(wxS("desktop-file-validate"));
    vrtest::TempDir programs;
    const wxString record = programs.File(wxS("started-with.txt"));
    // The started program inherits the environment through gio, which tells the script where to
    // write without adding an argument that would spoil the record.
    wxSetEnv(wxS("VR_LAUNCH_RECORD"), record);
    // The spaces and parentheses show that the document arrives as one argument, not split or read
    // by a shell.
    const wxString document = programs.File(wxS("my coins (2).tam"));
    ASSERT_TRUE(vrtest::WriteFile(document, "x"));
    const wxChar* folders[] = {
        wxS("plain"),
        wxS("my apps"),
        wxS("my \"apps\""),
        wxS("100%"),
        wxS("50% \"off\" sale"),
        wxS("it's $HOME `x` back\\slash & more"),
    };
    RecordingTools tools;
    // With all three tools missing, registration only writes files; gio is given the entry's path
    // and needs no database.
    tools.missing.Add(wxS("update-mime-database"));
    tools.missing.Add(wxS("update-desktop-database"));
    tools.missing.Add(wxS("xdg-mime"));
    for (const wxChar* folder : folders) {
        SCOPED_TRACE(wxString(folder).utf8_string());
        const wxString program = programs.File(folder) + wxS("/vandrel");
        ASSERT_TRUE(wxMkdir(programs.File(folder)));
        // The script writes its own path and then each argument on a line of its own, so a path
        // split at a space would show as extra lines.
        ASSERT_TRUE(vrtest::WriteFile(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$VR_LAUNCH_RECORD\"\n"));
        ASSERT_EQ(chmod(program.utf8_str().data(), 0755), 0);
        ASSERT_TRUE(CreateFileAssociation(program, tools));
        const wxString entry = GetAssociationFiles().desktopEntry;
        if (canValidate)
            EXPECT_EQ(RunCommand(wxS("desktop-file-validate \"") + entry + wxS("\"")), 0);
        if (!canLaunch)
            continue;
        // The record of the previous folder would end the wait below at once and be compared with
        // the wrong program.
        if (wxFileName::FileExists(record))
            wxRemoveFile(record);
        // Passed as an argument array ended by a null pointer, so wxExecute does not split the
        // paths at spaces or quotes. The temporary vector lives until the call returns.
        const long code = wxExecute(std::vector<const wchar_t*>{wxS("gio"), wxS("launch"), entry.wc_str(),
                                                                 document.wc_str(), nullptr}.data(),
                                    wxEXEC_SYNC | wxEXEC_NOEVENTS);
        EXPECT_EQ(code, 0);
        // the launcher does not wait for the program
        for (int i = 0; i < 200 && vrtest::ReadFile(record).empty(); ++i)
            wxMilliSleep(25);
        // Exactly two lines are expected, the program's path and the document's. A record still
        // empty after 200 waits of 25 ms, five seconds, fails here.
        EXPECT_EQ(vrtest::ReadFile(record), (program + wxS("\n") + document + wxS("\n")).utf8_string());
    }
    // The environment belongs to the whole process, and later tests and the tools they start would
    // inherit the variable.
    wxUnsetEnv(wxS("VR_LAUNCH_RECORD"));
}
