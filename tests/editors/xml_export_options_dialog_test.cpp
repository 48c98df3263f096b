// The XML options dialog: its texts, the "Set default" rule, the folder link, the keys, and the
// two commands' sections kept apart by CExportOptions::EditXmlOptions.
#include "tests/common/DesktopFakes.h"
#include "tests/common/WindowFakes.h"
#include "tests/editors/FreshSettings.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"

#include "base/ExportOptions.h"
#include "base/Settings.h"
#include "controls/ImageButton.h"
#include "controls/MenuHyperlink.h"
#include "controls/SideBanner.h"
#include "editors/XmlExportOptionsDlg.h"
#include "mainwnd/FrameHost.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

// The dialog is shown modeless and without a parent, so the test can go on reading its controls
// with no nested event loop. The unique_ptr owns it and keeps it alive for the rest of the test. A
// dialog that does not appear in time is recorded as a failure, yet the pointer is still returned.
std::unique_ptr<CXmlExportOptionsDlg> ShowDialog(const CXmlLayoutSwitches& switches, const wxString& path)
{
    auto dialog = std::make_unique<CXmlExportOptionsDlg>(nullptr, switches, path);
    dialog->Show();
    EXPECT_TRUE(PumpUntilShown(dialog.get()));
    return dialog;
}

// A click on the box: its state changes and the dialog hears of it.
void Click(wxCheckBox* box)
{
    // SetValue sends no event in wxWidgets, so one is built by hand below. The value is flipped
    // first, so that a handler reading the box finds the same state as in the event.
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    // The event's int is what IsChecked() reports, so it has to match the new state of the box.
    event.SetInt(box->GetValue());
    box->ProcessWindowEvent(event);
}

wxString LabelOf(wxWindow* dialog, int id)
{
    wxWindow* window = dialog->FindWindow(id);
    return window ? window->GetLabel() : wxString(wxS("<none>"));
}

// Dialogs made by ShowDialog are modeless and are passed over here; only one inside ShowModal
// counts. While none is open the result is nullptr, which lets EditDriven poll with it.
CXmlExportOptionsDlg* OpenOptionsDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CXmlExportOptionsDlg*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

// EditXmlOptions with the installed dialog, driven by `drive` once it is on the screen.
int EditDriven(CExportOptions& options, const wxString& section, const wxString& path,
               const std::function<void(CXmlExportOptionsDlg&)>& drive)
{
    InstallXmlOptionsDialog(&GetMainWindow);
    bool driven = false;
    // This has to be queued before EditXmlOptions, which does not return until the dialog is
    // closed. The queued call then runs from the dialog's own event loop, and the captured locals
    // are still alive there because this function is waiting.
    wxTheApp->CallAfter([&] {
        CXmlExportOptionsDlg* dialog = nullptr;
        // A failed ASSERT leaves just this lambda, not EditDriven, so `driven` stays false and the
        // check after the edit reports it too.
        ASSERT_TRUE(PumpUntil([&] { return (dialog = OpenOptionsDialog()) != nullptr; }));
        ASSERT_TRUE(PumpUntilShown(dialog));
        driven = true;
        drive(*dialog);
    });
    const int result = options.EditXmlOptions(section, path);
    // Catches an edit that came back without its dialog ever being found, whose result would
    // otherwise look like a plain answer.
    EXPECT_TRUE(driven);
    return result;
}

} // namespace

TEST(XmlExportOptionsDialog, TextsFolderAndFileName)
{
    auto dialog = ShowDialog({}, wxS("/tmp/my exports/coins.xml"));
    EXPECT_EQ(dialog->GetTitle(), wxS("Export"));
    EXPECT_EQ(dialog->GetExportButton()->GetLabel(), wxS("E&xport"));
    EXPECT_EQ(dialog->GetSetDefaultButton()->GetLabel(), wxS("Set &default"));
    EXPECT_EQ(dialog->GetBanner()->GetTitle(), wxS("Export into XML file"));
    EXPECT_EQ(dialog->GetBanner()->GetCaption(), wxS("Set export options to reduce file size or enhance xml look"));
    EXPECT_EQ(dialog->GetIndentBox()->GetLabel(), wxS("I&ndent tags to level"));
    EXPECT_EQ(dialog->GetOneTagPerLineBox()->GetLabel(), wxS("&One tag per line"));
    EXPECT_EQ(dialog->GetWriteEmptyTagsBox()->GetLabel(), wxS("&Write empty tags"));
    EXPECT_EQ(LabelOf(dialog.get(), CXmlExportOptionsDlg::kFolderLabelId), wxS("Directory:"));
    EXPECT_EQ(LabelOf(dialog.get(), CXmlExportOptionsDlg::kFileLabelId), wxS("Filename:"));
    // the path splits at its last separator, kept with the folder
    EXPECT_EQ(dialog->GetFolderLink()->GetURL(), wxS("/tmp/my exports/"));
    EXPECT_EQ(dialog->GetFolderLink()->GetLabel(), wxS("/tmp/my exports/"));
    EXPECT_EQ(dialog->GetFileNameEdit()->GetValue(), wxS("coins.xml"));
    EXPECT_FALSE(dialog->GetFileNameEdit()->IsEditable());
    // Screen positions are compared so that the parents in between don't matter: the first box
    // must start at or below the lower edge of the banner.
    EXPECT_GE(dialog->GetIndentBox()->GetScreenPosition().y - dialog->GetScreenPosition().y, CSideBanner::kHeight);

    // a click on the folder opens it on the desktop, without a question
    MessageHost host;
    LauncherInPlace launcher;
    // The event carries the link's own URL, so the launcher is checked against the folder the
    // dialog worked out from its path.
    wxHyperlinkEvent click(dialog->GetFolderLink(), dialog->GetFolderLink()->GetId(), dialog->GetFolderLink()->GetURL());
    dialog->GetFolderLink()->ProcessWindowEvent(click);
    EXPECT_EQ(launcher.documents, std::vector<wxString>{wxS("/tmp/my exports/")});
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(SaveWindowScreenshot(dialog.get(), wxS("xml_export_options_dialog.png")));
}

TEST(XmlExportOptionsDialog, SetDefaultIsOfferedUnlessAllThreeAreTicked)
{
    auto dialog = ShowDialog({}, wxS("/tmp/a.xml"));
    CImageButton* setDefault = dialog->GetSetDefaultButton();
    EXPECT_FALSE(setDefault->IsEnabled());
    // Each round starts with all three ticked, clears one box and lets the button tick it again.
    // So each box is shown to enable the button by itself, and the next round starts from the same
    // state.
    for (wxCheckBox* box : {dialog->GetIndentBox(), dialog->GetOneTagPerLineBox(), dialog->GetWriteEmptyTagsBox()}) {
        SCOPED_TRACE(box->GetLabel().utf8_string());
        Click(box);
        EXPECT_TRUE(setDefault->IsEnabled());
        setDefault->Click();
        EXPECT_TRUE(box->GetValue());
        EXPECT_FALSE(setDefault->IsEnabled());
    }
    // The switches come in the order indent, one tag per line, write empty tags; here just the
    // middle one is ticked.
    auto cleared = ShowDialog({false, true, false}, wxS("/tmp/a.xml"));
    EXPECT_FALSE(cleared->GetIndentBox()->GetValue());
    EXPECT_TRUE(cleared->GetOneTagPerLineBox()->GetValue());
    EXPECT_TRUE(cleared->GetSetDefaultButton()->IsEnabled());
}

TEST(XmlExportOptionsDialog, EnterStoresTheSectionEscapeKeepsIt)
{
    FreshSettings settings;
    // Export: clear "Write empty tags" with its key, then Enter
    CExportOptions exportOptions(wxS("/tmp/out.xml"));
    const int exported = EditDriven(exportOptions, wxS("Export"), wxS("/tmp/out.xml"), [](CXmlExportOptionsDlg& d) {
        ASSERT_TRUE(FocusOn(d.GetWriteEmptyTagsBox()));
        Press(' ');
        // The Enter key must not be sent before the space has cleared the box, or the dialog could
        // close with the old value.
        PumpUntil([&] { return !d.GetWriteEmptyTagsBox()->GetValue(); });
        Press(WXK_RETURN);
    });
    EXPECT_EQ(exported, kDialogOk);
    EXPECT_FALSE(exportOptions.writeEmptyTags);
    EXPECT_TRUE(exportOptions.indent);
    // Read back by section name and not from exportOptions, which shows that the choice was stored
    // and not just handed to the caller.
    EXPECT_FALSE(XmlLayoutSwitches(wxS("Export"), {}).writeEmptyTags);

    // Save View keeps its own: it opens with all three, and Escape changes nothing
    CExportOptions viewOptions(wxS("/tmp/view.xml"));
    bool opened = false;
    const int viewed = EditDriven(viewOptions, wxS("SaveView"), wxS("/tmp/view.xml"), [&](CXmlExportOptionsDlg& d) {
        opened = d.GetWriteEmptyTagsBox()->GetValue() && d.GetIndentBox()->GetValue();
        // Gives Escape a change to discard; without it the checks of `indent` below would pass
        // whatever Escape did.
        Click(d.GetIndentBox());
        ASSERT_TRUE(FocusOn(d.GetOneTagPerLineBox()));
        Press(WXK_ESCAPE);
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(viewed, kDialogCancel);
    EXPECT_TRUE(viewOptions.indent);
    EXPECT_TRUE(XmlLayoutSwitches(wxS("SaveView"), {}).indent);
    EXPECT_FALSE(XmlLayoutSwitches(wxS("Export"), {}).writeEmptyTags);

    // the next export opens with what the last one chose
    CExportOptions again(wxS("/tmp/out.xml"));
    bool remembered = false;
    EditDriven(again, wxS("Export"), wxS("/tmp/out.xml"), [&](CXmlExportOptionsDlg& d) {
        // With one box clear the button must be enabled from the start, before any click in this
        // dialog. `again` is a new object, so the cleared box can only come from the settings.
        remembered = !d.GetWriteEmptyTagsBox()->GetValue() && d.GetSetDefaultButton()->IsEnabled();
        d.EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(remembered);
}
