#pragma once
// What catalogue objects ask of the open collection. The collection object implements it; the
// document layer makes it the active one while a document is open. Without one (no document,
// most tests) objects answer as if their lists had no settings and no statistics.
#include <cstdint>

namespace vr {

class CCurrentNodeKind;
class CCustomFieldSettings;

class ICollectionAccess
{
public:
    virtual ~ICollectionAccess() = default;

    // The custom-field settings of collectibles: those of the root container, which is made
    // when the collection has none yet.
    virtual CCustomFieldSettings* GetRootFieldSettings() = 0;
    // The custom-field settings of the reference list that holds objects of an item kind
    // (2 countries, 3 currencies, 4 quality grades, 5 contacts); null for other kinds.
    virtual CCustomFieldSettings* GetReferenceListFieldSettings(int itemKind) = 0;
    // The number of collectibles in the containers used in statistics.
    virtual uint32_t GetStatisticsItemCount() const = 0;
    // The tree node selected in the document.
    virtual const CCurrentNodeKind& GetCurrentNode() const = 0;
    // Sends an update hint to the views; the data hints also mark the document modified.
    virtual void UpdateViews(int hint) = 0;
};

// Update hints catalogue objects send.
constexpr int kHintItemChanged = 202;

// The active document's collection, or null.
ICollectionAccess* GetActiveDocument();
// Set by the document layer when a document becomes active; null when none is.
void SetActiveDocument(ICollectionAccess* document);

} // namespace vr
