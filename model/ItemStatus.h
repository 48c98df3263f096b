#pragma once
// The ownership and loan status of a collectible: the current status, the contact it concerns
// and the dated history of its changes; and the row colour of each status.
//
// Status names are texts: an item keeps the title that was chosen from the status list of the
// interface language, and an empty name stands for the list's default status.
#include "base/CompactText.h"
#include "base/ExportOptions.h"
#include "model/ItemDate.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vr {

class CArchive;
class CTextSink;
class CXmlNode;

// One change of the status: to which status, concerning whom, why and when.
class CStatusHistoryEntry
{
public:
    // Created today.
    CStatusHistoryEntry() = default;
    CStatusHistoryEntry(const wxString& statusName, const wxString& contact,
                        const wxString& comments, const CItemDate& created)
        : m_contact(contact), m_comments(comments), m_statusName(statusName), m_created(created)
    {
    }

    wxString GetContact() const { return m_contact; }
    void SetContact(const wxString& contact) { m_contact = contact; }
    wxString GetComments() const { return m_comments; }
    void SetComments(const wxString& comments) { m_comments = comments; }
    wxString GetStatusName() const { return m_statusName; }
    void SetStatusName(const wxString& name) { m_statusName = name; }
    const CItemDate& GetCreated() const { return m_created; }
    // The status name, or the status list's default title when it is empty.
    wxString GetStatusTitle() const;
    // "Loaned (Ann)": the status title, with the contact in parentheses when there is one.
    wxString GetDisplayText() const;

    // Contact, created date, comments or status name differ (texts compared exactly).
    bool IsDifferent(const CStatusHistoryEntry& other) const;
    // The created date's display text.
    wxString GetCreatedText() const { return m_created.Format(); }
    // In the contact, the created date's display text, the comments or the status name.
    bool ContainsText(const wxString& text, bool caseSensitive) const;

    // Version 2: contact, comments, status name, created date. Version 1 kept a status code
    // instead of the name. False for another version; a truncated record throws
    // CArchiveException.
    bool Serialize(CArchive& ar);
    // "ItemStatusHistory" with "Contact", "Created", "Comments" and "Status".
    void WriteXml(CTextSink& file, CExportOptions& options) const;
    // Takes the fields from the element's children (names in any case); always true.
    bool ReadXml(const CXmlNode* element);

private:
    CText m_contact;
    CText m_comments;
    CText m_statusName;
    CItemDate m_created; // today when constructed
};

// Makes sure a contact of that name exists in the collection's contact list.
using ContactAdder = std::function<void(const wxString& contact)>;

class CItemStatus
{
public:
    CItemStatus() = default;
    CItemStatus(const CItemStatus& other) { *this = other; }
    CItemStatus(CItemStatus&&) noexcept = default;
    CItemStatus& operator=(const CItemStatus& other);
    CItemStatus& operator=(CItemStatus&&) noexcept = default;

    // The status name, or the status list's default title when it is empty.
    wxString GetStatusName() const;
    // The name as stored (empty for the default status).
    wxString GetStoredStatusName() const { return Get().statusName; }
    // Assigns the name; true when it differs from the old one ignoring case.
    bool SetStatusName(const wxString& name);
    wxString GetContact() const { return Get().contact; }
    void SetContact(const wxString& contact) { Make().contact = contact; }

    const std::vector<CStatusHistoryEntry>& GetHistory() const { return Get().history; }
    // The history for editing; SyncWithHistory afterwards takes the current status from it.
    std::vector<CStatusHistoryEntry>& History() { return Make().history; }

    // "Loaned (Ann)": the status name, with the contact in parentheses when there is one.
    wxString GetDisplayText() const;
    // The same as HTML, the contact as an internal "vr:open_contact:" link.
    wxString GetDisplayHtml() const;

    // The entry's status and contact become the current ones and the entry joins the history.
    // When "Settings"/"AddNewContactOnNewDonator" is on (the default), a non-empty contact is
    // handed to `addContact` (the collection's contact list is the caller's).
    void AddChange(const CStatusHistoryEntry& entry, const ContactAdder& addContact = {});
    // Status and contact from the last history entry; both empty without history.
    void SyncWithHistory();
    // Replaces the history entry at `index` and puts the history into date order, events of one
    // day keeping their order. The current status follows the last entry when the edited one was
    // last or the order changed. False (nothing done) for an index outside the history.
    bool ReplaceEvent(size_t index, const CStatusHistoryEntry& entry);
    // Removes the history entry at `index`; status and contact follow the new last entry.
    bool RemoveEvent(size_t index);

    // No status name and no contact (the history is not looked at).
    bool IsEmpty() const { return Get().statusName.empty() && Get().contact.empty(); }
    // Status names ignoring case, then contacts as `caseSensitive` says.
    int Compare(const CItemStatus& other, bool caseSensitive) const;
    // The histories differ in length or in some entry.
    bool IsHistoryDifferent(const CItemStatus& other) const;
    // In the contact, the stored status name or any history entry.
    bool ContainsText(const wxString& text, bool caseSensitive) const;

    // Version 2: status name, contact, DWORD count and the entries. Version 1 kept a status
    // code instead of the name. False for another version or a failing entry (the entries read
    // before it stay); a truncated record or a count the bytes left cannot hold throws
    // CArchiveException before anything is allocated.
    bool Serialize(CArchive& ar);

    // The element "ItemStatus" of an item's XML.
    void WriteXml(CTextSink& file, CExportOptions& options) const;
    // Reads every "ItemStatus" child of the item element (names in any case). The current
    // status is not synchronised with the history read. True unless an entry fails.
    bool ReadXml(const CXmlNode* item);

private:
    // Most items have no status of their own: nothing is kept for them until one is set.
    struct Data
    {
        CText contact;
        CText statusName;
        std::vector<CStatusHistoryEntry> history;
    };
    const Data& Get() const;
    Data& Make();

    std::unique_ptr<Data> m_data;
};

// --- row colours of the statuses: section "StatusColor", the status name as key
//
// A colour is red in the lowest byte, then green, then blue.

constexpr uint32_t kStatusColorWhite = 16777215;

// The built-in colour of a status name (the English names, any case); white for other names.
uint32_t GetDefaultStatusColor(const wxString& statusName);
// The stored colour, or the built-in one. A name the settings file cannot hold as a key (empty,
// or holding "=" or a line break, or beginning with "[" or ";") has its built-in colour.
uint32_t GetStatusColor(const wxString& statusName);
// Stores the colour; false when it is not stored (see GetStatusColor).
bool WriteStatusColor(const wxString& statusName, uint32_t color);
inline bool SetStatusColor(const wxString& statusName, uint32_t color)
{
    return WriteStatusColor(statusName, color);
}

// One element whose text is the date as "%d.%m.%Y" (empty for an empty date).
void WriteXmlDateElement(CTextSink& file, const wxString& name, const CItemDate& date,
                         const CExportOptions& options);

} // namespace vr
