#pragma once
// The rows of the statistics groupings: one group of collectibles each (a year, a century, a
// face value, a price, a continent, a field text), with its count, share of the collectibles in
// statistics and running total; the second class adds the sums of prices and catalogue values,
// the third the total weight (coins grouped by material). They are made for one display of a
// tree node and owned by the list built for it; nothing stores them.
#include "model/CatalogItem.h"
#include "listing/CurrentNodeKind.h"

#include <wx/string.h>

#include <cstdint>

namespace vr {

// The list columns the rows answer beyond the root's.
enum StatsColumn : unsigned
{
    kStatsColumnFaceValue = 32838,
    kStatsColumnPrice = 32842,
    kStatsColumnCount = 32849,
    kStatsColumnPercent = 32850,
    kStatsColumnYear = 32851,
    kStatsColumnCentury = 32856,
    kStatsColumnRunningTotal = 32862,
    kStatsColumnCatalogPrice = 32874,
    kStatsColumnNewCountries = 32887,
    kStatsColumnNewCurrencies = 32888,
    kStatsColumnWeight = 32981,
    // user field n is 32100 + n
    kStatsColumnFirstUserField = 32100,
    kStatsColumnLastUserField = 32600,
};

// The continent code of a row that is no continent.
constexpr int kNoContinent = 8;

// Pictures of the list's icon set the rows show.
enum StatsRowImage : int
{
    kRowImageContinent = 2,
    kRowImageGroup = 3,
    kRowImageDonator = 11,
    kRowImageTime = 12,
    kRowImageStorage = 13,
    kRowImageMaterial = 14,
};

class CStatsItemBase : public CCatalogItem
{
public:
    // A row of the given node kind's grouping; the kind picks its icon, its count caption and
    // what opening it collects.
    explicit CStatsItemBase(NodeKind nodeKind = kNodeCollection);

    // Rows are not edited: opening one shows the collectibles it counted, when there are any,
    // and is never a change.
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
              CItemList* navigation) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    int GetKind() const override { return kItemStatistics; }
    void GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const override;
    int GetUsageCount() const override { return m_count; }
    // 1, 0 or -1. Number columns compare the group values, counts or running totals; every
    // other column the titles exactly.
    int CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const override;
    // Always true; a column the row has no value for shows the title.
    bool GetColumnText(unsigned columnId, wxString& out) const override;
    int GetImageIndex() const override;
    wxString GetDisplayTitle() const override { return GetTitle(); }

    NodeKind GetNodeKind() const { return m_nodeKind; }
    int32_t GetCount() const { return m_count; }
    void SetCount(int32_t count) { m_count = count; }
    void AddToCount(int32_t n) { m_count += n; }
    float GetPercent() const { return m_percent; }
    void SetPercent(float percent) { m_percent = percent; }
    int32_t GetContinent() const { return m_continent; }
    void SetContinent(int32_t continent) { m_continent = continent; }
    double GetGroupValue() const { return m_groupValue; }
    void SetGroupValue(double value) { m_groupValue = value; }
    int32_t GetRunningTotal() const { return m_runningTotal; }
    void SetRunningTotal(int32_t total) { m_runningTotal = total; }

    // The caption of the count: "New countries" or "New currencies" for the rows of new names,
    // else the collection's item noun, plural, capitalised.
    wxString GetCountCaption() const;

private:
    NodeKind m_nodeKind;
    int32_t m_count = 0;
    float m_percent = 0.0f;
    int32_t m_continent = kNoContinent;
    double m_groupValue = 0.0;
    int32_t m_runningTotal = 0;
};

class CStatsItem : public CStatsItemBase
{
public:
    explicit CStatsItem(NodeKind nodeKind = kNodeCollection) : CStatsItemBase(nodeKind) {}

    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    void GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const override;
    int CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const override;
    bool GetColumnText(unsigned columnId, wxString& out) const override;
    int GetImageIndex() const override;

    float GetPriceSum() const { return m_priceSum; }
    float GetCatalogSum() const { return m_catalogSum; }
    // Float sums, added in the order of the collectibles.
    void AddPrices(float price, float catalogValue)
    {
        m_priceSum += price;
        m_catalogSum += catalogValue;
    }
    void SetSums(float price, float catalogValue)
    {
        m_priceSum = price;
        m_catalogSum = catalogValue;
    }

private:
    float m_priceSum = 0.0f;
    float m_catalogSum = 0.0f;
};

class CStatsWeightItem : public CStatsItem
{
public:
    explicit CStatsWeightItem(NodeKind nodeKind = kNodeCollection) : CStatsItem(nodeKind) {}

    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    void GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const override;
    int CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const override;
    bool GetColumnText(unsigned columnId, wxString& out) const override;

    double GetWeight() const { return m_weight; }
    void AddWeight(double weight) { m_weight += weight; }
    void SetWeight(double weight) { m_weight = weight; }

private:
    double m_weight = 0.0;
};

} // namespace vr
