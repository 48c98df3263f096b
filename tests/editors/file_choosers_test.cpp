// Where the attachment and picture file choosers open: the program runs in its data folder, so
// a chooser opens in the home folder at first and then where the user last chose a file with it.
#include "tests/editors/EditorTest.h"
#include "tests/editors/FreshSettings.h"
#include "tests/gui/DialogAnswers.h"

#include "editors/AttachmentDlg.h"
#include "editors/ImagePropertiesDlg.h"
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

} // namespace

TEST(FileChoosers, OpenAtHomeThenWhereTheUserLastChoseWithThatChooser)
{
    FreshSettings settings;
    TempDir dir;
    // the program's working folder, where the choosers opened before
    const wxString data = dir.File(wxS("data"));
    const wxString pictures = dir.File(wxS("pictures"));
    const wxString papers = dir.File(wxS("papers"));
    for (const wxString& folder : {data, pictures, papers})
        ASSERT_TRUE(wxFileName::Mkdir(folder));
    ASSERT_TRUE(WriteFile(pictures + wxS("/coin.png"), "png"));
    ASSERT_TRUE(WriteFile(papers + wxS("/certificate.txt"), "text"));
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(data));
    InstallAttachmentFileChooser();
    InstallPictureUi();

    struct Chooser
    {
        const char* name;
        wxString chosen;
        std::function<void(const ExpectFileChoice&)> open;
    };
    const Chooser choosers[] = {
        {"attachment", papers + wxS("/certificate.txt"),
         [](const ExpectFileChoice& answer) {
             CAttachment attachment;
             wxTEST_DIALOG(attachment.PickFile(true), answer);
         }},
        {"picture", pictures + wxS("/coin.png"),
         [](const ExpectFileChoice& answer) {
             wxString path;
             wxTEST_DIALOG(PictureUi().ChooseImageFile(wxS("Insert image"), wxS("PNG files|*.png"), path), answer);
         }},
        {"picture saved", pictures + wxS("/copy.png"),
         [](const ExpectFileChoice& answer) {
             wxString path;
             wxTEST_DIALOG(PictureUi().ChooseSaveFile(wxS("Save"), wxS("PNG files|*.png"), wxS("png"), wxS("copy"), path),
                           answer);
         }},
    };
    for (const Chooser& c : choosers) {
        SCOPED_TRACE(c.name);
        wxString first;
        c.open(ExpectFileChoice(c.chosen, wxID_OK, nullptr, &first));
        EXPECT_TRUE(SameFolder(first, wxGetHomeDir())) << first;
        wxString second;
        c.open(ExpectFileChoice(c.chosen, wxID_OK, nullptr, &second));
        EXPECT_TRUE(SameFolder(second, wxFileName(c.chosen).GetPath())) << second;
    }

    SetAttachmentFileDialog(nullptr);
    SetPictureUi(nullptr);
    wxSetWorkingDirectory(before);
}
