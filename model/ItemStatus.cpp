/*
 * Keeps the loan or sale state of a catalogue item: a current status name and contact, plus the
 * list of dated changes behind them. The data is allocated on the first write; until then reads go
 * through one shared empty record. Adding, replacing or removing a history entry also brings the
 * current pair in line with the last entry where needed, so the history order decides what is
 * shown. The same state is stored as a versioned binary record and as XML, and old records that
 * held a status code are turned into names on reading. The end of the code picks a colour for a
 * status name, from the settings or from the built-in table.
 */
#include "model/ItemStatus.h"

#include "base/Archive.h"
#include "base/NumberFormat.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "model/CatalogHelpers.h"
#include "model/ModelSettings.h"
#include "model/StatusList.h"

#include <algorithm>
#include <array>

namespace vr {

namespace {

// Version 2 stores the status as text; version 1 stored a one-byte code. Writing uses 2, reading
// takes both, here and in kEntryVersion.
constexpr uint8_t kStatusVersion = 2;
constexpr uint8_t kEntryVersion = 2;

// The smallest stored history entry: version byte, three empty texts (or two and a status
// code) and the date record (version byte and three 32-bit numbers).
constexpr size_t kMinEntryBytes = 1 + 3 + 13;

// The position in the table is the old code, so entries must not be reordered or removed: code 2
// has to stay "Loaned". The name also serves as the key for the default colour.
struct BuiltInStatus
{
    const wxChar* name;
    uint32_t color;
};

// In the order of the codes older records stored.
constexpr std::array<BuiltInStatus, 8> kBuiltInStatuses = {{
    {wxS("In collection"), kStatusColorWhite},
    {wxS("Returned"), kStatusColorWhite},
    {wxS("Loaned"), 14652664},
    {wxS("Lost"), 14211288},
    {wxS("Private"), kStatusColorWhite},
    {wxS("Coming"), 8240895},
    {wxS("Unknown"), kStatusColorWhite},
    {wxS("Sold"), 6619135},
}};

// The title of a status code of an old record in the interface language.
wxString StatusNameOfCode(uint8_t code)
{
    // Codes 0 to 7 are in the table; 8 and above get the default title instead of reading past its
    // end.
    if (code < kBuiltInStatuses.size())
        return GetStatusList().GetTitleByName(kBuiltInStatuses[code].name);
    return GetStatusList().GetDefaultTitle();
}

bool IsNamed(const CXmlNode* node, const wxChar* name)
{
    return node->GetType() == XmlNodeType::Element && node->GetName().IsSameAs(name, false);
}

// The settings file keeps one "key=value" per line, so a name that would split its line or
// start a section or a comment cannot be a key.
bool IsStorableColorKey(const wxString& name)
{
    // These characters are refused anywhere in the name, while the checks below look only at the
    // first character that is not blank: "  [x" is refused, "x[1]" is accepted. A blank name is
    // refused too.
    if (name.find_first_of(wxS("=\r\n")) != wxString::npos)
        return false;
    wxString trimmed = name;
    trimmed.Trim(true).Trim(false);
    return !trimmed.empty() && trimmed[0] != '[' && trimmed[0] != ';';
}

// "Loaned (Ann)": the status, with the contact in parentheses when there is one.
wxString WithContact(wxString text, const wxString& contact)
{
    if (!contact.empty())
        text += wxS(" (") + contact + wxS(")");
    return text;
}

} // namespace

// --- history entry

bool CStatusHistoryEntry::IsDifferent(const CStatusHistoryEntry& other) const
{
    return m_contact != other.m_contact || m_created.IsDifferent(other.m_created) ||
           m_comments != other.m_comments || m_statusName != other.m_statusName;
}

// An empty stored name stands for the default status. The title is looked up at each call and not
// written back, so the entry stays empty.
wxString CStatusHistoryEntry::GetStatusTitle() const
{
    return m_statusName.empty() ? GetStatusList().GetDefaultTitle() : m_statusName.Str();
}

wxString CStatusHistoryEntry::GetDisplayText() const { return WithContact(GetStatusTitle(), m_contact); }

// Searches the stored name, not the title shown for an empty one.
bool CStatusHistoryEntry::ContainsText(const wxString& text, bool caseSensitive) const
{
    return TextContains(m_contact, text, caseSensitive) ||
           TextContains(GetCreatedText(), text, caseSensitive) ||
           TextContains(m_comments, text, caseSensitive) ||
           TextContains(m_statusName, text, caseSensitive);
}

// The field order is the file format and must match in both branches. An unknown version returns
// false before a field is touched; after that the fields are overwritten one by one, so a failing
// date leaves the entry partly read.
bool CStatusHistoryEntry::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kEntryVersion);
        ar.WriteString(m_contact);
        ar.WriteString(m_comments);
        ar.WriteString(m_statusName);
        return m_created.Serialize(ar);
    }
    const uint8_t version = ar.ReadByte();
    if (version != 1 && version != 2)
        return false;
    ar.ReadString(m_contact);
    ar.ReadString(m_comments);
    m_statusName = version == 2 ? ar.ReadString() : StatusNameOfCode(ar.ReadByte());
    return m_created.Serialize(ar);
}

void CStatusHistoryEntry::WriteXml(CTextSink& file, CExportOptions& options) const
{
    WriteXmlOpenTag(file, wxS("ItemStatusHistory"), options);
    WriteXmlElement(file, wxS("Contact"), m_contact, options);
    WriteXmlDateElement(file, wxS("Created"), m_created, options);
    WriteXmlElement(file, wxS("Comments"), m_comments, options);
    WriteXmlElement(file, wxS("Status"), m_statusName, options);
    WriteXmlCloseTag(file, wxS("ItemStatusHistory"), options);
}

bool CStatusHistoryEntry::ReadXml(const CXmlNode* element)
{
    // Element names match in any case. Unknown and empty elements are skipped, so a field without
    // text keeps the value it had.
    for (const CXmlNode* child = element->GetChildren(); child; child = child->GetNext()) {
        wxString value;
        if (child->GetType() != XmlNodeType::Element || !child->GetSingleText(value) || value.empty())
            continue;
        const wxString name = child->GetName().Lower();
        if (name == wxS("contact"))
            m_contact = value;
        else if (name == wxS("comments"))
            m_comments = value;
        else if (name == wxS("status"))
            m_statusName = value;
        else if (name == wxS("created"))
            m_created.Parse(value);
    }
    return true;
}

// --- status

const CItemStatus::Data& CItemStatus::Get() const
{
    // One constant record serves every status without data, so reading never allocates. A
    // reference taken here before the first Make() still shows the empty record after it.
    static const Data none;
    return m_data ? *m_data : none;
}

CItemStatus::Data& CItemStatus::Make()
{
    if (!m_data)
        m_data = std::make_unique<Data>();
    return *m_data;
}

// Copies the whole record, history included, so two items never share data. Assigning from a
// status without data drops this one's.
CItemStatus& CItemStatus::operator=(const CItemStatus& other)
{
    if (this != &other)
        m_data = other.m_data ? std::make_unique<Data>(*other.m_data) : nullptr;
    return *this;
}

wxString CItemStatus::GetStatusName() const
{
    const CText& name = Get().statusName;
    return name.empty() ? GetStatusList().GetDefaultTitle() : name.Str();
}

bool CItemStatus::SetStatusName(const wxString& name)
{
    // Compared before the write, since Make() and the assignment replace the old value. Case is
    // ignored: going from "sold" to "Sold" stores the new spelling but returns false. The history
    // is not touched, so a later SyncWithHistory() overrides the name.
    const bool changed = !Get().statusName.Str().IsSameAs(name, false);
    Make().statusName = name;
    return changed;
}

wxString CItemStatus::GetDisplayText() const { return WithContact(GetStatusName(), Get().contact); }

wxString CItemStatus::GetDisplayHtml() const
{
    wxString html = MakeSafeXmlString(GetStatusName());
    const CText& contact = Get().contact;
    if (!contact.empty()) {
        // The contact is encoded twice: for the link target, where remaining blanks become %20,
        // and separately for the visible text, which does not get that replacement.
        wxString target = EncodeHtmlEntities(contact);
        target.Replace(wxS(" "), wxS("%20"));
        html += wxS(" (<a href=\"vr:open_contact:") + target + wxS("\">") +
                MakeSafeXmlString(contact) + wxS("</a>)");
    }
    return html;
}

// The entry goes to the end whatever its date and becomes the current status. The callback runs
// last, when the record is complete, and only for a non-empty contact with the setting on.
void CItemStatus::AddChange(const CStatusHistoryEntry& entry, const ContactAdder& addContact)
{
    Data& data = Make();
    data.statusName = entry.GetStatusName();
    data.contact = entry.GetContact();
    data.history.push_back(entry);
    if (addContact && !data.contact.empty() && AddNewContactOnNewDonator())
        addContact(data.contact);
}

void CItemStatus::SyncWithHistory()
{
    // Without history the whole record goes, including a name or contact set directly. References
    // into the data are dead afterwards, so callers make this their last step.
    if (Get().history.empty()) {
        m_data.reset();
        return;
    }
    Data& data = Make();
    data.statusName = data.history.back().GetStatusName();
    data.contact = data.history.back().GetContact();
}

bool CItemStatus::ReplaceEvent(size_t index, const CStatusHistoryEntry& entry)
{
    if (index >= Get().history.size())
        return false;
    std::vector<CStatusHistoryEntry>& history = Make().history;
    history[index] = entry;
    // The current status follows when the last entry is replaced or the order changes. Replacing
    // an earlier entry that stays in place leaves the current name and contact alone. With days 1,
    // 5 and 9, giving the first entry day 10 sorts to 5, 9, 10 and makes it the current one.
    bool follow = index + 1 == history.size();
    const auto earlier = [](const CStatusHistoryEntry& a, const CStatusHistoryEntry& b) {
        return b.GetCreated().IsLaterThan(a.GetCreated());
    };
    // a stable sort: "Loaned" then "Returned" of one day must not swap places
    if (!std::is_sorted(history.begin(), history.end(), earlier)) {
        std::stable_sort(history.begin(), history.end(), earlier);
        follow = true;
    }
    if (follow)
        SyncWithHistory();
    return true;
}

bool CItemStatus::RemoveEvent(size_t index)
{
    if (index >= Get().history.size())
        return false;
    // The bounds were tested through Get(), so a bad index does not allocate a record.
    std::vector<CStatusHistoryEntry>& history = Make().history;
    history.erase(history.begin() + static_cast<std::ptrdiff_t>(index));
    // Runs whichever entry was removed, so a name set directly is replaced by that of the last
    // remaining entry. Removing the only entry drops the record.
    SyncWithHistory();
    return true;
}

// The name is compared without case whatever the flag says; the flag counts only for the contact,
// which breaks ties. Stored names are used, so an unset status compares as empty text, not as the
// default title.
int CItemStatus::Compare(const CItemStatus& other, bool caseSensitive) const
{
    const Data& mine = Get();
    const Data& theirs = other.Get();
    const int byName = CompareText(mine.statusName, theirs.statusName, false);
    if (byName != 0)
        return byName;
    return CompareText(mine.contact, theirs.contact, caseSensitive);
}

bool CItemStatus::IsHistoryDifferent(const CItemStatus& other) const
{
    const std::vector<CStatusHistoryEntry>& mine = Get().history;
    const std::vector<CStatusHistoryEntry>& theirs = other.Get().history;
    if (mine.size() != theirs.size())
        return true;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (mine[i].IsDifferent(theirs[i]))
            return true;
    }
    return false;
}

bool CItemStatus::ContainsText(const wxString& text, bool caseSensitive) const
{
    const Data& data = Get();
    if (TextContains(data.contact, text, caseSensitive) || TextContains(data.statusName, text, caseSensitive))
        return true;
    for (const CStatusHistoryEntry& entry : data.history) {
        if (entry.ContainsText(text, caseSensitive))
            return true;
    }
    return false;
}

bool CItemStatus::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const Data& data = Get();
        ar.WriteByte(kStatusVersion);
        ar.WriteString(data.statusName);
        ar.WriteString(data.contact);
        ar.WriteDWord(static_cast<uint32_t>(data.history.size()));
        // Goes through m_data because an entry's Serialize is not const and Get() gives a const
        // record. Without data the count written above is 0, so nothing is missing.
        if (m_data) {
            for (CStatusHistoryEntry& entry : m_data->history) {
                if (!entry.Serialize(ar))
                    return false;
            }
        }
        return true;
    }
    const uint8_t version = ar.ReadByte();
    if (version != 1 && version != 2)
        return false;
    // Name and contact are read into locals, so the present status is still intact if reading
    // stops before the entries.
    CText name;
    if (version == 2)
        ar.ReadString(name);
    else
        name = StatusNameOfCode(ar.ReadByte());
    CText contact;
    ar.ReadString(contact);
    const uint32_t count = ar.ReadDWord();
    // The count is checked before the entries are read, against the least size of one: a count of
    // 3 needs at least 51 bytes.
    ar.CheckCount(count, kMinEntryBytes);
    // an item without a status of its own keeps nothing
    if (name.empty() && contact.empty() && count == 0) {
        m_data.reset();
        return true;
    }
    Data& data = Make();
    data.statusName = std::move(name);
    data.contact = std::move(contact);
    // The old entries go before the new ones are read. If one of them fails, false is returned and
    // those read so far remain.
    data.history.clear();
    for (uint32_t i = 0; i < count; ++i) {
        CStatusHistoryEntry entry;
        if (!entry.Serialize(ar))
            return false;
        data.history.push_back(std::move(entry));
    }
    return true;
}

void CItemStatus::WriteXml(CTextSink& file, CExportOptions& options) const
{
    const Data& data = Get();
    WriteXmlOpenTag(file, wxS("ItemStatus"), options);
    WriteXmlElementUtf8(file, "LoanContact", data.contact.Utf8(), options);
    WriteXmlElementUtf8(file, "Status", data.statusName.Utf8(), options);
    for (const CStatusHistoryEntry& entry : data.history)
        entry.WriteXml(file, options);
    WriteXmlCloseTag(file, wxS("ItemStatus"), options);
}

// Takes the item's element and looks for the status among its children. Values are laid over the
// present state: history entries are appended to those already there, and name and contact come
// from their own elements, not from the last entry. Make() is called only when there is something
// to store, so an empty status element allocates nothing.
bool CItemStatus::ReadXml(const CXmlNode* item)
{
    bool ok = true;
    for (const CXmlNode* node = item->GetChildren(); node; node = node->GetNext()) {
        if (!IsNamed(node, wxS("ItemStatus")))
            continue;
        for (const CXmlNode* child = node->GetChildren(); child; child = child->GetNext()) {
            if (child->GetType() != XmlNodeType::Element)
                continue;
            wxString value;
            if (child->GetSingleText(value)) {
                if (value.empty())
                    continue;
                if (IsNamed(child, wxS("LoanContact")))
                    Make().contact = value;
                else if (IsNamed(child, wxS("Status")))
                    Make().statusName = value;
            } else if (IsNamed(child, wxS("ItemStatusHistory"))) {
                // by its name, so an entry written with one field and no empty tags is read
                CStatusHistoryEntry entry;
                if (!entry.ReadXml(child))
                    ok = false;
                Make().history.push_back(std::move(entry));
            }
        }
    }
    return ok;
}

// --- colours

uint32_t GetDefaultStatusColor(const wxString& statusName)
{
    // Case is ignored; a name outside the table gets white.
    for (const BuiltInStatus& status : kBuiltInStatuses) {
        if (statusName.IsSameAs(status.name, false))
            return status.color;
    }
    return kStatusColorWhite;
}

uint32_t GetStatusColor(const wxString& statusName)
{
    const uint32_t def = GetDefaultStatusColor(statusName);
    // The same test as in WriteStatusColor, so a name that cannot be stored is not looked up
    // either and keeps its default colour.
    if (!IsStorableColorKey(statusName))
        return def;
    return StoredStatusColor(statusName, def);
}

bool WriteStatusColor(const wxString& statusName, uint32_t color)
{
    if (!IsStorableColorKey(statusName))
        return false;
    return SetStoredStatusColor(statusName, color);
}

// The numeric text is what CStatusHistoryEntry::ReadXml later gives to the date's Parse.
void WriteXmlDateElement(CTextSink& file, const wxString& name, const CItemDate& date,
                         const CExportOptions& options)
{
    WriteXmlElement(file, name, date.FormatNumeric(), options);
}

} // namespace vr
