#include "model/Attachment.h"

#include "base/AddressScheme.h"
#include "base/Archive.h"
#include "base/ExportedUtil.h"
#include "base/FileIO.h"
#include "base/FileUtil.h"
#include "base/NumberFormat.h"
#include "base/UrlLauncher.h"
#include "base/XmlWriter.h"
#include "model/HtmlTemplate.h"
#include "model/ModelSettings.h"

#include <wx/defs.h>
#include <wx/filefn.h>
#include <wx/filesys.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace vr {

namespace {

constexpr uint8_t kListVersion = 1;
constexpr uint8_t kFlagLink = 0;
constexpr uint8_t kFlagInserted = 1;
// The link record (version byte, three empty texts) and the content flag.
constexpr size_t kMinAttachmentRecord = 5;

const wxChar* const kFilter =
    wxS("Text Documents (*.doc; *.rtf; *.pdf; *.txt)|*.doc; *.rtf; *.pdf; *.txt|"
        "Executable files (*.exe; *.com)|*.exe; *.com; *.bat|"
        "Audio files (*.mp3; *.wav; *.ogg)|*.mp3; *.wav; *.ogg|"
        "Graphic files (*.jpg; *.png; *.gif; *.bmp)|*.jpg; *.jepg; *.png; *.gif; *.bmp; *.tiff|"
        "All files (*.*)|*.*");

AttachmentFileDialog& FileDialog()
{
    static AttachmentFileDialog dialog;
    return dialog;
}

wxString Html(const wxString& text)
{
    return MakeSafeXmlString(text);
}

// The local file a linked attachment names: a plain path, or the path of a "file:" address;
// empty for any other scheme, which OpenUrlEx opens (web and mail) or asks about.
wxString LocalPathOf(const wxString& url)
{
    const wxString scheme = AddressScheme(url);
    if (scheme.empty())
        return url;
    if (scheme != wxS("file"))
        return wxString();
    // wx knows the scheme in lower case only
    return wxFileSystem::URLToFileName(wxS("file:") + StripLeadingBlanks(url).Mid(5)).GetFullPath();
}

// The part of the path's last component after its last ".".
wxString PathExtension(const wxString& path)
{
    const wxString name = path.AfterLast('/');
    return name.Find('.') == wxNOT_FOUND ? wxString() : name.AfterLast('.');
}

// The first bytes of a regular file, as many as it has up to `size`.
size_t ReadHead(const wxString& path, uint8_t* head, size_t size)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return 0;
    const ssize_t n = ::read(fd, head, size);
    ::close(fd);
    return n > 0 ? static_cast<size_t>(n) : 0;
}

// Asks before a file that can run a program goes to the desktop; the default answer is no.
bool MayOpen(const wxString& extension, const uint8_t* head, size_t headSize, const wxString& name)
{
    if (!IsExecutableFileType(extension, head, headSize))
        return true;
    return UrlLauncher().Confirm(CUserMessage{msg::kOpenExecutableQuestion, name});
}

} // namespace

void SetAttachmentFileDialog(AttachmentFileDialog dialog)
{
    FileDialog() = std::move(dialog);
}

bool IsExecutableFileType(const wxString& extension, const uint8_t* head, size_t headSize)
{
    static const wxChar* const kTypes[] = {
        // shells and launchers of this desktop
        wxS("sh"), wxS("bash"), wxS("zsh"), wxS("ksh"), wxS("csh"), wxS("tcsh"), wxS("fish"),
        wxS("command"), wxS("desktop"), wxS("run"), wxS("bin"), wxS("out"), wxS("elf"),
        wxS("appimage"), wxS("so"), wxS("kdesktop"), wxS("service"), wxS("directory"),
        // packages and installers the desktop hands to its software installer
        wxS("deb"), wxS("rpm"), wxS("flatpak"), wxS("flatpakref"), wxS("flatpakrepo"), wxS("snap"),
        wxS("apk"), wxS("jnlp"),
        // interpreters' scripts and archives
        wxS("py"), wxS("pyw"), wxS("pyc"), wxS("pyo"), wxS("pyz"), wxS("pl"), wxS("pm"),
        wxS("rb"), wxS("php"), wxS("lua"), wxS("tcl"), wxS("js"), wxS("mjs"), wxS("cjs"),
        wxS("jar"), wxS("class"),
        // programs and scripts of other systems, which an emulator layer may run
        wxS("exe"), wxS("com"), wxS("bat"), wxS("cmd"), wxS("msi"), wxS("scr"), wxS("pif"),
        wxS("cpl"), wxS("dll"), wxS("ps1"), wxS("vbs"), wxS("vbe"), wxS("jse"), wxS("wsf"),
        wxS("wsh"), wxS("hta"), wxS("lnk"), wxS("reg"), wxS("app"), wxS("msp"), wxS("msix"),
        wxS("appx"), wxS("application"), wxS("gadget"), wxS("inf"), wxS("scf"),
        // office files that carry macros
        wxS("docm"), wxS("dotm"), wxS("xlsm"), wxS("xltm"), wxS("xlam"), wxS("xlsb"), wxS("pptm"),
        wxS("potm"), wxS("ppsm"), wxS("ppam"), wxS("sldm"),
        // modules, help files and consoles that run code of their own
        wxS("psm1"), wxS("psd1"), wxS("chm"), wxS("msc"),
        // disk images the desktop mounts, whose programs then start with a click
        wxS("iso"), wxS("img"), wxS("vhd"), wxS("vhdx"),
        // pages and drawings the browser opens with their scripts
        wxS("html"), wxS("htm"), wxS("xhtml"), wxS("xht"), wxS("shtml"), wxS("mht"), wxS("mhtml"),
        wxS("svg"), wxS("svgz"),
    };
    for (const wxChar* type : kTypes)
        if (extension.IsSameAs(type, false))
            return true;
    if (headSize >= 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0)
        return true;
    if (headSize >= 2 && (std::memcmp(head, "#!", 2) == 0 || std::memcmp(head, "MZ", 2) == 0))
        return true;
    return false;
}

// --- CAttachment

const std::vector<uint8_t>& CAttachment::GetData() const
{
    static const std::vector<uint8_t> none;
    return m_data ? *m_data : none;
}

void CAttachment::SetData(std::vector<uint8_t> data)
{
    m_data = std::make_shared<const std::vector<uint8_t>>(std::move(data));
}

void CAttachment::MoveFrom(CAttachment& other)
{
    if (&other == this)
        return;
    CWebLink::operator=(other);
    m_data = std::move(other.m_data);
    other.m_data.reset();
}

bool CAttachment::Differs(const CAttachment& other) const
{
    if (m_title != other.m_title || m_url != other.m_url || m_category != other.m_category)
        return true;
    if (GetSize() != other.GetSize())
        return true;
    // shared bytes are the same bytes
    return m_data != other.m_data && GetData() != other.GetData();
}

bool CAttachment::Serialize(CArchive& ar)
{
    if (!CWebLink::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        if (IsLinked()) {
            ar.WriteByte(kFlagLink);
        } else {
            ar.WriteByte(kFlagInserted);
            ar.WriteDWord(GetSize());
            ar.WriteBytes(GetData().data(), GetData().size());
        }
        return true;
    }
    m_data.reset();
    const uint8_t flag = ar.ReadByte();
    if (flag == kFlagLink)
        return true;
    if (flag != kFlagInserted)
        return false;
    const uint32_t size = ar.ReadDWord();
    // a damaged size must never decide how much is allocated
    if (size > ar.Remaining())
        return false;
    SetData(ar.ReadBlock(size));
    return true;
}

bool CAttachment::PickFile(bool link, CUserMessage* error, const ReadProgress& progress)
{
    m_url.clear();
    const AttachmentFileDialog& dialog = FileDialog();
    if (!dialog)
        return false;
    CFileOpenRequest request;
    request.title = link ? wxS("Add link to external file") : wxS("Insert attachment");
    request.filter = kFilter;
    request.filterIndex = LastAttachmentFilter();
    wxString path;
    int filterIndex = request.filterIndex;
    if (!dialog(request, path, filterIndex) || path.empty())
        return false;
    SetLastAttachmentFilter(filterIndex);

    const wxString name = path.AfterLast(wxFILE_SEP_PATH);
    m_title = name.Find('.', true) == wxNOT_FOUND ? name : name.BeforeLast('.');
    m_url = link ? path : name;
    m_data.reset();
    if (link)
        return true;

    // the record keeps the size in 32 bits: a larger file cannot be stored whole
    std::vector<uint8_t> bytes;
    const FileReadResult read = ReadWholeFileUpTo(path, UINT32_MAX, bytes, progress);
    if (read == FileReadResult::Cancelled)
        return false;
    if (read != FileReadResult::Read || bytes.empty()) {
        if (error)
            *error = CUserMessage{msg::kAttachmentUnreadable, m_url};
        return false;
    }
    SetData(std::move(bytes));
    return true;
}

CUserMessage CAttachment::Open() const
{
    if (IsLinked()) {
        const wxString local = LocalPathOf(m_url);
        if (local.empty())
            return CWebLink::Open();
        // the file's own name decides what the desktop does with it; the title's only when the
        // name has no extension
        wxString extension = PathExtension(local);
        if (extension.empty())
            extension = GetFileExtension();
        uint8_t head[4] = {};
        const size_t got = ReadHead(local, head, sizeof head);
        if (MayOpen(extension, head, got, m_url))
            UrlLauncher().OpenDocument(local);
        return CUserMessage();
    }
    const wxString extension = GetFileExtension();
    if (extension.empty())
        return CUserMessage{msg::kAttachmentNoExtension};
    const std::vector<uint8_t>& bytes = GetData();
    if (!MayOpen(extension, bytes.data(), bytes.size(), m_url.empty() ? m_title : m_url))
        return CUserMessage();
    // a folder of this process only, with a fresh name: nobody can plant or read the file, and
    // it is created without any execute bit
    const wxString path = CreateTempFileWithData(extension, bytes.data(), bytes.size());
    if (path.empty())
        return CUserMessage{msg::kAttachmentTempFile};
    // checked above: no second question
    UrlLauncher().OpenDocument(path);
    return CUserMessage();
}

wxString CAttachment::GetHtml() const
{
    wxString html = IsLinked() ? wxS("<h2>Link to file</h2>") : wxS("<h2>Attachment</h2>");
    html += wxS("<br><hr color=green><br><table>");
    if (!m_title.empty())
        html += wxS("<tr><td>Title:</td><td>") + Html(m_title) + wxS("</td></tr>");
    if (!m_category.empty())
        html += wxS("<tr><td>Category:</td><td>") + Html(m_category) + wxS("</td></tr>");
    if (!m_url.empty())
        html += wxS("<tr><td>Filename:</td><td>") + Html(m_url) + wxS("</td></tr>");
    if (!IsLinked())
        html += wxS("<tr><td>Size:</td><td>") + Html(FormatFileSize(GetSize())) + wxS("</td></tr>");
    html += wxS("</table><br><hr color=green><br>");
    html += wxS("<table><tr><td valign=\"top\"><font size=\"80%\">");
    html += wxS("<b>Double click</b> - open attachment with external application;<br>");
    html += wxS("<b>F2</b> - edit attachment properties;</font>");
    html += wxS("</td><td align=\"right\" valign=\"top\">");
    html += wxS("<a msg=\"");
    html += wxS("edit");
    html += wxS("\">edit</a>");
    html += wxS("</td></tr>");
    html += wxS("</table>");
    return html;
}

// --- CAttachments

CAttachments& CAttachments::operator=(const CAttachments& other)
{
    if (&other != this) {
        m_items.clear();
        AddAll(other);
    }
    return *this;
}

void CAttachments::RemoveAt(size_t i)
{
    if (i < m_items.size())
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
}

void CAttachments::AddUnique(const CAttachment& attachment)
{
    for (const CAttachment& a : m_items)
        if (a.Equals(attachment))
            return;
    m_items.push_back(attachment);
}

void CAttachments::AddTake(CAttachment& attachment)
{
    m_items.emplace_back();
    m_items.back().MoveFrom(attachment);
}

void CAttachments::AddAll(const CAttachments& other)
{
    if (&other == this)
        return;
    for (const CAttachment& a : other.m_items)
        AddUnique(a);
}

void CAttachments::RemoveAll(const CAttachments& other)
{
    if (&other == this) {
        m_items.clear();
        return;
    }
    for (const CAttachment& gone : other.m_items) {
        const auto it = std::find_if(m_items.begin(), m_items.end(),
                                     [&gone](const CAttachment& a) { return a.Equals(gone); });
        if (it != m_items.end())
            m_items.erase(it);
    }
}

bool CAttachments::Differs(const CAttachments& other) const
{
    if (m_items.size() != other.m_items.size())
        return true;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].Differs(other.m_items[i]))
            return true;
    return false;
}

bool CAttachments::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kListVersion);
        ar.WriteDWord(static_cast<uint32_t>(m_items.size()));
        for (CAttachment& a : m_items)
            if (!a.Serialize(ar))
                return false;
        return true;
    }
    try {
        if (ar.ReadByte() != kListVersion)
            return false;
        m_items.clear();
        const uint32_t count = ar.ReadDWord();
        ar.CheckCount(count, kMinAttachmentRecord);
        m_items.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            CAttachment a;
            if (!a.Serialize(ar))
                return false;
            m_items.push_back(std::move(a));
        }
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

bool CAttachments::ContainsText(const wxString& text, bool caseSensitive) const
{
    for (const CAttachment& a : m_items)
        if (a.ContainsText(text, caseSensitive))
            return true;
    return false;
}

bool CAttachments::ReplaceTags(CHtmlTemplate& tmpl) const
{
    const unsigned long linked = static_cast<unsigned long>(CountLinked());
    const unsigned long count = static_cast<unsigned long>(m_items.size());
    return tmpl.SetNumber(wxS("[attaches]"), count) &&
           tmpl.SetNumber(wxS("[attaches_linked]"), linked) &&
           tmpl.SetNumber(wxS("[attaches_inserted]"), count - linked);
}

int CAttachments::CountLinked() const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const CAttachment& a) { return a.IsLinked(); }));
}

void CAttachments::AddCategoriesTo(std::vector<wxString>& list) const
{
    for (const CAttachment& a : m_items) {
        const wxString& category = a.GetCategory();
        if (!category.empty() && std::find(list.begin(), list.end(), category) == list.end())
            list.push_back(category);
    }
}

} // namespace vr
