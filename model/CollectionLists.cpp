/*
 * Adds to a collection its four reference lists, the switches read from the settings, and the
 * nouns and title template its items are shown with. Reset needs the kind to be set beforehand,
 * because nouns and template are derived from it. Questions about custom fields branch on the
 * kind: a custom collection answers from its field definitions, the others from the root
 * container. BuildNodeItems gathers what a tree node shows into a new list of pointers and leaves
 * the source as it is.
 */
#include "model/CollectionLists.h"

#include "base/LangString.h"
#include "model/CatalogItem.h"
#include "model/CollectibleAccess.h"
#include "model/ModelSettings.h"
#include "model/ReferenceEntries.h"

#include <wx/utils.h>


namespace vr {

namespace {

const wxChar* const kPlainTemplate = wxS("#[index] [title]");

// The first character upper- or lower-cased; an empty text stays empty.
wxString WithFirstLetter(wxString text, bool upper)
{
    if (!text.empty())
        text[0] = upper ? wxToupper(text[0]) : wxTolower(text[0]);
    return text;
}

// Fills the rows with pointers to the list's own entries, not copies of them. The vector converts
// each typed pointer to CCatalogItem*, the element type SetPointers is given.
template <typename List>
void CopyEntries(const List& list, CItemList& rows)
{
    std::vector<CCatalogItem*> items(list.begin(), list.end());
    rows.SetPointers(items.data(), items.size());
}

template <typename List>
bool RemoveFrom(List& list, CCatalogItem* entry)
{
    // An entry of another class than the list holds gives null here, and the list is not touched.
    auto* typed = dynamic_cast<typename List::EntryType*>(entry);
    return typed && list.RemoveEntry(typed);
}

} // namespace

wxString MakeKindTitle(bool upper, bool singular, CollectionKind kind, const CCollectionLists* collection)
{
    wxString noun;
    // The nouns lie in the string table as singular and plural pairs in kind order: stamp, 3, has
    // its singular at offset 6 and its plural at 7. An unknown kind, or the custom kind without a
    // collection, gives an empty text.
    if (kind < kKindCustom)
        noun = CLangString(kIdsFirstKindNoun + 2u * kind + (singular ? 0u : 1u)).GetText();
    else if (kind == kKindCustom && collection)
        noun = singular ? collection->GetItemNoun() : collection->GetItemNounPlural();
    return WithFirstLetter(noun, upper);
}

CCollectionLists::CCollectionLists()
{
    // The lists are tied to the collection once, here; Reset empties them but does not set the
    // link again.
    m_currencies.SetCollection(this);
    m_countries.SetCollection(this);
    m_qualities.SetCollection(this);
    m_contacts.SetCollection(this);
    m_currencies.SetMasterFlag(false);
    m_countries.SetMasterFlag(false);
    m_qualities.SetMasterFlag(false);
    m_contacts.SetMasterFlag(false);
    ReadAllSwitchesFromSettings();
}

void CCollectionLists::Reset()
{
    // The base goes first: it destroys the collectibles before the reference lists are emptied.
    CCollectionBase::Reset();
    m_currencies.Reset();
    m_countries.Reset();
    m_qualities.Reset();
    m_contacts.Reset();
    m_comments.clear();
    m_password.clear();
    m_webUserName = LastWebUserName();
    m_webPassword.clear();
    m_owner = wxGetUserId();
    m_currencies.SetMasterFlag(false);
    m_countries.SetMasterFlag(false);
    m_qualities.SetMasterFlag(false);
    m_contacts.SetMasterFlag(false);
    ReadAllSwitchesFromSettings();
    m_statusesUsed = 1;
    m_pricesUsed = 1;
    // These defaults have to be stored before the MakeKindTitle calls, which for a custom
    // collection ask the collection itself for its nouns. For kinds 0 to 7 they are replaced by
    // the kind's own nouns.
    m_itemNoun = GetStringTableText(kIdsCollectibleNoun);
    m_itemNounPlural = GetStringTableText(kIdsCollectiblesNoun);
    const CollectionKind kind = GetCollectionKind();
    m_itemNoun = MakeKindTitle(true, true, kind, this);
    m_itemNounPlural = MakeKindTitle(true, false, kind, this);
    m_titleTemplate = GetDefaultTitleTemplate();
}

// --- reference lists

CContactEntry* CCollectionLists::GetOrAddContact(const wxString& name)
{
    if (name.empty())
        return nullptr;
    // A second call with the same name returns the contact the first one made, so no duplicate is
    // added.
    if (CContactEntry* contact = m_contacts.FindEntryByName(name))
        return contact;
    auto* contact = new CContactEntry();
    contact->SetTitle(name);
    m_contacts.Add(contact);
    return contact;
}

bool CCollectionLists::DeleteReferenceEntry(CCatalogItem* entry)
{
    if (!entry)
        return false;
    // Rows and search results have to drop the pointer before the reference list gives up the
    // entry.
    ForgetItem(entry);
    switch (entry->GetKind()) {
    case kItemCountry:
        return RemoveFrom(m_countries, entry);
    case kItemCurrency:
        return RemoveFrom(m_currencies, entry);
    case kItemQuality:
        return RemoveFrom(m_qualities, entry);
    case kItemContact:
        return RemoveFrom(m_contacts, entry);
    default:
        return false;
    }
}

// --- switches

void CCollectionLists::ReadSwitchesFromSettings(int family)
{
    if (family < 0 || family > kSwitchAttaches)
        return;
    // The switches lie in one flat array, five targets to a family: family 1, target 2 is element
    // 1 * 5 + 2 = 7.
    for (int target = 0; target < 5; ++target)
        m_switches[family * 5 + target] =
            ItemSwitch(static_cast<SwitchFamily>(family), static_cast<SwitchTarget>(target)) ? 1u : 0u;
}

void CCollectionLists::ReadAllSwitchesFromSettings()
{
    for (int family = kSwitchImages; family <= kSwitchAttaches; ++family)
        ReadSwitchesFromSettings(family);
}

// --- nouns and titles

wxString CCollectionLists::GetItemTitle(bool upper, bool singular) const
{
    const wxString& stored = singular ? m_itemNoun : m_itemNounPlural;
    const CollectionKind kind = GetCollectionKind();
    // An unknown kind has to leave here, since the choice of id below would treat it as the custom
    // kind.
    if (!IsInterfaceLanguageActive() || kind > kKindCustom)
        return WithFirstLetter(stored, upper);
    // A noun the program gave in English (the kind's own, or the custom kind's "Collectible")
    // reads in the interface language; one the user wrote, as written.
    const unsigned id = kind < kKindCustom ? kIdsFirstKindNoun + 2u * kind + (singular ? 0u : 1u)
                                           : (singular ? kIdsCollectibleNoun : kIdsCollectiblesNoun);
    if (stored.CmpNoCase(GetStringTableText(id)) != 0)
        return WithFirstLetter(stored, upper);
    const wxString shown = CLangString(id).GetText();
    // A string without a text in the interface language falls back to the stored noun, so the
    // title does not go blank.
    return WithFirstLetter(shown.empty() ? stored : shown, upper);
}

wxString CCollectionLists::GetKindName() const
{
    const CollectionKind kind = GetCollectionKind();
    // Takes the string table text, the one GetItemTitle compares stored nouns with, and not the
    // CLangString text it shows.
    if (kind < kKindCustom)
        return GetStringTableText(kIdsFirstKindNoun + 2u * kind);
    if (kind == kKindCustom)
        return m_itemNoun;
    return wxString();
}

wxString CCollectionLists::GetDefaultTitleTemplate() const
{
    const CollectionKind kind = GetCollectionKind();
    if (kind >= kKindCustom)
        return kPlainTemplate;
    wxString text = CollectibleTitleTemplate(kind);
    static const std::pair<const wxChar*, const wxChar*> tags[] = {
        {wxS("[INDEX]"), wxS("[index]")},       {wxS("[NOMINAL]"), wxS("[nominal]")},
        {wxS("[TITLE]"), wxS("[title]")},       {wxS("[CURRENCY]"), wxS("[currency]")},
        {wxS("[AUTHOR]"), wxS("[author]")},     {wxS("[YEAR]"), wxS("[year]")},
        {wxS("[COUNTRY]"), wxS("[country]")}};
    // Replace is case-sensitive and changes every occurrence: "[NOMINAL] [YEAR]" becomes
    // "[nominal] [year]". Tags outside the table keep their spelling.
    for (const auto& [from, to] : tags)
        text.Replace(from, to);
    return text;
}

wxString CCollectionLists::GetTitleTemplate() const
{
    // Covers an emptied template; GetItemNouns hands out the stored text as it is, even when
    // empty.
    return m_titleTemplate.empty() ? wxString(kPlainTemplate) : m_titleTemplate;
}

// --- custom fields

wxString CCollectionLists::GetCustomFieldTitle(int index) const
{
    if (index < 0)
        return wxString();
    if (GetCollectionKind() == kKindCustom) {
        const CFieldDefs& defs = GetFieldDefs();
        return static_cast<size_t>(index) < defs.GetCount() ? defs.GetAt(static_cast<size_t>(index)).GetTitle()
                                                             : wxString();
    }
    const CContainer* root = GetFirstContainer();
    if (index >= kCustomFieldCount)
        return wxString();
    // Without a root container the default titles are used; a const query does not make the root.
    return root ? root->GetFieldAt(index) : GetDefaultCustomFieldTitle(index);
}

int CCollectionLists::GetCustomFieldCount() const
{
    if (GetCollectionKind() == kKindCustom)
        return static_cast<int>(GetFieldDefs().GetCount());
    const CContainer* root = GetFirstContainer();
    // Without a root there are no settings to count from, so the full number of custom fields is
    // given.
    return root ? root->CountShownFields() : kCustomFieldCount;
}

wxString CCollectionLists::GetCustomFieldTag(int index) const
{
    const CFieldDefs& defs = GetFieldDefs();
    if (GetCollectionKind() != kKindCustom || index < 0 || static_cast<size_t>(index) >= defs.GetCount())
        return wxString();
    return defs.GetAt(static_cast<size_t>(index)).GetTag();
}

wxString CCollectionLists::GetCustomFieldSqlType(int index) const
{
    const CFieldDefs& defs = GetFieldDefs();
    // The kind is not checked here: Reset leaves the other kinds without definitions, so the index
    // test already gives them an empty text.
    if (index < 0 || static_cast<size_t>(index) >= defs.GetCount())
        return wxString();
    return GetFieldSqlType(defs.GetAt(static_cast<size_t>(index)).GetType());
}

int CCollectionLists::FindFieldByTag(const wxString& tag) const
{
    const CFieldDefs& defs = GetFieldDefs();
    // The comparison is exact, including case, and the first match wins when two definitions share
    // a tag.
    for (size_t i = 0; i < defs.GetCount(); ++i)
        if (defs.GetAt(i).GetTag() == tag)
            return static_cast<int>(i);
    return -1;
}

// --- rows of a tree node

CItemList* CCollectionLists::BuildNodeItems(int nodeKind)
{
    // The reference nodes build and return their rows inside the switch; the other nodes only
    // choose a source, which is copied after it. The caller owns the returned list, and null means
    // that the node has no list of items.
    const CItemList* source = nullptr;
    switch (nodeKind) {
    case 0:
        source = GetFirstContainer();
        break;
    case 20:
        source = &GetSearchResults();
        break;
    case 1:
    case 2:
    case 3:
    case 28: {
        CItemList* rows = MakeRowList();
        if (nodeKind == 1)
            CopyEntries(m_currencies, *rows);
        else if (nodeKind == 2)
            CopyEntries(m_countries, *rows);
        else if (nodeKind == 3)
            CopyEntries(m_qualities, *rows);
        else
            CopyEntries(m_contacts, *rows);
        return rows;
    }
    default:
        if (nodeKind >= kNodeFirstContainer && nodeKind <= kNodeLastContainer) {
            // User containers start at index 1, after the root, so the first container node maps
            // to 1 and the third to 3. A node kind beyond the containers present gives null.
            source = GetContainer(nodeKind - kNodeFirstContainer + 1);
            if (!source)
                return nullptr;
            break;
        }
        return nullptr;
    }
    if (!source)
        return nullptr;
    // The rows are a separate list, so changing their order or number leaves the container or the
    // search results alone. They still point at the same collectibles.
    CItemList* rows = MakeRowList();
    for (CCatalogItem* item : *source)
        rows->Add(item);
    return rows;
}

// --- what the collection tree asks

bool CCollectionLists::UsesPrices() const
{
    return m_pricesUsed != 0;
}

wxString CCollectionLists::GetStatisticsFieldTitle() const
{
    // An index outside the fields gives an empty title, as GetCustomFieldTitle checks the range.
    return GetCustomFieldTitle(GetStatisticsFieldIndex());
}

// --- what catalogue objects and containers ask

CCustomFieldSettings* CCollectionLists::GetReferenceListFieldSettings(int itemKind)
{
    // The settings returned are the reference lists themselves, so a change through the pointer
    // acts on the collection at once, and the pointer must not outlive it.
    switch (itemKind) {
    case kItemCountry:
        return &m_countries;
    case kItemCurrency:
        return &m_currencies;
    case kItemQuality:
        return &m_qualities;
    case kItemContact:
        return &m_contacts;
    default:
        return nullptr;
    }
}

void CCollectionLists::GetItemNouns(wxString& singular, wxString& plural, wxString& titleTemplate) const
{
    singular = m_itemNoun;
    plural = m_itemNounPlural;
    titleTemplate = m_titleTemplate;
}

} // namespace vr
