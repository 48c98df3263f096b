/*
 * Keeps five short texts that act as an object's custom values or as a list's titles, and reads,
 * writes, searches and exports them. The settings class builds on the same five strings and adds a
 * master flag and one flag per field. Stored titles and displayed titles can differ: the file and
 * the text search work on the stored strings, while the settings' GetFieldAt may translate on the
 * way out. A settings record is the titles' record followed by the flags, so both parts must be
 * read in the order in which they were written.
 */
#include "model/CustomFields.h"

#include "base/Archive.h"
#include "base/ExportOptions.h"
#include "base/LangString.h"
#include "model/CatalogHelpers.h"
#include "model/ColumnIds.h"
#include "model/FieldDef.h"
#include "model/HtmlTemplate.h"

namespace vr {

namespace {

constexpr uint8_t kFieldsEmpty = 0;
constexpr uint8_t kFieldsStored = 1;
constexpr uint8_t kSettingsVersion = 1;

// Turns a zero-based index into a one-based name: index 0 with the prefix "customfield" gives
// "customfield1".
wxString Numbered(const wxChar* prefix, int index)
{
    return wxString::Format(wxS("%s%d"), prefix, index + 1);
}

// The default title without a language file.
wxString EnglishFieldTitle(int index) { return Numbered(wxS("Field "), index); }

} // namespace

wxString GetDefaultCustomFieldTitle(int index)
{
    const unsigned id = kColumnCustomField1 + static_cast<unsigned>(index);
    if (IsInterfaceLanguageActive()) {
        CLangString s;
        // The key is tested first so that a language file without it falls through to the English
        // title.
        if (s.HasString(id, wxS("Columns"))) {
            s.LoadSectionString(id, wxS("Columns"));
            return s.GetText();
        }
    }
    return EnglishFieldTitle(index);
}

CCustomFields::CCustomFields(Mode mode)
{
    if (mode == TitleMode)
        SetDefaultTitles();
}

wxString CCustomFields::GetFieldAt(int index) const
{
    if (index < 0 || index >= kCustomFieldCount)
        return wxString();
    return m_fields[index];
}

const CText& CCustomFields::GetStoredFieldAt(int index) const
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const CText empty;
    return index < 0 || index >= kCustomFieldCount ? empty : m_fields[index];
}

void CCustomFields::SetField(int index, const wxString& text)
{
    if (index >= 0 && index < kCustomFieldCount)
        m_fields[index] = text;
}

bool CCustomFields::AreAllEmpty() const
{
    for (const CText& s : m_fields)
        if (!s.empty())
            return false;
    return true;
}

// The titles are fixed in the language active at this moment. Once stored in another language they
// no longer match the English defaults, so a later language change does not translate them.
void CCustomFields::SetDefaultTitles()
{
    for (int i = 0; i < kCustomFieldCount; ++i)
        m_fields[i] = GetDefaultCustomFieldTitle(i);
}

bool CCustomFields::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (AreAllEmpty()) {
            ar.WriteByte(kFieldsEmpty);
            return true;
        }
        ar.WriteByte(kFieldsStored);
        for (const CText& s : m_fields)
            ar.WriteString(s);
        return true;
    }
    const uint8_t version = ar.ReadByte();
    if (version == kFieldsEmpty)
        return true;
    if (version != kFieldsStored)
        return false;
    // The five strings carry no count or index, so they are read back in array order, exactly as
    // written.
    for (CText& s : m_fields)
        ar.ReadString(s);
    return true;
}

bool CCustomFields::ContainsText(const wxString& text, bool caseSensitive) const
{
    for (const CText& s : m_fields)
        if (TextContains(s, text, caseSensitive))
            return true;
    return false;
}

bool CCustomFields::ReplaceFieldTags(CHtmlTemplate& view, const CCustomFieldSettings& settings) const
{
    // keys made when the program is compiled: a title is filled for every picture of the gallery
    // and every item a search reads
    static constexpr CTemplateKey kValueKeys[kCustomFieldCount] = {
        wxS("[customfield1]"), wxS("[customfield2]"), wxS("[customfield3]"), wxS("[customfield4]"),
        wxS("[customfield5]")};
    static constexpr CTemplateKey kNameKeys[kCustomFieldCount] = {
        wxS("[customfieldname1]"), wxS("[customfieldname2]"), wxS("[customfieldname3]"), wxS("[customfieldname4]"),
        wxS("[customfieldname5]")};
    for (int i = 0; i < kCustomFieldCount; ++i)
        if (!view.SetValue(kValueKeys[i], m_fields[i]))
            return false;
    // The title is passed as a callable, so GetFieldAt, which may consult the language file, runs
    // only if SetValueOf calls it.
    for (int i = 0; i < kCustomFieldCount; ++i)
        if (!view.SetValueOf(kNameKeys[i], [&settings, i] { return settings.GetFieldAt(i); }))
            return false;
    return true;
}

// --- settings

CCustomFieldSettings::CCustomFieldSettings() : CCustomFields(TitleMode)
{
    // Needed because m_shown is initialised to zeros, which would hide all five fields.
    SetAllFlags();
}

void CCustomFieldSettings::SetAllFlags()
{
    m_master = 1;
    m_shown.fill(1);
}

void CCustomFieldSettings::Reset()
{
    SetAllFlags();
    SetDefaultTitles();
}

wxString CCustomFieldSettings::GetFieldAt(int index) const
{
    wxString title = CCustomFields::GetFieldAt(index);
    // Translates only a title equal to the English default of its own position: "Field 3" at index
    // 2 is replaced, "Field 3" at index 0 stays. The range test comes first, and the stored string
    // is left alone.
    if (index >= 0 && index < kCustomFieldCount && IsInterfaceLanguageActive() && title == EnglishFieldTitle(index))
        title = GetDefaultCustomFieldTitle(index);
    return title;
}

bool CCustomFieldSettings::LoadTitles(CArchive& ar)
{
    // Copies only the string part of the object, so putting it back leaves the flags alone. The
    // copy has to be made before reading, since a record of form 1 with five empty strings
    // overwrites the titles.
    const CCustomFields before = *this;
    if (!CCustomFields::Serialize(ar))
        return false;
    if (AreAllEmpty())
        CCustomFields::operator=(before);
    return true;
}

bool CCustomFieldSettings::Serialize(CArchive& ar)
{
    if (!(ar.IsStoring() ? CCustomFields::Serialize(ar) : LoadTitles(ar)))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(kSettingsVersion);
        ar.WriteDWord(m_master);
        for (uint32_t flag : m_shown)
            ar.WriteDWord(flag);
        return true;
    }
    // The titles are already loaded at this point; on an unknown version the flags keep their
    // earlier values.
    if (ar.ReadByte() != kSettingsVersion)
        return false;
    m_master = ar.ReadDWord();
    for (uint32_t& flag : m_shown)
        flag = ar.ReadDWord();
    return true;
}

bool CCustomFieldSettings::IsFieldShown(int index) const
{
    return index >= 0 && index < kCustomFieldCount && m_shown[index] != 0;
}

void CCustomFieldSettings::SetFieldShown(int index, bool shown)
{
    if (index >= 0 && index < kCustomFieldCount)
        m_shown[index] = shown ? 1 : 0;
}

bool CCustomFieldSettings::HasShownFields() const
{
    return GetMasterFlag() && CountShownFields() > 0;
}

int CCustomFieldSettings::CountShownFields() const
{
    if (!GetMasterFlag())
        return 0;
    int n = 0;
    // Flags are raw 32-bit values from the file, so each is tested against zero instead of being
    // summed: a stored 2 counts as one field.
    for (uint32_t flag : m_shown)
        n += flag != 0 ? 1 : 0;
    return n;
}

// Only the field flags decide here; the master flag is not consulted. Names keep the field's
// position, so with only flags 0 and 2 set the output holds customfield1 and customfield3.
void CCustomFieldSettings::WriteStructure(CTextSink& file, CExportOptions& options) const
{
    for (int i = 0; i < kCustomFieldCount; ++i)
        if (IsFieldShown(i))
            WriteFieldDescriptor(file, options, Numbered(wxS("customfield"), i), wxS("string"),
                                 GetFieldAt(i));
}

} // namespace vr
