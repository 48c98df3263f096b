// One item picture's record: its schemas, the format table, names and views, texts, saving and
// the dialog seams. What needs the picture decoded is tested with the picture library.
#include "base/Archive.h"
#include "model/ItemImage.h"
#include "tests/model/ItemImageSamples.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

using namespace vrtest;
using vr::CItemImage;

// --- the record

TEST(ItemImageRecord, FieldsOfEachSchema)
{
    CItemImage inserted = LoadImage(Schema3({"Coin", 4, TinyPng(), "/pics/coin.png", "(c) me", "nice", "Face", 1, 0}));
    EXPECT_EQ(inserted.GetTitle(), "Coin");
    EXPECT_EQ(inserted.GetType(), 4);
    EXPECT_EQ(inserted.GetUrl(), "/pics/coin.png");
    EXPECT_EQ(inserted.GetCopyrights(), "(c) me");
    EXPECT_EQ(inserted.GetComments(), "nice");
    EXPECT_EQ(inserted.GetView(), "Face");
    EXPECT_TRUE(inserted.IsSpecimen());
    EXPECT_FALSE(inserted.IsSample());
    // Compared as hex text, so that a mismatch can be read in the test output.
    EXPECT_EQ(Hex(Bytes(inserted.GetData().begin(), inserted.GetData().end())), Hex(TinyPng()));

    CItemImage link = LoadImage(Schema4({"L", 0, {}, "/x/y.png", "c", "m", "v", 0, 1}));
    EXPECT_TRUE(link.IsLink());
    EXPECT_FALSE(link.HasData());
    EXPECT_EQ(link.GetUrl(), "/x/y.png");
    EXPECT_TRUE(link.IsSample());

    // schema 2 has no further fields: the view comes from the title, and it is stored as 3
    CItemImage old = LoadImage(Schema2({"coin_F", 4, TinyPng()}));
    EXPECT_EQ(old.GetView(), "Face");
    // Storing adds the fields that schema 2 lacks. "Face", worked out from the "_F" of the title
    // while loading, is now written out as a field of its own.
    EXPECT_EQ(Hex(StoreImage(old)), Hex(Schema3({"coin_F", 4, TinyPng(), "", "", "", "Face", 0, 0})));
}

TEST(ItemImageRecord, BadRecordsFail)
{
    struct Case
    {
        const char* what;
        Bytes record;
        size_t readTo; // where reading stopped
    };
    const Bytes title = Str("T");
    // An unknown schema stops after its single byte. The others stop after the size: 1 byte of
    // schema, 2 for the title "T" with its length, 4 of type and 4 of size make 11. The last row
    // claims 100 bytes where 99 follow, so being one short is enough to be refused.
    const Case cases[] = {
        {"schema 1", {1, 0, 0, 0}, 1},
        {"schema 5", {5, 0, 0, 0}, 1},
        {"schema 2 of size 0", Concat({{2}, title, DWord(4), DWord(0)}), 11},
        {"schema 3 of negative size", Concat({{3}, title, DWord(4), DWord(0xFFFFFFFF), Repeat(0, 40)}), 11},
        // a size beyond what the file holds is refused before anything is allocated
        {"schema 3 size beyond the data", Concat({{3}, title, DWord(4), DWord(0x7FFFFFFF), Repeat(0, 40)}), 11},
        {"schema 2 size beyond the data", Concat({{2}, title, DWord(4), DWord(100), Repeat(0, 99)}), 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vr::CArchive ar(c.record);
        CItemImage image;
        EXPECT_FALSE(image.Serialize(ar));
        EXPECT_EQ(ar.Position(), c.readTo);
        // A refused record must not leave the picture looking as if it had data.
        EXPECT_FALSE(image.HasData());
    }
    // a text cut short is the archive's failure
    vr::CArchive cut(Concat({{4}, Str("Title"), {20, 'a'}}));
    CItemImage image;
    // The url claims 20 characters and only one follows. Unlike a bad schema or size, which make
    // Serialize return false, this one throws, so callers have to handle both.
    EXPECT_THROW(image.Serialize(cut), vr::CArchiveException);
}

// --- formats and names

TEST(ItemImageFormats, ExtensionsAndFilters)
{
    // Format 0 means no known picture. Case does not matter, and several extensions can share a
    // number, as tif and tiff do.
    const struct
    {
        const char* path;
        int format;
    } cases[] = {
        {"a/b/coin.JPEG", 3}, {"coin.jpg", 3}, {"x.bmp", 1}, {"x.gif", 2}, {"x.Png", 4}, {"x.ico", 5},
        {"x.tif", 6}, {"x.tiff", 6}, {"x.tga", 7}, {"x.pcx", 8}, {"x.wbmp", 9}, {"x.wmf", 10}, {"x.emf", 10},
        {"notes.txt", 0}, {"noextension", 0}, {"/my.pictures/coin", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(vr::GetImageFormatFromExtension(vr::GetPathExtension(wxString::FromUTF8(c.path))), c.format);
        EXPECT_EQ(vr::IsImageFileName(wxString::FromUTF8(c.path)), c.format != 0);
    }
    // The dot belongs to the folder, so the file has no extension.
    EXPECT_EQ(vr::GetPathExtension(wxS("/my.pictures/coin")), wxString());

    EXPECT_EQ(vr::GetImageFormatExtension(3), "jpg");
    EXPECT_EQ(vr::GetImageFormatExtension(6), "tif");
    // The way back from number to extension is not always the same: "wbmp" is read as 9, but 9
    // gives "wbm". An unknown number gives an empty text.
    EXPECT_EQ(vr::GetImageFormatExtension(9), "wbm");
    EXPECT_EQ(vr::GetImageFormatExtension(10), "wmf");
    EXPECT_EQ(vr::GetImageFormatExtension(42), wxString());
    EXPECT_FALSE(vr::CanSaveImageFormat(10));
    EXPECT_TRUE(vr::CanSaveImageFormat(4));

    const wxString open = vr::BuildImageFilter(false);
    EXPECT_TRUE(open.StartsWith(wxS("All Supported files|*.bmp;*.gif;*.jpg;*.jpeg;*.tif;*.tiff;*.tga;*.png;*.pcx;"
                                    "*.wbmp;*.wmf;*.emf|BMP files (*.bmp)|*.bmp|GIF files (*.gif)|*.gif|")));
    EXPECT_TRUE(open.EndsWith(wxS("|WMF/EMF files (*.wmf;*.emf)|*.wmf;*.emf")));
    const wxString save = vr::BuildImageFilter(true);
    EXPECT_TRUE(save.StartsWith(wxS("All Supported files (*.bmp;")));
    // Format 10 cannot be saved as a picture, so the save filter leaves it out.
    EXPECT_FALSE(save.Contains(wxS("WMF")));

    // Index 0 is the entry for all supported files and stands for no single format, hence -1. The
    // formats follow from 1, and one missing from the filter, like 10 when saving, gives -1 as
    // well.
    EXPECT_EQ(vr::GetFormatAtFilterIndex(0, false), -1);
    EXPECT_EQ(vr::GetFormatAtFilterIndex(3, false), 3);
    EXPECT_EQ(vr::GetFormatAtFilterIndex(10, false), 10);
    EXPECT_EQ(vr::GetFormatFilterIndex(10, false), 10);
    EXPECT_EQ(vr::GetFormatFilterIndex(10, true), -1);
    EXPECT_EQ(vr::GetFormatFilterIndex(4, true), 4);
}

TEST(ItemImageNames, ViewFromTitle)
{
    // Words are found anywhere and in any case, so "feedback" counts as Back, while "_f" and "_b"
    // count only at the end: "coin_fx" gives nothing. With both sides named, as in "obverse and
    // reverse", Back wins. The specimen flag is set independently of the view.
    const struct
    {
        const char* title;
        const char* view;
        bool specimen;
    } cases[] = {
        {"coin_F", "Face", false},         {"coin_b", "Back", false},       {"Obverse", "Face", false},
        {"obverse and reverse", "Back", false}, {"FACE", "Face", false},     {"feedback", "Back", false},
        {"SPECIMEN note", "", true},       {"Specimen_f", "Face", true},    {"plain", "", false},
        {"coin_fx", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CItemImage image;
        image.SetTitle(c.title);
        image.SetViewFromTitle();
        EXPECT_EQ(image.GetView(), c.view);
        EXPECT_EQ(image.IsSpecimen(), c.specimen);
    }
    // nothing is ever cleared
    CItemImage kept;
    kept.SetView(wxS("Edge"));
    kept.SetSpecimen(true);
    kept.SetTitle(wxS("plain"));
    kept.SetViewFromTitle();
    EXPECT_EQ(kept.GetView(), "Edge");
    EXPECT_TRUE(kept.IsSpecimen());
}

TEST(ItemImageFiles, LinkOnAnotherDriveFollowsTheDocument)
{
    HeadlessHost host;
    // no drives here: a drive path that cannot be opened resolves to nothing
    host.documentPath = wxS("D:\\collections\\coins.tam");
    EXPECT_EQ(vr::ResolveLinkedPath(wxS("C:\\pictures\\coin.jpg")), wxString());
    EXPECT_EQ(vr::ResolveLinkedPath(wxString()), wxString());
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.File(wxS("a.png")), "x"));
    // A path that can be opened comes back unchanged, although the document lies elsewhere.
    EXPECT_EQ(vr::ResolveLinkedPath(dir.File(wxS("a.png"))), dir.File(wxS("a.png")));
}

// --- texts

TEST(ItemImageTexts, TypeAndSummary)
{
    // The flags are added after the view in a fixed order, specimen before sample, and only the
    // first word of the whole gets a capital. With no type at all the summary also drops its ";
    // Type:" part.
    const struct
    {
        const char* view;
        bool specimen, sample, link;
        const char* type;
        const char* summary;
    } cases[] = {
        {"", false, false, false, "", "T (inserted image)"},
        {"", true, false, false, "Specimen", "T (inserted image); Type: Specimen"},
        {"", false, true, true, "Sample image", "T (link to image); Type: Sample image"},
        {"", true, true, false, "Specimen, sample image", "T (inserted image); Type: Specimen, sample image"},
        {"Face", false, false, true, "Face", "T (link to image); Type: Face"},
        {"Face", true, false, false, "Face, specimen", "T (inserted image); Type: Face, specimen"},
        {"Back", false, true, false, "Back, sample image", "T (inserted image); Type: Back, sample image"},
        {"Back", true, true, false, "Back, specimen, sample image",
         "T (inserted image); Type: Back, specimen, sample image"},
    };
    for (const auto& c : cases) {
        CItemImage image;
        image.SetTitle(wxS("T"));
        image.SetView(c.view);
        image.SetSpecimen(c.specimen);
        image.SetSample(c.sample);
        image.SetLink(c.link);
        EXPECT_EQ(image.GetTypeText(), c.type);
        EXPECT_EQ(image.GetSummaryText(), c.summary);
    }
}

// --- files

TEST(ItemImageFiles, SaveAsWritesTheStoredBytes)
{
    // Stands in for the save dialog: it returns the prepared answer and records what it was
    // offered.
    struct Ui : vr::IPictureUi
    {
        bool ChooseSaveFile(const wxString& title, const wxString& filter, const wxString& ext,
                            const wxString& proposed, wxString& path) override
        {
            seenFilter = filter;
            seenExt = ext;
            path = answer;
            return ok;
        }
        wxString answer, seenFilter, seenExt;
        bool ok = true;
    } ui;
    // Only a pointer to the local object is handed over, so it has to be withdrawn before the test
    // ends.
    vr::SetPictureUi(&ui);
    TempDir dir;

    // a metafile is kept and saved as its bytes, though it cannot be drawn
    CItemImage wmf;
    wmf.SetData(Ascii("metafile bytes"), 10);
    ui.answer = dir.File(wxS("out.wmf"));
    // SaveAs returns a message that counts as false when there is nothing to report, so false here
    // means the file was written.
    EXPECT_FALSE(wmf.SaveAs(wxS("proposed")));
    EXPECT_EQ(ui.seenFilter, "WMF/EMF files (*.wmf;*.emf)|*.wmf;*.emf");
    EXPECT_EQ(ui.seenExt, "wmf");
    EXPECT_EQ(ReadFile(ui.answer), "metafile bytes");

    // cancel says nothing; a folder that does not exist says where
    ui.ok = false;
    // Cancelling gives the same empty message as success; the caller cannot tell the two apart
    // from it.
    EXPECT_FALSE(wmf.SaveAs(wxS("proposed")));
    ui.ok = true;
    ui.answer = dir.File(wxS("no/such/folder/out.wmf"));
    const vr::CUserMessage failure = wmf.SaveAs(wxS("proposed"));
    EXPECT_EQ(failure.id, vr::msg::kImageNotSavedFile);
    // The failure carries the chosen path as its subject, so the user can be told which file was
    // meant.
    EXPECT_EQ(failure.subject, ui.answer);

    // a picture of no known format is not offered
    CItemImage unknown;
    unknown.SetData(Ascii("x"), 0);
    // A different message from the one for a failed file: this picture is turned down for its
    // format, not for the path still set in the answer.
    EXPECT_EQ(unknown.SaveAs(wxS("p")).id, vr::msg::kImageNotSaved);
    vr::SetPictureUi(nullptr);
}

// --- dialogs

TEST(ItemImageSeams, EditPropertiesWritesBackWhatChanged)
{
    CItemImage image = LoadImage(Schema4({"T", 0, {}, "/a.png", "c", "m", "Face", 0, 0}));
    // headless there is no dialog: nothing changes
    EXPECT_FALSE(image.EditProperties(wxS("text"), true, nullptr));

    struct Ui : vr::IPictureUi
    {
        bool EditImageProperties(CItemImage& image, const vr::ICollectionAccess*, const wxString& text, bool flag,
                                 vr::CImageProperties& fields) override
        {
            seenText = text;
            seenFlag = flag;
            seenView = fields.view;
            // The fields are passed by reference, so editing them here is how the dialog hands its
            // input back.
            if (change) {
                fields.view = wxS("Back");
                fields.specimen = true;
                fields.url = wxS("/b.png");
            }
            return true;
        }
        bool change = false;
        bool seenFlag = false;
        wxString seenText, seenView;
    } ui;
    vr::SetPictureUi(&ui);
    // The dialog was accepted, but no field differs, so the result is still false: it reports a
    // change, not that the user confirmed.
    EXPECT_FALSE(image.EditProperties(wxS("text"), true, nullptr));
    EXPECT_EQ(ui.seenText, "text");
    EXPECT_TRUE(ui.seenFlag);
    // The fields arrive filled from the picture.
    EXPECT_EQ(ui.seenView, "Face");
    ui.change = true;
    // Now three fields differ, so the call returns true and the picture takes over the new values.
    EXPECT_TRUE(image.EditProperties(wxS("text"), false, nullptr));
    EXPECT_EQ(image.GetView(), "Back");
    EXPECT_TRUE(image.IsSpecimen());
    EXPECT_EQ(image.GetUrl(), "/b.png");
    // Withdrawn because ui is about to go out of scope.
    vr::SetPictureUi(nullptr);
}
