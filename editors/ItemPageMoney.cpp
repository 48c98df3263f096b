#include "editors/ItemPageMoney.h"
#include "doc/PluginManager.h"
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

namespace vr {

namespace {

// label texts in the order of m_labels
constexpr unsigned kLabelTexts[] = {13548, 13549, 13550, 13554, 13555};
constexpr unsigned kCoinTypeTexts[] = {kIdsCoinTypeRegular, kIdsCoinTypeCommemorative, kIdsCoinTypeNclt};
constexpr int kFaceValueDigits = 15;

CMoneyCollectible* AsMoney(CCatalogItem* item)
{
    if (!item || (item->GetKind() != kItemCollectible && item->GetKind() != kItemImportRow))
        return nullptr;
    return dynamic_cast<CMoneyCollectible*>(item);
}

bool IsNotApplicable(const wxString& value) { return value.CmpNoCase(wxS("n/a")) == 0; }

} // namespace

std::unique_ptr<CItemPage> MakeMoneyPage() { return std::make_unique<CItemPageMoney>(); }

bool CItemPageMoney::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    const CMoneyCollectible* money = AsMoney(item);
    // without a collection the page takes nothing (CItemPage::SetItem)
    const CollectionKind kind = collection ? collection->GetCollectionKind() : kKindCoin;
    if (!money || (kind != kKindCoin && kind != kKindBanknote) || !CItemPage::SetItem(collection, item))
        return false;
    m_kind = kind;
    m_inUse = money->GetInUse() ? 1 : 0;
    m_year = money->GetYearValue();
    m_yearSet = money->IsYearSet() ? 1 : 0;
    m_faceValueNumber = money->GetNominal();
    m_country = money->GetCountry();
    m_currency = money->GetCurrency();
    m_regional = money->IsRegional() ? 1 : 0;
    m_mint = money->GetMint();
    m_region = money->GetRegion();
    if (m_kind == kKindCoin)
        m_coinType = money->GetCoinType();
    return true;
}

void CItemPageMoney::CreateControls()
{
    CPageGrid grid(this, 90);
    for (wxStaticText*& label : m_labels)
        label = grid.NewLabel();
    const long boxStyle = wxALIGN_RIGHT; // the box after its text, next to the field

    m_faceValue = new wxTextCtrl(this, kFaceValueId, wxString(), wxDefaultPosition, grid.Dlu(68));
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
    for (size_t i = 0; i < std::size(m_labels); ++i)
        m_labels[i]->SetLabel(CLangString(kLabelTexts[i]).GetText());
    m_yearSetBox->SetLabel(CLangString(13551).GetText());
    m_inUseBox->SetLabel(CLangString(kIdsInCirculation).GetText());
    m_regionalBox->SetLabel(CLangString(kIdsRegionalIssue).GetText());
    m_datesCalculator->SetLabel(CLangString(12090).GetText());
}

bool CItemPageMoney::FillControls(bool first)
{
    if (first) {
        if (IsCoinPage()) {
            // line i is coin type i
            for (unsigned id : kCoinTypeTexts) {
                wxString text = CLangString(id).GetText();
                text.Replace(wxS("&"), wxString());
                m_coinTypeList->AddText(text, CReferenceCombo::kNoPicture, false);
            }
        } else {
            m_labels[4]->Hide();
            m_coinTypeList->Hide();
        }
        // Every mint and region of the collection, and the empty one. The collection does not
        // change while the sheet is open; what a move writes is added by ApplyToItem.
        CDistinctTexts mints;
        CDistinctTexts regions;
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
    const wxString currency = m_currency;
    m_countryPicker->FillCountries(m_country, true, true, true);
    m_currencyPicker->FillCurrencies(m_currency, true);
    if (m_country.empty() && IsNotApplicable(country))
        m_country = country;
    if (m_currency.empty() && IsNotApplicable(currency))
        m_currency = currency;

    m_mintEdit.SelectString(-1, m_mint);
    m_regionEdit.SelectString(-1, m_region);
    UpdateEnabled();
    if (IsCoinPage())
        m_coinTypeList->SetSelection(m_coinType >= 0 && m_coinType <= 2 ? m_coinType : wxNOT_FOUND);
    Layout();
    return true;
}

void CItemPageMoney::UpdateEnabled()
{
    m_yearEdit->Enable(m_yearSetBox->GetValue());
    m_regionCombo->Enable(m_regionalBox->GetValue());
}

bool CItemPageMoney::ApplyToItem(CCatalogItem& item)
{
    if (!CItemPage::ApplyToItem(item))
        return false;
    CMoneyCollectible* money = AsMoney(&item);
    if (!money)
        return false;
    bool changed = false;
    changed |= WriteIfDifferent(m_inUse != 0, money->GetInUse(), [&](bool v) { money->SetInUse(v); });
    // the value first: writing it sets the year, and the flag after it may clear it again
    changed |= WriteIfDifferent(m_year, static_cast<int32_t>(money->GetYearValue()),
                                [&](int32_t v) { money->SetYear(v); });
    changed |= WriteIfDifferent(m_faceValueNumber, money->GetNominal(), [&](double v) { money->SetNominal(v); });
    changed |= WriteIfDifferent(m_yearSet != 0, money->IsYearSet(), [&](bool v) { money->SetYearFlag(v); });
    changed |= WriteIfDifferent(m_country, money->GetCountry(), [&](const wxString& v) { money->SetCountry(v); });
    changed |= WriteIfDifferent(m_currency, money->GetCurrency(), [&](const wxString& v) { money->SetCurrency(v); });
    changed |= WriteKeptText(m_mintEdit, money->GetMint(), [&](const wxString& v) { money->SetMint(v); });
    changed |= WriteKeptText(m_regionEdit, money->GetRegion(), [&](const wxString& v) { money->SetRegion(v); });
    changed |= WriteIfDifferent(m_regional != 0, money->IsRegional(), [&](bool v) { money->SetRegional(v); });
    if (IsCoinPage())
        if (auto* coin = dynamic_cast<CCoin*>(money))
            changed |= WriteIfDifferent(m_coinType, coin->GetCoinType(), [&](int v) { coin->SetCoinType(v); });
    return changed;
}

void CItemPageMoney::OnCountryChosen(wxCommandEvent&)
{
    const int line = std::max(m_countryPicker->GetSelection(), 0);
    m_country = m_countryPicker->GetCount() ? m_countryPicker->GetString(static_cast<unsigned>(line)) : wxString();
    // a country that no longer exists issues nothing in circulation
    CCollectionData* collection = GetCollection();
    const CCountryList* countries = collection ? collection->GetCountryList() : nullptr;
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
    if (event.GetEventObject() == m_mintCombo)
        KeepChosenLine(*m_mintCombo, m_mintEdit);
    else
        KeepChosenLine(*m_regionCombo, m_regionEdit);
}

void CItemPageMoney::OnYearSetClicked(wxCommandEvent&)
{
    UpdateEnabled();
    if (m_yearSetBox->GetValue())
        m_yearEdit->SetFocus();
}

void CItemPageMoney::OnRegionalClicked(wxCommandEvent&) { UpdateEnabled(); }

void CItemPageMoney::OnDatesCalculator(wxCommandEvent&)
{
    if (!TransferDataFromWindow())
        return;
    // every plug-in of that name in turn; the last answer that differs wins
    bool changed = false;
    const wxString asked = FormatYear(m_year, m_yearSet != 0);
    for (const wxString& reply : CPluginManager::Program().RunDatesCalculators(asked, GetCollection())) {
        if (reply.Find(wxS("<year>")) == wxNOT_FOUND || reply.Find(wxS("</year>")) == wxNOT_FOUND)
            continue;
        const auto year = static_cast<int32_t>(std::strtol(ReadDatesCalculatorYear(reply).utf8_string().c_str(), nullptr, 10));
        if (year != m_year) {
            m_year = year;
            changed = true;
        }
    }
    if (changed)
        TransferDataToWindow();
}

} // namespace vr
