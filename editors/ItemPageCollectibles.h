#pragma once
// The tab of a reference entry (or of a statistics row) that lists the collectibles naming the
// entry (or counted by the row), among the collectibles of the containers used in statistics.
// A listed collectible opens in its own editor; the page never changes the entry.
#include "editors/ItemPage.h"
#include "mainwnd/ColorListCtrl.h"
#include "model/ItemList.h"
#include "model/ReferenceTexts.h"

namespace vr {

class CImageButton;

// The rows of the page: each collectible's title after its row number, the flag of its country
// before it; rows in the two alternating colours of the settings whatever the main list does.
class CCollectiblesListCtrl : public CColorListCtrl
{
public:
    void SetItems(const CItemList* items);
    const CItemList* GetItems() const { return m_items; }

    bool UsesRowColors() const override { return true; }
    // Read from the settings at every row.
    wxColour GetRowColor(long row) const override;

    wxString OnGetItemText(long row, int column) const override;
    int OnGetItemImage(long row) const override;
    // The first row from `start` whose title begins with `text` in any letter case, wrapping to
    // the top once; -1 when none.
    long OnFindItem(const wxString& text, long start) override;

protected:
    void OnRowDoubleClick(long row) override;

private:
    const CItemList* m_items = nullptr;
};

class CItemPageCollectibles : public CItemPage
{
public:
    enum
    {
        kEditId = 1101,
        kExportId = 1102,
        kListId = 1436,
    };

    // An entry: the collectibles that name it (the page is there also when none does). A
    // statistics row: those the row counted (the page is there only when it counted some).
    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    // Shows exactly `collectibles` for the statistics row.
    bool SetRowItems(CCollectionData* collection, CCatalogItem& row, const CItemList& collectibles);
    // Nothing of the entry changes here.
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;

    // Opens the row at the selection mark (the first row when none) in its own editor; nothing
    // on an empty list.
    void EditSelected();

    const CItemList& GetItems() const { return m_items; }
    CCollectiblesListCtrl* GetList() const { return m_list; }
    CImageButton* GetEditButton() const { return m_edit; }
    CImageButton* GetExportButton() const { return m_export; }

protected:
    void CreateControls() override;

private:
    // Appends the collectibles in statistics whose field text equals `title` exactly.
    void CollectNaming(ReferenceField field, const wxString& title);
    // The title column as wide as the list leaves it beside the number.
    void SizeTitleColumn();
    void OnKey(wxKeyEvent& event);

    CItemList m_items;
    CCollectiblesListCtrl* m_list = nullptr;
    CImageButton* m_edit = nullptr;
    CImageButton* m_export = nullptr;
};

} // namespace vr
