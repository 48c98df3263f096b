#pragma once
// What the collection tree and the node kinds ask of the open collection. The collection's view
// answers it; the document hands it to the windows that show the tree.
#include <wx/string.h>

#include <cstdint>

namespace vr {

class CCollectionLists;

class ICollectionTreeSource
{
public:
    virtual ~ICollectionTreeSource() = default;

    // 0 coin, 1 banknote, 2 poster, 3 stamp, 4 book, 5 disc, 6 movie, 7 medal, 8 custom.
    virtual uint8_t GetCollectionKind() const = 0;
    // The containers, the root container (the collection itself) at index 0 included.
    virtual int GetContainerCount() const = 0;
    // The container's name; the root container's name is the collection title.
    virtual wxString GetContainerName(int index) const = 0;
    // The container's alternative title when it has one, else its name.
    virtual wxString GetContainerDisplayTitle(int index) const = 0;

    // Whether the collection's items have a year, country, currency and quality field.
    virtual bool HasYear() const = 0;
    virtual bool HasCountries() const = 0;
    virtual bool HasCurrencies() const = 0;
    virtual bool HasQuality() const = 0;
    // The prices switch: while it is off the collection keeps no prices.
    virtual bool UsesPrices() const = 0;
    // The user field definitions of a custom collection.
    virtual int GetFieldDefinitionCount() const = 0;
    // Whether the root container's custom-field settings show at least one field.
    virtual bool HasShownRootCustomFields() const = 0;
    // The title of the field the statistics by field are about.
    virtual wxString GetStatisticsFieldTitle() const = 0;
    // Whether container `index` is a recycle bin.
    virtual bool IsRecycleBin(int index) const { return false; }
};

// A collection as the tree sees it: every answer read from the collection when asked.
class CCollectionTreeSource : public ICollectionTreeSource
{
public:
    explicit CCollectionTreeSource(const CCollectionLists& collection) : m_collection(collection) {}

    uint8_t GetCollectionKind() const override;
    int GetContainerCount() const override;
    wxString GetContainerName(int index) const override;
    wxString GetContainerDisplayTitle(int index) const override;
    bool HasYear() const override;
    bool HasCountries() const override;
    bool HasCurrencies() const override;
    bool HasQuality() const override;
    bool UsesPrices() const override;
    int GetFieldDefinitionCount() const override;
    bool HasShownRootCustomFields() const override;
    wxString GetStatisticsFieldTitle() const override;
    bool IsRecycleBin(int index) const override;

private:
    const CCollectionLists& m_collection;
};

// The fields every item of a built-in collection kind has; the custom kind (8) and unknown kinds
// have none of them built in (a custom collection has them through its field definitions).
struct BuiltInKindFields
{
    bool year = false;
    bool country = false;
    bool currency = false;
    bool quality = false;
};
BuiltInKindFields GetBuiltInKindFields(uint8_t collectionKind);

// What a window without a collection shows: an empty coin collection without containers.
const ICollectionTreeSource& GetEmptyTreeSource();

} // namespace vr
