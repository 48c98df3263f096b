#pragma once
// A catalogue object standing in for a kind, and a collection standing in for the open
// document, for the tests of the catalogue root and the item list.
#include "model/CatalogItem.h"
#include "model/NodeKindIds.h"
#include "model/DocumentAccess.h"
#include "model/ItemList.h"

#include <map>
#include <vector>

namespace vrtest {

class TestItem : public vr::CCatalogItem
{
public:
    explicit TestItem(const wxString& title = wxString(), int kind = vr::kItemCollectible)
        : m_kind(kind)
    {
        SetTitleText(title);
    }
    ~TestItem() override
    {
        if (destroyed)
            ++*destroyed;
    }

    struct EditCall
    {
        bool isNew, imagesPage, addImage, commentsPage;
        vr::CItemList* navigation;
    };

    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
              vr::CItemList* navigation) override
    {
        edits.push_back({isNew, imagesPage, addImage, commentsPage, navigation});
        return editResult;
    }
    int GetKind() const override { return m_kind; }
    int GetUsageCount() const override { return usage; }
    int GetImageIndex() const override { return 0; }
    wxString GetDisplayTitle() const override { return wxS("#1 ") + GetTitle(); }

    int usage = 0;
    bool editResult = false;
    std::vector<EditCall> edits;
    int* destroyed = nullptr; // counts destructions when set

private:
    int m_kind;
};

// A collection as the catalogue objects see it; objects reach it once Take binds them, as the
// container that takes an object in does.
class TestCollection : public vr::ICollectionAccess
{
public:
    template <class Item>
    Item& Take(Item& item)
    {
        item.SetCollection(this);
        return item;
    }

    vr::CCustomFieldSettings* GetRootFieldSettings() override { return &root; }
    vr::CCustomFieldSettings* GetReferenceListFieldSettings(int itemKind) override
    {
        const auto it = lists.find(itemKind);
        return it == lists.end() ? nullptr : &it->second;
    }
    uint32_t GetStatisticsItemCount() const override { return statisticsItems; }
    void UpdateViews(vr::UpdateHint hint) override { hints.push_back(hint); }

    vr::CCustomFieldSettings root;
    std::map<int, vr::CCustomFieldSettings> lists;
    uint32_t statisticsItems = 0;
    std::vector<vr::UpdateHint> hints;
};

} // namespace vrtest
