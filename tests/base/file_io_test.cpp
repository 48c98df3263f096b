#include "base/FileIO.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <string>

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
