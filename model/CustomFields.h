#pragma once
// The five free-text custom fields. Every catalogue object holds five values; every list of
// catalogue objects holds five titles with the flags that say whether custom fields are used at
// all and which of them are shown.
#include "base/CompactText.h"
#include <wx/string.h>

#include <array>
#include <cstdint>

namespace vr {

class CArchive;
class CCustomFieldSettings;
class CExportOptions;
class CHtmlTemplate;
class CTextSink;

constexpr int kCustomFieldCount = 5;

// Title i (0-4) as a new list shows it: key 32866 + i of the language file's "Columns" section,
// or "Field 1" ... "Field 5" when no language is active or its file lacks the key.
wxString GetDefaultCustomFieldTitle(int index);

class CCustomFields
{
public:
    enum Mode { ValueMode, TitleMode };

    // Value mode: five empty strings. Title mode: the default titles.
    explicit CCustomFields(Mode mode = ValueMode);
    CCustomFields(const CCustomFields&) = default;
    CCustomFields& operator=(const CCustomFields&) = default;
    virtual ~CCustomFields() = default;

    // The string at 0-4; empty for any other index.
    virtual wxString GetFieldAt(int index) const;
    // The stored text at 0-4 (an empty one for any other index), which builds no wxString.
    const CText& GetStoredFieldAt(int index) const;
    // Ignores an index outside 0-4.
    void SetField(int index, const wxString& text);

    wxString GetField1() const { return m_fields[0]; }
    wxString GetField2() const { return m_fields[1]; }
    wxString GetField3() const { return m_fields[2]; }
    wxString GetField4() const { return m_fields[3]; }
    wxString GetField5() const { return m_fields[4]; }
    void SetField1(const wxString& text) { m_fields[0] = text; }
    void SetField2(const wxString& text) { m_fields[1] = text; }
    void SetField3(const wxString& text) { m_fields[2] = text; }
    void SetField4(const wxString& text) { m_fields[3] = text; }
    void SetField5(const wxString& text) { m_fields[4] = text; }

    bool AreAllEmpty() const;

    // BYTE 0 alone when all five are empty, else BYTE 1 and the five strings. Loading 0 keeps
    // the strings as they are; a byte other than 0 and 1 fails.
    virtual bool Serialize(CArchive& ar);
    // Whether one of the five contains the text.
    virtual bool ContainsText(const wxString& text, bool caseSensitive) const;

    // "[customfield1]" ... "[customfield5]" with the values, then "[customfieldname1]" ...
    // "[customfieldname5]" with the settings' titles; false at the first fill that finds no
    // placeholder left.
    bool ReplaceFieldTags(CHtmlTemplate& view, const CCustomFieldSettings& settings) const;

protected:
    void SetDefaultTitles();

private:
    std::array<CText, kCustomFieldCount> m_fields;
};

// The titles and shown flags of the custom fields of one list (a container or a reference list).
class CCustomFieldSettings : public CCustomFields
{
public:
    // Default titles, every flag set.
    CCustomFieldSettings();

    // The titles' record, then BYTE 1, the master flag and the five field flags (32-bit each).
    bool Serialize(CArchive& ar) override;
    // Loads the titles' record alone (older lists and containers store nothing else). Five empty
    // titles keep the titles as they were, as the short form does: cleared titles are stored in
    // the short form and read back as the defaults, so both forms must read alike or a loaded
    // file would not store the same bytes twice.
    bool LoadTitles(CArchive& ar);
    // Every flag set and the default titles.
    virtual void Reset();

    // Title i as the windows show it: a default title in English (the titles of a collection made
    // without a language file) reads in the interface language; a title the user wrote, as
    // written. The file keeps the stored title (GetStoredFieldAt).
    wxString GetFieldAt(int index) const override;

    // Field flag i, whatever the master flag says; false outside 0-4.
    bool IsFieldShown(int index) const;
    void SetFieldShown(int index, bool shown);
    bool GetMasterFlag() const { return m_master != 0; }
    void SetMasterFlag(bool on) { m_master = on ? 1 : 0; }
    // The master flag and at least one field flag.
    bool HasShownFields() const;
    // 0 with the master flag clear, else the number of field flags set.
    int CountShownFields() const;

    // The field descriptors ("customfield1" ... , type "string", the title) of the shown fields.
    void WriteStructure(CTextSink& file, CExportOptions& options) const;

private:
    void SetAllFlags();

    // Kept as stored so a record goes back to the file as it came.
    uint32_t m_master = 1;
    std::array<uint32_t, kCustomFieldCount> m_shown{};
};

} // namespace vr
