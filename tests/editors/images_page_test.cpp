// The images tab on a sheet: when it is there, its state without pictures, deleting, pasting,
// EXIF, dropped files, the add mode kept across pages, editing, the tooltip's switch, the sheet
// opened to add pictures, and what OK writes back.
#include "tests/common/DesktopFakes.h"
#include "tests/common/WindowFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/editors/CollectiblePageKit.h"
#include "tests/editors/EditorTest.h"

#include "controls/HtmlToolTip.h"
#include "controls/ImageButton.h"
#include "controls/ImagePreview.h"
#include "editors/EditorSettings.h"
#include "editors/ItemPageImages.h"
#include "imaging/ItemPicture.h"
#include "mainwnd/WindowSettings.h"
#include "model/CollectionLists.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/menu.h>

using namespace vr;
using namespace vrtest;

namespace {

// The picture seams answered by the test: the file chooser takes the next of `choices` (none
// left: cancelled), the clipboard holds `clipboard`, the properties dialog runs `edit`.
class TestPictureUi : public IPictureUi, public IPictureClipboard
{
public:
    bool EditImageProperties(CItemImage&, const ICollectionAccess* collection, const wxString& text, bool flag,
                             CImageProperties& fields) override
    {
        propertyOwners.push_back(text);
        contactFlags.push_back(flag);
        propertyCollections.push_back(collection);
        // Without an `edit` function the dialog counts as cancelled. Otherwise the function may
        // change the fields, and its result stands for OK or Cancel.
        return edit && edit(fields);
    }
    bool ChooseImageFile(const wxString& title, const wxString&, wxString& path) override
    {
        chooserTitles.push_back(title);
        // The title is recorded before this check, so a cancelled chooser still leaves a trace
        // that it was asked.
        if (choices.empty())
            return false;
        // Each call uses up one path. A test that sets one choice and adds twice gets a cancelled
        // chooser the second time.
        path = choices.front();
        choices.erase(choices.begin());
        return true;
    }
    bool HasClipboardImage() override { return clipboard.IsOk() || !clipboardBytes.empty(); }
    bool GetClipboardPicture(std::vector<uint8_t>& bytes, int& format) override
    {
        // PNG is claimed whatever `clipboardBytes` holds, so a test can offer bytes that are not a
        // usable PNG.
        format = kPicturePng;
        bytes = clipboardBytes;
        // The raw bytes win. Only when there are none is the bitmap encoded, and if there is no
        // valid bitmap either the call fails.
        return !bytes.empty() || (clipboard.IsOk() && CPicture(clipboard).Encode(kPicturePng, bytes));
    }

    std::vector<wxString> choices;
    std::vector<wxString> chooserTitles;
    std::vector<wxString> propertyOwners;
    // the collection whose pictures' views the dialog offers
    std::vector<const ICollectionAccess*> propertyCollections;
    std::vector<bool> contactFlags;
    wxImage clipboard;
    std::vector<uint8_t> clipboardBytes; // taken before `clipboard`
    std::function<bool(CImageProperties&)> edit;
};

wxImage Picture(int width, int height, unsigned char red)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), red, 120, 40);
    return image;
}

// A picture of the format in a file of the folder; its path.
wxString WritePicture(const TempDir& dir, const wxString& name, wxBitmapType type)
{
    const wxString path = dir.File(name);
    // A failed save is reported, but the path is returned all the same. The picture measures 8 x 6
    // pixels, which the tooltip test relies on.
    EXPECT_TRUE(Picture(8, 6, 200).SaveFile(path, type)) << name;
    return path;
}

CItemImage PngImage(const TempDir& dir, const wxString& title)
{
    CItemImage image;
    // The image takes its title from the file name without the extension, so "one" is written as
    // one.png and listed as "one".
    EXPECT_TRUE(image.LoadFromFile(WritePicture(dir, title + wxS(".png"), wxBITMAP_TYPE_PNG)));
    return image;
}

// A coin collection without the pictures switch, the picture seams answered by the test, the
// messages answered with `answer` and recorded; the two settings are put back afterwards.
class ImagesPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The switch is off to begin with, so the images tab appears only if the coin has
        // pictures. Tests that open a sheet without any turn it on themselves.
        money.data.SetSwitch(kSwitchImages, kSwitchCollectibles, 0);
        coin = money.Add();
        coin->SetTitle(wxS("Thaler"));
        // One object serves as both seams, so the chooser, the properties dialog and the clipboard
        // are all controlled from `ui`.
        SetPictureUi(&ui);
        SetPictureClipboard(&ui);
        m_hostBefore = &AppHost();
        SetAppHost(&host);
    }
    void TearDown() override
    {
        SetInsertImagesAsLinks(m_linkBefore);
        SetShowImageTooltips(m_tipsBefore);
        // The seams point at a member of this fixture and must be taken out before that member is
        // destroyed.
        SetPictureUi(nullptr);
        SetPictureClipboard(nullptr);
        SetAppHost(m_hostBefore);
    }
    // Adds to the coin itself, not to a page's working list, so it has to be called before the
    // sheet is opened.
    void AddPictures(std::initializer_list<const wchar_t*> titles)
    {
        for (const wchar_t* title : titles)
            coin->GetImages().Add(PngImage(dir, title));
    }
    static std::vector<wxString> Titles(const CItemPageImages& page) { return ComboLines(page.GetList()); }
    // The user picks the row of the list.
    static void Choose(CItemPageImages& page, int row)
    {
        page.GetList()->SetSelection(row);
        // SetSelection changes the row without telling the page, so the event a user's choice
        // would cause is sent by hand. Without it the page would go on showing the picture chosen
        // before.
        wxCommandEvent chosen(wxEVT_CHOICE, CItemPageImages::kListId);
        chosen.SetEventObject(page.GetList());
        chosen.SetInt(row);
        page.GetList()->ProcessWindowEvent(chosen);
    }

    MoneyCollection money{kKindCoin};
    CMoneyCollectible* coin = nullptr;
    TestPictureUi ui;
    // Questions are answered with Yes unless a test changes `answer`, so a deletion is confirmed
    // by default.
    AnsweringHost host{wxYES};
    TempDir dir;

private:
    // Read while the fixture is built, before SetUp or a test can change the setting.
    bool m_linkBefore = InsertsImagesAsLinks();
    bool m_tipsBefore = ShowsImageTooltips();
    IAppHost* m_hostBefore = nullptr;
};

} // namespace

TEST_F(ImagesPageTest, TheTabIsThereWithPicturesOrTheSwitchOn)
{
    struct Case
    {
        int switchOn;
        int pictures;
        bool tab;
    };
    // The tab is missing only if the switch is off and there are no pictures. Existing pictures
    // bring it up even with the switch off, so they stay within reach.
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {1, 0, true}, {1, 2, true}};
    for (const Case& c : cases) {
        money.data.SetSwitch(kSwitchImages, kSwitchCollectibles, c.switchOn);
        // The coin is shared by all the cases, so pictures from the case before are removed first.
        coin->GetImages().RemoveAll();
        for (int i = 0; i < c.pictures; ++i)
            coin->GetImages().Add(PngImage(dir, wxString::Format(wxS("p%d"), i)));
        OpenSheet open(*coin, money.data);
        auto* page = dynamic_cast<CItemPageImages*>(PageNamed(*open.sheet, wxS("Im&ages")));
        EXPECT_EQ(page != nullptr, c.tab) << c.switchOn << " " << c.pictures;
    }
    CItemPageImages page;
    // A page needs both an item and its collection; SetItem refuses if either is null.
    EXPECT_FALSE(page.SetItem(&money.data, nullptr));
    EXPECT_FALSE(page.SetItem(nullptr, coin));
}

TEST_F(ImagesPageTest, WithoutPicturesTheListAndTheirCommandsAreOff)
{
    // With no pictures the switch has to be on, or there would be no tab to look at.
    money.data.SetSwitch(kSwitchImages, kSwitchCollectibles, 1);
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->GetList()->IsEnabled());
    EXPECT_FALSE(page->GetDeleteButton()->IsEnabled());
    EXPECT_FALSE(page->GetEditButton()->IsEnabled());
    EXPECT_FALSE(page->GetPreview()->HasImage());
    EXPECT_EQ(page->GetPreview()->GetMessageText(),
              wxS("No image or photo to view.\n\nDrag and drop here any photos and scans!"));
    // Paste is in this list because the test's clipboard is empty, not because the picture list
    // is. It can be enabled without any pictures on the page.
    for (int command : {CItemPageImages::kDeleteCommand, CItemPageImages::kSaveCommand, CItemPageImages::kCopyCommand,
                        CItemPageImages::kEditCommand, CItemPageImages::kExifCommand, CItemPageImages::kPasteCommand})
        EXPECT_FALSE(page->IsCommandEnabled(command)) << command;
    EXPECT_TRUE(page->IsCommandEnabled(CItemPageImages::kAddImageCommand));
    // nothing selected: the commands do nothing and ask nothing
    for (int command : {CItemPageImages::kDeleteCommand, CItemPageImages::kEditCommand, CItemPageImages::kSaveCommand,
                        CItemPageImages::kExifCommand})
        page->RunCommand(command);
    EXPECT_TRUE(host.messages.empty());
    // No owner was recorded, so the properties dialog was not opened for a missing selection.
    EXPECT_TRUE(ui.propertyOwners.empty());
}

TEST_F(ImagesPageTest, DeletingSelectsThePictureThatMovedUpOrTheNewLast)
{
    AddPictures({L"one", L"two", L"three"});
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);
    EXPECT_EQ(Titles(*page), (std::vector<wxString>{wxS("one"), wxS("two"), wxS("three")}));
    EXPECT_EQ(page->GetSelectedIndex(), 0);

    struct Step
    {
        int select;
        int answer;
        std::vector<wxString> titles;
        int selected;
    };
    // No keeps everything. Removing row 2 of three leaves rows 0 and 1, so the new last row 1 is
    // selected. Removing row 0 of two moves "two" up to row 0, which stays selected. Removing the
    // last picture leaves -1, no selection.
    const Step steps[] = {
        {2, wxNO, {wxS("one"), wxS("two"), wxS("three")}, 2},
        {2, wxYES, {wxS("one"), wxS("two")}, 1},
        {0, wxYES, {wxS("two")}, 0},
        {0, wxYES, {}, -1},
    };
    for (const Step& s : steps) {
        Choose(*page, s.select);
        // The title is read before the command runs, since afterwards the row may hold another
        // picture or none.
        const wxString title = page->GetWorkingList().GetImageTitle(static_cast<size_t>(s.select));
        host.answer = s.answer;
        host.messages.clear();
        page->RunCommand(CItemPageImages::kDeleteCommand);
        // One question per deletion. The assertion stops the test here because the next line reads
        // the first message.
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], wxString::Format(wxS("Are you sure to remove '%s' image?"), title));
        EXPECT_EQ(Titles(*page), s.titles);
        EXPECT_EQ(page->GetSelectedIndex(), s.selected);
    }
    EXPECT_FALSE(page->GetDeleteButton()->IsEnabled());
    EXPECT_FALSE(page->GetPreview()->HasImage());
    // the coin keeps its three until OK
    EXPECT_EQ(coin->GetImages().GetCount(), 3u);
}

TEST_F(ImagesPageTest, PastedPicturesAreNumberedAfterThoseThere)
{
    AddPictures({L"face", L"back"});
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);

    // nothing on the clipboard: one error, nothing added
    EXPECT_FALSE(page->IsCommandEnabled(CItemPageImages::kPasteCommand));
    // RunCommand does not depend on the command being enabled, so the failure is reported by the
    // paste itself.
    page->RunCommand(CItemPageImages::kPasteCommand);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], wxS("Error: Unable to paste image from clipboard."));
    EXPECT_EQ(page->GetWorkingList().GetCount(), 2u);

    // From here on the seam has a bitmap to encode as PNG; a paste does not use it up, so it can
    // be pasted twice.
    ui.clipboard = Picture(5, 4, 10);
    EXPECT_TRUE(page->IsCommandEnabled(CItemPageImages::kPasteCommand));
    host.messages.clear();
    page->RunCommand(CItemPageImages::kPasteCommand);
    page->RunCommand(CItemPageImages::kPasteCommand);
    // The number is the count of pictures after the paste. With two there already the first paste
    // becomes "Image 3" and the second "Image 4".
    EXPECT_EQ(Titles(*page), (std::vector<wxString>{wxS("face"), wxS("back"), wxS("Image 3"), wxS("Image 4")}));
    // The picture pasted last is selected, here index 3 of four.
    EXPECT_EQ(page->GetSelectedIndex(), 3);
    const CItemImage& pasted = page->GetWorkingList().GetAt(3);
    EXPECT_EQ(pasted.GetType(), kPicturePng);
    EXPECT_FALSE(pasted.IsLink());
    // each paste reports what it stored
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(host.messages[0].StartsWith(wxS("Clipboard data:"))) << host.messages[0];
}

TEST_F(ImagesPageTest, APictureBeyondTheLimitsIsNotPasted)
{
    AddPictures({L"face"});
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);
    // 65535 x 65535 pixels declared in 69 bytes
    const std::string huge = ReadFile(TestDataDir() + wxS("/fuzz/picture/damaged-png-65535-square.bin"));
    // Over four billion pixels (65535 x 65535 = 4294836225) would need more than 12 GB at three
    // bytes each. The refusal therefore has to come from the declared size, before the pixels are
    // given any memory.
    ui.clipboardBytes.assign(huge.begin(), huge.end());
    // Enabled even so, because the check only asks whether the clipboard has a picture and does
    // not look into its bytes.
    EXPECT_TRUE(page->IsCommandEnabled(CItemPageImages::kPasteCommand));
    page->RunCommand(CItemPageImages::kPasteCommand);
    EXPECT_EQ(host.messages, std::vector<wxString>{wxS("Error: Unable to paste image from clipboard.")});
    // The picture that was there stays, and no empty entry is added for the refused one.
    EXPECT_EQ(Titles(*page), std::vector<wxString>{wxS("face")});
}

TEST_F(ImagesPageTest, ExifIsOfferedForJpegPicturesOnly)
{
    struct Case
    {
        const wchar_t* name;
        wxBitmapType type;
        bool exif;
    };
    const Case cases[] = {
        {L"face.jpg", wxBITMAP_TYPE_JPEG, true},
        {L"back.png", wxBITMAP_TYPE_PNG, false},
        {L"edge.bmp", wxBITMAP_TYPE_BMP, false},
    };
    for (const Case& c : cases) {
        CItemImage image;
        ASSERT_TRUE(image.LoadFromFile(WritePicture(dir, c.name, c.type)));
        // Added in the order of the table, so row i of the page's list belongs to cases[i] in the
        // loop below.
        coin->GetImages().Add(image);
    }
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);
    for (int i = 0; i < 3; ++i) {
        Choose(*page, i);
        EXPECT_TRUE(page->GetPreview()->HasImage()) << cases[i].name;
        // EXIF follows the type of the selected picture, so choosing another row must switch the
        // command, while Save and Copy stay available for all three.
        EXPECT_EQ(page->IsCommandEnabled(CItemPageImages::kExifCommand), cases[i].exif) << cases[i].name;
        EXPECT_TRUE(page->IsCommandEnabled(CItemPageImages::kSaveCommand)) << cases[i].name;
        EXPECT_TRUE(page->IsCommandEnabled(CItemPageImages::kCopyCommand)) << cases[i].name;
    }
}

TEST_F(ImagesPageTest, DroppedFilesAddPicturesAndNameEachOtherFileOnce)
{
    money.data.SetSwitch(kSwitchImages, kSwitchCollectibles, 1);
    const wxString face = WritePicture(dir, wxS("face.png"), wxBITMAP_TYPE_PNG);
    const wxString notes = dir.File(wxS("notes.txt"));
    // A file that can be read but is no picture. It gets another message than the folder below,
    // which cannot be read at all.
    ASSERT_TRUE(WriteFile(notes, "not a picture"));
    const wxString back = WritePicture(dir, wxS("back.jpg"), wxBITMAP_TYPE_JPEG);
    // a picture's name on something that cannot be read as a file
    const wxString folder = dir.File(wxS("album.png"));
    ASSERT_TRUE(wxMkdir(folder));
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);

    struct Case
    {
        std::vector<wxString> dropped;
        std::vector<wxString> titles;
        std::vector<wxString> messages;
    };
    // Both drops go to the same page, so the titles add up: face and back from the first, then one
    // more face. A bad file in the middle or at the front does not keep the ones after it from
    // being added.
    const Case cases[] = {
        {{face, notes, back},
         {wxS("face"), wxS("back")},
         {wxS("The format of the specified file is wrong.\nYou can drag & drop only images.\n\nFile: ") + notes}},
        {{folder, face}, {wxS("face"), wxS("back"), wxS("face")}, {CItemPageImages::UnreadableFileMessage(folder)}},
    };
    for (const Case& c : cases) {
        host.messages.clear();
        wxArrayString paths;
        for (const wxString& path : c.dropped)
            paths.Add(path);
        page->DropFiles(paths);
        EXPECT_EQ(Titles(*page), c.titles);
        // The picture added last is selected after a drop, so with three titles the index is 2.
        EXPECT_EQ(page->GetSelectedIndex(), static_cast<int>(c.titles.size()) - 1);
        EXPECT_EQ(host.messages, c.messages);
    }
    EXPECT_TRUE(CItemPageImages::UnreadableFileMessage(folder).EndsWith(wxS("File: ") + folder));
}

// A folder, or a file far larger than any photo (refused unread), is named in the message of a
// picture file that cannot be read.
TEST_F(ImagesPageTest, AChosenFileThatCannotBeReadIsNamedAndNotAdded)
{
    money.data.SetSwitch(kSwitchImages, kSwitchCollectibles, 1);
    const wxString folder = dir.File(wxS("scan.jpg"));
    ASSERT_TRUE(wxMkdir(folder));
    const wxString huge = dir.File(wxS("huge.png"));
    // Begins like a PNG and is one byte over the limit, so it is the size that gets the file
    // refused. Written sparse, it need not fill the disk.
    ASSERT_TRUE(WriteSparseFile(huge, "\x89PNG\r\n\x1a\n", kMaxPictureFileBytes + 1));
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);
    for (const wxString& path : {folder, huge}) {
        SCOPED_TRACE(path.utf8_string());
        host.messages.clear();
        // The styles are cleared along with the messages, because the checks below read entry 0 of
        // both.
        host.styles.clear();
        ui.choices = {path};
        page->RunCommand(CItemPageImages::kAddImageCommand);
        EXPECT_EQ(page->GetWorkingList().GetCount(), 0u);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], CItemPageImages::UnreadableFileMessage(path));
        EXPECT_TRUE(host.messages[0].EndsWith(wxS("File: ") + path)) << host.messages[0];
        // The style may hold buttons and other flags as well, so only the icon's bits are
        // compared.
        EXPECT_EQ(host.styles[0] & wxICON_ERROR, wxICON_ERROR);
    }
}

TEST_F(ImagesPageTest, TheAddModeChosenInTheMenuIsKeptForLaterPages)
{
    money.data.SetSwitch(kSwitchImages, kSwitchCollectibles, 1);
    // A known starting point. The setting outlives single tests, and the user's own value is put
    // back in TearDown.
    SetInsertImagesAsLinks(false);
    const wxString face = WritePicture(dir, wxS("coin_face.png"), wxBITMAP_TYPE_PNG);

    const std::unique_ptr<wxMenu> menu = CItemPageImages::MakeAddMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel(), wxS("Add im&age...\tIns"));
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabel(), wxS("&Add link to image..."));

    {
        // The first sheet lives only in this block, so the one opened after it can know the mode
        // from the setting alone.
        OpenSheet open(*coin, money.data);
        auto* page = open.Show<CItemPageImages>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetAddButton()->GetLabel(), wxS("Add im&age..."));
        EXPECT_EQ(page->GetAddModeButton()->GetId(), 1410);
        // dismissing the menu changes nothing
        page->AddByMenuChoice(0);
        EXPECT_TRUE(ui.chooserTitles.empty());
        EXPECT_FALSE(InsertsImagesAsLinks());

        ui.choices = {face};
        // Choosing from the menu does two things at once: it stores the mode and adds a picture in
        // that mode. The button's label follows immediately.
        page->AddByMenuChoice(CItemPageImages::kAddLinkCommand);
        EXPECT_TRUE(InsertsImagesAsLinks());
        EXPECT_EQ(page->GetAddButton()->GetLabel(), wxS("&Add link to image..."));
        ASSERT_EQ(page->GetWorkingList().GetCount(), 1u);
        const CItemImage& linked = page->GetWorkingList().GetAt(0);
        EXPECT_TRUE(linked.IsLink());
        EXPECT_EQ(linked.GetTitle(), wxS("coin_face"));
        // The view is taken from the file name: "coin_face" gives the title "coin_face" and the
        // view "Face".
        EXPECT_EQ(linked.GetView(), wxS("Face"));
        EXPECT_EQ(ui.chooserTitles.back(), wxS("Add link to image for ") + coin->GetDisplayTitle());
    }
    // another sheet, as after a restart: the add button still links
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetAddButton()->GetLabel(), wxS("&Add link to image..."));
    ui.choices = {face};
    // The main add button uses the stored mode, so one click makes a link although no menu was
    // opened on this sheet.
    ClickButton(page->GetAddButton());
    ASSERT_EQ(page->GetWorkingList().GetCount(), 1u);
    EXPECT_TRUE(page->GetWorkingList().GetAt(0).IsLink());
    // Insert (the key's command) stores the picture whatever the mode
    ui.choices = {face};
    page->RunCommand(CItemPageImages::kAddImageCommand);
    ASSERT_EQ(page->GetWorkingList().GetCount(), 2u);
    // The command states its own mode and ignores the stored one, which still says links.
    EXPECT_FALSE(page->GetWorkingList().GetAt(1).IsLink());
    EXPECT_EQ(ui.chooserTitles.back(), wxS("Insert image for ") + coin->GetDisplayTitle());
    // a cancelled chooser adds nothing and leaves the sheet open
    page->RunCommand(CItemPageImages::kAddImageCommand);
    EXPECT_EQ(page->GetWorkingList().GetCount(), 2u);
    EXPECT_TRUE(open.sheet->IsShown());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ImagesPageTest, EditingRefillsTheTitlesAndTellsAContactsPicture)
{
    AddPictures({L"one", L"two"});
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);
    Choose(*page, 1);
    // Stands in for the user: it changes the title and confirms. Only the title is touched, so the
    // other fields go back as they came.
    ui.edit = [](CImageProperties& fields) {
        fields.title = wxS("renamed");
        return true;
    };
    // Started by the button's id here and by the menu command's id further down; both lead to the
    // properties dialog.
    page->RunCommand(CItemPageImages::kEditId);
    EXPECT_EQ(Titles(*page), (std::vector<wxString>{wxS("one"), wxS("renamed")}));
    EXPECT_EQ(page->GetSelectedIndex(), 1);
    EXPECT_EQ(page->GetPreview()->GetImage().GetTitle(), wxS("renamed"));
    EXPECT_EQ(ui.propertyOwners, std::vector<wxString>{coin->GetDisplayTitle()});
    EXPECT_EQ(ui.contactFlags, std::vector<bool>{false});
    // The page hands on the collection it was given, the same object and not a copy, so the dialog
    // can offer the views used in it.
    EXPECT_EQ(ui.propertyCollections, std::vector<const ICollectionAccess*>{&money.data});

    auto* contact = new CContactEntry;
    contact->SetTitle(wxS("Anna"));
    // The contact is added to the collection's list before the page sees it, as a contact being
    // edited would be.
    money.data.GetContactList()->Add(contact);
    contact->GetImages().Add(PngImage(dir, wxS("portrait")));
    // A page without a sheet of its own: it gets the item first, then its window in the open
    // sheet's book, then its contents. It is declared after `open`, so it is destroyed before that
    // sheet.
    CItemPageImages contactPage;
    ASSERT_TRUE(contactPage.SetItem(&money.data, contact));
    ASSERT_TRUE(contactPage.CreatePage(open.sheet->GetBookCtrl()));
    contactPage.Initialise();
    contactPage.RunCommand(CItemPageImages::kEditCommand);
    EXPECT_EQ(ui.contactFlags.back(), true);
    EXPECT_EQ(ui.propertyOwners.back(), wxS("Anna"));
}

TEST_F(ImagesPageTest, OkWritesBackOnlyWhatChanged)
{
    AddPictures({L"one", L"two"});
    // A copy of the list, taken before any sheet is opened, to compare the coin's pictures with
    // later.
    const CItemImages before = coin->GetImages();
    {
        OpenSheet open(*coin, money.data);
        auto* page = open.Show<CItemPageImages>();
        ASSERT_TRUE(page);
        // looking at another picture changes nothing
        Choose(*page, 1);
        // ApplyPages returns false when no page has anything to write, so merely opening a sheet
        // and choosing another row does not mark the coin as changed.
        EXPECT_FALSE(open.sheet->ApplyPages(*coin));
        EXPECT_FALSE(coin->GetImages().DiffersFrom(before));
    }
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);
    ui.clipboard = Picture(3, 3, 90);
    page->RunCommand(CItemPageImages::kPasteCommand);
    // The paste went into the page's working list. The coin still has two pictures until the pages
    // are applied.
    EXPECT_EQ(coin->GetImages().GetCount(), 2u);
    EXPECT_TRUE(open.sheet->ApplyPages(*coin));
    ASSERT_EQ(coin->GetImages().GetCount(), 3u);
    EXPECT_EQ(coin->GetImages().GetImageTitle(2), wxS("Image 3"));
    // Adding a picture must not alter the ones already stored, so the first is compared with the
    // copy.
    EXPECT_FALSE(coin->GetImages().GetAt(0).DiffersFrom(before.GetAt(0)));
}

TEST_F(ImagesPageTest, TheTooltipFollowsItsSwitch)
{
    AddPictures({L"one"});
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);
    // Set after the page has been opened, so the page must look at the setting each time and not
    // remember it from its creation.
    SetShowImageTooltips(true);
    EXPECT_TRUE(page->IsCommandChecked(CItemPageImages::kTooltipsCommand));
    const wxString html = page->GetTooltipHtml();
    EXPECT_TRUE(html.Contains(coin->GetDisplayTitle())) << html;
    // The size comes from the file written by PngImage, 8 pixels wide and 6 high.
    EXPECT_TRUE(html.Contains(wxS("8 x 6 pixels"))) << html;
    page->ShowTooltip();
    EXPECT_TRUE(page->GetToolTip()->IsTipShown());

    // switched off from the menu: gone at once, and none shows
    page->RunCommand(CItemPageImages::kTooltipsCommand);
    EXPECT_FALSE(ShowsImageTooltips());
    EXPECT_FALSE(page->IsCommandChecked(CItemPageImages::kTooltipsCommand));
    EXPECT_FALSE(page->GetToolTip()->IsTipShown());
    EXPECT_TRUE(page->GetTooltipHtml().empty());
    // A direct call, as hovering would lead to, must respect the switch too; hiding the tip once
    // would not be enough.
    page->ShowTooltip();
    EXPECT_FALSE(page->GetToolTip()->IsTipShown());
    // The command works as a toggle, so running it a second time turns the tooltips on again.
    page->RunCommand(CItemPageImages::kTooltipsCommand);
    EXPECT_TRUE(ShowsImageTooltips());
}

TEST_F(ImagesPageTest, OpenedToAddTheSheetStartsOnTheTabAndACancelledFirstChooserCancelsIt)
{
    AddPictures({L"one"});
    // Without links the chooser's title is "Insert image for ...", which is compared at the end of
    // each round.
    SetInsertImagesAsLinks(false);
    const wxString face = WritePicture(dir, wxS("face.png"), wxBITMAP_TYPE_PNG);
    struct Case
    {
        std::vector<wxString> choices;
        bool confirmed;
        size_t pictures;
    };
    // With no path the first chooser is cancelled: the sheet closes, the answer is false and the
    // coin keeps its one picture. With one path the face is added and OK stores two.
    const Case cases[] = {{{}, false, 1}, {{face}, true, 2}};
    for (const Case& c : cases) {
        ui.choices = c.choices;
        ui.chooserTitles.clear();
        bool sawSheet = false;
        bool stayedOpen = false;
        // the sheet is looked at only while it stays: a cancelled first chooser closes it at once
        wxTheApp->CallAfter([&] {
            // Waits until the chooser has been asked and the sheet is on the screen, but not for
            // more than three seconds, because in the cancelled case the sheet may never get that
            // far.
            PumpUntil([&] { return !ui.chooserTitles.empty() && RunningSheet() && RunningSheet()->IsShownOnScreen(); },
                      3000);
            CPropertySheetDlg* sheet = RunningSheet();
            // No running sheet is the expected outcome of a cancelled first chooser. `sawSheet`
            // stays false and is compared after the sheet has gone.
            if (!sheet)
                return;
            sawSheet = true;
            // The start page should be the images tab; the cast gives null if the sheet started on
            // another page.
            auto* page = dynamic_cast<CItemPageImages*>(sheet->GetItemPage(static_cast<size_t>(sheet->GetStartPage())));
            EXPECT_TRUE(page);
            if (page) {
                EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), sheet->GetStartPage());
                EXPECT_EQ(page->GetWorkingList().GetCount(), c.pictures);
                // a later cancel leaves the sheet open
                page->RunCommand(CItemPageImages::kAddId);
                // The first chooser used up the only path, so the add command just run was
                // cancelled. The sheet must still be modal after that.
                stayedOpen = sheet->IsModal();
            }
            // Ends EditItem with OK; without this click the call below would not return in the
            // confirmed case.
            ClickSheetButton(*sheet, wxID_OK);
        });
        auto* sheet = new CPropertySheetDlg(wxS("Sheet"));
        const bool result = sheet->EditItem(*coin, &money.data, false, nullptr, true, true, false);
        sheet->Destroy();
        // Destroy only schedules a top-level window for deletion, so events are pumped until it is
        // really gone and the next round starts without it.
        PumpUntilGone(sheet);
        EXPECT_EQ(result, c.confirmed);
        EXPECT_EQ(sawSheet, c.confirmed);
        EXPECT_EQ(stayedOpen, c.confirmed);
        EXPECT_EQ(coin->GetImages().GetCount(), c.pictures);
        // At least one, not exactly one: the confirmed case asks a second time from the add
        // command. Only the first title belongs to the opening.
        ASSERT_GE(ui.chooserTitles.size(), 1u);
        EXPECT_EQ(ui.chooserTitles[0], wxS("Insert image for ") + coin->GetDisplayTitle());
    }
}

TEST_F(ImagesPageTest, SteppingToAnObjectWithoutPicturesShowsNoneAndWritesNone)
{
    AddPictures({L"one"});
    // A second coin without pictures. The pictures switch is off, but the page is already there
    // because the first coin has one.
    CMoneyCollectible* next = money.Add();
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageImages>();
    ASSERT_TRUE(page);
    EXPECT_EQ(Titles(*page), std::vector<wxString>{wxS("one")});
    MoveTo(*page, *coin, *next, money.data);
    EXPECT_TRUE(Titles(*page).empty());
    EXPECT_FALSE(page->GetDeleteButton()->IsEnabled());
    // False, since an empty working list on a coin without pictures is no change. Pictures left
    // over from the first coin would be written to the second one here.
    EXPECT_FALSE(page->ApplyToItem(*next));
    EXPECT_EQ(next->GetImages().GetCount(), 0u);
    MoveTo(*page, *next, *coin, money.data);
    EXPECT_EQ(Titles(*page), std::vector<wxString>{wxS("one")});
    // Stepping away and back must not add the pictures a second time or lose them.
    EXPECT_EQ(coin->GetImages().GetCount(), 1u);
}
