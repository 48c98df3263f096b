// The image properties dialog: its caption, the type's suggestions, a typed or chosen type kept,
// Cancel, View EXIF for JPEG pictures only and the banner of a contact's picture; run through
// the picture seam as the images tab and the lower pane run it.
#include "tests/common/DesktopFakes.h"
#include "tests/common/WindowFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/editors/CollectiblePageKit.h"
#include "tests/editors/EditorTest.h"

#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "editors/ImagePropertiesDlg.h"
#include "imaging/ItemPicture.h"
#include "model/ItemImages.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

using namespace vr;
using namespace vrtest;

namespace {

// Runs `act` on the properties dialog once it runs modally and ends it with the answer `act`
// gives; one that does not come within five seconds is a failure.
void WhenPropertiesShown(std::function<int(CImagePropertiesDlg&)> act, wxLongLong deadline = 0)
{
    // Only the first call sets the deadline. The repeated calls pass the same one on, so the five
    // seconds cover the whole wait and do not start anew each time.
    if (deadline == 0)
        deadline = wxGetLocalTimeMillis() + 5000;
    // `act` and the deadline are copied, as the queued call runs after this function has returned.
    // What `act` itself captures by reference must live until the dialog has ended; the callers
    // see to that by blocking in EditProperties.
    wxTheApp->CallAfter([act, deadline] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CImagePropertiesDlg*>(window); dialog && dialog->IsModal()) {
                // `act` runs to its end while the dialog is still modal, and only then is the
                // dialog closed with the answer. The return keeps the function from queueing
                // itself again.
                dialog->EndModal(act(*dialog));
                return;
            }
        if (wxGetLocalTimeMillis() > deadline) {
            ADD_FAILURE() << "the image properties dialog did not show";
            return;
        }
        // No modal properties dialog yet, so the search is queued again and other events get their
        // turn in between.
        WhenPropertiesShown(act, deadline);
    });
}

CItemImage MakeImage(const wxString& title, const wxString& view, int type = kPicturePng)
{
    CItemImage image;
    image.SetTitle(title);
    image.SetView(view);
    image.SetUrl(title + wxS(".png"));
    image.SetComments(wxS("worn edge"));
    image.SetCopyrights(wxS("(c) the museum"));
    // The three bytes are no real picture; the type is simply stated. That is enough for tests
    // that look at the fields and the type, but a test that reads the picture has to set real
    // data, as the EXIF test does.
    image.SetData({1, 2, 3}, type);
    return image;
}

// The program's picture seam while it lives.
class ProgramPictureUi
{
public:
    ProgramPictureUi() { InstallPictureUi(); }
    // The clipboard seam is taken out together with the picture seam, so neither stays behind for
    // tests that install their own.
    ~ProgramPictureUi()
    {
        SetPictureUi(nullptr);
        SetPictureClipboard(nullptr);
    }
    // A copy would take out the seams when it is destroyed, although the first object still lives.
    ProgramPictureUi(const ProgramPictureUi&) = delete;
    ProgramPictureUi& operator=(const ProgramPictureUi&) = delete;
};

} // namespace

TEST(ImagePropertiesDialog, CaptionNamesTheOwnerBeforeThePicture)
{
    struct Case
    {
        const wchar_t* owner;
        const wchar_t* title;
        const wchar_t* caption;
    };
    // The separator depends on the owner alone. Without an owner the caption is the bare title,
    // "B"; with an owner and no title it keeps the separator, "#7 Thaler: ".
    const Case cases[] = {
        {L"A", L"B", L"A: B"},
        {L"", L"B", L"B"},
        {L"#7 Thaler", L"", L"#7 Thaler: "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CImagePropertiesDlg::Caption(c.owner, c.title), wxString(c.caption));
        CImageProperties fields;
        fields.title = c.title;
        // The dialog's own title is checked as well as the static function, so the two cannot
        // drift apart.
        CImagePropertiesDlg dialog(nullptr, fields, c.owner, false, nullptr, nullptr);
        EXPECT_EQ(dialog.GetTitle(), wxString(c.caption));
    }
}

TEST(ImagePropertiesDialog, TypeSuggestsTheBuiltInViewsThenThoseInUseOnce)
{
    MoneyCollection money{kKindCoin};
    money.Add()->GetImages().Add(MakeImage(wxS("a"), wxS("Edge")));
    money.Add()->GetImages().Add(MakeImage(wxS("b"), wxS("Face")));
    money.AddCountry(wxS("Austria"), true);
    money.data.GetCountryList()->GetAt(0)->GetImages().Add(MakeImage(wxS("flag"), wxS("Flag")));
    // The empty line and the three built-in views come first, then the picture's current view
    // "Slab", then those in use. "Face" is in use too but already listed, so it is not repeated.
    // "Flag" from the country precedes "Edge" from the coin, although the coin's picture was added
    // first.
    const std::vector<wxString> expected = {wxString(), wxS("Face"), wxS("Back"), wxS("Face and Back"),
                                            wxS("Slab"), wxS("Flag"), wxS("Edge")};
    EXPECT_EQ(CImagePropertiesDlg::ViewCandidates(&money.data, wxS("Slab")), expected);
    // Without a collection only the built-in views remain, and the current view "Back" adds
    // nothing because it is one of them.
    EXPECT_EQ(CImagePropertiesDlg::ViewCandidates(nullptr, wxS("Back")),
              (std::vector<wxString>{wxString(), wxS("Face"), wxS("Back"), wxS("Face and Back")}));
}

TEST(ImagePropertiesDialog, FieldsShowThePictureAndExifIsForJpegOnly)
{
    struct Case
    {
        int type;
        bool withImage;
        bool exif;
    };
    // The button needs both a JPEG type and a picture to read from. The last case has the type but
    // passes no picture to the dialog, so the button stays hidden.
    const Case cases[] = {{kPictureJpeg, true, true}, {kPicturePng, true, false}, {kPictureJpeg, false, false}};
    for (const Case& c : cases) {
        const CItemImage image = MakeImage(wxS("coin_f"), wxS("Face"), c.type);
        CImageProperties fields;
        fields.title = image.GetTitle();
        fields.url = image.GetUrl();
        fields.view = image.GetView();
        fields.comments = image.GetComments();
        fields.copyrights = image.GetCopyrights();
        fields.specimen = true;
        CImagePropertiesDlg dialog(nullptr, fields, wxS("Owner"), false, c.withImage ? &image : nullptr, nullptr);
        EXPECT_EQ(dialog.GetExifButton()->IsShown(), c.exif) << c.type << " " << c.withImage;
        EXPECT_EQ(dialog.GetTitleEdit()->GetValue(), wxS("coin_f"));
        EXPECT_EQ(dialog.GetUrlEdit()->GetValue(), wxS("coin_f.png"));
        EXPECT_EQ(dialog.GetTypeBox()->GetValue(), wxS("Face"));
        EXPECT_TRUE(dialog.GetSpecimenBox()->GetValue());
        EXPECT_FALSE(dialog.GetSampleBox()->GetValue());
        EXPECT_EQ(dialog.GetSpecimenBox()->GetLabel(), wxS("Specime&n"));
        EXPECT_EQ(dialog.GetBanner()->GetTitle(), wxS("Image properties"));
        EXPECT_FALSE(dialog.HasContactBanner());
        // what comes back is what was put in
        const CImageProperties back = dialog.GetFields();
        EXPECT_EQ(back.comments, fields.comments);
        EXPECT_EQ(back.copyrights, fields.copyrights);
        EXPECT_EQ(back.view, fields.view);
    }
    // The same dialog with the contact flag set; in the loop above the flag was false and the
    // banner was the ordinary one.
    CImagePropertiesDlg contact(nullptr, CImageProperties(), wxS("Anna"), true, nullptr, nullptr);
    EXPECT_TRUE(contact.HasContactBanner());
}

// Runs EditProperties through the program's own picture seam, so the real dialog opens. The host
// answers message boxes with wxOK and records them, so that none waits for a user.
class ImagePropertiesRun : public ::testing::Test
{
protected:
    ProgramPictureUi programUi;
    AnsweringHost host{wxOK};
    CItemImage image = MakeImage(wxS("coin_f"), wxS("Face"));

    void SetUp() override
    {
        // The host in use before is remembered and put back in TearDown, because `host` dies with
        // the test while the application goes on using whatever host is set.
        m_hostBefore = &AppHost();
        SetAppHost(&host);
    }
    void TearDown() override { SetAppHost(m_hostBefore); }

private:
    IAppHost* m_hostBefore = nullptr;
};

TEST_F(ImagePropertiesRun, ATypedTypeIsKeptAndChosenRowsCount)
{
    struct Case
    {
        const wchar_t* typed;  // null: a row is chosen
        const wchar_t* chosen; // the row
        const wchar_t* view;
    };
    const Case cases[] = {
        {L"Proof strike", nullptr, L"Proof strike"},
        {nullptr, L"Back", L"Back"},
        {L"", nullptr, L""},
    };
    for (const Case& c : cases) {
        wxString caption;
        // Queued before EditProperties, which blocks until the dialog ends. The captured locals
        // are therefore still alive when the function runs.
        WhenPropertiesShown([&](CImagePropertiesDlg& dialog) {
            caption = dialog.GetTitle();
            if (c.typed)
                EXPECT_TRUE(TypeInto(dialog.GetTypeBox(), c.typed));
            else
                EXPECT_TRUE(ChooseInList(dialog.GetTypeBox(), c.chosen));
            // A second field changed next to the type shows that OK carries over more than the
            // view.
            dialog.GetSampleBox()->SetValue(true);
            return static_cast<int>(wxID_OK);
        });
        // True means the picture was changed. Each case gives a view other than the one left by
        // the case before: "Face" to "Proof strike", then "Back", then empty.
        EXPECT_TRUE(image.EditProperties(wxS("Thaler"), false, nullptr));
        EXPECT_EQ(caption, wxS("Thaler: coin_f"));
        EXPECT_EQ(image.GetView(), wxString(c.view));
        EXPECT_TRUE(image.IsSample());
        // Reset so that the next case finds the mark only if its own tick in the dialog set it.
        image.SetSample(false);
    }
}

TEST_F(ImagePropertiesRun, CancelOrAnUntouchedOkChangesNothing)
{
    const CItemImage before = image;
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        WhenPropertiesShown([&](CImagePropertiesDlg& dialog) {
            // Fields are changed only when the dialog will be cancelled. With OK they are left
            // alone, so both rounds must return false and leave the picture equal to the copy.
            if (answer == wxID_CANCEL) {
                TypeInto(dialog.GetTitleEdit(), wxS("changed"));
                TypeInto(dialog.GetTypeBox(), wxS("Other"));
                dialog.GetSpecimenBox()->SetValue(true);
            }
            return answer;
        });
        EXPECT_FALSE(image.EditProperties(wxString(), false, nullptr)) << answer;
        EXPECT_FALSE(image.DiffersFrom(before)) << answer;
    }
}

// The type taken from its list, then the wheel turned with the pointer resting on the drop-down,
// without a click: with the keyboard focus in the title the type stays, the dialog has the wheel
// and OK leaves the picture as it was; with the focus in the type the wheel turns it to the next
// line, and OK stores that.
TEST_F(ImagePropertiesRun, TheWheelTurnsTheTypeOnlyWhileItHasTheFocus)
{
    struct Case
    {
        const char* name;
        bool focused;
        const wchar_t* view;
    };
    const Case cases[] = {{"the focus in the title", false, L"Face"},
                          {"the focus in the type", true, L"Face and Back"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case with the focus in the type stores another view, so each case starts from "Face"
        // again.
        image.SetView(wxS("Face"));
        WhenPropertiesShown([&](CImagePropertiesDlg& dialog) {
            wxComboBox* type = dialog.GetTypeBox();
            // GTK's drop-down turns only from a line of its list
            EXPECT_TRUE(ChooseInList(type, wxS("Face")));
            wxWindow* keys = c.focused ? static_cast<wxWindow*>(type) : dialog.GetTitleEdit();
            keys->SetFocus();
            // The focus may sit in a child window of the control, so a descendant counts as well.
            // The wheel must not be turned before the focus has really arrived, as the outcome
            // depends on it.
            EXPECT_TRUE(PumpUntilSettled(
                [&] { return type->IsShownOnScreen() && keys->IsDescendant(wxWindow::FindFocus()); }));
            EXPECT_EQ(type->GetValue(), wxS("Face"));
            // GTK's own drop-down turns under its arrow
            const wxRect rect = type->GetScreenRect();
            // The point lies half the control's height in from its right edge and halfway down.
            // For a control at 100, 50 of 200 x 30 pixels, GetRight is 299 and the point is 284,
            // 65.
            const auto reached = TurnWheelAt(wxPoint(rect.GetRight() - rect.height / 2, rect.y + rect.height / 2));
            EXPECT_TRUE(reached) << "the wheel's turn did not come";
            // The first window in the list is the one that got the turn first. An empty list would
            // mean that no window had it, so that is checked before front().
            if (reached && !c.focused)
                EXPECT_TRUE(!reached->empty() && reached->front() == type->GetParent()) << "the dialog had the wheel";
            EXPECT_EQ(type->GetValue(), wxString(c.view));
            return static_cast<int>(wxID_OK);
        });
        // EditProperties reports a change only if the wheel altered the type, so its answer equals
        // `focused`.
        EXPECT_EQ(image.EditProperties(wxS("Thaler"), false, nullptr), c.focused);
        EXPECT_EQ(image.GetView(), wxString(c.view));
    }
}

TEST_F(ImagePropertiesRun, ViewExifReportsOnTheJpegPicture)
{
    const std::string jpeg = ReadFile(TestDataDir() + wxS("fuzz/picture/exif-mm.jpg"));
    ASSERT_FALSE(jpeg.empty());
    // Real JPEG bytes replace the three placeholder bytes, since the report is read from the
    // picture's data.
    image.SetData(std::vector<uint8_t>(jpeg.begin(), jpeg.end()), kPictureJpeg);
    WhenPropertiesShown([&](CImagePropertiesDlg& dialog) {
        EXPECT_TRUE(dialog.GetExifButton()->IsShown());
        ClickButton(dialog.GetExifButton());
        // The report is shown while the properties dialog is still open; ending with Cancel then
        // shows that looking at EXIF does not count as a change.
        return static_cast<int>(wxID_CANCEL);
    });
    EXPECT_FALSE(image.EditProperties(wxS("Thaler"), false, nullptr));
    ASSERT_EQ(host.messages.size(), 1u);
    wxString report;
    // The expected text is made from the same picture, and only its first line is looked for, so
    // the message may hold more around it.
    GetExifReport(image, report);
    EXPECT_TRUE(host.messages[0].Contains(report.BeforeFirst('\n'))) << host.messages[0];
}

// The program's clipboard seam hands over the bytes of the picture file offered, and the
// program's own readers and limits judge them.
TEST(ProgramClipboard, PastedPicturesGoThroughTheProgramsReaders)
{
    ProgramPictureUi seam;
    // The locker opens the clipboard and closes it when the function returns, so that the paste
    // can open it again. SetData passes the data object to the clipboard, which deletes it.
    auto put = [](wxDataObject* data) {
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        wxTheClipboard->Clear();
        ASSERT_TRUE(wxTheClipboard->SetData(data));
    };
    auto bytesOf = [](const std::string& bytes, const wxChar* mime) {
        auto* data = new wxCustomDataObject(wxDataFormat(mime));
        // SetData copies the bytes, so the temporary string passed in may go away while the object
        // still waits in the table of cases.
        data->SetData(bytes.size(), bytes.data());
        return data;
    };
    auto encoded = [](int format) {
        wxImage picture(6, 4);
        picture.SetRGB(wxRect(0, 0, 6, 4), 200, 30, 90);
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(CPicture(picture).Encode(format, bytes));
        return std::string(bytes.begin(), bytes.end());
    };
    const wxString pictures = TestDataDir() + wxS("/fuzz/picture/");
    struct Case
    {
        const char* what;
        wxDataObject* data;
        // Whether Paste is offered, which depends only on the format on the clipboard. The damaged
        // PNG files are therefore offered and yet refused when they are read.
        bool offered;
        const wchar_t* read; // null: refused
    };
    const Case cases[] = {
        {"the program's own copy", new wxBitmapDataObject(wxBitmap(wxImage(6, 4))), true, L"PNG"},
        {"a PNG", bytesOf(encoded(kPicturePng), wxS("image/png")), true, L"PNG"},
        {"a bitmap", bytesOf(encoded(kPictureBmp), wxS("image/bmp")), true, L"BMP"},
        {"a JPEG", bytesOf(encoded(kPictureJpeg), wxS("image/jpeg")), true, L"JPG"},
        // once kept the window busy for 21 s in the toolkit's own reader
        {"a damaged PNG", bytesOf(ReadFile(pictures + wxS("damaged-png-hang.bin")), wxS("image/png")), true, nullptr},
        {"a 65535 x 65535 PNG", bytesOf(ReadFile(pictures + wxS("damaged-png-65535-square.bin")), wxS("image/png")), true, nullptr},
        {"no picture", new wxTextDataObject(wxS("text")), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.data);
        // Paste is offered for every picture format, whatever its bytes hold
        EXPECT_EQ(IsBitmapOnClipboard(), c.offered);
        CItemImage image;
        wxString info;
        ASSERT_EQ(PasteFromClipboard(image, info), c.read != nullptr) << info;
        // A refused paste must leave the image without data, not half filled.
        if (!c.read) {
            EXPECT_FALSE(image.HasData());
            continue;
        }
        EXPECT_TRUE(info.Contains(wxS("\tImage size: 6 x 4 pixels\n\tFormat: ") + wxString(c.read) + wxS("\n"))) << info;
        CItemPicture pasted(image);
        // Loading the picture proves that the stored bytes can be decoded, beyond what the info
        // text says about them.
        ASSERT_TRUE(pasted.EnsureLoaded());
        EXPECT_EQ(pasted.GetWidth(), 6);
    }
    // The clipboard is shared with the rest of the desktop, so the last test data is removed from
    // it.
    wxClipboardLocker locker;
    wxTheClipboard->Clear();
}
