/*
 * Edits the free text fields of one catalogue object through a working copy of values, captions
 * and shown flags. SetItem takes that copy, and CreateControls reads its flags, so an object has
 * to be accepted before the controls are made. The first FillControls collects suggestions from
 * the object's whole list, later ones just select the object's own texts, and ApplyToItem writes
 * the shown rows back. An index means the same field in all the arrays, hidden fields included.
 */
#include "editors/ItemPageCustom.h"

#include "controls/SortedComboBox.h"
#include "editors/FieldRowPage.h"
#include "editors/PageFactories.h"
#include "editors/PageGrid.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/ItemList.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <wx/stattext.h>

namespace vr {

namespace {

// Calls `visit` with every object of the list the type belongs to.
template <class Visit>
void ForEachOfList(CCollectionData& collection, int itemType, Visit&& visit)
{
    // The lambda is generic so that one body serves whatever list type a getter returns; a null
    // list is simply not visited.
    auto walk = [&](const auto* list) {
        if (list)
            for (const CCatalogItem* item : *list)
                visit(*item);
    };
    switch (itemType) {
    // An import row shares the suggestions of the collection's items, since both types walk the
    // same list.
    case kItemCollectible:
    case kItemImportRow: walk(collection.GetAllItems()); break;
    case kItemCountry: walk(collection.GetCountryList()); break;
    case kItemCurrency: walk(collection.GetCurrencyList()); break;
    case kItemQuality: walk(collection.GetQualityList()); break;
    case kItemContact: walk(collection.GetContactList()); break;
    default: break;
    }
}

} // namespace

std::unique_ptr<CItemPage> MakeCustomPage() { return std::make_unique<CItemPageCustom>(); }

// "Origin" becomes "Origin:" and "Origin:" stays as it is; an empty caption gets no lone colon.
wxString CItemPageCustom::LabelOf(const wxString& caption)
{
    if (caption.empty() || caption.EndsWith(wxS(":")))
        return caption;
    return caption + wxS(":");
}

// The old values are cleared before the first test, so a refused object leaves no texts of the one
// before it. The base class is asked last, after the list is known to show at least one field.
bool CItemPageCustom::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    for (wxString& value : m_values)
        value.clear();
    if (!item || !collection)
        return false;
    const CCustomFieldSettings* settings = CCatalogItem::GetCustomFieldSettings(*collection, item->GetKind());
    if (!settings || !settings->HasShownFields() || !CItemPage::SetItem(collection, item))
        return false;
    m_itemType = item->GetKind();
    for (int i = 0; i < kCustomFieldCount; ++i) {
        const auto at = static_cast<size_t>(i);
        m_values[at] = item->GetFieldAt(i);
        m_shown[at] = settings->IsFieldShown(i);
        m_captions[at] = settings->GetFieldAt(i);
    }
    return true;
}

void CItemPageCustom::CreateControls()
{
    CPageGrid grid(this, 90);
    // Hidden rows get their controls too but are not added to the grid; the later loops can then
    // use every label and combo box without a null test.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_labels[i] = grid.NewLabel();
        m_labels[i]->SetId(kFirstLabelId + static_cast<int>(i));
        m_fields[i] = new CSortedComboBox(this, kFirstFieldId + static_cast<int>(i), wxDefaultPosition, grid.Dlu(153));
        // the shown rows follow each other without gaps; the list's settings stay while the
        // sheet is open
        if (m_shown[i])
            grid.AddRow(m_labels[i], m_fields[i], true);
        m_fields[i]->Bind(wxEVT_COMBOBOX, &CItemPageCustom::OnChosen, this);
    }
    SetSizer(grid.TakeSizer());
}

void CItemPageCustom::LoadTexts()
{
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->SetLabelText(LabelOf(m_captions[i]));
}

bool CItemPageCustom::FillControls(bool first)
{
    if (first) {
        // Each field offers the values it has in the objects of the same list, and the empty
        // one. The list does not change while the sheet is open; what a move writes is added by
        // ApplyToItem, so later fills only select.
        std::array<CDistinctTexts, kCustomFieldCount> found;
        if (CCollectionData* collection = GetCollection())
            ForEachOfList(*collection, m_itemType, [&](const CCatalogItem& object) {
                // Hidden fields are passed over, so their suggestion sets stay empty.
                for (int i = 0; i < kCustomFieldCount; ++i)
                    if (m_shown[static_cast<size_t>(i)])
                        found[static_cast<size_t>(i)].AddUtf8(object.GetStoredFieldAt(i).Utf8());
            });
        for (size_t i = 0; i < m_fields.size(); ++i) {
            // Hidden rows are attached as well, because the selection loop below runs over all the
            // completions.
            AttachCompletion(m_edits[i], m_fields[i], found[i].Take());
            m_labels[i]->Show(m_shown[i]);
            m_fields[i]->Show(m_shown[i]);
            m_fields[i]->Enable(m_shown[i]);
        }
        Layout();
    }
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_edits[i].SelectString(-1, m_values[i]);
    return true;
}

bool CItemPageCustom::ApplyToItem(CCatalogItem& item)
{
    if (!CItemPage::ApplyToItem(item))
        return false;
    bool changed = false;
    // The |= evaluates its right side even when changed is already true, so a change in the first
    // row does not keep the second from being written.
    for (int i = 0; i < kCustomFieldCount; ++i)
        if (m_shown[static_cast<size_t>(i)])
            changed |= WriteKeptText(m_edits[static_cast<size_t>(i)], item.GetFieldAt(i),
                                     [&](const wxString& v) { item.SetField(i, v); });
    return changed;
}

// All combo boxes share this handler; the row is found by comparing the event's source with the
// stored pointers.
void CItemPageCustom::OnChosen(wxCommandEvent& event)
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (event.GetEventObject() == m_fields[i])
            KeepChosenLine(*m_fields[i], m_edits[i]);
}

} // namespace vr
