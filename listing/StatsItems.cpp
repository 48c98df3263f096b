/*
 * Presents a row of a statistics grouping to the list around it: summary lines, name and value
 * pairs, column texts, sort order and icon. The three classes form a chain in which each answers
 * for its own fields and passes other columns to its base, so a count asked of a weight row
 * travels down to CStatsItemBase, and a text nobody there has is asked of CCatalogItem before the
 * title stands in. Lines and pairs run the other way, base first, which puts the title and count
 * before the sums and the weight last. Nothing is calculated here: counts, percentages and totals
 * must be set before the row is shown.
 */
#include "listing/StatsItems.h"

#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "model/ColumnIds.h"
#include "model/DocumentAccess.h"
#include "model/ItemList.h"
#include "model/ItemPrices.h"
#include "listing/NodeKinds.h"

namespace vr {

namespace {

// Both arguments deduce the same T, so counts compare as integers and sums as floats, without
// conversion or tolerance: 3 against 5 gives -1, 5 against 5 gives 0.
template <class T>
int CompareValues(T mine, T other)
{
    if (mine > other)
        return 1;
    return mine == other ? 0 : -1;
}

// Brings a text comparison of whatever size down to the 1, 0 or -1 that CompareColumn promises, so
// 7 becomes 1.
int Sign(int n) { return n > 0 ? 1 : n < 0 ? -1 : 0; }

wxString NumberOrEmpty(int32_t n) { return n == 0 ? wxString() : wxString::Format(wxS("%d"), n); }

// The sums show two decimals and nothing for 0.
wxString SumText(float sum) { return FormatPrice(sum, wxString(), 2); }

} // namespace

// --- CStatsItemBase

CStatsItemBase::CStatsItemBase(NodeKind nodeKind) : m_nodeKind(nodeKind) {}

// The kinds that list new names count countries or currencies instead of collectibles, so they
// take their list column's title. The other kinds need the document for the noun; without one the
// fixed English word is used.
wxString CStatsItemBase::GetCountCaption() const
{
    if (m_nodeKind == kNodeNewCountries)
        return GetListColumnTitle(kStatsColumnNewCountries);
    if (m_nodeKind == kNodeNewCurrencies)
        return GetListColumnTitle(kStatsColumnNewCurrencies);
    const ICollectionAccess* doc = GetDocument();
    return doc ? doc->GetItemTitle(true, false) : wxString(wxS("Collectibles"));
}

void CStatsItemBase::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    // The title goes in first and without a caption. The size is looked at again afterwards
    // because that line may have used the last free place.
    AddSummaryLine(lines, maxCount, wxString(), GetTitle());
    if (lines.size() < maxCount && m_count > 0)
        AddSummaryLine(lines, maxCount, GetCountCaption(), wxString::Format(wxS("%d"), m_count));
}

void CStatsItemBase::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnTitle), GetTitle());
    CCatalogItem::GetPropertyPairs(names, values, showEmpty);
    AddPropertyPair(names, values, showEmpty, GetCountCaption(),
                    m_count == 0 ? wxString()
                                 : wxString::Format(wxS("%u"), static_cast<unsigned>(m_count)));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kStatsColumnRunningTotal),
                    NumberOrEmpty(m_runningTotal));
}

// The column decides which field is compared, and several columns share the group value because a
// row belongs to one grouping: a year row keeps its year there, a face value row its amount. A
// percentage sorts by the count behind it.
int CStatsItemBase::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    const auto* row = dynamic_cast<const CStatsItemBase*>(&other);
    // An item that is no statistics row has none of these fields, so the comparison of the common
    // base decides.
    if (!row)
        return CCatalogItem::CompareColumn(other, columnId, caseSensitive);
    switch (columnId) {
    case kStatsColumnFaceValue:
    case kStatsColumnPrice:
    case kStatsColumnYear:
    case kStatsColumnCentury:
    case kStatsColumnCatalogPrice:
        return CompareValues(m_groupValue, row->m_groupValue);
    case kStatsColumnCount:
    case kStatsColumnPercent:
        return CompareValues(m_count, row->m_count);
    case kStatsColumnRunningTotal:
        return CompareValues(m_runningTotal, row->m_runningTotal);
    default:
        // titles exactly, whatever the list asks
        return Sign(CompareText(GetTitle(), row->GetTitle(), true));
    }
}

// The order of the tests matters: user fields first, then the numbers kept here, then the base,
// and the title as last resort. That last step is why the result is true for every column.
bool CStatsItemBase::GetColumnText(unsigned columnId, wxString& out) const
{
    // Both ends belong to the range. User field 5 has the id 32105, and its column shows the
    // title, which is the text the rows were grouped by.
    if (columnId >= kStatsColumnFirstUserField && columnId <= kStatsColumnLastUserField) {
        out = GetTitle();
        return true;
    }
    switch (columnId) {
    case kStatsColumnCount:
    case kStatsColumnNewCountries:
    case kStatsColumnNewCurrencies:
        out = NumberOrEmpty(m_count);
        return true;
    case kStatsColumnPercent:
        out = FormatPercent(m_percent);
        return true;
    case kStatsColumnRunningTotal:
        out = NumberOrEmpty(m_runningTotal);
        return true;
    default:
        break;
    }
    if (!CCatalogItem::GetColumnText(columnId, out))
        out = GetTitle();
    return true;
}

int CStatsItemBase::GetImageIndex() const
{
    switch (m_nodeKind) {
    case kNodeByYear:
    case kNodeByCentury:
    case kNodeByIncomeYear:
    case kNodeNewCountries:
    case kNodeNewCurrencies:
        return kRowImageTime;
    case kNodeByStorage:
        return kRowImageStorage;
    case kNodeByDonator:
        return kRowImageDonator;
    case kNodeByMaterial:
        return kRowImageMaterial;
    case kNodeByContinent:
        return kRowImageContinent;
    default:
        return kRowImageGroup;
    }
}

// --- CStatsItem

void CStatsItem::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    CStatsItemBase::GetSummaryLines(lines, maxCount);
    if (m_priceSum != 0.0f)
        AddSummaryLine(lines, maxCount, GetListColumnTitle(kStatsColumnPrice), SumText(m_priceSum));
    if (m_catalogSum != 0.0f)
        AddSummaryLine(lines, maxCount, GetListColumnTitle(kStatsColumnCatalogPrice),
                       SumText(m_catalogSum));
}

// The sums follow the base's pairs. Names and values are parallel arrays, so both must grow
// together through AddPropertyPair.
void CStatsItem::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    CStatsItemBase::GetPropertyPairs(names, values, showEmpty);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kStatsColumnPrice), SumText(m_priceSum));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kStatsColumnCatalogPrice),
                    SumText(m_catalogSum));
}

int CStatsItem::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    const auto* row = dynamic_cast<const CStatsItem*>(&other);
    // Takes the price column away from the base, which would compare group values. This needs a
    // sum on both sides; if the other row is a plain CStatsItemBase, the call falls through and
    // the group values decide.
    if (row && columnId == kStatsColumnPrice)
        return CompareValues(m_priceSum, row->m_priceSum);
    if (row && columnId == kStatsColumnCatalogPrice)
        return CompareValues(m_catalogSum, row->m_catalogSum);
    return CStatsItemBase::CompareColumn(other, columnId, caseSensitive);
}

bool CStatsItem::GetColumnText(unsigned columnId, wxString& out) const
{
    if (columnId == kStatsColumnPrice) {
        out = SumText(m_priceSum);
        return true;
    }
    if (columnId == kStatsColumnCatalogPrice) {
        out = SumText(m_catalogSum);
        return true;
    }
    return CStatsItemBase::GetColumnText(columnId, out);
}

// The base has no case for spending per year and would give it the general group icon; it is a
// grouping by time and gets that icon here.
int CStatsItem::GetImageIndex() const
{
    return GetNodeKind() == kNodeSpendPerYear ? kRowImageTime : CStatsItemBase::GetImageIndex();
}

// --- CStatsWeightItem

void CStatsWeightItem::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    CStatsItem::GetSummaryLines(lines, maxCount);
    // A group without any weight gets no line, whereas the property pairs below still pass the
    // weight on as an empty text.
    if (m_weight != 0.0)
        AddSummaryLine(lines, maxCount, GetListColumnTitle(kStatsColumnWeight), FormatDouble(m_weight));
}

void CStatsWeightItem::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    CStatsItem::GetPropertyPairs(names, values, showEmpty);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kStatsColumnWeight),
                    FormatDoubleOrEmpty(m_weight));
}

int CStatsWeightItem::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    const auto* row = dynamic_cast<const CStatsWeightItem*>(&other);
    // The weight is compared as a number, so 10 sorts after 9, which their texts would not do.
    // Other columns go on to the price comparison.
    if (row && columnId == kStatsColumnWeight)
        return CompareValues(m_weight, row->m_weight);
    return CStatsItem::CompareColumn(other, columnId, caseSensitive);
}

bool CStatsWeightItem::GetColumnText(unsigned columnId, wxString& out) const
{
    if (columnId == kStatsColumnWeight) {
        out = FormatDoubleOrEmpty(m_weight);
        return true;
    }
    return CStatsItem::GetColumnText(columnId, out);
}

} // namespace vr
