/*
 * Supplies interface texts by numeric id, from the active language file or else from the built-in
 * string table. The active language, its path and the parsed file sit in one shared LanguageState.
 * LoadString maps the id to a section, ActiveValue makes the key and ReadLangFileValue fetches the
 * raw value under a lock; then the escapes are decoded. SetInterfaceLanguage changes only name and
 * path: the cache follows at the next lookup, while the Yes and No words stay until
 * LoadYesNoStrings runs again.
 */
#include "base/LangString.h"

#include "base/IniFile.h"
#include "base/ProgramDir.h"
#include "base/Settings.h"
#include "res/StringTable.h"

#include <wx/dir.h>
#include <wx/wxcrt.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace vr {

namespace {

const wxString kMissingMarker = wxS("_vr_def_ini_value");
constexpr size_t kValueBuffer = 300;

struct LanguageState
{
    wxString name;
    wxString path;
    // A title a search makes on several threads may read the language file: the cache loads
    // under the lock.
    std::mutex cacheLock;
    CIniFile cache{4};
    wxString yes = wxS("Yes");
    wxString no = wxS("No");
};

LanguageState& State()
{
    static LanguageState state;
    return state;
}

struct SectionRange
{
    unsigned first, last;
    const wchar_t* section;
};

// Both ends of a range belong to it. The table is searched from the top, so it needs no order. An
// id in a gap, such as 12037, falls to "MenuItems".
const SectionRange kSections[] = {
    {12009, 12036, L"StatusBarPane"}, {12050, 12054, L"BarButtons"},
    {12070, 12085, L"Buttons"},       {12087, 12091, L"Buttons"},
    {12100, 12105, L"DlgAbout"},      {12201, 12210, L"DlgFind"},
    {12301, 12305, L"BarImages"},     {12401, 12405, L"DlgNew"},
    {12450, 12459, L"DlgContainer"},  {12501, 12516, L"Collectibles"},
    {12601, 12639, L"DlgOptions"},    {13707, 13726, L"DlgOptions"},
    {12700, 12700, L"Tree"},          {12703, 12733, L"Tree"},
    {12800, 12800, L"InfoBar"},       {12803, 12833, L"InfoBar"},
    {12901, 12905, L"DlgSettings"},   {12907, 12916, L"DlgSettings"},
    {12919, 13019, L"DlgSettings"},   {13625, 13626, L"DlgSettings"},
    {13020, 13022, L"DlgMove"},       {13500, 13503, L"DlgItem"},
    {13506, 13526, L"DlgItem"},       {13528, 13624, L"DlgItem"},
    {13700, 13706, L"DlgItem"},       {13727, 13728, L"DlgItem"},
    {14000, 14006, L"Continents"},    {14020, 14046, L"DlgFilter"},
    {14100, 14114, L"Tabs"},          {14116, 14126, L"Tabs"},
    {14200, 14201, L"Strings"},       {14202, 14206, L"DlgBarcode"},
    {14301, 14308, L"DlgPreview"},    {14359, 14364, L"DlgExportXml"},
    {14401, 14409, L"DlgImage"},      {14501, 14505, L"DlgImport"},
    {14601, 14605, L"MsgBox"},
};

struct ColumnTitle
{
    unsigned id;
    const wchar_t* title;
};

// English titles, used when no language is active or its "Columns" section lacks the id. An id
// without an entry, such as 32849, gets an empty title here.
const ColumnTitle kColumnTitles[] = {
    {32835, L"#"}, {32836, L"Nr."}, {32837, L"Title"}, {32838, L"Face Value"},
    {32839, L"Country"}, {32840, L"Currency"}, {32841, L"Quality"}, {32842, L"Price"},
    {32843, L"Dups"}, {32844, L"Comments"}, {32845, L"Income"}, {32846, L"Donator"},
    {32847, L"Storage"}, {32848, L"Author"}, {32850, L"%"}, {32851, L"Year"},
    {32852, L"In circulation"}, {32853, L"Mark"}, {32854, L"Statistics"}, {32855, L"Value"},
    {32856, L"Century"}, {32857, L"Existence"}, {32858, L"Illustrator"}, {32859, L"Language"},
    {32860, L"Printer"}, {32861, L"Publisher"}, {32862, L"Total"}, {32863, L"Type"},
    {32864, L"URL"}, {32865, L"Images"}, {32871, L"Region"}, {32872, L"Mint"},
    {32873, L"Material"}, {32874, L"Catalog Price"}, {32875, L"E-mail"}, {32876, L"Tel.Work"},
    {32877, L"Tel.Home"}, {32878, L"Fax"}, {32879, L"Pager"}, {32880, L"Cellular"},
    {32881, L"Ext#"}, {32882, L"Coin Type"}, {32883, L"Postmark"}, {32884, L"Category"},
    {32885, L"Serial Number"}, {32886, L"Signatory"}, {32887, L"New countries"},
    {32888, L"New currencies"}, {32905, L"Name"}, {32980, L"Status"}, {32981, L"Weight"},
    {32982, L"Krauze #"},
};

// Cuts a value to `maxBytes` bytes of the file's encoding without splitting a character.
wxString CutToBytes(const wxString& value, size_t maxBytes, bool utf8)
{
    if (!utf8)
        return value.length() > maxBytes ? value.Left(maxBytes) : value;
    size_t bytes = 0, chars = 0;
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it, ++chars) {
        const uint32_t c = (*it).GetValue();
        // The character's length in UTF-8. With a limit of 299, 298 ASCII letters and an "é" would
        // need 300 bytes, so the cut falls before the "é".
        const size_t len = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes + len > maxBytes)
            return value.Left(chars);
        bytes += len;
    }
    return value;
}

// Language files in the folder, in a stable order.
std::vector<wxString> ListLanguageFiles()
{
    std::vector<wxString> files;
    const wxString dir = GetProgramDir() + wxS("Lng");
    if (!wxDir::Exists(dir))
        return files;
    wxDir d(dir);
    if (!d.IsOpened())
        return files;
    wxString name;
    for (bool ok = d.GetFirst(&name, wxS("*.lng"), wxDIR_FILES); ok; ok = d.GetNext(&name))
        files.push_back(name);
    // A folder is listed in no defined order, and OnLanguageMenuCommand finds a file by its
    // position in the menu, so both need the same sorting.
    std::sort(files.begin(), files.end());
    return files;
}

wxString LanguageNameOf(const wxString& fileName)
{
    const int dot = fileName.Find('.');
    return dot == wxNOT_FOUND ? fileName : fileName.Left(dot);
}

} // namespace

wxString GetLangSection(unsigned id)
{
    for (const SectionRange& r : kSections)
        if (id >= r.first && id <= r.last)
            return wxString(r.section);
    return wxS("MenuItems");
}

wxString GetStringTableText(unsigned id)
{
    const VrStringTableEntry* begin = VrStringTableBegin();
    const VrStringTableEntry* end = VrStringTableEnd();
    // The binary search needs the table sorted by ascending id. It stops at the first id not below
    // the wanted one, so a gap shows only in the comparison that follows.
    const VrStringTableEntry* it = std::lower_bound(
        begin, end, id, [](const VrStringTableEntry& e, unsigned v) { return e.id < v; });
    if (it == end || it->id != id)
        return wxString();
    // each text converted once: the kinds ask for the same few texts for every item they show
    // or export, and the table never changes
    static const std::vector<wxString> converted = [&] {
        std::vector<wxString> texts;
        texts.reserve(static_cast<size_t>(end - begin));
        for (const VrStringTableEntry* e = begin; e != end; ++e)
            texts.push_back(wxString::FromUTF8(e->utf8));
        return texts;
    }();
    return converted[static_cast<size_t>(it - begin)];
}

// LoadString may cut its fallback at a line break, so on false the table is read again. An empty
// translation counts as found and stays empty.
wxString GetWholeLangText(unsigned id)
{
    CLangString text;
    return text.LoadString(id) ? text.GetText() : GetStringTableText(id);
}

namespace {

// The length of the placeholder at `at` ("%s", "%d", "%lu", "%-5.2f" ...), 0 for none. A blank,
// "+" or "#" after the "%" makes none: "100% of" is words.
size_t PlaceholderLength(const wxString& text, size_t at)
{
    // Steps over flags, width and precision, then length modifiers, and accepts only if a
    // conversion letter follows: "%-5.2f" gives 6, "%lu" gives 3, "%5)" gives 0.
    size_t end = at + 1;
    while (end < text.length() && wxString(wxS("-0123456789.")).Find(text[end]) != wxNOT_FOUND)
        ++end;
    while (end < text.length() && wxString(wxS("hlLqjzt")).Find(text[end]) != wxNOT_FOUND)
        ++end;
    if (end < text.length() && wxString(wxS("sdiuxXoeEfFgGc")).Find(text[end]) != wxNOT_FOUND)
        return end + 1 - at;
    return 0;
}

} // namespace

// The search runs over text and not over the result, so a "%" inside a value is left alone. "%s of
// %d (100%%)" with "3", "7" and "x" gives "3 of 7 (100%) x".
wxString FillPlaceholders(const wxString& text, std::initializer_list<wxString> values)
{
    wxString filled;
    filled.reserve(text.length());
    const wxString* value = values.begin();
    size_t from = 0;
    for (size_t at = text.find('%'); at != wxString::npos; at = text.find('%', from)) {
        filled.append(text, from, at - from);
        if (at + 1 < text.length() && text[at + 1] == '%') {
            filled += '%';
            from = at + 2;
            continue;
        }
        const size_t length = PlaceholderLength(text, at);
        if (length == 0 || value == values.end()) {
            // words, or a placeholder with no value left: shown as written
            filled += '%';
            from = at + 1;
            continue;
        }
        filled += *value++;
        from = at + length;
    }
    filled.append(text, from, wxString::npos);
    // a text with fewer placeholders than values still shows every value
    for (; value != values.end(); ++value)
        filled << wxS(" ") << *value;
    return filled;
}

wxString GetWholeLangTextWith(unsigned id, std::initializer_list<wxString> values)
{
    return FillPlaceholders(GetWholeLangText(id), values);
}

wxString CutAtNewline(const wxString& text)
{
    const int escaped = text.Find(wxS("\\n"));
    if (escaped != wxNOT_FOUND)
        return text.Left(escaped);
    const int lf = text.Find('\n');
    return lf == wxNOT_FOUND ? text : text.Left(lf);
}

// The lock is held from Load to the cut, because another thread could swap the cached file in
// between and IsUtf8 must belong to the file the value came from. The mutex is not recursive, so
// nothing called under it may come back here. On false, value is unchanged; a key with an empty
// value counts as found.
bool ReadLangFileValue(const wxString& section, const wxString& key, wxString& value,
                       size_t bufferSize, const wxString& path)
{
    LanguageState& st = State();
    const std::lock_guard<std::mutex> lock(st.cacheLock);
    if (!st.cache.Load(path))
        return false;
    const wxString v = st.cache.GetValue(section, key, kMissingMarker);
    if (v == kMissingMarker)
        return false;
    value = CutToBytes(v, bufferSize ? bufferSize - 1 : 0, st.cache.IsUtf8());
    return true;
}

// The backslash has no escape of its own: two backslashes and an "n" become one backslash and a
// line feed. No result is a backslash, so decoded text is not decoded a second time.
void DecodeLangEscapes(wxString& text)
{
    text.Replace(wxS("\\n"), wxS("\n"));
    text.Replace(wxS("\\t"), wxS("\t"));
    text.Replace(wxS("\\r"), wxS("\r"));
    text.Replace(wxS("\\b"), wxS("\b"));
    text.Replace(wxS("\\v"), wxS("\v"));
    text.Replace(wxS("\\'"), wxS("'"));
    text.Replace(wxS("\\\""), wxS("\""));
}

wxString UnescapeLangText(const wxString& value)
{
    wxString v = value;
    DecodeLangEscapes(v);
    if (v.StartsWith(wxS("* ")) && !ShowLanguageAsterisks())
        v.Remove(0, 2);
    return v;
}

namespace {

// The key is the id in decimal, such as "14001". False also when no language is active, which
// LoadSectionString relies on to reach the string table.
bool ActiveValue(const wxString& section, unsigned id, wxString& value)
{
    const LanguageState& st = State();
    if (st.name.empty() || section.empty())
        return false;
    return ReadLangFileValue(section, wxString::Format(wxS("%u"), id), value, kValueBuffer, st.path);
}

} // namespace

// On false m_text still holds the string-table text: whole when no language is active or the
// section is empty, but subject to TrimAtNewline when the file merely lacks the id.
bool CLangStringBase::LoadString(unsigned id)
{
    if (!IsInterfaceLanguageActive()) {
        m_text = GetStringTableText(id);
        return false;
    }
    const wxString section = GetSection(id);
    if (section.empty()) {
        m_text = GetStringTableText(id);
        return false;
    }
    wxString value;
    if (ActiveValue(section, id, value)) {
        m_text = UnescapeLangText(value);
        return true;
    }
    m_text = GetStringTableText(id);
    if (TrimAtNewline())
        m_text = CutAtNewline(m_text);
    return false;
}

// Here true can also mean that the string table had the text. That is tested before the cut, so a
// text starting with a line break counts as found though nothing of it is left.
bool CLangStringBase::LoadSectionString(unsigned id, const wxString& section)
{
    wxString value;
    if (ActiveValue(section, id, value) && !value.empty()) {
        m_text = UnescapeLangText(value);
        return true;
    }
    m_text = GetStringTableText(id);
    const bool found = !m_text.empty();
    if (TrimAtNewline())
        m_text = CutAtNewline(m_text);
    return found;
}

bool CLangStringBase::HasString(unsigned id, const wxString& section) const
{
    if (!IsInterfaceLanguageActive())
        return true;
    wxString value;
    return ActiveValue(section, id, value);
}

// The CLangString(id) constructor calls LoadString, and during construction virtual calls end at
// this class, so an override in a derived class is not asked there.
wxString CLangString::GetSection(unsigned id) const { return GetLangSection(id); }

bool IsInterfaceLanguageActive() { return !State().name.empty(); }
wxString GetInterfaceLanguage() { return State().name; }

// A file that cannot be read means English: name and path are emptied together, yet the result is
// true. The cache needs no clearing, as its Load compares paths at the next lookup.
bool SetInterfaceLanguage(const wxString& name)
{
    LanguageState& st = State();
    if (name.IsSameAs(st.name, false))
        return false;
    if (name.empty()) {
        st.name.clear();
        st.path.clear();
        return true;
    }
    st.name = name;
    st.path = GetProgramDir() + wxS("Lng") + wxFILE_SEP_PATH + name + wxS(".lng");
    if (!wxFileName::IsFileReadable(st.path)) {
        st.name.clear();
        st.path.clear();
    }
    return true;
}

bool SwitchInterfaceLanguage(const wxString& name)
{
    if (name.IsSameAs(State().name, false))
        return false;
    // Stored before activation, so the choice is kept even when the file cannot be read and
    // English is used instead.
    SetChosenInterfaceLanguage(name);
    SetInterfaceLanguage(name);
    return true;
}

std::vector<LanguageMenuItem> GetLanguageMenuItems()
{
    std::vector<LanguageMenuItem> items;
    for (const wxString& file : ListLanguageFiles()) {
        // 61039 - 61001 + 1 = 39 command ids are reserved for languages; files after the 39th get
        // no item.
        if (items.size() >= static_cast<size_t>(kLastLanguageCommand - kFirstLanguageCommand + 1))
            break;
        LanguageMenuItem item;
        item.name = LanguageNameOf(file);
        item.text = item.name;
        if (!item.text.empty())
            item.text[0] = wxToupper(item.text[0]);
        item.checked = item.text.IsSameAs(State().name, false);
        items.push_back(item);
    }
    return items;
}

// n is the position in the menu, so 1 means files[0]. The lower bound is tested before the cast,
// since a negative n would turn into a huge size.
bool OnLanguageMenuCommand(int n)
{
    if (n < 1 || n > kLastLanguageCommand - kFirstLanguageCommand + 1)
        return false;
    const std::vector<wxString> files = ListLanguageFiles();
    if (static_cast<size_t>(n) > files.size())
        return false;
    return SwitchInterfaceLanguage(LanguageNameOf(files[n - 1]));
}

void LoadYesNoStrings()
{
    State().yes = CLangString(14200u).GetText();
    State().no = CLangString(14201u).GetText();
}

const wxString& GetYesText() { return State().yes; }
const wxString& GetNoText() { return State().no; }

wxString GetColumnTitle(unsigned columnId)
{
    if (IsInterfaceLanguageActive()) {
        CLangString s;
        // Asked first because LoadSectionString would take a missing key from the string table,
        // while this function has kColumnTitles for that. A key that is present but empty still
        // goes to the string table.
        if (s.HasString(columnId, wxS("Columns"))) {
            s.LoadSectionString(columnId, wxS("Columns"));
            return s.GetText();
        }
    }
    for (const ColumnTitle& c : kColumnTitles)
        if (c.id == columnId)
            return wxString(c.title);
    return wxString();
}

// Index 0 to 6 maps to ids 14000 to 14006, so 3 reads 14003 from the "Continents" section.
wxString GetContinentName(int index)
{
    if (index < 0 || index > 6)
        return wxString();
    return CLangString(static_cast<unsigned>(14000 + index)).GetText();
}

wxString CleanLabelText(const wxString& text)
{
    wxString s = text;
    s.Replace(wxS("&"), wxString());
    s.Replace(wxS(":"), wxString());
    // Trimmed last, as a removed colon can leave a blank at the end: "&Name :" becomes "Name".
    s.Trim(true).Trim(false);
    return s;
}

wxString GetColumnCaption(unsigned columnId)
{
    wxString s;
    // Ids in these two ranges are looked up as columns. Others are read as ordinary strings, even
    // 32905, which has a column title but is read from "MenuItems" here.
    if ((columnId >= 32835 && columnId <= 32888) || (columnId >= 32980 && columnId <= 32982))
        s = GetColumnTitle(columnId);
    else
        s = CLangString(columnId).GetText();
    s = CleanLabelText(s);
    // Dots go from both ends only: "Tel.Work" keeps its dot, "Open..." becomes "Open", and dots
    // alone leave nothing.
    size_t b = 0, e = s.length();
    while (b < e && s[b] == '.')
        ++b;
    while (e > b && s[e - 1] == '.')
        --e;
    s = s.Mid(b, e - b);
    s.Trim(true).Trim(false);
    return s;
}

} // namespace vr
