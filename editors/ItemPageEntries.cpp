/*
 * Editor pages for a country, a currency and a quality grade. SetItem copies the entry's data into
 * page members, CreateControls builds controls whose validators hold pointers to those members,
 * and ApplyToItem writes the members back where they differ from the entry. ApplyToItem reads
 * members, not controls, so the validators must have transferred the controls' contents before it
 * runs. The shared base checks the entry's kind both on taking and on writing, and the casts to
 * the concrete entry types rest on that check.
 */
#include "editors/ItemPageEntries.h"

#include "controls/WindowHost.h"
#include "document/HelpTopics.h"
#include "base/LangString.h"
#include "controls/SmallStatics.h"
#include "editors/EntryFlags.h"
#include "editors/PageFactories.h"
#include "editors/PageGrid.h"
#include "controls/HelpBook.h"
#include "editors/PageValidators.h"
#include "model/ReferenceEntries.h"

#include <wx/checkbox.h>
#include <wx/utils.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace vr {

namespace {

constexpr unsigned kEmptyTitleMessage = 14980;

} // namespace

std::unique_ptr<CItemPage> MakeCountryPage() { return std::make_unique<CItemPageCountry>(); }
std::unique_ptr<CItemPage> MakeCurrencyPage() { return std::make_unique<CItemPageCurrency>(); }
std::unique_ptr<CItemPage> MakeQualityPage() { return std::make_unique<CItemPageQuality>(); }

// --- the title

bool CEntryTitleValidator::Validate(wxWindow* parent)
{
    auto* entry = dynamic_cast<wxTextEntry*>(GetWindow());
    // Blanks count as empty, so a name of three spaces is refused like no text at all. An entry
    // that came without a name may stay without one and goes on to the ordinary text validation.
    if (!entry || !*m_named || !entry->GetValue().Strip(wxString::both).empty())
        return CTextValidator::Validate(parent);
    WindowHost().ShowMessage(CLangString(kEmptyTitleMessage).GetText(), wxOK | wxICON_EXCLAMATION);
    // The focus goes back to the field so that the name can be typed at once; returning false
    // makes the window's validation fail.
    GetWindow()->SetFocus();
    return false;
}

// The kind is compared before the base class takes the item, so an entry of another kind leaves
// the page's members as they were. Derived pages cast the item to its concrete type only after
// this returned true.
bool CEntryPage::TakeEntry(CCollectionData* collection, CCatalogItem* item, int kind)
{
    if (!item || item->GetKind() != kind || !CItemPage::SetItem(collection, item))
        return false;
    m_title = item->GetTitle();
    // Recorded once, from the stored title. Typing changes m_title through the validator but not
    // this flag, so the validator still knows that there was a name to lose.
    m_named = !m_title.empty();
    return true;
}

void CEntryPage::AddTitleRow(CPageGrid& grid, wxWindowID id, wxStaticText* label)
{
    m_titleLabel = label ? label : grid.NewLabel();
    m_titleEdit = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, grid.Dlu(160));
    // The validator keeps the addresses of both members, so it sees the values of the entry taken
    // last, not those at the time the row was made.
    m_titleEdit->SetValidator(CEntryTitleValidator(&m_title, &m_named));
    grid.AddRow(m_titleLabel, m_titleEdit, true);
}

bool CEntryPage::ApplyTitle(CCatalogItem& entry) const
{
    return WriteIfDifferent(m_title, entry.GetTitle(), [&](const wxString& v) { entry.SetTitle(v); });
}

// Null tells the caller to write nothing and report no change. A non-null result has the requested
// kind, which is what lets callers downcast it without a further test.
CCatalogItem* CEntryPage::EntryToWrite(CCatalogItem& item, int kind) const
{
    return IsReady() && item.GetKind() == kind ? &item : nullptr;
}

// --- country

bool CItemPageCountry::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    if (!TakeEntry(collection, item, kItemCountry))
        return false;
    const auto* country = static_cast<const CCountryEntry*>(item);
    m_fromSet = country->HasFromYear();
    m_tillSet = country->HasToYear();
    // an unset year shows as 0
    m_fromYear = m_fromSet ? country->GetFromYear() : 0;
    m_tillYear = m_tillSet ? country->GetToYear() : 0;
    m_exists = country->GetExists();
    m_flagIndex = static_cast<int16_t>(country->GetFlagIndex());
    return true;
}

void CItemPageCountry::CreateControls()
{
    BindHelpKey(*this, kHelpTopicEntries);
    CPageGrid grid(this, 60);
    AddTitleRow(grid);
    m_existsBox = new wxCheckBox(this, kExistsId, wxString());
    m_existsBox->SetValidator(wxGenericValidator(&m_exists));
    grid.AddRow(nullptr, m_existsBox);

    // The text serves as a heading, not as a control's label, so its mnemonic marks are stripped.
    grid.AddHeading(wxStripMenuCodes(CLangString(kIdsCountryExistence).GetText(), wxStrip_Mnemonics));
    // Makes one year row: a tick box in the label's place and the year field beside it. The box
    // and edit parameters are references to the page's members, set here for EnableYears and
    // OnYearBox to use later.
    auto yearRow = [&](wxWindowID boxId, bool* set, wxWindowID editId, int32_t* year, wxCheckBox*& box,
                       wxTextCtrl*& edit) {
        box = new wxCheckBox(this, boxId, wxString());
        box->SetValidator(wxGenericValidator(set));
        edit = new wxTextCtrl(this, editId, wxString(), wxDefaultPosition, grid.Dlu(50));
        edit->SetValidator(CNumberValidator(year));
        // Seven characters keep the number well inside int32_t: the largest that fits is 9999999.
        edit->SetMaxLength(7);
        edit->Bind(wxEVT_CHAR, KeepYearKeys);
        grid.AddRow(box, edit);
        box->Bind(wxEVT_CHECKBOX, &CItemPageCountry::OnYearBox, this);
    };
    yearRow(kFromSetId, &m_fromSet, kFromYearId, &m_fromYear, m_fromBox, m_fromEdit);
    yearRow(kTillSetId, &m_tillSet, kTillYearId, &m_tillYear, m_tillBox, m_tillEdit);

    // the flag at the top left, the fields beside it
    m_flag = new wxStaticBitmap(this, kFlagId, wxNullBitmap, wxDefaultPosition, grid.Dlu(20, 20));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_flag, 0, wxLEFT | wxTOP, 10);
    sizer->Add(grid.TakeSizer(), 1, wxEXPAND);
    SetSizer(sizer);
}

void CItemPageCountry::LoadTexts()
{
    m_titleLabel->SetLabel(CLangString(13503).GetText());
    m_existsBox->SetLabel(CLangString(13506).GetText());
    m_fromBox->SetLabel(CLangString(13508).GetText());
    m_tillBox->SetLabel(CLangString(13509).GetText());
}

bool CItemPageCountry::FillControls(bool)
{
    EnableYears();
    const wxBitmap flag = FlagBitmap(m_flagIndex);
    m_flag->SetBitmap(flag);
    // An index that yields no valid bitmap hides the control instead of leaving an empty frame.
    m_flag->Show(flag.IsOk());
    return true;
}

void CItemPageCountry::EnableYears()
{
    m_fromEdit->Enable(m_fromSet);
    m_tillEdit->Enable(m_tillSet);
}

void CItemPageCountry::OnYearBox(wxCommandEvent&)
{
    // The validators fill these flags only when the whole page is transferred, so a click copies
    // them at once; otherwise EnableYears would act on the old state. Both boxes are read,
    // whichever was clicked.
    m_fromSet = m_fromBox->GetValue();
    m_tillSet = m_tillBox->GetValue();
    EnableYears();
}

bool CItemPageCountry::ApplyToItem(CCatalogItem& item)
{
    auto* country = static_cast<CCountryEntry*>(EntryToWrite(item, kItemCountry));
    if (!country)
        return false;
    bool changed = false;
    // a ticked year is stored as shown, a cleared one becomes unset
    auto year = [&](bool set, int32_t shown, bool has, int32_t current, auto store) {
        // With 1922 stored and the box cleared, wanted is kNoYear, which differs from 1922, so the
        // year is unset. If the entry had no year already, both sides are kNoYear and nothing is
        // written.
        const int32_t wanted = set ? shown : kNoYear;
        if (wanted != (has ? current : kNoYear)) {
            store(wanted);
            changed = true;
        }
    };
    year(m_tillSet, m_tillYear, country->HasToYear(), country->GetToYear(),
         [&](int32_t v) { country->SetToYear(v); });
    year(m_fromSet, m_fromYear, country->HasFromYear(), country->GetFromYear(),
         [&](int32_t v) { country->SetFromYear(v); });
    // The |= operator evaluates its right side even when changed is already true; a
    // short-circuiting || would skip the remaining writes.
    changed |= ApplyTitle(*country);
    changed |= WriteIfDifferent(m_exists, country->GetExists(), [&](bool v) { country->SetExists(v); });
    return changed;
}

// --- currency

bool CItemPageCurrency::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    if (!TakeEntry(collection, item, kItemCurrency))
        return false;
    m_origin = static_cast<const CCurrencyEntry*>(item)->GetNameOrigin();
    return true;
}

void CItemPageCurrency::CreateControls()
{
    BindHelpKey(*this, kHelpTopicEntries);
    CPageGrid grid(this, 60);
    AddTitleRow(grid);
    wxSizer* sizer = grid.TakeSizer();
    // the origin of the name takes the rest of the page
    m_originLabel = new wxStaticText(this, wxID_ANY, wxString());
    m_originEdit = new wxTextCtrl(this, kOriginId, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE | wxVSCROLL);
    m_originEdit->SetValidator(CTextValidator(&m_origin));
    sizer->Add(m_originLabel, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    // Proportion 1 gives this field the height left over by the title row and the label.
    sizer->Add(m_originEdit, 1, wxEXPAND | wxALL, 10);
    SetSizer(sizer);
}

void CItemPageCurrency::LoadTexts()
{
    m_titleLabel->SetLabel(CLangString(13501).GetText());
    m_originLabel->SetLabel(CLangString(kIdsNameOrigin).GetText());
}

bool CItemPageCurrency::ApplyToItem(CCatalogItem& item)
{
    auto* currency = static_cast<CCurrencyEntry*>(EntryToWrite(item, kItemCurrency));
    if (!currency)
        return false;
    bool changed = ApplyTitle(*currency);
    changed |= WriteIfDifferent(m_origin, currency->GetNameOrigin(),
                                [&](const wxString& v) { currency->SetNameOrigin(v); });
    return changed;
}

// --- quality grade

bool CItemPageQuality::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    if (!TakeEntry(collection, item, kItemQuality))
        return false;
    m_points = static_cast<const CQualityEntry*>(item)->GetPoints();
    // A plain-text copy for display only; ApplyToItem does not write it back.
    m_comments = item->GetCommentsRef().GetPlainText();
    return true;
}

void CItemPageQuality::CreateControls()
{
    BindHelpKey(*this, kHelpTopicEntries);
    CPageGrid grid(this, 60);
    m_pointsLabel = grid.NewLabel();
    m_pointsEdit = new wxTextCtrl(this, kPointsId, wxString(), wxDefaultPosition, grid.Dlu(50));
    m_pointsEdit->SetValidator(CNumberValidator(&m_points));
    grid.AddRow(m_pointsLabel, m_pointsEdit);
    AddTitleRow(grid);
    wxSizer* sizer = grid.TakeSizer();
    // read here, edited on the comments tab
    m_commentsLabel = new wxStaticText(this, wxID_ANY, wxString());
    m_commentsText = new wxTextCtrl(this, kCommentsId, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL | wxBORDER_NONE);
    // With no border and the page's own colour, the read-only field looks like text on the page,
    // yet can still scroll.
    m_commentsText->SetBackgroundColour(GetBackgroundColour());
    sizer->Add(m_commentsLabel, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(m_commentsText, 1, wxEXPAND | wxALL, 10);
    SetSizer(sizer);
}

void CItemPageQuality::LoadTexts()
{
    m_titleLabel->SetLabel(CLangString(13510).GetText());
    m_pointsLabel->SetLabel(CLangString(13511).GetText());
    m_commentsLabel->SetLabel(CLangString(13512).GetText());
}

bool CItemPageQuality::FillControls(bool)
{
    // This field has no validator, so it is filled by hand. ChangeValue, unlike SetValue, sends no
    // text event.
    m_commentsText->ChangeValue(m_comments);
    m_commentsLabel->Show(!m_comments.empty());
    // Showing or hiding a window does not move its neighbours; the sizer must run again to give up
    // or restore the label's room.
    Layout();
    return true;
}

bool CItemPageQuality::ApplyToItem(CCatalogItem& item)
{
    auto* grade = static_cast<CQualityEntry*>(EntryToWrite(item, kItemQuality));
    if (!grade)
        return false;
    bool changed = WriteIfDifferent(m_points, grade->GetPoints(), [&](int32_t v) { grade->SetPoints(v); });
    changed |= ApplyTitle(*grade);
    return changed;
}

} // namespace vr
