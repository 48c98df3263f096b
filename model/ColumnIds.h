#pragma once
// List column ids the catalogue objects answer. They share their numbers with the commands that
// show or hide the columns; user field n is kColumnUserFieldBase + n.
namespace vr {

constexpr unsigned kColumnIndex = 32835;
constexpr unsigned kColumnTitle = 32837;
constexpr unsigned kColumnComments = 32844;
constexpr unsigned kColumnUsageCount = 32849;
constexpr unsigned kColumnPercent = 32850;
constexpr unsigned kColumnUrl = 32864;
constexpr unsigned kColumnImages = 32865;
constexpr unsigned kColumnCustomField1 = 32866; // to 32870 for custom field 5
constexpr unsigned kColumnCustomField5 = 32870;
constexpr unsigned kColumnUserFieldBase = 32100;

// Columns of every collectible (country, currency, quality and donator are with the reference
// entries, model/ReferenceEntries.h).
constexpr unsigned kColumnIndexText = 32836;
constexpr unsigned kColumnPrice = 32842;
constexpr unsigned kColumnDuplicates = 32843;
constexpr unsigned kColumnIncome = 32845;
constexpr unsigned kColumnStorage = 32847;
constexpr unsigned kColumnYear = 32851;
constexpr unsigned kColumnCentury = 32856;
constexpr unsigned kColumnCatalogPrice = 32874;
constexpr unsigned kColumnExternalIndex = 32881;
constexpr unsigned kColumnStatus = 32980;

// The custom-field index (0-4) of a column, or -1 when the column is none of them.
constexpr int CustomFieldOfColumn(unsigned columnId)
{
    return columnId >= kColumnCustomField1 && columnId <= kColumnCustomField5
               ? static_cast<int>(columnId - kColumnCustomField1)
               : -1;
}

} // namespace vr
