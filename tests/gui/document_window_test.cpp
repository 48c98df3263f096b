// The collection document in the program: saving and opening through the document manager,
// files that are no collection, damaged and partly rescued files, and the password of a
// protected collection asked before it opens.
#include "app/PasswordDlg.h"
#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "mainwnd/UpdateHintObject.h"
#include "document/PasswordText.h"
#include "document/TamDocCore.h"
#include "base/ProgramDir.h"
#include "kinds/Coin.h"
#include "mainwnd/TamMainFrame.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/HintRecorder.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

using namespace vr;
using namespace vrtest;

namespace {

// Answers the password dialog once it is shown: with a password and OK, or with Cancel.
void AnswerPasswordDialog(const wxString& password, bool ok)
{
    wxTheApp->CallAfter([password, ok] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<CPasswordDlg*>(window); dialog && dialog->IsModal()) {
                dialog->SetPassword(password);
                dialog->EndModal(ok ? wxID_OK : wxID_CANCEL);
                return;
            }
        }
        AnswerPasswordDialog(password, ok); // not shown yet
    });
}

class DocumentWindowTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        manager = dynamic_cast<CTamDocManager*>(doc->GetDocumentManager());
        ASSERT_TRUE(manager);
        recorder = new HintRecorder;
        recorder->SetDocument(doc);
        CCollectionData& collection = doc->GetCollection();
        collection.GetRootContainer()->SetName(wxS("My coins"));
        // real coins: the file goes through the program's own kinds both ways
        for (const char* title : {"one", "two"}) {
            auto* coin = new CCoin;
            coin->SetTitleText(wxString::FromUTF8(title));
            collection.GetRootContainer()->AddItem(coin);
        }
        collection.RebuildAllItems();
        doc->UpdateViews(UpdateHint::NewOrOpened);
        RecordingHost::Messages().clear();
    }
    size_t ItemCount() { return doc->GetCollection().GetAllItems()->GetCount(); }

    CTamDocManager* manager = nullptr;
    HintRecorder* recorder = nullptr;
};

TEST_F(DocumentWindowTest, SavedCollectionOpensAgain)
{
    const wxString path = dir.File(wxS("coins.tam"));
    doc->Modify(true);
    ASSERT_TRUE(doc->OnSaveDocument(path));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->GetDocumentSaved());
    EXPECT_EQ(doc->GetFilename(), path);
    const std::string saved = ReadFile(path);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved[0], 13);

    // a new collection, then the file again through the manager (as File > Open does)
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(ItemCount(), 0u);
    recorder->hints.clear();
    EXPECT_EQ(manager->CreateDocument(path, wxDOC_SILENT), doc);
    EXPECT_EQ(ItemCount(), 2u);
    EXPECT_EQ(doc->GetCore().GetCollection().GetTitle(), wxS("My coins"));
    EXPECT_EQ(doc->GetFilename(), path);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeCollection);
    EXPECT_EQ(recorder->hints.back(), UpdateHint::NewOrOpened);
    EXPECT_EQ(manager->GetFileHistory()->GetHistoryFile(0), path);
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

TEST_F(DocumentWindowTest, FileThatIsNoCollectionLeavesTheOpenOne)
{
    const wxString path = dir.File(wxS("other.tam"));
    ASSERT_TRUE(WriteFile(path, "PK\x03\x04 not a collection"));
    doc->Modify(true);
    EXPECT_EQ(manager->CreateDocument(path, wxDOC_SILENT), nullptr);
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    // the sentence, the file and why
    EXPECT_EQ(RecordingHost::Messages()[0],
              wxS("Unable to open specified file.\n\n") + path +
                  wxS("\n\nIt is not a collection file, or one of a version this program does not know."));
    EXPECT_EQ(ItemCount(), 2u);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentWindowTest, DamagedAndRescuedFilesAreNotBoundToTheirPath)
{
    const wxString good = dir.File(wxS("good.tam"));
    ASSERT_TRUE(doc->OnSaveDocument(good));
    const std::string bytes = ReadFile(good);

    // cut inside the view records: the load fails, what was read stays, untitled
    const wxString cut = dir.File(wxS("cut.tam"));
    ASSERT_TRUE(WriteFile(cut, bytes.substr(0, bytes.size() - 20)));
    EXPECT_EQ(manager->CreateDocument(cut, wxDOC_SILENT), nullptr);
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(wxS("Unable to load/save specified file.")));
    EXPECT_FALSE(doc->GetDocumentSaved());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ItemCount(), 2u);
    for (size_t i = 0; i < manager->GetFileHistory()->GetCount(); ++i)
        EXPECT_NE(manager->GetFileHistory()->GetHistoryFile(i), cut);

    // cut inside the second collectible: the first is rescued
    const size_t second = bytes.find("two");
    ASSERT_NE(second, std::string::npos);
    const std::string rescued = bytes.substr(0, second + 4);
    const wxString damaged = dir.File(wxS("damaged.tam"));
    ASSERT_TRUE(WriteFile(damaged, rescued));
    RecordingHost::Messages().clear();
    EXPECT_EQ(manager->CreateDocument(damaged, wxDOC_SILENT), doc);
    EXPECT_EQ(ItemCount(), 1u);
    EXPECT_FALSE(doc->GetDocumentSaved()); // Save asks for a new name
    EXPECT_TRUE(doc->IsModified());
    ASSERT_FALSE(RecordingHost::Messages().empty());
    EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(wxS("Note: Not all collectibles were loaded")));
    EXPECT_EQ(ReadFile(damaged), rescued);
}

// A rescued collection has no file: the window names it by its collection title, marked
// modified, as a new collection that was not saved yet, whether it was opened from another
// collection or named on the command line.
TEST_F(DocumentWindowTest, ARescuedCollectionIsTitledAsAnUnsavedOne)
{
    const wxString good = dir.File(wxS("good.tam"));
    ASSERT_TRUE(doc->OnSaveDocument(good));
    ASSERT_EQ(manager->CreateDocument(good, wxDOC_SILENT), doc);
    ASSERT_EQ(frame->GetTitle(), wxS("good.tam - Vandrel"));
    const std::string bytes = ReadFile(good);
    const size_t second = bytes.find("two");
    ASSERT_NE(second, std::string::npos);
    const wxString damaged = dir.File(wxS("d-damaged.tam"));
    ASSERT_TRUE(WriteFile(damaged, bytes.substr(0, second + 4)));

    EXPECT_EQ(manager->CreateDocument(damaged, wxDOC_SILENT), doc);
    ASSERT_EQ(ItemCount(), 1u);
    ASSERT_FALSE(doc->GetDocumentSaved());
    EXPECT_EQ(frame->GetTitle(), wxS("*My coins - Vandrel"));

    ASSERT_TRUE(CloseMainFrame());
    ASSERT_NO_FATAL_FAILURE(StartProgram({damaged}));
    PumpUntilSettled();
    ASSERT_EQ(doc->GetCollection().GetAllItems()->GetCount(), 1u);
    ASSERT_FALSE(doc->GetDocumentSaved());
    EXPECT_EQ(frame->GetTitle(), wxS("*My coins - Vandrel"));
}

TEST_F(DocumentWindowTest, ProtectedCollectionAsksForItsPassword)
{
    doc->GetCollection().SetPasswordText(EncodePasswordText(wxS("Secret")));
    const wxString path = dir.File(wxS("locked.tam"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(doc->OnNewDocument());

    AnswerPasswordDialog(wxString(), false); // cancelled: nothing opens
    EXPECT_EQ(manager->CreateDocument(path, wxDOC_SILENT), nullptr);
    EXPECT_EQ(ItemCount(), 0u);

    AnswerPasswordDialog(wxS("Secret"), true);
    EXPECT_EQ(manager->CreateDocument(path, wxDOC_SILENT), doc);
    EXPECT_EQ(ItemCount(), 2u);
    EXPECT_EQ(doc->GetFilename(), path);
}

} // namespace
