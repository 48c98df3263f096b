/*
 * Reads the camera data of a JPEG held in memory and turns it into a plain text report.
 * GetExifReport runs the whole path: ReadJpegExif walks the segments, CExifBlockReader takes the
 * EXIF block apart into CExifInfo and RawExif, CombineValues settles values that have several
 * sources, and FormatExifReport prints the lines. Combining has to wait until the walk is over,
 * because tags and segments that fill the same value can come in different orders. JpegHeadLength
 * uses the same walk to tell how many leading bytes are needed.
 */
#include "imaging/ExifReport.h"

#include "base/Cp1252.h"
#include "base/LangString.h"
#include "imaging/Picture.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <string_view>

namespace vr {

namespace {

const wxString kNotJpeg = wxS("The file is not a JPEG image.");
const wxString kDamaged = wxS("The EXIF block of the image is damaged.");

// Directories nest only a few levels deep (IFD0, EXIF); anything deeper is not read.
constexpr int kMaxDepth = 4;

// Byte sizes of the TIFF field types 1..12.
constexpr uint32_t kTypeSize[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

// Infinity and NaN become 0, which the report takes as "not given".
double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

// Clamps first, because converting a double outside the int range is undefined in C++: 1e12 gives
// the largest int, NaN gives 0.
int ToInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

// Halves go up: 2.5 gives 3 and -2.5 gives -2.
int RoundToInt(double v) { return ToInt(std::floor(v + 0.5)); }

// A text up to its first NUL, trailing blanks dropped when asked; UTF-8 when it is, else cp1252.
wxString DecodeText(const uint8_t* p, size_t n, bool trimBlanks = true)
{
    // The field need not hold a NUL at all, so `n` bounds the search.
    size_t len = 0;
    while (len < n && p[len] != 0)
        ++len;
    while (trimBlanks && len > 0 && p[len - 1] == ' ')
        --len;
    const std::string_view bytes(reinterpret_cast<const char*>(p), len);
    return IsValidUtf8(bytes) ? wxString::FromUTF8(bytes.data(), bytes.size()) : DecodeCp1252(bytes);
}

// The values read from the directories, before they are combined.
struct RawExif
{
    wxString dateTimeOriginal, dateTimeDigitized, dateTime;
    wxString userComment;
    // The flags tell a missing tag from one whose value is 0: a shutter value of 0 stands for a
    // full second.
    bool haveUnit = false;
    int unit = 0;
    bool haveShutter = false, haveAperture = false, haveMaxAperture = false;
    double shutter = 0, aperture = 0, maxAperture = 0;
    // The larger of the two pixel dimensions, whichever tag comes first.
    uint32_t exifImageWidth = 0;
    double focalPlaneXRes = 0;
    int focalPlaneUnit = 0;
};

// Parses the TIFF structure in an EXIF segment. Offsets in it count from m_p, the byte after the
// "Exif" identifier and its two NULs. Plain values go straight to m_info, those that need
// combining to m_raw. The bytes and both targets belong to the caller and must outlive the reader,
// and m_seen is not reset, so one object reads one block.
class CExifBlockReader
{
public:
    CExifBlockReader(const uint8_t* p, size_t n, CExifInfo& info, RawExif& raw)
        : m_p(p), m_n(n), m_info(info), m_raw(raw)
    {
    }

    bool Read()
    {
        if (m_n < 8)
            return false;
        // The byte order must be known before the first U16 or U32: 42 is stored as 2A 00 after
        // "II" and as 00 2A after "MM".
        if (m_p[0] == 'I' && m_p[1] == 'I')
            m_little = true;
        else if (m_p[0] == 'M' && m_p[1] == 'M')
            m_little = false;
        else
            return false;
        if (U16(2) != 42)
            return false;
        // IFD0 must be there; a broken sub-directory only loses its own values
        return ReadDirectory(U32(4), 0, true);
    }

private:
    // U16 and U32 do no range check of their own; a caller must first make sure that the bytes lie
    // within the block.
    uint16_t U16(size_t at) const
    {
        const uint8_t* q = m_p + at;
        return m_little ? uint16_t(q[0] | (q[1] << 8)) : uint16_t((q[0] << 8) | q[1]);
    }
    uint32_t U32(size_t at) const
    {
        const uint8_t* q = m_p + at;
        return m_little ? uint32_t(q[0]) | (uint32_t(q[1]) << 8) | (uint32_t(q[2]) << 16) | (uint32_t(q[3]) << 24)
                        : (uint32_t(q[0]) << 24) | (uint32_t(q[1]) << 16) | (uint32_t(q[2]) << 8) | uint32_t(q[3]);
    }

    // A numeric value of any type (the first of its components).
    double Number(uint16_t type, size_t at) const
    {
        // The caller has checked that the whole value lies in the block. Text has no case here and
        // gives 0.
        switch (type) {
        case 1:
        case 7:
            return m_p[at];
        case 6:
            return int8_t(m_p[at]);
        case 3:
            return U16(at);
        case 8:
            return int16_t(U16(at));
        case 4:
            return U32(at);
        case 9:
            return int32_t(U32(at));
        case 5: {
            const uint32_t den = U32(at + 4);
            // A zero denominator gives 0 instead of a division by zero; 1/125 gives 0.008.
            return den ? double(U32(at)) / den : 0.0;
        }
        case 10: {
            const int32_t den = int32_t(U32(at + 4));
            return den ? double(int32_t(U32(at))) / den : 0.0;
        }
        case 11:
            return Finite(std::bit_cast<float>(U32(at)));
        case 12: {
            // The value is joined from two 32-bit halves, and the high half comes second in a
            // little-endian block.
            const uint64_t hi = U32(m_little ? at + 4 : at), lo = U32(m_little ? at : at + 4);
            return Finite(std::bit_cast<double>((hi << 32) | lo));
        }
        default:
            return 0.0;
        }
    }

    // Reads a two-byte count and the 12-byte entries after it. `required` decides what a defect
    // means: for IFD0 it fails the block, for a sub-directory the result is still true with
    // nothing read.
    bool ReadDirectory(uint64_t offset, int depth, bool required)
    {
        // m_seen ends loops: a directory whose pointer leads back to itself is read once.
        if (depth > kMaxDepth || !m_seen.insert(offset).second)
            return !required;
        // An offset below 8 would point into the TIFF header. Testing offset > m_n before the
        // subtraction keeps the unsigned difference from wrapping.
        if (offset < 8 || offset > m_n || m_n - offset < 2)
            return !required;
        const uint64_t count = U16(size_t(offset));
        // The entries must fit as a whole, 10 of them taking 120 bytes, or none is read. ReadEntry
        // relies on this and reads its 12 bytes unchecked.
        if (count * 12 > m_n - offset - 2)
            return !required;
        for (uint64_t i = 0; i < count; ++i)
            ReadEntry(size_t(offset + 2 + i * 12), depth);
        // The link to a next directory, which TIFF puts after the entries, is not followed, so
        // values come from IFD0 and the directories that tag 0x8769 points to.
        return true;
    }

    // An entry is tag (2 bytes), type (2), component count (4) and a 4-byte field with the value
    // or its offset. An entry that cannot be used is skipped and the directory goes on.
    void ReadEntry(size_t e, int depth)
    {
        const uint16_t tag = U16(e);
        const uint16_t type = U16(e + 2);
        const uint64_t components = U32(e + 4);
        if (type == 0 || type > 12 || components == 0)
            return; // a type we do not know: its size is unknown, so the entry is passed over
        // Taken in 64 bits: a 32-bit count times 8 would not fit in 32.
        const uint64_t bytes = components * kTypeSize[type];
        // Up to four bytes stand in the entry itself, a longer value at the offset given there:
        // two shorts are inline, a single rational of 8 bytes is not.
        const uint64_t at = bytes <= 4 ? e + 8 : U32(e + 8);
        if (at > m_n || bytes > m_n - at)
            return; // its value lies outside the block
        const size_t v = size_t(at);
        const double number = Number(type, v);
        // Filled for type 2 alone, so a text tag of another type ends up empty.
        const wxString text = type == 2 ? DecodeText(m_p + v, size_t(bytes)) : wxString();

        switch (tag) {
        case 0x010F: m_info.cameraMake = text; break;
        case 0x0110: m_info.cameraModel = text; break;
        case 0x0112:
            if (number >= 1 && number <= 8)
                m_info.orientation = int(number);
            break;
        case 0x011A: m_info.xResolution = number; break;
        case 0x011B: m_info.yResolution = number; break;
        case 0x0128: m_raw.haveUnit = true; m_raw.unit = ToInt(number); break;
        case 0x0132: m_raw.dateTime = text; break;
        case 0x8769: ReadDirectory(U32(v), depth + 1, false); break;
        case 0x829A: m_info.exposureTime = number; break;
        case 0x829D: m_info.apertureFNumber = number; break;
        case 0x8822: m_info.exposureProgram = ToInt(number); break;
        case 0x8827: m_info.isoEquivalent = ToInt(number); break;
        case 0x9000:
            // The version is commonly stored as undefined bytes (type 7), for which `text` is
            // empty, so it is decoded here.
            if (type == 2 || type == 7)
                m_info.version = DecodeText(m_p + v, size_t(bytes));
            break;
        case 0x9003: m_raw.dateTimeOriginal = text; break;
        case 0x9004: m_raw.dateTimeDigitized = text; break;
        case 0x9102: m_info.compressionLevel = ToInt(number); break;
        case 0x9201: m_raw.haveShutter = true; m_raw.shutter = number; break;
        case 0x9202: m_raw.haveAperture = true; m_raw.aperture = number; break;
        case 0x9203: m_info.brightness = number; break;
        case 0x9204: m_info.exposureBias = number; break;
        case 0x9205: m_raw.haveMaxAperture = true; m_raw.maxAperture = number; break;
        case 0x9206:
            // an unsigned rational whose numerator is all ones means infinity
            m_info.distance = (type == 5 && U32(v) == 0xFFFFFFFFu) ? -1.0 : number;
            break;
        case 0x9207: m_info.meteringMode = ToInt(number); break;
        case 0x9208: m_info.whiteBalance = ToInt(number); break;
        case 0x9209: m_info.flashUsed = (ToInt(number) & 1) ? 1 : 0; break;
        // Bit 0 tells whether the flash fired, the other bits carry details: 0x19 gives 1, 0x10
        // gives 0.
        case 0x920A: m_info.focalLength = number; break;
        case 0x9286: ReadUserComment(v, size_t(bytes)); break;
        case 0xA002:
        case 0xA003:
            // Keeps the larger side, so 4000 x 3000 gives 4000 in either tag order. The upper
            // limit keeps the cast within 32 bits.
            if (number > m_raw.exifImageWidth && number < 4294967296.0)
                m_raw.exifImageWidth = uint32_t(number);
            break;
        case 0xA20E: m_raw.focalPlaneXRes = number; break;
        case 0xA210: m_raw.focalPlaneUnit = ToInt(number); break;
        default: break;
        }
    }

    // Eight bytes naming the character code, then the text.
    void ReadUserComment(size_t at, size_t bytes)
    {
        if (bytes <= 8)
            return;
        const uint8_t* code = m_p + at;
        const uint8_t* text = code + 8;
        const size_t length = bytes - 8;
        // Compared as eight raw bytes, since the codes contain NULs. A code that matches none of
        // the three leaves the comment as it was.
        if (std::memcmp(code, "ASCII\0\0\0", 8) == 0 || std::memcmp(code, "\0\0\0\0\0\0\0\0", 8) == 0) {
            m_raw.userComment = DecodeText(text, length);
        } else if (std::memcmp(code, "UNICODE\0", 8) == 0) {
            std::u16string units;
            // The units follow the byte order of the block; an odd last byte is dropped.
            for (size_t i = 0; i + 1 < length; i += 2) {
                const char16_t c = char16_t(U16(at + 8 + i));
                if (c == 0)
                    break;
                units.push_back(c);
            }
            while (!units.empty() && units.back() == u' ')
                units.pop_back();
            wxString s;
            for (size_t i = 0; i < units.size(); ++i) {
                char32_t c = units[i];
                // A surrogate pair makes one character: D83D DE00 gives 0x10000 + (0x3D << 10) +
                // 0x200 = 0x1F600. A half without its partner becomes the replacement character
                // U+FFFD.
                if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
                    c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
                else if (c >= 0xD800 && c < 0xE000)
                    c = 0xFFFD;
                s += wxUniChar(c);
            }
            m_raw.userComment = s;
        }
    }

    const uint8_t* m_p;
    size_t m_n;
    bool m_little = true;
    CExifInfo& m_info;
    RawExif& m_raw;
    // Offsets of the directories already entered.
    std::set<uint64_t> m_seen;
};

// C4, C8 and CC lie in the range but start no frame: they are Huffman tables, a reserved code and
// arithmetic coding conditions.
bool IsFrameMarker(uint8_t m)
{
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Runs once after the walk, when the values from both the segments and the directories are in. For
// a value with several sources the first one present wins.
void CombineValues(CExifInfo& info, const RawExif& raw)
{
    info.dateTime = !raw.dateTimeOriginal.empty()    ? raw.dateTimeOriginal
                    : !raw.dateTimeDigitized.empty() ? raw.dateTimeDigitized
                                                     : raw.dateTime;
    // A comment segment of the JPEG goes before the EXIF user comment.
    if (info.comments.empty())
        info.comments = raw.userComment;

    // the unit as a factor to inches; inches when not given
    switch (raw.haveUnit ? raw.unit : 2) {
    case 1:
    case 2: info.resolutionUnit = 1.0; break;
    // Centimetres: the report divides by this factor, so 118.11 dots per cm come out as about 300
    // dpi.
    case 3: info.resolutionUnit = 0.3937007874; break;
    case 4: info.resolutionUnit = 0.03937007874; break;
    case 5: info.resolutionUnit = 0.00003937007874; break;
    // 0 marks an unknown unit, and the report then leaves out both resolution lines.
    default: info.resolutionUnit = 0.0; break;
    }

    // The shutter value is a base-2 logarithm: 7 gives 1 / 2^7 = 1/128 s. It is used only without
    // a direct exposure time.
    if (info.exposureTime == 0 && raw.haveShutter)
        info.exposureTime = Finite(1.0 / std::exp2(raw.shutter));
    // The aperture value counts in half powers of two: 4 gives 2^(4/2) = f/4.
    if (info.apertureFNumber == 0 && raw.haveAperture)
        info.apertureFNumber = Finite(std::exp2(raw.aperture / 2));
    // The last resort, as it describes the lens's widest opening and not the one used for the
    // shot.
    if (info.apertureFNumber == 0 && raw.haveMaxAperture)
        info.apertureFNumber = Finite(std::exp2(raw.maxAperture / 2));

    // Millimetres in one unit of the focal plane resolution.
    double planeUnit = 25.4; // inches when not given
    switch (raw.focalPlaneUnit) {
    case 3: planeUnit = 10.0; break;
    case 4: planeUnit = 1.0; break;
    case 5: planeUnit = 0.001; break;
    default: break;
    }
    // Pixels divided by pixels per unit, in millimetres: 4000 pixels at 5080 per inch give 4000 *
    // 25.4 / 5080 = 20 mm.
    if (raw.focalPlaneXRes > 0 && raw.exifImageWidth > 0)
        info.ccdWidth = Finite(raw.exifImageWidth * planeUnit / raw.focalPlaneXRes);
}

wxString OrientationName(int code)
{
    switch (code) {
    case 2: return wxS("flipped horizontally");
    case 3: return wxS("rotated 180");
    case 4: return wxS("flipped vertically");
    case 5: return wxS("transposed");
    case 6: return wxS("rotated 90");
    case 7: return wxS("transversed");
    case 8: return wxS("rotated 270");
    default: return wxString::Format(wxS("%d"), code);
    }
}

wxString ProcessName(int marker)
{
    switch (marker) {
    case 0xC0: return wxS("Baseline\n");
    case 0xC1: return wxS("Extended sequential\n");
    case 0xC2: return wxS("Progressive\n");
    case 0xC3: return wxS("Lossless\n");
    case 0xC5: return wxS("Differential sequential\n");
    case 0xC6: return wxS("Differential progressive\n");
    case 0xC7: return wxS("Differential lossless\n");
    case 0xC9: return wxS("Extended sequential, arithmetic coding\n");
    case 0xCA: return wxS("Progressive, arithmetic coding\n");
    case 0xCB: return wxS("Lossless, arithmetic coding\n");
    case 0xCD: return wxS("Differential sequential, arithmetic coding\n");
    case 0xCE: return wxS("Differential progressive, arithmetic coding\n");
    case 0xCF: return wxS("Differential lossless, arithmetic coding\n");
    default: return wxS("Unknown\n");
    }
}

// Walks the segments of a JPEG image from its start to its image data, handing each whole one
// to `segment` (marker, bytes, length); false as soon as that does. A segment that runs past the
// bytes, or bytes that end with a segment before the image data, stop the walk: `needed` (when
// given) gets how many bytes from the start it takes to go on, and stays 0 when the walk ended
// within them.
template <class Segment>
bool WalkJpegSegments(const uint8_t* p, size_t size, Segment&& segment, size_t* needed = nullptr)
{
    // Running out of bytes returns true, not false, so ReadJpegExif keeps what it found up to
    // there.
    const auto more = [needed](size_t bytes) {
        if (needed)
            *needed = bytes;
        return true;
    };
    // Skips the start marker FF D8, which both callers have checked.
    size_t pos = 2;
    for (;;) {
        // a segment that ends where the bytes end: the next marker and its length lie past them
        if (pos >= size)
            return more(pos + 4);
        if (p[pos] != 0xFF)
            break;
        // Any number of FF fill bytes may stand before the marker code.
        while (pos < size && p[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            return more(pos + 3);
        const uint8_t marker = p[pos++];
        // These markers stand alone; reading a length after them would misplace the walk.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        // End of image, start of scan or a stuffed zero: no header segments are read past this
        // point.
        if (marker == 0xD9 || marker == 0xDA || marker == 0x00)
            break;
        if (pos + 2 > size)
            return more(pos + 2);
        // The length is big-endian and counts its own two bytes: 00 10 means 16, with 14 bytes of
        // content. Below 2 it would be no length at all.
        const size_t length = (size_t(p[pos]) << 8) | p[pos + 1];
        if (length < 2)
            break;
        // With pos = 4 and a length of 16384, `needed` becomes 16388.
        if (length > size - pos)
            return more(pos + length);
        if (!segment(marker, p + pos + 2, length - 2))
            return false;
        pos += length;
    }
    return true;
}

} // namespace

// Returns false for bytes that are no JPEG or for a damaged EXIF block. A JPEG without EXIF
// returns true with isExif unset, so callers must look at that flag too.
bool ReadJpegExif(const void* data, size_t size, CExifInfo& info, wxString& error)
{
    info = CExifInfo{};
    error.clear();
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (!p || size < 4 || p[0] != 0xFF || p[1] != 0xD8) {
        error = kNotJpeg;
        return false;
    }
    RawExif raw;
    bool haveFrame = false;
    const bool whole = WalkJpegSegments(p, size, [&](uint8_t marker, const uint8_t* seg, size_t segLength) {
        // The identifier is compared because other data, such as XMP, uses the same marker. After
        // one block has been read, later ones are ignored.
        if (marker == 0xE1 && !info.isExif && segLength >= 6 && std::memcmp(seg, "Exif\0\0", 6) == 0) {
            CExifBlockReader reader(seg + 6, segLength - 6, info, raw);
            if (!reader.Read())
                return false;
            info.isExif = true;
        } else if (marker == 0xFE && info.comments.empty()) {
            // Blanks at the end are kept here, unlike in the EXIF texts. Further comment segments
            // are passed over once this one gave text.
            info.comments = DecodeText(seg, segLength, false);
        } else if (IsFrameMarker(marker) && !haveFrame && segLength >= 6) {
            // The first frame header counts. Byte 0 is the sample precision, then come height,
            // width and the number of components: 02 D0 05 00 means 720 high and 1280 wide, and
            // one component means greyscale.
            haveFrame = true;
            info.process = marker;
            info.height = (seg[1] << 8) | seg[2];
            info.width = (seg[3] << 8) | seg[4];
            info.isColor = seg[5] != 1;
        }
        return true;
    });
    // Only a failed EXIF block stops the walk with false. The values gathered so far are dropped,
    // so none from a damaged block gets out.
    if (!whole) {
        info = CExifInfo{};
        error = kDamaged;
        return false;
    }
    CombineValues(info, raw);
    return true;
}

// Gives 0 when the bytes do not start as a JPEG, `size` when they are enough, and a larger number
// when more are needed. The caller may have to ask again with that many bytes, because further
// segments can follow.
size_t JpegHeadLength(const void* data, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (!p || size < 2 || p[0] != 0xFF || p[1] != 0xD8)
        return 0;
    size_t needed = 0;
    WalkJpegSegments(p, size, [](uint8_t, const uint8_t*, size_t) { return true; }, &needed);
    return needed ? needed : size;
}

// A number of 0 or an empty text means "not given" and leaves its line out; flashUsed has a
// negative value for that, since 0 means no flash. Size and encoding are printed in any case.
wxString FormatExifReport(const CExifInfo& info)
{
    wxString s;
    if (!info.cameraMake.empty()) {
        s += wxString::Format(wxS("Camera make: %s\n"), info.cameraMake);
        s += wxString::Format(wxS("Camera model: %s\n"), info.cameraModel);
    }
    if (!info.dateTime.empty())
        s += wxString::Format(wxS("Date/Time: %s\n"), info.dateTime);
    if (!info.version.empty())
        s += wxString::Format(wxS("Exif version: %s\n"), info.version);
    s += wxString::Format(wxS("Width x Height: %d x %d\n"), info.width, info.height);
    if (info.resolutionUnit != 0 && info.xResolution != 0)
        s += wxString::Format(wxS("X resolution (dpi): %5.1f\n"), info.xResolution / info.resolutionUnit);
    if (info.resolutionUnit != 0 && info.yResolution != 0)
        s += wxString::Format(wxS("Y resolution (dpi): %5.1f\n"), info.yResolution / info.resolutionUnit);
    // 1 is the normal position and needs no line.
    if (info.orientation > 1)
        s += wxString::Format(wxS("Orientation: %s\n"), OrientationName(info.orientation));
    if (!info.isColor)
        s += wxS("Color/bw: Black and white\n");
    if (info.flashUsed >= 0)
        s += wxString::Format(wxS("Flash used: %s\n"), info.flashUsed ? GetYesText() : GetNoText());
    if (info.focalLength != 0) {
        s += wxString::Format(wxS("Focal length: %4.1fmm"), info.focalLength);
        // Scaled to the 36 mm width of a 35mm frame: 10 mm on a 20 mm wide sensor gives 10 / 20 *
        // 36 = 18 mm.
        if (info.ccdWidth != 0)
            s += wxString::Format(wxS("  (35mm equivalent: %dmm)"),
                                  RoundToInt(info.focalLength / info.ccdWidth * 36));
        s += wxS("\n");
    }
    if (info.ccdWidth != 0)
        s += wxString::Format(wxS("CCD width: %4.2fmm\n"), info.ccdWidth);
    if (info.exposureTime != 0) {
        s += wxString::Format(wxS("Exposure time:%6.3f s "), info.exposureTime);
        // 0.008 s adds (1/125). Longer times get no fraction, because rounding would spoil it: 0.7
        // s would read 1/1.
        if (info.exposureTime > 0 && info.exposureTime <= 0.5)
            s += wxString::Format(wxS(" (1/%d)"), RoundToInt(1 / info.exposureTime));
        s += wxS("\n");
    }
    if (info.brightness != 0)
        s += wxString::Format(wxS("Brightness: %6.3f\n"), info.brightness);
    if (info.apertureFNumber != 0)
        s += wxString::Format(wxS("Aperture: f/%3.1f\n"), info.apertureFNumber);
    if (info.distance != 0) {
        // ReadEntry stores -1 for infinity.
        if (info.distance < 0)
            s += wxS("Focus dist.: Infinite\n");
        else
            s += wxString::Format(wxS("Focus dist.  : %4.2fm\n"), info.distance);
    }
    if (info.isoEquivalent != 0)
        s += wxString::Format(wxS("ISO equiv.: %2d\n"), info.isoEquivalent);
    if (info.exposureBias != 0)
        s += wxString::Format(wxS("Exposure bias:%4.2f\n"), info.exposureBias);
    if (info.whiteBalance != 0) {
        switch (info.whiteBalance) {
        case 1: s += wxS("Whitebalance: sunny\n"); break;
        case 2: s += wxS("Whitebalance: fluorescent\n"); break;
        case 3: s += wxS("Whitebalance: incandescent\n"); break;
        default: s += wxS("Whitebalance: cloudy\n"); break;
        }
    }
    // Here and in the two switches below, a code without a case adds no line.
    switch (info.meteringMode) {
    case 2: s += wxS("Metering Mode: center weight\n"); break;
    case 3: s += wxS("Metering Mode: spot\n"); break;
    case 5: s += wxS("Metering Mode: matrix\n"); break;
    default: break;
    }
    switch (info.exposureProgram) {
    case 2: s += wxS("Exposure: program (auto)\n"); break;
    case 3: s += wxS("Exposure: aperture priority (semi-auto)\n"); break;
    case 4: s += wxS("Exposure: shutter priority (semi-auto)\n"); break;
    default: break;
    }
    switch (info.compressionLevel) {
    case 1: s += wxS("Jpeg Quality: basic\n"); break;
    case 2: s += wxS("Jpeg Quality: normal\n"); break;
    case 4: s += wxS("Jpeg Quality: fine\n"); break;
    default: break;
    }
    // The texts of ProcessName bring their own line break.
    s += wxS("Encoding: ") + ProcessName(info.process);
    if (!info.comments.empty()) {
        s += wxS("Comment: ");
        const wxString& c = info.comments;
        // Each line of a comment gets its own label, but a break at the very end starts no empty
        // one: "a\nb\n" gives two labelled lines.
        for (size_t i = 0; i < c.length(); ++i) {
            if (c[i] == '\n')
                s += i + 1 < c.length() ? wxS("\nComment: ") : wxS("\n");
            else
                s += c[i];
        }
    }
    s += wxS("\n");
    return s;
}

// `text` is set on every path: to the report when the result is true, else to the reason.
// GetExifMessage can take both as they are.
bool GetExifReport(int format, const void* data, size_t size, wxString& text)
{
    const wxString noExif = wxS("There is no valid EXIF in the image file.");
    if (format != kPictureJpeg) {
        text = noExif;
        return false;
    }
    if (!data || size == 0) {
        text = wxS("Unable to create temporary file for image.");
        return false;
    }
    CExifInfo info;
    wxString error;
    if (!ReadJpegExif(data, size, info, error)) {
        text = error;
        return false;
    }
    // The JPEG was read well but holds no EXIF block, so its size and encoding alone are not
    // reported.
    if (!info.isExif) {
        text = noExif;
        return false;
    }
    text = FormatExifReport(info);
    return true;
}

// Puts a heading above the reason of a failure. A success with an empty text still gives an error
// message, so the result is not blank.
wxString GetExifMessage(bool ok, const wxString& text)
{
    if (ok)
        return text.empty() ? wxString(wxS("Error: Unable to get EXIF.")) : text;
    return wxS("Unable to get EXIF data.\n") + text;
}

} // namespace vr
