#pragma once
// A collectible standing in for the kinds in the tests of the statistics rows: every value the
// groupings read is a plain field; the grouping texts follow the collectible base, with the
// kinds' own texts (author, material, mint ...) from a map. Also an open collection with a
// statistics list and an item editor that records the collectibles it is shown.
#include "model/CatalogItem.h"
#include "model/ColumnIds.h"
#include "model/NodeKindIds.h"
#include "model/DateYMD.h"
#include "model/DocumentAccess.h"
#include "model/CollectibleAccess.h"
#include "model/WebId.h"
#include "model/ItemDate.h"
#include "model/ItemEditor.h"
#include "model/ItemList.h"
#include "model/ItemPrices.h"

#include <map>
#include <vector>

namespace vrtest {

class StatsCollectible : public vr::CCatalogItem, public vr::ICollectibleAccess, public vr::IReferenceTexts
{
public:
    StatsCollectible() : income(2000, 0, 1) {}

    bool Edit(bool, bool, bool, bool, vr::CItemList*) override { return false; }
    int GetKind() const override { return vr::kItemCollectible; }
    int GetUsageCount() const override { return 1; }
    int GetImageIndex() const override { return 0; }
    wxString GetDisplayTitle() const override { return GetTitle(); }

    wxString GetReferenceText(vr::ReferenceField field) const override
    {
        switch (field) {
        case vr::ReferenceField::Quality:
            return quality;
        case vr::ReferenceField::Country:
            return country;
        case vr::ReferenceField::Currency:
            return currency;
        case vr::ReferenceField::Donator:
            return donator;
        }
        return wxString();
    }
    void SetReferenceText(vr::ReferenceField, const wxString&) override {}

    wxString GetGroupingText(vr::NodeKind nodeKind) const override
    {
        switch (nodeKind) {
        case 6:
            return yearSet ? wxString::Format(wxS("%d"), year) : wxString(wxS("N/A"));
        case 8:
            // a face value's own text, written unlike the rows' titles
            return wxString::Format(wxS("%g FV"), nominal);
        case 10:
            return yearSet ? vr::GetCenturyName(vr::GetCenturyOfYear(year)) : wxString();
        case 11:
            return storage;
        case 13:
        case 41:
            return wxString::Format(wxS("%d"), income.GetYear());
        case 14:
            return donator;
        case 38:
            return country;
        case 39:
            return currency;
        case 40:
            return vr::FormatPrice(price, wxS("Free"));
        case 42:
            return vr::FormatPrice(catalogPrice, wxString());
        default: {
            const auto it = texts.find(nodeKind);
            return it == texts.end() ? wxString() : it->second;
        }
        }
    }
    uint32_t GetIndex() const override { return 1; }
    const vr::CWebId& GetWebId() const override { return webId; }
    bool LoadFromXml(const wxString&, vr::CRefusedPictures* = nullptr) override { return false; }
    void WriteStructure(vr::CTextSink&, vr::CExportOptions&, int&) override {}
    double GetNominal() const override { return nominal; }
    float GetPrice() const override { return price; }
    float GetCatalogPrice() const override { return catalogPrice; }
    bool IsYearSet() const override { return yearSet; }
    int GetYearValue() const override { return year; }
    const vr::CItemDate& GetIncomeDate() const override { return income; }
    int GetContinent() const override { return continent; }
    uint32_t GetDuplicates() const override { return duplicates; }
    int GetCoinType() const override { return coinType; }
    // the weight, as a coin's list column orders it
    bool GetSortNumber(unsigned columnId, double& out) const override
    {
        if (columnId != vr::kColumnWeight)
            return false;
        out = weight;
        return true;
    }

    StatsCollectible& Year(int y)
    {
        year = y;
        yearSet = true;
        return *this;
    }
    StatsCollectible& Income(int y, int month = 0, int day = 1)
    {
        income = vr::CItemDate(y, month, day);
        return *this;
    }

    bool yearSet = false;
    int year = 0;
    double nominal = 0.0;
    float price = 0.0f;
    float catalogPrice = 0.0f;
    vr::CItemDate income;
    vr::CWebId webId;
    wxString quality, country, currency, donator, storage;
    int continent = 8;
    uint32_t duplicates = 0;
    int coinType = 0;
    float weight = 0.0f;
    // grouping texts of the kinds' own fields, by node kind
    std::map<vr::NodeKind, wxString> texts;
};

// A collection: its statistics list and the node shown.
class StatsCollection : public vr::ICollectionAccess
{
public:
    // Rows built outside a collection belong to this one, as a collection's own rows do.
    void Take(vr::CItemList& rows)
    {
        for (vr::CCatalogItem* row : rows)
            row->SetCollection(this);
    }

    vr::CCustomFieldSettings* GetRootFieldSettings() override { return &root; }
    vr::CCustomFieldSettings* GetReferenceListFieldSettings(int) override { return nullptr; }
    uint32_t GetStatisticsItemCount() const override
    {
        return static_cast<uint32_t>(statistics.GetCount());
    }
    void UpdateViews(vr::UpdateHint hint) override { hints.push_back(hint); }
    vr::CItemList* GetStatisticsItems() override { return &statistics; }
    wxString GetItemTitle(bool upper, bool singular) const override
    {
        return singular ? wxS("Coin") : wxS("Coins");
    }

    vr::CCustomFieldSettings root;
    vr::CItemList statistics;
    std::vector<vr::UpdateHint> hints;
};

// Records what the statistics rows show; installed while it lives.
class RecordingEditor : public vr::IItemEditor
{
public:
    RecordingEditor() { vr::SetItemEditor(this); }
    ~RecordingEditor() override { vr::SetItemEditor(nullptr); }

    bool EditItem(vr::CCatalogItem&, const wxString&, bool, vr::CItemList*, bool, bool, bool) override
    {
        return true;
    }
    void ShowCollectibles(vr::CCatalogItem& row, const wxString& caption,
                          vr::CItemList& collectibles) override
    {
        ++shown;
        shownRow = &row;
        shownCaption = caption;
        shownItems.assign(collectibles.begin(), collectibles.end());
    }

    int shown = 0;
    const vr::CCatalogItem* shownRow = nullptr;
    wxString shownCaption;
    std::vector<vr::CCatalogItem*> shownItems;
};

} // namespace vrtest
