#pragma once
// The collection's four reference lists: currencies, countries, quality grades and contacts.
// Each owns its entries and carries the custom-field settings of them. The built-in tables that
// the list updates read are in BuiltInTables.h.
#include "model/CustomFields.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vr {

class CArchive;
class ICollectionAccess;
class CContactEntry;
class CCountryEntry;
class CCurrencyEntry;
class CItemList;
class CQualityEntry;

// Called once per entry searched, to step a progress control.
using ProgressStep = std::function<void()>;

template <class Entry>
class CReferenceList : public CCustomFieldSettings
{
public:
    using EntryType = Entry;

    CReferenceList() = default;
    ~CReferenceList() override;
    CReferenceList(const CReferenceList&) = delete;
    CReferenceList& operator=(const CReferenceList&) = delete;

    size_t GetCount() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    // The caller passes an index below the count.
    Entry* GetAt(size_t index) const { return m_entries[index]; }
    typename std::vector<Entry*>::const_iterator begin() const { return m_entries.begin(); }
    typename std::vector<Entry*>::const_iterator end() const { return m_entries.end(); }

    // The collection the list belongs to; every entry taken in belongs to it too.
    void SetCollection(ICollectionAccess* collection);
    ICollectionAccess* GetCollection() const { return m_collection; }
    // Appends the entry and takes it over; returns its index. A null entry is ignored (0).
    int Add(Entry* entry);
    // The title of entry i; empty past the end.
    wxString GetNameAt(size_t index) const;
    // The entry of exactly that name (letter case counting), or null.
    Entry* FindByName(const wxString& name) const;
    Entry* FindEntryByName(const wxString& name) const { return FindByName(name); }

    // Opens the editor on a new entry; on OK the entry is appended and `added` set. False only
    // when no entry could be made. The caller sorts afterwards.
    bool NewEntry(bool& added);
    // Deletes the entry; false when it is not in the list.
    bool RemoveEntry(Entry* entry);
    // Deletes the entry at the index; false for an index outside the list.
    bool RemoveAt(size_t index);

    // Appends to `results` every entry whose text search matches and, when the text begins
    // with a number, the entry at that position. Steps the progress once per entry.
    void FindText(const wxString& text, bool caseSensitive, CItemList& results,
                  const ProgressStep& step = ProgressStep()) const;
    // Ascending by a column, ignoring case; entries that compare equal keep their order.
    void SortByColumn(unsigned columnId);

    // Default settings, no entries.
    void Reset() override;
    // The list record: the array count with one placeholder DWORD per entry, BYTE 3, the
    // settings, DWORD n and the n entries. Versions 1 (no settings) and 2 (titles only) load
    // too. A load replaces the entries; when an entry fails, the list keeps the entries read
    // completely before it. (The settings' own record is CCustomFieldSettings::Serialize.)
    bool Serialize(CArchive& ar) override;

private:
    void DeleteEntries();

    std::vector<Entry*> m_entries;
    ICollectionAccess* m_collection = nullptr;
};

extern template class CReferenceList<CCurrencyEntry>;
extern template class CReferenceList<CCountryEntry>;
extern template class CReferenceList<CQualityEntry>;
extern template class CReferenceList<CContactEntry>;

class CCurrencyList : public CReferenceList<CCurrencyEntry>
{
};

class CCountryList : public CReferenceList<CCountryEntry>
{
};

class CQualityList : public CReferenceList<CQualityEntry>
{
public:
    // The lowest and highest points of the grades, which their level pictures are scaled to;
    // 0 and 0 for an empty list.
    void GetPointsRange(int32_t& lowest, int32_t& highest) const;
};

class CContactList : public CReferenceList<CContactEntry>
{
};

// The columns the document sorts the lists by after loading and after changes.
constexpr unsigned kSortColumnQuality = 32853; // the mark
constexpr unsigned kSortColumnOthers = 32837;  // the title

template <class Entry>
void SortEntriesByColumn(CReferenceList<Entry>& list, unsigned columnId)
{
    list.SortByColumn(columnId);
}

} // namespace vr
