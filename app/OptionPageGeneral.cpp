/*
 * Shows the collection's switches as a grouped list and its two nouns and title template as text
 * fields, and writes back what differs. The constructor copies the switches into m_switches and
 * hands the list pointers to those ints; Apply compares the copies with the collection and stores
 * the ones that changed. Both read through CollectionSwitch, which keeps a page index paired with
 * the same collection switch. Until Apply runs, edits stay on the page.
 */
#include "app/OptionPageGeneral.h"

#include "app/TamDoc.h"
#include "base/LangString.h"
#include "controls/OptionListCtrl.h"
#include "model/CollectionData.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace vr {

namespace {

constexpr int kGap = 6;
constexpr wxWindowID kListId = 1337;

// The rows of the list: a group heading (no switch) or an option bound to switch `index` of
// the page (statuses, prices, then the item switches of the collection's order).
struct GeneralRow
{
    unsigned text;
    int index; // -1: a group
};

// The order here is only the order on screen: `index` picks the element of m_switches, so it must
// stay below kSwitchRows, and each switch has one row.
constexpr GeneralRow kRows[] = {
    {12976, -1}, {12633, 0},  {12639, 1},  {12966, -1}, {13000, 2},  {12967, 3},  {12968, 4},
    {12969, 5},  {12970, 6},  {14122, -1}, {12627, 7},  {12628, 8},  {12629, 9},  {12630, 10},
    {12631, 11}, {14126, -1}, {12634, 12}, {12635, 13}, {12636, 14}, {12637, 15}, {12638, 16},
};

// The collection's value of page switch i.
uint32_t CollectionSwitch(const CCollectionData& collection, int i)
{
    if (i == 0)
        return collection.GetStatusesUsed();
    if (i == 1)
        return collection.GetPricesUsed();
    // From 2 on, the switches come in threes of five: i = 9 gives (1, 2) and the last one, i = 16,
    // gives (2, 4). Apply does the same sum when it writes, so the two must change together.
    return collection.GetSwitch((i - 2) / 5, (i - 2) % 5);
}

} // namespace

COptionPageGeneral::COptionPageGeneral(wxWindow* parent, CTamDoc& doc) : COptionPage(parent, doc)
{
    const CCollectionData& collection = GetCollection();
    // Filled before the list is built, because the rows below point into this array.
    for (int i = 0; i < kSwitchRows; ++i)
        m_switches[static_cast<size_t>(i)] = static_cast<int>(CollectionSwitch(collection, i));

    m_list = new COptionListCtrl(this, kListId, wxDefaultPosition, wxSize(-1, 260),
                                 wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL);
    m_list->Init();
    for (const GeneralRow& row : kRows) {
        const wxString text = CLangString(row.text).GetText();
        if (row.index < 0)
            m_list->AddGroup(wxStripMenuCodes(text, wxStrip_Mnemonics));
        else
            m_list->AddOption(text, &m_switches[static_cast<size_t>(row.index)]);
    }
    // Row 0 is a group heading, so the first option is row 1.
    m_list->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(12905).GetText());
    wxWindow* boxParent = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, kGap, kGap);
    grid->AddGrowableCol(1);
    auto addRow = [&](const wxChar* label, const wxString& value) {
        grid->Add(new wxStaticText(boxParent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* field = new wxTextCtrl(boxParent, wxID_ANY, value);
        grid->Add(field, 1, wxEXPAND);
        return field;
    };
    m_singular = addRow(wxS("&Singular:"), collection.GetItemNoun());
    m_plural = addRow(wxS("&Plural:"), collection.GetItemNounPlural());
    m_template = addRow(wxS("&Template:"), collection.GetStoredTitleTemplate());
    box->Add(grid, 0, wxEXPAND | wxALL, kGap);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND | wxALL, kGap);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    SetSizer(sizer);
    // the column fills the list once it has its size
    m_list->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        m_list->FitColumn(0);
        event.Skip();
    });
}

// ChangeValue fills the fields without sending text events. The collection is not touched here;
// Apply compares these texts with it later.
void COptionPageGeneral::SetTitleTexts(const wxString& singular, const wxString& plural, const wxString& titleTemplate)
{
    m_singular->ChangeValue(singular);
    m_plural->ChangeValue(plural);
    m_template->ChangeValue(titleTemplate);
}

bool COptionPageGeneral::Apply()
{
    CCollectionData& collection = GetCollection();
    bool changed = false;
    for (int i = 0; i < kSwitchRows; ++i) {
        const auto value = static_cast<uint32_t>(m_switches[static_cast<size_t>(i)]);
        // An equal value is skipped, so `changed` is set only for a real difference and no setter
        // is called needlessly.
        if (CollectionSwitch(collection, i) == value)
            continue;
        if (i == 0)
            collection.SetStatusesUsed(value);
        else if (i == 1)
            collection.SetPricesUsed(value);
        else
            collection.SetSwitch((i - 2) / 5, (i - 2) % 5, value);
        changed = true;
    }
    // The right side of |= is evaluated whatever `changed` holds already, so an earlier difference
    // does not keep the later texts from being stored.
    changed |= AssignIfDifferent(collection.GetItemNounPlural(), m_plural->GetValue(),
                                 [&](const wxString& text) { collection.SetItemNounPlural(text); });
    changed |= AssignIfDifferent(collection.GetItemNoun(), m_singular->GetValue(),
                                 [&](const wxString& text) { collection.SetItemNoun(text); });
    changed |= AssignIfDifferent(collection.GetStoredTitleTemplate(), m_template->GetValue(),
                                 [&](const wxString& text) { collection.SetTitleTemplate(text); });
    return changed;
}

} // namespace vr
