/*
 * Holds the bodies of the list template shared by the four reference lists, and the two pieces
 * that scale quality grades against their whole list. Entries are held as owning raw pointers:
 * they come in through Add, NewEntry or a load and are deleted by removal, Reset, a new load or
 * the destructor. Each is given the list's collection on the way in. Positions hold only until the
 * next sort or removal, while a pointer to an entry survives sorting.
 */
#include "model/ReferenceLists.h"

#include "base/Archive.h"
#include "base/NumberFormat.h"
#include "model/DocumentAccess.h"
#include "model/ItemList.h"
#include "model/ReferenceEntries.h"

#include <algorithm>
#include <memory>

namespace vr {

void CQualityList::GetPointsRange(int32_t& lowest, int32_t& highest) const
{
    lowest = highest = 0;
    // The first grade seeds both ends, so the initial 0 never counts as a mark: 70, 4, 12 gives 4
    // and 70, not 0 and 70.
    for (size_t i = 0; i < GetCount(); ++i) {
        const int32_t points = GetAt(i)->GetPoints();
        lowest = i == 0 ? points : std::min(lowest, points);
        highest = i == 0 ? points : std::max(highest, points);
    }
}

namespace {

constexpr uint8_t kListVersion = 3;
// The smallest entry record: a version-4 root part (version, empty title, time, empty custom
// fields) and the entry's version byte.
constexpr size_t kMinEntryBytes = 8;

} // namespace

template <class Entry>
CReferenceList<Entry>::~CReferenceList()
{
    DeleteEntries();
}

template <class Entry>
void CReferenceList<Entry>::DeleteEntries()
{
    for (Entry* entry : m_entries)
        delete entry;
    // Emptying the vector matters because Reset and Serialize go on using the list after this
    // call.
    m_entries.clear();
}

template <class Entry>
void CReferenceList<Entry>::SetCollection(ICollectionAccess* collection)
{
    m_collection = collection;
    for (Entry* entry : m_entries)
        entry->SetCollection(collection);
}

template <class Entry>
int CReferenceList<Entry>::Add(Entry* entry)
{
    if (!entry)
        return 0;
    entry->SetCollection(m_collection);
    m_entries.push_back(entry);
    return static_cast<int>(m_entries.size() - 1);
}

template <class Entry>
wxString CReferenceList<Entry>::GetNameAt(size_t index) const
{
    return index < m_entries.size() ? m_entries[index]->GetTitle() : wxString();
}

template <class Entry>
Entry* CReferenceList<Entry>::FindByName(const wxString& name) const
{
    // With duplicate titles the first in the current order wins, so sorting can change which one
    // is found.
    for (Entry* entry : m_entries)
        if (entry->GetTitle() == name)
            return entry;
    return nullptr;
}

template <class Entry>
bool CReferenceList<Entry>::NewEntry(bool& added)
{
    auto entry = std::make_unique<Entry>();
    entry->SetCollection(m_collection);
    // The editor works on an entry outside the list; if it is cancelled, the unique_ptr deletes
    // the entry and the list stays untouched.
    added = entry->Edit(true, false, false, false, nullptr);
    if (added)
        Add(entry.release());
    return true;
}

template <class Entry>
bool CReferenceList<Entry>::RemoveEntry(Entry* entry)
{
    // The pointer is looked up before anything is deleted, so an entry of another list is refused
    // and stays alive.
    const auto it = std::find(m_entries.begin(), m_entries.end(), entry);
    if (!entry || it == m_entries.end())
        return false;
    delete entry;
    m_entries.erase(it);
    return true;
}

template <class Entry>
bool CReferenceList<Entry>::RemoveAt(size_t index)
{
    if (index >= m_entries.size())
        return false;
    delete m_entries[index];
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

template <class Entry>
void CReferenceList<Entry>::FindText(const wxString& text, bool caseSensitive, CItemList& results,
                                     const ProgressStep& step) const
{
    // "3" also finds the fourth entry; "abc" and "abc0" find none by position
    const std::optional<int> number = LeadingNumber(text);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry* entry = m_entries[i];
        // One condition covers both kinds of match, so an entry that matches by text and by
        // position is added once.
        if (entry->ContainsText(text, caseSensitive) || (number && *number >= 0 && static_cast<size_t>(*number) == i))
            results.Add(entry);
        // Calling an empty std::function throws, and the default argument is empty.
        if (step)
            step();
    }
}

template <class Entry>
void CReferenceList<Entry>::SortByColumn(unsigned columnId)
{
    std::stable_sort(m_entries.begin(), m_entries.end(), [columnId](const Entry* a, const Entry* b) {
        return a->CompareColumn(*b, columnId, false) < 0;
    });
}

template <class Entry>
void CReferenceList<Entry>::Reset()
{
    CCustomFieldSettings::Reset();
    DeleteEntries();
}

template <class Entry>
bool CReferenceList<Entry>::Serialize(CArchive& ar)
{
    // Three entries are stored as count 3, three zero DWORDs, the version byte, the settings,
    // DWORD 3 and the entries.
    if (ar.IsStoring()) {
        // the array part: its count and one value per entry that readers skip
        ar.WriteCount(static_cast<uint32_t>(m_entries.size()));
        for (size_t i = 0; i < m_entries.size(); ++i)
            ar.WriteDWord(0);
        ar.WriteByte(kListVersion);
        if (!CCustomFieldSettings::Serialize(ar))
            return false;
        ar.WriteDWord(static_cast<uint32_t>(m_entries.size()));
        for (Entry* entry : m_entries)
            if (!entry->Serialize(ar))
                return false;
        return true;
    }

    // The old entries go before anything is read, so even an unknown version leaves the list
    // empty.
    DeleteEntries();
    const uint32_t elements = ar.ReadCount();
    ar.CheckCount(elements, 4);
    for (uint32_t i = 0; i < elements; ++i)
        ar.ReadDWord();
    switch (ar.ReadByte()) {
    // Version 1 has nothing between the version byte and the entry count, so the settings in
    // memory stay as they were.
    case 1:
        break;
    case 2:
        if (!LoadTitles(ar))
            return false;
        break;
    case 3:
        if (!CCustomFieldSettings::Serialize(ar))
            return false;
        break;
    default:
        return false;
    }
    // This second count decides how many entries are read; the array count above only sizes the
    // placeholders to skip.
    const uint32_t count = ar.ReadDWord();
    ar.CheckCount(count, kMinEntryBytes);
    for (uint32_t i = 0; i < count; ++i) {
        // appended only once read completely, so a damaged entry leaves nothing half-read
        auto entry = std::make_unique<Entry>();
        entry->SetCollection(m_collection);
        if (!entry->Serialize(ar))
            return false;
        m_entries.push_back(entry.release());
    }
    return true;
}

// The bodies are visible only here and the header declares these instantiations extern, so another
// entry type needs a line in both places.
template class CReferenceList<CCurrencyEntry>;
template class CReferenceList<CCountryEntry>;
template class CReferenceList<CQualityEntry>;
template class CReferenceList<CContactEntry>;

// A grade's picture is scaled to the marks of the whole list, so it is worked out here.
int CQualityEntry::GetImageIndex() const
{
    ICollectionAccess* doc = GetDocument();
    const CQualityList* list = doc ? doc->GetQualityList() : nullptr;
    if (!list || list->GetCount() == 0)
        return -1;
    int32_t minPoints = 0;
    int32_t maxPoints = 0;
    // The range is worked out anew on each call, so changing one grade's points can change the
    // pictures of the others. A single grade gives equal ends and so -1.
    list->GetPointsRange(minPoints, maxPoints);
    return GetLevelIndex(minPoints, maxPoints);
}

} // namespace vr
