/*
 * Edits a contact on two tabs, one for name, e-mail, web site and phones, one for the postal
 * address. Each page's SetItem copies the entry's values into m_fields, indexed by the entry's own
 * field enum; validators tie the text edits to those slots, and ApplyToItem writes back the values
 * that differ. City and state take another way: their completion helpers hold the current text,
 * and ApplyToItem asks them for it. CWebField, an address edit with a button to open it, serves
 * both pages.
 */
#include "editors/ItemPageContact.h"

#include "base/ExportedUtil.h"
#include "document/HelpTopics.h"
#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "controls/ReferenceCombo.h"
#include "controls/SmallStatics.h"
#include "controls/SortedComboBox.h"
#include "editors/EntryFlags.h"
#include "editors/FieldRowPage.h"
#include "editors/LinkDlg.h"
#include "editors/PageFactories.h"
#include "editors/PageGrid.h"
#include "controls/HelpBook.h"
#include "editors/PageValidators.h"
#include "controls/AppIcons.h"
#include "model/CollectionData.h"
#include "model/ReferenceLists.h"

#include <wx/utils.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

namespace {

constexpr unsigned kOpenWebText = 12084;
constexpr unsigned kMailText = 12085;
constexpr int kButtonSize = 22;

// The page's field row with a small button after the field.
wxSizer* FieldWithButton(wxTextCtrl* edit, CImageButton* button)
{
    // The edit takes the spare width and the button keeps its size. The row belongs to nobody
    // until the caller adds it to the grid.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(edit, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    return row;
}

CImageButton* NewSmallButton(wxWindow* page, wxWindowID id, const wxBitmap& hover, const wxBitmap& rest,
                             unsigned tip)
{
    auto* button = new CImageButton(page, id);
    button->SetDrawBorder(false);
    button->SetIcon(hover, rest, false);
    button->SetMinSize(wxSize(kButtonSize, kButtonSize));
    const wxString text = CLangString(tip).GetText();
    button->SetTooltipText(&text);
    return button;
}

} // namespace

std::unique_ptr<CItemPage> MakeContactPage() { return std::make_unique<CItemPageContact>(); }
std::unique_ptr<CItemPage> MakeAddressPage() { return std::make_unique<CItemPageAddress>(); }

// --- a web address with its button

void CWebField::Create(wxWindow* page, CPageGrid& grid, wxStaticText* label, wxWindowID editId, wxWindowID buttonId,
                       wxString* value)
{
    m_edit = new wxTextCtrl(page, editId, wxString(), wxDefaultPosition, grid.Dlu(160));
    // The validator keeps working on the caller's string, so that string has to live as long as
    // the edit; both pages pass a slot of their own m_fields.
    m_edit->SetValidator(CTextValidator(value));
    m_button = NewSmallButton(page, buttonId, CLinkDlg::OpenPicture(true), CLinkDlg::OpenPicture(false),
                              kOpenWebText);
    grid.AddRow(label, FieldWithButton(m_edit, m_button));
    // The handlers hold this object's address, so it must stay in place while the controls live;
    // the pages keep it as a member.
    m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButton(); });
    m_edit->Bind(wxEVT_KILL_FOCUS, &CWebField::OnLeave, this);
    // Opens what the edit shows at this moment, even if it has not been applied to the contact
    // yet.
    m_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenUrlEx(m_edit->GetValue()); });
}

// An empty address cannot be opened. The pages call this from FillControls as well, so the button
// fits the contact just shown.
void CWebField::UpdateButton() { m_button->EnableWindow(!m_edit->GetValue().empty()); }

void CWebField::OnLeave(wxFocusEvent& event)
{
    wxString text = m_edit->GetValue();
    // An empty field is left empty instead of being run through FixURL.
    if (!text.empty()) {
        FixURL(text);
        // Replaced only when FixURL changed something, which spares an unchanged text a needless
        // reset. ChangeValue raises no text event, hence the explicit UpdateButton below.
        if (text != m_edit->GetValue())
            m_edit->ChangeValue(text);
    }
    UpdateButton();
    // The native edit has to see the focus loss too.
    event.Skip();
}

// --- contact

bool CItemPageContact::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    // The cast below depends on this check: an entry of another kind must not get past it.
    if (!TakeEntry(collection, item, kItemContact))
        return false;
    const auto* contact = static_cast<const CContactEntry*>(item);
    // The enum value serves as index on both sides, so a field added before FieldCount is loaded
    // here without further change. The name is not among these copies; AddTitleRow and ApplyTitle
    // deal with it.
    for (int f = 0; f < CContactEntry::FieldCount; ++f)
        m_fields[f] = contact->Get(static_cast<CContactEntry::Field>(f));
    return true;
}

void CItemPageContact::CreateControls()
{
    BindHelpKey(*this, kHelpTopicEntries);
    CPageGrid grid(this, 60);
    // The labels' positions are fixed: 0 is the name, 1 the e-mail, 2 the web site and 3 to 7 the
    // phones. LoadTexts fills them by the same positions.
    for (wxStaticText*& label : m_labels)
        label = grid.NewLabel();
    // the name is the entry's title
    AddTitleRow(grid, kNameId, m_labels[0]);

    m_emailEdit = new wxTextCtrl(this, kEmailId, wxString(), wxDefaultPosition, grid.Dlu(160));
    m_emailEdit->SetValidator(CTextValidator(&m_fields[CContactEntry::Email]));
    m_emailButton = NewSmallButton(this, kEmailButtonId, DrawToolPicture(Emblem::Contact, Badge::Edit, 16),
                                   DrawToolPicture(Emblem::Contact, Badge::None, 16), kMailText);
    grid.AddRow(m_labels[1], FieldWithButton(m_emailEdit, m_emailButton));
    m_webSite.Create(this, grid, m_labels[2], kWebSiteId, kWebSiteButtonId, &m_fields[CContactEntry::WebSite]);

    // A heading has no field to jump to, so the access key mark is taken out of its text.
    grid.AddHeading(wxStripMenuCodes(CLangString(13516).GetText(), wxStrip_Mnemonics));
    const struct
    {
        wxWindowID id;
        CContactEntry::Field field;
    } phones[] = {{kWorkId, CContactEntry::PhoneWork},
                  {kHomeId, CContactEntry::PhoneHome},
                  {kFaxId, CContactEntry::Fax},
                  {kPagerId, CContactEntry::Pager},
                  {kMobileId, CContactEntry::PhoneMobile}};
    for (size_t i = 0; i < std::size(phones); ++i) {
        auto* edit = new wxTextCtrl(this, phones[i].id, wxString(), wxDefaultPosition, grid.Dlu(110));
        edit->SetValidator(CTextValidator(&m_fields[phones[i].field]));
        // Row and label go by the position in phones: work, at 0, gets label 3 and mobile, at 4,
        // gets label 7.
        grid.AddRow(m_labels[3 + i], edit);
    }
    SetSizer(grid.TakeSizer());

    m_emailEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateEmailButton(); });
    m_emailButton->Bind(wxEVT_BUTTON, &CItemPageContact::OnMail, this);
}

void CItemPageContact::LoadTexts()
{
    // One text for each label, in label order. The last five ids follow each other in the order of
    // the phones table in CreateControls, so reordering one means reordering the other.
    constexpr unsigned kTexts[] = {13513, kIdsEmail, kIdsWebSite, kIdsPhoneWork, kIdsPhoneWork + 1,
                                   kIdsPhoneWork + 2, kIdsPhoneWork + 3, kIdsPhoneWork + 4};
    for (size_t i = 0; i < std::size(m_labels); ++i)
        m_labels[i]->SetLabel(CLangString(kTexts[i]).GetText());
}

bool CItemPageContact::FillControls(bool)
{
    // The edits already hold the new contact's texts here, and both buttons are set to match them.
    UpdateEmailButton();
    m_webSite.UpdateButton();
    return true;
}

void CItemPageContact::UpdateEmailButton() { m_emailButton->EnableWindow(!m_emailEdit->GetValue().empty()); }

void CItemPageContact::OnMail(wxCommandEvent&)
{
    // Taken from the edit and not from m_fields, so an address typed a moment ago is used.
    const wxString address = m_emailEdit->GetValue();
    if (!address.empty())
        OpenUrlEx(wxS("mailto:") + address);
}

bool CItemPageContact::ApplyToItem(CCatalogItem& item)
{
    // Null means that this item is not to be written, and nothing is reported as changed.
    auto* contact = static_cast<CContactEntry*>(EntryToWrite(item, kItemContact));
    if (!contact)
        return false;
    bool changed = false;
    auto write = [&](CContactEntry::Field field) {
        // With |= the write runs even if changed is already true. A short-circuiting || would skip
        // the fax once the e-mail had changed.
        changed |= WriteIfDifferent(m_fields[field], contact->Get(field),
                                    [&](const wxString& v) { contact->Set(field, v); });
    };
    write(CContactEntry::Email);
    changed |= ApplyTitle(*contact);
    // Unlike the loop in SetItem this list is written out, so a new field must be added here or
    // its edits are lost.
    for (CContactEntry::Field field : {CContactEntry::Fax, CContactEntry::PhoneHome, CContactEntry::PhoneMobile,
                                       CContactEntry::Pager, CContactEntry::PhoneWork, CContactEntry::WebSite})
        write(field);
    return changed;
}

// --- address

bool CItemPageAddress::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    // Null is tested before the kind is asked for, and the kind before the base takes the item, so
    // the base never receives an entry this page cannot show.
    if (!item || item->GetKind() != kItemContact || !CItemPage::SetItem(collection, item))
        return false;
    const CContactAddress& address = static_cast<const CContactEntry*>(item)->GetAddress();
    for (int f = 0; f < CContactAddress::FieldCount; ++f)
        m_fields[f] = address.Get(static_cast<CContactAddress::Field>(f));
    return true;
}

void CItemPageAddress::CreateControls()
{
    BindHelpKey(*this, kHelpTopicEntries);
    CPageGrid grid(this, 70);
    for (wxStaticText*& label : m_labels)
        label = grid.NewLabel();
    auto text = [&](wxWindowID id, CContactAddress::Field field, int width) {
        auto* edit = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, grid.Dlu(width));
        edit->SetValidator(CTextValidator(&m_fields[field]));
        return edit;
    };
    grid.AddRow(m_labels[0], text(kLine1Id, CContactAddress::Line1, 180), true);
    // No label of its own: it continues the street line above, so the labels count one less than
    // the rows.
    grid.AddRow(nullptr, text(kLine2Id, CContactAddress::Line2, 180), true);
    // City and state get no validator. FillControls attaches them to m_city and m_state, which
    // hold their text from then on.
    m_cityBox = new CSortedComboBox(this, kCityId, wxDefaultPosition, grid.Dlu(120));
    grid.AddRow(m_labels[1], m_cityBox);
    m_stateBox = new CSortedComboBox(this, kStateId, wxDefaultPosition, grid.Dlu(120));
    grid.AddRow(m_labels[2], m_stateBox);
    grid.AddRow(m_labels[3], text(kZipId, CContactAddress::Zip, 60));
    // The country can only be picked, not typed, so the selection event alone is enough to keep
    // its field current.
    m_countryBox = new CReferenceCombo(this, kCountryId, wxDefaultPosition, grid.Dlu(120), wxCB_READONLY);
    grid.AddRow(m_labels[4], m_countryBox);
    m_webPage.Create(this, grid, m_labels[5], kWebPageId, kWebPageButtonId, &m_fields[CContactAddress::WebPage]);
    SetSizer(grid.TakeSizer());

    m_countryBox->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ReadCountry(); });
    m_cityBox->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { KeepChosenLine(*m_cityBox, m_city); });
    m_stateBox->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { KeepChosenLine(*m_stateBox, m_state); });
}

void CItemPageAddress::LoadTexts()
{
    constexpr unsigned kTexts[] = {13522, 13523, 13524, 13525, 13526, kIdsWebSite};
    for (size_t i = 0; i < std::size(m_labels); ++i)
        m_labels[i]->SetLabel(CLangString(kTexts[i]).GetText());
}

bool CItemPageAddress::FillControls(bool first)
{
    CDistinctTexts cities;
    CDistinctTexts states;
    CDistinctTexts countries;
    CCollectionData* collection = GetCollection();
    // Suggestions come from the addresses of all contacts in the collection. Without a collection
    // or a contact list the three sets stay empty and the page still works.
    if (const CContactList* contacts = collection ? collection->GetContactList() : nullptr)
        for (const CContactEntry* contact : *contacts) {
            cities.Add(contact->GetAddress().Get(CContactAddress::City));
            states.Add(contact->GetAddress().Get(CContactAddress::State));
            countries.Add(contact->GetAddress().Get(CContactAddress::Country));
        }
    // The helpers are attached to their boxes once; later fills only add texts, so earlier
    // suggestions remain.
    if (first) {
        AttachCompletion(m_city, m_cityBox, cities.Take());
        AttachCompletion(m_state, m_stateBox, states.Take());
    } else {
        m_city.AddStrings(cities.Take());
        m_state.AddStrings(states.Take());
    }
    m_webPage.UpdateButton();

    // the countries that still exist, those other contacts name, and this contact's own
    ReferenceSource source;
    source.countries = collection ? collection->GetCountryList() : nullptr;
    source.flags = FlagImages();
    m_countryBox->SetSource(source);
    // FillCountries gets a copy, so m_fields keeps the contact's own country for the selection
    // below.
    wxString country = m_fields[CContactAddress::Country];
    m_countryBox->FillCountries(country, false, false, false);
    for (const wxString& other : countries.Take())
        m_countryBox->AddText(other, CReferenceCombo::kNoPicture, true);
    // The contact's own country is put in even if the collection's country list no longer has it;
    // otherwise it could not be shown as selected.
    const wxString own = m_fields[CContactAddress::Country];
    if (!own.empty())
        m_countryBox->SetSelection(m_countryBox->AddText(own, CReferenceCombo::kNoPicture, true));

    // Brings the helpers to this contact. Without it ApplyToItem would write the city and state of
    // the contact shown before into this one.
    m_city.SelectString(-1, m_fields[CContactAddress::City]);
    m_state.SelectString(-1, m_fields[CContactAddress::State]);
    return true;
}

void CItemPageAddress::ReadCountry()
{
    const int line = m_countryBox->GetSelection();
    if (m_countryBox->GetCount() > 0)
        m_fields[CContactAddress::Country] = m_countryBox->GetString(line >= 0 ? static_cast<unsigned>(line) : 0u);
}

bool CItemPageAddress::ApplyToItem(CCatalogItem& item)
{
    // The page must be ready because m_city and m_state get this contact's values only in
    // FillControls.
    if (!IsReady() || item.GetKind() != kItemContact)
        return false;
    CContactAddress& address = static_cast<CContactEntry&>(item).GetAddress();
    bool changed = false;
    // Takes the value as a parameter, as two of the fields do not come from m_fields.
    auto write = [&](CContactAddress::Field field, const wxString& value) {
        changed |= WriteIfDifferent(value, address.Get(field), [&](const wxString& v) { address.Set(field, v); });
    };
    for (CContactAddress::Field field :
         {CContactAddress::Zip, CContactAddress::WebPage, CContactAddress::Line2, CContactAddress::Line1,
          CContactAddress::Country})
        write(field, m_fields[field]);
    // The m_fields slots of city and state still hold what SetItem loaded; writing those would
    // throw away the user's change.
    write(CContactAddress::City, m_city.GetText());
    write(CContactAddress::State, m_state.GetText());
    return changed;
}

} // namespace vr
