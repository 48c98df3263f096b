// The collection document file: header bytes, round trips, damaged files, safe saving, backups.
#include "document/TamDocCore.h"
#include "base/SettingsStore.h"
#include "model/CollectionKind.h"
#include "tests/common/TestUtil.h"
#include "tests/document/DocTestSupport.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace vrtest;

namespace {

std::vector<std::string> FilesIn(const wxString& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.utf8_str())) {
        while (const dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0 &&
                std::strcmp(e->d_name, "settings.ini") != 0)
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class DocumentFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vr::CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        doc.GetCollection().SetCollectionKind(vr::kKindPoster);
        doc.DeleteContents();
    }
    void TearDown() override
    {
        vr::CSettingsStore::Get().Configure(false, wxString());
    }
    std::string Store()
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(doc.StoreToBytes(bytes));
        return std::string(bytes.begin(), bytes.end());
    }

    TempDir dir;
    vr::CTamDocCore doc;
};

TEST_F(DocumentFileTest, HeaderOfASmallCollection)
{
    doc.GetCollection().SetComments(wxString());
    doc.GetCollection().SetOwner(wxS("Ann"));
    doc.GetCollection().GetRootContainer()->SetName(wxS("Coins"));
    doc.GetCollection().SetPasswordText(wxString());
    const std::string file = Store();
    const Bytes expected = Concat({
        Bytes{0x0D, 0x00, 0x03}, Ascii("Ann"), Bytes{0x05}, Ascii("Coins"), Bytes{0x00},
        Bytes{0x00, 0x00, 0x00, 0x00}, // item total: nothing in an empty poster collection
        Bytes{0x00},                   // node kind: the collection
        Bytes{0x02},                   // collection kind: poster
        Bytes{0x01, 0x01, 0x00, 0x00, 0x00}, // containers: present, one
    });
    ASSERT_GE(file.size(), expected.size());
    EXPECT_EQ(Hex(Bytes(file.begin(), file.begin() + static_cast<long>(expected.size()))), Hex(expected));
}

TEST_F(DocumentFileTest, EmptyCollectionEndsWithListsDefinitionsTextsSwitchesAndViewStates)
{
    doc.GetCollection().SetItemNoun(wxS("P"));
    doc.GetCollection().SetItemNounPlural(wxS("Ps"));
    doc.GetCollection().SetTitleTemplate(wxS("T"));
    for (int i = 0; i < vr::kSwitchCount; ++i)
        doc.GetCollection().GetSwitches()[static_cast<size_t>(i)] = static_cast<uint32_t>(i);
    doc.GetCollection().SetStatusesUsed(1);
    doc.GetCollection().SetPricesUsed(0);
    doc.GetCollection().SetWebUserName(wxS("u"));
    doc.GetCollection().SetWebPassword(wxString());
    const std::string file = Store();
    Bytes tail = Concat({Bytes{0x01, 0x00, 0x00, 0x00, 0x00}, // field definitions: version 1, none
                         Bytes{0x01}, Ascii("P"), Bytes{0x02}, Ascii("Ps"), Bytes{0x01}, Ascii("T")});
    for (uint8_t i = 0; i < 15; ++i)
        tail = Concat({tail, Bytes{i, 0x00, 0x00, 0x00}});
    tail = Concat({tail, Bytes{0x01, 0, 0, 0}, Bytes{0x00, 0, 0, 0}, Bytes{0x01}, Ascii("u"), Bytes{0x00},
                   Bytes{0x02, 93}});
    const std::string needle(tail.begin(), tail.end());
    const size_t at = file.find(needle);
    ASSERT_NE(at, std::string::npos);
    // each empty reference list: COUNT 0, BYTE 3, its settings, DWORD 0 - just before the definitions
    EXPECT_EQ(static_cast<uint8_t>(file[at - 4]), 0x00);
    // the view states follow and nothing after them: a reload gives the same bytes
    vr::CTamDocCore again;
    const wxString path = dir.File(wxS("empty.tam"));
    ASSERT_TRUE(WriteFile(path, file));
    ASSERT_EQ(again.LoadFile(path), vr::DocLoadResult::Loaded);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(again.StoreToBytes(bytes));
    EXPECT_EQ(Hex(Bytes(bytes.begin(), bytes.end())), Hex(Bytes(file.begin(), file.end())));
    EXPECT_EQ(again.GetPathName(), path);
    EXPECT_FALSE(again.IsModified());
    EXPECT_EQ(again.GetCollection().GetWebUserName(), wxS("u"));
    EXPECT_EQ(again.GetCollection().GetPricesUsed(), 0u);
}

TEST_F(DocumentFileTest, DamagedFilesFailCleanlyAndLeaveNoPath)
{
    doc.GetCollection().GetRootContainer()->SetName(wxS("Coins"));
    const std::string file = Store();
    const wxString path = dir.File(wxS("cut.tam"));
    // every cut of the file, and a count far beyond the bytes left
    for (size_t size = 0; size < file.size(); size += (size < 64 ? 1 : 97)) {
        ASSERT_TRUE(WriteFile(path, file.substr(0, size)));
        vr::CTamDocCore loaded;
        EXPECT_EQ(loaded.LoadFile(path), vr::DocLoadResult::Failed) << size;
        EXPECT_TRUE(loaded.GetPathName().empty());
        EXPECT_FALSE(loaded.IsBusy());
    }
    std::string huge = file;
    const size_t containers = 1 + 1 + 1 + 6 + 1 + 4 + 1 + 1 + 1; // count of the containers block
    huge.replace(containers, 4, "\xFF\xFF\xFF\x7F");
    ASSERT_TRUE(WriteFile(path, huge));
    vr::CTamDocCore loaded;
    EXPECT_EQ(loaded.LoadFile(path), vr::DocLoadResult::Failed);
    for (uint8_t version : {uint8_t{4}, uint8_t{14}}) {
        std::string other = file;
        other[0] = static_cast<char>(version);
        ASSERT_TRUE(WriteFile(path, other));
        EXPECT_EQ(loaded.LoadFile(path), vr::DocLoadResult::Failed);
        vr::CDocHeader header;
        EXPECT_FALSE(vr::CTamFileFormat::ReadHeaderOnly(path, header));
    }
}

TEST_F(DocumentFileTest, HeaderOnlyReadsTitleAndPassword)
{
    doc.GetCollection().GetRootContainer()->SetName(wxS("Coins"));
    doc.GetCollection().SetPasswordText(wxS("secret-form"));
    const wxString path = dir.File(wxS("h.tam"));
    ASSERT_TRUE(doc.SaveFile(path));
    doc.GetCollection().SetOwner(wxS("Ann"));
    vr::CDocHeader header;
    ASSERT_TRUE(vr::CTamFileFormat::ReadHeaderOnly(path, header));
    EXPECT_EQ(header.title, wxS("Coins"));
    EXPECT_EQ(header.passwordText, wxS("secret-form"));
    EXPECT_EQ(header.version, 13);
    EXPECT_TRUE(WriteFile(path, ReadFile(path).substr(0, 9)));
    EXPECT_FALSE(vr::CTamFileFormat::ReadHeaderOnly(path, header));
    // a header longer than the first bytes read: comments of 100,000 characters
    doc.GetCollection().SetComments(wxString(wxS('c'), 100000));
    ASSERT_TRUE(doc.SaveFile(path));
    ASSERT_TRUE(vr::CTamFileFormat::ReadHeaderOnly(path, header));
    EXPECT_EQ(header.comments.length(), 100000u);
    EXPECT_EQ(header.owner, wxS("Ann"));
    EXPECT_EQ(header.title, wxS("Coins"));
    EXPECT_FALSE(vr::CTamFileFormat::ReadHeaderOnly(dir.File(wxS("none.tam")), header));
}

// Why a file is no collection that can be opened: one sentence per reason, for the open's message.
TEST_F(DocumentFileTest, HeaderOnlySaysWhyAFileCannotBeOpened)
{
    doc.GetCollection().GetRootContainer()->SetName(wxS("Coins"));
    const std::string file = Store();
    const struct
    {
        const char* name;
        std::string bytes; // none: the file is not there
        const char* problem;
    } cases[] = {
        {"empty", "", "The file is empty."},
        {"cut", file.substr(0, 9), "The file ends inside its header: it is cut short or damaged."},
        {"zip", "PK\x03\x04 no collection", "It is not a collection file, or one of a version this program does not know."},
        {"newer", std::string(1, '\x0E') + file.substr(1),
         "It is not a collection file, or one of a version this program does not know."},
        {"gone", {}, "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(wxString::FromUTF8(c.name) + wxS(".tam"));
        if (std::string_view(c.name) != "gone")
            ASSERT_TRUE(WriteFile(path, c.bytes));
        vr::CDocHeader header;
        vr::CUserMessage problem;
        EXPECT_FALSE(vr::CTamFileFormat::ReadHeaderOnly(path, header, &problem));
        EXPECT_TRUE(problem.reason.StartsWith(wxString::FromUTF8(c.problem))) << problem.reason;
        EXPECT_EQ(problem.id, vr::msg::kFileNotOpened);
        EXPECT_EQ(problem.subject, path);
    }
}

// A named pipe given as a collection (File > Open, the command line) is refused at once, by the
// header read that comes first and by the load, with the messages of a file that cannot be read.
TEST_F(DocumentFileTest, ANamedPipeIsRefusedWithoutWaiting)
{
    const wxString pipe = dir.File(wxS("pipe.tam"));
    ASSERT_EQ(mkfifo(pipe.fn_str(), 0600), 0);
    EXPECT_EQ(vrtest::RunInChild([&] {
                  vr::CDocHeader header;
                  vr::CUserMessage problem;
                  return !vr::CTamFileFormat::ReadHeaderOnly(pipe, header, &problem) &&
                         problem.id == vr::msg::kFileNotOpened && problem.subject == pipe && !problem.reason.empty();
              }),
              vrtest::ChildEnd::True);
    EXPECT_EQ(vrtest::RunInChild([&] {
                  vr::CTamDocCore loaded;
                  vr::CUserMessage message;
                  return loaded.LoadFile(pipe, &message) == vr::DocLoadResult::Failed &&
                         message.id == vr::msg::kFileUnreadable && loaded.GetPathName().empty();
              }),
              vrtest::ChildEnd::True);
}

// Tests run as root, where a read-only folder stops no write: a file-size limit fails the write
// for every user.
TEST_F(DocumentFileTest, FailedSaveKeepsThePreviousFileAndTheModifiedFlag)
{
    const wxString path = dir.File(wxS("c.tam"));
    ASSERT_TRUE(WriteFile(path, "previous bytes"));
    doc.SetModifiedFlag(true);
    vr::CUserMessage error;
    bool saved = true;
    {
        FileSizeLimit full(512);
        saved = doc.SaveFile(path, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(error.id, vr::msg::kFailedToSave);
    EXPECT_FALSE(error.reason.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_EQ(ReadFile(path), "previous bytes");
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"c.tam"});

    doc.SetModifiedFlag(true);
    EXPECT_FALSE(doc.SaveFile(dir.File(wxS("missing/c.tam")), &error));
    EXPECT_TRUE(doc.IsModified());
}

// The window shows what a load or a save has to tell as it arises, before the progress ends;
// the same message comes back to the caller.
TEST_F(DocumentFileTest, WhatALoadOrSaveHasToTellIsToldAsItArises)
{
    struct TellingDoc : vr::CTamDocCore
    {
        explicit TellingDoc(const doctest::RecordingHost& host) : host(host) {}
        void TellFileMessage(const vr::CUserMessage& message) override
        {
            told.push_back(message.id);
            toldInProgress.push_back(host.inProgress);
        }
        const doctest::RecordingHost& host;
        std::vector<unsigned> told;
        std::vector<bool> toldInProgress;
    };
    doc.GetCollection().GetRootContainer()->SetName(wxS("Coins"));
    const std::string file = Store();
    const wxString cut = dir.File(wxS("cut.tam"));
    ASSERT_TRUE(WriteFile(cut, file.substr(0, file.size() - 20)));
    const wxString full = dir.File(wxS("full.tam"));

    struct Case
    {
        const char* name;
        std::function<vr::CUserMessage(TellingDoc&)> run;
        unsigned id;
        bool inProgress;
    };
    const Case cases[] = {
        {"cut short inside the view records",
         [&](TellingDoc& d) {
             vr::CUserMessage message;
             EXPECT_EQ(d.LoadFile(cut, &message), vr::DocLoadResult::Failed);
             return message;
         },
         vr::msg::kLoadSaveFailed, true},
        {"no such file",
         [&](TellingDoc& d) {
             vr::CUserMessage message;
             EXPECT_EQ(d.LoadFile(dir.File(wxS("missing.tam")), &message), vr::DocLoadResult::Failed);
             return message;
         },
         vr::msg::kFileUnreadable, false},
        {"a disk that takes no more",
         [&](TellingDoc& d) {
             vr::CUserMessage error;
             FileSizeLimit limit(16);
             EXPECT_FALSE(d.SaveFile(full, &error));
             return error;
         },
         vr::msg::kFailedToSave, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doctest::RecordingHost host;
        TellingDoc d(host);
        const vr::CUserMessage returned = c.run(d);
        EXPECT_EQ(d.told, std::vector<unsigned>{c.id});
        EXPECT_EQ(d.toldInProgress, std::vector<bool>{c.inProgress});
        EXPECT_EQ(returned.id, c.id);
        EXPECT_FALSE(host.inProgress);
    }
}

// The same on a file system that is full, where this process may mount one.
TEST_F(DocumentFileTest, SaveOnAFullFileSystemKeepsThePreviousFile)
{
    const wxString mountPoint = dir.File(wxS("small"));
    ASSERT_EQ(mkdir(mountPoint.utf8_str(), 0755), 0);
    if (mount("tmpfs", mountPoint.utf8_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "mounting a small tmpfs is not permitted here: " << std::strerror(errno);
    struct Unmount
    {
        wxString at;
        ~Unmount() { umount2(at.utf8_str(), MNT_DETACH); }
    } unmount{mountPoint};
    const wxString path = mountPoint + wxS("/c.tam");
    ASSERT_TRUE(WriteFile(path, "previous bytes"));
    // fill what is left
    const std::string block(4096, 'f');
    {
        std::FILE* filler = std::fopen((mountPoint + wxS("/filler")).utf8_str(), "wb");
        ASSERT_NE(filler, nullptr);
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    doc.SetModifiedFlag(true);
    vr::CUserMessage error;
    EXPECT_FALSE(doc.SaveFile(path, &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadFile(path), "previous bytes");
    EXPECT_EQ(FilesIn(mountPoint), (std::vector<std::string>{"c.tam", "filler"}));
}

// Another program's change to the file after it was opened or saved here, in any of the ways it
// may come: other bytes of the same size, more bytes, a file put in its place.
TEST_F(DocumentFileTest, AFileChangedElsewhereIsToldFromOneLeftAlone)
{
    const wxString path = dir.File(wxS("c.tam"));
    const wxString other = dir.File(wxS("other.tam"));
    ASSERT_TRUE(doc.SaveFile(other));
    const std::string bytes = ReadFile(other);
    auto sameSizeOtherBytes = [&] {
        std::string changed = ReadFile(path);
        changed.back() ^= 1;
        ASSERT_TRUE(WriteFile(path + wxS(".new"), changed));
        ASSERT_EQ(rename((path + wxS(".new")).utf8_str(), path.utf8_str()), 0);
    };
    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool changed;
    };
    const Case cases[] = {
        {"left alone", [] {}, false},
        {"read by another program", [&] { EXPECT_FALSE(ReadFile(path).empty()); }, false},
        {"bytes added", [&] { ASSERT_TRUE(WriteFile(path, ReadFile(path) + "more")); }, true},
        {"saved by another program with bytes of the same size", sameSizeOtherBytes, true},
        {"its modification time moved", [&] {
             const timespec times[2] = {{0, UTIME_OMIT}, {1000000, 0}};
             ASSERT_EQ(utimensat(AT_FDCWD, path.utf8_str(), times, 0), 0);
         }, true},
        {"another file moved in its place", [&] {
             ASSERT_EQ(link(other.utf8_str(), (path + wxS(".twin")).utf8_str()), 0);
             ASSERT_EQ(rename((path + wxS(".twin")).utf8_str(), path.utf8_str()), 0);
         }, true},
        // nothing of another program's would be lost
        {"removed", [&] { ASSERT_EQ(unlink(path.utf8_str()), 0); }, false},
    };
    for (const bool opened : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (opened ? " after opening" : " after saving"));
            ASSERT_TRUE(WriteFile(path, bytes));
            if (opened)
                ASSERT_EQ(doc.LoadFile(path), vr::DocLoadResult::Loaded);
            else
                ASSERT_TRUE(doc.SaveFile(path));
            EXPECT_FALSE(doc.WasFileChangedElsewhere(path));
            c.change();
            EXPECT_EQ(doc.WasFileChangedElsewhere(path), c.changed);
            // only the file this document read or wrote is compared
            EXPECT_FALSE(doc.WasFileChangedElsewhere(other + wxS(".x")));
        }
    }
    // a save takes the file's new state
    ASSERT_TRUE(WriteFile(path, bytes));
    ASSERT_EQ(doc.LoadFile(path), vr::DocLoadResult::Loaded);
    ASSERT_TRUE(WriteFile(path, bytes + "x"));
    EXPECT_TRUE(doc.WasFileChangedElsewhere(path));
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_FALSE(doc.WasFileChangedElsewhere(path));
}

// A folder that takes no temporary file (here a read-only mount, as root writes anywhere else)
// gets one message that says so and offers Save As; the file stays as it was.
TEST_F(DocumentFileTest, AFolderThatRefusesTheTemporaryFileOffersSaveAs)
{
    const wxString folder = dir.File(wxS("locked"));
    ASSERT_EQ(mkdir(folder.utf8_str(), 0755), 0);
    const wxString path = folder + wxS("/c.tam");
    ASSERT_TRUE(WriteFile(path, "previous bytes"));
    if (mount(folder.utf8_str(), folder.utf8_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "a bind mount is not permitted here: " << std::strerror(errno);
    struct Unmount
    {
        wxString at;
        ~Unmount() { umount2(at.utf8_str(), MNT_DETACH); }
    } unmount{folder};
    if (mount(nullptr, folder.utf8_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "a read-only remount is not permitted here: " << std::strerror(errno);

    // the question whether to save under another name, with the folder and why
    doc.SetModifiedFlag(true);
    vr::CUserMessage error;
    EXPECT_FALSE(doc.SaveFile(path, &error));
    EXPECT_EQ(error.id, vr::msg::kSaveFolderRefused);
    EXPECT_EQ(error.subject, folder);
    EXPECT_EQ(error.reason, wxString::FromUTF8(std::strerror(EROFS)));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadFile(path), "previous bytes");

    // a full disk is no matter of the folder: the failure, no offer
    {
        FileSizeLimit full(4);
        EXPECT_FALSE(doc.SaveFile(dir.File(wxS("c.tam")), &error));
    }
    EXPECT_EQ(error.id, vr::msg::kFailedToSave);
}

TEST_F(DocumentFileTest, BackupHoldsThePreviousBytesOfTheCurrentPath)
{
    const wxString path = dir.File(wxS("c.tam"));
    ASSERT_TRUE(doc.SaveFile(path)); // never saved before: no backup
    EXPECT_FALSE(wxFileExists(path + wxS(".bak")));
    const std::string first = ReadFile(path);
    vr::WriteSettingInt(wxS("Settings"), wxS("CreateBackup"), 1);
    doc.GetCollection().SetOwner(wxS("Bob"));
    ASSERT_TRUE(doc.SaveFile(dir.File(wxS("other.tam")))); // the backup is of the current path
    EXPECT_EQ(ReadFile(path + wxS(".bak")), first);
    EXPECT_FALSE(wxFileExists(dir.File(wxS("other.tam.bak"))));
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
