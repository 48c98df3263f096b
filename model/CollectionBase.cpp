/*
 * Owns the containers of a collection and keeps the lists that refer to their collectibles in step
 * with them. Element 0 of m_containers is the root; m_allItems and m_statisticsItems are
 * non-owning lists rebuilt from the containers after a load or a container deletion. Both, and the
 * search results, are registered with m_holders, through which an object is forgotten or replaced
 * in all of them. The user field operations change a definition and then walk m_allItems to change
 * the matching value, so that list must be current when they run.
 */
#include "model/CollectionBase.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "model/CatalogItem.h"
#include "model/CollectibleAccess.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionKind.h"
#include "model/FieldValue.h"

#include <algorithm>
#include <utility>

namespace vr {

namespace {

// Smallest container record: an empty legacy list, the version byte and an item count.
constexpr size_t kMinContainerRecord = 7;

struct ColumnRange
{
    // Both ends are inclusive: {32848, 32848} is one column, {32858, 32861} is four.
    unsigned first, last;
};

// The columns a kind does not have.
std::span<const ColumnRange> ColumnsNotOfKind(CollectionKind kind)
{
    static constexpr ColumnRange coin[] = {{32848, 32848}, {32858, 32861}, {32883, 32886}};
    static constexpr ColumnRange banknote[] = {{32848, 32848}, {32858, 32861}, {32882, 32884}};
    static constexpr ColumnRange printed[] = {{32838, 32838}, {32840, 32840}, {32852, 32852},
                                              {32871, 32872}, {32882, 32883}, {32885, 32886}};
    static constexpr ColumnRange stamp[] = {{32852, 32852}, {32871, 32872}, {32882, 32882},
                                            {32885, 32886}};
    static constexpr ColumnRange movie[] = {{32838, 32838}, {32840, 32840}, {32848, 32848},
                                            {32852, 32852}, {32858, 32858}, {32860, 32861},
                                            {32863, 32863}, {32871, 32873}, {32882, 32886}};
    static constexpr ColumnRange custom[] = {{32838, 32840}, {32848, 32848}, {32851, 32852},
                                             {32858, 32861}, {32863, 32863}, {32871, 32873},
                                             {32882, 32886}};
    // The spans point into static arrays and so stay valid after the return. An unknown kind gets
    // an empty span, which alone would read as every column applying; IsColumnApplicable turns
    // such kinds away before it asks.
    switch (kind) {
    case kKindCoin:
        return coin;
    case kKindBanknote:
        return banknote;
    case kKindPoster:
    case kKindBook:
    case kKindDisc:
    case kKindMedal:
        return printed;
    case kKindStamp:
        return stamp;
    case kKindMovie:
        return movie;
    case kKindCustom:
        return custom;
    default:
        return {};
    }
}

} // namespace

// The lists are registered by address, so the destructor has to unregister them before these
// members go.
CCollectionBase::CCollectionBase() : m_holders(std::make_shared<CItemHolders>())
{
    m_holders->Register(&m_allItems);
    m_holders->Register(&m_statisticsItems);
    m_holders->Register(&m_searchResults);
}

CCollectionBase::~CCollectionBase()
{
    // every object goes: the lists that refer to them are emptied in one step instead of item by
    // item
    m_holders->Clear();
    DeleteAllContainers();
    // row lists may outlive the collection; they keep the holders, which must not keep these
    m_holders->Unregister(&m_allItems);
    m_holders->Unregister(&m_statisticsItems);
    m_holders->Unregister(&m_searchResults);
}

// The kind has to be set before the call, since it decides whether default user fields are made. A
// custom collection ends with five definitions, tagged from positions 1 to 5 in table order; the
// other kinds end with none.
void CCollectionBase::Reset()
{
    DeleteAllContainers();
    m_fieldDefs.RemoveAll();
    if (m_kind == kKindCustom) {
        static constexpr std::pair<unsigned, int> defaults[] = {
            {32851, kFieldYear}, {32839, kFieldCountry}, {32840, kFieldCurrency},
            {32873, kFieldString}, {32841, kFieldQuality}};
        int position = 1;
        for (const auto& [column, type] : defaults) {
            CFieldDef def(type, GetColumnTitle(column), wxString());
            def.MakeTag(position++);
            m_fieldDefs.Add(def);
        }
        // a custom collection uses its user fields instead of the five custom fields
        CCustomFieldSettings* settings = GetRootFieldSettings();
        settings->SetMasterFlag(false);
        for (int i = 0; i < kCustomFieldCount; ++i)
            settings->SetFieldShown(i, false);
    }
    // For the other kinds this call is what makes the root container, as the deletion above left
    // none.
    GetRootContainer()->SetDefaultTitle();
}

void CCollectionBase::DeleteAllContainers()
{
    // The items of owning containers are gathered first and forgotten in one call while they still
    // exist. Items of a non-owning container are not destroyed with it, so they are left out.
    std::vector<CCatalogItem*> gone;
    for (const auto& container : m_containers)
        if (container->IsOwning())
            gone.insert(gone.end(), container->begin(), container->end());
    ForgetItems(gone);
    for (const auto& container : m_containers)
        container->SetOwner(nullptr); // nothing is left to tell
    m_containers.clear();
    m_allItems.RemoveAll();
    m_statisticsItems.RemoveAll();
}

// --- containers

CContainer* CCollectionBase::AppendContainer()
{
    m_containers.push_back(std::make_unique<CContainer>(true));
    m_containers.back()->SetOwner(this);
    return m_containers.back().get();
}

// On an empty collection one call makes two containers, the root and the user container. The limit
// counts the root too: with 50 containers there is room for one more, with 51 the result is null.
CContainer* CCollectionBase::AddContainer()
{
    if (m_containers.empty())
        AppendContainer(); // the root container comes first
    return CanAddUserContainer() ? AppendContainer() : nullptr;
}

// Never null, but it may add a container. Const queries use GetFirstContainer instead and deal
// with null.
CContainer* CCollectionBase::GetRootContainer()
{
    if (m_containers.empty())
        AppendContainer();
    return m_containers.front().get();
}

CContainer* CCollectionBase::GetFirstContainer() const
{
    return m_containers.empty() ? nullptr : m_containers.front().get();
}

CContainer* CCollectionBase::GetContainer(int index) const
{
    if (index < 0 || index >= GetContainerCount())
        return nullptr;
    return m_containers[static_cast<size_t>(index)].get();
}

// Only owning containers are asked, so a list that merely refers to the item is not reported as
// its holder.
int CCollectionBase::FindContainerOf(const CCatalogItem* item) const
{
    if (!item)
        return -1;
    for (size_t i = 0; i < m_containers.size(); ++i)
        if (m_containers[i]->IsOwning() && m_containers[i]->Find(item) >= 0)
            return static_cast<int>(i);
    return -1;
}

CContainer* CCollectionBase::FindRecycleBin(const CContainer* except) const
{
    for (const auto& container : m_containers)
        if (container->GetKind() == kContainerRecycleBin && container.get() != except)
            return container.get();
    return nullptr;
}

bool CCollectionBase::DeleteContainer(int index)
{
    const int count = GetContainerCount();
    if (index <= 0 || index >= count || count <= 1)
        return false;
    // The bin is looked up with this container excluded, so deleting a recycle bin cannot move its
    // items into itself.
    CContainer* container = m_containers[static_cast<size_t>(index)].get();
    if (CContainer* bin = FindRecycleBin(container))
        bin->MoveAllFrom(*container);
    container->Reset(); // what stays is destroyed, after every list let go of it
    // The last container fills the gap, so no other index shifts: with containers 0 to 3, deleting
    // 1 puts container 3 at index 1 and leaves 2 in place. An index kept for the moved container
    // is stale afterwards. The final slot, emptied by the move or holding the deleted container
    // itself, is then dropped.
    if (index != count - 1)
        m_containers[static_cast<size_t>(index)] = std::move(m_containers.back());
    m_containers.pop_back();
    // Needed even when a bin took every item: the lists follow the order of the containers, and
    // the bin may differ from the deleted container in its use in statistics.
    RebuildAllItems();
    RebuildStatisticsItems();
    return true;
}

wxString CCollectionBase::GetTitle() const
{
    const CContainer* root = GetFirstContainer();
    return root ? root->GetName() : wxString();
}

// --- flat lists

void CCollectionBase::RebuildAllItems()
{
    m_allItems.Reset();
    for (const auto& container : m_containers)
        if (container->IsOwning() && !container->IsEmpty())
            for (CCatalogItem* item : *container) {
                // whatever reached a container of this collection belongs to it
                item->SetCollection(this);
                m_allItems.Add(item);
            }
}

void CCollectionBase::RebuildStatisticsItems()
{
    // The statistics flag of a container is read only while this loop runs, so the list reflects
    // the flags as they were at the last rebuild.
    m_statisticsItems.Reset();
    for (const auto& container : m_containers)
        if (container->IsOwning() && !container->IsEmpty() && container->GetUseInStatistics())
            for (CCatalogItem* item : *container)
                m_statisticsItems.Add(item);
}

void CCollectionBase::ForgetItem(const CCatalogItem* item)
{
    m_holders->Forget(item);
}

void CCollectionBase::ForgetItems(std::span<CCatalogItem* const> items)
{
    m_holders->Forget(items);
}

void CCollectionBase::ReplaceItemEverywhere(const CCatalogItem* oldItem, CCatalogItem* newItem)
{
    m_holders->Replace(oldItem, newItem);
}

bool CCollectionBase::DeleteCollectible(CCatalogItem* item)
{
    const int index = FindContainerOf(item);
    if (index < 0)
        return false;
    return m_containers[static_cast<size_t>(index)]->DeleteItem(item);
}

CCatalogItem* CCollectionBase::ReplaceItemFromXml(CCatalogItem* item, const wxString& xml,
                                                  CRefusedPictures* refusedPictures)
{
    const int index = FindContainerOf(item);
    if (index < 0)
        return nullptr;
    return m_containers[static_cast<size_t>(index)]->ReplaceFromXml(item, xml, refusedPictures);
}

// --- per-kind questions

bool CCollectionBase::HasCountries() const
{
    const CollectionKind kind = m_kind;
    if (kind == kKindCustom)
        return m_fieldDefs.HasType(kFieldCountry);
    // Kinds 0 to 7 except disc; the upper bound also makes an unknown kind answer false.
    return kind <= kKindMedal && kind != kKindDisc;
}

bool CCollectionBase::HasCurrencies() const
{
    const CollectionKind kind = m_kind;
    if (kind == kKindCustom)
        return m_fieldDefs.HasType(kFieldCurrency);
    return kind == kKindCoin || kind == kKindBanknote || kind == kKindStamp;
}

bool CCollectionBase::HasQuality() const
{
    const CollectionKind kind = m_kind;
    if (kind == kKindCustom)
        return m_fieldDefs.HasType(kFieldQuality);
    return kind <= kKindMedal;
}

bool CCollectionBase::HasYear() const
{
    const CollectionKind kind = m_kind;
    if (kind == kKindCustom)
        return m_fieldDefs.HasType(kFieldYear);
    return kind <= kKindMedal && kind != kKindDisc;
}

int CCollectionBase::GetViewCommandId() const
{
    static constexpr int commands[] = {32793, 32781, 32818, 32817, 32820, 32908, 32909, 32912, 32943};
    const CollectionKind kind = m_kind;
    // The table is indexed by the kind: stamp, 3, gives 32817. The bound keeps a kind such as 9
    // from reading past the nine entries.
    return kind <= kKindCustom ? commands[kind] : 0;
}

bool CCollectionBase::IsColumnApplicable(unsigned columnId) const
{
    const CollectionKind kind = m_kind;
    if (kind > kKindCustom)
        return false;
    // Column 32859 falls in the coin range 32858 to 32861 and is refused for coins, while no stamp
    // range holds it, so it applies to stamps. An id that no table names applies to every known
    // kind.
    for (const ColumnRange& range : ColumnsNotOfKind(kind))
        if (columnId >= range.first && columnId <= range.last)
            return false;
    return true;
}

// --- user fields

void CCollectionBase::MoveFieldUp(int index)
{
    if (index < 1 || index >= static_cast<int>(m_fieldDefs.GetCount()))
        return;
    // Definitions and values are matched by position alone, so both have to be exchanged together.
    // For index 3, elements 3 and 2 change places; index 0 has no neighbour above it and is
    // ignored.
    const size_t a = static_cast<size_t>(index);
    std::swap(m_fieldDefs.GetAt(a), m_fieldDefs.GetAt(a - 1));
    for (CCatalogItem* item : m_allItems)
        if (ICollectibleAccess* collectible = AsCollectible(item))
            collectible->SwapFieldValues(a, a - 1);
}

void CCollectionBase::AddFieldDefinition(const CFieldDef& def)
{
    // Definition and value both go to the end, which keeps the existing pairs aligned.
    // Collectibles without user field values return null and are passed over.
    m_fieldDefs.Add(def);
    for (CCatalogItem* item : m_allItems)
        if (ICollectibleAccess* collectible = AsCollectible(item))
            if (CFieldValues* values = collectible->GetFieldValues())
                values->Add(CFieldValue(def.GetType()));
}

bool CCollectionBase::RemoveFieldDefinition(int index)
{
    if (index < 0 || index >= static_cast<int>(m_fieldDefs.GetCount()))
        return false;
    const auto at = static_cast<size_t>(index);
    // The value at the same position has to go as well, or the later values would be read under
    // the wrong definitions.
    m_fieldDefs.RemoveAt(at);
    for (CCatalogItem* item : m_allItems)
        if (ICollectibleAccess* collectible = AsCollectible(item))
            if (CFieldValues* values = collectible->GetFieldValues())
                values->RemoveAt(at);
    return true;
}

void CCollectionBase::ChangeFieldType(int index, int type)
{
    if (index < 0 || index >= static_cast<int>(m_fieldDefs.GetCount()))
        return;
    const auto at = static_cast<size_t>(index);
    m_fieldDefs.GetAt(at).SetType(type);
    // A collectible with too few values to have one at this position is passed over.
    for (CCatalogItem* item : m_allItems)
        if (ICollectibleAccess* collectible = AsCollectible(item))
            if (CFieldValues* values = collectible->GetFieldValues(); values && at < values->GetCount())
                values->ElementAt(at).ChangeType(type);
}

void CCollectionBase::MoveFieldDown(int index)
{
    if (index < 0 || index + 1 >= static_cast<int>(m_fieldDefs.GetCount()))
        return;
    // Moving field 2 down is the same exchange as moving field 3 up; the check above makes sure
    // that the lower neighbour exists.
    MoveFieldUp(index + 1);
}

// --- document file

bool CCollectionBase::StoreContainers(CArchive& ar)
{
    if (m_containers.empty()) {
        ar.WriteByte(0);
        return true;
    }
    ar.WriteByte(1);
    ar.WriteDWord(static_cast<uint32_t>(m_containers.size()));
    // A container that fails ends the writing after the count and the earlier records have gone to
    // the archive, so false means the output is incomplete.
    for (const auto& container : m_containers)
        if (!container->Serialize(ar, this))
            return false;
    return true;
}

bool CCollectionBase::ReadContainers(CArchive& ar)
{
    // The present containers go before the first byte is read, so they are lost even when the
    // archive turns out to be damaged.
    DeleteAllContainers();
    bool ok = true;
    try {
        const uint8_t present = ar.ReadByte();
        if (present == 0)
            return true;
        if (present != 1)
            return false;
        const uint32_t count = ar.ReadDWord();
        // a count beyond the bytes left is damage too: the containers before it are read
        const uint64_t fits = ar.Remaining() / kMinContainerRecord;
        // With 20 bytes left at most 20 / 7 = 2 records can follow, so a count of 1000 makes at
        // most 2 containers and then fails the comparison with the count below. A damaged count
        // therefore cannot make containers without limit.
        const uint32_t readable = count > fits ? static_cast<uint32_t>(fits) : count;
        // Each container is appended before it is read, so one that fails part-way stays in the
        // collection with what it took in.
        for (uint32_t i = 0; i < readable && ok; ++i)
            ok = AppendContainer()->Serialize(ar, this);
        ok = ok && readable == count;
    } catch (const CArchiveException&) {
        ok = false;
    }
    // also after a failure: what was read stays, and the partial-load recovery works from it
    RebuildAllItems();
    RebuildStatisticsItems();
    return ok;
}

bool CCollectionBase::LoadContainers(CArchive& ar, const wxString& title)
{
    const bool ok = ReadContainers(ar);
    // The name is set after the read, because reading replaces every container. A file without
    // containers gets its root here.
    GetRootContainer()->SetName(title);
    return ok;
}

bool CCollectionBase::LoadRootContainer(CArchive& ar, const wxString& title)
{
    CContainer* root = GetRootContainer();
    root->SetName(title);
    const bool ok = root->Serialize(ar, this);
    // Rebuilt for a false result too, so that the flat lists match whatever the root took in.
    RebuildAllItems();
    RebuildStatisticsItems();
    return ok;
}

// --- what the collection tree asks

wxString CCollectionBase::GetContainerName(int index) const
{
    const CContainer* container = GetContainer(index);
    return container ? container->GetName() : wxString();
}

wxString CCollectionBase::GetContainerDisplayTitle(int index) const
{
    const CContainer* container = GetContainer(index);
    return container ? container->GetDisplayTitle() : wxString();
}

bool CCollectionBase::HasShownRootCustomFields() const
{
    const CContainer* root = GetFirstContainer();
    return root && root->HasShownFields();
}

// --- what containers and catalogue objects ask

CCatalogItem* CCollectionBase::CreateCollectible()
{
    // The vr:: is required: inside the class the member of the same name hides the factory
    // function. The definitions are passed for every kind, but only a custom collectible takes
    // them.
    CCatalogItem* item = vr::CreateCollectible(m_kind, &m_fieldDefs);
    if (item)
        item->SetCollection(this);
    return item;
}

void CCollectionBase::GetItemNouns(wxString& singular, wxString& plural, wxString& titleTemplate) const
{
    // This level has no nouns, so it empties the outputs instead of leaving the caller's old texts
    // in them; CCollectionLists fills them.
    singular.clear();
    plural.clear();
    titleTemplate.clear();
}

CCustomFieldSettings* CCollectionBase::GetRootFieldSettings()
{
    return GetRootContainer();
}

} // namespace vr
