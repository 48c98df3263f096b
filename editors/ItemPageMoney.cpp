/*
 * Edits the money fields of a coin or banknote: face value, country, currency, year, circulation,
 * regional issue, mint and, for coins, the coin type. SetItem copies the object's values into page
 * members. From there validators carry numbers and flags to the controls and back, the choice
 * handlers update country, currency and coin type, and the completion edits hold mint and region.
 * ApplyToItem compares the results with the object, writes the differing ones and reports whether
 * there were any. The first FillControls call has to come before later ones, as it fills the coin
 * type list and attaches the completions they use.
 */
#include "editors/ItemPageMoney.h"
#include "document/PluginManager.h"
#include "base/NumberFormat.h"

#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "controls/ReferenceCombo.h"
#include "controls/SortedComboBox.h"
#include "editors/FieldRowPage.h"
#include "editors/PageFactories.h"
#include "editors/PageGrid.h"
#include "editors/PageValidators.h"
#include "kinds/Coin.h"
#include "model/CollectionData.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <functional>

namespace vr {

namespace {

// label texts in the order of m_labels
constexpr unsigned kLabelTexts[] = {13548, 13549, 13550, 13554, 13555};
// The position in this table is the number kept as the coin type, so a new order would relabel
// existing coins.
constexpr unsigned kCoinTypeTexts[] = {kIdsCoinTypeRegular, kIdsCoinTypeCommemorative, kIdsCoinTypeNclt};
constexpr int kFaceValueDigits = 15;

// Gives null for a null item, for another kind of object and for a collectible that is not money,
// so callers need a single test.
CMoneyCollectible* AsMoney(CCatalogItem* item)
{
    if (!item || (item->GetKind() != kItemCollectible && item->GetKind() != kItemImportRow))
        return nullptr;
    return dynamic_cast<CMoneyCollectible*>(item);
}

// Ignores case, so "N/A" matches too; the whole text has to match, so "n/a " with a trailing space
// does not.
bool IsNotApplicable(const wxString& value) { return value.CmpNoCase(wxS("n/a")) == 0; }

// The page's fields as the coin's table describes them; its money level serves banknotes too.
const CFieldDesc& MoneyField(const wxChar* element)
{
    // Static, because the function returns a reference: a field that is not found, or lacks a
    // reader or writer, yields this empty description, which ReadEdited turns into the type's
    // default.
    static const CFieldDesc none{};
    const CFieldDesc* field = FindKindField(CCoin::KindFields(), element);
    wxASSERT_MSG(field && field->edit.read && field->edit.write, element);
    return field && field->edit.read && field->edit.write ? *field : none;
}

const CFieldDesc& NominalField() { return MoneyField(wxS("Nominal")); }
const CFieldDesc& InUseField() { return MoneyField(wxS("InUse")); }
const CFieldDesc& RegionalField() { return MoneyField(wxS("Regional")); }
const CFieldDesc& RegionField() { return MoneyField(wxS("Region")); }
const CFieldDesc& MintField() { return MoneyField(wxS("Mint")); }
const CFieldDesc& CoinTypeField() { return MoneyField(wxS("CoinType")); }

// The field's value as the editor edits it; the type's default for an object without it.
template <class T>
T ReadEdited(const CFieldDesc& field, const CCatalogItem& item)
{
    CEditValue value;
    if (!field.edit.read || !field.edit.read(item, value))
        return T();
    // T has to be the type the field's reader stores, or std::get throws: uint32_t for the flags,
    // int32_t for the coin type, double for the face value and wxString for mint and region.
    return std::get<T>(value);
}

// Writes the working value where `same` finds it differs from the object's; whether it did.
template <class T, class Same = std::equal_to<T>>
bool WriteEdited(const CFieldDesc& field, CCatalogItem& item, const T& value, Same same = {})
{
    // Compares with what the object holds now, not with what SetItem loaded, so the result tells
    // whether this object is being changed.
    if (same(ReadEdited<T>(field, item), value))
        return false;
    field.edit.write(item, value);
    return true;
}

// A check box's flag: written as 1 or 0, and only when ticked or not differs from the kept flag.
bool WriteEditedFlag(const CFieldDesc& field, CCatalogItem& item, uint32_t flag)
{
    // A kept flag of 5 and a ticked box agree, so nothing is written and the 5 stays; with the box
    // cleared, 0 is written.
    return WriteEdited(field, item, flag != 0 ? 1u : 0u,
                       [](uint32_t kept, uint32_t ticked) { return (kept != 0) == (ticked != 0); });
}

} // namespace

std::unique_ptr<CItemPage> MakeMoneyPage() { return std::make_unique<CItemPageMoney>(); }

bool CItemPageMoney::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    const CMoneyCollectible* money = AsMoney(item);
    // without a collection the page takes nothing (CItemPage::SetItem)
    const CollectionKind kind = collection ? collection->GetCollectionKind() : kKindCoin;
    // The base call comes last, so an object refused for its type or for the collection's kind
    // does not replace the page's current one.
    if (!money || (kind != kKindCoin && kind != kKindBanknote) || !CItemPage::SetItem(collection, item))
        return false;
    m_kind = kind;
    // the boxes show the kept flags as 1 or 0
    m_inUse = ReadEdited<uint32_t>(InUseField(), *money) != 0 ? 1 : 0;
    m_year = money->GetYearValue();
    m_yearSet = money->IsYearSet() ? 1 : 0;
    m_faceValueNumber = ReadEdited<double>(NominalField(), *money);
    m_country = money->GetCountry();
    m_currency = money->GetCurrency();
    m_regional = ReadEdited<uint32_t>(RegionalField(), *money) != 0 ? 1 : 0;
    m_mint = ReadEdited<wxString>(MintField(), *money);
    m_region = ReadEdited<wxString>(RegionField(), *money);
    // On a banknote page the member keeps what it had; FillControls and ApplyToItem read it only
    // behind IsCoinPage.
    if (m_kind == kKindCoin)
        m_coinType = ReadEdited<int32_t>(CoinTypeField(), *money);
    return true;
}

// The fields are created in the order of their rows, which in wxWidgets is also the order the Tab
// key follows. A new row belongs at its place here, not at the end.
void CItemPageMoney::CreateControls()
{
    CPageGrid grid(this, 90);
    for (wxStaticText*& label : m_labels)
        label = grid.NewLabel();
    const long boxStyle = wxALIGN_RIGHT; // the box after its text, next to the field

    m_faceValue = new wxTextCtrl(this, kFaceValueId, wxString(), wxDefaultPosition, grid.Dlu(68));
    // The validator is given the member's address, so a transfer from the window puts the number
    // straight into it; the other validators here work the same way.
    m_faceValue->SetValidator(CNumberValidator(&m_faceValueNumber, kFaceValueDigits));
    grid.AddRow(m_labels[0], m_faceValue);

    const ReferenceSource source = PickerSource(GetCollection());
    m_countryPicker = new CReferenceCombo(this, kCountryId, wxDefaultPosition, grid.Dlu(153));
    m_countryPicker->SetSource(source);
    grid.AddRow(m_labels[1], m_countryPicker);
    m_currencyPicker = new CReferenceCombo(this, kCurrencyId, wxDefaultPosition, grid.Dlu(153));
    m_currencyPicker->SetSource(source);
    grid.AddRow(m_labels[2], m_currencyPicker);

    m_yearSetBox = new wxCheckBox(this, kYearSetId, wxString(), wxDefaultPosition, wxDefaultSize, boxStyle);
    m_yearSetBox->SetValidator(CFlagValidator(&m_yearSet));
    auto* year = new wxBoxSizer(wxHORIZONTAL);
    m_yearEdit = new wxTextCtrl(this, kYearId, wxString(), wxDefaultPosition, grid.Dlu(46));
    m_yearEdit->SetValidator(CNumberValidator(&m_year));
    // greyed without a plug-in to ask
    m_datesCalculator = new CImageButton(this, kDatesCalculatorId);
    m_datesCalculator->SetMinSize(grid.Dlu(103, 14));
    m_datesCalculator->Enable(CPluginManager::Program().FindPlugin(wxString::FromAscii(kDatesCalculatorName)) >= 0);
    year->Add(m_yearEdit, 0, wxALIGN_CENTER_VERTICAL);
    year->Add(m_datesCalculator, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    grid.AddRow(m_yearSetBox, year);

    m_inUseBox = new wxCheckBox(this, kInUseId, wxString());
    m_inUseBox->SetValidator(CFlagValidator(&m_inUse));
    // No label for this row, as the box carries its own text.
    grid.AddRow(nullptr, m_inUseBox);

    m_regionalBox = new wxCheckBox(this, kRegionalId, wxString(), wxDefaultPosition, wxDefaultSize, boxStyle);
    m_regionalBox->SetValidator(CFlagValidator(&m_regional));
    m_regionCombo = new CSortedComboBox(this, kRegionId, wxDefaultPosition, grid.Dlu(153));
    grid.AddRow(m_regionalBox, m_regionCombo);

    m_mintCombo = new CSortedComboBox(this, kMintId, wxDefaultPosition, grid.Dlu(153));
    grid.AddRow(m_labels[3], m_mintCombo);

    m_coinTypeList = new CReferenceCombo(this, kCoinTypeId, wxDefaultPosition, grid.Dlu(153));
    grid.AddRow(m_labels[4], m_coinTypeList);

    SetSizer(grid.TakeSizer());

    m_countryPicker->Bind(wxEVT_COMBOBOX, &CItemPageMoney::OnCountryChosen, this);
    m_currencyPicker->Bind(wxEVT_COMBOBOX, &CItemPageMoney::OnCurrencyChosen, this);
    m_coinTypeList->Bind(wxEVT_COMBOBOX, &CItemPageMoney::OnCoinTypeChosen, this);
    m_mintCombo->Bind(wxEVT_COMBOBOX, &CItemPageMoney::OnCompletedComboChosen, this);
    m_regionCombo->Bind(wxEVT_COMBOBOX, &CItemPageMoney::OnCompletedComboChosen, this);
    m_yearSetBox->Bind(wxEVT_CHECKBOX, &CItemPageMoney::OnYearSetClicked, this);
    m_datesCalculator->Bind(wxEVT_BUTTON, &CItemPageMoney::OnDatesCalculator, this);
    m_regionalBox->Bind(wxEVT_CHECKBOX, &CItemPageMoney::OnRegionalClicked, this);
    m_yearEdit->Bind(wxEVT_CHAR, KeepYearKeys);
}

void CItemPageMoney::LoadTexts()
{
    // The bound is the size of m_labels, so kLabelTexts needs at least as many entries, in the
    // same order.
    for (size_t i = 0; i < std::size(m_labels); ++i)
        m_labels[i]->SetLabel(CLangString(kLabelTexts[i]).GetText());
    m_yearSetBox->SetLabel(CLangString(13551).GetText());
    m_inUseBox->SetLabel(CLangString(kIdsInCirculation).GetText());
    m_regionalBox->SetLabel(CLangString(kIdsRegionalIssue).GetText());
    m_datesCalculator->SetLabel(CLangString(12090).GetText());
}

bool CItemPageMoney::FillControls(bool first)
{
    // Done once, since AddText would otherwise append the coin types again with each refill.
    if (first) {
        if (IsCoinPage()) {
            // line i is coin type i
            for (unsigned id : kCoinTypeTexts) {
                wxString text = CLangString(id).GetText();
                text.Replace(wxS("&"), wxString());
                m_coinTypeList->AddText(text, CReferenceCombo::kNoPicture, false);
            }
        } else {
            // The label and list are hidden, not destroyed, so the loop over m_labels in LoadTexts
            // stays valid for banknotes.
            m_labels[4]->Hide();
            m_coinTypeList->Hide();
        }
        // Every mint and region of the collection, and the empty one. The collection does not
        // change while the sheet is open; what a move writes is added by ApplyToItem.
        CDistinctTexts mints;
        CDistinctTexts regions;
        // One pass over the collection gathers both lists; objects that are not money are passed
        // over.
        if (CCollectionData* collection = GetCollection())
            for (CCatalogItem* item : *collection->GetAllItems())
                if (const CMoneyCollectible* money = AsMoney(item)) {
                    mints.AddUtf8(money->GetMintText().Utf8());
                    regions.AddUtf8(money->GetRegionText().Utf8());
                }
        AttachCompletion(m_regionEdit, m_regionCombo, regions.Take());
        AttachCompletion(m_mintEdit, m_mintCombo, mints.Take());
    }
    // The pickers may fill an empty value with the one chosen last (a setting). "n/a" shows as
    // the empty line but stays what it was until the user picks another line.
    const wxString country = m_country;
    // Copies taken before the pickers run, because the fill calls below may change the members
    // themselves.
    const wxString currency = m_currency;
    m_countryPicker->FillCountries(m_country, true, true, true);
    m_currencyPicker->FillCurrencies(m_currency, true);
    // With "N/A" kept, the picker leaves the member empty and the old text is put back, so
    // ApplyToItem sees no difference. If the picker filled in a country instead, that one stays.
    if (m_country.empty() && IsNotApplicable(country))
        m_country = country;
    if (m_currency.empty() && IsNotApplicable(currency))
        m_currency = currency;

    m_mintEdit.SelectString(-1, m_mint);
    m_regionEdit.SelectString(-1, m_region);
    UpdateEnabled();
    // A coin type outside 0 to 2 shows no line but stays in the member: a kept 7 is still 7 at OK,
    // and nothing is written, unless the user picks a line.
    if (IsCoinPage())
        m_coinTypeList->SetSelection(m_coinType >= 0 && m_coinType <= 2 ? m_coinType : wxNOT_FOUND);
    // Needed because hiding the coin type row or changing the labels alters the space the rows
    // take.
    Layout();
    return true;
}

// Asks the boxes and not m_yearSet or m_regional, which follow a click only at the next transfer
// from the window. Disabling a field leaves its content in place, so ticking the box again brings
// it back.
void CItemPageMoney::UpdateEnabled()
{
    m_yearEdit->Enable(m_yearSetBox->GetValue());
    m_regionCombo->Enable(m_regionalBox->GetValue());
}

bool CItemPageMoney::ApplyToItem(CCatalogItem& item)
{
    if (!CItemPage::ApplyToItem(item))
        return false;
    // The object to write to comes from the caller and need not be the one SetItem accepted, so
    // its type is tested again.
    CMoneyCollectible* money = AsMoney(&item);
    if (!money)
        return false;
    bool changed = false;
    changed |= WriteEditedFlag(InUseField(), *money, m_inUse);
    // the value first: writing it sets the year, and the flag after it may clear it again
    changed |= WriteIfDifferent(m_year, static_cast<int32_t>(money->GetYearValue()),
                                [&](int32_t v) { money->SetYear(v); });
    changed |= WriteEdited(NominalField(), *money, m_faceValueNumber);
    // IsYearSet is asked here, after SetYear may have turned it on. A new year of 1950 with the
    // box unticked therefore compares false with true, and the flag is cleared; asked before
    // SetYear, the two could have looked equal.
    changed |= WriteIfDifferent(m_yearSet != 0, money->IsYearSet(), [&](bool v) { money->SetYearFlag(v); });
    changed |= WriteIfDifferent(m_country, money->GetCountry(), [&](const wxString& v) { money->SetCountry(v); });
    changed |= WriteIfDifferent(m_currency, money->GetCurrency(), [&](const wxString& v) { money->SetCurrency(v); });
    // The text comes from the completion edit; m_mint only seeds that edit in FillControls and
    // does not follow what the user types. Region works alike.
    changed |= WriteKeptText(m_mintEdit, ReadEdited<wxString>(MintField(), *money),
                             [&](const wxString& v) { MintField().edit.write(*money, v); });
    changed |= WriteKeptText(m_regionEdit, ReadEdited<wxString>(RegionField(), *money),
                             [&](const wxString& v) { RegionField().edit.write(*money, v); });
    changed |= WriteEditedFlag(RegionalField(), *money, m_regional);
    // Two conditions, because the page's kind comes from the collection while the coin type field
    // belongs to the coin class: a money object that is not a CCoin must not reach its writer.
    if (IsCoinPage() && dynamic_cast<CCoin*>(money))
        changed |= WriteEdited(CoinTypeField(), *money, static_cast<int32_t>(m_coinType));
    return changed;
}

void CItemPageMoney::OnCountryChosen(wxCommandEvent&)
{
    const int line = std::max(m_countryPicker->GetSelection(), 0);
    m_country = m_countryPicker->GetCount() ? m_countryPicker->GetString(static_cast<unsigned>(line)) : wxString();
    // a country that no longer exists issues nothing in circulation
    CCollectionData* collection = GetCollection();
    const CCountryList* countries = collection ? collection->GetCountryList() : nullptr;
    // Works one way: choosing a country that exists does not tick the box again, and an unknown
    // name leaves it alone. SetValue sends no event; m_inUse picks the change up at the next
    // transfer.
    if (const CCountryEntry* entry = countries ? countries->FindByName(m_country) : nullptr; entry && !entry->GetExists())
        m_inUseBox->SetValue(false);
}

void CItemPageMoney::OnCurrencyChosen(wxCommandEvent&)
{
    const int line = std::max(m_currencyPicker->GetSelection(), 0);
    m_currency = m_currencyPicker->GetCount() ? m_currencyPicker->GetString(static_cast<unsigned>(line)) : wxString();
}

void CItemPageMoney::OnCoinTypeChosen(wxCommandEvent&)
{
    const int line = m_coinTypeList->GetSelection();
    if (line != wxNOT_FOUND)
        m_coinType = line;
}

void CItemPageMoney::OnCompletedComboChosen(wxCommandEvent& event)
{
    // Both combos are bound to this handler, so the sender decides which edit takes the chosen
    // line.
    if (event.GetEventObject() == m_mintCombo)
        KeepChosenLine(*m_mintCombo, m_mintEdit);
    else
        KeepChosenLine(*m_regionCombo, m_regionEdit);
}

void CItemPageMoney::OnYearSetClicked(wxCommandEvent&)
{
    // Has to come before SetFocus, since a disabled field cannot take the focus.
    UpdateEnabled();
    if (m_yearSetBox->GetValue())
        m_yearEdit->SetFocus();
}

void CItemPageMoney::OnRegionalClicked(wxCommandEvent&) { UpdateEnabled(); }

void CItemPageMoney::OnDatesCalculator(wxCommandEvent&)
{
    // Brings the year and its box from the controls into the members first, so that the question
    // carries what is on the screen. If a field fails its validator, no plug-in is asked.
    if (!TransferDataFromWindow())
        return;
    // every plug-in of that name in turn; the last answer that differs wins
    bool changed = false;
    // Built once before the loop, so an answer that changes m_year does not alter the question.
    const wxString asked = FormatYear(m_year, m_yearSet != 0);
    for (const wxString& reply : CPluginManager::Program().RunDatesCalculators(asked, GetCollection())) {
        // A reply lacking either tag holds no year and is skipped, leaving the other replies to
        // count.
        if (reply.Find(wxS("<year>")) == wxNOT_FOUND || reply.Find(wxS("</year>")) == wxNOT_FOUND)
            continue;
        // Base 10 is given explicitly, so "0800" reads as 800 and not as an octal number.
        const auto year = static_cast<int32_t>(std::strtol(ReadDatesCalculatorYear(reply).utf8_string().c_str(), nullptr, 10));
        // With 1900 on the page and replies of 1900, 1950 and 1960, m_year ends at 1960. A lone
        // reply of 1900 changes nothing, and the controls are not refilled.
        if (year != m_year) {
            m_year = year;
            changed = true;
        }
    }
    if (changed)
        TransferDataToWindow();
}

} // namespace vr
