#pragma once
// A named group of collectibles that owns them: the root container (named with the collection's
// title), the user's containers, wish lists and recycle bins. The collection's flat lists are
// containers too, made non-owning. Besides its record a container duplicates and replaces items,
// makes items from import rows, searches, answers the statistics and reference-usage questions
// of the node rows, counts and finds pictures, and writes the collection XML of web
// synchronisation.
#include "base/UserMessage.h"
#include "model/CollectionKind.h"
#include "model/ItemList.h"
#include "model/WebId.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vr {

class CArchive;
class CCatalogItem;
class CExportOptions;
struct CRefusedPictures;
class CItemImage;
class CSubmitRecord;
class CTextSink;

// The kind of a container: one byte in the file, 32 bits in memory.
enum ContainerKind : int32_t
{
    kContainerCommon = 0,
    kContainerWishList = 1,
    kContainerRecycleBin = 2,
};

// Interface text of a new collection's title.
constexpr unsigned kIdsDefaultCollectionTitle = 12401; // "My collection"

// What a container asks of the collection it belongs to.
class IContainerOwner
{
public:
    virtual ~IContainerOwner() = default;
    // A new empty collectible of the collection's kind, belonging to it, or null.
    virtual CCatalogItem* CreateCollectible() = 0;
    // Before an owned item is destroyed or replaced, every list that refers to it lets go.
    virtual void ForgetItems(std::span<CCatalogItem* const> items) = 0;
    virtual void ReplaceItemEverywhere(const CCatalogItem* oldItem, CCatalogItem* newItem) = 0;
    // The item nouns and the display-title template the synchronisation XML names.
    virtual void GetItemNouns(wxString& singular, wxString& plural, wxString& titleTemplate) const = 0;
};

class CContainer : public CItemList
{
public:
    // Owning and empty.
    CContainer();
    explicit CContainer(bool owning);
    ~CContainer() override;

    // The collection that creates this container's items and is told about destroyed ones.
    // Without one, items come from the collectible factory as coins.
    void SetOwner(IContainerOwner* owner) { m_owner = owner; }
    IContainerOwner* GetOwner() const { return m_owner; }

    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    bool GetUseInStatistics() const { return m_useInStatistics != 0; }
    void SetUseInStatistics(bool on) { m_useInStatistics = on ? 1 : 0; }
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetAltTitle() const { return m_altTitle; }
    void SetAltTitle(const wxString& title) { m_altTitle = title; }
    // The alternative title when there is one, else the name.
    const wxString& GetDisplayTitle() const { return m_altTitle.empty() ? m_name : m_altTitle; }
    CWebId& GetWebId() { return m_webId; }
    const CWebId& GetWebId() const { return m_webId; }

    void AddItem(CCatalogItem* item) { Add(item); }
    // The name becomes "My collection" in the interface language.
    void SetDefaultTitle();

    // The settings' reset; an owning container first lets every list that refers to its items
    // go of them, then destroys them.
    void Reset() override;
    // Removes the item and destroys it (owning containers), after every list that refers to it
    // let go of it. False when it is not here.
    bool DeleteItem(CCatalogItem* item);

    // The container record: version 6 written; versions 1-6 read, the items made by `collection`
    // (null: by the owner, or without one by the factory as coins). A load that fails (unknown
    // version, a damaged record, an item not made or read) returns false, keeping items read whole.
    bool Serialize(CArchive& ar, IContainerOwner* collection);
    // The custom-field settings' record alone.
    using CCustomFieldSettings::Serialize;

    // A new collectible with every stored field of the source (written to a memory archive and
    // read back), appended here; null when that fails.
    CCatalogItem* DuplicateItem(CCatalogItem* source);
    // The same copy, not appended: the caller owns it.
    CCatalogItem* MakeCopy(CCatalogItem* source);
    // The item's replacement by an item document (a plug-in's result, a synchronised item): a
    // copy of the old item with the document applied onto it, so that what the document does not
    // carry stays. The copy takes the old item's place everywhere and the old item is destroyed.
    // Null, with nothing changed, when the old item is not owned here or the document does not
    // apply. The picture entries not taken as they stand are named in `refusedPictures`.
    CCatalogItem* ReplaceFromXml(CCatalogItem* oldItem, const wxString& xml,
                                 CRefusedPictures* refusedPictures = nullptr);
    // A new collectible from an import row's cells, cell i set through SetColumnText with column
    // id i (ids 0, -1 and the preview's 31000-31499 skipped, as are empty cells); appended when
    // one field took a value. Null when the counts differ or nothing was taken.
    CCatalogItem* AddFromImportRow(const std::vector<wxString>& cells, const std::vector<int>& columnIds);

    // Appends to `results` every item that contains the text and, when the text begins with a
    // number, the item at that position, in the items' order. `step` is called once per item, on
    // the calling thread. A long list is tested on several threads at once: ContainsText only
    // reads the item (a lazy cache of its own it fills safely).
    void Search(const wxString& text, bool caseSensitive, CItemList& results,
                const std::function<void()>& step = {}) const;
    // One more than the highest index number at or above 1; 1 for no items.
    uint32_t GetNextIndex() const;

    // Reference usage, names compared exactly.
    int CountWithCountry(const wxString& name) const;
    bool HasWithCountry(const wxString& name) const;
    int CountWithCurrency(const wxString& name) const;
    int CountWithQuality(const wxString& name) const;
    bool HasWithQuality(const wxString& name) const;
    int CountWithDonator(const wxString& name) const;
    bool HasWithDonator(const wxString& name) const;

    // Statistics over 4-byte floats: maximum and minimum (-1 without items), the smallest value
    // strictly above one (-1 when none) and counts of an exact value.
    float GetMaxNominal() const;
    float GetMinNominal() const;
    float GetNextNominalAbove(float value) const;
    // Adds the prices and catalogue values of the items of that face value to the sums; returns
    // their number.
    int GetNominalSums(float value, float& priceSum, float& catalogSum) const;
    float GetMaxPrice() const;
    float GetMinPrice() const;
    float GetNextPriceAbove(float value) const;
    int CountWithPrice(float value) const;
    float GetMaxCatalogPrice() const;
    float GetMinCatalogPrice() const;
    float GetNextCatalogPriceAbove(float value) const;
    int CountWithCatalogPrice(float value) const;
    // Coin and banknote collections (by `kind`): items whose in-circulation flag equals `inUse`;
    // else 0.
    int CountInCirculation(bool inUse, CollectionKind kind) const;

    // Pictures, counted over the items in order.
    size_t GetImageCount() const;
    size_t GetLinkedImageCount() const;
    bool HasImages() const;
    // The item holding picture n, or null.
    CCatalogItem* FindItemByImage(size_t n) const;
    // Picture n with its item's display title; past the last picture one shared empty picture
    // and an empty title.
    CItemImage* GetImageByIndex(size_t n, wxString& title) const;
    // Every picture's caption, item by item.
    void FillImageTitles(std::vector<wxString>& captions) const;

    // The collection XML of web synchronisation, with one "Item" per record of `items` (title,
    // address and checksum of each collectible's XML). False, with an empty text, when it
    // cannot be built. Without a collectible to describe the structure the structure is empty
    // and `note` gets msg::kNoTemporaryCollectible.
    bool BuildSyncXml(wxString& out, bool fullFieldSet, bool utf8, std::span<const CSubmitRecord> items,
                      CUserMessage* note = nullptr) const;
    // The container's own record: its web address and name, and the XML above.
    bool FillSubmitRecord(CSubmitRecord& record, std::span<const CSubmitRecord> items,
                          CUserMessage* note = nullptr) const;

private:
    bool Load(CArchive& ar, IContainerOwner* collection);
    CCatalogItem* CreateItem(IContainerOwner* collection = nullptr) const;
    void DestroyAllItems();

    CWebId m_webId;
    wxString m_name;
    wxString m_altTitle;
    int32_t m_kind = kContainerCommon;
    uint32_t m_useInStatistics = 1;
    IContainerOwner* m_owner = nullptr;
};

// Number elements through WriteXmlElement: "%d" and "%lu".
void WriteXmlElementInt(CTextSink& file, const wxString& element, int value, const CExportOptions& options);
void WriteXmlElementULong(CTextSink& file, const wxString& element, unsigned long value,
                          const CExportOptions& options);

} // namespace vr
