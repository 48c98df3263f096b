#pragma once
// One picture of a catalogue object as the collection keeps it: the bytes of its image file
// stored in the collection, or a link to a file read when needed, with its texts and flags. The
// list of them is CItemImages (model/ItemImages.h).
//
// Bytes are kept exactly as they were stored: a picture whose bytes do not decode is written
// back unchanged and simply has nothing to draw. The record never holds a decoded picture: the
// picture library decodes, draws and turns (imaging/ItemPicture.h), and the few things the
// record asks of a decoded picture (its size in exports, the thumbnails of the view) go through
// IPictureDecoder. What needs a window (dialogs) goes through IPictureUi, which the window
// layer fills; headless they do nothing.
#include "base/UserMessage.h"
#include "model/PictureFormats.h"

#include <wx/string.h>

#include <climits>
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

// The record stores the size of the bytes as a signed 32-bit number: nothing larger can be kept.
constexpr uint64_t kMaxPictureBytes = INT32_MAX;
// The largest picture file read from the disk (inserted, linked or dropped): four bytes for each
// pixel of the largest picture the picture library draws (2^27 pixels), so that a scan it can
// draw, stored without compression, is read. A larger file is refused as one that cannot be read;
// a stored picture keeps the record's limit above.
constexpr uint64_t kMaxPictureFileBytes = uint64_t(4) << 27;

// --- files

// The path when the file can be read; for a drive path ("X:\...") from another system also the
// same path on the open document's drive; else empty.
wxString ResolveLinkedPath(const wxString& path);
// The title of the save dialog of a picture or a chart: the command's text without "&" and ".".
wxString SaveImageTitle();

// --- what other layers do for pictures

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
};

// The current picture UI; never null (one that does nothing until the window layer sets its own).
IPictureUi& PictureUi();
// Installs the window layer's UI (the caller keeps it alive); null restores the silent one.
void SetPictureUi(IPictureUi* ui);

// A picture decoded from its bytes, as far as the record needs one.
class IDecodedPicture
{
public:
    virtual ~IDecodedPicture() = default;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // The format the bytes turned out to hold, whatever format the record names.
    virtual int GetFormat() const = 0;
    // The picture fitted into the box (never enlarged), resampled with `mode` (one outside 1..3
    // counts as bilinear) and encoded in `format`: the bytes of a thumbnail.
    virtual bool MakeThumbnail(int boxWidth, int boxHeight, int mode, int format, std::vector<uint8_t>& out) const = 0;
};

// Decodes pictures for the record. The picture library installs one in the programs that link
// it; where none is installed no picture decodes.
class IPictureDecoder
{
public:
    virtual ~IPictureDecoder() = default;
    // What the image-file bytes of `format` hold; null when they do not decode.
    virtual std::unique_ptr<IDecodedPicture> Decode(std::span<const uint8_t> bytes, int format) const = 0;
};

// The installed decoder, or null.
const IPictureDecoder* GetPictureDecoder();
// The caller keeps the decoder alive; null removes it.
void SetPictureDecoder(const IPictureDecoder* decoder);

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
    // For a link also drops the bytes: the next use reads the new file.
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
    // New bytes of format `type`.
    void SetData(std::vector<uint8_t> bytes, int type);
    // The bytes to decode: a link's are read from its file on first use. False, silently, when
    // there are none.
    bool LoadData();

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

    // The save dialog, then SaveToFile; a failure comes back for the caller to tell
    // (msg::kImageNotSaved, or msg::kImageNotSavedFile with the path).
    CUserMessage SaveAs(const wxString& proposedName) const;
    // The bytes, unchanged, into the file; false without bytes or when it cannot be written.
    bool SaveToFile(const wxString& path) const;
    // When the picture decodes: the bytes in a new temporary file (its path) and, when asked
    // for, a thumbnail of at most 160 x 80 as a data URI (or empty). Empty otherwise.
    wxString WriteTempFile(wxString* thumbnail = nullptr);
    // The bytes; false without.
    bool GetEncodedCopy(std::vector<uint8_t>& out) const;

    // View and flags as one text: "Face, specimen", "Sample image" ...
    wxString GetTypeText() const;
    // Title, kind of picture and type text on one line.
    wxString GetSummaryText() const;
    // The information block of the picture page (HTML); the heading and every text escaped. With
    // the size of the decoded picture, when one is given, its dimensions and the bytes' size.
    wxString GetInfoHtml(const wxString& heading, int decodedWidth = 0, int decodedHeight = 0) const;
    bool ContainsText(const wxString& text, bool caseSensitive) const;
    bool DiffersFrom(const CItemImage& other) const;

    // The image properties dialog, offering the views of `collection`'s pictures; true when OK
    // changed anything.
    bool EditProperties(const wxString& text, bool flag, const ICollectionAccess* collection);

    // The record in the collection file: schema 4 for a link, 3 otherwise; 2 to 4 are read.
    bool Serialize(CArchive& ar);
    // The "Image" element of an item's XML.
    void WriteXml(CTextSink& file, CExportOptions& options);
    // For an export page: the bytes go to a numbered file in the folder `exportPath` +
    // "_images", and the result is a link with a small preview of it; empty without a path or
    // bytes (a link whose file cannot be read has none). Throws CFileWriteError when the file
    // cannot be written into the export's set of pictures (options.pictures).
    wxString WriteThumbnail(CExportOptions& options, const wxString& exportPath);
    // Reads an "Image" element: a link needs its path, a stored picture valid Base64 data of at
    // most `maxDataBytes` bytes, whose text is refused by its length when it could hold more.
    bool ReadXml(const CXmlNode* node, uint64_t maxDataBytes = kMaxPictureFileBytes);

private:
    // Lets go, when it ends, of a link's bytes read while it lived.
    class CLinkReadHere;

    bool ChooseAndLoad(const wxString& ownerTitle, bool& cancelled, wxString* chosen);
    // The picture the bytes decode to, through the installed decoder; nothing of it is kept.
    std::unique_ptr<IDecodedPicture> Decode();

    wxString m_title;
    int m_type = kPictureNone;
    wxString m_url;
    wxString m_copyrights;
    wxString m_comments;
    wxString m_view;
    uint32_t m_specimen = 0;
    uint32_t m_sample = 0;
    uint32_t m_isLink = 0;
    std::vector<uint8_t> m_data;
};

} // namespace vr
