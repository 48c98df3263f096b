/*
 * Holds one picture's bytes, texts and flags and moves them between disk, archive, XML and HTML. A
 * stored picture carries its bytes in m_data; for a link m_data is only a cache, filled from the
 * file at m_url on first use and emptied when SetUrl changes the path. Decode and the exports fill
 * that cache themselves, while SaveToFile, SaveAs and GetEncodedCopy are const and see only bytes
 * already held, so a link needs LoadData before them. Decoding and dialogs go through two
 * process-wide hooks; without them the record still loads, saves and exports.
 */
#include "model/ItemImage.h"

#include "base/AddressScheme.h"
#include "base/AppContext.h"
#include "base/Archive.h"
#include "base/Base64.h"
#include "base/ExportOptions.h"
#include "base/FileIO.h"
#include "base/FileUtil.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/TextSink.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "model/CatalogHelpers.h"
#include "model/ModelSettings.h"
#include "model/RichComment.h"

#include <wx/defs.h>
#include <wx/filename.h>

#include <atomic>
#include <string_view>

namespace vr {

namespace {

// Ids that CLangString looks up; they have to match the string table.
constexpr unsigned kIdsViewFace = 14407;
constexpr unsigned kIdsViewBack = 14408;
constexpr unsigned kIdsSaveImageAs = 32821;

// The file name part of a path.
wxString FileNameOf(const wxString& path)
{
    const size_t slash = path.find_last_of(wxS('/'));
    return slash == wxString::npos ? path : path.Mid(slash + 1);
}

bool IsDrivePath(const wxString& path)
{
    // The length test comes first so that the index accesses stay in range. "C:\a" and "C:/a"
    // pass; "C:a", which is relative to the drive's current folder, does not.
    return path.length() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

wxString Html(const wxString& text) { return MakeSafeXmlString(text); }

// WriteXml writes the flags with these words and ReadXml takes them back through IsYesText, so the
// two have to agree.
wxString YesNo(bool on) { return on ? wxString(wxS("Yes")) : wxString(wxS("No")); }

CUserMessage SaveFailure(const wxString& path)
{
    // An empty path means there is no file to name, so the message without one is chosen.
    return path.empty() ? CUserMessage{msg::kImageNotSaved} : CUserMessage{msg::kImageNotSavedFile, path};
}

// Its methods all return false, which the callers below treat as a cancelled dialog. It is the
// starting value of g_ui, so there is a UI to call before any is installed.
IPictureUi g_silentUi;
IPictureUi* g_ui = &g_silentUi;
// Atomic, so threads can fetch the decoder while another installs one. That covers the pointer
// only: a decoder being removed must outlive the calls still using it.
std::atomic<const IPictureDecoder*> g_decoder{nullptr};

} // namespace

// --- files

wxString SaveImageTitle()
{
    wxString title = CLangString(kIdsSaveImageAs).GetText();
    title.Replace(wxS("&"), wxString());
    title.Replace(wxS("."), wxString());
    return title;
}

wxString ResolveLinkedPath(const wxString& path)
{
    if (path.empty())
        return wxString();
    // The path as written wins; the other drive is tried only after this fails.
    if (CanOpenFile(path))
        return path;
    // a link made on a system with drive letters: the same path on the document's drive
    if (IsDrivePath(path)) {
        const wxString document = AppHost().GetDocumentPath();
        // With the document at "D:\coins\a.dat", a link to "E:\scans\b.jpg" is also tried as
        // "D:\scans\b.jpg". When both drives are the same, ignoring case, the path would be the
        // one that has just failed.
        if (IsDrivePath(document) && wxString(document[0]).Lower() != wxString(path[0]).Lower()) {
            wxString moved = path;
            moved[0] = document[0];
            if (CanOpenFile(moved))
                return moved;
        }
    }
    return wxString();
}

// --- what other layers do

IPictureUi& PictureUi() { return *g_ui; }

// Turning null into the silent UI here is what lets PictureUi dereference without a test.
void SetPictureUi(IPictureUi* ui) { g_ui = ui ? ui : &g_silentUi; }

const IPictureDecoder* GetPictureDecoder() { return g_decoder.load(); }

void SetPictureDecoder(const IPictureDecoder* decoder) { g_decoder.store(decoder); }

// --- one picture

CItemImage::CItemImage() = default;
CItemImage::~CItemImage() = default;
// A copy duplicates the whole byte vector, so it costs the picture's full size; a move hands the
// buffer over.
CItemImage::CItemImage(const CItemImage& other) = default;
CItemImage& CItemImage::operator=(const CItemImage& other) = default;
CItemImage::CItemImage(CItemImage&& other) noexcept = default;
CItemImage& CItemImage::operator=(CItemImage&& other) noexcept = default;

void CItemImage::SetUrl(const wxString& url)
{
    m_url = url;
    // ReadFileData returns at once while bytes are held, so without this a link would go on
    // showing the old file. A stored picture's bytes do not depend on its URL and stay.
    if (IsLink())
        m_data.clear();
}

void CItemImage::SetData(std::vector<uint8_t> bytes, int type)
{
    // Bytes and format change together because Decode passes both on; the link flag, the URL and
    // the texts are left alone.
    m_data = std::move(bytes);
    m_type = type;
}

bool CItemImage::LoadData()
{
    // Only a link goes to the disk. A stored picture without bytes gives false even when it has a
    // URL, which for it is just a text.
    if (IsLink() && !ReadFileData(m_url))
        return false;
    return HasData();
}

std::unique_ptr<IDecodedPicture> CItemImage::Decode()
{
    // Loading comes before the question whether a decoder exists, so a link's bytes are held
    // afterwards even when the result is null. WriteXml relies on this.
    if (!LoadData())
        return nullptr;
    const IPictureDecoder* decoder = GetPictureDecoder();
    return decoder ? decoder->Decode(m_data, m_type) : nullptr;
}

bool CItemImage::ReadFileData(const wxString& path)
{
    // Held bytes win, and neither the path nor its extension is looked at, so calling this before
    // each use costs no second read.
    if (HasData())
        return true;
    const wxString extension = GetPathExtension(path);
    if (extension.empty())
        return false;
    // Set before the file is looked for: a link whose file is missing still gets the format its
    // name tells.
    m_type = GetImageFormatFromExtension(extension);
    const wxString resolved = ResolveLinkedPath(path);
    if (resolved.empty())
        return false;
    // Read into a local, so a failed or partial read never reaches m_data and HasData stays true
    // to what can be used.
    std::vector<uint8_t> bytes;
    if (ReadWholeFileUpTo(resolved, kMaxPictureFileBytes, bytes) != FileReadResult::Read || bytes.empty())
        return false;
    m_data = std::move(bytes);
    return true;
}

bool CItemImage::LoadFromFile(const wxString& path)
{
    // The URL and title change only after the bytes are there; a failed load leaves both as they
    // were.
    if (!ReadFileData(path))
        return false;
    m_url = path;
    const wxString name = FileNameOf(path);
    // The first dot counts, not the last: "/scans/dollar_f.old.jpg" gives the title "dollar_f",
    // which SetViewFromTitle then takes for the face.
    const size_t dot = name.find(wxS('.'));
    m_title = dot == wxString::npos ? wxString() : name.Left(dot);
    SetViewFromTitle();
    return true;
}

bool CItemImage::ChooseAndLoad(const wxString& ownerTitle, bool& cancelled, wxString* chosen)
{
    // The caption depends on the link flag, so the flag has to be set before this call. An owner
    // titled "Dollar" gives "Insert image for Dollar".
    wxString title = IsLink() ? wxS("Add link to image") : wxS("Insert image");
    if (!ownerTitle.empty())
        title << wxS(" for ") << ownerTitle;
    wxString path;
    if (!PictureUi().ChooseImageFile(title, BuildImageFilter(false), path)) {
        // Headless runs end here too, through the silent UI, and so read as a cancel and not as a
        // file that failed to load.
        cancelled = true;
        return false;
    }
    cancelled = false;
    // Handed out before the load, because the caller needs the name just when the load fails.
    if (chosen)
        *chosen = path;
    return LoadFromFile(path);
}

bool CItemImage::ChooseFile(const wxString& ownerTitle, bool& cancelled, wxString* chosen)
{
    return ChooseAndLoad(ownerTitle, cancelled, chosen);
}

bool CItemImage::ChooseLinkFile(const wxString& ownerTitle, bool& cancelled, wxString* chosen)
{
    // Stays set after a cancel or a failed load, so call this on a picture made for the purpose.
    m_isLink = 1;
    return ChooseAndLoad(ownerTitle, cancelled, chosen);
}

void CItemImage::SetViewFromTitle()
{
    // Both view tests run and the later one wins: a title with "face" and "back" in it ends as the
    // back. The view is kept as the looked-up text, not as a code.
    const wxString lower = m_title.Lower();
    if (lower.Contains(wxS("obverse")) || lower.Contains(wxS("face")) || lower.EndsWith(wxS("_f")))
        m_view = CLangString(kIdsViewFace).GetText();
    if (lower.Contains(wxS("reverse")) || lower.Contains(wxS("back")) || lower.EndsWith(wxS("_b")))
        m_view = CLangString(kIdsViewBack).GetText();
    if (lower.Contains(wxS("specimen")))
        m_specimen = 1;
}

// --- files

CUserMessage CItemImage::SaveAs(const wxString& proposedName) const
{
    // A format without a filter cannot be offered in the dialog, so this fails before any path is
    // chosen.
    const wxString filter = BuildImageFormatFilter(m_type);
    if (filter.empty())
        return SaveFailure(wxString());
    wxString path;
    // A cancel returns the same empty message as a successful save: the caller has nothing to tell
    // in either case.
    if (!PictureUi().ChooseSaveFile(SaveImageTitle(), filter, GetImageFormatExtension(m_type), proposedName, path))
        return CUserMessage();
    if (path.empty() || !SaveToFile(path))
        return SaveFailure(path);
    return CUserMessage();
}

bool CItemImage::SaveToFile(const wxString& path) const
{
    // A link whose file has not been read yet counts as having no bytes here.
    if (path.empty() || !HasData())
        return false;
    // The explicit size matters: image bytes contain zeros, and a view made from the pointer alone
    // would stop at the first.
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(m_data.data()), m_data.size()));
}

wxString CItemImage::WriteTempFile(wxString* thumbnail)
{
    // Cleared first, so that no early return leaves the caller with an old thumbnail.
    if (thumbnail)
        thumbnail->clear();
    // Also loads a link's bytes, which the temporary file below is written from.
    const std::unique_ptr<IDecodedPicture> picture = Decode();
    if (!picture)
        return wxString();
    // a record that names no known format (0) is shown in the format its bytes hold
    const int format = GetImageFormatExtension(m_type).empty() ? picture->GetFormat() : m_type;
    // Taken from the format just settled, because it names both the temporary file and the
    // thumbnail's data URI. If it is still empty there is no thumbnail, but the file is written
    // all the same.
    const wxString extension = GetImageFormatExtension(format);
    const int mode = ThumbnailResampleMode();
    // Mode 0 turns thumbnails off. A thumbnail that cannot be made leaves its text empty and does
    // not fail the call.
    if (thumbnail && mode != 0) {
        std::vector<uint8_t> small;
        if (!extension.empty() && picture->MakeThumbnail(160, 80, mode, format, small)) {
            const std::string text = Base64EncodeBytes(
                std::string_view(reinterpret_cast<const char*>(small.data()), small.size()));
            *thumbnail = wxS("data:image/") + extension + wxS(";base64,") + wxString::FromAscii(text.c_str());
        }
    }
    if (!HasData())
        return wxString();
    return CreateTempFileWithData(extension, m_data.data(), m_data.size());
}

bool CItemImage::GetEncodedCopy(std::vector<uint8_t>& out) const
{
    // The caller's vector is replaced in any case, so it is empty when the result is false.
    out = m_data;
    return HasData();
}

// --- texts

wxString CItemImage::GetTypeText() const
{
    const bool specimen = IsSpecimen();
    const bool sample = IsSample();
    // Without a view the first flag opens the text and takes the capital; after a view the same
    // flags follow in lower case.
    if (m_view.empty()) {
        if (specimen && sample)
            return wxS("Specimen, sample image");
        if (specimen)
            return wxS("Specimen");
        if (sample)
            return wxS("Sample image");
        return wxString();
    }
    if (specimen && sample)
        return m_view + wxS(", specimen, sample image");
    if (specimen)
        return m_view + wxS(", specimen");
    if (sample)
        return m_view + wxS(", sample image");
    return m_view;
}

wxString CItemImage::GetSummaryText() const
{
    // A linked sample picture titled "Dollar" with the view "Face" gives "Dollar (link to image);
    // Type: Face, sample image".
    wxString text = m_title + (IsLink() ? wxS(" (link to image)") : wxS(" (inserted image)"));
    const wxString type = GetTypeText();
    if (!type.empty())
        text << wxS("; Type: ") << type;
    return text;
}

wxString CItemImage::GetInfoHtml(const wxString& heading, int decodedWidth, int decodedHeight) const
{
    wxString html;
    html << wxS("<h2>") << Html(heading) << (IsLink() ? wxS(" (link to image)") : wxS(" (inserted image)"))
         << wxS("</h2><br><hr color=green><table border=0>");
    if (!m_title.empty())
        html << wxS("<tr><td>Title:</td><td>") << Html(m_title) << wxS("</td></tr>");
    const wxString type = GetTypeText();
    if (!type.empty())
        html << wxS("<tr><td>Type:</td><td>") << Html(type) << wxS("</td></tr>");
    if (!m_comments.empty())
        html << wxS("<tr><td>Comments:</td><td>") << PlainTextToHtml(m_comments) << wxS("</td></tr>");
    if (!m_copyrights.empty())
        html << wxS("<tr><td>Copyrights:</td><td>") << PlainTextToHtml(m_copyrights) << wxS("</td></tr>");
    // Both sides must be positive, so the default zeros select the short block, which has the edit
    // link but no dimensions or size.
    if (decodedWidth > 0 && decodedHeight > 0) {
        html << wxS("<tr><td colspan=2 align=right><a msg=\"edit\">edit</a><br><hr color=green><br></td></tr>")
             << wxS("<tr><td>Dimensions:</td><td>")
             << wxString::Format(wxS("%d x %d pixels"), decodedWidth, decodedHeight) << wxS("</td></tr>");
        // Counts the bytes held in memory; nothing is read from a link's file for it.
        const wxString size = FormatFileSize(m_data.size());
        if (!size.empty())
            html << wxS("<tr><td>Size:</td><td>") << size << wxS("</td></tr>");
    } else {
        html << wxS("<tr><td colspan=2 align=right><a msg=\"edit\">edit</a></td></tr>");
    }
    html << wxS("</table>");
    return html;
}

bool CItemImage::ContainsText(const wxString& text, bool caseSensitive) const
{
    // Only the five stored texts are searched. The words GetTypeText adds for the flags, such as
    // "specimen", are not found unless a text contains them.
    return TextContains(m_url, text, caseSensitive) || TextContains(m_title, text, caseSensitive) ||
           TextContains(m_comments, text, caseSensitive) || TextContains(m_copyrights, text, caseSensitive) ||
           TextContains(m_view, text, caseSensitive);
}

bool CItemImage::DiffersFrom(const CItemImage& other) const
{
    if (m_title != other.m_title || m_type != other.m_type)
        return true;
    // Bytes are compared only when both sides hold some: a link already read and the same link not
    // yet read must not differ just because of that.
    if (HasData() && other.HasData() && m_data != other.m_data)
        return true;
    return m_specimen != other.m_specimen || m_sample != other.m_sample || m_url != other.m_url ||
           m_copyrights != other.m_copyrights || m_comments != other.m_comments || m_view != other.m_view;
}

// --- dialogs

bool CItemImage::EditProperties(const wxString& text, bool flag, const ICollectionAccess* collection)
{
    // The dialog edits this copy, so a cancel has nothing to undo in the picture's own fields.
    CImageProperties fields;
    fields.title = m_title;
    fields.url = m_url;
    fields.copyrights = m_copyrights;
    fields.comments = m_comments;
    fields.view = m_view;
    fields.specimen = IsSpecimen();
    fields.sample = IsSample();
    if (!PictureUi().EditImageProperties(*this, collection, text, flag, fields))
        return false;
    bool changed = false;
    // Assigns only a value that differs, so that OK without an edit returns false.
    auto take = [&changed](wxString& field, const wxString& value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    take(m_title, fields.title);
    take(m_copyrights, fields.copyrights);
    take(m_comments, fields.comments);
    take(m_view, fields.view);
    // Not passed through `take`: SetUrl must run so that a link drops the bytes of its old file.
    if (fields.url != m_url) {
        SetUrl(fields.url);
        changed = true;
    }
    // Compared as on or off. A record may hold any nonzero number for a set flag, and that number
    // is kept unless the user really switches the flag.
    if (fields.specimen != IsSpecimen()) {
        SetSpecimen(fields.specimen);
        changed = true;
    }
    if (fields.sample != IsSample()) {
        SetSample(fields.sample);
        changed = true;
    }
    return changed;
}

// --- record and exchange

bool CItemImage::Serialize(CArchive& ar)
{
    // The order of the writes is the file format. The reading half takes the same fields in the
    // same order, so adding or moving one needs a new schema number and a branch for the old
    // layout.
    if (ar.IsStoring()) {
        if (IsLink()) {
            ar.WriteByte(4);
            ar.WriteString(m_title);
            ar.WriteString(m_url);
        } else {
            ar.WriteByte(3);
            ar.WriteString(m_title);
            ar.WriteInt(m_type);
            // A larger size would come back negative and be refused. Writing 0 and no bytes keeps
            // the record readable and the texts after it in their places.
            const bool fits = m_data.size() <= kMaxPictureBytes;
            const uint32_t size = fits ? static_cast<uint32_t>(m_data.size()) : 0;
            ar.WriteDWord(size);
            if (size > 0)
                ar.WriteBytes(m_data.data(), size);
            ar.WriteString(m_url);
        }
        ar.WriteString(m_copyrights);
        ar.WriteString(m_comments);
        ar.WriteString(m_view);
        ar.WriteDWord(m_specimen);
        ar.WriteDWord(m_sample);
        return true;
    }

    const uint8_t schema = ar.ReadByte();
    // Refused before the reset below, so the object keeps its old content; a refusal further down
    // leaves it partly filled. The record carries no length, so a caller cannot skip the rest of
    // an unknown schema.
    if (schema < 2 || schema > 4)
        return false;
    *this = CItemImage();
    // A link's record names no format: m_type stays kPictureNone until ReadFileData derives it
    // from the extension.
    if (schema == 4) {
        ar.ReadString(m_title);
        ar.ReadString(m_url);
        ar.ReadString(m_copyrights);
        ar.ReadString(m_comments);
        ar.ReadString(m_view);
        m_specimen = ar.ReadDWord();
        m_sample = ar.ReadDWord();
        m_isLink = 1;
        return true;
    }
    ar.ReadString(m_title);
    m_type = ar.ReadInt();
    // The same 32 bits that were written unsigned, read as signed so that a damaged size shows as
    // negative. Schema 3 may hold 0 bytes; schema 2 may not.
    const int32_t size = ar.ReadInt();
    if (size < 0 || (schema == 2 && size == 0))
        return false;
    if (size > 0) {
        // the size is checked against what the file still holds before anything is allocated
        if (static_cast<uint64_t>(size) > ar.Remaining())
            return false;
        m_data = ar.ReadBlock(static_cast<uint64_t>(size));
    }
    // A schema 2 record ends with the bytes. It has no URL, texts, view or flags, so the view and
    // the specimen flag are guessed from the title.
    if (schema == 2) {
        SetViewFromTitle();
        return true;
    }
    ar.ReadString(m_url);
    ar.ReadString(m_copyrights);
    ar.ReadString(m_comments);
    ar.ReadString(m_view);
    m_specimen = ar.ReadDWord();
    m_sample = ar.ReadDWord();
    return true;
}

// A link read only for an export is let go after it, so an export holds one linked file at a
// time, also when its write fails.
class CItemImage::CLinkReadHere
{
public:
    // Decided at construction: a link whose bytes were already held then keeps them afterwards.
    explicit CLinkReadHere(CItemImage& image) : m_image(image), m_readHere(image.IsLink() && !image.HasData()) {}
    ~CLinkReadHere()
    {
        // The swap gives the memory back; clear() would empty the vector but keep its capacity.
        if (m_readHere)
            std::vector<uint8_t>().swap(m_image.m_data);
    }
    CLinkReadHere(const CLinkReadHere&) = delete;
    CLinkReadHere& operator=(const CLinkReadHere&) = delete;

private:
    CItemImage& m_image;
    bool m_readHere;
};

void CItemImage::WriteXml(CTextSink& file, CExportOptions& options)
{
    // Made before Decode reads a link's file. Made later, it would find the bytes already held and
    // keep them.
    const CLinkReadHere readHere(*this);
    WriteXmlOpenTag(file, wxS("Image"), options);
    WriteXmlElement(file, wxS("Title"), m_title, options);
    WriteXmlElement(file, wxS("Comments"), m_comments, options);
    WriteXmlElement(file, wxS("Copyrights"), m_copyrights, options);
    WriteXmlElement(file, wxS("URL"), m_url, options);
    WriteXmlElement(file, wxS("View"), m_view, options);
    WriteXmlElement(file, wxS("Type"), wxString::Format(wxS("%d"), m_type), options);
    WriteXmlElement(file, wxS("Specimen"), YesNo(IsSpecimen()), options);
    WriteXmlElement(file, wxS("Sample"), YesNo(IsSample()), options);
    WriteXmlElement(file, wxS("Link"), YesNo(IsLink()), options);
    // Width and height appear only for a picture that decodes. The bytes are written below either
    // way, since Decode has loaded them even when it returns null.
    if (const std::unique_ptr<IDecodedPicture> picture = Decode()) {
        const auto size = [](int side) { return wxString::Format(wxS("%u"), static_cast<unsigned>(side)); };
        WriteXmlElement(file, wxS("Width"), size(picture->GetWidth()), options);
        WriteXmlElement(file, wxS("Height"), size(picture->GetHeight()), options);
    }
    if (HasData()) {
        WriteXmlElement(file, wxS("BufferSize"), wxString::Format(wxS("%zu"), m_data.size()), options);
        // the text's length from the count alone: the text goes to the file a block at a time
        const int encoded = Base64EncodedLength(m_data.size());
        const size_t length = encoded < 0 ? 0 : static_cast<size_t>(encoded);
        // the text and its end mark in a buffer of twice the bytes
        if (length + 1 <= 2 * m_data.size()) {
            // In padded Base64 without line breaks, 3 bytes give 4 characters and 5 <= 6 passes; 4
            // bytes give 8 characters, and 9 <= 8 fails, so both elements are left out. From 5
            // bytes on the test holds.
            WriteXmlElement(file, wxS("EncodedSize"), wxString::Format(wxS("%zu"), length), options);
            WriteXmlBase64Element(file, wxS("Data"), m_data, options);
        }
    }
    WriteXmlCloseTag(file, wxS("Image"), options);
}

wxString CItemImage::WriteThumbnail(CExportOptions& options, const wxString& exportPath)
{
    if (options.headerRow || exportPath.empty())
        return wxString();
    const CLinkReadHere readHere(*this);
    // The result is not needed: a file that cannot be read leaves no bytes, which the next test
    // catches.
    if (IsLink())
        ReadFileData(m_url);
    if (!HasData())
        return wxString();
    wxFileName target(exportPath);
    target.MakeAbsolute();
    const wxString fullPath = target.GetFullPath();
    // Exporting to "/out/coins.html" puts the pictures into "/out/coins.html_images". The path was
    // made absolute first because the file link below needs the full folder.
    const wxString folder = fullPath + wxS("_images");
    const wxString extension = GetImageFormatExtension(m_type);
    // The shared set is used only when it was opened for exactly this folder; otherwise the
    // picture is numbered and written on its own.
    CExportPictureFolder* pictures =
        options.pictures && options.pictures->GetFolder() == folder ? options.pictures : nullptr;
    wxString why;
    const wxString name = pictures ? pictures->Write(extension, m_data.data(), m_data.size(), &why)
                                   : WriteNumberedFile(folder, extension, m_data.data(), m_data.size());
    // a page without a picture it should show is no finished export
    if (!why.empty())
        throw CFileWriteError(folder, why);
    // An empty name without a reason gives an empty result and no exception. Only the shared set
    // can fill `why`, so a write outside it never ends the export here.
    if (name.empty())
        return wxString();
    // The link uses the absolute folder, the preview a path relative to the page, so previews
    // survive moving the page together with its folder.
    return HtmlLinkOrText(wxS("file://") + folder + wxS("/") + name,
                          wxS("<img width=\"50\" src=\"") + Html(target.GetFullName() + wxS("_images/") + name) +
                              wxS("\">"));
}

// Fills the object without resetting it: fields the element does not name keep their values, and a
// false result can leave texts already changed. Start from a fresh picture.
bool CItemImage::ReadXml(const CXmlNode* node, uint64_t maxDataBytes)
{
    if (!node)
        return false;
    // the data as the document holds it: a picture's worth of Base64 is measured and decoded
    // where it lies, never copied
    std::string_view data;
    for (const CXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != XmlNodeType::Element)
            continue;
        // Only an element with exactly one child is taken, which skips empty elements and those
        // with nested content.
        const CXmlNode* only = child->GetChildren();
        if (!only || only->GetNext())
            continue;
        const wxString name = child->GetName().Lower();
        if (name == wxS("data")) {
            const std::string_view text = only->GetUtf8Content();
            // Blank data counts as none and does not replace data found earlier.
            if (text.find_first_not_of(" \t\n\v\f\r") != std::string_view::npos)
                data = text;
            continue;
        }
        // the parser has resolved the entities already
        wxString text = only->GetContent();
        text.Trim(true).Trim(false);
        if (text.empty())
            continue;
        // When an element is repeated, the last one that is not blank wins. Sizes such as "Width"
        // or "BufferSize" match no branch and are ignored, as they follow from the bytes.
        if (name == wxS("title"))
            m_title = text;
        else if (name == wxS("type"))
            m_type = ParseLeadingInt(text);
        else if (name == wxS("copyrights"))
            m_copyrights = text;
        else if (name == wxS("comments"))
            m_comments = text;
        else if (name == wxS("url"))
            m_url = text;
        else if (name == wxS("view"))
            m_view = text;
        else if (name == wxS("specimen"))
            m_specimen = IsYesText(text) ? 1 : 0;
        else if (name == wxS("sample"))
            m_sample = IsYesText(text) ? 1 : 0;
        else if (name == wxS("link"))
            m_isLink = IsYesText(text) ? 1 : 0;
    }
    // A link is kept by its path: its bytes come from the file when needed and are never stored,
    // so data sent along with it is not taken, and its format is its path's, as when the file is read.
    if (IsLink()) {
        // Decided after the loop, so the order of "Link", "URL" and "Data" in the element does not
        // matter. Without a path there is no file to read later, so the link is refused.
        m_type = GetImageFormatFromExtension(GetPathExtension(m_url));
        return !m_url.empty();
    }
    // Anything the collection could hold comes back, an untitled picture or one of a format not
    // drawn here included; only bytes that cannot be had refuse the entry, and bytes past the
    // bound are refused by their text's length before anything is decoded. Base64 skips white
    // space, so line-wrapped data is measured without it.
    if (data.empty() || !Base64FitsBytes(data, maxDataBytes))
        return false;
    std::optional<std::vector<uint8_t>> bytes = Base64DecodeBytes(data);
    // The check before decoding goes by the text's length; this one counts the bytes really
    // decoded.
    if (!bytes || bytes->empty() || bytes->size() > maxDataBytes)
        return false;
    // The type may still be kPictureNone when the element named none; WriteTempFile then goes by
    // the format the decoder finds.
    SetData(std::move(*bytes), m_type);
    return true;
}

} // namespace vr
