#pragma once
// The decoded side of an item picture. The record (model/ItemImage.h) keeps what the collection
// stores; a CItemPicture holds a copy of one record with the picture its bytes decode to, and
// draws, fits, turns and copies that. Besides it: pasting a picture from the clipboard into a
// record, the EXIF report of a record, and the decoder the record asks for sizes and thumbnails.
// Decoding is lazy, and a decoded picture can be dropped at any time.
#include "imaging/Picture.h"
#include "model/ItemImage.h"

#include <wx/string.h>

#include <cstdint>
#include <span>
#include <vector>

namespace vr {

// A surface a picture is drawn on.
class IPictureCanvas
{
public:
    virtual ~IPictureCanvas() = default;
    // Draws the image scaled to width x height at (x, y), smoothing when asked; false on failure.
    virtual bool DrawImage(const wxImage& image, int x, int y, int width, int height, bool smooth) = 0;
};

// The clipboard as the window layer answers it; headless it holds no picture and takes none.
class IPictureClipboard
{
public:
    virtual ~IPictureClipboard() = default;
    virtual bool HasClipboardImage() { return false; }
    // The clipboard's picture as the bytes of an image file, with their format code: the first
    // of the picture formats offered that this program reads. The bytes are not decoded here:
    // they go through the program's own readers and limits like a picture from a file.
    virtual bool GetClipboardPicture(std::vector<uint8_t>& bytes, int& format) { return false; }
    virtual bool SetClipboardImage(const wxImage& image) { return false; }
};

// The current clipboard; never null (a silent one until the window layer sets its own).
IPictureClipboard& PictureClipboard();
// Installs the window layer's clipboard (the caller keeps it alive); null restores the silent one.
void SetPictureClipboard(IPictureClipboard* clipboard);

// Whether the clipboard holds a picture (enables Paste).
bool IsBitmapOnClipboard();

class CItemPicture
{
public:
    CItemPicture() = default;
    explicit CItemPicture(const CItemImage& image) : m_image(image) {}
    // A copy takes the record, never the decoded picture: it decodes its own when it needs one.
    CItemPicture(const CItemPicture& other);
    CItemPicture& operator=(const CItemPicture& other);
    CItemPicture(CItemPicture&& other) noexcept = default;
    CItemPicture& operator=(CItemPicture&& other) noexcept = default;

    // The record shown (for a link with the bytes read from its file once it was decoded).
    const CItemImage& GetImage() const { return m_image; }
    // Another record; the decoded picture goes.
    void SetImage(const CItemImage& image);

    // Decodes the bytes (reading a linked file first) unless decoded already; false, silently,
    // when there are no bytes or they do not decode. The bytes are never changed.
    bool EnsureLoaded();
    void ReleasePicture() { m_picture.Clear(); }
    // Of the decoded picture, 0 when there is none.
    int GetWidth() const { return m_picture.GetWidth(); }
    int GetHeight() const { return m_picture.GetHeight(); }

    // Draws the picture at its own size at the origin.
    bool Draw(IPictureCanvas& canvas);
    // Fits the picture into a box at the origin (never enlarged, centred), resampled by the
    // "Images"/"ResampleMode" setting.
    bool DrawFitted(IPictureCanvas& canvas, int boxWidth, int boxHeight);
    // A quarter turn of the decoded picture; the bytes stay as they were.
    bool RotateLeft();
    bool RotateRight();

    // The decoded picture onto the clipboard.
    bool CopyToClipboard() const;

    // The record's information block, with the dimensions once the picture is decoded.
    wxString GetInfoHtml(const wxString& heading) const;

private:
    CItemImage m_image;
    CPicture m_picture;
    bool m_decodeFailed = false; // the bytes held now did not decode: do not try them again
};

// The clipboard's picture as new PNG bytes of `image`, which becomes an inserted picture;
// `info` describes what was pasted. False, with nothing changed, when there is none or it does
// not decode within the picture limits.
bool PasteFromClipboard(CItemImage& image, wxString& info);
// The same from the bytes of an image file of `format` taken from the clipboard.
bool PasteBytes(CItemImage& image, std::span<const uint8_t> bytes, int format, wxString& info);

// The EXIF report of a JPEG picture (a link's read from its file as it is now), or the reason
// there is none, for a link that is no readable file the file named (GetExifMessage words the
// message of both).
bool GetExifReport(const CItemImage& image, wxString& text);

// Makes the records' decoder this library's; programs that link the library call it once.
void InstallPictureDecoder();

} // namespace vr
