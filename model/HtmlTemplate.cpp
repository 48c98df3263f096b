#include "model/HtmlTemplate.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/ProgramDir.h"
#include "base/XmlWriter.h"
#include "model/FieldValue.h"
#include "model/ItemDate.h"
#include "model/ItemPrices.h"
#include "model/RichComment.h"

#include <wx/dir.h>
#include <wx/wxcrt.h>

#include <algorithm>

namespace vr {

namespace {


} // namespace

void CHtmlTemplate::Append(const CHtmlTemplate& other)
{
    m_text += other.m_text;
    m_mode = other.m_mode;
}

bool CHtmlTemplate::CutBlock(const wxString& name, CHtmlTemplate& before, CHtmlTemplate& inner,
                             CHtmlTemplate& after) const
{
    const wxString open = wxS("<!--<") + name + wxS(">-->");
    const wxString close = wxS("<!--</") + name + wxS(">-->");
    const int a = m_text.Find(open);
    const int b = m_text.Find(close);
    before.m_mode = inner.m_mode = after.m_mode = m_mode;
    if (a == wxNOT_FOUND || b == wxNOT_FOUND)
        return false;
    const size_t innerStart = a + open.length();
    before.SetText(m_text.Left(a));
    inner.SetText(b >= static_cast<int>(innerStart) ? m_text.Mid(innerStart, b - innerStart) : wxString());
    after.SetText(m_text.Mid(b + close.length()));
    before.m_pos = inner.m_pos = after.m_pos = 0;
    return true;
}

wxString CHtmlTemplate::GetText(bool tidy)
{
    if (tidy)
        m_text = Tidy(m_text);
    return m_text;
}

void CHtmlTemplate::Clear()
{
    m_text.clear();
    m_pos = 0;
    m_mode = ModeHtml;
}

bool CHtmlTemplate::HasKeyAhead(const wxString& key) const
{
    if (m_pos < 0)
        return false;
    return m_text.find(key, static_cast<size_t>(m_pos)) != wxString::npos;
}

bool CHtmlTemplate::FillRaw(const wxString& key, const wxString& value)
{
    if (m_pos < 0)
        return false;
    const size_t start = m_text.find('[', static_cast<size_t>(m_pos));
    if (start == wxString::npos) {
        m_pos = -1;
        return false;
    }
    m_pos = static_cast<long>(start);
    const wxString lower = key.Lower();
    const wxString upper = key.Upper();
    // One pass, left to right: each occurrence is replaced once and the inserted text is never
    // searched again, so a value holding its own key cannot make the text grow.
    if (!lower.empty()) {
        wxString out;
        out.reserve(m_text.length());
        out += m_text.Left(start);
        size_t i = start;
        const size_t n = m_text.length();
        while (i < n) {
            const size_t next = m_text.find('[', i);
            if (next == wxString::npos) {
                out += m_text.Mid(i);
                break;
            }
            out += m_text.Mid(i, next - i);
            if (m_text.compare(next, lower.length(), lower) == 0) {
                out += value;
                i = next + lower.length();
            } else if (m_text.compare(next, upper.length(), upper) == 0) {
                out += value;
                i = next + upper.length();
            } else {
                out += '[';
                i = next + 1;
            }
        }
        m_text.swap(out);
    }
    const size_t again = m_text.find('[', static_cast<size_t>(m_pos));
    m_pos = again == wxString::npos ? -1 : static_cast<long>(again);
    return m_pos >= 0;
}

wxString CHtmlTemplate::PrepareHtmlValue(const wxString& text)
{
    if (text.empty())
        return text;
    wxString v = MakeSafeXmlString(text);
    v.Replace(wxS("\r\n"), wxS("<br>"));
    v.Replace(wxS("\r"), wxS("<br>"));
    v.Replace(wxS("\n"), wxS("<br>"));
    v.Replace(wxS("(tm)"), wxS("&#153;"));
    v.Replace(wxS("(TM)"), wxS("&#153;"));
    v.Replace(wxS("(c)"), wxS("&#169;"));
    v.Replace(wxS("(C)"), wxS("&#169;"));
    v.Replace(wxS("(r)"), wxS("&#174;"));
    v.Replace(wxS("(R)"), wxS("&#174;"));
    return v;
}

bool CHtmlTemplate::SetValue(const wxString& key, const wxString& text)
{
    switch (m_mode) {
    case ModeHtml:
    case ModeHtmlAlt:
        return FillRaw(key, PrepareHtmlValue(text));
    case ModeRaw:
        return FillRaw(key, text);
    default:
        return true;
    }
}

bool CHtmlTemplate::ClearValue(const wxString& key) { return FillRaw(key, wxString()); }

bool CHtmlTemplate::SetHtml(const wxString& key, const wxString& html) { return FillRaw(key, html); }

bool CHtmlTemplate::SetNumber(const wxString& key, unsigned long count)
{
    return FillRaw(key, wxString::Format(wxS("%lu"), count));
}

bool CHtmlTemplate::ReplaceTagNumber(const wxString& key, int value)
{
    return FillRaw(key, wxString::Format(wxS("%d"), value));
}

bool CHtmlTemplate::SetYesNo(const wxString& key, bool flag)
{
    return FillRaw(key, flag ? GetYesText() : GetNoText());
}

bool CHtmlTemplate::SetFieldValue(const wxString& key, const CFieldValue& value)
{
    return SetValue(key, value.GetText());
}

bool CHtmlTemplate::SetDate(const wxString& key, const CItemDate& date)
{
    return FillRaw(key, m_mode == ModeHtml || m_mode == ModeHtmlAlt ? date.FormatHtml() : date.Format());
}

bool CHtmlTemplate::SetRichText(const wxString& key, const CRichComment& comment)
{
    if (m_pos < 0 || m_text.find('[', static_cast<size_t>(m_pos)) == wxString::npos) {
        m_pos = -1;
        return false;
    }
    if (!HasKeyAhead(key))
        return true;
    switch (m_mode) {
    case ModeHtml:
    case ModeHtmlAlt:
        return FillRaw(key, comment.GetHtml());
    case ModeRaw:
        return FillRaw(key, comment.GetSummary());
    default:
        return true;
    }
}

bool CHtmlTemplate::ReplaceTagPercent(const wxString& key, double part, double total)
{
    if (total == 0.0)
        return ClearValue(key);
    return FillRaw(key, FormatPercent(static_cast<float>(part * 100.0 / total)));
}

bool CHtmlTemplate::ReplaceTagRatio(const wxString& key, float a, float b)
{
    if (b == 0.0f)
        return ClearValue(key);
    return FillRaw(key, FormatFloat(a / b, 2));
}

bool CHtmlTemplate::ReplaceTagPrice(const wxString& key, float amount, float divisor)
{
    const wxString emptyText = GetEmptyPriceText();
    const wxString text = divisor != 0.0f ? FormatPrice(amount / divisor, emptyText, 2) : emptyText;
    return FillRaw(key, m_mode == ModeHtml || m_mode == ModeHtmlAlt ? MakeSafeXmlString(text) : text);
}

wxString CHtmlTemplate::Tidy(const wxString& text)
{
    wxString s = text;
    s.Replace(wxS("()"), wxString());
    s.Replace(wxS("(-)"), wxString());
    s.Replace(wxS("(n/a)"), wxString());
    s.Replace(wxS("(N/A)"), wxString());
    s.Replace(wxS("  "), wxS(" "));
    s.Replace(wxS(", ("), wxS(" ("));
    s.Trim(true).Trim(false);
    size_t b = 0, e = s.length();
    while (b < e && s[b] == ',')
        ++b;
    while (e > b && s[e - 1] == ',')
        --e;
    return s.Mid(b, e - b);
}

// --- view templates

CViewTemplateList& CViewTemplateList::Program()
{
    static CViewTemplateList list;
    return list;
}

wxString CViewTemplateList::GetFolder()
{
    return GetProgramDir() + wxS("viewtemplates") + wxFILE_SEP_PATH + wxS("collectible") + wxFILE_SEP_PATH;
}

namespace {

// The "[section]" of a view template file with its "Title" and "Description", read the way
// the profile functions read them (first section of the name, keys and values trimmed).
void ReadTemplateSection(const wxString& path, const wxString& section, wxString& title,
                         wxString& description)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return;
    const wxString text = DecodeTextFile(bytes);
    bool inSection = false, seen = false, haveTitle = false, haveDescription = false;
    size_t start = 0;
    const size_t n = text.length();
    for (size_t i = 0; i <= n; ++i) {
        if (i < n && text[i] != '\n')
            continue;
        wxString line = text.Mid(start, i - start);
        start = i + 1;
        line.Trim(true).Trim(false);
        if (line.StartsWith(wxS("[")) && line.Find(']') != wxNOT_FOUND) {
            if (inSection)
                break;
            const wxString name = line.Mid(1, line.Find(']') - 1).Trim(true).Trim(false);
            inSection = !seen && name.IsSameAs(section, false);
            seen = seen || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const int eq = line.Find('=');
        if (eq == wxNOT_FOUND)
            continue;
        const wxString key = line.Left(eq).Trim(true);
        const wxString value = line.Mid(eq + 1).Trim(false);
        if (!haveTitle && key.IsSameAs(wxS("Title"), false)) {
            title = value.Left(99);
            haveTitle = true;
        } else if (!haveDescription && key.IsSameAs(wxS("Description"), false)) {
            description = value.Left(299);
            haveDescription = true;
        }
    }
}

} // namespace

bool CViewTemplateList::Load()
{
    m_entries.clear();
    const wxString section = IsInterfaceLanguageActive() ? GetInterfaceLanguage() : wxString(wxS("English"));
    const wxString folder = GetFolder();
    if (!wxDir::Exists(folder))
        return true;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return true;
    std::vector<wxString> files;
    wxString name;
    for (bool ok = dir.GetFirst(&name, wxS("*.html"), wxDIR_FILES); ok; ok = dir.GetNext(&name))
        if (name.Find(wxS(".temporary.html")) == wxNOT_FOUND)
            files.push_back(name);
    std::sort(files.begin(), files.end());
    for (const wxString& file : files) {
        if (m_entries.size() >= kMaxEntries)
            break;
        CViewTemplate entry;
        entry.fileName = file;
        ReadTemplateSection(folder + file, section, entry.title, entry.description);
        if (entry.title.empty()) {
            const int dot = file.Find('.');
            entry.title = dot == wxNOT_FOUND ? file : file.Left(dot);
            if (!entry.title.empty())
                entry.title[0] = wxToupper(entry.title[0]);
            entry.title.Replace(wxS("_"), wxS(" "));
            entry.title.Replace(wxS("%20"), wxS(" "));
        }
        m_entries.push_back(entry);
    }
    return true;
}

void CViewTemplateList::Reload()
{
    m_entries.clear();
    Load();
}

} // namespace vr
