/*
 * Implements a tagged value, where a type code picks the member that gets parsed, compared,
 * printed or exported, and the list of such values. Text is the link between types: SetText parses
 * into the member of the current type, GetText formats that member, and ChangeType chains the two.
 * The display, export, SQL and HTML forms start from GetText and branch off only where a type
 * needs another form. Serialize ignores the type and moves the members in a fixed order, so the
 * schema byte alone decides a record's layout. A read that fails returns false and may leave the
 * object partly overwritten.
 */
#include "model/FieldValue.h"

#include "base/AddressScheme.h"
#include "base/Archive.h"
#include "base/DecimalText.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/XmlWriter.h"
#include "model/SqlDump.h"
#include "model/TextSearch.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace vr {

namespace {

// Written into new records and the upper bound for reading. Serialize tests for schema 4 by number
// before it reads the comment, so raising this constant alone would leave the comment of new
// records unread.
constexpr uint8_t kValueSchema = 4;
// Counted apart from the value schema, since each value record carries its own; a list with
// another number is refused.
constexpr uint8_t kValueListSchema = 1;
// The smallest value record a count can stand for: schema 1 with an empty text.
constexpr size_t kMinValueRecord = 1 + 1 + 4 + 1 + 4 + 4;

// The address of the map link of a GPS value; the position goes into its query.
const wxChar* const kMapSearchAddress = wxS("https://maps.google.com/maps?q=");

// The types that share m_text. A text type left out here would fall into the default branches:
// empty texts, SetText without effect, IsEmpty true and Compare 0.
bool IsTextType(int type)
{
    switch (type) {
    case kFieldString:
    case kFieldCombobox:
    case kFieldCountry:
    case kFieldCurrency:
    case kFieldQuality:
    case kFieldGps:
        return true;
    default:
        return false;
    }
}

bool IsNumberType(int type) { return type == kFieldNumber || type == kFieldYear; }

// A fixed set, so that the parsers skip the same characters under every locale; a no-break space
// is not among them.
bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <typename T>
int CompareValues(T a, T b)
{
    // Compares instead of subtracting: INT32_MIN against 1 would overflow as a difference, and the
    // unsigned check box flags would wrap.
    if (a > b)
        return 1;
    return a == b ? 0 : -1;
}

// printf's "%lf" (six decimals) without the locale.
wxString FormatSixDecimals(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? wxS("nan") : (value < 0 ? wxS("-inf") : wxS("inf"));
    // The largest double has 309 digits before the point; with a sign, the point and six decimals
    // that makes 317 characters, so the buffer holds any finite value.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    return r.ec == std::errc() ? AsciiString(std::string_view(buf, static_cast<size_t>(r.ptr - buf)))
                               : wxString(wxS("0.000000"));
}

// The shortest exponent form that reads back as the same double, without the locale.
wxString FormatExponent(double value)
{
    // Seventeen digits, a sign, a point and an exponent such as "e-308" come to 24 characters at
    // most.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return r.ec == std::errc() ? AsciiString(std::string_view(buf, static_cast<size_t>(r.ptr - buf))) : wxString(wxS("0"));
}

// A literal the program made, appended like the other SQL values.
void AppendSqlRaw(wxString& columns, wxString& values, const wxString& column, const wxString& literal)
{
    // Each list gets a comma only when it already holds something. Both grow by one entry per
    // call, which keeps column and value at the same position.
    if (!columns.empty())
        columns += wxS(",");
    columns += QuoteSqlIdentifier(column);
    if (!values.empty())
        values += wxS(",");
    // Goes in without quoting or escaping, so only text formatted from a number may be passed
    // here.
    values += literal;
}

} // namespace

// --- parsing

int32_t CFieldValue::ParseNumber(const wxString& text)
{
    // For "  -12abc" this skips the blanks, notes the sign, collects 12 and stops at the "a",
    // giving -12. A text without digits after the sign falls through with 0.
    wxString::const_iterator it = text.begin();
    while (it != text.end() && IsBlank(*it))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '-' || *it == '+')) {
        negative = *it == '-';
        ++it;
    }
    // Collected as a positive 64-bit value and capped at 2147483648, one above INT32_MAX, because
    // the negative range reaches one further: "-2147483648" comes out exact, while "2147483648" is
    // lowered to 2147483647. Thanks to the cap the multiplication by ten cannot overflow.
    int64_t value = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it) {
        value = value * 10 + static_cast<int64_t>((*it).GetValue() - '0');
        if (value > static_cast<int64_t>(INT32_MAX) + 1)
            value = static_cast<int64_t>(INT32_MAX) + 1; // held there; more digits change nothing
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

double CFieldValue::ParseDouble(const wxString& text)
{
    wxString::const_iterator it = text.begin();
    while (it != text.end() && IsBlank(*it))
        ++it;
    // from_chars works on plain chars, so the text is copied up to its first non-ASCII character;
    // whatever follows a number there does not matter.
    std::string ascii;
    for (; it != text.end() && (*it).GetValue() < 128; ++it)
        ascii += static_cast<char>((*it).GetValue());
    size_t start = 0;
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a leading plus. A second
    // sign, as in "+-5", then fails the digit test below and gives 0.0.
    if (start < ascii.size() && (ascii[start] == '-' || ascii[start] == '+')) {
        negative = ascii[start] == '-';
        ++start;
    }
    // digits or a point and a digit; words such as "inf" and "nan" are no numbers here
    const auto isDigit = [&](size_t i) { return i < ascii.size() && ascii[i] >= '0' && ascii[i] <= '9'; };
    // Lets "5" and ".5" through and stops a lone "." or "-".
    if (!isDigit(start) && !(start < ascii.size() && ascii[start] == '.' && isDigit(start + 1)))
        return 0.0;
    double value = 0.0;
    const char* first = ascii.data() + start;
    // Reads as far as the text fits a number: "1e3" is 1000 and "12,5" is 12, since a comma ends
    // it.
    const auto r = std::from_chars(first, ascii.data() + ascii.size(), value, std::chars_format::general);
    if (r.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}

// --- texts

wxString CFieldValue::GetText() const
{
    switch (m_type) {
    case kFieldNumber:
    case kFieldYear:
        return wxString::Format(wxS("%d"), static_cast<int>(m_number));
    case kFieldCheckbox:
        // These are the words SetText compares with, so a check box survives a trip through its
        // text as long as they stay the same.
        return m_checked ? GetYesText() : GetNoText();
    case kFieldDate:
        return m_date.Format();
    case kFieldFloats:
        return FormatDouble(m_double);
    case kFieldComments:
        return m_comment.GetPlainText();
    default:
        return IsTextType(m_type) ? m_text.Str() : wxString();
    }
}

wxString CFieldValue::GetDisplayText() const
{
    switch (m_type) {
    case kFieldNumber:
    case kFieldYear:
        // GetHtml takes this form too, while GetText and with it the export and SQL texts give
        // "0".
        return m_number == 0 ? wxString() : GetText();
    case kFieldComments:
        return m_comment.GetSummary();
    default:
        return GetText();
    }
}

wxString CFieldValue::GetExportText() const
{
    if (m_type == kFieldDate)
        return m_date.FormatNumeric();
    return GetText();
}

wxString CFieldValue::GetSqlText() const
{
    switch (m_type) {
    case kFieldCheckbox:
        return m_checked ? wxS("1") : wxS("0");
    case kFieldDate:
        return m_date.FormatSqlValue();
    case kFieldFloats:
        // A fixed form with a point: 12.5 becomes "12.500000". Digits past the sixth decimal are
        // rounded away.
        return FormatSixDecimals(m_double);
    case kFieldComments:
        return m_comment.GetText();
    default:
        return GetText();
    }
}

wxString CFieldValue::GetHtml() const
{
    switch (m_type) {
    case kFieldNumber:
    case kFieldYear:
        return GetDisplayText();
    case kFieldDate:
        return m_date.FormatHtml();
    case kFieldComments:
        return m_comment.GetHtml();
    case kFieldGps:
        // the position goes into the address encoded and into the page escaped, so no value
        // can end the attribute or add markup
        return HtmlLinkOrText(wxString(kMapSearchAddress) + EncodeUrlValue(m_text), EncodeHtmlEntities(m_text),
                              wxS(" target=\"blank\" title=\"show with google maps\""));
    default:
        return EncodeHtmlEntities(GetText());
    }
}

// --- setting and testing

void CFieldValue::SetText(const wxString& text)
{
    switch (m_type) {
    case kFieldNumber:
    case kFieldYear:
        m_number = ParseNumber(text);
        break;
    case kFieldCheckbox:
        // Only the yes word checks the box, in upper or lower case; any other text unchecks it.
        m_checked = CompareText(text, GetYesText(), false) == 0 ? 1u : 0u;
        break;
    case kFieldDate:
        m_date.Parse(text);
        break;
    case kFieldFloats:
        m_double = ParseDouble(text);
        break;
    case kFieldComments:
        m_comment.SetText(text);
        break;
    default:
        if (IsTextType(m_type))
            m_text = text;
        break;
    }
}

void CFieldValue::ChangeType(int type)
{
    // The text has to be taken before the type changes, because GetText and SetText both go by
    // m_type. The old member keeps its content unused, and text that does not parse is lost to the
    // new type: String "abc" becomes Number 0.
    const wxString text = GetText();
    m_type = type;
    SetText(text);
}

bool CFieldValue::IsEmpty() const
{
    switch (m_type) {
    case kFieldNumber:
    case kFieldYear:
        return m_number == 0;
    case kFieldCheckbox:
        // Unchecked is a value like checked, so a check box never counts as empty.
        return false;
    case kFieldDate:
        return m_date.IsEmpty();
    case kFieldFloats:
        return m_double == 0.0;
    case kFieldComments:
        return m_comment.IsEmpty();
    default:
        return IsTextType(m_type) ? m_text.empty() : true;
    }
}

// A comment's text has to be built and is handed over in the result, while a stored text is only
// pointed to. That pointer holds only as long as this value stays where it is: adding to or
// removing from the list that owns it can leave it dangling.
bool CFieldValue::GetSortText(CSortText& out) const
{
    if (m_type == kFieldComments)
        out.made = m_comment.GetPlainTextQuickly();
    else if (IsTextType(m_type))
        out.stored = &m_text;
    else
        return false;
    return true;
}

// A double holds every 32-bit integer exactly, so different numbers or flags never become equal
// here. For the text types the output is left untouched.
bool CFieldValue::GetSortNumber(double& out) const
{
    switch (m_type) {
    case kFieldNumber:
    case kFieldYear: out = m_number; return true;
    case kFieldCheckbox: out = m_checked; return true;
    case kFieldFloats: out = m_double; return true;
    case kFieldDate: return m_date.GetSortNumber(out);
    default: return false;
    }
}

// Reads the same member on both sides and never looks at the other's type. Comparing a Number with
// a String therefore uses the String's own m_number, usually 0, so callers should compare values
// of one field.
int CFieldValue::Compare(const CFieldValue& other, bool caseSensitive) const
{
    switch (m_type) {
    case kFieldNumber:
    case kFieldYear:
        return CompareValues(m_number, other.m_number);
    case kFieldCheckbox:
        return CompareValues(m_checked, other.m_checked);
    case kFieldFloats:
        return CompareValues(m_double, other.m_double);
    case kFieldDate:
        if (m_date.IsLaterThan(other.m_date))
            return 1;
        return m_date.IsEqual(other.m_date) ? 0 : -1;
    case kFieldComments:
        return CompareText(m_comment.GetPlainText(), other.m_comment.GetPlainText(), caseSensitive);
    default:
        return IsTextType(m_type) ? CompareText(m_text, other.m_text, caseSensitive) : 0;
    }
}

// The type stays as it is and is not compared; both values are expected to have the same one.
// Testing before writing is what lets the result tell callers whether anything was modified.
bool CFieldValue::AssignIfChanged(const CFieldValue& other)
{
    switch (m_type) {
    case kFieldNumber:
    case kFieldYear:
        if (m_number == other.m_number)
            return false;
        m_number = other.m_number;
        return true;
    case kFieldCheckbox:
        if (m_checked == other.m_checked)
            return false;
        m_checked = other.m_checked;
        return true;
    case kFieldFloats:
        if (m_double == other.m_double)
            return false;
        m_double = other.m_double;
        return true;
    case kFieldDate:
        if (!m_date.IsDifferent(other.m_date))
            return false;
        m_date.Assign(other.m_date);
        return true;
    case kFieldComments:
        // Works on the stored form of the comment, not on its plain text.
        if (!m_comment.Differs(other.m_comment.GetText()))
            return false;
        m_comment.Assign(other.m_comment.GetText());
        return true;
    default:
        if (!IsTextType(m_type) || m_text == other.m_text)
            return false;
        m_text = other.m_text;
        return true;
    }
}

bool CFieldValue::ContainsText(const wxString& text, bool caseSensitive) const
{
    // Searches what the user sees, so "0" does not find a Number of 0 and a comment is searched in
    // its summary only.
    return TextContains(GetDisplayText(), text, caseSensitive);
}

// The flag is read from a record as a whole DWORD, hence the test for nonzero instead of 1.
bool CFieldValue::GetChecked() const { return m_type == kFieldCheckbox && m_checked != 0; }

// Like the other typed setters, does nothing when the value has another type; the matching getters
// then give false or 0.
void CFieldValue::SetChecked(bool on)
{
    if (m_type == kFieldCheckbox)
        m_checked = on ? 1u : 0u;
}

int32_t CFieldValue::GetNumber() const { return IsNumberType(m_type) ? m_number : 0; }

void CFieldValue::SetNumber(int32_t number)
{
    if (IsNumberType(m_type))
        m_number = number;
}

double CFieldValue::GetDouble() const { return m_type == kFieldFloats ? m_double : 0.0; }

void CFieldValue::SetDouble(double value)
{
    if (m_type == kFieldFloats)
        m_double = value;
}

// --- exports

bool CFieldValue::IsNumberCell() const
{
    return IsNumberType(m_type) || m_type == kFieldFloats || m_type == kFieldDate;
}

// Every branch calls one append helper with the column, an unknown type included, which goes
// through the string branch.
void CFieldValue::AppendSqlValue(wxString& columns, wxString& values, const wxString& column) const
{
    switch (m_type) {
    case kFieldDate:
        // the date itself, not its quoted text quoted a second time, which a DATE column refuses
        AppendSqlDate(columns, values, column, m_date);
        break;
    case kFieldNumber:
    case kFieldYear:
        AppendSqlInt(columns, values, column, m_number);
        break;
    case kFieldCheckbox:
        AppendSqlInt(columns, values, column, m_checked ? 1 : 0);
        break;
    // NaN and the infinities are sorted out first, having no number literal. Below 1e15 the fixed
    // form has at most 15 digits before the point: 12.5 gives 12.500000, while 1e15 gives 1e+15.
    case kFieldFloats:
        // a number literal; one too long for six decimals in exponent form
        if (!std::isfinite(m_double))
            AppendSqlString(columns, values, column, wxString());
        else if (std::fabs(m_double) < 1e15)
            AppendSqlRaw(columns, values, column, GetSqlText());
        else
            AppendSqlRaw(columns, values, column, FormatExponent(m_double));
        break;
    case kFieldComments:
        AppendSqlRichText(columns, values, column, m_comment.GetText());
        break;
    default:
        AppendSqlString(columns, values, column, GetSqlText());
        break;
    }
}

// --- record

bool CFieldValue::Serialize(CArchive& ar)
{
    // The order of these writes is the file format, and the reading half below has to mirror it.
    if (ar.IsStoring()) {
        ar.WriteByte(kValueSchema);
        // The type is stored in one byte, so type codes have to stay within 0 to 255.
        ar.WriteByte(static_cast<uint8_t>(m_type));
        ar.WriteInt(m_number);
        ar.WriteDouble(m_double);
        ar.WriteString(m_text);
        ar.WriteDWord(m_checked);
        m_date.Serialize(ar);
        m_comment.Serialize(ar);
        return true;
    }
    try {
        const uint8_t schema = ar.ReadByte();
        // Refused before any member is touched.
        if (schema < 1 || schema > kValueSchema)
            return false;
        m_type = ar.ReadByte();
        m_number = ar.ReadInt();
        // Records before schema 3 have no decimal here; reading one would shift everything after
        // it.
        m_double = schema >= 3 ? ar.ReadDouble() : 0.0;
        ar.ReadString(m_text);
        m_checked = ar.ReadDWord();
        // Schemas below 4 carry no comment, so a value that is read into again would otherwise
        // keep its old one.
        m_comment = CRichComment();
        if (schema == 1) {
            // seconds since 1970 of the old 32-bit time value, as a local date
            m_date.SetTime(static_cast<std::time_t>(ar.ReadInt()));
            return true;
        }
        if (!m_date.Serialize(ar))
            return false;
        // a comment record that cannot be read would leave the stream in its middle
        if (schema == 4 && !m_comment.Serialize(ar))
            return false;
        return true;
    } catch (const CArchiveException&) {
        // Members read before the exception keep their new content, so the caller has to discard
        // the value.
        return false;
    }
}

// --- list

bool CFieldValues::ContainsText(const wxString& text, bool caseSensitive) const
{
    for (const CFieldValue& value : m_values) {
        if (value.ContainsText(text, caseSensitive))
            return true;
    }
    return false;
}

bool CFieldValues::AssignIfChanged(const CFieldValues& other)
{
    bool changed = false;
    // Values are paired by position and neither list changes its length; with a shorter other list
    // the surplus values here stay as they are.
    const size_t count = std::min(m_values.size(), other.m_values.size());
    for (size_t i = 0; i < count; ++i) {
        // The call has to run for each pair, so it must not be placed behind a test of the flag,
        // which would stop the copying after the first change.
        if (m_values[i].AssignIfChanged(other.m_values[i]))
            changed = true;
    }
    return changed;
}

bool CFieldValues::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kValueListSchema);
        ar.WriteDWord(static_cast<uint32_t>(m_values.size()));
        for (CFieldValue& value : m_values) {
            if (!value.Serialize(ar))
                return false;
        }
        return true;
    }
    try {
        if (ar.ReadByte() != kValueListSchema)
            return false;
        // Cleared only after the schema byte is accepted; a wrong one leaves the old list in
        // place.
        m_values.clear();
        const uint32_t count = ar.ReadDWord();
        // Has to come before the reserve, which would ask for memory at once for a count taken
        // from the stream, and whose own exceptions are not caught below. With 15 bytes as the
        // smallest record, 1000 values stand for at least 15000 bytes.
        ar.CheckCount(count, kMinValueRecord);
        m_values.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            m_values.emplace_back();
            // After a failed value the stream position is unknown, so reading ends here. The list
            // then still holds the values read so far, with the failed one last.
            if (!m_values.back().Serialize(ar))
                return false;
        }
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

} // namespace vr
