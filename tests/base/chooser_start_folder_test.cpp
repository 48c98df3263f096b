// Where a file chooser opens: the folder last used with it, else the open collection's folder,
// else the home folder; never the working folder, which is the program's own.
#include "base/ChooserStartFolder.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

using namespace vrtest;

TEST(ChooserStartFolder, LastUsedThenCollectionFolderThenHome)
{
    TempDir dir;
    const wxString last = dir.File(wxS("last"));
    const wxString shelf = dir.File(wxS("shelf"));
    const wxString program = dir.File(wxS("program"));
    for (const wxString& folder : {last, shelf, program})
        ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString collection = shelf + wxS("/coins.tam");
    const wxString home = wxGetHomeDir();
    const WorkingFolder before;
    // the program runs in its own folder; no answer may come from there
    ASSERT_TRUE(wxSetWorkingDirectory(program));

    struct Case
    {
        const char* what;
        wxString lastUsed;
        wxString document;
        wxString expected;
    };
    const Case cases[] = {
        {"last folder used", last, collection, last},
        {"last folder used, no collection file", last, wxString(), last},
        {"no folder used yet", wxString(), collection, shelf},
        {"the collection file need not exist, its folder must", wxString(), shelf + wxS("/gone.tam"), shelf},
        {"last folder removed since", dir.File(wxS("removed")), collection, shelf},
        {"a relative last folder names the working folder's", wxS("."), collection, shelf},
        {"collection never saved", wxString(), wxString(), home},
        {"collection's folder removed", wxString(), dir.File(wxS("gone/coins.tam")), home},
        {"a relative collection path", wxString(), wxS("coins.tam"), home},
        {"both gone", dir.File(wxS("removed")), dir.File(wxS("gone/coins.tam")), home},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vr::ChooserStartFolder(c.lastUsed, c.document), c.expected) << c.what;
}
