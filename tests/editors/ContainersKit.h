#pragma once
// A collection's containers as the move dialog's tree reads them, without a collection.
#include "listing/CollectionTreeSource.h"

#include <vector>

namespace vrtest {

// A collection with the given containers, the collection itself first.
class Containers : public vr::ICollectionTreeSource
{
public:
    explicit Containers(std::vector<wxString> names) : m_names(std::move(names)) {}
    uint8_t GetCollectionKind() const override { return 0; }
    int GetContainerCount() const override { return static_cast<int>(m_names.size()); }
    wxString GetContainerName(int index) const override { return m_names.at(static_cast<size_t>(index)); }
    wxString GetContainerDisplayTitle(int index) const override { return GetContainerName(index); }
    bool HasYear() const override { return true; }
    bool HasCountries() const override { return true; }
    bool HasCurrencies() const override { return true; }
    bool HasQuality() const override { return true; }
    bool UsesPrices() const override { return true; }
    int GetFieldDefinitionCount() const override { return 0; }
    bool HasShownRootCustomFields() const override { return false; }
    wxString GetStatisticsFieldTitle() const override { return wxString(); }

private:
    std::vector<wxString> m_names;
};

} // namespace vrtest
