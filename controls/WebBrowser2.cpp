#include "controls/WebBrowser2.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"
#include "model/HtmlTemplate.h"

#include <wx/base64.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/mstream.h>
#include <wx/uri.h>

namespace vr {

namespace {

// Pictures of a rendered page come as "data:" addresses (thumbnails), which wx's file system
// does not read by itself.
class CDataAddressHandler : public wxFileSystemHandler
{
public:
    bool CanOpen(const wxString& location) override { return GetProtocol(location).IsSameAs(wxS("data"), false); }

    wxFSFile* OpenFile(wxFileSystem&, const wxString& location) override
    {
        const int comma = location.Find(',');
        if (comma == wxNOT_FOUND)
            return nullptr;
        wxString head = location.Mid(5, comma - 5);
        const wxString payload = location.Mid(comma + 1);
        const bool base64 = head.Lower().EndsWith(wxS(";base64"));
        if (base64)
            head.Truncate(head.length() - 7);
        wxMemoryBuffer bytes;
        if (base64) {
            bytes = wxBase64Decode(payload, wxBase64DecodeMode_Relaxed);
            if (bytes.IsEmpty())
                return nullptr;
        } else {
            const wxScopedCharBuffer utf8 = wxURI::Unescape(payload).utf8_str();
            bytes.AppendData(utf8.data(), utf8.length());
        }
        const wxString mime = head.BeforeFirst(';');
        auto* stream = new wxMemoryInputStream(bytes.GetData(), bytes.GetDataLen());
        // the stream reads from the buffer, which the file keeps with it
        struct CHolder : wxFSFile
        {
            CHolder(wxInputStream* s, const wxString& loc, const wxString& type, const wxMemoryBuffer& b)
                : wxFSFile(s, loc, type, wxString(), wxDateTime()), buffer(b) {}
            wxMemoryBuffer buffer;
        };
        return new CHolder(stream, location, mime.empty() ? wxString(wxS("text/plain")) : mime, bytes);
    }
};

void RegisterDataAddresses()
{
    static bool done = false;
    if (!done) {
        done = true;
        wxFileSystem::AddHandler(new CDataAddressHandler);
    }
}

} // namespace

CWebBrowser2::CWebBrowser2(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxHtmlWindow(parent, id, pos, size, style)
{
    RegisterDataAddresses();
    SetBorders(2);
}

bool CWebBrowser2::WriteHtml(const wxString& html)
{
    if (html == m_lastHtml && !html.empty())
        return false;
    m_lastHtml = html;
    SetPage(html);
    return true;
}

void CWebBrowser2::ShowFile(const wxString& path) { ReadPageFile(path, false); }

void CWebBrowser2::ShowProgramPage(const wxString& path) { ReadPageFile(path, true); }

void CWebBrowser2::ReadPageFile(const wxString& path, bool interfaceTexts)
{
    m_lastHtml.clear();
    // Read here rather than through LoadFile: wx asks the file's MIME type of the system's
    // type database, whose first reading costs more than the rest of a start.
    std::string bytes;
    if (path.empty() || !ReadWholeFile(path, bytes)) {
        SetPage(wxString());
        return;
    }
    // relative pictures and links are found beside the page, as LoadFile finds them
    m_FS->ChangePathTo(wxFileSystem::FileNameToURL(wxFileName(path)));
    const wxString page = DecodeTextFile(bytes);
    SetPage(interfaceTexts ? FillInterfaceTexts(page) : page);
}

void CWebBrowser2::ShowBlank()
{
    m_lastHtml.clear();
    SetPage(wxString());
}

bool CWebBrowser2::IsInternalAddress(const wxString& address)
{
    return address.length() >= 3 && address.Left(3).IsSameAs(wxS("vr:"), false);
}

void CWebBrowser2::FollowLink(const wxString& address)
{
    // After the click: a handler may rewrite the page whose cell was clicked.
    const LinkHandler& handler = IsInternalAddress(address) ? m_internal : m_external;
    if (!handler)
        return;
    CallAfter([this, address]() {
        const LinkHandler& h = IsInternalAddress(address) ? m_internal : m_external;
        if (h)
            h(address);
    });
}

void CWebBrowser2::OnLinkClicked(const wxHtmlLinkInfo& link) { FollowLink(link.GetHref()); }

wxHtmlOpeningStatus CWebBrowser2::OnOpeningURL(wxHtmlURLType type, const wxString& url, wxString* redirect) const
{
    const wxString scheme = url.BeforeFirst(':').Lower();
    if (url.Find(':') == wxNOT_FOUND || scheme == wxS("file") || scheme == wxS("data") || scheme == wxS("memory"))
        return wxHtmlWindow::OnOpeningURL(type, url, redirect);
    return wxHTML_BLOCK;
}

} // namespace vr
