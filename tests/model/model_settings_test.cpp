/*
 * Checks that the settings accessors read and write the section and key they are meant to, with
 * the right default. It builds one table of rows: fixed rows first, then a row for each pair of
 * switch family and target, then one for each collection kind before kKindCustom. The finished
 * table goes to ExpectSettingKeys in a single call, so the readers in the rows run only after the
 * loops are over.
 */
#include "model/CollectionLists.h"
#include "model/ModelSettings.h"
#include "tests/common/SettingKeys.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

TEST(ModelSettings, EachAccessorKeepsItsSectionKeyAndDefault)
{
    // A row holds section, key, reader, the text read by default, a text to store and the text
    // read back, then optionally a setter and the text it leaves. The text to store differs from
    // the default in each row; were they equal, a reader with a wrong key would pass unnoticed.
    // Colours are compared as decimal numbers: 0x123456 is 1193046.
    std::vector<SettingKey> keys = {
        {"DlgRDSubmit", "LastUserName", [] { return SettingText(LastWebUserName()); }, "", "collector", "collector"},
        {"ViewUsing", "SortFieldsByName", [] { return SettingText(SortFieldsByName()); }, "1", "0", "0"},
        {"Images", "ResampleMode", [] { return SettingText(ResampleMode()); }, "3", "1", "1"},
        {"Images", "ResampleMode.Thumbnail", [] { return SettingText(ThumbnailResampleMode()); }, "3", "0", "0"},
        {"Attachments", "LastFilter", [] { return SettingText(LastAttachmentFilter()); }, "1", "4", "4",
         [] { SetLastAttachmentFilter(3); }, "3"},
        {"Settings", "EmptyPrice", [] { return SettingText(EmptyPriceText()); }, "Free", "-", "-",
         [] { SetEmptyPriceText(wxS("gift")); }, "gift"},
        {"Settings", "PriceSign", [] { return SettingText(PriceSign()); }, "$", "EUR", "EUR",
         [] { SetPriceSign(wxS("CHF")); }, "CHF"},
        {"Settings.Quality", "HigherMarkIsBest", [] { return SettingText(HigherQualityMarkIsBest()); }, "1", "0", "0"},
        {"Settings", "AddNewContactOnNewDonator", [] { return SettingText(AddNewContactOnNewDonator()); }, "1", "0",
         "0"},
        {"StatusColor", "Loaned", [] { return SettingText(StoredStatusColor(wxS("Loaned"), 77)); }, "77", "1193046",
         "1193046", [] { SetStoredStatusColor(wxS("Loaned"), 0x123456); }, "1193046"},
        {"Settings", "UseDateFormat", [] { return SettingText(UseCustomDateFormat()); }, "0", "1", "1",
         [] { SetUseCustomDateFormat(true); }, "1"},
        {"Settings", "DateFormat", [] { return SettingText(CustomDateFormat()); }, "%B %d, %Y, %A", "%Y", "%Y",
         [] { SetCustomDateFormat(wxS("%d.%m.%Y")); }, "%d.%m.%Y"},
        {"DlgItemCollectible", "LastCountry", [] { return SettingText(LastReferenceValue(ReferenceField::Country)); },
         "", "Chile", "Chile", [] { SetLastReferenceValue(ReferenceField::Country, wxS("Peru")); }, "Peru"},
        {"DlgItemCollectible", "LastCurrency", [] { return SettingText(LastReferenceValue(ReferenceField::Currency)); },
         "", "Peso", "Peso", [] { SetLastReferenceValue(ReferenceField::Currency, wxS("Sol")); }, "Sol"},
        {"DlgItemCollectible", "LastQuality", [] { return SettingText(LastReferenceValue(ReferenceField::Quality)); },
         "", "Fine", "Fine"},
        {"Settings.List.Filter", "MinRowsToGroup", [] { return SettingText(FilterMinRowsToGroup()); }, "30", "5", "5"},
    };

    // These arrays are indexed with the SwitchFamily and SwitchTarget values, so their order must
    // follow those enums, counted from 0.
    const char* const families[] = {"ItemImages", "ItemLinks", "ItemAttaches"};
    const char* const targets[] = {"Collectibles", "Country", "Currency", "Quality", "Contact"};
    // One string per family with one digit per target: in "11101" the digit at index 3 is 0, so
    // ItemLinks is off by default for Quality alone.
    const char* const defaults[] = {"10001", "11101", "10000"};
    for (int family = kSwitchImages; family <= kSwitchAttaches; ++family) {
        for (int target = kSwitchCollectibles; target <= kSwitchContact; ++target) {
            // Captured by value, since the lambda outlives both loop variables.
            const auto read = [family, target] {
                return SettingText(ItemSwitch(static_cast<SwitchFamily>(family), static_cast<SwitchTarget>(target)));
            };
            const std::string def(1, defaults[family][target]);
            const std::string other = def == "1" ? "0" : "1";
            keys.push_back({families[family], targets[target], read, def, other, other});
        }
    }

    // Indexed by CollectionKind, like titles below; a kind added before kKindCustom needs an entry
    // in both arrays, or the loop reads past their end.
    const char* const kinds[] = {"Coin", "Banknote", "Poster", "Stamp", "Book", "Disc", "Film", "Medal"};
    const char* const titles[] = {"#[index] [nominal] [currency], [country] ([year])",
                                  "#[index] [nominal] [currency], [country] ([year])",
                                  "#[index]. [title], [author], [country] ([year])",
                                  "#[index] [nominal] [currency], [country] ([year])",
                                  "#[index]. [title], [author], [country] ([year])",
                                  "#[index] [title]",
                                  "#[index] [title]",
                                  "#[index] [title]"};
    for (CollectionKind kind = 0; kind < kKindCustom; ++kind)
        keys.push_back({"CollectibleTitle", kinds[kind], [kind] { return SettingText(CollectibleTitleTemplate(kind)); },
                        titles[kind], "[TITLE]", "[TITLE]"});

    ExpectSettingKeys(keys);
}
