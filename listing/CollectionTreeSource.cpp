/*
 * Supplies the collection tree with its data, from an open collection or from a fixed empty
 * source. CCollectionTreeSource passes its questions on to the collection and works out only the
 * recycle bin test itself. GetEmptyTreeSource returns an object with the same interface, so
 * callers need no null check while nothing is open. The empty source takes its field answers from
 * GetBuiltInKindFields.
 */
#include "listing/CollectionTreeSource.h"

#include "model/CollectionLists.h"
#include "model/Container.h"

namespace vr {

uint8_t CCollectionTreeSource::GetCollectionKind() const { return m_collection.GetCollectionKind(); }
int CCollectionTreeSource::GetContainerCount() const { return m_collection.GetContainerCount(); }
wxString CCollectionTreeSource::GetContainerName(int index) const { return m_collection.GetContainerName(index); }
wxString CCollectionTreeSource::GetContainerDisplayTitle(int index) const
{
    return m_collection.GetContainerDisplayTitle(index);
}
bool CCollectionTreeSource::HasYear() const { return m_collection.HasYear(); }
bool CCollectionTreeSource::HasCountries() const { return m_collection.HasCountries(); }
bool CCollectionTreeSource::HasCurrencies() const { return m_collection.HasCurrencies(); }
bool CCollectionTreeSource::HasQuality() const { return m_collection.HasQuality(); }
bool CCollectionTreeSource::UsesPrices() const { return m_collection.UsesPrices(); }
int CCollectionTreeSource::GetFieldDefinitionCount() const { return m_collection.GetFieldDefinitionCount(); }
bool CCollectionTreeSource::HasShownRootCustomFields() const { return m_collection.HasShownRootCustomFields(); }
wxString CCollectionTreeSource::GetStatisticsFieldTitle() const { return m_collection.GetStatisticsFieldTitle(); }
bool CCollectionTreeSource::IsRecycleBin(int index) const
{
    // A null container counts as not being the bin.
    const CContainer* container = m_collection.GetContainer(index);
    return container && container->GetKind() == kContainerRecycleBin;
}

BuiltInKindFields GetBuiltInKindFields(uint8_t collectionKind)
{
    BuiltInKindFields fields;
    // Kinds above 7 get the struct just as it is constructed; the type is unsigned, so no lower
    // bound is needed.
    if (collectionKind > 7)
        return fields;
    // Discs have neither a year nor a country; only money and stamps carry a currency.
    fields.year = fields.country = collectionKind != 5;
    // For example, kind 3 ends up with all four fields, kind 2 with all but the currency, and kind
    // 5 with the quality alone.
    fields.currency = collectionKind == 0 || collectionKind == 1 || collectionKind == 3;
    fields.quality = true;
    return fields;
}

namespace {

// What the windows see while no collection is open.
class CEmptyTreeSource : public ICollectionTreeSource
{
public:
    uint8_t GetCollectionKind() const override { return 0; }
    int GetContainerCount() const override { return 0; }
    wxString GetContainerName(int) const override { return wxString(); }
    wxString GetContainerDisplayTitle(int) const override { return wxString(); }
    // Kind 0 is asked for here and in the next three to agree with GetCollectionKind above; all
    // four come out true.
    bool HasYear() const override { return GetBuiltInKindFields(0).year; }
    bool HasCountries() const override { return GetBuiltInKindFields(0).country; }
    bool HasCurrencies() const override { return GetBuiltInKindFields(0).currency; }
    bool HasQuality() const override { return GetBuiltInKindFields(0).quality; }
    bool UsesPrices() const override { return true; }
    int GetFieldDefinitionCount() const override { return 0; }
    bool HasShownRootCustomFields() const override { return false; }
    wxString GetStatisticsFieldTitle() const override { return wxString(); }
};

} // namespace

const ICollectionTreeSource& GetEmptyTreeSource()
{
    // The object has no state of its own, so one constant instance, made on the first call, can
    // serve every caller.
    static const CEmptyTreeSource empty;
    return empty;
}

} // namespace vr
