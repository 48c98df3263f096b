#pragma once
// What catalogue objects ask of their collection. The collection object implements it; an object
// reaches it through the container or list that took it in. Without one (an object not yet in a
// collection, most tests) objects answer as if their lists had no settings and no statistics.
#include "model/CollectionKind.h"
#include "model/NodeKindIds.h"
#include "model/UpdateHint.h"

#include <wx/string.h>

#include <cstdint>

namespace vr {

class CContactList;
class CCountryList;
class CCurrencyList;
class CCustomFieldSettings;
class CFieldDefs;
class CItemList;
class CQualityList;

class ICollectionAccess
{
public:
    virtual ~ICollectionAccess() = default;

    // The custom-field settings of collectibles: those of the root container, which is made
    // when the collection has none yet.
    virtual CCustomFieldSettings* GetRootFieldSettings() = 0;
    // The custom-field settings of the reference list that holds objects of an item kind
    // (2 countries, 3 currencies, 4 quality grades, 5 contacts); null for other kinds.
    virtual CCustomFieldSettings* GetReferenceListFieldSettings(int itemKind) = 0;
    // The number of collectibles in the containers used in statistics.
    virtual uint32_t GetStatisticsItemCount() const = 0;
    // The tree node selected in the document that shows the collection; a bare collection shows
    // itself.
    virtual NodeKind GetCurrentNodeKind() const { return kNodeCollection; }
    // Sends an update hint to the views; the data hints also mark the document modified.
    virtual void UpdateViews(UpdateHint hint) = 0;

    // The flat list of every collectible of every container, and the one of the collectibles
    // in the containers used in statistics; null while there are none. Renaming a reference
    // entry walks the first, its usage count the second.
    virtual CItemList* GetAllItems() { return nullptr; }
    virtual CItemList* GetStatisticsItems() { return nullptr; }
    // The four reference lists; null when the collection has none.
    virtual CCurrencyList* GetCurrencyList() { return nullptr; }
    virtual CCountryList* GetCountryList() { return nullptr; }
    virtual CQualityList* GetQualityList() { return nullptr; }
    virtual CContactList* GetContactList() { return nullptr; }
    // The item noun of the collection, singular or plural, first letter upper- or lower-cased.
    virtual wxString GetItemTitle(bool upper, bool singular) const;

    // --- what collectibles ask of their collection besides. The defaults answer for the
    // collection's kind with prices and statuses in use.

    // The collection's kind; coin unless the collection says otherwise.
    virtual uint8_t GetCollectionKind() const { return kKindCoin; }

    // Whether the collection's items have these fields (for the custom kind: a user field of
    // that type). The defaults follow the built-in kinds.
    virtual bool HasCountries() const;
    virtual bool HasCurrencies() const;
    virtual bool HasQuality() const;
    virtual bool HasYear() const;
    // The collection's switches for ownership and loan statuses and for prices (0 off).
    virtual uint32_t GetStatusesUsed() const { return 1; }
    virtual uint32_t GetPricesUsed() const { return 1; }
    // The display-title template of collectibles; "#[index] [title]" when none is set.
    virtual wxString GetTitleTemplate() const { return wxS("#[index] [title]"); }
    // The collection's title (the root container's name).
    virtual wxString GetTitle() const { return wxString(); }
    // The custom field (0-4) the "By Field" grouping shows.
    virtual int GetStatisticsFieldIndex() const { return 0; }
    // The user field definitions of a custom collection; null when the collection keeps none.
    virtual const CFieldDefs* GetFieldDefinitions() const { return nullptr; }
};

// The field questions as the built-in kinds answer them (false for the custom kind and for
// codes outside 0-8).
bool KindHasCountries(uint8_t kind);
bool KindHasCurrencies(uint8_t kind);
bool KindHasQuality(uint8_t kind);
bool KindHasYear(uint8_t kind);

} // namespace vr
