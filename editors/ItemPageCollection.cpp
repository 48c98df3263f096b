/*
 * Edits a collectible's index, external index, storage, income date, donator, duplicates and
 * barcode. SetItem copies the values into members, and the validators bound in CreateControls
 * carry five of them between member and control. Donator and storage have no validator:
 * FillControls selects them in two completing combo boxes, and ApplyToItem reads them from there.
 * The spin button, the arrow keys and the barcode dialog write only into the text fields, so their
 * values reach the members by the same way as typed ones. ApplyToItem then writes what differs
 * from the collectible.
 */
#include "editors/ItemPageCollection.h"

#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "controls/ImageButton.h"
#include "controls/SortedComboBox.h"
#include "controls/SmallStatics.h"
#include "editors/BarcodeDlg.h"
#include "editors/FieldRowPage.h"
#include "editors/FieldValidators.h"
#include "editors/PageFactories.h"
#include "editors/PageGrid.h"
#include "editors/PageValidators.h"
#include "kinds/Collectible.h"
#include "model/CollectionData.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

namespace {

// The label texts in the order of m_labels.
constexpr unsigned kLabelTexts[] = {13533, 13534, 13536, 13538, 13539, 13541, 14205};

} // namespace

std::unique_ptr<CItemPage> MakeCollectionPage() { return std::make_unique<CItemPageCollection>(); }

bool CItemPageCollection::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    if (!CItemPage::SetItem(collection, item))
        return false;
    // The base accepts any object as long as there is a collection, so the kind of object has to
    // be tested here.
    const CCollectible* collectible = CollectibleOf(item);
    if (!collectible)
        return false;
    m_income = collectible->GetIncomeDate();
    m_index = collectible->GetIndex();
    // This member and m_storage only bring the text to FillControls; ApplyToItem compares what the
    // combo boxes hold.
    m_donator = collectible->GetDonator();
    m_externalIndex = collectible->GetExternalIndex();
    m_storage = collectible->GetStorage();
    m_duplicates = collectible->GetDuplicates();
    m_barcode = collectible->GetBarcode();
    return true;
}

void CItemPageCollection::CreateControls()
{
    CPageGrid grid(this, 90);
    // The labels are made empty and get their texts in LoadTexts. The index ties the parts
    // together: m_labels[2] stands beside the storage box and gets kLabelTexts[2], 13536. A new
    // row needs its place in both arrays.
    for (wxStaticText*& label : m_labels)
        label = grid.NewLabel();

    grid.AddHeading(CLangString(13532).GetText());
    m_indexEdit = new wxTextCtrl(this, kIndexId, wxString(), wxDefaultPosition, grid.Dlu(98));
    // wx clones the validator, so a temporary will do, but the clone keeps the member's address:
    // the member has to live as long as the control.
    m_indexEdit->SetValidator(CNumberValidator(&m_index));
    grid.AddRow(m_labels[0], m_indexEdit);
    auto* external = new wxTextCtrl(this, kExternalId, wxString(), wxDefaultPosition, grid.Dlu(153));
    external->SetValidator(CTextValidator(&m_externalIndex));
    grid.AddRow(m_labels[1], external);

    grid.AddHeading(CLangString(13535).GetText());
    // Still without a list; FillControls attaches the storages at the first fill.
    m_storageCombo = new CSortedComboBox(this, kStorageId, wxDefaultPosition, grid.Dlu(153));
    grid.AddRow(m_labels[2], m_storageCombo);

    grid.AddHeading(CLangString(13537).GetText());
    // an empty income date stays empty unless one is picked
    m_datePicker = new wxDatePickerCtrl(this, kIncomeDateId, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                        wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
    m_datePicker->SetValidator(CDateValidator(&m_income));
    grid.AddRow(m_labels[3], m_datePicker);
    m_donatorCombo = new CSortedComboBox(this, kDonatorId, wxDefaultPosition, grid.Dlu(153));
    grid.AddRow(m_labels[4], m_donatorCombo);

    grid.AddHeading(CLangString(13540).GetText());
    auto* duplicates = new wxBoxSizer(wxHORIZONTAL);
    m_duplicatesEdit = new wxTextCtrl(this, kDuplicatesId, wxString(), wxDefaultPosition, grid.Dlu(46));
    m_duplicatesEdit->SetValidator(CNumberValidator(&m_duplicates));
    m_spin = new wxSpinButton(this, kSpinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    // the button only reports the arrows; the number lives in the field
    m_spin->SetRange(-1, 1);
    m_spin->SetValue(0);
    duplicates->Add(m_duplicatesEdit, 0, wxALIGN_CENTER_VERTICAL);
    duplicates->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    grid.AddRow(m_labels[5], duplicates);

    auto* barcode = new wxBoxSizer(wxHORIZONTAL);
    m_barcodeEdit = new wxTextCtrl(this, kBarcodeId, wxString(), wxDefaultPosition, grid.Dlu(98));
    m_barcodeEdit->SetValidator(CTextValidator(&m_barcode));
    m_scan = new CImageButton(this, kScanId);
    m_scan->SetMinSize(grid.Dlu(50, 14));
    barcode->Add(m_barcodeEdit, 0, wxALIGN_CENTER_VERTICAL);
    barcode->Add(m_scan, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    grid.AddRow(m_labels[6], barcode);

    // The grid is a local helper, so the sizer is taken out of it and handed to the page, which
    // owns it from here on.
    SetSizer(grid.TakeSizer());

    m_spin->Bind(wxEVT_SPIN_UP, &CItemPageCollection::OnSpinUp, this);
    m_spin->Bind(wxEVT_SPIN_DOWN, &CItemPageCollection::OnSpinDown, this);
    m_duplicatesEdit->Bind(wxEVT_KEY_DOWN, &CItemPageCollection::OnDuplicatesKey, this);
    // Both boxes share one handler, which tells them apart by the object that sent the event.
    m_storageCombo->Bind(wxEVT_COMBOBOX, &CItemPageCollection::OnComboChosen, this);
    m_donatorCombo->Bind(wxEVT_COMBOBOX, &CItemPageCollection::OnComboChosen, this);
    m_scan->Bind(wxEVT_BUTTON, &CItemPageCollection::OnScan, this);
}

void CItemPageCollection::LoadTexts()
{
    // Runs over m_labels, so kLabelTexts must have at least as many entries.
    for (size_t i = 0; i < std::size(m_labels); ++i)
        m_labels[i]->SetLabel(CLangString(kLabelTexts[i]).GetText());
    m_scan->SetLabel(CLangString(14206).GetText());
}

bool CItemPageCollection::FillControls(bool first)
{
    if (first) {
        // Every storage and donator of the collection and every contact name, the empty one
        // among them. The collection does not change while the sheet is open; what a move
        // writes is added by ApplyToItem, so later fills only select.
        CDistinctTexts storages;
        CDistinctTexts donators;
        if (CCollectionData* collection = GetCollection()) {
            // Goes through all items of the collection, not just those in statistics; what is not
            // a collectible adds nothing.
            for (CCatalogItem* item : *collection->GetAllItems())
                if (const auto* collectible = CollectibleOf(item)) {
                    storages.AddUtf8(collectible->GetStorageText().Utf8());
                    donators.AddUtf8(collectible->GetDonatorText().Utf8());
                }
            // Contacts join the donators, so a contact whom no collectible names yet can be chosen
            // too.
            if (const CContactList* contacts = collection->GetContactList())
                for (const CContactEntry* contact : *contacts)
                    donators.Add(contact->GetTitle());
        }
        // The lists have to be attached before the selections below, which run at every fill.
        AttachCompletion(m_donatorEdit, m_donatorCombo, donators.Take());
        AttachCompletion(m_storageEdit, m_storageCombo, storages.Take());
    }
    // the validator has shown the income date
    m_donatorEdit.SelectString(-1, m_donator);
    // The box has no validator to load it, so a move to another object shows the new storage only
    // through this call.
    m_storageEdit.SelectString(-1, m_storage);
    return true;
}

bool CItemPageCollection::ApplyToItem(CCatalogItem& item)
{
    // Null while the page is not ready, so a page never shown writes nothing.
    CCollectible* collectible = CollectibleToWrite(item);
    if (!collectible)
        return false;
    bool changed = false;
    if (m_income.IsDifferent(collectible->GetIncomeDate())) {
        // The date is changed in place through the reference the collectible returns, so it needs
        // no setter call.
        collectible->GetIncomeDate().Assign(m_income);
        changed = true;
    }
    // The operator |= does not short-circuit, so each field is still written after an earlier one
    // has changed; with || the first change would stop the rest.
    changed |= WriteIfDifferent(m_index, collectible->GetIndex(), [&](uint32_t v) { collectible->SetIndex(v); });
    // Takes the text from the box's edit, not from m_donator, which still holds what SetItem read.
    changed |= WriteKeptText(m_donatorEdit, collectible->GetDonator(),
                             [&](const wxString& v) { collectible->SetDonator(v); });
    changed |= WriteIfDifferent(m_externalIndex, collectible->GetExternalIndex(),
                                [&](const wxString& v) { collectible->SetExternalIndex(v); });
    changed |= WriteKeptText(m_storageEdit, collectible->GetStorage(),
                             [&](const wxString& v) { collectible->SetStorage(v); });
    changed |= WriteIfDifferent(m_duplicates, collectible->GetDuplicates(),
                                [&](uint32_t v) { collectible->SetDuplicates(v); });
    changed |= WriteIfDifferent(m_barcode, collectible->GetBarcode(),
                                [&](const wxString& v) { collectible->SetBarcode(v); });
    return changed;
}

void CItemPageCollection::StepDuplicates(int delta)
{
    // Starts from the saved number and parses the field over it, so a number typed but not yet
    // saved is the one stepped: with 2 saved and 7 in the field, up gives 8.
    uint32_t value = m_duplicates;
    ParseUnsignedText(m_duplicatesEdit->GetValue(), value);
    // The number stops at both ends instead of wrapping: down from 0 stays 0, up from 4294967295
    // stays there.
    if (delta > 0 && value < UINT32_MAX)
        ++value;
    else if (delta < 0 && value > 0)
        --value;
    // an edit as if typed: the validator takes it back
    m_duplicatesEdit->ChangeValue(wxString::Format(wxS("%u"), value));
    // Puts the caret behind the new number, so typing goes on at its end.
    m_duplicatesEdit->SetInsertionPointEnd();
}

void CItemPageCollection::OnSpinUp(wxSpinEvent& event)
{
    StepDuplicates(+1);
    event.Veto(); // the button stays in the middle of its range and keeps reporting
}

void CItemPageCollection::OnSpinDown(wxSpinEvent& event)
{
    StepDuplicates(-1);
    // Without the veto the button would stand at -1, the end of its range, and the next down arrow
    // would have nowhere to go and report nothing.
    event.Veto();
}

void CItemPageCollection::OnDuplicatesKey(wxKeyEvent& event)
{
    // The four arrow keys are not skipped, so the field does not move its caret as well. The
    // others must be skipped, or nothing could be typed into the field.
    switch (event.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP: StepDuplicates(+1); break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: StepDuplicates(-1); break;
    default: event.Skip(); break;
    }
}

void CItemPageCollection::OnScan(wxCommandEvent&)
{
    CBarcodeDlg dialog;
    // Leaving the dialog any other way than by OK keeps the code already in the field.
    if (dialog.ShowModal() != wxID_OK)
        return;
    // the field shows the code, even over one the user typed; its validator takes it on OK
    m_barcodeEdit->ChangeValue(dialog.GetBarcode());
}

void CItemPageCollection::OnComboChosen(wxCommandEvent& event)
{
    // Only the two boxes are bound to this handler, so whatever is not the donator box is the
    // storage box. Each line must go to the edit of its own box, since ApplyToItem reads those
    // edits.
    if (event.GetEventObject() == m_donatorCombo)
        KeepChosenLine(*m_donatorCombo, m_donatorEdit);
    else
        KeepChosenLine(*m_storageCombo, m_storageEdit);
}

} // namespace vr
