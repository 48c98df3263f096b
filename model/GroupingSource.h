#pragma once
// What the statistics groupings read of a collectible. The collectible kinds live a layer above
// the catalogue model, so the row builders reach them only through this interface, which every
// collectible class implements beside its CCatalogItem root.
#include "model/CurrentNodeKind.h"
#include "model/ReferenceTexts.h"

#include <wx/string.h>

#include <cstdint>

namespace vr {

class CCatalogItem;
class CItemDate;

class IGroupingSource : public IReferenceTexts
{
public:
    // The item's value for a grouping node of the tree; empty for other node kinds.
    virtual wxString GetGroupingText(NodeKind nodeKind) const = 0;
    // Face value; 0 for kinds without one.
    virtual double GetNominal() const = 0;
    // Price paid and catalogue value; 0 means not set.
    virtual float GetPrice() const = 0;
    virtual float GetCatalogPrice() const = 0;
    virtual bool IsYearSet() const = 0;
    virtual int GetYearValue() const = 0;
    virtual const CItemDate& GetIncomeDate() const = 0;
    // The continent of the country: 0 Africa ... 6 Antarctica, 8 when it has none.
    virtual int GetContinent() const = 0;
    virtual uint32_t GetDuplicates() const = 0;
    // The coin type of coins (1 commemorative, 2 non-circulating legal tender); 0 otherwise.
    virtual int GetCoinType() const { return 0; }
    // The weight of coins; 0 otherwise.
    virtual float GetWeight() const { return 0.0f; }
};

// The collectible side of a catalogue object; null for null, reference entries and rows.
const IGroupingSource* AsGroupingSource(const CCatalogItem* item);

} // namespace vr
