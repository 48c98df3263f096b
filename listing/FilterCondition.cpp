/*
 * Decides which items pass a list filter, and stores, loads and words the conditions it is made
 * of. MatchesFilter asks each condition in turn whether it rejects the item; a condition fetches
 * the item's cell text by column id and tests it, the ordering operators through
 * CompareFilterValues. A set record holds a version byte, a count and the condition records, and
 * each condition is loaded aside before it replaces anything. Operator and connective codes are
 * not checked on loading, so the code that uses them has to cope with unknown ones.
 */
#include "listing/FilterCondition.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "model/ColumnTextSource.h"

#include <charconv>
#include <string>

namespace vr {

namespace {

constexpr uint8_t kConditionVersion = 1;
constexpr uint8_t kSetVersion = 1;
// The smallest condition record: version, column id, two empty texts, operator, connective.
constexpr size_t kMinConditionRecord = 1 + 4 + 1 + 1 + 1 + 1;

// The value of a text written exactly as "%lld" prints it; false for anything else ("", "+1",
// "01", "-0", " 1", "1 kg", values out of range).
bool ParsePrintedInteger(const wxString& text, long long& value)
{
    // The longest 64-bit value, -9223372036854775808, has 20 characters, so longer texts need no
    // parsing.
    if (text.empty() || text.length() > 20)
        return false;
    std::string narrow;
    narrow.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (!c.IsAscii())
            return false;
        narrow.push_back(static_cast<char>(c.GetValue()));
    }
    const char* end = narrow.data() + narrow.size();
    const auto [ptr, ec] = std::from_chars(narrow.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return false;
    // from_chars accepts "01" and "-0"; printing the value back gives "1" and "0", which differ
    // from the text and turn it down.
    return std::to_string(value) == narrow;
}

} // namespace

wxString GetFilterOperatorMenuText(int filterOperator)
{
    if (filterOperator < kFilterIsEmpty || filterOperator > kFilterGreaterOrEqual)
        return wxString();
    // Operators count from 1 but their text ids from the first one: operator 3 gives 14020 + 2 =
    // 14022.
    return CLangString(kIdsFilterOperatorFirst + static_cast<unsigned>(filterOperator - 1)).GetText();
}

wxString GetFilterConnectiveText(int connective)
{
    if (connective < kFilterAnd || connective > kFilterOrNot)
        return wxString();
    return CLangString(kIdsFilterConnectiveFirst + static_cast<unsigned>(connective)).GetText();
}

// --- CFilterCondition

bool CFilterCondition::IsBlank() const
{
    // The connective is left out: a condition with only that changed still counts as blank.
    return m_value.empty() && m_columnTitle.empty() && m_operator == kFilterNoOperator && !HasColumn();
}

bool CFilterCondition::NeedsValue() const
{
    return m_operator >= kFilterEqual && m_operator <= kFilterGreaterOrEqual;
}

wxString CFilterCondition::GetColumnLinkText() const
{
    return m_columnTitle.empty() ? CLangString(kIdsFilterNoColumn).GetText() : m_columnTitle;
}

wxString CFilterCondition::GetValueLinkText() const
{
    return m_value.empty() ? CLangString(kIdsFilterNoValue).GetText() : m_value;
}

wxString CFilterCondition::GetOperatorText() const
{
    // The placeholder must return before the clean-up below, since it is stored as HTML and
    // removing its "&" would break the entities.
    if (m_operator == kFilterNoOperator)
        return CLangString(kIdsFilterNoOperator).GetText();
    wxString text = GetFilterOperatorMenuText(m_operator);
    if (text.empty())
        return text;
    // "Is equal to ..." reads "is equal to" in the sentence of the filter page
    const wxString trim = wxS(". ");
    const size_t first = text.find_first_not_of(trim);
    if (first == wxString::npos)
        return wxString();
    // For "Is equal to ..." first is 0 and the last kept character is at 10, so 11 characters
    // remain.
    text = text.substr(first, text.find_last_not_of(trim) - first + 1);
    text.Replace(wxS("&"), wxString());
    return text.Lower();
}

bool CFilterCondition::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kConditionVersion);
        ar.WriteInt(m_columnId);
        ar.WriteString(m_value);
        ar.WriteString(m_columnTitle);
        ar.WriteByte(static_cast<uint8_t>(m_operator));
        ar.WriteByte(static_cast<uint8_t>(m_connective));
        return true;
    }
    try {
        if (ar.ReadByte() != kConditionVersion)
            return false;
        // ReadString and the other reads can throw half-way; filling a separate object keeps the
        // current condition whole until all fields are in.
        CFilterCondition loaded;
        loaded.m_columnId = ar.ReadInt();
        ar.ReadString(loaded.m_value);
        ar.ReadString(loaded.m_columnTitle);
        loaded.m_operator = ar.ReadByte();
        loaded.m_connective = ar.ReadByte();
        *this = std::move(loaded);
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

bool CFilterCondition::Rejects(const IColumnTextSource& item) const
{
    // Without a column there is no cell to test, so a half-made condition on the filter page hides
    // nothing.
    if (IsBlank() || !HasColumn())
        return false;
    wxString cell;
    if (!item.GetColumnText(static_cast<unsigned>(m_columnId), cell))
        return false; // a column this kind of item does not have
    // Each case returns the opposite of its operator, because true means reject. With cell "10"
    // and the condition "less than 9", the comparison gives 1, which is >= 0, so the item is
    // rejected. Equality compares the texts themselves, so "01" does not equal "1".
    switch (m_operator) {
    case kFilterIsEmpty: return !cell.empty();
    case kFilterIsNotEmpty: return cell.empty();
    case kFilterEqual: return cell != m_value;
    case kFilterNotEqual: return cell == m_value;
    case kFilterLess: return CompareFilterValues(cell, m_value) >= 0;
    case kFilterLessOrEqual: return CompareFilterValues(cell, m_value) > 0;
    case kFilterGreater: return CompareFilterValues(cell, m_value) <= 0;
    case kFilterGreaterOrEqual: return CompareFilterValues(cell, m_value) < 0;
    // No operator chosen, or a code from the file outside 1-8: the item stays.
    default: return false;
    }
}

// --- CFilterConditionSet

CFilterConditionSet::CFilterConditionSet() : m_conditions(1) {}

void CFilterConditionSet::Reset()
{
    // Leaves one blank condition rather than none, as the constructor does, so the filter page
    // still has a line to edit.
    m_conditions.clear();
    m_conditions.emplace_back();
}

bool CFilterConditionSet::IsEmpty() const
{
    return m_conditions.empty() || (m_conditions.size() == 1 && m_conditions.front().IsBlank());
}

bool CFilterConditionSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kSetVersion);
        ar.WriteDWord(static_cast<uint32_t>(m_conditions.size()));
        for (CFilterCondition& condition : m_conditions) {
            if (!condition.Serialize(ar))
                return false;
        }
        return true;
    }
    try {
        if (ar.ReadByte() != kSetVersion)
            return false;
        m_conditions.clear();
        const uint32_t count = ar.ReadDWord();
        // Checked before reserve, so that a damaged count does not ask for memory the records
        // could never fill.
        ar.CheckCount(count, kMinConditionRecord);
        m_conditions.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            // The condition is appended before it is read, so a failed load leaves a blank one at
            // the end; a blank condition rejects nothing.
            m_conditions.emplace_back();
            if (!m_conditions.back().Serialize(ar))
                return false;
        }
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

// --- matching

int CompareFilterValues(const wxString& a, const wxString& b)
{
    long long x = 0;
    long long y = 0;
    // Both texts must be integers: "9" against "10" gives -1, but "9" against "10 kg" is compared
    // as text and gives 1, since "9" sorts after "1".
    if (ParsePrintedInteger(a, x) && ParsePrintedInteger(b, y))
        return (x > y) - (x < y);
    const int c = a.compare(b);
    return (c > 0) - (c < 0);
}

bool MatchesFilter(const CFilterConditionSet& conditions, const IColumnTextSource& item)
{
    // The first rejection settles the result, and a set without conditions accepts every item.
    for (size_t i = 0; i < conditions.GetCount(); ++i) {
        if (conditions[i].Rejects(item))
            return false;
    }
    return true;
}

} // namespace vr
