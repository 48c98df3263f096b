#pragma once
// The typed value a custom collectible holds for one user field, and the list of them (value i
// belongs to field definition i). Every member exists whatever the type; only the member of
// the value's type is used.
#include "base/CompactText.h"
#include "model/FieldTypes.h"
#include "model/ItemDate.h"
#include "model/RichComment.h"
#include "model/SortText.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vr {

class CArchive;
class CExportOptions;
class CTextSink;

class CFieldValue
{
public:
    // No type, zeros, empty texts, today's date.
    CFieldValue() = default;
    explicit CFieldValue(int type) : m_type(type) {}

    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }

    // Texts by type; a code that names no type gives empty texts everywhere.
    // The full text (actions, templates, type changes).
    wxString GetText() const;
    // Lists and search: a Number or Year of 0 is empty, a comment its one-line summary.
    wxString GetDisplayText() const;
    // Export rows: a date as "%d.%m.%Y".
    wxString GetExportText() const;
    // "%ld", "1"/"0", the quoted date, "%lf", the comment as stored.
    wxString GetSqlText() const;
    // Markup: plain values escaped, a comment's HTML, a GPS position as a map link.
    wxString GetHtml() const;

    // Parses the text into the member of the type; never fails (0, 0.0, unchecked, no date).
    void SetText(const wxString& text);
    // Re-reads the full text under the new type (Number 12 -> String "12" and back).
    void ChangeType(int type);
    bool IsEmpty() const;
    // Negative, 0 or positive, by this value's type.
    int Compare(const CFieldValue& other, bool caseSensitive) const;
    // The text Compare compares for a value of this type: texts, a comment's plain text; false
    // for numbers, dates and flags.
    bool GetSortText(CSortText& out) const;
    // The number Compare compares for numbers, years, flags, decimals and dates; false otherwise.
    bool GetSortNumber(double& out) const;
    // Takes the other's member of this value's type when it differs; true when it did.
    bool AssignIfChanged(const CFieldValue& other);
    // Whether the display text contains the text (exactly, or ignoring case).
    bool ContainsText(const wxString& text, bool caseSensitive) const;

    bool GetChecked() const;
    void SetChecked(bool on);
    int32_t GetNumber() const;
    void SetNumber(int32_t number);
    double GetDouble() const;
    void SetDouble(double value);
    wxString GetString() const { return m_text; }
    // The text member as stored (UTF-8), for gathering many values without converting each.
    const CText& GetStoredText() const { return m_text; }
    const CItemDate& GetDate() const { return m_date; }
    CItemDate& GetDate() { return m_date; }
    const CRichComment& GetComment() const { return m_comment; }
    CRichComment& GetComment() { return m_comment; }

    // Whether the export writes the export text as a number's (numbers, decimals and dates):
    // the text formats then give a leading minus no formula guard.
    bool IsNumberCell() const;
    // The value in an INSERT statement: numbers, years and check boxes as numbers, a date as a
    // date or NULL, every other value's SQL text as a string.
    void AppendSqlValue(wxString& columns, wxString& values, const wxString& column) const;

    // Writes schema 4; reads schemas 1 to 4.
    bool Serialize(CArchive& ar);

    // The decimal integer at the start of a text (blanks and a sign allowed), 0 when there is
    // none, held to the 32-bit range.
    static int32_t ParseNumber(const wxString& text);
    // The decimal number at the start of a text, with a point as decimal separator whatever the
    // locale; 0.0 when there is none or it is out of range.
    static double ParseDouble(const wxString& text);

private:
    int m_type = kFieldNone;
    int32_t m_number = 0;
    double m_double = 0.0;
    CText m_text;
    uint32_t m_checked = 0;
    CItemDate m_date;
    CRichComment m_comment;
};

class CFieldValues
{
public:
    size_t GetCount() const { return m_values.size(); }
    const CFieldValue& GetAt(size_t i) const { return m_values[i]; }
    CFieldValue& ElementAt(size_t i) { return m_values[i]; }
    void Add(const CFieldValue& value) { m_values.push_back(value); }
    void RemoveAll() { m_values.clear(); }
    // Ignores an index past the end.
    void RemoveAt(size_t i)
    {
        if (i < m_values.size())
            m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(i));
    }

    bool ContainsText(const wxString& text, bool caseSensitive) const;
    // Value i takes the other list's value i for every i of this list; the other list holds at
    // least as many. True when any changed.
    bool AssignIfChanged(const CFieldValues& other);

    // BYTE 1, DWORD count, the values.
    bool Serialize(CArchive& ar);

private:
    std::vector<CFieldValue> m_values;
};

} // namespace vr
