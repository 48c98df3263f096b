/*
 * Lists the collectibles that belong to a reference entry or a statistics row, and opens or
 * exports them. SetItem or SetRowItems gathers them in m_items, FillControls gives the list
 * control the address of m_items, and the control reads title, number and flag from there whenever
 * it needs a row. The control holds a pointer and a row count of its own, so it must be given the
 * items again after m_items has changed. The page keeps no working copy of the entry; changes to a
 * collectible are made in the editor that EditSelected opens.
 */
#include "editors/ItemPageCollectibles.h"

#include "document/HelpTopics.h"
#include "document/ItemCommands.h"
#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "editors/EntryFlags.h"
#include "editors/ExportCommand.h"
#include "editors/PageFactories.h"
#include "kinds/Collectible.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "listing/ListColumns.h"
#include "mainwnd/WindowSettings.h"
#include "model/CollectionData.h"
#include "listing/NodeRows.h"
#include "model/ReferenceEntries.h"
#include "listing/StatsItems.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace vr {

namespace {

constexpr unsigned kExportText = 12091;
constexpr unsigned kEditText = 12078;
// In pixels, used for the number column and again in SizeTitleColumn for what the title must leave
// free, so both follow one value.
constexpr int kNumberWidth = 50;

// The field by which collectibles name an entry of the kind; false for other objects.
bool NamingField(int kind, ReferenceField& field)
{
    switch (kind) {
    case kItemCountry: field = ReferenceField::Country; return true;
    case kItemCurrency: field = ReferenceField::Currency; return true;
    case kItemQuality: field = ReferenceField::Quality; return true;
    // Collectibles name a contact as their donator.
    case kItemContact: field = ReferenceField::Donator; return true;
    // The field stays unset here, so a caller may read it only after true.
    default: return false;
    }
}

} // namespace

std::unique_ptr<CItemPage> MakeCollectiblesPage() { return std::make_unique<CItemPageCollectibles>(); }

// --- the list

void CCollectiblesListCtrl::SetItems(const CItemList* items)
{
    // Keeps the pointer only, so the list must live as long as it is shown. The count is taken
    // now: items added later get no rows until the next call, and null shows no rows.
    m_items = items;
    SetVirtualCount(items ? static_cast<long>(items->GetCount()) : 0);
}

wxColour CCollectiblesListCtrl::GetRowColor(long row) const
{
    // Rows count from 0, so the top row has ListRowColor2 and the one below it ListRowColor1.
    return ColourFromSetting(row % 2 == 1 ? ListRowColor1() : ListRowColor2());
}

wxString CCollectiblesListCtrl::OnGetItemText(long row, int column) const
{
    // Tested against the list as it is now, not against the row count from SetItems: the page may
    // already have emptied its items while the old rows are still asked for.
    if (!m_items || row < 0 || static_cast<size_t>(row) >= m_items->GetCount())
        return wxString();
    // Column indexes do not follow the order on the screen: 0 is the title although it stands
    // second.
    switch (column) {
    case 0: return m_items->GetAt(static_cast<size_t>(row))->GetDisplayTitle();
    case 1: return wxString::Format(wxS("%ld"), row + 1);
    default: return wxString();
    }
}

int CCollectiblesListCtrl::OnGetItemImage(long row) const
{
    if (!m_items || row < 0 || static_cast<size_t>(row) >= m_items->GetCount())
        return -1;
    const CCollectible* collectible = CollectibleOf(m_items->GetAt(static_cast<size_t>(row)));
    // The flag's index serves directly as image index, since the page sets FlagImages() as the
    // image list. An item that is no collectible, or a country without a flag, ends as -1, no
    // image.
    const uint16_t flag = collectible ? GetCountryFlagIndex(collectible->GetCountry()) : kNoFlag;
    return flag == kNoFlag ? -1 : flag;
}

long CCollectiblesListCtrl::OnFindItem(const wxString& text, long start)
{
    const long count = GetVirtualCount();
    if (text.empty() || count == 0)
        return -1;
    // A start outside the rows begins at the top.
    if (start < 0 || start >= count)
        start = 0;
    const wxString wanted = text.Lower();
    for (long i = 0; i < count; ++i) {
        // Tests the start row first and goes round once: five rows from row 3 are tried as 3, 4,
        // 0, 1, 2.
        const long row = (start + i) % count;
        if (OnGetItemText(row, 0).Left(wanted.length()).Lower() == wanted)
            return row;
    }
    return -1;
}

// Passed on as the activation event, which the page binds to EditSelected; the list itself opens
// nothing.
void CCollectiblesListCtrl::OnRowDoubleClick(long row) { SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, row); }

// --- the page

bool CItemPageCollectibles::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    // Emptied before any test, so a refused object does not leave the rows of the previous one
    // behind.
    m_items.RemoveAll();
    if (!item)
        return false;
    ReferenceField field;
    if (NamingField(item->GetKind(), field)) {
        // The base must have kept the collection before CollectNaming, which gets it through
        // GetCollection.
        const bool taken = CItemPage::SetItem(collection, item);
        if (taken)
            CollectNaming(field, item->GetTitle());
        return taken;
    }
    const auto* row = dynamic_cast<const CStatsItemBase*>(item);
    // The base call comes last, so an object that is neither entry nor statistics row is not kept.
    // Its true answer also means that the collection may be dereferenced below.
    if (item->GetKind() != kItemStatistics || !row || !CItemPage::SetItem(collection, item))
        return false;
    return CollectRowItems(*collection->GetStatisticsItems(), collection->GetCountryList(), *row, m_items);
}

bool CItemPageCollectibles::SetRowItems(CCollectionData* collection, CCatalogItem& row, const CItemList& collectibles)
{
    // Cleared before the copy, so the caller must not pass this page's own list.
    m_items.RemoveAll();
    if (!CItemPage::SetItem(collection, &row))
        return false;
    for (CCatalogItem* item : collectibles)
        m_items.Add(item);
    return !m_items.IsEmpty();
}

void CItemPageCollectibles::CollectNaming(ReferenceField field, const wxString& title)
{
    CCollectionData* collection = GetCollection();
    if (!collection)
        return;
    // Items without reference texts fail the cast and are passed over. An entry with an empty
    // title collects the collectibles whose field is empty.
    for (CCatalogItem* item : *collection->GetStatisticsItems())
        if (const auto* texts = dynamic_cast<const IReferenceTexts*>(item);
            texts && texts->GetReferenceText(field) == title)
            m_items.Add(item);
}

bool CItemPageCollectibles::ApplyToItem(CCatalogItem& item)
{
    // The base's answer tells whether the page is ready, not whether something was written, so it
    // is dropped.
    CItemPage::ApplyToItem(item);
    return false;
}

void CItemPageCollectibles::CreateControls()
{
    BindHelpKey(*this, kHelpTopicCollectibles);
    m_list = new CCollectiblesListCtrl;
    m_list->Create(this, kListId);
    m_list->ShowHeader(false);
    m_list->EnableGridLines(true);
    m_export = new CImageButton(this, kExportId);
    m_edit = new CImageButton(this, kEditId);
    // Dialog units follow the font, so the buttons grow with it.
    for (CImageButton* button : {m_export, m_edit})
        button->SetMinSize(ConvertDialogToPixels(wxSize(60, 14)));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_export, 0, wxRIGHT, 5);
    buttons->Add(m_edit, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 5);
    sizer->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(sizer);

    m_edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditSelected(); });
    // the page's own list, so the chooser offers no name made for the current container
    m_export->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Reads m_items at the click, so the binding still holds after a move to another object.
        if (!m_items.IsEmpty())
            RunItemExport(this, GetCollection(), m_items, false);
    });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditSelected(); });
    m_list->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // the list sizes its rows' window after this handler has run
        CallAfter(&CItemPageCollectibles::SizeTitleColumn);
        event.Skip();
    });
    // The hook sees a key before the focused child does, so F2 works from the list and from the
    // buttons alike.
    Bind(wxEVT_CHAR_HOOK, &CItemPageCollectibles::OnKey, this);
}

void CItemPageCollectibles::SizeTitleColumn()
{
    // the title takes what the number leaves
    if (m_list && m_list->GetColumnCount() == 2)
        m_list->SetColumnWidth(0, std::max(1, m_list->GetBodyWindow()->GetClientSize().x - kNumberWidth));
}

void CItemPageCollectibles::LoadTexts()
{
    m_export->SetLabel(CLangString(kExportText).GetText());
    m_edit->SetLabel(CLangString(kEditText).GetText());
}

bool CItemPageCollectibles::FillControls(bool first)
{
    m_list->SetRedraw(false);
    if (first) {
        m_edit->SetIcon(DrawToolPicture(Emblem::General, Badge::Edit, 16),
                        DrawToolPicture(Emblem::General, Badge::None, 16), false);
        m_export->SetIcon(DrawToolPicture(Emblem::Export, Badge::Edit, 16),
                          DrawToolPicture(Emblem::Export, Badge::None, 16), false);
        m_list->InsertColumn(0, wxString(), kColumnFormatLeft, 1);
        m_list->InsertColumn(1, wxString(), kColumnFormatRight, kNumberWidth);
        // the number first, then the title
        m_list->SetColumnPositions({1, 0});
        m_list->SetImageList(FlagImages());
        // the list may have had its size before it had columns, and hears of no other
        SizeTitleColumn();
    }
    // Needed at later fills too: the address is the same, but the row count has to follow the
    // refilled list.
    m_list->SetItems(&m_items);
    if (!m_items.IsEmpty()) {
        m_list->SelectRow(0);
        m_list->EnsureVisible(0);
    }
    m_list->SetRedraw(true);
    m_edit->EnableWindow(!m_items.IsEmpty());
    m_export->EnableWindow(!m_items.IsEmpty());
    return true;
}

void CItemPageCollectibles::EditSelected()
{
    if (m_items.IsEmpty() || !m_list)
        return;
    // The mark can be missing or lie beyond the present items; either way the first row is taken.
    long row = m_list->GetSelectionMark();
    if (row < 0 || static_cast<size_t>(row) >= m_items.GetCount())
        row = 0;
    CCollectionData* collection = GetCollection();
    // Only this row is drawn again; the list is not gathered anew after the edit.
    if (collection && EditExisting(*collection, *m_items.GetAt(static_cast<size_t>(row)), nullptr))
        m_list->RefreshRow(row);
}

void CItemPageCollectibles::OnKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_F2 && !event.HasAnyModifiers()) {
        EditSelected();
        return;
    }
    // Other keys must be skipped, or the hook would keep them from the controls.
    event.Skip();
}

} // namespace vr
