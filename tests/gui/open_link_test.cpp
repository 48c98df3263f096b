// Open Link (Ctrl+L) in the program's frame: a country's bank link and a contact's web site go
// through the one rule for addresses from a document, so anything but a web or mail address is
// asked about (the recording host answers no) before the desktop sees it.
#include "app/TamDoc.h"
#include "mainwnd/UpdateHintObject.h"
#include "base/ProgramDir.h"
#include "base/UrlLauncher.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectionData.h"
#include "model/ReferenceEntries.h"
#include "model/WebLink.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

namespace {

constexpr int kOpenLink = 32894;

class OpenLinkTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        // the browser bar shows the selected entries through the program's templates
        CopyFolder(BinDir() + wxS("viewtemplates"), dir.Path() + wxS("viewtemplates"));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        // the program's launcher is put back by the next start-up
        SetUrlLauncher(&launcher);
        CCollectionData& collection = doc->GetCollection();
        auto* country = new CCountryEntry;
        country->SetTitleText(wxS("AAA Testland"));
        collection.GetCountryList()->Add(country);
        auto* contact = new CContactEntry;
        contact->SetTitleText(wxS("AAA Tester"));
        collection.GetContactList()->Add(contact);
        doc->UpdateViews(UpdateHint::NewOrOpened);
        PumpUntilSettled();
    }
    void TearDown() override
    {
        SetUrlLauncher(nullptr);
        ProgramTest::TearDown();
    }

    // Shows the node, selects the entry of that title and gives the command as Ctrl+L does.
    void OpenLinkOf(NodeKind kind, const wxString& title)
    {
        doc->ChangeView(kind);
        PumpUntilSettled([this, &title] {
            CTamView* shown = frame->GetMainView();
            return shown && shown->GetList() && shown->GetList()->GetSelectedItem() &&
                   shown->GetList()->GetSelectedItem()->GetTitle() == title;
        });
        CTamView* view = frame->GetMainView();
        ASSERT_TRUE(view && view->GetList());
        ASSERT_TRUE(view->GetList()->GetSelectedItem());
        ASSERT_EQ(view->GetList()->GetSelectedItem()->GetTitle(), title);
        // enabled, as the menu item and the key show it
        wxUpdateUIEvent update(cmd::WxIdOf(kOpenLink));
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        EXPECT_TRUE(update.GetEnabled());
        wxCommandEvent command(wxEVT_MENU, cmd::WxIdOf(kOpenLink));
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
        PumpUntilSettled();
    }

    RecordingLauncher launcher;
};

} // namespace

TEST_F(OpenLinkTest, AddressesOtherThanWebOrMailAreAskedAbout)
{
    const struct
    {
        const char* address;
        bool asks;
        const char* call; // what the desktop gets, or nothing after the question's default no
    } cases[] = {
        {"https://bank.example.org", false, "browser https://bank.example.org"},
        {"MAILTO:bank@example.org", false, "browser MAILTO:bank@example.org"},
        {"file:///home/user/run.sh", true, nullptr},
        {"/home/user/Desktop/evil.desktop", true, nullptr},
        {"smb://server/share/x.exe", true, nullptr},
        {" javascript:alert(1)", true, nullptr},
    };
    CCollectionData& collection = doc->GetCollection();
    CCountryEntry* country = nullptr;
    for (size_t i = 0; i < collection.GetCountryList()->GetCount(); ++i)
        if (collection.GetCountryList()->GetAt(i)->GetTitle() == wxS("AAA Testland"))
            country = collection.GetCountryList()->GetAt(i);
    CContactEntry* contact = nullptr;
    for (size_t i = 0; i < collection.GetContactList()->GetCount(); ++i)
        if (collection.GetContactList()->GetAt(i)->GetTitle() == wxS("AAA Tester"))
            contact = collection.GetContactList()->GetAt(i);
    ASSERT_TRUE(country && contact);

    for (const auto& c : cases) {
        const wxString address = wxString::FromUTF8(c.address);
        country->GetLinks() = CWebLinks();
        country->GetLinks().Add(CWebLink(address, wxS("Bank"), wxS("National Bank")));
        contact->Set(CContactEntry::WebSite, address);
        for (const NodeKind kind : {kNodeCountries, kNodeContacts}) {
            SCOPED_TRACE(std::string(c.address) + (kind == kNodeCountries ? " / country" : " / contact"));
            launcher.calls.clear();
            RecordingHost::Messages().clear();
            OpenLinkOf(kind, kind == kNodeCountries ? wxS("AAA Testland") : wxS("AAA Tester"));
            if (HasFatalFailure())
                return;
            EXPECT_EQ(launcher.calls, c.call ? std::vector<wxString>{wxString::FromUTF8(c.call)}
                                             : std::vector<wxString>{});
            EXPECT_TRUE(launcher.executed.empty());
            ASSERT_EQ(RecordingHost::Messages().size(), c.asks ? 1u : 0u);
            if (c.asks)
                EXPECT_TRUE(RecordingHost::Messages()[0].EndsWith(wxS("\n\n") + address.Strip(wxString::leading)));
        }
    }
}
