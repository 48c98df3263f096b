// Saving a collection: a save that fails half way (full disk, a record that cannot be written,
// a backup that cannot be written) leaves every file as it was and the document modified.
#include "tests/document/DocTestSupport.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "base/FileIO.h"
#include "base/ProgramDir.h"
#include "base/Settings.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <random>

using namespace doctest;
using vrtest::FileSizeLimit;
using vrtest::ReadFile;

namespace {

std::vector<wxString> FilesIn(const wxString& folder)
{
    wxArrayString names;
    wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    names.Sort();
    std::vector<wxString> files;
    for (const wxString& name : names)
        if (!name.EndsWith(wxS("settings.ini")))
            files.push_back(name);
    return files;
}

class DocumentSaveTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc.DeleteContents();
        doc.GetCollection().GetRootContainer()->SetName(wxS("Posters"));
        for (int i = 0; i < 40; ++i)
            doc.GetCollection().GetRootContainer()->AddItem(new FieldedItem(wxString::Format(wxS("item %d"), i)));
        doc.GetCollection().RebuildAllItems();
        path = dir.File(wxS("c.tam"));
        ASSERT_TRUE(vrtest::WriteFile(path, "previous bytes"));
        doc.SetPathName(path);
        doc.SetModifiedFlag(true);
    }
    void ExpectNothingChanged()
    {
        EXPECT_EQ(ReadFile(path), "previous bytes");
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetPathName(), path);
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{path});
    }

    // Items enough for several blocks of the store, with texts of every form the file takes: a
    // byte a character, characters beyond the code page (UTF-16), the longer length prefixes.
    void FillSeveralBlocks()
    {
        const wxString forms[] = {wxS("plain"), wxString::FromUTF8("M\u00fcnze \u20ac"),
                                  wxString::FromUTF8("Z\u0142oty \U0001F600"), wxString(wxS('l'), 300),
                                  wxString(wxS('w'), 70000)};
        for (int i = 0; i < 3000; ++i) {
            auto* item = new FieldedItem(wxString::Format(wxS("item %d "), i) + forms[i % 4]);
            item->GetCommentsRef().SetText(forms[(i + 1) % 4] + wxString(wxS('c'), static_cast<size_t>(i % 700)));
            doc.GetCollection().GetRootContainer()->AddItem(item);
        }
        doc.GetCollection().SetComments(forms[4]);
        doc.GetCollection().RebuildAllItems();
    }
    // The bytes of a store into one buffer, as the document stored before it wrote in blocks.
    std::string StoredInOneBuffer()
    {
        vr::CArchive ar;
        EXPECT_TRUE(doc.Serialize(ar));
        const std::vector<uint8_t> bytes = ar.Bytes();
        return std::string(bytes.begin(), bytes.end());
    }

    TestDoc doc;
    wxString path;
};

// The save hands the file its bytes block by block as the store writes them: the file holds
// exactly the bytes of a store into memory, and so does any other sink.
TEST_F(DocumentSaveTest, AStreamedSaveWritesTheBytesOfTheStoreInMemory)
{
    FillSeveralBlocks();
    const std::string memory = StoredInOneBuffer();
    ASSERT_GT(memory.size(), 2u << 20);
    ASSERT_TRUE(doc.SaveFile(path));
    const std::string file = ReadFile(path);
    EXPECT_EQ(file.size(), memory.size());
    EXPECT_TRUE(file == memory);
    EXPECT_TRUE(Stored(doc) == memory);
    std::string sunk;
    int blocks = 0;
    ASSERT_TRUE(doc.StoreTo([&](const uint8_t* data, size_t size) {
        sunk.append(reinterpret_cast<const char*>(data), size);
        ++blocks;
    }));
    EXPECT_GT(blocks, 2);
    EXPECT_TRUE(sunk == memory);
}

// A disk that fills up after the first blocks went into the temporary file: the previous file
// stays, nothing is left beside it, the message says why; with room again the save succeeds.
TEST_F(DocumentSaveTest, ADiskThatFillsUpHalfWayThroughTheStreamKeepsThePreviousFile)
{
    FillSeveralBlocks();
    const std::string memory = StoredInOneBuffer();
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporary" : "named temporary");
        vr::CAtomicFileWriter::AllowUnnamedTemporaries(unnamed);
        vr::CUserMessage error;
        bool saved = true;
        {
            FileSizeLimit limit(memory.size() / 2);
            saved = doc.SaveFile(path, &error);
        }
        EXPECT_FALSE(saved);
        ExpectNothingChanged();
        EXPECT_EQ(error.id, vr::msg::kFailedToSave);
        EXPECT_TRUE(error.reason.Contains(wxString::FromUTF8(std::strerror(EFBIG)))) << error.reason;
    }
    vr::CAtomicFileWriter::AllowUnnamedTemporaries(true);
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_TRUE(ReadFile(path) == memory);
}

TEST_F(DocumentSaveTest, FullDiskLeavesThePreviousFile)
{
    vr::CUserMessage error;
    bool saved = true;
    {
        FileSizeLimit limit(1000);
        saved = doc.SaveFile(path, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(error.id, vr::msg::kFailedToSave);
    EXPECT_FALSE(error.reason.empty());
    ExpectNothingChanged();

    // with room again the same document saves
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_GT(ReadFile(path).size(), 1000u);
}

// "Saved" sounds once the file is in its place: not when the disk is full or a record fails.
TEST_F(DocumentSaveTest, TheSavedSoundPlaysOnlyOnceTheFileIsWritten)
{
    vr::SetProgramDirOverride(dir.Path());
    const wxString sounds = dir.Path() + wxS("Sounds/");
    ASSERT_TRUE(wxFileName::Mkdir(sounds, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(vrtest::WriteFile(sounds + wxS("saved.wav"), "RIFF"));
    vr::SetEventSoundName(wxS("DocSave"), wxS("Saved"));
    vrtest::SoundPlayerInPlace player;
    enum class Fault { None, FullDisk, Record };
    const struct
    {
        const char* what;
        Fault fault;
    } cases[] = {{"full disk", Fault::FullDisk}, {"record that fails", Fault::Record}, {"written", Fault::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player.played.clear();
        auto* record = static_cast<FieldedItem*>(doc.GetCollection().GetRootContainer()->GetAt(20));
        record->failStore = c.fault == Fault::Record;
        bool saved = false;
        {
            std::optional<FileSizeLimit> full;
            if (c.fault == Fault::FullDisk)
                full.emplace(1000);
            saved = doc.SaveFile(path);
        }
        record->failStore = false;
        EXPECT_EQ(saved, c.fault == Fault::None);
        EXPECT_EQ(player.played, c.fault == Fault::None ? std::vector<wxString>{sounds + wxS("saved.wav")}
                                                         : std::vector<wxString>{});
    }
    EXPECT_GT(ReadFile(path).size(), 1000u);
    vr::SetProgramDirOverride(wxString());
}

TEST_F(DocumentSaveTest, RecordThatCannotBeWrittenFailsTheSave)
{
    static_cast<FieldedItem*>(doc.GetCollection().GetRootContainer()->GetAt(20))->failStore = true;
    vr::CUserMessage error;
    EXPECT_FALSE(doc.SaveFile(path, &error));
    ExpectNothingChanged();
    // the failure box names the file being written
    EXPECT_EQ(error.id, vr::msg::kLoadSaveFailed);
    EXPECT_EQ(error.subject, path);
    EXPECT_FALSE(host.inProgress);
    EXPECT_FALSE(doc.IsBusy());

    // under a new name: no file appears there
    const wxString other = dir.File(wxS("other.tam"));
    EXPECT_FALSE(doc.SaveFile(other));
    EXPECT_FALSE(wxFileExists(other));
}

TEST_F(DocumentSaveTest, BackupThatCannotBeWrittenStopsTheSave)
{
    vr::WriteSettingInt(wxS("Settings"), wxS("CreateBackup"), 1);
    ASSERT_TRUE(wxMkdir(path + wxS(".bak")));
    vr::CUserMessage error;
    EXPECT_FALSE(doc.SaveFile(path, &error));
    EXPECT_EQ(error.id, vr::msg::kBackupFailed);
    EXPECT_EQ(error.subject, path + wxS(".bak"));
    EXPECT_EQ(ReadFile(path), "previous bytes");
    EXPECT_TRUE(doc.IsModified());
    wxRmdir(path + wxS(".bak"));

    // an old file that is empty or gone gives no backup, and the save goes on
    ASSERT_TRUE(vrtest::WriteFile(path, ""));
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_FALSE(wxFileExists(path + wxS(".bak")));
    doc.SetPathName(dir.File(wxS("gone.tam")));
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_FALSE(wxFileExists(dir.File(wxS("gone.tam.bak"))));
    // the next save keeps the bytes before it
    const std::string before = ReadFile(path);
    doc.GetCollection().SetOwner(wxS("changed"));
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_EQ(ReadFile(path + wxS(".bak")), before);
    EXPECT_NE(ReadFile(path), before);
}

TEST_F(DocumentSaveTest, SavingThroughALinkKeepsTheLinkAndWritesItsTarget)
{
    vr::WriteSettingInt(wxS("Settings"), wxS("CreateBackup"), 1);
    ASSERT_TRUE(wxMkdir(dir.File(wxS("real"))));
    const wxString target = dir.File(wxS("real/c.tam"));
    ASSERT_TRUE(vrtest::WriteFile(target, "previous bytes"));
    const wxString link = dir.File(wxS("link.tam"));
    const wxString linkToLink = dir.File(wxS("link2.tam"));
    ASSERT_EQ(symlink("real/c.tam", link.utf8_str()), 0);
    ASSERT_EQ(symlink(std::string(link.utf8_str()).c_str(), linkToLink.utf8_str()), 0);
    for (const wxString& path : {link, linkToLink}) {
        SCOPED_TRACE(path.utf8_string());
        const std::string before = ReadFile(target);
        doc.SetPathName(path);
        doc.GetCollection().SetOwner(path);
        doc.SetModifiedFlag(true);
        ASSERT_TRUE(doc.SaveFile(path));
        EXPECT_EQ(ReadFile(target), Stored(doc));
        EXPECT_EQ(doc.GetPathName(), path);
        EXPECT_FALSE(doc.IsModified());
        struct stat st {};
        ASSERT_EQ(lstat(path.utf8_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        // the backup holds what the link showed before
        EXPECT_EQ(ReadFile(path + wxS(".bak")), before);
    }
    EXPECT_EQ(FilesIn(dir.File(wxS("real"))), std::vector<wxString>{target});
    // a dangling link creates the file it names
    const wxString dangling = dir.File(wxS("dangling.tam"));
    ASSERT_EQ(symlink("real/new.tam", dangling.utf8_str()), 0);
    ASSERT_TRUE(doc.SaveFile(dangling));
    EXPECT_EQ(ReadFile(dir.File(wxS("real/new.tam"))), Stored(doc));
    struct stat st {};
    ASSERT_EQ(lstat(dangling.utf8_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Saves of a large collection killed at random moments, in a child process each: the file is
// always the old or the new one, and once a save has run no temporary file is left beside it.
TEST_F(DocumentSaveTest, KilledSavesLeaveTheOldOrTheNewFileAndNoTemporaryOnceTheNextSaveRan)
{
    const wxString long_text(wxS('x'), 2000);
    for (int i = 0; i < 4000; ++i)
        doc.GetCollection().GetRootContainer()->AddItem(new FieldedItem(wxString::Format(wxS("item %d "), i) + long_text));
    doc.GetCollection().RebuildAllItems();
    doc.GetCollection().SetOwner(wxS("A"));
    const std::string a = Stored(doc);
    doc.GetCollection().SetOwner(wxS("B"));
    const std::string b = Stored(doc);
    ASSERT_GT(a.size(), 8000000u);
    std::mt19937 random(20261214);
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporaries" : "named temporaries");
        vr::CAtomicFileWriter::AllowUnnamedTemporaries(unnamed);
        doc.GetCollection().SetOwner(wxS("A"));
        ASSERT_TRUE(doc.SaveFile(path));
        // how long a whole save in a child takes, to kill within it
        const auto start = std::chrono::steady_clock::now();
        const pid_t timed = fork();
        ASSERT_GE(timed, 0);
        if (timed == 0)
            _exit(doc.SaveFile(path) ? 0 : 1);
        int timedStatus = 0;
        waitpid(timed, &timedStatus, 0);
        ASSERT_TRUE(WIFEXITED(timedStatus) && WEXITSTATUS(timedStatus) == 0);
        const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start).count();
        int leftTemporaries = 0;
        for (int kill = 0; kill < 12; ++kill) {
            const std::string before = ReadFile(path);
            ASSERT_TRUE(before == a || before == b) << "kill " << kill;
            doc.GetCollection().SetOwner(before == a ? wxS("B") : wxS("A"));
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                doc.SaveFile(path);
                _exit(0);
            }
            std::uniform_int_distribution<long> moment(0, whole + whole / 5);
            usleep(static_cast<useconds_t>(moment(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            const std::string after = ReadFile(path);
            EXPECT_TRUE(after == a || after == b) << "kill " << kill << ": " << after.size() << " bytes";
            leftTemporaries += FilesIn(dir.Path()).size() > 1 ? 1 : 0;
        }
        // the next save removes what the killed ones left
        ASSERT_TRUE(doc.SaveFile(path));
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<wxString>{path});
        EXPECT_EQ(ReadFile(path), Stored(doc));
        // an unnamed temporary has a name only between its link and its rename, a few
        // microseconds, so a kill rarely lands there
        if (unnamed)
            EXPECT_LE(leftTemporaries, 2);
    }
    vr::CAtomicFileWriter::AllowUnnamedTemporaries(true);
}

} // namespace
