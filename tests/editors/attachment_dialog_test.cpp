// The attachment properties dialog: its two faces (a file kept in the document, a link to a
// file), the categories it offers, and what Run opens.
#include "tests/common/DesktopFakes.h"
#include "tests/common/WindowFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/editors/AttachmentKit.h"
#include "tests/editors/CollectiblePageKit.h"
#include "tests/editors/EditorTest.h"

#include "base/FileUtil.h"
#include "base/NumberFormat.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "editors/AttachmentDlg.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

// The dialog on the screen, not modal.
std::unique_ptr<CAttachmentDlg> ShowDialog(const CAttachment& a, int itemKind = 0,
                                           const CCollectionData* collection = nullptr)
{
    // The caller's pointer owns the dialog, which has no parent, so the window goes when that
    // pointer leaves its scope.
    auto dialog = std::make_unique<CAttachmentDlg>(nullptr, a, itemKind, collection);
    dialog->Show();
    // This can't be a fatal ASSERT: GoogleTest allows those only in functions returning void. A
    // dialog that fails to show is reported here and still returned.
    EXPECT_TRUE(PumpUntilShown(dialog.get()));
    return dialog;
}

wxString LabelText(wxWindow* dialog, int id)
{
    auto* label = dynamic_cast<wxStaticText*>(dialog->FindWindow(id));
    return label ? label->GetLabel() : wxString(wxS("<none>"));
}

} // namespace

TEST(AttachmentDialog, InsertedFileShowsItsSizeALinkNone)
{
    struct Case
    {
        const char* name;
        CAttachment attachment;
        const char* caption;
        const char* bannerCaption;
        bool sizeShown;
    };
    // Title and category are the same in both rows. The 2048 bytes against none are what make one
    // an inserted file and the other a link.
    const Case cases[] = {
        {"inserted", MakeAttachment(wxS("Certificate"), wxS("cert.pdf"), wxS("Documents"), std::string(2048, 'x')),
         "Attachment properties", "Change available properties of the selected attachment", true},
        {"link", MakeAttachment(wxS("Certificate"), wxS("/home/me/cert.pdf"), wxS("Documents"), ""),
         "Properties of the link to file", "Change available properties of the selected link to file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = ShowDialog(c.attachment);
        EXPECT_EQ(dialog->GetTitle(), wxString(c.caption));
        EXPECT_EQ(dialog->GetBanner()->GetTitle(), wxString(c.caption));
        EXPECT_EQ(dialog->GetBanner()->GetCaption(), wxString(c.bannerCaption));
        EXPECT_EQ(LabelText(dialog.get(), CAttachmentDlg::kTitleLabelId), wxS("&Attachment:"));
        EXPECT_EQ(LabelText(dialog.get(), CAttachmentDlg::kLocationLabelId), wxS("Filename:"));
        EXPECT_EQ(LabelText(dialog.get(), CAttachmentDlg::kCategoryLabelId), wxS("&Category:"));
        EXPECT_EQ(dialog->GetSizeEdit()->IsShown(), c.sizeShown);
        EXPECT_EQ(dialog->GetSizeLabel()->IsShown(), c.sizeShown);
        // For the link it is enough that both size controls are hidden; their text is not
        // examined.
        if (c.sizeShown) {
            EXPECT_EQ(dialog->GetSizeLabel()->GetLabel(), wxS("File size:"));
            // The expected text comes from the formatter itself, so this checks which number is
            // shown, not how sizes are written.
            EXPECT_EQ(dialog->GetSizeEdit()->GetValue(), FormatFileSize(2048));
            EXPECT_FALSE(dialog->GetSizeEdit()->IsEditable());
        }
        EXPECT_EQ(dialog->GetAttachmentTitle(), wxS("Certificate"));
        EXPECT_EQ(dialog->GetLocation(), c.attachment.GetUrl());
        EXPECT_EQ(dialog->GetCategory(), wxS("Documents"));
        // The title field must start below the banner, not underneath it.
        EXPECT_GE(dialog->GetTitleEdit()->GetPosition().y, CSideBanner::kHeight);
        EXPECT_TRUE(SaveWindowScreenshot(dialog.get(), wxString::Format(wxS("attachment_dialog_%s.png"), c.name)));
    }
}

TEST(AttachmentDialog, RunNeedsALocationAndTheTextStaysAsTyped)
{
    // The attachment has bytes but no location, so the disabled button shows that Run depends on
    // the location field, not on the content.
    auto dialog = ShowDialog(MakeAttachment(wxS("Scan"), wxString(), wxString(), "abc"));
    CImageButton* run = dialog->GetRunButton();
    EXPECT_EQ(run->GetLabel(), wxS("&Run..."));
    EXPECT_FALSE(run->IsEnabled()) << "nothing to open";
    // SetValue sends a text event, which ChangeValue would not. The button is examined right after
    // it with no event loop in between, so it has to follow the text at once.
    dialog->GetLocationEdit()->SetValue(wxS("scan.png"));
    EXPECT_TRUE(run->IsEnabled());
    dialog->GetLocationEdit()->SetValue(wxString());
    EXPECT_FALSE(run->IsEnabled());

    // leaving the field keeps a file name as it is: no address is made of it
    dialog->GetLocationEdit()->SetFocus();
    // The text is set while this field has the focus, so that moving to the title afterwards is a
    // real leaving of the field. Pumping lets the focus events be handled before the text is read
    // back.
    dialog->GetLocationEdit()->SetValue(wxS("example.org"));
    dialog->GetTitleEdit()->SetFocus();
    PumpUntilSettled();
    EXPECT_EQ(dialog->GetLocation(), wxS("example.org"));
    EXPECT_TRUE(run->IsEnabled());
}

TEST(AttachmentDialog, RunOpensTheInsertedBytesNotAFileOfThatName)
{
    // a file of the attachment's name in the current folder must not be what opens
    TempDir dir;
    // Declared outside the inner block because its records are read after the dialog is gone.
    LauncherInPlace launcher;
    {
        const WorkingFolder before;
        ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));
        // The decoy has the attachment's exact name but other content. Opening the bare relative
        // name would find this file, and the content check below would tell.
        ASSERT_TRUE(WriteFile(dir.File(wxS("notes.txt")), "a stranger's file"));
        auto dialog = ShowDialog(MakeAttachment(wxS("Notes"), wxS("notes.txt"), wxString(), "the inserted bytes"));
        ClickButton(dialog->GetRunButton());
    }
    // Fatal, because the next line indexes the first element.
    ASSERT_EQ(launcher.documents.size(), 1u);
    const wxString opened = launcher.documents[0];
    EXPECT_TRUE(opened.StartsWith(GetPrivateTempDir())) << opened;
    EXPECT_TRUE(opened.EndsWith(wxS(".txt"))) << opened;
    // The dialog has been destroyed by now, so the file handed to the desktop must outlive it.
    EXPECT_EQ(ReadFile(opened), "the inserted bytes");
    EXPECT_TRUE(launcher.calls.size() == 1u);
}

TEST(AttachmentDialog, RunOpensWhatTheFieldsSayNow)
{
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.File(wxS("manual.pdf")), "%PDF-1.4"));
    LauncherInPlace launcher;
    // an inserted file renamed in the dialog opens under the new name's type
    {
        // The original name has no extension. The ".png" expected below can therefore come only
        // from the edited field, while the bytes still come from the attachment.
        auto dialog = ShowDialog(MakeAttachment(wxS("Scan"), wxS("scan"), wxString(), "PNG bytes"));
        dialog->GetLocationEdit()->SetValue(wxS("scan.png"));
        ClickButton(dialog->GetRunButton());
    }
    // a link goes to the desktop with its path
    {
        auto dialog = ShowDialog(MakeAttachment(wxS("Manual"), dir.File(wxS("manual.pdf")), wxString(), ""));
        ClickButton(dialog->GetRunButton());
    }
    ASSERT_EQ(launcher.documents.size(), 2u);
    EXPECT_TRUE(launcher.documents[0].EndsWith(wxS(".png")));
    EXPECT_EQ(ReadFile(launcher.documents[0]), "PNG bytes");
    // The link's own path is expected unchanged, not a copy in another folder as for inserted
    // bytes.
    EXPECT_EQ(launcher.documents[1], dir.File(wxS("manual.pdf")));
}

TEST(AttachmentDialog, RunAsksBeforeAFileThatCanStartAProgram)
{
    LauncherInPlace launcher;
    AnsweringHost host(wxNO);
    // The host is a local object registered by address, so the earlier one must be put back before
    // this test returns. Keep fatal assertions out of the stretch between the two SetAppHost
    // calls: an early return would leave a dangling pointer.
    IAppHost* before = &AppHost();
    SetAppHost(&host);
    {
        auto dialog = ShowDialog(MakeAttachment(wxS("Setup"), wxS("setup.sh"), wxString(), "#!/bin/sh\n"));
        ClickButton(dialog->GetRunButton());
    }
    SetAppHost(before);
    // One question was put, and with No as the answer nothing reached the launcher.
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(launcher.calls.empty());
}

TEST(AttachmentDialog, CategoriesBuiltInThenThoseOfTheKind)
{
    MoneyCollection money(kKindCoin);
    CMoneyCollectible* first = money.Add();
    CMoneyCollectible* second = money.Add();
    // "Receipts" and "receipts" differ only in case and are expected as two categories.
    // "Documents" repeats a built-in one and must not be listed twice.
    first->GetAttachments().AddUnique(MakeAttachment(wxS("a"), wxS("a.txt"), wxS("Receipts"), "1"));
    first->GetAttachments().AddUnique(MakeAttachment(wxS("b"), wxS("b.txt"), wxS("Documents"), "2"));
    second->GetAttachments().AddUnique(MakeAttachment(wxS("c"), wxS("c.txt"), wxS("receipts"), "3"));
    money.AddCountry(wxS("Norway"), true);
    // A category used only by a country, which must not turn up for the other kinds.
    money.data.GetCountries().GetAt(0)->GetAttachments().AddUnique(
        MakeAttachment(wxS("m"), wxS("m.txt"), wxS("Maps"), "4"));

    const std::vector<wxString> builtIn = {wxString(), wxS("Documents"), wxS("Media files"), wxS("Audio files"),
                                           wxS("Graphic files"), wxS("Executable files"), wxS("Other")};
    struct Case
    {
        int kind;
        const char* current;
        std::vector<wxString> more;
    };
    // For collectibles the seven built-in lines gain "Mine", which only the edited attachment has,
    // and the two spellings of receipts, making ten. Countries gain "Maps", making eight. No
    // currency was added and kind 0 gathers nothing, so both stay at seven.
    const Case cases[] = {
        {kItemCollectible, "Mine", {wxS("Mine"), wxS("Receipts"), wxS("receipts")}},
        {kItemCountry, "", {wxS("Maps")}},
        {kItemCurrency, "Other", {}},
        {0, "Documents", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto dialog = ShowDialog(MakeAttachment(wxS("t"), wxS("t.txt"), wxString::FromUTF8(c.current), "x"), c.kind,
                                 &money.data);
        std::vector<wxString> expected = builtIn;
        expected.insert(expected.end(), c.more.begin(), c.more.end());
        // Whole lists are compared, so a wrong order or a duplicate fails as well as a missing
        // category.
        EXPECT_EQ(dialog->GetCategoryCompletion().GetCandidates(), expected);
        EXPECT_EQ(dialog->GetCategory(), wxString::FromUTF8(c.current)) << "the current category is chosen";
    }
    EXPECT_TRUE(AttachmentCategoriesInUse(nullptr, kItemCollectible).empty());
}

TEST(AttachmentDialog, OkHandsBackTheFields)
{
    auto* dialog = new CAttachmentDlg(nullptr, MakeAttachment(wxS("Old"), wxS("old.txt"), wxS("Other"), "x"), 0,
                                      nullptr);
    // Queued before ShowModal, which blocks until the dialog closes. The modal loop runs these
    // edits, and the OK click at their end lets the call return.
    dialog->CallAfter([dialog] {
        dialog->GetTitleEdit()->SetValue(wxS("New"));
        dialog->GetLocationEdit()->SetValue(wxS("new.txt"));
        dialog->GetCategoryBox()->SetValue(wxS("Receipts"));
        ClickButton(dialog->FindWindow(wxID_OK));
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    // The fields are read from the closed dialog, so Destroy has to come after these checks.
    EXPECT_EQ(dialog->GetAttachmentTitle(), wxS("New"));
    EXPECT_EQ(dialog->GetLocation(), wxS("new.txt"));
    EXPECT_EQ(dialog->GetCategory(), wxS("Receipts"));
    // Destroy may put off the deletion of a top-level window until the event loop is idle, hence
    // the pumping that follows.
    dialog->Destroy();
    PumpUntilGone(dialog);
}
