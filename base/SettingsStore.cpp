#include "base/SettingsStore.h"

#include "base/AppContext.h"
#include "base/Cp1252.h"
#include "base/FileIO.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <map>
#include <set>

namespace vr {

namespace {

// A portable-mode text read gives at most this many characters, as the profile read's
// 5000-character buffer did.
constexpr size_t kPortableStringLimit = 4999;

bool IsBlank(wxUniChar c) { return c == ' ' || c == '\t'; }

wxString TrimBlanks(const wxString& s)
{
    size_t b = 0, e = s.length();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.Mid(b, e - b);
}

bool IsSectionLine(const wxString& trimmed) { return trimmed.StartsWith(wxS("[")); }

wxString SectionName(const wxString& trimmed)
{
    const int close = trimmed.Find(']');
    return close == wxNOT_FOUND ? trimmed.Mid(1) : trimmed.Mid(1, close - 1);
}

// The profile functions drop one pair of quotes around a value; a written value that would
// lose blanks or quotes that way is quoted, so it reads back as it was written.
wxString UnquoteValue(const wxString& raw)
{
    wxString v = TrimBlanks(raw);
    if (v.length() >= 2 && ((v[0] == '"' && v.Last() == '"') || (v[0] == '\'' && v.Last() == '\'')))
        v = v.Mid(1, v.length() - 2);
    return v;
}

wxString QuoteValueIfNeeded(const wxString& v)
{
    if (v.empty())
        return v;
    const wxUniChar first = v[0], last = v.Last();
    if (IsBlank(first) || IsBlank(last) || first == '"' || first == '\'' || last == '"' || last == '\'')
        return wxS("\"") + v + wxS("\"");
    return v;
}

// A value holding a line break cannot stand on its key's line as it is: it would end the line
// and the rest would read as keys or sections of their own. Such a value is stored as the marker
// followed by the value with "\\", "\\r" and "\\n" for backslash, CR and LF. Every other value is
// stored as it is, backslashes included (a Windows path reads as before), unless it begins with
// the marker, which no value written by earlier versions begins with in practice; a value that
// does is escaped too, so it reads back whole.
const wxString kEscapedMarker = wxS("\\~");

bool NeedsEscape(const wxString& v)
{
    return v.find_first_of(wxS("\r\n")) != wxString::npos || v.StartsWith(kEscapedMarker);
}

wxString EscapeValue(const wxString& v)
{
    if (!NeedsEscape(v))
        return v;
    wxString out = kEscapedMarker;
    for (wxString::const_iterator it = v.begin(); it != v.end(); ++it) {
        switch ((*it).GetValue()) {
        case '\\':
            out += wxS("\\\\");
            break;
        case '\r':
            out += wxS("\\r");
            break;
        case '\n':
            out += wxS("\\n");
            break;
        default:
            out += *it;
        }
    }
    return out;
}

// The reverse; a value without the marker is returned as it is. An unknown escape keeps its
// backslash.
wxString UnescapeValue(const wxString& stored)
{
    if (!stored.StartsWith(kEscapedMarker))
        return stored;
    wxString out;
    const size_t n = stored.length();
    for (size_t i = kEscapedMarker.length(); i < n; ++i) {
        const wxUniChar c = stored[i];
        if (c != '\\' || i + 1 == n) {
            out += c;
            continue;
        }
        const wxUniChar next = stored[i + 1];
        if (next == '\\')
            out += '\\';
        else if (next == 'r')
            out += '\r';
        else if (next == 'n')
            out += '\n';
        else {
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

// Section and key names come from the program, but a few are data (a status name): a name that
// would end its line, or read back as another section or key, is not written.
bool IsWritableName(const wxString& section, const wxString& key)
{
    if (section.find_first_of(wxS("\r\n]")) != wxString::npos || key.find_first_of(wxS("\r\n=")) != wxString::npos)
        return false;
    const wxString k = TrimBlanks(key);
    return !TrimBlanks(section).empty() && !k.empty() && k[0] != '[' && k[0] != ';';
}

// The integer read of the profile functions: a leading number in decimal (or 0x hex), 0 when
// the value has none.
int ParseProfileInt(const wxString& value)
{
    const std::string s = ToUtf8(TrimBlanks(value));
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    unsigned long long v = 0;
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        for (; i < s.size() && isxdigit(static_cast<unsigned char>(s[i])); ++i) {
            const char c = s[i];
            v = v * 16 + (isdigit(static_cast<unsigned char>(c)) ? c - '0' : (tolower(c) - 'a' + 10));
            if (v > 0xFFFFFFFFull)
                v = 0xFFFFFFFFull;
        }
    } else {
        for (; i < s.size() && isdigit(static_cast<unsigned char>(s[i])); ++i) {
            v = v * 10 + static_cast<unsigned>(s[i] - '0');
            if (v > 0xFFFFFFFFull)
                v = 0xFFFFFFFFull;
        }
    }
    // negated as 32 bits wrap, so "-2147483648" is the smallest int rather than an overflow
    const uint32_t bits = static_cast<uint32_t>(v);
    return static_cast<int32_t>(negative ? 0u - bits : bits);
}

// Section and key names as the file spells them, compared without regard to case.
struct Name
{
    wxString section;
    wxString key;
};

struct NameRef
{
    const wxString& section;
    const wxString& key;
};

struct NameLess
{
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const
    {
        const int bySection = a.section.CmpNoCase(b.section);
        return bySection != 0 ? bySection < 0 : a.key.CmpNoCase(b.key) < 0;
    }
};

struct NoCaseLess
{
    bool operator()(const wxString& a, const wxString& b) const { return a.CmpNoCase(b) < 0; }
};

} // namespace

struct CSettingsStore::Impl
{
    bool configured = false;
    bool portable = false;
    wxString path;
    // The file as lines, reread when it changes on disk.
    std::vector<wxString> lines;
    bool loaded = false;
    // A file that is there but was not read (too large, a folder, a pipe) is never written over,
    // nor one a write would take past kMaxFileBytes: the lines are this run's settings, kept in
    // memory only, until the file changes on disk.
    bool refused = false;
    struct timespec mtime {};
    off_t size = -1;
    ino_t inode = 0;
    int holds = 0;
    bool checkedInHold = false;
    // the pass in which the file was last looked at
    unsigned checkedPass = 0;
    // every key's value as a lookup reads it: the first section of a name, its first key
    std::map<Name, wxString, NameLess> values;

    // A write always looks at the disk, so it never writes over a change made outside.
    void Refresh(unsigned pass, bool forWrite = false)
    {
        if (loaded && !forWrite && ((holds > 0 && checkedInHold) || (pass != 0 && pass == checkedPass)))
            return;
        checkedInHold = holds > 0;
        checkedPass = pass;
        struct stat st {};
        const bool exists = ::stat(NativePath(path).c_str(), &st) == 0;
        if (loaded) {
            if (!exists && size == -1)
                return;
            if (exists && SameStamp(st))
                return;
        }
        lines.clear();
        values.clear();
        loaded = true;
        refused = false;
        size = -1;
        std::string bytes;
        // what cannot be read, no file or one too large to be a settings file, gives the defaults
        if (!exists)
            return;
        TakeStamp(st);
        if (ReadWholeFileUpTo(path, kMaxFileBytes, bytes) != FileReadResult::Read) {
            refused = true;
            return;
        }
        const wxString text = DecodeTextFile(bytes);
        size_t start = 0;
        const size_t n = text.length();
        for (size_t i = 0; i <= n; ++i) {
            if (i == n || text[i] == '\n') {
                wxString line = text.Mid(start, i - start);
                if (!line.empty() && line.Last() == '\r')
                    line.RemoveLast();
                if (i < n || !line.empty())
                    lines.push_back(line);
                start = i + 1;
            }
        }
        Index();
    }

    bool SameStamp(const struct stat& st) const
    {
        return st.st_size == size && st.st_ino == inode && st.st_mtim.tv_sec == mtime.tv_sec &&
               st.st_mtim.tv_nsec == mtime.tv_nsec;
    }

    void TakeStamp(const struct stat& st)
    {
        size = st.st_size;
        mtime = st.st_mtim;
        inode = st.st_ino;
    }

    void Index()
    {
        values.clear();
        std::set<wxString, NoCaseLess> sections;
        const wxString* section = nullptr;
        for (const wxString& line : lines) {
            const wxString t = TrimBlanks(line);
            if (IsSectionLine(t)) {
                // a section named again later is not read
                const auto [at, first] = sections.insert(TrimBlanks(SectionName(t)));
                section = first ? &*at : nullptr;
                continue;
            }
            const int eq = t.Find('=');
            if (!section || eq == wxNOT_FOUND || t.StartsWith(wxS(";")))
                continue;
            values.emplace(Name{*section, TrimBlanks(t.Left(eq))}, UnescapeValue(UnquoteValue(t.Mid(eq + 1))));
        }
    }

    // Index of the section's header line, or -1.
    int FindSection(const wxString& section) const
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            const wxString t = TrimBlanks(lines[i]);
            if (IsSectionLine(t) && TrimBlanks(SectionName(t)).IsSameAs(section, false))
                return static_cast<int>(i);
        }
        return -1;
    }

    // Index of the key's line inside the section starting at `header`, or -1; `end` gets the
    // index after the section's last non-blank line.
    int FindKey(int header, const wxString& key, size_t& end) const
    {
        end = header + 1;
        for (size_t i = header + 1; i < lines.size(); ++i) {
            const wxString t = TrimBlanks(lines[i]);
            if (IsSectionLine(t))
                break;
            if (!t.empty())
                end = i + 1;
            const int eq = t.Find('=');
            if (eq == wxNOT_FOUND || t.StartsWith(wxS(";")))
                continue;
            if (TrimBlanks(t.Left(eq)).IsSameAs(key, false))
                return static_cast<int>(i);
        }
        return -1;
    }

    bool Save()
    {
        wxString text;
        for (const wxString& l : lines) {
            text += l;
            text += '\n';
        }
        // Written as UTF-8 with LF line ends, a file may come out longer than it was read (one in
        // Windows-1252 with accented letters). A file the next start would refuse is not written:
        // the file stays as it is and, as for one not read, this run keeps its settings in memory.
        const std::string bytes = ToUtf8(text);
        if (bytes.size() > kMaxFileBytes) {
            refused = true;
            return false;
        }
        const wxFileName fn(path);
        if (!fn.GetPath().empty() && !wxFileName::DirExists(fn.GetPath()))
            wxFileName::Mkdir(fn.GetPath(), 0700, wxPATH_MKDIR_FULL);
        if (!WriteFileAtomically(path, bytes))
            return false;
        // the lines are what the file now holds: only its new stamp is needed
        struct stat st {};
        if (::stat(NativePath(path).c_str(), &st) == 0)
            TakeStamp(st);
        else
            loaded = false;
        return true;
    }
};

CSettingsStore& CSettingsStore::Get()
{
    static CSettingsStore store;
    return store;
}

CSettingsStore::CSettingsStore() : m(std::make_unique<Impl>()) {}
CSettingsStore::~CSettingsStore() = default;

wxString CSettingsStore::UserSettingsPath()
{
    wxString base;
    if (!wxGetEnv(wxS("XDG_CONFIG_HOME"), &base) || base.empty() || !wxFileName(base).IsAbsolute())
        base = wxFileName::GetHomeDir() + wxS("/.config");
    wxFileName fn(base, wxString());
    fn.AppendDir(wxS("vandrel"));
    fn.SetFullName(wxS("settings.ini"));
    return fn.GetFullPath();
}

void CSettingsStore::Configure(bool portable, const wxString& iniPath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m->configured = true;
    m->portable = portable;
    m->path = portable ? iniPath : UserSettingsPath();
    m->loaded = false;
    m->lines.clear();
    m->values.clear();
}

void CSettingsStore::ConfigureFromContext()
{
    Configure(AppContext().portable, AppContext().iniPath);
}

void CSettingsStore::EnsureConfigured()
{
    if (!m->configured) {
        m->configured = true;
        m->portable = AppContext().portable;
        m->path = m->portable ? AppContext().iniPath : UserSettingsPath();
    }
}

bool CSettingsStore::IsPortable() const { return m->portable; }
wxString CSettingsStore::GetPath() const { return m->path; }

void CSettingsStore::NextPass()
{
    // 0 stays the mark of a store never paced
    if (++m_pass == 0)
        ++m_pass;
}

void CSettingsStore::Hold()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m->holds++ == 0)
        m->checkedInHold = false;
}

void CSettingsStore::Release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m->holds > 0)
        --m->holds;
}

bool CSettingsStore::Lookup(const wxString& section, const wxString& key, wxString& value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    EnsureConfigured();
    m->Refresh(m_pass.load());
    const auto it = m->values.find(NameRef{section, key});
    if (it == m->values.end())
        return false;
    value = it->second;
    return true;
}

std::vector<wxString> CSettingsStore::GetSettingKeys(const wxString& section)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    EnsureConfigured();
    m->Refresh(m_pass.load());
    std::vector<wxString> keys;
    const wxString none;
    for (auto it = m->values.lower_bound(NameRef{section, none});
         it != m->values.end() && it->first.section.IsSameAs(section, false); ++it)
        keys.push_back(it->first.key);
    return keys;
}

bool CSettingsStore::Write(const wxString& section, const wxString& key, const wxString& value)
{
    return WriteSettingStrings(section, {{key, value}});
}

bool CSettingsStore::WriteSettingStrings(const wxString& section,
                                         const std::vector<std::pair<wxString, wxString>>& entries)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    EnsureConfigured();
    if (m->path.empty())
        return false;
    for (const auto& [key, value] : entries)
        if (!IsWritableName(section, key))
            return false;
    m->Refresh(m_pass.load(), true);
    bool changed = false;
    for (const auto& [key, value] : entries)
        changed |= Put(section, key, value);
    if (!changed)
        return true;
    m->Index();
    if (m->refused)
        return false;
    // each save is written through to the disk: only a change is worth one
    return m->Save();
}

bool CSettingsStore::Put(const wxString& section, const wxString& key, const wxString& value)
{
    const wxString stored = QuoteValueIfNeeded(EscapeValue(value));
    const wxString entry = key + wxS("=") + stored;
    const int header = m->FindSection(section);
    if (header < 0) {
        if (!m->lines.empty() && !TrimBlanks(m->lines.back()).empty())
            m->lines.push_back(wxString());
        m->lines.push_back(wxS("[") + section + wxS("]"));
        m->lines.push_back(entry);
        return true;
    }
    size_t end;
    const int line = m->FindKey(header, key, end);
    if (line < 0) {
        m->lines.insert(m->lines.begin() + static_cast<long>(end), entry);
        return true;
    }
    // keep the key as it is spelled in the file
    const wxString t = TrimBlanks(m->lines[line]);
    const wxString replaced = TrimBlanks(t.Left(t.Find('='))) + wxS("=") + stored;
    if (replaced == m->lines[line])
        return false;
    m->lines[line] = replaced;
    return true;
}

int CSettingsStore::GetSettingInt(const wxString& section, const wxString& key, int def)
{
    wxString v;
    return Lookup(section, key, v) ? ParseProfileInt(v) : def;
}

int CSettingsStore::GetSettingIntByIndex(const wxString& section, int index, int def)
{
    return GetSettingInt(section, wxString::Format(wxS("%d"), index), def);
}

bool CSettingsStore::GetSettingBool(const wxString& section, const wxString& key, bool def)
{
    return GetSettingInt(section, key, def ? 1 : 0) != 0;
}

wxString CSettingsStore::GetSettingString(const wxString& section, const wxString& key, const wxString& def)
{
    wxString v;
    if (!Lookup(section, key, v))
        return def;
    if (IsPortable() && v.length() > kPortableStringLimit)
        v.Truncate(kPortableStringLimit);
    return v;
}

bool CSettingsStore::WriteSettingInt(const wxString& section, const wxString& key, int value)
{
    return Write(section, key, wxString::Format(wxS("%d"), value));
}

bool CSettingsStore::WriteSettingIntByIndex(const wxString& section, int index, int value)
{
    return WriteSettingInt(section, wxString::Format(wxS("%d"), index), value);
}

bool CSettingsStore::WriteSettingBool(const wxString& section, const wxString& key, bool value)
{
    return WriteSettingInt(section, key, value ? 1 : 0);
}

bool CSettingsStore::WriteSettingString(const wxString& section, const wxString& key, const wxString& value)
{
    return Write(section, key, value);
}

} // namespace vr
