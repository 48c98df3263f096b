// The EXIF report of JPEG pictures, from EXIF blocks written by hand in either byte order.
#include "imaging/ExifReport.h"
#include "imaging/Picture.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace vrtest;

namespace {

// Checks vr::GetExifReport against JPEG files assembled in memory. ExifWriter turns fields into an
// EXIF block in one byte order, Jpeg wraps that block in a minimal picture, and Report reads the
// picture and returns the text. A Field is one directory entry, and its value must come from a
// writer with the same byte order as the block it goes into. The tests compare whole reports,
// single lines and failure messages, then damage offsets, counts and random bytes.
struct Field
{
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    Bytes value; // already in the block's byte order
};

// Writes TIFF-structured EXIF blocks in one byte order.
class ExifWriter
{
public:
    explicit ExifWriter(bool little) : m_little(little) {}

    Bytes U16(uint32_t v) const
    {
        return m_little ? Bytes{uint8_t(v), uint8_t(v >> 8)} : Bytes{uint8_t(v >> 8), uint8_t(v)};
    }
    Bytes U32(uint32_t v) const
    {
        return m_little ? Bytes{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}
                        : Bytes{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    }

    // The count includes the closing zero, so "Canon" has count 6 and no longer fits into the four
    // bytes of an entry.
    Field Text(uint16_t tag, const std::string& s) const
    {
        Bytes v = Ascii(s);
        v.push_back(0);
        return {tag, 2, uint32_t(v.size()), v};
    }
    Field Short(uint16_t tag, uint32_t v) const { return {tag, 3, 1, U16(v)}; }
    Field Long(uint16_t tag, uint32_t v) const { return {tag, 4, 1, U32(v)}; }
    Field Rational(uint16_t tag, uint32_t num, uint32_t den) const { return {tag, 5, 1, Concat({U32(num), U32(den)})}; }
    Field SRational(uint16_t tag, int32_t num, int32_t den) const
    {
        // The casts keep the two's complement bits: a numerator of -1 is written as 0xFFFFFFFF.
        return {tag, 10, 1, Concat({U32(uint32_t(num)), U32(uint32_t(den))})};
    }
    Field Undefined(uint16_t tag, const Bytes& v) const { return {tag, 7, uint32_t(v.size()), v}; }

    // A block with IFD0 and, when `exif` is not empty, an EXIF directory that IFD0 points to.
    Bytes Block(std::vector<Field> ifd0, const std::vector<Field>& exif) const
    {
        // Added before the sizes are computed, because this entry moves everything behind the
        // entries by 12 bytes.
        if (!exif.empty())
            ifd0.push_back(Long(0x8769, 0)); // the offset is filled in below
        Bytes block = Concat({m_little ? Ascii("II") : Ascii("MM"), U16(42), U32(8)});
        // Offsets count from the start of the block. With two short entries in IFD0 the directory
        // takes 2 + 24 + 4 = 30 bytes, so the EXIF directory starts at 38.
        const size_t exifAt = 8 + DirectorySize(ifd0);
        // The pointer was pushed last, so it is still at the back. Its value stays four bytes
        // long, which keeps exifAt right.
        if (!exif.empty())
            ifd0.back().value = U32(uint32_t(exifAt));
        block = Concat({block, Directory(ifd0, 8)});
        if (!exif.empty())
            block = Concat({block, Directory(exif, exifAt)});
        return block;
    }

private:
    // Must agree with the layout Directory writes, or the EXIF pointer misses its directory: a
    // 2-byte entry count, 12 bytes an entry, a 4-byte link to the next directory, then the values
    // longer than four bytes.
    static size_t DirectorySize(const std::vector<Field>& fields)
    {
        size_t size = 2 + 12 * fields.size() + 4;
        for (const Field& f : fields)
            if (f.value.size() > 4)
                size += f.value.size();
        return size;
    }

    // Collects entries and long values separately and joins them at the end. `at` is where the
    // directory will stand in the block; it is needed because entries refer to long values by
    // block offset.
    Bytes Directory(const std::vector<Field>& fields, size_t at) const
    {
        Bytes entries = U16(uint32_t(fields.size()));
        Bytes data;
        // The first byte after the entries and the link. Eight entries at offset 8 give 8 + 2 + 96
        // + 4 = 110; a 6-byte text goes there and the next long value at 116.
        size_t dataAt = at + 2 + 12 * fields.size() + 4;
        for (const Field& f : fields) {
            entries = Concat({entries, U16(f.tag), U16(f.type), U32(f.count)});
            if (f.value.size() <= 4) {
                Bytes v = f.value;
                // Short values are padded behind, in both byte orders: a big-endian short 6
                // becomes 00 06 00 00.
                v.resize(4, 0);
                entries = Concat({entries, v});
            } else {
                entries = Concat({entries, U32(uint32_t(dataAt + data.size()))});
                data = Concat({data, f.value});
            }
        }
        // The zero link says that no further directory follows.
        return Concat({entries, U32(0), data});
    }

    bool m_little;
};

// The length counts its own two bytes but not the marker, and is big-endian whatever the EXIF byte
// order. It has 16 bits, so a payload may hold at most 65533 bytes.
Bytes Segment(uint8_t marker, const Bytes& payload)
{
    const size_t length = payload.size() + 2;
    return Concat({{0xFF, marker, uint8_t(length >> 8), uint8_t(length)}, payload});
}

// A frame header of width x height with `components` components.
Bytes Frame(uint8_t marker, int width, int height, int components)
{
    // Height comes before width. 640 x 480 is written as 01 E0 02 80.
    Bytes payload = {8, uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width),
                     uint8_t(components)};
    for (int i = 0; i < components; ++i)
        payload = Concat({payload, {uint8_t(i + 1), 0x11, 0}});
    return Segment(marker, payload);
}

// Only headers are written, with no image data between the frame and the end marker. `extra` goes
// in before the frame.
Bytes Jpeg(const Bytes& exifBlock, const Bytes& frame = Frame(0xC0, 640, 480, 3), const Bytes& extra = {})
{
    Bytes jpeg = {0xFF, 0xD8};
    // An empty block leaves the whole segment out. Offsets in the block count from behind "Exif"
    // and its two zeros.
    if (!exifBlock.empty())
        jpeg = Concat({jpeg, Segment(0xE1, Concat({Ascii("Exif"), {0, 0}, exifBlock}))});
    return Concat({jpeg, extra, frame, {0xFF, 0xD9}});
}

// Some values compete on purpose: the report shows the EXIF directory's date of 2019 rather than
// IFD0's of 2020, and the frame's 640 x 480 rather than the 3000 x 2000 of the tags.
Bytes CameraJpeg(bool little)
{
    const ExifWriter w(little);
    const Bytes block = w.Block(
        {w.Text(0x010F, "Canon"), w.Text(0x0110, "EOS 5"), w.Short(0x0112, 6), w.Rational(0x011A, 72, 1),
         w.Rational(0x011B, 72, 1), w.Short(0x0128, 2), w.Text(0x0132, "2020:01:01 00:00:00")},
        {w.Rational(0x829A, 1, 250), w.Rational(0x829D, 56, 10), w.Short(0x8822, 2), w.Short(0x8827, 200),
         w.Undefined(0x9000, Ascii("0220")), w.Text(0x9003, "2019:06:01 12:30:45"), w.Rational(0x9102, 4, 1),
         w.SRational(0x9203, 5, 2), w.SRational(0x9204, -1, 3), w.Rational(0x9206, 25, 10), w.Short(0x9207, 5),
         w.Short(0x9208, 1), w.Short(0x9209, 0x19), w.Rational(0x920A, 50, 1), w.Long(0xA002, 3000),
         w.Long(0xA003, 2000), w.Rational(0xA20E, 2000, 1), w.Short(0xA210, 2)});
    // Each line of the comment segment gets its own "Comment:" line, and the final line break adds
    // no empty one.
    return Jpeg(block, Frame(0xC0, 640, 480, 3), Segment(0xFE, Ascii("first line\nsecond\n")));
}

const char kCameraReport[] = "Camera make: Canon\n"
                             "Camera model: EOS 5\n"
                             "Date/Time: 2019:06:01 12:30:45\n"
                             "Exif version: 0220\n"
                             "Width x Height: 640 x 480\n"
                             "X resolution (dpi):  72.0\n"
                             "Y resolution (dpi):  72.0\n"
                             "Orientation: rotated 90\n"
                             "Flash used: Yes\n"
                             "Focal length: 50.0mm  (35mm equivalent: 47mm)\n"
                             "CCD width: 38.10mm\n"
                             "Exposure time: 0.004 s  (1/250)\n"
                             "Brightness:  2.500\n"
                             "Aperture: f/5.6\n"
                             "Focus dist.  : 2.50m\n"
                             "ISO equiv.: 200\n"
                             "Exposure bias:-0.33\n"
                             "Whitebalance: sunny\n"
                             "Metering Mode: matrix\n"
                             "Exposure: program (auto)\n"
                             "Jpeg Quality: fine\n"
                             "Encoding: Baseline\n"
                             "Comment: first line\n"
                             "Comment: second\n"
                             "\n";

wxString Report(const Bytes& jpeg)
{
    wxString text;
    // EXPECT rather than ASSERT, since a function that returns a value can't use ASSERT. On
    // failure the caller goes on with whatever text was set.
    EXPECT_TRUE(vr::GetExifReport(vr::kPictureJpeg, jpeg.data(), jpeg.size(), text)) << text;
    return text;
}

} // namespace

TEST(ExifReport, FullReportInBothByteOrders)
{
    EXPECT_EQ(Report(CameraJpeg(true)).utf8_string(), kCameraReport);
    EXPECT_EQ(Report(CameraJpeg(false)).utf8_string(), kCameraReport);
}

// One value at a time, in a block that holds nothing else: the line it gives.
TEST(ExifReport, SingleValues)
{
    struct Case
    {
        const char* what;
        // A function instead of a finished Field, because the value's bytes depend on the writer
        // and each case runs in both orders.
        std::function<Field(const ExifWriter&)> field;
        bool inExifDirectory;
        const char* line;
    };
    // The shutter speed and aperture tags hold powers of two: 8 stands for 1/2^8 = 1/256 s, and 4
    // for f/2^(4/2) = f/4.0. For the flash the lowest bit decides, so 0x10 is "No".
    const Case cases[] = {
        {"long exposure has no fraction", [](const ExifWriter& w) { return w.Rational(0x829A, 2, 1); }, true,
         "Exposure time: 2.000 s \n"},
        {"half a second has one", [](const ExifWriter& w) { return w.Rational(0x829A, 1, 2); }, true,
         "Exposure time: 0.500 s  (1/2)\n"},
        {"shutter speed when no exposure time", [](const ExifWriter& w) { return w.SRational(0x9201, 8, 1); }, true,
         "Exposure time: 0.004 s  (1/256)\n"},
        {"aperture value when no f-number", [](const ExifWriter& w) { return w.Rational(0x9202, 4, 1); }, true,
         "Aperture: f/4.0\n"},
        {"infinite distance", [](const ExifWriter& w) { return w.Rational(0x9206, 0xFFFFFFFF, 1); }, true,
         "Focus dist.: Infinite\n"},
        {"flash not fired", [](const ExifWriter& w) { return w.Short(0x9209, 0x10); }, true, "Flash used: No\n"},
        {"fluorescent", [](const ExifWriter& w) { return w.Short(0x9208, 2); }, true, "Whitebalance: fluorescent\n"},
        {"other light", [](const ExifWriter& w) { return w.Short(0x9208, 10); }, true, "Whitebalance: cloudy\n"},
        {"spot", [](const ExifWriter& w) { return w.Short(0x9207, 3); }, true, "Metering Mode: spot\n"},
        {"shutter priority", [](const ExifWriter& w) { return w.Short(0x8822, 4); }, true,
         "Exposure: shutter priority (semi-auto)\n"},
        {"user comment", [](const ExifWriter& w) { return w.Undefined(0x9286, Concat({Ascii("ASCII"), {0, 0, 0}, Ascii("hi  ")})); },
         true, "Comment: hi\n"},
    };
    for (bool little : {true, false}) {
        const ExifWriter w(little);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << (little ? " (II)" : " (MM)"));
            const Field f = c.field(w);
            // Orientation 1 fills IFD0 without adding a line to the report.
            const Bytes block = c.inExifDirectory ? w.Block({w.Short(0x0112, 1)}, {f}) : w.Block({f}, {});
            const wxString report = Report(Jpeg(block));
            EXPECT_NE(report.Find(wxString::FromUTF8(c.line)), wxNOT_FOUND) << report;
        }
        // 100 dots a centimetre are 254 dots an inch
        const wxString cm = Report(Jpeg(w.Block({w.Rational(0x011A, 100, 1), w.Short(0x0128, 3)}, {})));
        EXPECT_NE(cm.Find(wxS("X resolution (dpi): 254.0\n")), wxNOT_FOUND) << cm;
    }
}

TEST(ExifReport, SparseReportStartsWithTheSize)
{
    const ExifWriter w(true);
    // Compared as a whole, so this also shows that missing values and orientation 1 give no line.
    // One component makes the picture black and white, and marker 0xC2 makes it progressive.
    const wxString report = Report(Jpeg(w.Block({w.Short(0x0112, 1)}, {}), Frame(0xC2, 100, 50, 1)));
    EXPECT_EQ(report, wxS("Width x Height: 100 x 50\nColor/bw: Black and white\nEncoding: Progressive\n\n"));
    // A block without fields still has its header and an empty directory, so a report is made.
    // Without a frame, size and encoding stay unknown.
    const wxString unknown = Report(Jpeg(w.Block({}, {}), Bytes{}));
    EXPECT_EQ(unknown, wxS("Width x Height: 0 x 0\nEncoding: Unknown\n\n"));
}

TEST(ExifReport, WhenThereIsNoReport)
{
    const wxString noExif = wxS("There is no valid EXIF in the image file.");
    struct Case
    {
        const char* what;
        int format;
        Bytes bytes;
        wxString text;
    };
    const ExifWriter w(true);
    const Bytes damagedOrder = Concat({Ascii("XX"), Repeat(0, 30)});
    // The block is 28 bytes long, and its first directory is said to start at 5000.
    const Bytes ifdOutside = Concat({Ascii("II"), {42, 0}, w.U32(5000), Repeat(0, 20)});
    // The PNG case passes a good camera JPEG, so the format alone must cause the refusal.
    const Case cases[] = {
        {"a PNG picture", vr::kPicturePng, CameraJpeg(true), noExif},
        {"a JPEG without EXIF", vr::kPictureJpeg, Jpeg({}), noExif},
        {"an APP1 block of another kind", vr::kPictureJpeg,
         Concat({{0xFF, 0xD8}, Segment(0xE1, Ascii("http://ns.example/xmp")), {0xFF, 0xD9}}), noExif},
        {"no bytes", vr::kPictureJpeg, {}, wxS("Unable to create temporary file for image.")},
        {"not a JPEG", vr::kPictureJpeg, Ascii("GIF89a and so on"), wxS("The file is not a JPEG image.")},
        {"damaged byte order", vr::kPictureJpeg, Jpeg(damagedOrder), wxS("The EXIF block of the image is damaged.")},
        {"first directory outside the block", vr::kPictureJpeg, Jpeg(ifdOutside),
         wxS("The EXIF block of the image is damaged.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxString text;
        EXPECT_FALSE(vr::GetExifReport(c.format, c.bytes.data(), c.bytes.size(), text));
        EXPECT_EQ(text, c.text);
    }
    // A failure puts a heading before the reason, a success with empty text becomes an error, and
    // any other text passes unchanged.
    EXPECT_EQ(vr::GetExifMessage(false, noExif),
              wxS("Unable to get EXIF data.\nThere is no valid EXIF in the image file."));
    EXPECT_EQ(vr::GetExifMessage(true, wxString()), wxS("Error: Unable to get EXIF."));
    EXPECT_EQ(vr::GetExifMessage(true, wxS("Width x Height: 1 x 1\n")), wxS("Width x Height: 1 x 1\n"));
}

// Offsets and counts that point outside the block lose only their own value.
TEST(ExifReport, BadOffsetsAreSkipped)
{
    for (bool little : {true, false}) {
        const ExifWriter w(little);
        Field make = w.Text(0x010F, "Far away camera");
        // The EXIF pointer is added by hand with a bad offset; the empty second list keeps Block
        // from adding its own.
        Bytes block = w.Block({make, w.Short(0x0112, 3), w.Long(0x8769, 0xFFFFFF00)}, {});
        // point the make's value far past the end
        const Bytes offset = w.U32(0x7FFFFFF0);
        // Skips the 8-byte header, the entry count, and the tag, type and count of the first
        // entry, so the make must stay first.
        std::copy(offset.begin(), offset.end(), block.begin() + 8 + 2 + 8);
        const wxString report = Report(Jpeg(block));
        EXPECT_EQ(report.Find(wxS("Camera make")), wxNOT_FOUND);
        EXPECT_NE(report.Find(wxS("Orientation: rotated 180\n")), wxNOT_FOUND) << report;

        // a count so large that count x size overflows 32 bits
        Bytes huge = w.Block({w.Short(0x0112, 3)}, {});
        // Times 8 this is 0x400000008, whose low 32 bits are 8: a wrapped product would look like
        // one small value.
        const Bytes count = w.U32(0x80000001);
        std::copy(count.begin(), count.end(), huge.begin() + 8 + 2 + 4);
        // The type's low byte is at 12 in little-endian and at 13 in big-endian blocks.
        huge[8 + 2 + 3 - (little ? 1 : 0)] = 5; // rational: 8 bytes each
        EXPECT_EQ(Report(Jpeg(huge)).Find(wxS("Orientation")), wxNOT_FOUND);
    }
}

// An EXIF directory that points back to the first one is read once.
TEST(ExifReport, DirectoryLoops)
{
    const ExifWriter w(true);
    // Offset 8 is the directory that holds this very entry.
    const Bytes block = w.Block({w.Short(0x0112, 8), w.Long(0x8769, 8)}, {});
    EXPECT_NE(Report(Jpeg(block)).Find(wxS("Orientation: rotated 270\n")), wxNOT_FOUND);
}

TEST(ExifReport, DamagedJpegsNeverCrash)
{
    // A fixed seed repeats the same damage in every run.
    std::mt19937 random(7);
    for (bool little : {true, false}) {
        const Bytes jpeg = CameraJpeg(little);
        for (int variant = 0; variant < 400; ++variant) {
            Bytes bytes = jpeg;
            if (variant % 2)
                bytes.resize(random() % bytes.size());
            // One to five bytes are changed. Cutting may leave nothing, and the check for empty
            // prevents a remainder by zero.
            for (int k = 0; k < 1 + variant % 5 && !bytes.empty(); ++k)
                bytes[random() % bytes.size()] ^= uint8_t(random());
            wxString text;
            const bool ok = vr::GetExifReport(vr::kPictureJpeg, bytes.data(), bytes.size(), text);
            // Damage may or may not leave a readable report, so success isn't checked, only that
            // there is a report or a reason.
            EXPECT_FALSE(text.empty()) << ok;
        }
    }
}
