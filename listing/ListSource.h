#pragma once
// What the collection list asks of the open collection: the rows of a node kind, the view state
// each node kind keeps (column layout and sort), and the titles and switches its columns depend
// on. The document answers it while it is open; tests give one of their own.
#include "listing/CurrentNodeKind.h"
#include "listing/NodeViewState.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

namespace vr {

class CCatalogItem;
class CCustomFieldSettings;
class CItemList;
class CListLayout;

class IListSource
{
public:
    virtual ~IListSource() = default;

    // 0 coin ... 7 medal, 8 custom.
    virtual uint8_t GetCollectionKind() const = 0;
    // The tree node selected in the document.
    virtual NodeKind GetNodeKind() const = 0;
    // Whether a node kind lists collectibles.
    virtual bool IsCollectibleListNode(NodeKind kind) const = 0;

    // A new list with the rows of a node kind, which the caller owns; it refers to the
    // collection's objects and loses every object the collection destroys.
    virtual CItemList* BuildNodeItems(NodeKind kind) = 0;
    // A new empty list that refers to objects in the same way (the filtered rows).
    virtual CItemList* MakeRowList();
    // The view state of a node kind 0-92; null for other kinds.
    virtual CNodeViewState* GetViewState(NodeKind kind) = 0;

    // The custom-field settings of collectibles (the root container's), and of the reference
    // list that holds objects of an item kind (2 countries, 3 currencies, 4 quality grades,
    // 5 contacts; null for other kinds).
    virtual CCustomFieldSettings* GetRootFieldSettings() = 0;
    virtual CCustomFieldSettings* GetReferenceListFieldSettings(int itemKind) = 0;
    // The item noun, singular or plural, its first letter upper- or lower-cased.
    virtual wxString GetItemTitle(bool upper, bool singular) const = 0;
    // The user field definitions of a custom collection and the list title of field n.
    virtual int GetFieldDefinitionCount() const = 0;
    virtual wxString GetCustomColumnTitle(int field) const = 0;
    // The field the "By Field" grouping shows.
    virtual int GetStatisticsFieldIndex() const = 0;
    // Whether the open collection kind has the field of a column.
    virtual bool IsFieldOfKind(unsigned columnId) const { return true; }

    // The collection's switches: pictures of collectibles, ownership statuses, prices.
    virtual bool AreCollectibleImagesAllowed() const = 0;
    virtual bool AreStatusesUsed() const = 0;
    virtual bool ArePricesUsed() const = 0;

    // Every collectible of the collection; null when not known.
    virtual const CItemList* GetAllCollectibles() const = 0;
    // The ownership status name of a collectible (the status list's default for none); empty
    // for other objects.
    virtual wxString GetStatusName(const CCatalogItem& item) const = 0;

    // The number of rows the main list shows (read by Save View and export).
    virtual void SetShownRowCount(size_t count) = 0;
    // Keeps the list's column widths, order and sort as the view state of a node kind, which the
    // document stores in its file; the document decides whether that makes it modified.
    virtual void StoreListLayout(NodeKind kind, const CListLayout& layout) = 0;
    // Opens a row's editor as the document's Edit command, with `navigation` for its record
    // buttons; the document hears of a confirmed edit. True when the user confirmed.
    virtual bool EditItem(CCatalogItem& item, CItemList* navigation) = 0;
};

} // namespace vr
