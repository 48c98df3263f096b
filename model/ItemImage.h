#pragma once
// One picture of a catalogue object: the bytes of its image file kept in the collection, or a
// link to a file read when needed. The list of them is CItemImages (model/ItemImages.h).
//
// Bytes are kept exactly as they were stored: a picture whose bytes do not decode is written
// back unchanged and simply has nothing to draw. Decoding is lazy and can be dropped at any time
// (ReleasePicture). What needs a window (dialogs, the clipboard, drawing on a device) goes
// through IPictureUi and IPictureCanvas, which the window layer fills; headless they do nothing.
#include "imaging/Picture.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vr {

class CArchive;
class CExportOptions;
class CItemImage;
class ICollectionAccess;
class CTextSink;
class CXmlNode;

// --- image formats and file names

// The lower-cased text after the last "." of the path; empty when there is none.
wxString GetPathExtension(const wxString& path);
// The format code of an extension ("jpg" 3, "png" 4 ...); 0 for anything else.
int GetImageFormatFromExtension(const wxString& extension);
// Whether the path's extension names a picture format (dropped files are taken by it).
bool IsImageFileName(const wxString& path);
// The three characters after "*." of the format's patterns ("jpg", "tif", "wbm").
wxString GetImageFormatExtension(int code);
bool CanSaveImageFormat(int code);
// The file-dialog filter in wx form ("description (patterns)|patterns|..."): every row that
// can be opened (the first, "All Supported files", without its patterns in the description), or
// every row that can be saved.
wxString BuildImageFilter(bool forSave);
// The code of the n-th row of that filter, and a code's row (-1 when it is not there).
int GetFormatAtFilterIndex(int index, bool forSave);
int GetFormatFilterIndex(int code, bool forSave);
// The path when the file can be read; for a drive path ("X:\...") from another system also the
// same path on the open document's drive; else empty.
wxString ResolveLinkedPath(const wxString& path);
// The title of the save dialog of a picture or a chart: the command's text without "&" and ".".
wxString SaveImageTitle();

// --- what the window layer does for pictures

// A surface a picture is drawn on.
class IPictureCanvas
{
public:
    virtual ~IPictureCanvas() = default;
    // Draws the image scaled to width x height at (x, y), smoothing when asked; false on failure.
    virtual bool DrawImage(const wxImage& image, int x, int y, int width, int height, bool smooth) = 0;
};

// The fields the image properties dialog edits.
struct CImageProperties
{
    wxString title;
    wxString url;
    wxString copyrights;
    wxString comments;
    wxString view;
    bool specimen = false;
    bool sample = false;
};

class IPictureUi
{
public:
    virtual ~IPictureUi() = default;
    // The image properties dialog for `image` of an object of `collection` (may be null), with
    // the caller's text and icon flag; edits the fields in place and returns true on OK.
    virtual bool EditImageProperties(CItemImage& image, const ICollectionAccess* collection, const wxString& text,
                                     bool flag, CImageProperties& fields)
    {
        return false;
    }
    // The open dialog for inserting or linking a picture: true with the chosen path on OK.
    virtual bool ChooseImageFile(const wxString& title, const wxString& filter, wxString& path)
    {
        return false;
    }
    // The save dialog of one picture: true with the chosen path on OK.
    virtual bool ChooseSaveFile(const wxString& title, const wxString& filter,
                                const wxString& defaultExtension, const wxString& proposedName,
                                wxString& path)
    {
        return false;
    }
    virtual bool HasClipboardImage() { return false; }
    // The clipboard's picture as the bytes of an image file, with their format code: the first
    // of the picture formats offered that this program reads. The bytes are not decoded here:
    // they go through the program's own readers and limits like a picture from a file.
    virtual bool GetClipboardPicture(std::vector<uint8_t>& bytes, int& format) { return false; }
    virtual bool SetClipboardImage(const wxImage& image) { return false; }
};

// The current picture UI; never null (one that does nothing until the window layer sets its own).
IPictureUi& PictureUi();
// Installs the window layer's UI (the caller keeps it alive); null restores the silent one.
void SetPictureUi(IPictureUi* ui);

// Whether the clipboard holds a picture (enables Paste).
bool IsBitmapOnClipboard();

// --- one picture

class CItemImage
{
public:
    CItemImage();
    CItemImage(const CItemImage& other);
    CItemImage& operator=(const CItemImage& other);
    CItemImage(CItemImage&& other) noexcept;
    CItemImage& operator=(CItemImage&& other) noexcept;
    ~CItemImage();

    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }
    const wxString& GetUrl() const { return m_url; }
    // For a link also drops the bytes and the decoded picture: the next use reads the new file.
    void SetUrl(const wxString& url);
    const wxString& GetCopyrights() const { return m_copyrights; }
    void SetCopyrights(const wxString& text) { m_copyrights = text; }
    const wxString& GetComments() const { return m_comments; }
    void SetComments(const wxString& text) { m_comments = text; }
    const wxString& GetView() const { return m_view; }
    void SetView(const wxString& view) { m_view = view; }
    bool IsSpecimen() const { return m_specimen != 0; }
    void SetSpecimen(bool on) { m_specimen = on ? 1 : 0; }
    bool IsSample() const { return m_sample != 0; }
    void SetSample(bool on) { m_sample = on ? 1 : 0; }
    bool IsLink() const { return m_isLink != 0; }
    void SetLink(bool on) { m_isLink = on ? 1 : 0; }
    int GetType() const { return m_type; }
    bool IsJpeg() const { return m_type == kPictureJpeg; }

    // The image file's bytes (for a link: read from the file on first use, never stored).
    bool HasData() const { return !m_data.empty(); }
    std::span<const uint8_t> GetData() const { return m_data; }
    // New bytes of format `type`; the decoded picture is dropped.
    void SetData(std::vector<uint8_t> bytes, int type);

    int GetWidth() const { return m_picture ? m_picture->GetWidth() : 0; }
    int GetHeight() const { return m_picture ? m_picture->GetHeight() : 0; }

    // Decodes the bytes (reading a linked file first) unless decoded already; false, silently,
    // when there are no bytes or they do not decode. The bytes are never changed.
    bool EnsureLoaded();
    void ReleasePicture();

    // Reads the file's bytes unless bytes are held already; the format comes from the name's
    // extension. False without an extension, when the file cannot be found or read, or when it
    // is too large to be kept in a collection.
    bool ReadFileData(const wxString& path);
    // ReadFileData, then the path becomes the URL, the file name up to its first "." the title,
    // and the view is guessed from the title.
    bool LoadFromFile(const wxString& path);
    // The open dialog, then LoadFromFile. `cancelled` tells a cancel from a failure; `chosen`,
    // when given, gets the path chosen (so a failure can name the file).
    bool ChooseFile(const wxString& ownerTitle, bool& cancelled, wxString* chosen = nullptr);
    // The same for a new link.
    bool ChooseLinkFile(const wxString& ownerTitle, bool& cancelled, wxString* chosen = nullptr);
    // "Face" for names with "obverse", "face" or ending "_f"; then "Back" for "reverse", "back"
    // or "_b"; "specimen" sets the specimen flag. Nothing is cleared.
    void SetViewFromTitle();

    // Draws the picture at its own size at the origin.
    bool Draw(IPictureCanvas& canvas);
    // Fits the picture into a box at the origin (never enlarged, centred), resampled by the
    // "Images"/"ResampleMode" setting.
    bool DrawFitted(IPictureCanvas& canvas, int boxWidth, int boxHeight);
    // A quarter turn of the decoded picture; the bytes stay as they were.
    bool RotateLeft();
    bool RotateRight();

    // The decoded picture onto the clipboard.
    bool CopyToClipboard();
    // The clipboard's picture as new PNG bytes; `info` describes what was pasted. False, with
    // nothing changed, when there is none or it does not decode within the picture limits.
    bool PasteFromClipboard(wxString& info);
    // The same from the bytes of an image file of `format` taken from the clipboard.
    bool PasteBytes(std::span<const uint8_t> bytes, int format, wxString& info);

    // The save dialog, then SaveToFile; failures are shown to the user.
    void SaveAs(const wxString& proposedName);
    // The bytes, unchanged, into the file; false without bytes or when it cannot be written.
    bool SaveToFile(const wxString& path) const;
    // The bytes in a new temporary file (its path, or empty) and, when asked for, a thumbnail of
    // at most 160 x 80 as a data URI (or empty).
    wxString WriteTempFile(wxString* thumbnail = nullptr);
    // The bytes, or else the decoded picture encoded in the picture's format; false when
    // neither is there.
    bool GetEncodedCopy(std::vector<uint8_t>& out) const;

    // View and flags as one text: "Face, specimen", "Sample image" ...
    wxString GetTypeText() const;
    // Title, kind of picture and type text on one line.
    wxString GetSummaryText() const;
    // The information block of the picture page (HTML); the heading and every text escaped.
    wxString GetInfoHtml(const wxString& heading) const;
    bool ContainsText(const wxString& text, bool caseSensitive) const;
    bool DiffersFrom(const CItemImage& other) const;

    // The image properties dialog, offering the views of `collection`'s pictures; true when OK
    // changed anything.
    bool EditProperties(const wxString& text, bool flag, const ICollectionAccess* collection);
    // The EXIF report of a JPEG picture, or the reason there is none.
    bool GetExifReport(wxString& text) const;
    void ShowExif() const;

    // The record in the collection file: schema 4 for a link, 3 otherwise; 2 to 4 are read.
    bool Serialize(CArchive& ar);
    // The "Image" element of an item's XML.
    void WriteXml(CTextSink& file, CExportOptions& options);
    // For an export page: the bytes go to a numbered file in the folder `exportPath` +
    // "_images", and the result is a link with a small preview of it; empty without a path or
    // bytes.
    wxString WriteThumbnail(CExportOptions& options, const wxString& exportPath);
    // Reads an "Image" element; false without a title, a type or valid Base64 data.
    bool ReadXml(const CXmlNode* node);

private:
    bool ChooseAndLoad(const wxString& ownerTitle, bool& cancelled, wxString* chosen);

    wxString m_title;
    std::unique_ptr<CPicture> m_picture;
    int m_type = kPictureNone;
    wxString m_url;
    wxString m_copyrights;
    wxString m_comments;
    wxString m_view;
    uint32_t m_specimen = 0;
    uint32_t m_sample = 0;
    uint32_t m_isLink = 0;
    std::vector<uint8_t> m_data;
    bool m_decodeFailed = false; // the bytes held now did not decode: do not try them again
};

} // namespace vr
