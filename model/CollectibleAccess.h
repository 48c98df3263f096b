#pragma once
// What containers and the collection object ask of a collectible. The collectible kinds live a
// layer above the catalogue model, so the model reaches them only through this interface, which
// every collectible class implements beside its CCatalogItem root. The names of the reference
// entries it carries (quality grade, country, currency, donator) come through IReferenceTexts,
// which collectibles implement as well.
#include "model/NodeKindIds.h"
#include "model/ReferenceTexts.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vr {

class CCatalogItem;
class CExportOptions;
class CFieldDefs;
struct CRefusedPictures;
class CItemDate;
class CTextSink;
class CWebId;

class ICollectibleAccess
{
public:
    virtual ~ICollectibleAccess() = default;

    virtual uint32_t GetIndex() const = 0;
    virtual uint32_t GetDuplicates() const = 0;
    // Face value; 0 for kinds without one.
    virtual double GetNominal() const = 0;
    // Price paid and catalogue value; 0 means not set.
    virtual float GetPrice() const = 0;
    virtual float GetCatalogPrice() const = 0;
    virtual bool IsYearSet() const = 0;
    virtual int GetYearValue() const = 0;
    // The in-circulation flag of coins and banknotes.
    virtual bool GetInUse() const { return false; }
    // The coin type of coins (1 commemorative, 2 non-circulating legal tender); 0 otherwise.
    virtual int GetCoinType() const { return 0; }
    virtual const CWebId& GetWebId() const = 0;

    // --- what the statistics groupings read

    // The item's value for a grouping node of the tree; empty for other node kinds.
    virtual wxString GetGroupingText(NodeKind nodeKind) const { return wxString(); }
    // The day the item came into the collection; an empty date here.
    virtual const CItemDate& GetIncomeDate() const;
    // The continent of the country: 0 Africa ... 6 Antarctica, 8 when it has none. Here: the
    // country's reference text looked up in the continents database.
    virtual int GetContinent() const;

    // Applies an item document (a "Collection" element holding an "ITEM" element) onto this
    // item: what the document carries replaces what the item holds, what it leaves out stays.
    // A sub-list the document carries (pictures, links, status history) replaces the item's; a
    // picture entry whose bytes cannot be read keeps the stored picture it names, and each
    // picture entry not taken as it stands is named in `refusedPictures`.
    // False when the text is no item document.
    virtual bool LoadFromXml(const wxString& text, CRefusedPictures* refusedPictures = nullptr) = 0;
    // The field descriptors of the kind; the counter is passed along.
    virtual void WriteStructure(CTextSink& file, CExportOptions& options, int& counter) = 0;

    // Custom collectibles: one typed value per user field definition.
    virtual void ApplyFieldDefinitions(const CFieldDefs& defs) {}
    // Custom collectibles: exchanges user field values a and b (both below the value count).
    virtual void SwapFieldValues(size_t a, size_t b) {}
    // Custom collectibles: the user field values; null for the other kinds.
    virtual class CFieldValues* GetFieldValues() { return nullptr; }
};

// The collectible side of a catalogue object; null for null, reference entries and other rows.
ICollectibleAccess* AsCollectible(CCatalogItem* item);
const ICollectibleAccess* AsCollectible(const CCatalogItem* item);
// The reference texts of a collectible; null for objects without them.
const IReferenceTexts* AsReferenceTexts(const CCatalogItem* item);

} // namespace vr
