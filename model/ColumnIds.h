#pragma once
// List column ids the catalogue objects answer. They share their numbers with the commands that
// show or hide the columns; user field n is kColumnUserFieldBase + n. 32854 and 32855 have titles
// but name no column.
namespace vr {

constexpr unsigned kColumnIndex = 32835;     // "#": the row number
constexpr unsigned kColumnIndexText = 32836; // "Nr."
constexpr unsigned kColumnTitle = 32837;
constexpr unsigned kColumnNominal = 32838;   // the face value
constexpr unsigned kColumnCountry = 32839;
constexpr unsigned kColumnCurrency = 32840;
constexpr unsigned kColumnQuality = 32841;
constexpr unsigned kColumnPrice = 32842;
constexpr unsigned kColumnDuplicates = 32843;
constexpr unsigned kColumnComments = 32844;
constexpr unsigned kColumnIncome = 32845;
constexpr unsigned kColumnDonator = 32846;
constexpr unsigned kColumnStorage = 32847;
constexpr unsigned kColumnAuthor = 32848;
constexpr unsigned kColumnUsageCount = 32849;// the item count of a row
constexpr unsigned kColumnPercent = 32850;
constexpr unsigned kColumnYear = 32851;
constexpr unsigned kColumnInUse = 32852;     // "In circulation"
constexpr unsigned kColumnMark = 32853;      // the quality mark
constexpr unsigned kColumnCentury = 32856;
constexpr unsigned kColumnExistence = 32857;
constexpr unsigned kColumnIllustrator = 32858;
constexpr unsigned kColumnLanguage = 32859;
constexpr unsigned kColumnPrinter = 32860;
constexpr unsigned kColumnPublisher = 32861;
constexpr unsigned kColumnTotal = 32862;
constexpr unsigned kColumnType = 32863;
constexpr unsigned kColumnUrl = 32864;
constexpr unsigned kColumnImages = 32865;
constexpr unsigned kColumnCustomField1 = 32866;// to 32870 for custom field 5
constexpr unsigned kColumnCustomField5 = 32870;
constexpr unsigned kColumnRegion = 32871;
constexpr unsigned kColumnMint = 32872;
constexpr unsigned kColumnMaterial = 32873;
constexpr unsigned kColumnCatalogPrice = 32874;
constexpr unsigned kColumnEmail = 32875;
constexpr unsigned kColumnPhoneWork = 32876;
constexpr unsigned kColumnPhoneHome = 32877;
constexpr unsigned kColumnFax = 32878;
constexpr unsigned kColumnPager = 32879;
constexpr unsigned kColumnPhoneMobile = 32880;
constexpr unsigned kColumnExternalIndex = 32881;// "Ext#"
constexpr unsigned kColumnCoinType = 32882;
constexpr unsigned kColumnPostmark = 32883;
constexpr unsigned kColumnCategory = 32884;
constexpr unsigned kColumnSerialNumber = 32885;
constexpr unsigned kColumnSignatory = 32886;
constexpr unsigned kColumnNewCountries = 32887;
constexpr unsigned kColumnNewCurrencies = 32888;
constexpr unsigned kColumnName = 32905;
constexpr unsigned kColumnStatus = 32980;
constexpr unsigned kColumnWeight = 32981;
constexpr unsigned kColumnKrause = 32982;
constexpr unsigned kColumnUserFieldBase = 32100;// user field n

// The custom-field index (0-4) of a column, or -1 when the column is none of them.
constexpr int CustomFieldOfColumn(unsigned columnId)
{
    return columnId >= kColumnCustomField1 && columnId <= kColumnCustomField5
               ? static_cast<int>(columnId - kColumnCustomField1)
               : -1;
}

} // namespace vr
