#pragma once
// The built-in reference data: a table of countries and one of currencies, each closed by a record
// without a name, and the web links of mints, banknote printers and postal services that the
// country update attaches to country entries. Users of the tables skip a record without a name.
#include <wx/string.h>

#include <cstdint>
#include <span>

namespace vr {

// A country year that is not set.
inline constexpr int32_t kBuiltInNoYear = -20000;

// Slots including the closing record.
inline constexpr int kBuiltInCountryCount = 280;
inline constexpr int kBuiltInCurrencyCount = 91;

struct BuiltInCountry
{
    const char* name; // null in the closing record
    uint8_t exists;   // 1 while the country exists, 0 for a former country
    int32_t fromYear; // kBuiltInNoYear when none
    int32_t toYear;   // kBuiltInNoYear when none
    const char* bankName;
    const char* bankUrl;
};

struct BuiltInCurrency
{
    const char* name; // null in the closing record
    const char* nameOrigin;
};

// One institution link; postal services have no title (null).
struct BuiltInInstitutionLink
{
    const char* country;
    const char* url;
    const char* title;
};

extern const BuiltInCountry BuiltInCountryTable[kBuiltInCountryCount];
extern const BuiltInCurrency BuiltInCurrencyTable[kBuiltInCurrencyCount];

// Accessors by slot (0 <= i < count); a slot outside the table reads as the closing record:
// empty texts, exists 0 and no years.
int GetBuiltInCountryCount();
wxString GetBuiltInCountryName(int i);
bool GetBuiltInCountryExists(int i);
int32_t GetBuiltInCountryFromYear(int i);
int32_t GetBuiltInCountryToYear(int i);
wxString GetBuiltInCountryBankName(int i);
wxString GetBuiltInCountryBankUrl(int i);

int GetBuiltInCurrencyCount();
wxString GetBuiltInCurrencyName(int i);
wxString GetBuiltInCurrencyNameOrigin(int i);

// The institution links in table order.
std::span<const BuiltInInstitutionLink> GetBuiltInMintLinks();
std::span<const BuiltInInstitutionLink> GetBuiltInPrinterLinks();
std::span<const BuiltInInstitutionLink> GetBuiltInPostLinks();

} // namespace vr
