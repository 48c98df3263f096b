// One item picture decoded: its record in every schema drawn or not, names, texts and files
// that need the picture, drawing, turning, the clipboard seam and the EXIF report.
#include "base/Archive.h"
#include "base/Base64.h"
#include "base/FileUtil.h"
#include "base/SettingsStore.h"
#include "imaging/ExifReport.h"
#include "imaging/ItemPicture.h"
#include "tests/common/LanguageFolder.h"
#include "tests/common/SettingKeys.h"
#include "tests/imaging/ItemPictureSamples.h"
#include "tests/imaging/PictureSamples.h"
#include "tests/model/ItemImageSamples.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <utility>
#include <sys/stat.h>

using namespace vrtest;
using vr::CItemImage;
using vr::CItemPicture;

namespace {

// The records decode through this library, as in the program, which installs it at its start.
class DecoderInstalled : public ::testing::Environment
{
public:
    void SetUp() override { vr::InstallPictureDecoder(); }
    void TearDown() override { vr::SetPictureDecoder(nullptr); }
};

[[maybe_unused]] const ::testing::Environment* const g_decoder =
    ::testing::AddGlobalTestEnvironment(new DecoderInstalled);

} // namespace

// --- the record decoded

TEST(ItemImageRecord, SchemasLoadAndStoreBack)
{
    const RecordFields png{"Coin", 4, TinyPng(), "/pics/coin.png", "(c) me", "nice", "Face", 1, 0};
    const RecordFields garbage{"Broken", 3, Ascii("not a picture at all"), "", "", "", "", 0, 1};
    const RecordFields oversized{"Huge", 4, OversizedPng(), "", "", "", "", 0, 0};
    const RecordFields empty{"Nothing", 4, {}, "u", "c", "m", "v", 0, 0};
    const RecordFields link{"Linked", 0, {}, "/nowhere/missing.jpg", "c", "m", "Back", 0, 1};
    // values a damaged file may hold in the flags and the type are kept as they are
    const RecordFields odd{"Odd", 99, Ascii("xyz"), "", "", "", "", 7, 0xFFFFFFFF};
    struct Case
    {
        const char* what;
        Bytes record;
        bool link;
        bool decodes;
        int width;
    };
    const Case cases[] = {
        {"inserted PNG", Schema3(png), false, true, 2},
        {"bytes that are no picture", Schema3(garbage), false, false, 0},
        {"header beyond its data", Schema3(oversized), false, false, 0},
        {"inserted without bytes", Schema3(empty), false, false, 0},
        {"link to a missing file", Schema4(link), true, false, 0},
        {"odd numbers", Schema3(odd), false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItemPicture picture(LoadImage(c.record));
        EXPECT_EQ(picture.GetImage().IsLink(), c.link);
        // drawing a picture that does not decode stays quiet and leaves the bytes alone
        EXPECT_EQ(picture.EnsureLoaded(), c.decodes);
        EXPECT_EQ(picture.GetWidth(), c.width);
        EXPECT_EQ(Hex(StoreImage(picture.GetImage())), Hex(c.record));
        // a copy stores the same bytes
        CItemPicture copy = picture;
        EXPECT_EQ(Hex(StoreImage(copy.GetImage())), Hex(c.record));
    }
}

TEST(ItemImageRecord, LinkReadsItsFileOnFirstUseAndNeverStoresIt)
{
    TempDir dir;
    const wxString path = dir.File(wxS("coin.png"));
    ASSERT_TRUE(WriteFile(path, std::string(TinyPng().begin(), TinyPng().end())));
    const RecordFields fields{"Coin", 0, {}, std::string(path.utf8_str()), "", "", "", 0, 0};
    CItemPicture link(LoadImage(Schema4(fields)));
    EXPECT_TRUE(link.EnsureLoaded());
    EXPECT_EQ(link.GetImage().GetType(), 4);
    EXPECT_EQ(link.GetWidth(), 2);
    EXPECT_EQ(Hex(StoreImage(link.GetImage())), Hex(Schema4(fields)));

    // a new path drops the cached bytes: the next use reads the new file
    CItemImage moved = link.GetImage();
    moved.SetUrl(dir.File(wxS("gone.png")));
    EXPECT_FALSE(moved.HasData());
    link.SetImage(moved);
    EXPECT_FALSE(link.EnsureLoaded());
}

// --- names, texts and files

TEST(ItemImageFiles, LoadFromFileNamesThePicture)
{
    TempDir dir;
    const std::string png(TinyPng().begin(), TinyPng().end());
    ASSERT_TRUE(WriteFile(dir.File(wxS("coin.front.jpg")), png));
    ASSERT_TRUE(WriteFile(dir.File(wxS("reverse_b.png")), png));
    ASSERT_TRUE(WriteFile(dir.File(wxS("noextension")), png));

    CItemImage image;
    ASSERT_TRUE(image.LoadFromFile(dir.File(wxS("coin.front.jpg"))));
    EXPECT_EQ(image.GetTitle(), "coin");
    EXPECT_EQ(image.GetUrl(), dir.File(wxS("coin.front.jpg")));
    EXPECT_EQ(image.GetType(), 3);
    EXPECT_FALSE(image.IsLink());
    // the bytes are PNG whatever the name says: they decode as what they are and stay as they are
    EXPECT_TRUE(CItemPicture(image).EnsureLoaded());
    EXPECT_EQ(Hex(Bytes(image.GetData().begin(), image.GetData().end())), Hex(TinyPng()));

    CItemImage back;
    ASSERT_TRUE(back.LoadFromFile(dir.File(wxS("reverse_b.png"))));
    EXPECT_EQ(back.GetView(), "Back");

    CItemImage none;
    EXPECT_FALSE(none.LoadFromFile(dir.File(wxS("noextension"))));
    EXPECT_FALSE(none.LoadFromFile(dir.File(wxS("missing.png"))));
    EXPECT_EQ(none.GetTitle(), wxString());
}

// A picture file far larger than any photo is refused unread, inserted, linked or dropped alike.
TEST(ItemImageFiles, AFileLargerThanAnyPictureIsRefusedUnread)
{
    TempDir dir;
    const std::string png(TinyPng().begin(), TinyPng().end());
    const wxString path = dir.File(wxS("scan.png"));
    ASSERT_TRUE(WriteSparseFile(path, png, vr::kMaxPictureFileBytes + 1));
    CItemImage image;
    EXPECT_FALSE(image.LoadFromFile(path));
    EXPECT_FALSE(image.HasData());
    CItemImage link;
    link.SetLink(true);
    link.SetUrl(path);
    EXPECT_FALSE(link.LoadData());
}

// A scan the picture library draws is read whole however large its file: a 7000 x 7000 BMP of
// 24 bits (147,000,054 bytes) added, or linked and shown as the browser and the exports read it.
TEST(ItemImageFiles, AScanOfADrawableSizeIsReadWhateverItsFileSize)
{
    TempDir dir;
    const uint32_t side = 7000, pixels = side * side * 3;
    std::string header = "BM";
    const auto put = [&header](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(54 + pixels, 4), put(0, 4), put(54, 4);
    put(40, 4), put(side, 4), put(side, 4), put(1, 2), put(24, 2), put(0, 4), put(pixels, 4), put(2835, 4),
        put(2835, 4), put(0, 4), put(0, 4);
    ASSERT_EQ(header.size(), 54u);
    const wxString path = dir.File(wxS("scan.bmp"));
    // the pixels are zeros the file system does not store
    ASSERT_TRUE(WriteSparseFile(path, header, 54 + pixels));

    CItemImage added;
    ASSERT_TRUE(added.LoadFromFile(path));
    EXPECT_EQ(added.GetData().size(), 147000054u);
    CItemImage link;
    link.SetLink(true);
    link.SetUrl(path);
    CItemPicture shown(link);
    ASSERT_TRUE(shown.EnsureLoaded());
    EXPECT_EQ(shown.GetWidth(), 7000);
    EXPECT_EQ(shown.GetHeight(), 7000);
}

TEST(ItemImageTexts, InfoHtmlEscapesItsTexts)
{
    CItemPicture image(LoadImage(Schema3({"<b>Coin</b> & co", 4, TinyPng(), "", "\"quoted\"", "line1\r\n<i>", "Face", 0, 0})));
    const wxString bare = image.GetInfoHtml(wxS("My <coin>"));
    EXPECT_EQ(bare, wxS("<h2>My &lt;coin&gt; (inserted image)</h2><br><hr color=green><table border=0>"
                        "<tr><td>Title:</td><td>&lt;b&gt;Coin&lt;/b&gt; &amp; co</td></tr>"
                        "<tr><td>Type:</td><td>Face</td></tr>"
                        "<tr><td>Comments:</td><td>line1<br>&lt;i&gt;</td></tr>"
                        "<tr><td>Copyrights:</td><td>&quot;quoted&quot;</td></tr>"
                        "<tr><td colspan=2 align=right><a msg=\"edit\">edit</a></td></tr></table>"));
    ASSERT_TRUE(image.EnsureLoaded());
    const wxString loaded = image.GetInfoHtml(wxS("H"));
    EXPECT_TRUE(loaded.EndsWith(wxS("<tr><td colspan=2 align=right><a msg=\"edit\">edit</a><br><hr color=green><br>"
                                    "</td></tr><tr><td>Dimensions:</td><td>2 x 1 pixels</td></tr>"
                                    "<tr><td>Size:</td><td>70  Bytes</td></tr></table>")))
        << loaded;
}

TEST(ItemImageTexts, ContainsTextAndDifferences)
{
    CItemImage image = LoadImage(Schema3({"Title", 4, TinyPng(), "/p/Url.png", "Copy", "Comment", "View", 0, 0}));
    for (const char* part : {"url", "itl", "omm", "opy", "iew"})
        EXPECT_TRUE(image.ContainsText(part, false)) << part;
    EXPECT_FALSE(image.ContainsText(wxS("URL"), true));
    EXPECT_FALSE(image.ContainsText(wxS("absent"), false));

    CItemImage same = image;
    EXPECT_FALSE(image.DiffersFrom(same));
    same.SetView(wxS("Back"));
    EXPECT_TRUE(image.DiffersFrom(same));
    CItemImage otherBytes = image;
    otherBytes.SetData(PngOfSize(3, 3), 4);
    EXPECT_TRUE(image.DiffersFrom(otherBytes));
    // decoded pictures compare by their bytes
    CItemPicture a(image), b(image);
    ASSERT_TRUE(a.EnsureLoaded());
    ASSERT_TRUE(b.EnsureLoaded());
    EXPECT_FALSE(a.GetImage().DiffersFrom(b.GetImage()));
}

TEST(ItemImageFiles, TempFileAndThumbnail)
{
    // the thumbnails are turned off below: in a file of this test's own, not the one the tests
    // running beside it read
    ScopedSettingsFile settings;
    CItemImage image;
    image.SetData(PngOfSize(400, 100), 4);
    wxString thumbnail;
    const wxString path = image.WriteTempFile(&thumbnail);
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(path.StartsWith(vr::GetPrivateTempDir()));
    EXPECT_TRUE(path.EndsWith(wxS(".png")));
    const std::string written = ReadFile(path);
    EXPECT_EQ(Hex(Bytes(written.begin(), written.end())), Hex(Bytes(image.GetData().begin(), image.GetData().end())));
    wxRemoveFile(path);

    const wxString prefix = wxS("data:image/png;base64,");
    ASSERT_TRUE(thumbnail.StartsWith(prefix)) << thumbnail;
    const auto small = vr::Base64DecodeBytes(std::string(thumbnail.Mid(prefix.length()).utf8_str()));
    ASSERT_TRUE(small);
    vr::CPicture decoded;
    ASSERT_EQ(decoded.Decode(small->data(), small->size(), vr::kPicturePng), vr::PictureDecode::Ok);
    EXPECT_EQ(decoded.GetWidth(), 160);
    EXPECT_EQ(decoded.GetHeight(), 40);

    // without thumbnails
    vr::WriteSettingInt(wxS("Images"), wxS("ResampleMode.Thumbnail"), 0);
    const wxString second = image.WriteTempFile(&thumbnail);
    vr::WriteSettingInt(wxS("Images"), wxS("ResampleMode.Thumbnail"), 3);
    EXPECT_TRUE(thumbnail.empty());
    EXPECT_FALSE(second.empty());
    wxRemoveFile(second);

    // a picture that does not decode gives neither
    CItemImage broken;
    broken.SetData(Ascii("garbage"), 4);
    thumbnail = wxS("old");
    EXPECT_EQ(broken.WriteTempFile(&thumbnail), wxString());
    EXPECT_TRUE(thumbnail.empty());
}

// A record of format 0 (none named) whose bytes are a picture: its thumbnail and its file take
// the format the bytes hold, as the page that shows them needs a format to decode.
TEST(ItemImageFiles, ThumbnailOfAPictureOfNoNamedFormat)
{
    wxImage photo(200, 100);
    photo.SetRGB(wxRect(0, 0, 200, 100), 120, 60, 200);
    const struct
    {
        wxBitmapType saved;
        int format;
        const char* extension;
        int named; // the record's format
    } cases[] = {
        {wxBITMAP_TYPE_PNG, vr::kPicturePng, "png", vr::kPictureNone},
        {wxBITMAP_TYPE_JPEG, vr::kPictureJpeg, "jpg", vr::kPictureNone},
        {wxBITMAP_TYPE_BMP, vr::kPictureBmp, "bmp", vr::kPictureNone},
        // a code no format has (a damaged file, a plug-in's reply) names none either
        {wxBITMAP_TYPE_PNG, vr::kPicturePng, "png", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " named " + std::to_string(c.named));
        CItemImage image;
        image.SetData(SavedByWx(photo, c.saved), c.named);
        wxString thumbnail;
        const wxString path = image.WriteTempFile(&thumbnail);
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(path.EndsWith(wxS(".") + wxString::FromAscii(c.extension))) << path;
        const std::string written = ReadFile(path);
        EXPECT_EQ(Bytes(written.begin(), written.end()), Bytes(image.GetData().begin(), image.GetData().end()));
        wxRemoveFile(path);

        const wxString prefix = wxS("data:image/") + wxString::FromAscii(c.extension) + wxS(";base64,");
        ASSERT_TRUE(thumbnail.StartsWith(prefix)) << thumbnail.Left(40);
        const auto small = vr::Base64DecodeBytes(std::string(thumbnail.Mid(prefix.length()).utf8_str()));
        ASSERT_TRUE(small);
        EXPECT_EQ(vr::DetectPictureFormat(small->data(), small->size()), c.format);
        vr::CPicture decoded;
        ASSERT_EQ(decoded.Decode(small->data(), small->size(), c.format), vr::PictureDecode::Ok);
        EXPECT_EQ(decoded.GetWidth(), 160);
        EXPECT_EQ(decoded.GetHeight(), 80);
        // the record keeps the format it had
        EXPECT_EQ(image.GetType(), c.named);
    }
}

// --- drawing

TEST(ItemImageDrawing, FittedIntoABox)
{
    const struct
    {
        int width, height, box;
        RecordingCanvas::Call call;
    } cases[] = {
        {1000, 500, 200, {0, 50, 200, 100, false, 200, 100}},
        {100, 50, 200, {50, 75, 100, 50, false, 100, 50}},
        {50, 400, 200, {87, 0, 25, 200, false, 25, 200}},
    };
    for (const auto& c : cases) {
        CItemImage record;
        record.SetData(PngOfSize(c.width, c.height), 4);
        CItemPicture image(record);
        RecordingCanvas canvas;
        ASSERT_TRUE(image.DrawFitted(canvas, c.box, c.box));
        ASSERT_EQ(canvas.calls.size(), 1u);
        const auto& got = canvas.calls[0];
        EXPECT_EQ(got.x, c.call.x);
        EXPECT_EQ(got.y, c.call.y);
        EXPECT_EQ(got.width, c.call.width);
        EXPECT_EQ(got.height, c.call.height);
        EXPECT_EQ(got.imageWidth, c.call.imageWidth);
        EXPECT_EQ(got.imageHeight, c.call.imageHeight);
    }
    // nothing to draw, and nothing drawn
    CItemImage record;
    record.SetData(OversizedPng(), 4);
    CItemPicture broken(record);
    RecordingCanvas canvas;
    EXPECT_FALSE(broken.DrawFitted(canvas, 100, 100));
    EXPECT_FALSE(broken.Draw(canvas));
    EXPECT_TRUE(canvas.calls.empty());
}

TEST(ItemImageDrawing, RotationTurnsOnlyTheDecodedPicture)
{
    CItemPicture image(LoadImage(Schema3({"T", 4, TinyPng()})));
    ASSERT_TRUE(image.RotateRight());
    EXPECT_EQ(image.GetWidth(), 1);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(Hex(StoreImage(image.GetImage())), Hex(Schema3({"T", 4, TinyPng()})));
    image.ReleasePicture();
    EXPECT_EQ(image.GetWidth(), 0);
    ASSERT_TRUE(image.RotateLeft());
    EXPECT_EQ(image.GetHeight(), 2);
}

// --- clipboard

// The clipboard seam: it hands over the bytes it is given.
struct ClipboardUi : vr::IPictureClipboard
{
    bool HasClipboardImage() override { return has; }
    bool GetClipboardPicture(std::vector<uint8_t>& out, int& type) override
    {
        out = bytes;
        type = format;
        return true;
    }
    bool SetClipboardImage(const wxImage& image) override
    {
        copied = image.GetWidth();
        return true;
    }
    bool has = true;
    Bytes bytes;
    int format = vr::kPictureNone;
    int copied = 0;
};

TEST(ItemImageSeams, PasteKeepsThePictureAsPng)
{
    ClipboardUi ui;
    vr::SetPictureClipboard(&ui);
    HeadlessHost host;
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(vr::CPicture(wxImage(10, 5)).Encode(vr::kPictureBmp, bmp));
    struct Case
    {
        const char* what;
        Bytes bytes;
        int format;
        int width;
        int height;
        const char* read;
    };
    const Case cases[] = {
        {"a bitmap", bmp, vr::kPictureBmp, 10, 5, "BMP"},
        {"a PNG", TinyPng(), vr::kPicturePng, 2, 1, "PNG"},
        // the format the bytes hold, not the one the clipboard named
        {"a PNG offered as a bitmap", TinyPng(), vr::kPictureBmp, 2, 1, "PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.bytes = c.bytes;
        ui.format = c.format;
        CItemImage image;
        image.SetLink(true);
        wxString info;
        ASSERT_TRUE(vr::PasteFromClipboard(image, info));
        EXPECT_FALSE(image.IsLink());
        EXPECT_EQ(image.GetType(), 4);
        EXPECT_EQ(vr::DetectPictureFormat(image.GetData().data(), image.GetData().size()), vr::kPicturePng);
        CItemPicture pasted(image);
        EXPECT_EQ(pasted.GetWidth(), 0); // decoded again from the bytes when needed
        const wxString expected = wxString::Format(
            wxS("Clipboard data:\n\tImage size: %d x %d pixels\n\tFormat: %s\n\tData: %zu bytes\n\n"
                "Inserted image in collection:\n\tFormat: PNG\n\tData: %zu bytes\n\tCompression rate: "),
            c.width, c.height, c.read, c.bytes.size(), image.GetData().size());
        EXPECT_TRUE(info.StartsWith(expected)) << info;
        // the stored bytes' share of the clipboard's bytes named above them
        const double rate = 100.0 * static_cast<double>(image.GetData().size()) / static_cast<double>(c.bytes.size());
        EXPECT_TRUE(info.EndsWith(wxString::Format(wxS("Compression rate: %.2f %%"), rate))) << info;
        ASSERT_TRUE(pasted.EnsureLoaded());
        EXPECT_EQ(pasted.GetWidth(), c.width);
        EXPECT_TRUE(pasted.CopyToClipboard());
        EXPECT_EQ(ui.copied, c.width);
    }
    EXPECT_EQ(host.begun.size(), 3u);
    EXPECT_EQ(host.ended, 3);

    CItemImage image;
    wxString info;
    ui.has = false;
    EXPECT_FALSE(vr::PasteFromClipboard(image, info));
    EXPECT_EQ(host.ended, 4);
    vr::SetPictureClipboard(nullptr);
    EXPECT_FALSE(vr::IsBitmapOnClipboard());
}

TEST(ItemImageSeams, PasteRefusesWhatAFileWouldNotGive)
{
    ClipboardUi ui;
    vr::SetPictureClipboard(&ui);
    HeadlessHost host;
    auto file = [](const char* name) {
        const std::string bytes = ReadFile(TestDataDir() + wxS("/fuzz/picture/") + wxString::FromUTF8(name));
        EXPECT_FALSE(bytes.empty()) << name;
        return Bytes(bytes.begin(), bytes.end());
    };
    // 12000 x 12000 pixels: each side within the limits, all of them not
    Bytes tooMany(TinyPng().begin(), TinyPng().begin() + 16);
    for (const uint8_t b : {0x00, 0x00, 0x2e, 0xe0, 0x00, 0x00, 0x2e, 0xe0, 0x08, 0x02, 0x00, 0x00, 0x00})
        tooMany.push_back(b);
    const struct
    {
        const char* what;
        Bytes bytes;
        int format;
    } cases[] = {
        // once ran for ever in the decoder
        {"damaged PNG", file("damaged-png-hang.bin"), vr::kPicturePng},
        {"65535 x 65535 PNG", file("damaged-png-65535-square.bin"), vr::kPicturePng},
        {"12000 x 12000 PNG", tooMany, vr::kPicturePng},
        {"60000 x 60000 PNG", OversizedPng(), vr::kPictureBmp},
        {"no picture", Ascii("not a picture"), vr::kPicturePng},
        {"nothing", {}, vr::kPicturePng},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.bytes = c.bytes;
        ui.format = c.format;
        CItemImage image;
        wxString info;
        EXPECT_FALSE(vr::PasteFromClipboard(image, info));
        EXPECT_FALSE(image.HasData());
        EXPECT_TRUE(info.empty());
        // a file of the same bytes is refused alike when it is to be drawn
        vr::CPicture picture;
        EXPECT_NE(picture.Decode(c.bytes.data(), c.bytes.size(), c.format), vr::PictureDecode::Ok);
    }
    vr::SetPictureClipboard(nullptr);
}

// --- EXIF

namespace {

// A JPEG with an EXIF block (little-endian) naming the camera and an exposure of 1/250 s.
Bytes ExifJpeg()
{
    // IFD0 at 8: Make (in place), ExifIFD pointer; the EXIF directory at 38: ExposureTime
    const Bytes tiff = Concat({Ascii("II"), Word(42), DWord(8),
                               Word(2),
                               Word(0x010F), Word(2), DWord(4), Ascii("Cam"), {0},
                               Word(0x8769), Word(4), DWord(1), DWord(38),
                               DWord(0),
                               Word(1),
                               Word(0x829A), Word(5), DWord(1), DWord(56),
                               DWord(0),
                               DWord(1), DWord(250)});
    const Bytes app1 = Concat({Ascii("Exif"), {0, 0}, tiff});
    const Bytes sof = {8, 0, 2, 0, 3, 3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0};
    auto segment = [](uint8_t marker, const Bytes& payload) {
        const size_t n = payload.size() + 2;
        return Concat({{0xFF, marker, uint8_t(n >> 8), uint8_t(n)}, payload});
    };
    return Concat({{0xFF, 0xD8}, segment(0xE1, app1), segment(0xC0, sof), {0xFF, 0xD9}});
}

// A segment of a JPEG image: marker, length, payload.
Bytes Segment(uint8_t marker, const Bytes& payload)
{
    const size_t n = payload.size() + 2;
    return Concat({{0xFF, marker, uint8_t(n >> 8), uint8_t(n)}, payload});
}

} // namespace

TEST(ItemImageExif, ReportOfInsertedAndLinkedPictures)
{
    const std::string report = "Camera make: Cam\nCamera model: \nWidth x Height: 3 x 2\n"
                               "Exposure time: 0.004 s  (1/250)\nEncoding: Baseline\n\n";
    CItemImage inserted;
    inserted.SetData(ExifJpeg(), 3);
    EXPECT_TRUE(inserted.IsJpeg());
    wxString text;
    EXPECT_TRUE(vr::GetExifReport(inserted, text));
    EXPECT_EQ(vr::GetExifMessage(true, text).utf8_string(), report);

    // a link is read from its file
    TempDir dir;
    const Bytes jpeg = ExifJpeg();
    ASSERT_TRUE(WriteFile(dir.File(wxS("photo.jpg")), std::string(jpeg.begin(), jpeg.end())));
    CItemImage link = LoadImage(Schema4({"P", 0, {}, std::string(dir.File(wxS("photo.jpg")).utf8_str())}));
    link.LoadData(); // the type comes from the file's name
    text.clear();
    EXPECT_TRUE(vr::GetExifReport(link, text));
    EXPECT_EQ(text.utf8_string(), report);

    CItemImage png = LoadImage(Schema3({"P", 4, TinyPng()}));
    bool ok = vr::GetExifReport(png, text);
    EXPECT_EQ(vr::GetExifMessage(ok, text), "Unable to get EXIF data.\nThere is no valid EXIF in the image file.");

    CItemImage noBytes;
    noBytes.SetData({}, 3);
    ok = vr::GetExifReport(noBytes, text);
    EXPECT_EQ(vr::GetExifMessage(ok, text), "Unable to get EXIF data.\nUnable to create temporary file for image.");
}

// EXIF of a linked photo reads the file up to its image data, never the rest: a file far larger
// than the memory (its head kept, the rest a hole) gives its report at once, also when colour
// profiles before the frame take more than the first 64 KiB.
TEST(ItemImageExif, ALinkedPhotoIsReadUpToItsImageDataOnly)
{
    const std::string report = "Camera make: Cam\nCamera model: \nWidth x Height: 3 x 2\n"
                               "Exposure time: 0.004 s  (1/250)\nEncoding: Baseline\n\n";
    const Bytes photo = ExifJpeg();
    // the photo without its end, then the start of its scan
    const Bytes head(photo.begin(), photo.end() - 2);
    const Bytes scan = Segment(0xDA, {1, 1, 0, 0, 0x3F, 0});
    Bytes profiles{0xFF, 0xD8};
    for (int i = 0; i < 3; ++i)
        profiles = Concat({profiles, Segment(0xE2, Bytes(65533, uint8_t(i)))});
    profiles = Concat({profiles, Bytes(head.begin() + 2, head.end())});
    const struct
    {
        const char* what;
        Bytes head;
    } cases[] = {
        {"a photo's head", Concat({head, scan})},
        {"profiles of 192 KiB before the frame", Concat({profiles, scan})},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File(wxS("grown.jpg"));
        // 2 TiB: more than any machine's memory
        ASSERT_TRUE(WriteSparseFile(path, std::string(c.head.begin(), c.head.end()), uint64_t(2) << 40));
        CItemImage link;
        link.SetLink(true);
        link.SetUrl(path);
        link.SetData({}, vr::kPictureJpeg);
        wxString text;
        EXPECT_TRUE(vr::GetExifReport(link, text));
        EXPECT_EQ(text.utf8_string(), report);
    }
}

// A segment before the frame that ends exactly where a read stops (64 KiB, then twice that) is no
// end of the photo's head: the EXIF block after it is read, and the linked photo gives the report
// of the stored one. A file that really ends there ends the read as it is.
TEST(ItemImageExif, ASegmentEndingWhereAReadStopsIsNotTheEndOfThePhotosHead)
{
    const std::string report = "Camera make: Cam\nCamera model: \nWidth x Height: 3 x 2\n"
                               "Exposure time: 0.004 s  (1/250)\nEncoding: Baseline\n\n";
    const std::string noExif = "There is no valid EXIF in the image file.";
    const Bytes photo = ExifJpeg();
    // the photo after its start marker and without its end, then its scan
    const Bytes rest = Concat({Bytes(photo.begin() + 2, photo.end() - 2), Segment(0xDA, {1, 1, 0, 0, 0x3F, 0}),
                               Bytes(4096, 0x42), {0xFF, 0xD9}});
    // the start marker and colour profiles (APP2) up to byte `end`
    const auto profiles = [](size_t end) {
        Bytes bytes{0xFF, 0xD8};
        while (bytes.size() < end)
            bytes = Concat({bytes, Segment(0xE2, Bytes(std::min<size_t>(end - bytes.size() - 4, 65533), 0x5A))});
        EXPECT_EQ(bytes.size(), end);
        return bytes;
    };
    const struct
    {
        const char* what;
        Bytes file;
        bool exif;
    } cases[] = {
        {"a profile ending at 65,536", Concat({profiles(65536), rest}), true},
        {"profiles ending at 131,072", Concat({profiles(131072), rest}), true},
        {"a profile ending at 65,535", Concat({profiles(65535), rest}), true},
        {"a file ending with a profile at 65,536", profiles(65536), false},
        {"a file ending with profiles at 131,072", profiles(131072), false},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File(wxS("profiled.jpg"));
        ASSERT_TRUE(WriteFile(path, std::string(c.file.begin(), c.file.end())));
        CItemImage link;
        link.SetLink(true);
        link.SetUrl(path);
        link.SetData({}, vr::kPictureJpeg);
        CItemImage stored;
        stored.SetData(c.file, vr::kPictureJpeg);
        wxString linked, kept;
        EXPECT_EQ(vr::GetExifReport(link, linked), c.exif);
        EXPECT_EQ(vr::GetExifReport(stored, kept), c.exif);
        EXPECT_EQ(linked.utf8_string(), c.exif ? report : noExif);
        EXPECT_EQ(kept.utf8_string(), c.exif ? report : noExif);
    }
}

// A link to something that is no regular file, or to an empty one, says that the file cannot be
// read, naming it, in the interface's language; a named pipe without a writer is not waited for.
class ItemImageExifLanguage : public LanguageFolderTest
{
};

TEST_F(ItemImageExifLanguage, ALinkThatIsNoReadableFileSaysSoWithItsPath)
{
    ASSERT_TRUE(wxCopyFile(BinDir() + wxS("Lng/German.lng"), dir.File(wxS("Lng/German.lng"))));
    TempDir files;
    const wxString pipe = files.File(wxS("pipe.jpg"));
    ASSERT_EQ(::mkfifo(pipe.fn_str(), 0600), 0);
    const wxString folder = files.File(wxS("folder.jpg"));
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700));
    const wxString empty = files.File(wxS("empty.jpg"));
    ASSERT_TRUE(WriteFile(empty, std::string()));
    const wxString paths[] = {pipe, wxS("/dev/zero"), folder, files.File(wxS("50%s missing.jpg")), empty};
    for (const auto& [language, reason] : {std::pair{wxS(""), "Cannot read the file:\n"},
                                           std::pair{wxS("German"), "Die Datei kann nicht gelesen werden:\n"}}) {
        vr::SetInterfaceLanguage(language);
        ASSERT_EQ(vr::GetInterfaceLanguage(), language);
        for (const wxString& path : paths) {
            SCOPED_TRACE((wxString(language) + wxS(" ") + path).utf8_string());
            CItemImage link;
            link.SetLink(true);
            link.SetUrl(path);
            link.SetData({}, vr::kPictureJpeg);
            wxString text;
            EXPECT_FALSE(vr::GetExifReport(link, text));
            EXPECT_EQ(text.utf8_string(), reason + path.utf8_string());
        }
    }
}
