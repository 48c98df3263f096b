/*
 * Describes the fields of a custom collection, from a fixed table of types to the stored list of
 * definitions. A type code looks up its row for names, SQL type and editor control; codes without
 * a row give neutral results. A definition makes its tag from its title, and the list then keeps
 * tags apart, because the lower-cased tag in brackets is the placeholder an action template uses
 * for the field's value. Running an action goes from the definition through its action list to the
 * filled address. Serialization nests the same way, list to definition to actions, and a false
 * from an inner level is passed outward when reading.
 */
#include "model/FieldDef.h"

#include "base/Archive.h"
#include "base/ExportedUtil.h"
#include "base/LangString.h"
#include "base/XmlWriter.h"
#include "model/FieldValue.h"
#include "model/HtmlTemplate.h"
#include "model/TagFiller.h"

#include <wx/tokenzr.h>

#include <climits>
#include <cstring>

namespace vr {

namespace {

// One row of the type table. The texts are plain ASCII, since the getters convert them with
// FromAscii.
struct FieldTypeInfo
{
    const char* name;
    const char* sqlType;
    const char* structureType;
    FieldControlKind control;
    bool wide;
};

// Row order is the type code minus one, so the rows must stay in the order of FieldTypeCode:
// kFieldGps is 10 and its row is index 9. A new type goes at the end, together with a new code and
// a higher kFieldTypeCount, because documents store the codes.
const FieldTypeInfo kFieldTypes[kFieldTypeCount] = {
    {"Number", "int(11)", "number", FieldControlKind::DigitsEdit, false},
    {"String", "varchar(255)", "string", FieldControlKind::Edit, true},
    {"Checkbox", "int(2)", "boolean", FieldControlKind::CheckBox, false},
    {"Combobox", "varchar(255)", "string", FieldControlKind::ComboBox, true},
    {"Date", "DATE", "date", FieldControlKind::DatePicker, false},
    {"Country", "varchar(255)", "country", FieldControlKind::CountryCombo, true},
    {"Currency", "varchar(255)", "currency", FieldControlKind::CurrencyCombo, true},
    {"Year", "int(11)", "number", FieldControlKind::DigitsEdit, false},
    {"Quality", "varchar(255)", "quality", FieldControlKind::QualityCombo, true},
    {"GPS", "varchar(255)", "string", FieldControlKind::Edit, true},
    {"Floats", "double", "number", FieldControlKind::Edit, false},
    {"Comments", "blob", "text", FieldControlKind::RichText, true},
};

// Null for 0 and for codes outside 1 to kFieldTypeCount. A code read from an archive is not
// range-checked there, so the getters below rely on this test and turn null into an empty text,
// None or false.
const FieldTypeInfo* TypeInfo(int type)
{
    return type >= 1 && type <= kFieldTypeCount ? &kFieldTypes[type - 1] : nullptr;
}

// These bytes open the stored records. A reader accepts just the current value, except that
// definitions are read from schema 1 up to kDefSchema; raising that one needs a matching branch in
// CFieldDef::Serialize. kActionListSchema must not become 0, as that byte stands for an empty
// action list.
constexpr uint8_t kActionSchema = 1;
constexpr uint8_t kActionListSchema = 1;
constexpr uint8_t kDefSchema = 3;
constexpr uint8_t kDefListSchema = 1;
// The smallest records a count can stand for: an action (schema, two empty texts, flag) and a
// definition (schema, type, three empty texts or two texts and an empty action list).
constexpr size_t kMinActionRecord = 1 + 1 + 1 + 4;
constexpr size_t kMinDefRecord = 1 + 1 + 1 + 1 + 1;

// SetActionsText recognizes a separator line by this word, ignoring case, so a different or
// translated text here would no longer be read back.
const wxChar* const kSeparatorText = wxS("Separator");

bool IsAsciiDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// Letters, digits, the blank and the punctuation a tag can turn into "_" or a word.
bool IsKeptInTag(wxUniChar c)
{
    const uint32_t v = c.GetValue();
    // Zero has to be turned away before strchr, which would otherwise find the string's
    // terminating null and report a match.
    if (v == 0 || v >= 128)
        return false;
    if ((v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z') || (v >= '0' && v <= '9'))
        return true;
    return std::strchr(" \"!#$%&()*+,-./:?@[\\]^{|}~", static_cast<int>(v)) != nullptr;
}

// The text reads prefix + "%d" of some int, exactly as printf writes it.
bool ReadsAsNumbered(const wxString& text, const wxString& prefix)
{
    if (!text.StartsWith(prefix))
        return false;
    const wxString number = text.Mid(prefix.length());
    long long value = 0;
    if (number.empty() || !number.ToLongLong(&value) || value < INT_MIN || value > INT_MAX)
        return false;
    // Printing the number again and comparing rejects spellings the conversion accepts but "%d"
    // never writes: "new_field_07" converts to 7, prints as "7" and so does not match.
    return wxString::Format(wxS("%d"), static_cast<int>(value)) == number;
}

} // namespace

// --- type table

wxString GetFieldTypeName(int type)
{
    const FieldTypeInfo* info = TypeInfo(type);
    return info ? wxString::FromAscii(info->name) : wxString();
}

wxString GetFieldSqlType(int type)
{
    const FieldTypeInfo* info = TypeInfo(type);
    return info ? wxString::FromAscii(info->sqlType) : wxString();
}

wxString GetFieldStructureTypeName(int type)
{
    const FieldTypeInfo* info = TypeInfo(type);
    return info ? wxString::FromAscii(info->structureType) : wxString();
}

FieldControlKind GetFieldControlKind(int type)
{
    const FieldTypeInfo* info = TypeInfo(type);
    return info ? info->control : FieldControlKind::None;
}

bool IsWideFieldControl(int type)
{
    const FieldTypeInfo* info = TypeInfo(type);
    return info && info->wide;
}

int FindFieldTypeByName(const wxString& name)
{
    for (int type = 1; type <= kFieldTypeCount; ++type) {
        if (name.CmpNoCase(wxString::FromAscii(kFieldTypes[type - 1].name)) == 0)
            return type;
    }
    return kFieldNone;
}

// --- actions

wxString CFieldAction::GetMenuText() const
{
    // An "&" anywhere in the title counts as the user's own access key, so "Show &map" stays as it
    // is while "Map" becomes "&Map".
    if (m_title.Find('&') == wxNOT_FOUND)
        return wxS("&") + m_title;
    return m_title;
}

wxString CFieldAction::GetText() const
{
    if (IsSeparator())
        return kSeparatorText;
    return m_title + wxS("=") + m_url;
}

wxString CFieldAction::BuildUrl(ITagFiller* item, const CFieldDef& def,
                                const CFieldValue& value) const
{
    // Placeholder by placeholder rather than fill after fill: a filled-in text is never read
    // again as a placeholder, and each one is encoded on its own.
    const wxString own = def.GetTagPlaceholder();
    const wxString ownUpper = own.Upper();
    const wxString valueText = value.GetText();
    const wxString& text = m_url;
    wxString out;
    out.reserve(text.length());
    size_t i = 0;
    const size_t n = text.length();
    while (i < n) {
        const size_t open = text.find('[', i);
        if (open == wxString::npos) {
            out += text.Mid(i);
            break;
        }
        out += text.Mid(i, open - i);
        const size_t close = text.find(']', open + 1);
        const size_t nextOpen = text.find('[', open + 1);
        if (close == wxString::npos) {
            out += text.Mid(open);
            break;
        }
        // Another "[" before the "]" means the first one opened no placeholder. It is copied as
        // plain text and the scan restarts at the inner bracket: "[a[value]" gives "[a" followed
        // by the value.
        if (nextOpen != wxString::npos && nextOpen < close) {
            out += text.Mid(open, nextOpen - open);
            i = nextOpen;
            continue;
        }
        const wxString key = text.Mid(open, close + 1 - open);
        i = close + 1;
        // The field's own value comes before the item's tags, so it wins when both know the name.
        // The match covers wholly lower or wholly upper case: for the tag "Size" both "[size]" and
        // "[SIZE]" match here, while "[Size]" goes on to the item.
        if (key == own || key == ownUpper || key == wxS("[value]") || key == wxS("[VALUE]")) {
            out += EncodeUrlValue(valueText);
            continue;
        }
        if (item) {
            // The item fills a template that holds nothing but this placeholder. A changed text is
            // the sign that it knew the tag, and the result can then be encoded apart from its
            // surroundings.
            CHtmlTemplate one(key, CHtmlTemplate::ModeRaw);
            item->ReplaceTags(one, false);
            if (one.Text() != key) {
                out += EncodeUrlValue(one.Text());
                continue;
            }
        }
        // A placeholder nobody filled stays in the address unencoded, brackets included.
        out += key;
    }
    return out;
}

void CFieldAction::Run(ITagFiller* item, const CFieldDef& def, const CFieldValue& value) const
{
    if (!IsRunnable())
        return;
    OpenUrlEx(BuildUrl(item, def, value));
}

bool CFieldAction::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kActionSchema);
        ar.WriteString(m_title);
        ar.WriteString(m_url);
        // Written as a full DWORD; on reading, any nonzero value makes a separator.
        ar.WriteDWord(m_separator);
        return true;
    }
    try {
        if (ar.ReadByte() != kActionSchema)
            return false;
        ar.ReadString(m_title);
        ar.ReadString(m_url);
        m_separator = ar.ReadDWord();
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

// With a separator at 0 and runnable entries at 1 and 2, a default of 0 moves to 1 and a default
// of 2 stays. When nothing is runnable the index is 0 even for an empty list, so users of the
// index still have to compare it with the count.
void CFieldActions::MakeDefaultValid()
{
    if (m_default >= 0 && static_cast<size_t>(m_default) < m_actions.size() &&
        m_actions[m_default].IsRunnable())
        return;
    m_default = 0;
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_actions[i].IsRunnable()) {
            m_default = static_cast<int>(i);
            return;
        }
    }
}

bool CFieldActions::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (m_actions.empty()) {
            ar.WriteByte(0);
            return true;
        }
        // Storing may therefore change the default of the object in memory, not just the stored
        // one.
        MakeDefaultValid();
        ar.WriteByte(kActionListSchema);
        ar.WriteDWord(static_cast<uint32_t>(m_default));
        ar.WriteDWord(static_cast<uint32_t>(m_actions.size()));
        for (CFieldAction& action : m_actions)
            action.Serialize(ar);
        return true;
    }
    try {
        m_actions.clear();
        m_default = 0;
        const uint8_t schema = ar.ReadByte();
        if (schema == 0)
            return true;
        if (schema != kActionListSchema)
            return false;
        m_default = ar.ReadInt();
        const uint32_t count = ar.ReadDWord();
        // The count comes from the archive, so it is checked before resize allocates entries for
        // it.
        ar.CheckCount(count, kMinActionRecord);
        m_actions.resize(count);
        for (CFieldAction& action : m_actions) {
            if (!action.Serialize(ar))
                return false;
        }
        // The stored index is taken as read and can lie outside the list; it can be judged once
        // the actions are there.
        MakeDefaultValid();
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

// --- definition

void CFieldDef::SetTypeByName(const wxString& name)
{
    const int type = FindFieldTypeByName(name);
    if (type == kFieldNone)
        return;
    m_type = type;
    if (type == kFieldGps && !HasActions())
        AddMapActions();
}

// Filters the title, spells out some signs as words, turns the remaining punctuation and blanks
// into "_", then tidies the underscores. Letter case is kept. For example "Size #" becomes "Size
// _nr_", then "Size__nr_", then "Size_nr_" and finally "Size_nr".
wxString CFieldDef::MakeTagFromTitle(const wxString& title, int index)
{
    wxString tag;
    for (wxString::const_iterator it = title.begin(); it != title.end(); ++it) {
        if (IsKeptInTag(*it))
            tag += *it;
    }
    // Trimmed first so that the digit test sees the first real character: " 3D" becomes "3D" and
    // then "tag_3D".
    tag.Trim(true).Trim(false);
    if (!tag.empty() && IsAsciiDigit(tag[0]))
        tag = wxS("tag_") + tag;
    tag.Trim(true).Trim(false);
    // The signs with a word of their own come before the general replacement; the underscores
    // around each word keep it apart from its neighbours, and doubled ones are merged below.
    tag.Replace(wxS("#"), wxS("_nr_"));
    tag.Replace(wxS("%"), wxS("_percent_"));
    tag.Replace(wxS("&"), wxS("_and_"));
    tag.Replace(wxS("+"), wxS("_and_"));
    tag.Replace(wxS("@"), wxS("_at_"));
    tag.Replace(wxS("$"), wxS("_in_dollars_"));
    for (const wxChar* c : {wxS(" "), wxS("\""), wxS("'"), wxS("("), wxS(")"), wxS("["), wxS("]"),
                            wxS("{"), wxS("}"), wxS(":"), wxS("."), wxS(","), wxS("-"), wxS("?"),
                            wxS("!"), wxS("~"), wxS("^"), wxS("|"), wxS("/"), wxS("\\"), wxS("*")})
        tag.Replace(c, wxS("_"));
    // One pass only halves a run of underscores, since replaced text is not searched again: "____"
    // becomes "__" and then "_". The pass limit bounds the loop.
    for (int pass = 0; pass < 101 && tag.Find(wxS("__")) != wxNOT_FOUND; ++pass)
        tag.Replace(wxS("__"), wxS("_"));
    size_t b = 0, e = tag.length();
    while (b < e && tag[b] == '_')
        ++b;
    while (e > b && tag[e - 1] == '_')
        --e;
    tag = tag.Mid(b, e - b);
    // A title like "(2nd)" only shows its digit once the brackets are gone; a tag is also an
    // XML element name, which cannot start with a digit.
    if (!tag.empty() && IsAsciiDigit(tag[0]))
        tag = wxS("tag_") + tag;
    if (tag.empty())
        tag = wxString::Format(wxS("tag_field_%d"), index);
    return tag;
}

void CFieldDef::MakeTag(int index) { m_tag = MakeTagFromTitle(m_title, index); }

bool CFieldDef::IsDefaultTag() const { return ReadsAsNumbered(m_tag, wxS("new_field_")); }

// Works backwards from the tag: each run of digits is tried as the number, the title is built from
// it and turned into a tag, and the result must equal this tag exactly. With the format "Field %d"
// the tag "Field_12" yields 12, the title "Field 12" and the same tag again. Trying every run
// matters when the format has digits of its own.
bool CFieldDef::IsNumberedTag(const wxString& titleFormat) const
{
    if (IsDefaultTag())
        return true;
    // the number is one of the tag's runs of digits
    for (size_t i = 0; i < m_tag.length();) {
        if (!IsAsciiDigit(m_tag[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < m_tag.length() && IsAsciiDigit(m_tag[end]))
            ++end;
        // Nine digits are the most that fit a 32-bit long whatever their value; longer runs are
        // skipped.
        long number = 0;
        // the format is the language file's text: filled, never run as a printf format
        if (end - i <= 9 && m_tag.Mid(i, end - i).ToLong(&number) &&
            MakeTagFromTitle(FillPlaceholders(titleFormat, {wxString::Format(wxS("%ld"), number)}),
                             static_cast<int>(number)) == m_tag)
            return true;
        i = end;
    }
    return false;
}

bool CFieldDef::IsDefaultTitle() const { return ReadsAsNumbered(m_title, wxS("New Field ")); }

wxString CFieldDef::GetTagPlaceholder() const { return (wxS("[") + m_tag + wxS("]")).Lower(); }

wxString CFieldDef::GetLabelText() const
{
    if (m_type == kFieldCheckbox)
        return wxS("&") + m_title;
    return wxS("&") + m_title + wxS(":");
}

wxString CFieldDef::GetDefaultActionCaption() const
{
    const int index = m_actions.GetDefaultIndex();
    // The default index is 0 for an empty list too, so this test also covers a field without
    // actions.
    if (index < 0 || static_cast<size_t>(index) >= m_actions.GetCount())
        return wxString();
    return m_actions.GetAt(static_cast<size_t>(index)).GetMenuText();
}

wxString CFieldDef::GetActionsText() const
{
    wxString text;
    for (size_t i = 0; i < m_actions.GetCount(); ++i)
        text += m_actions.GetAt(i).GetText() + wxS("\r\n");
    return text;
}

void CFieldDef::SetActionsText(const wxString& text)
{
    m_actions.RemoveAll();
    // In this mode the tokenizer treats CR LF and repeated line ends as one delimiter and returns
    // no empty tokens.
    wxStringTokenizer lines(text, wxS("\r\n"), wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        wxString line = lines.GetNextToken();
        line.Trim(true).Trim(false);
        if (line.empty())
            continue;
        // The split is at the first "=", so the template may contain more of them: "Map=q=[value]"
        // gives the title "Map" and the template "q=[value]". A line without "=" becomes a
        // separator if it contains that word and is dropped otherwise.
        const int eq = line.Find('=');
        if (eq != wxNOT_FOUND)
            m_actions.Add(CFieldAction(line.Left(eq), line.Mid(eq + 1)));
        else if (line.Lower().Find(wxS("separator")) != wxNOT_FOUND)
            m_actions.Add(CFieldAction(wxString(), wxString(), true));
    }
    // RemoveAll leaves the default index alone, so the old position stays the default if the new
    // entry there is runnable.
    m_actions.MakeDefaultValid();
}

void CFieldDef::AddMapActions()
{
    m_actions.Add(CFieldAction(wxS("Google Maps"), wxS("https://maps.google.com/maps?q=[value]")));
    m_actions.Add(CFieldAction(wxS("Yahoo Maps"), wxS("https://maps.yahoo.com/maps_result?q1=[value]")));
    // Actions already present keep their default; in a list that was empty the first map becomes
    // it.
    m_actions.MakeDefaultValid();
}

bool CFieldDef::RunAction(ITagFiller* item, const CFieldValue& value, int index)
{
    if (!HasActions())
        return false;
    if (index == -1)
        index = m_actions.GetDefaultIndex();
    if (index < 0 || static_cast<size_t>(index) >= m_actions.GetCount())
        return false;
    // The choice is remembered before the action runs, so a later call with -1 repeats it. The
    // true returned below says that the index named an entry, not that an address was opened: Run
    // does nothing for a separator or an entry without a template.
    m_actions.SetDefaultIndex(index);
    m_actions.GetAt(static_cast<size_t>(index)).Run(item, *this, value);
    return true;
}

void CFieldDef::WriteXml(CTextSink& file, CExportOptions& options) const
{
    WriteFieldDescriptor(file, options, m_tag, GetFieldStructureTypeName(m_type), m_title);
}

bool CFieldDef::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kDefSchema);
        ar.WriteByte(static_cast<uint8_t>(m_type));
        ar.WriteString(m_title);
        ar.WriteString(m_tag);
        return m_actions.Serialize(ar);
    }
    try {
        const uint8_t schema = ar.ReadByte();
        // Schema 1 has no actions, schema 2 has the extra text and the actions, schema 3 the
        // actions without that text. After a false the definition may be partly read.
        if (schema < 1 || schema > kDefSchema)
            return false;
        m_type = ar.ReadByte();
        ar.ReadString(m_title);
        ar.ReadString(m_tag);
        // The text has to be read although it is dropped, or the action list would be read from
        // the wrong position.
        if (schema < 3)
            ar.ReadString(); // a text of older files that nothing uses
        if (schema == 1) {
            // Clears actions the object held before, as this schema brings none to replace them.
            m_actions = CFieldActions();
            return true;
        }
        if (!m_actions.Serialize(ar))
            return false;
        m_actions.MakeDefaultValid();
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

// --- list

bool CFieldDefs::IsTagTaken(const wxString& tag, size_t except) const
{
    // Passing the list's size as `except` leaves no definition out, which suits a tag that is not
    // in the list yet.
    for (size_t i = 0; i < m_defs.size(); ++i)
        if (i != except && m_defs[i].GetTag().IsSameAs(tag, false))
            return true;
    return false;
}

wxString CFieldDefs::MakeUniqueTag(const wxString& tag, size_t except) const
{
    wxString unique = tag;
    // The number is added to the original tag, not to the last attempt: with "color" and "color_2"
    // taken the result is "color_3". The list is finite, so a free number is found.
    for (int n = 2; IsTagTaken(unique, except); ++n)
        unique = wxString::Format(wxS("%s_%d"), tag, n);
    return unique;
}

bool CFieldDefs::MakeTagsUnique(const wxString& titleFormat)
{
    bool changed = false;
    for (size_t i = 0; i < m_defs.size(); ++i) {
        CFieldDef& def = m_defs[i];
        bool taken = def.GetTag().empty();
        // Comparing with earlier definitions alone lets the first holder of a tag keep it; the
        // later ones are renamed.
        for (size_t j = 0; j < i && !taken; ++j)
            taken = m_defs[j].GetTag().IsSameAs(def.GetTag(), false);
        if (!taken)
            continue;
        wxString base = def.GetTag();
        if (base.empty() || def.IsNumberedTag(titleFormat))
            base = CFieldDef::MakeTagFromTitle(def.GetTitle(), static_cast<int>(i) + 1);
        // This looks at later definitions as well, so a new tag does not displace one further
        // down: "a", "a", "a_2" becomes "a", "a_3", "a_2".
        const wxString tag = MakeUniqueTag(base, i);
        changed |= tag != def.GetTag();
        def.SetTag(tag);
    }
    return changed;
}

int CFieldDefs::FindByType(int type) const
{
    for (size_t i = 0; i < m_defs.size(); ++i) {
        if (m_defs[i].GetType() == type)
            return static_cast<int>(i);
    }
    return -1;
}

size_t CFieldDefs::WriteXml(CTextSink& file, CExportOptions& options) const
{
    for (const CFieldDef& def : m_defs)
        def.WriteXml(file, options);
    return m_defs.size();
}

bool CFieldDefs::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kDefListSchema);
        ar.WriteDWord(static_cast<uint32_t>(m_defs.size()));
        for (CFieldDef& def : m_defs) {
            if (!def.Serialize(ar))
                return false;
        }
        return true;
    }
    try {
        if (ar.ReadByte() != kDefListSchema)
            return false;
        // Cleared after the schema test, so an unknown schema leaves the present list untouched. A
        // failure further on leaves the definitions read so far, the last perhaps incomplete.
        m_defs.clear();
        const uint32_t count = ar.ReadDWord();
        // Checked before reserve, which would otherwise allocate for whatever count the archive
        // gives.
        ar.CheckCount(count, kMinDefRecord);
        m_defs.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            m_defs.emplace_back();
            if (!m_defs.back().Serialize(ar))
                return false;
        }
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

// --- structure descriptions

void WriteFieldDescriptor(CTextSink& file, CExportOptions& options, const wxString& tag,
                          const wxString& type, const wxString& title)
{
    WriteXmlOpenTag(file, wxS("F"), options);
    WriteXmlElement(file, wxS("Tag"), tag, options);
    WriteXmlElement(file, wxS("Type"), type, options);
    WriteXmlElement(file, wxS("Title"), title, options);
    WriteXmlCloseTag(file, wxS("F"), options);
}

} // namespace vr
