#include "base/ExportedUtil.h"
#include "base/FileIO.h"
#include "base/FileUtil.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vrtest;

TEST(FileBytes, ReadsWholeFilesAndFailsOnWhatIsNoFile)
{
    TempDir dir;
    struct Case
    {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"empty", ""},
        {"small", std::string("ab\0c", 4)},
        {"several blocks", std::string(3 * 1024 * 1024 + 17, 'x') + "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(wxString::FromUTF8(c.name));
        ASSERT_TRUE(WriteFile(path, c.content));
        vr::CFileBytes bytes;
        ASSERT_TRUE(bytes.Read(path));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size()), c.content);
    }
    vr::CFileBytes bytes;
    EXPECT_FALSE(bytes.Read(dir.File(wxS("missing"))));
    EXPECT_FALSE(bytes.Read(dir.Path()));
    EXPECT_EQ(bytes.Size(), 0u);
}

// A named pipe with no writer (or one a writer holds open and never ends) and a device are no
// files to read: every reader refuses them at once instead of waiting in open() or read().
TEST(FileReaders, RefuseNamedPipesAndDevicesWithoutWaiting)
{
    TempDir dir;
    const wxString pipe = dir.File(wxS("pipe.csv"));
    ASSERT_EQ(mkfifo(pipe.fn_str(), 0600), 0);
    std::string bytes;
    std::vector<uint8_t> buffer;
    wxString text;
    const std::pair<const char*, std::function<bool(const wxString&)>> readers[] = {
        {"ReadWholeFile", [&](const wxString& p) { return vr::ReadWholeFile(p, bytes); }},
        {"ReadWholeFileUpTo",
         [&](const wxString& p) { return vr::ReadWholeFileUpTo(p, 1000, bytes) != vr::FileReadResult::Failed; }},
        {"ReadFileStart",
         [&](const wxString& p) { return vr::ReadFileStart(p, 100, bytes) != vr::FileReadResult::Failed; }},
        {"CFileBytes", [](const wxString& p) { vr::CFileBytes file; return file.Read(p); }},
        {"CanOpenFile", [](const wxString& p) { return vr::CanOpenFile(p); }},
        {"ReadFileToBuffer", [&](const wxString& p) { return vr::ReadFileToBuffer(p, buffer); }},
        {"ReadFileToString", [&](const wxString& p) { return vr::ReadFileToString(p, text); }},
        {"the error says why", [&](const wxString& p) { return !vr::ReadWholeFile(p, bytes) && errno == EINVAL; }},
    };
    for (const auto& reader : readers) {
        const char* name = reader.first;
        const std::function<bool(const wxString&)>& read = reader.second;
        SCOPED_TRACE(name);
        const bool expected = std::string(name) == "the error says why";
        EXPECT_EQ(RunInChild([&] { return read(pipe); }), expected ? ChildEnd::True : ChildEnd::False) << "no writer";
        // a writer that holds the pipe open and writes nothing
        const int writer = ::open(pipe.fn_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(writer, 0);
        EXPECT_EQ(RunInChild([&] { return read(pipe); }), expected ? ChildEnd::True : ChildEnd::False) << "a writer";
        ::close(writer);
        EXPECT_EQ(RunInChild([&] { return read(wxS("/dev/zero")); }), expected ? ChildEnd::True : ChildEnd::False)
            << "a device";
    }
    // opened for reading the pipe can be, at once; for appending, with no one reading it, not
    EXPECT_EQ(RunInChild([&] { return vr::_FileAccessible(pipe); }), ChildEnd::True);
    EXPECT_EQ(RunInChild([&] { return vr::_FileWritable(pipe); }), ChildEnd::False);
}

// A read with a limit: a file up to it is read whole, a larger one not at all, and what is no
// file fails.
TEST(ReadWholeFileUpTo, ReadsUpToTheLimitAndRefusesALargerFile)
{
    TempDir dir;
    const std::string block(70000, 'b'); // past the reader's first guess and its steps
    struct Case
    {
        const char* name;
        std::string content;
        uint64_t limit;
        vr::FileReadResult result;
    };
    const Case cases[] = {
        {"empty", "", 0, vr::FileReadResult::Read},
        {"at the limit", "abcd", 4, vr::FileReadResult::Read},
        {"one byte past it", "abcde", 4, vr::FileReadResult::TooLarge},
        {"blocks at the limit", block, block.size(), vr::FileReadResult::Read},
        {"blocks past it", block, block.size() - 1, vr::FileReadResult::TooLarge},
        {"no limit to speak of", "xyz", UINT64_MAX, vr::FileReadResult::Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(wxString::FromUTF8(c.name));
        ASSERT_TRUE(WriteFile(path, c.content));
        std::string out = "old";
        EXPECT_EQ(vr::ReadWholeFileUpTo(path, c.limit, out), c.result);
        EXPECT_EQ(out, c.result == vr::FileReadResult::Read ? c.content : std::string());
        // the start of the same file: as much as the limit lets through, and whether that was all
        out = "old";
        EXPECT_EQ(vr::ReadFileStart(path, c.limit, out), c.result);
        EXPECT_EQ(out, c.content.substr(0, std::min<uint64_t>(c.limit, c.content.size())));
    }
    std::string out;
    EXPECT_EQ(vr::ReadWholeFileUpTo(dir.File(wxS("missing")), 10, out), vr::FileReadResult::Failed);
    EXPECT_EQ(vr::ReadWholeFileUpTo(dir.Path(), 10, out), vr::FileReadResult::Failed);
    EXPECT_EQ(vr::ReadFileStart(dir.File(wxS("missing")), 10, out), vr::FileReadResult::Failed);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(vr::ReadFileStart(dir.Path(), 10, out), vr::FileReadResult::Failed);
    EXPECT_EQ(errno, EISDIR);
    // a special file that never ends is no file to read
    EXPECT_EQ(vr::ReadWholeFileUpTo(wxS("/dev/zero"), 10, out), vr::FileReadResult::Failed);
    EXPECT_EQ(vr::ReadFileStart(wxS("/dev/zero"), 10, out), vr::FileReadResult::Failed);
    EXPECT_TRUE(out.empty());
}

// A read into a buffer: the file goes straight into it in blocks, the progress hears of each
// with the bytes read and the file's size, a file past the limit is not read at all (a sparse
// one of gigabytes costs nothing), and a false from the progress ends the read with nothing kept.
TEST(ReadWholeFileUpTo, ReadsIntoABufferTellingItsProgressUntilCancelled)
{
    TempDir dir;
    std::string blocks(9 * 1024 * 1024 + 5, 'b'); // more than one of the reader's blocks
    blocks.back() = 'e';
    struct Case
    {
        const char* name;
        std::string content;
        uint64_t size;  // sparse past the content
        uint64_t limit;
        vr::FileReadResult result;
    };
    const Case cases[] = {
        {"empty", "", 0, 10, vr::FileReadResult::Read},
        {"at the limit", "abcd", 4, 4, vr::FileReadResult::Read},
        {"one byte past it", "abcde", 5, 4, vr::FileReadResult::TooLarge},
        {"blocks", blocks, blocks.size(), UINT64_MAX, vr::FileReadResult::Read},
        {"gigabytes past it", "%PDF", uint64_t(5) << 30, UINT32_MAX, vr::FileReadResult::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(wxString::FromUTF8(c.name));
        ASSERT_TRUE(WriteSparseFile(path, c.content, c.size));
        std::vector<uint8_t> out{'o', 'l', 'd'};
        std::vector<std::pair<uint64_t, uint64_t>> told;
        EXPECT_EQ(vr::ReadWholeFileUpTo(path, c.limit, out,
                                        [&told](uint64_t done, uint64_t total) {
                                            told.emplace_back(done, total);
                                            return true;
                                        }),
                  c.result);
        EXPECT_EQ(std::string(out.begin(), out.end()),
                  c.result == vr::FileReadResult::Read ? c.content : std::string());
        if (c.result != vr::FileReadResult::Read || c.size == 0) {
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), std::make_pair(c.size, c.size));
        EXPECT_EQ(told.size() > 1, c.size > 4 * 1024 * 1024) << "a large file is told of block by block";
        for (size_t i = 1; i < told.size(); ++i)
            EXPECT_LT(told[i - 1].first, told[i].first);
    }

    // the progress says stop after the first block: nothing is kept
    const wxString path = dir.File(wxS("blocks"));
    std::vector<uint8_t> out;
    int calls = 0;
    EXPECT_EQ(vr::ReadWholeFileUpTo(path, UINT64_MAX, out, [&calls](uint64_t, uint64_t) { return ++calls < 1; }),
              vr::FileReadResult::Cancelled);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(out.capacity(), 0u) << "the memory of the part read is given back";
    // what is no file fails as with every reader
    EXPECT_EQ(vr::ReadWholeFileUpTo(dir.Path(), 10, out), vr::FileReadResult::Failed);
    EXPECT_EQ(vr::ReadWholeFileUpTo(wxS("/dev/zero"), 10, out), vr::FileReadResult::Failed);
}

TEST(FileBytes, AFileCutWhileMappedReadsAsZerosAndSaysSo)
{
    TempDir dir;
    const wxString path = dir.File(wxS("cut"));
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    ASSERT_TRUE(WriteFile(path, std::string(4 * page, 'x')));
    vr::CFileBytes bytes;
    ASSERT_TRUE(bytes.Read(path));
    ASSERT_TRUE(bytes.IsMapped());
    EXPECT_FALSE(bytes.WasCut());
    // another program cuts the file to one page and a half
    ASSERT_EQ(::truncate(vr::NativePath(path).c_str(), static_cast<off_t>(page + page / 2)), 0);
    const volatile uint8_t* data = bytes.Data();
    EXPECT_EQ(data[page + 1], 'x');
    EXPECT_EQ(data[3 * page + 5], 0);
    EXPECT_TRUE(bytes.WasCut());
    EXPECT_EQ(data[4 * page - 1], 0);
    // the pages read so far may leave memory; they read the same again
    bytes.Release(2 * page + 3);
    EXPECT_EQ(data[0], 'x');
    bytes.Free();
    EXPECT_FALSE(bytes.WasCut());
    // a new mapping of the cut file reads it whole
    ASSERT_TRUE(bytes.Read(path));
    EXPECT_EQ(bytes.Size(), page + page / 2);
    EXPECT_FALSE(bytes.WasCut());
    // a cut inside the last page raises no fault, and is seen all the same
    ASSERT_EQ(::truncate(vr::NativePath(path).c_str(), static_cast<off_t>(page + 10)), 0);
    EXPECT_EQ(bytes.Data()[page + 20], 0);
    EXPECT_TRUE(bytes.WasCut());
}

TEST(FileBytesDeathTest, ABusErrorOutsideTheMappingsStillEndsTheProcess)
{
    TempDir dir;
    const wxString path = dir.File(wxS("kept"));
    ASSERT_TRUE(WriteFile(path, "abc"));
    // a signal sent to the process, by itself or by another one, is never taken for a fault
    const std::pair<const char*, void (*)()> senders[] = {
        {"raise", [] { ::raise(SIGBUS); }},
        {"kill", [] { ::kill(::getpid(), SIGBUS); }},
        {"sigqueue", [] { ::sigqueue(::getpid(), SIGBUS, sigval{}); }},
    };
    for (const auto& [name, send] : senders) {
        // (under the sanitizers their own report ends it instead of the default action)
        EXPECT_DEATH(
            {
                vr::CFileBytes bytes;
                if (bytes.Read(path))
                    send();
            },
            "")
            << name;
    }
}

TEST(AtomicFileWriter, ReplacesOnlyOnCommitAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const wxString path = dir.File(wxS("doc.tam"));
    ASSERT_TRUE(WriteFile(path, "old"));
    {
        vr::CAtomicFileWriter file;
        ASSERT_TRUE(file.Open(path));
        EXPECT_TRUE(file.Write("new ", 4));
        EXPECT_EQ(ReadFile(path), "old");
        // dropped without Commit
    }
    EXPECT_EQ(ReadFile(path), "old");
    vr::CAtomicFileWriter file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(file.Write("new ", 4));
    EXPECT_TRUE(file.Write("bytes", 5));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadFile(path), "new bytes");
    wxArrayString names;
    EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN), 1u);

    // a folder that cannot take the temporary file says why
    wxString error;
    vr::CAtomicFileWriter nowhere;
    EXPECT_FALSE(nowhere.Open(dir.File(wxS("no/such/folder/doc.tam")), &error));
    EXPECT_TRUE(error.StartsWith(wxS("cannot create a temporary file")));
}

namespace {

std::vector<std::string> NamesIn(const wxString& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.utf8_str())) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string LinkText(const wxString& path)
{
    char buffer[4096];
    const ssize_t n = readlink(path.utf8_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

// Both kinds of temporary file: unnamed where the file system has them, and named.
class AtomicReplace : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { vr::CAtomicFileWriter::AllowUnnamedTemporaries(GetParam()); }
    void TearDown() override { vr::CAtomicFileWriter::AllowUnnamedTemporaries(true); }
    TempDir dir;
};

} // namespace

TEST_P(AtomicReplace, ALinkKeepsItsLinkAndItsTargetIsReplacedInItsOwnFolder)
{
    ASSERT_EQ(mkdir(dir.File(wxS("real")).utf8_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.File(wxS("links")).utf8_str(), 0755), 0);
    const wxString target = dir.File(wxS("real/doc.tam"));
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links; // name in links/, what it points to
        std::string written; // the name saved to
    };
    const std::string absolute = std::string(target.utf8_str());
    const Case cases[] = {
        {"relative link", {{"a.tam", "../real/doc.tam"}}, "a.tam"},
        {"absolute link", {{"a.tam", absolute}}, "a.tam"},
        {"link to a link", {{"b.tam", "a.tam"}, {"a.tam", absolute}}, "b.tam"},
        {"link to a relative link", {{"b.tam", std::string(dir.File(wxS("links/a.tam")).utf8_str())},
                                     {"a.tam", "../real/doc.tam"}}, "b.tam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFile(target, "old"));
        for (const auto& [name, to] : c.links) {
            const wxString link = dir.File(wxS("links/") + wxString::FromUTF8(name));
            unlink(link.utf8_str());
            ASSERT_EQ(symlink(to.c_str(), link.utf8_str()), 0);
        }
        const wxString path = dir.File(wxS("links/") + wxString::FromUTF8(c.written));
        wxString error;
        ASSERT_TRUE(vr::WriteFileAtomically(path, "new", &error)) << error;
        EXPECT_EQ(ReadFile(target), "new");
        for (const auto& [name, to] : c.links)
            EXPECT_EQ(LinkText(dir.File(wxS("links/") + wxString::FromUTF8(name))), to);
        EXPECT_EQ(NamesIn(dir.File(wxS("real"))), std::vector<std::string>{"doc.tam"});
        for (const auto& [name, to] : c.links)
            unlink(dir.File(wxS("links/") + wxString::FromUTF8(name)).utf8_str());
    }
    // a dangling link creates the file it names, as the shell would
    unlink(target.utf8_str());
    const wxString link = dir.File(wxS("links/dangling.tam"));
    ASSERT_EQ(symlink("../real/doc.tam", link.utf8_str()), 0);
    ASSERT_TRUE(vr::WriteFileAtomically(link, "created"));
    EXPECT_EQ(ReadFile(target), "created");
    EXPECT_EQ(LinkText(link), "../real/doc.tam");
    // a loop is refused and changes nothing
    const wxString loop = dir.File(wxS("links/loop.tam"));
    ASSERT_EQ(symlink("loop.tam", loop.utf8_str()), 0);
    wxString error;
    EXPECT_FALSE(vr::WriteFileAtomically(loop, "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(LinkText(loop), "loop.tam");
}

TEST_P(AtomicReplace, OnlyThePermissionBitsCarryOverAndANewFileFollowsTheUmask)
{
    const wxString path = dir.File(wxS("doc.tam"));
    struct Case
    {
        mode_t before;
        mode_t after;
    };
    const Case cases[] = {
        {04755, 0755}, // setuid
        {02750, 0750}, // setgid
        {01777, 0777}, // sticky
        {0600, 0600},
        {0444, 0444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.before);
        ASSERT_TRUE(WriteFile(path, "old"));
        ASSERT_EQ(chmod(path.utf8_str(), c.before), 0);
        ASSERT_TRUE(vr::WriteFileAtomically(path, "new"));
        struct stat st {};
        ASSERT_EQ(stat(path.utf8_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.after);
    }
    // a new file: 0666 under the umask, which stays as it was
    const mode_t before = umask(027);
    EXPECT_EQ(vr::NewFileMode(), 0640u);
    const wxString fresh = dir.File(wxS("new.tam"));
    ASSERT_TRUE(vr::WriteFileAtomically(fresh, "new"));
    const mode_t during = umask(before);
    EXPECT_EQ(during, 027u);
    struct stat st {};
    ASSERT_EQ(stat(fresh.utf8_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_P(AtomicReplace, EveryWriteRemovesStaleTemporariesOfItsFileButNotHeldOnes)
{
    const wxString path = dir.File(wxS("doc.tam"));
    ASSERT_TRUE(WriteFile(path, "old"));
    const std::string prefix = vr::TemporaryNamePrefix(std::string(path.utf8_str()));
    // left by killed saves
    ASSERT_TRUE(WriteFile(wxString::FromUTF8(prefix + "aB3xY9"), "stale"));
    ASSERT_TRUE(WriteFile(wxString::FromUTF8(prefix + "Zz0000"), "stale"));
    // still being written by another save
    ASSERT_TRUE(WriteFile(wxString::FromUTF8(prefix + "held01"), "busy"));
    const int held = open((prefix + "held01").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // not of its pattern: another file's, the user's own
    ASSERT_TRUE(WriteFile(dir.File(wxS("other.tam.vrsave-aB3xY9")), "keep"));
    ASSERT_TRUE(WriteFile(wxString::FromUTF8(prefix + "toolong1"), "keep"));
    ASSERT_TRUE(WriteFile(dir.File(wxS("doc.tam.bak")), "keep"));
    ASSERT_EQ(symlink("doc.tam", (prefix + "link00").c_str()), 0);

    vr::CAtomicFileWriter file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.IsUnnamed(), GetParam());
    file.Write("new", 3);
    ASSERT_TRUE(file.Commit());
    close(held);
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(NamesIn(dir.Path()),
              (std::vector<std::string>{"doc.tam", "doc.tam.bak", "doc.tam.vrsave-held01", "doc.tam.vrsave-link00",
                                        "doc.tam.vrsave-toolong1", "other.tam.vrsave-aB3xY9"}));
}

INSTANTIATE_TEST_SUITE_P(Temporaries, AtomicReplace, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Unnamed") : std::string("Named");
                         });
