#include "imaging/ItemPicture.h"

#include "base/AppContext.h"
#include "base/FileIO.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "imaging/ExifReport.h"
#include "model/ModelSettings.h"

#include <wx/defs.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace vr {

// A picture file is read up to four bytes for each pixel this library draws.
static_assert(kMaxPictureFileBytes == 4 * kMaxPicturePixels);

namespace {

constexpr unsigned kIdsFileUnreadable = 64243; // the file

IPictureClipboard g_silentClipboard;
IPictureClipboard* g_clipboard = &g_silentClipboard;

// What the records ask of a decoded picture, answered by this library.
class CDecodedPicture : public IDecodedPicture
{
public:
    explicit CDecodedPicture(CPicture picture) : m_picture(std::move(picture)) {}
    int GetWidth() const override { return m_picture.GetWidth(); }
    int GetHeight() const override { return m_picture.GetHeight(); }
    int GetFormat() const override { return m_picture.GetDecodedFormat(); }
    bool MakeThumbnail(int boxWidth, int boxHeight, int mode, int format, std::vector<uint8_t>& out) const override
    {
        return vr::MakeThumbnail(m_picture, boxWidth, boxHeight, NormalizeResampleMode(mode), format, out);
    }

private:
    CPicture m_picture;
};

class CPictureDecoder : public IPictureDecoder
{
public:
    std::unique_ptr<IDecodedPicture> Decode(std::span<const uint8_t> bytes, int format) const override
    {
        CPicture picture;
        if (picture.Decode(bytes.data(), bytes.size(), format) != PictureDecode::Ok)
            return nullptr;
        return std::make_unique<CDecodedPicture>(std::move(picture));
    }
};

} // namespace

// --- the clipboard

IPictureClipboard& PictureClipboard() { return *g_clipboard; }

void SetPictureClipboard(IPictureClipboard* clipboard) { g_clipboard = clipboard ? clipboard : &g_silentClipboard; }

bool IsBitmapOnClipboard() { return PictureClipboard().HasClipboardImage(); }

// --- one decoded picture

CItemPicture::CItemPicture(const CItemPicture& other) : m_image(other.m_image), m_decodeFailed(other.m_decodeFailed)
{
}

CItemPicture& CItemPicture::operator=(const CItemPicture& other)
{
    if (this != &other) {
        CItemPicture copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void CItemPicture::SetImage(const CItemImage& image)
{
    m_image = image;
    m_picture.Clear();
    m_decodeFailed = false;
}

bool CItemPicture::EnsureLoaded()
{
    if (m_picture.IsValid())
        return true;
    const bool hadData = m_image.HasData();
    if (!m_image.LoadData())
        return false;
    if (!hadData)
        m_decodeFailed = false; // a link's file read anew
    if (m_decodeFailed)
        return false;
    const std::span<const uint8_t> bytes = m_image.GetData();
    if (m_picture.Decode(bytes.data(), bytes.size(), m_image.GetType()) != PictureDecode::Ok) {
        m_picture.Clear();
        m_decodeFailed = true;
        return false;
    }
    return true;
}

bool CItemPicture::Draw(IPictureCanvas& canvas)
{
    if (!EnsureLoaded())
        return false;
    return canvas.DrawImage(m_picture.GetImage(), 0, 0, GetWidth(), GetHeight(), false);
}

bool CItemPicture::DrawFitted(IPictureCanvas& canvas, int boxWidth, int boxHeight)
{
    if (!EnsureLoaded() || GetWidth() == 0 || GetHeight() == 0)
        return false;
    CFittedRect fit;
    if (!FitPictureIntoBox(GetWidth(), GetHeight(), boxWidth, boxHeight, fit))
        return false;
    if (fit.width == GetWidth() && fit.height == GetHeight())
        return canvas.DrawImage(m_picture.GetImage(), fit.left, fit.top, fit.width, fit.height, false);
    const int mode = NormalizeResampleMode(ResampleMode());
    CPicture scaled;
    if (m_picture.Resample(fit.width, fit.height, mode, scaled))
        return canvas.DrawImage(scaled.GetImage(), fit.left, fit.top, fit.width, fit.height, false);
    return canvas.DrawImage(m_picture.GetImage(), fit.left, fit.top, fit.width, fit.height, true);
}

bool CItemPicture::RotateLeft() { return EnsureLoaded() && m_picture.RotateLeft(); }

bool CItemPicture::RotateRight() { return EnsureLoaded() && m_picture.RotateRight(); }

bool CItemPicture::CopyToClipboard() const
{
    return m_picture.IsValid() && PictureClipboard().SetClipboardImage(m_picture.GetImage());
}

wxString CItemPicture::GetInfoHtml(const wxString& heading) const
{
    return m_image.GetInfoHtml(heading, GetWidth(), GetHeight());
}

// --- pasting

bool PasteFromClipboard(CItemImage& image, wxString& info)
{
    IAppHost& host = AppHost();
    host.BeginProgress(12);
    struct EndProgress
    {
        ~EndProgress() { AppHost().EndProgress(); }
    } end;
    host.StepProgress(100);
    IPictureClipboard& clipboard = PictureClipboard();
    if (!clipboard.HasClipboardImage())
        return false;
    host.StepProgress(100);
    std::vector<uint8_t> bytes;
    int format = kPictureNone;
    if (!clipboard.GetClipboardPicture(bytes, format) || bytes.empty())
        return false;
    host.StepProgress(100);
    const bool pasted = PasteBytes(image, bytes, format, info);
    host.StepProgress(0);
    return pasted;
}

bool PasteBytes(CItemImage& image, std::span<const uint8_t> bytes, int format, wxString& info)
{
    // the readers and limits of a picture from a file: a damaged or huge picture is refused
    // before anything of its size is allocated
    CPicture picture;
    if (bytes.size() > kMaxPictureBytes || picture.Decode(bytes.data(), bytes.size(), format) != PictureDecode::Ok)
        return false;
    std::vector<uint8_t> png;
    if (!picture.Encode(kPicturePng, png))
        return false;
    // a pasted picture is kept in the collection, never as a link
    image.SetLink(false);
    image.SetData(std::move(png), kPicturePng);
    const wxString read = GetImageFormatDescription(picture.GetDecodedFormat()).BeforeFirst(' ');
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    // the rate is the stored bytes' share of the clipboard's bytes the report names above them
    const long long pasted = static_cast<long long>(bytes.size());
    const long long size = static_cast<long long>(image.GetData().size());
    info = wxString::Format(wxS("Clipboard data:\n\tImage size: %d x %d pixels\n\tFormat: %s\n\tData: %lld bytes\n\n"
                                "Inserted image in collection:\n\tFormat: PNG\n\tData: %lld bytes\n\tCompression rate: %s %%"),
                            width, height, read, pasted, size,
                            FormatFloat(static_cast<float>(static_cast<double>(size) * 100.0 / static_cast<double>(pasted))));
    return true;
}

// --- EXIF

bool GetExifReport(const CItemImage& image, wxString& text)
{
    const int type = image.GetType();
    if (!image.IsLink()) {
        const std::span<const uint8_t> bytes = image.GetData();
        return GetExifReport(type, bytes.data(), bytes.size(), text);
    }
    // a link is read from its file as it is now, up to its image data: that is all the report
    // reads, some kilobytes of a photo whatever the size of its file
    std::string bytes;
    if (type == kPictureJpeg) {
        const wxString path = ResolveLinkedPath(image.GetUrl());
        FileReadResult read = FileReadResult::Failed;
        for (uint64_t want = uint64_t(64) << 10; !path.empty();) {
            read = ReadFileStart(path, want, bytes);
            if (read != FileReadResult::TooLarge)
                break;
            const size_t needed = JpegHeadLength(bytes.data(), bytes.size());
            if (needed <= bytes.size() || want >= kMaxPictureFileBytes)
                break;
            want = std::min<uint64_t>(std::max<uint64_t>(needed, want * 2), kMaxPictureFileBytes);
        }
        // a missing file, a folder, a pipe or a device: no regular file to read; an empty one
        // holds no picture either
        if (read == FileReadResult::Failed || bytes.empty()) {
            text = GetWholeLangTextWith(kIdsFileUnreadable, {path.empty() ? image.GetUrl() : path});
            return false;
        }
    }
    return GetExifReport(type, bytes.data(), bytes.size(), text);
}

// --- the records' decoder

void InstallPictureDecoder()
{
    static const CPictureDecoder decoder;
    SetPictureDecoder(&decoder);
}

} // namespace vr
