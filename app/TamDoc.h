#pragma once
// The collection document: one object for the whole run, which new and open refill. Until the
// collection file format is in, a new collection is empty and files can be neither read nor
// written; the collection is a coin collection with only its root container.
#include "model/CollectionTreeSource.h"
#include "model/NodeKinds.h"

#include <wx/docview.h>

#include <cstdint>
#include <memory>

namespace vr {

class CCatalogItem;
class CCollectionData;
class CFilteredCollectionList;
class CItemList;
class IListSource;

class CTamDoc : public wxDocument, public ICollectionTreeSource
{
    wxDECLARE_DYNAMIC_CLASS(CTamDoc);

public:
    CTamDoc();
    ~CTamDoc() override;

    bool OnNewDocument() override;
    // Gives the hint to every view; closing (400) also clears the modified flag.
    void UpdateViews(int hint);

    // Selects another node kind; with notify, the views hear of it (hint 201). Selecting the
    // kind that is selected already does nothing.
    void ChangeView(NodeKind kind, bool notify = true);
    NodeKind GetNodeKind() const;
    const CCurrentNodeKind& GetCurrentNode() const;

    // The collection kind, which new and load set; the node kind goes back to the collection.
    void SetCollectionKind(uint8_t kind);

    // What the collection tree asks of the collection.
    uint8_t GetCollectionKind() const override { return m_collectionKind; }
    int GetContainerCount() const override { return 1; }
    wxString GetContainerName(int index) const override;
    wxString GetContainerDisplayTitle(int index) const override { return GetContainerName(index); }
    bool HasYear() const override { return GetBuiltInKindFields(m_collectionKind).year; }
    bool HasCountries() const override { return GetBuiltInKindFields(m_collectionKind).country; }
    bool HasCurrencies() const override { return GetBuiltInKindFields(m_collectionKind).currency; }
    bool HasQuality() const override { return GetBuiltInKindFields(m_collectionKind).quality; }
    bool UsesPrices() const override { return true; }
    int GetFieldDefinitionCount() const override { return 0; }
    bool HasShownRootCustomFields() const override { return false; }
    wxString GetStatisticsFieldTitle() const override { return wxString(); }
    // The root container's name.
    wxString GetCollectionTitle() const { return GetContainerName(0); }

    // The collection the document holds; the list reads it through the list source.
    CCollectionData& GetCollection();
    IListSource& GetListSource();
    // The number of rows the main list shows (Save View and export read it).
    size_t GetShownRowCount() const;

    // The main list, which the main view registers for the window's life.
    void SetListCtrl(CFilteredCollectionList* list) { m_list = list; }
    CFilteredCollectionList* GetListCtrl() const { return m_list; }
    // The object of the main list's selected row; null without one.
    CCatalogItem* GetSelectedItem() const;
    // The rows the main list shows; null without a list.
    CItemList* GetViewItems() const;
    // The list takes the status and row colours of the settings again and repaints.
    void RefreshListColors();

protected:
    bool DoOpenDocument(const wxString& file) override;
    bool DoSaveDocument(const wxString& file) override;

private:
    class CDocumentCollection;
    class CDocumentListSource;

    uint8_t m_collectionKind = 0;
    std::unique_ptr<CDocumentCollection> m_collection;
    std::unique_ptr<CDocumentListSource> m_listSource;
    CFilteredCollectionList* m_list = nullptr;
};

} // namespace vr
