// Where the file choosers open: the program runs in its data folder, so a chooser opens in the
// open collection's folder (the home folder when the collection was never saved) and then where
// the user last chose a file with it. The comments' choosers say what they load and save.
#include "tests/editors/EditorTest.h"
#include "tests/editors/FreshSettings.h"
#include "tests/gui/DialogAnswers.h"

#include "base/AppContext.h"
#include "base/RichTextFile.h"
#include "editors/AttachmentDlg.h"
#include "editors/ExportCommand.h"
#include "editors/ImagePropertiesDlg.h"
#include "editors/ItemPageComments.h"
#include "imaging/ItemPicture.h"
#include "model/Attachment.h"
#include "model/ItemImage.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <functional>

using namespace vr;
using namespace vrtest;

namespace {

bool SameFolder(const wxString& a, const wxString& b)
{
    return wxFileName::DirName(a).SameAs(wxFileName::DirName(b));
}

// The window layer's host, with the open collection's file as the test sets it.
class CollectionHost : public IAppHost
{
public:
    wxString GetDocumentPath() const override { return document; }
    wxString document;
};

// The chooser answered with a path; records the folder it opened in and its title.
class ExpectChoiceSeen : public wxExpectModalBase<wxFileDialog>
{
public:
    ExpectChoiceSeen(const wxString& path, wxString* folder, wxString* title)
        : m_path(path), m_folder(folder), m_title(title)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        // what GTK's chooser itself holds, once its events have run
        PumpUntil([dialog] { return !dialog->GetDirectory().empty(); }, 3000);
        *m_folder = dialog->GetDirectory();
        *m_title = dialog->GetMessage();
        dialog->SetPath(m_path);
        EXPECT_TRUE(PumpUntil([dialog] { return !dialog->GetPath().empty(); }, 3000));
        return wxID_OK;
    }

private:
    wxString m_path;
    wxString* m_folder;
    wxString* m_title;
};

} // namespace

TEST(FileChoosers, OpenInTheCollectionsFolderThenWhereTheUserLastChoseWithThatChooser)
{
    FreshSettings settings;
    TempDir dir;
    // the program's working folder, where the choosers opened before
    const wxString data = dir.File(wxS("data"));
    const wxString shelf = dir.File(wxS("shelf"));
    const wxString pictures = dir.File(wxS("pictures"));
    const wxString papers = dir.File(wxS("papers"));
    const wxString exports = dir.File(wxS("exports"));
    const wxString notes = dir.File(wxS("notes"));
    for (const wxString& folder : {data, shelf, pictures, papers, exports, notes})
        ASSERT_TRUE(wxFileName::Mkdir(folder));
    ASSERT_TRUE(WriteFile(pictures + wxS("/coin.png"), "png"));
    ASSERT_TRUE(WriteFile(papers + wxS("/certificate.txt"), "text"));
    ASSERT_TRUE(WriteFile(notes + wxS("/note.rtf"), "{\\rtf1 note}"));
    const WorkingFolder before;
    ASSERT_TRUE(wxSetWorkingDirectory(data));
    InstallAttachmentFileChooser();
    InstallPictureUi();
    InstallRichTextFileChooser();
    IAppHost* hostBefore = &AppHost();
    CollectionHost host;
    SetAppHost(&host);

    auto exportTo = [](const wxString& chooser) {
        return [chooser](const ExpectChoiceSeen& answer) {
            ExportChoice choice;
            choice.title = wxS("Export");
            choice.chooser = chooser;
            choice.filters = kExportFilters;
            choice.lastSelectionKey = chooser + wxS("LastSelection");
            choice.writes = [](ExportFormat) { return true; };
            wxTEST_DIALOG(ChooseExportTarget(nullptr, choice), answer);
        };
    };
    struct Chooser
    {
        const char* name;
        wxString chosen;
        wxString title; // empty: not looked at here
        std::function<void(const ExpectChoiceSeen&)> open;
    };
    const Chooser choosers[] = {
        {"attachment", papers + wxS("/certificate.txt"), wxString(),
         [](const ExpectChoiceSeen& answer) {
             CAttachment attachment;
             wxTEST_DIALOG(attachment.PickFile(true), answer);
         }},
        {"picture", pictures + wxS("/coin.png"), wxString(),
         [](const ExpectChoiceSeen& answer) {
             wxString path;
             wxTEST_DIALOG(PictureUi().ChooseImageFile(wxS("Insert image"), wxS("PNG files|*.png"), path), answer);
         }},
        {"picture saved", pictures + wxS("/copy.png"), wxString(),
         [](const ExpectChoiceSeen& answer) {
             wxString path;
             wxTEST_DIALOG(PictureUi().ChooseSaveFile(wxS("Save"), wxS("PNG files|*.png"), wxS("png"), wxS("copy"), path),
                           answer);
         }},
        {"export", exports + wxS("/coins.html"), wxString(), exportTo(wxS("Export"))},
        {"save view", exports + wxS("/view.html"), wxString(), exportTo(wxS("SaveView"))},
        {"comments load", notes + wxS("/note.rtf"), wxS("Load comments from a file"),
         [](const ExpectChoiceSeen& answer) {
             CRichTextFile file;
             wxString text;
             wxTEST_DIALOG(file.LoadRichTextFile(wxString(), text), answer);
         }},
        {"comments save", notes + wxS("/copy.rtf"), wxS("Save comments into a file"),
         [](const ExpectChoiceSeen& answer) {
             CRichTextFile file;
             wxTEST_DIALOG(file.SaveRichTextFile(wxString(), wxS("{\\rtf1 copy}")), answer);
         }},
    };
    for (const Chooser& c : choosers) {
        SCOPED_TRACE(c.name);
        const wxString own = wxFileName(c.chosen).GetPath();
        wxString folder, title;
        // not used yet: the saved collection's folder
        host.document = shelf + wxS("/coins.tam");
        c.open(ExpectChoiceSeen(c.chosen, &folder, &title));
        EXPECT_TRUE(SameFolder(folder, shelf)) << folder;
        if (!c.title.empty())
            EXPECT_EQ(title, c.title);
        // then where the user chose last, whatever collection is open
        c.open(ExpectChoiceSeen(c.chosen, &folder, &title));
        EXPECT_TRUE(SameFolder(folder, own)) << folder;
        host.document.clear();
        c.open(ExpectChoiceSeen(c.chosen, &folder, &title));
        EXPECT_TRUE(SameFolder(folder, own)) << folder;
    }
    // Folders removed since and a collection never saved: the home folder, never the working
    // folder.
    for (const wxString& folder : {pictures, papers, exports, notes})
        ASSERT_TRUE(wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE));
    for (const Chooser& c : choosers) {
        SCOPED_TRACE(c.name);
        wxString folder, title;
        const wxString chosen = shelf + wxS("/") + wxFileName(c.chosen).GetFullName();
        ASSERT_TRUE(WriteFile(chosen, "{\\rtf1 x}"));
        c.open(ExpectChoiceSeen(chosen, &folder, &title));
        EXPECT_TRUE(SameFolder(folder, wxGetHomeDir())) << folder;
    }

    SetAppHost(hostBefore);
    SetAttachmentFileDialog(nullptr);
    SetPictureUi(nullptr);
    SetPictureClipboard(nullptr);
    SetRichTextFileChooser(nullptr);
}
