/*
 * Gives each setting of the catalogue model a function of its own, which passes section, key and
 * default to the settings store. No value is held here, so a getter asks the store again at each
 * call. Settings that come in families are looked up by enum value in static tables, so the
 * enumerators and the table rows must keep the same order. The reference fields share one lookup,
 * KeysOf, which supplies their key names.
 */
#include "model/ModelSettings.h"

#include "base/SettingsStore.h"
#include "model/PictureFormats.h"

#include <iterator>

namespace vr {

namespace {
const wxChar* const kSettings = wxS("Settings");
const wxChar* const kImages = wxS("Images");
const wxChar* const kAttachments = wxS("Attachments");
const wxChar* const kItemDialog = wxS("DlgItemCollectible");
} // namespace

// The family picks the section and the row of defaults, the target the key and the column.
// ItemSwitch(kSwitchLinks, kSwitchCountry) reads Country in ItemLinks and falls back to
// defaults[1][1], true. Neither index is checked, so both must be declared enumerators.
bool ItemSwitch(SwitchFamily family, SwitchTarget target)
{
    static const wxChar* const sections[] = {wxS("ItemImages"), wxS("ItemLinks"), wxS("ItemAttaches")};
    static const wxChar* const keys[] = {wxS("Collectibles"), wxS("Country"), wxS("Currency"), wxS("Quality"),
                                         wxS("Contact")};
    // Images start enabled for collectibles and contacts, links for all targets but quality,
    // attachments for collectibles alone.
    static constexpr bool defaults[3][5] = {{true, false, false, false, true},
                                            {true, true, true, false, true},
                                            {true, false, false, false, false}};
    return GetSettingBool(sections[family], keys[target], defaults[family][target]);
}

wxString CollectibleTitleTemplate(CollectionKind kind)
{
    static const wxChar* const keys[] = {wxS("Coin"), wxS("Banknote"), wxS("Poster"), wxS("Stamp"),
                                         wxS("Book"), wxS("Disc"),     wxS("Film"),   wxS("Medal")};
    static const wxChar* const defaults[] = {
        wxS("#[index] [nominal] [currency], [country] ([year])"),
        wxS("#[index] [nominal] [currency], [country] ([year])"),
        wxS("#[index]. [title], [author], [country] ([year])"),
        wxS("#[index] [nominal] [currency], [country] ([year])"),
        wxS("#[index]. [title], [author], [country] ([year])"),
        wxS("#[index] [title]"),
        wxS("#[index] [title]"),
        wxS("#[index] [title]"),
    };
    // Stops the build when a kind is added without its key and title here. It compares the counts
    // alone, so the order still has to follow CollectionKind.
    static_assert(std::size(keys) == kKindCustom && std::size(defaults) == kKindCustom);
    return GetSettingString(wxS("CollectibleTitle"), keys[kind], defaults[kind]);
}

wxString LastWebUserName() { return GetSettingString(wxS("DlgRDSubmit"), wxS("LastUserName"), wxString()); }

void SetLastWebUserName(const wxString& name) { WriteSettingString(wxS("DlgRDSubmit"), wxS("LastUserName"), name); }

bool SortFieldsByName() { return GetSettingBool(wxS("ViewUsing"), wxS("SortFieldsByName"), true); }

int ResampleMode() { return GetSettingInt(kImages, wxS("ResampleMode"), kResampleBilinear); }

int ThumbnailResampleMode() { return GetSettingInt(kImages, wxS("ResampleMode.Thumbnail"), kResampleBilinear); }

int LastAttachmentFilter() { return GetSettingInt(kAttachments, wxS("LastFilter"), 1); }

void SetLastAttachmentFilter(int filterIndex) { WriteSettingInt(kAttachments, wxS("LastFilter"), filterIndex); }

wxString EmptyPriceText() { return GetSettingString(kSettings, wxS("EmptyPrice"), wxS("Free")); }

wxString PriceSign() { return GetSettingString(kSettings, wxS("PriceSign"), wxS("$")); }

void SetEmptyPriceText(const wxString& text) { WriteSettingString(kSettings, wxS("EmptyPrice"), text); }

void SetPriceSign(const wxString& sign) { WriteSettingString(kSettings, wxS("PriceSign"), sign); }

bool HigherQualityMarkIsBest() { return GetSettingBool(wxS("Settings.Quality"), wxS("HigherMarkIsBest"), true); }

namespace {

// The key names of one reference field: bold and autoFill are read from kSettings, last from
// kItemDialog.
struct ReferenceKeys
{
    const wxChar* bold;
    bool boldDefault;
    const wxChar* autoFill;
    const wxChar* last;
};

// Whatever is not Country or Currency gets the quality keys, so Donator must not be passed: it
// would read and write the quality settings.
const ReferenceKeys& KeysOf(ReferenceField field)
{
    static const ReferenceKeys country{wxS("MakeBoldUsedCountry"), true, wxS("AutoFillCountry"), wxS("LastCountry")};
    static const ReferenceKeys currency{wxS("MakeBoldUsedCurrency"), true, wxS("AutoFillCurrency"),
                                        wxS("LastCurrency")};
    static const ReferenceKeys quality{wxS("MakeBoldUsedQuality.Quality"), false, wxS("AutoFillQuality"),
                                       wxS("LastQuality")};
    switch (field) {
    case ReferenceField::Country:
        return country;
    case ReferenceField::Currency:
        return currency;
    default:
        return quality;
    }
}

} // namespace

bool BoldUsedReference(ReferenceField field)
{
    const ReferenceKeys& keys = KeysOf(field);
    return GetSettingBool(kSettings, keys.bold, keys.boldDefault);
}

// Read as a number, so a stored value other than 0 turns it on; the default is off.
bool AutoFillReference(ReferenceField field) { return GetSettingInt(kSettings, KeysOf(field).autoFill, 0) != 0; }

wxString LastReferenceValue(ReferenceField field)
{
    return GetSettingString(kItemDialog, KeysOf(field).last, wxString());
}

void SetLastReferenceValue(ReferenceField field, const wxString& value)
{
    WriteSettingString(kItemDialog, KeysOf(field).last, value);
}

bool AddNewContactOnNewDonator() { return GetSettingBool(kSettings, wxS("AddNewContactOnNewDonator"), true); }

// The store takes an int, so a colour is cast both ways with its bits unchanged: 0xFF000000 is
// written as -16777216 and read back as 0xFF000000. The default takes the same route.
uint32_t StoredStatusColor(const wxString& statusName, uint32_t def)
{
    return static_cast<uint32_t>(GetSettingInt(wxS("StatusColor"), statusName, static_cast<int>(def)));
}

bool SetStoredStatusColor(const wxString& statusName, uint32_t color)
{
    return WriteSettingInt(wxS("StatusColor"), statusName, static_cast<int>(color));
}

int FilterMinRowsToGroup() { return GetSettingInt(wxS("Settings.List.Filter"), wxS("MinRowsToGroup"), 30); }

bool UseCustomDateFormat() { return GetSettingBool(kSettings, wxS("UseDateFormat"), false); }

// In an English locale the default pattern shows 5 March 2024 as "March 05, 2024, Tuesday".
wxString CustomDateFormat() { return GetSettingString(kSettings, wxS("DateFormat"), wxS("%B %d, %Y, %A")); }

void SetUseCustomDateFormat(bool use) { WriteSettingInt(kSettings, wxS("UseDateFormat"), use ? 1 : 0); }

void SetCustomDateFormat(const wxString& pattern) { WriteSettingString(kSettings, wxS("DateFormat"), pattern); }

} // namespace vr
