#pragma once
// The settings the catalogue model reads and writes, each by what it means. Every key's section,
// name and default is spelled in ModelSettings.cpp alone; the store does the locking.
#include "model/CollectionKind.h"
#include "model/ReferenceTexts.h"

#include <wx/string.h>

#include <cstdint>

namespace vr {

// The families and targets of the collection's switches.
enum SwitchFamily : int
{
    kSwitchImages = 0,   // settings section "ItemImages"
    kSwitchLinks = 1,    // "ItemLinks"
    kSwitchAttaches = 2, // "ItemAttaches"
};
enum SwitchTarget : int
{
    kSwitchCollectibles = 0,
    kSwitchCountry = 1,
    kSwitchCurrency = 2,
    kSwitchQuality = 3,
    kSwitchContact = 4,
};

// Whether a new collection lets items of the target have images, links or attachments.
bool ItemSwitch(SwitchFamily family, SwitchTarget target);

// The pattern of an item's title for a built-in kind (below kKindCustom), tags in upper or lower case.
wxString CollectibleTitleTemplate(CollectionKind kind);
// The user name offered for the web catalogue.
wxString LastWebUserName();
void SetLastWebUserName(const wxString& name);
// Whether the item page lists its fields by name rather than in column order.
bool SortFieldsByName();

// How pictures are resampled for display and for the thumbnails of exports (0: no thumbnails).
int ResampleMode();
int ThumbnailResampleMode();

// The filter the attachment file dialog showed last.
int LastAttachmentFilter();
void SetLastAttachmentFilter(int filterIndex);

// What stands in for a price of zero, and the currency sign of prices.
wxString EmptyPriceText();
wxString PriceSign();
void SetEmptyPriceText(const wxString& text);
void SetPriceSign(const wxString& sign);
// Whether the highest quality mark is the best grade.
bool HigherQualityMarkIsBest();
// Whether a donator new to a status history becomes a contact.
bool AddNewContactOnNewDonator();
// The colour stored for a status name, else `def`.
uint32_t StoredStatusColor(const wxString& statusName, uint32_t def);
bool SetStoredStatusColor(const wxString& statusName, uint32_t color);

// What the pickers of countries, currencies and quality grades (not donators) read: whether
// entries that collectibles use show in bold, whether a new item's empty field takes the value
// chosen last, and that value (a saved new collectible stores its country and currency).
bool BoldUsedReference(ReferenceField field);
bool AutoFillReference(ReferenceField field);
wxString LastReferenceValue(ReferenceField field);
void SetLastReferenceValue(ReferenceField field, const wxString& value);

// Above this many values a filter condition's value pop-up groups them.
int FilterMinRowsToGroup();

// Whether dates show in the user's strftime pattern, and that pattern.
bool UseCustomDateFormat();
wxString CustomDateFormat();
void SetUseCustomDateFormat(bool use);
void SetCustomDateFormat(const wxString& pattern);

} // namespace vr
