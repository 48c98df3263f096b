// Saving a collection: a save that fails half way (full disk, a record that cannot be written,
// a backup that cannot be written) leaves every file as it was and the document modified.
#include "tests/doc/DocTestSupport.h"

#include <wx/dir.h>
#include <wx/filefn.h>

#include <sys/resource.h>

#include <csignal>

using namespace doctest;
using vrtest::ReadFile;

namespace {

// File writes of this process fail past `bytes` for the life of the object, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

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
        doc.GetRootContainer()->SetName(wxS("Posters"));
        for (int i = 0; i < 40; ++i)
            doc.GetRootContainer()->AddItem(new FieldedItem(wxString::Format(wxS("item %d"), i)));
        doc.RebuildAllItems();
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

    TestDoc doc;
    wxString path;
};

TEST_F(DocumentSaveTest, FullDiskLeavesThePreviousFile)
{
    wxString error;
    bool saved = true;
    {
        FileSizeLimit limit(1000);
        saved = doc.SaveFile(path, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    ExpectNothingChanged();
    ASSERT_FALSE(host.messages.empty());
    EXPECT_TRUE(host.messages.back().StartsWith(wxS("Failed to save document.")));

    // with room again the same document saves
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_GT(ReadFile(path).size(), 1000u);
}

TEST_F(DocumentSaveTest, RecordThatCannotBeWrittenFailsTheSave)
{
    static_cast<FieldedItem*>(doc.GetRootContainer()->GetAt(20))->failStore = true;
    EXPECT_FALSE(doc.SaveFile(path));
    ExpectNothingChanged();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].StartsWith(wxS("Unable to load/save specified file.\nFile can be corrupted.")));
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
    wxString error;
    EXPECT_FALSE(doc.SaveFile(path, &error));
    EXPECT_TRUE(error.Contains(path + wxS(".bak")));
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
    doc.SetOwner(wxS("changed"));
    ASSERT_TRUE(doc.SaveFile(path));
    EXPECT_EQ(ReadFile(path + wxS(".bak")), before);
    EXPECT_NE(ReadFile(path), before);
}

} // namespace
