/*
 * Shows and edits three values of a collectible: two amounts held as floats and a comment text.
 * SetItem copies them into the page's working copy, the validators set in CreateControls are given
 * the addresses of those same members, and ApplyToItem writes back the values that differ.
 * CreateControls makes the labels and the button without texts, so LoadTexts and the first
 * FillControls can only run after it. The calculator button touches none of the values; it sends a
 * menu command to the window that owns the sheet.
 */
#include "editors/ItemPagePrice.h"

#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "editors/FieldValidators.h"
#include "editors/PageFactories.h"
#include "editors/PageGrid.h"
#include "editors/PageValidators.h"
#include "kinds/Collectible.h"
#include "mainwnd/CommandIds.h"
#include "model/CollectionData.h"
#include "model/ModelSettings.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

namespace {

// price paid, catalogue value, purchase comments
constexpr unsigned kLabelTexts[] = {13529, kIdsCatalogValue, kIdsPurchaseComments};
constexpr unsigned kCalculatorText = 12089;

// A small pocket calculator: a dark body, a lit display and three rows of keys; the keys light
// up under the pointer.
wxBitmap CalculatorPicture(bool hover)
{
    constexpr int kSize = 16;
    wxImage image(kSize, kSize);
    // SetAlpha needs the alpha channel to exist first. Columns 0, 1, 14 and 15 become transparent,
    // which leaves a body 12 pixels wide over the full height.
    image.InitAlpha();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool body = x >= 2 && x <= 13 && y >= 0 && y <= 15;
            image.SetAlpha(x, y, body ? 255 : 0);
            image.SetRGB(x, y, 70, 74, 82);
            if (x >= 4 && x <= 11 && y >= 2 && y <= 4)
                image.SetRGB(x, y, 170, 210, 160);
            // keys of two pixels, a pixel apart
            const bool key = y >= 7 && y <= 13 && x >= 4 && x <= 11 && (x - 4) % 3 != 2 && (y - 7) % 3 != 2;
            // The remainder tests leave keys in columns 4-5, 7-8 and 10-11 and in rows 7-8, 10-11
            // and 13, so the bottom row of keys is only one pixel high.
            if (key)
                image.SetRGB(x, y, hover ? 255 : 225, hover ? 230 : 225, hover ? 150 : 225);
        }
    return wxBitmap(image);
}

} // namespace

std::unique_ptr<CItemPage> MakePricePage() { return std::make_unique<CItemPagePrice>(); }

// The signs are read here, before any control exists, because CreateControls needs them for the
// texts beside the two amounts.
CItemPagePrice::CItemPagePrice() : m_priceSignText(PriceSign()), m_catalogSignText(PriceSign()) {}

bool CItemPagePrice::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    const CCollectible* collectible = CollectibleOf(item);
    // The order counts: the collection is asked about prices only once the base class has accepted
    // it and the item. On false the working copy keeps its old values.
    if (!collectible || !CItemPage::SetItem(collection, item) || !collection->UsesPrices())
        return false;
    m_price = collectible->GetPrice();
    m_catalogValue = collectible->GetCatalogPrice();
    m_comments = collectible->GetBuyComments();
    return true;
}

void CItemPagePrice::CreateControls()
{
    CPageGrid grid(this, 90);
    m_labels[0] = grid.NewLabel();
    m_labels[1] = grid.NewLabel();
    // above the comments, from their left edge
    m_labels[2] = new wxStaticText(this, wxID_ANY, wxString());

    // Builds one amount line, an edit with its sign to the right. The edit and sign pointers come
    // in by reference because the lambda sets the page's members, and the validator gets the
    // address of the float it serves.
    auto amountRow = [&](wxStaticText* label, wxWindowID editId, float* value, wxWindowID signId,
                         const wxString& sign, wxTextCtrl*& edit, wxStaticText*& signText) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        edit = new wxTextCtrl(this, editId, wxString(), wxDefaultPosition, grid.Dlu(68));
        edit->SetValidator(CNumberValidator(value));
        // A sign that contains an ampersand would otherwise lose it to a keyboard mnemonic.
        signText = new wxStaticText(this, signId, wxControl::EscapeMnemonics(sign));
        row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(signText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
        grid.AddRow(label, row);
    };
    amountRow(m_labels[0], kPriceId, &m_price, kPriceSignId, m_priceSignText, m_priceEdit, m_priceSign);
    amountRow(m_labels[1], kCatalogValueId, &m_catalogValue, kCatalogSignId, m_catalogSignText, m_catalogEdit,
              m_catalogSign);

    m_commentsEdit = new wxTextCtrl(this, kCommentsId, wxString(), wxDefaultPosition, grid.Dlu(-1, 30),
                                    wxTE_MULTILINE | wxVSCROLL);
    m_commentsEdit->SetValidator(CTextValidator(&m_comments));
    m_calculator = new CImageButton(this, kCalculatorId);
    m_calculator->SetMinSize(grid.Dlu(80, 14));

    // the comments take the room the page has; the button stays at the bottom
    wxSizer* sizer = grid.TakeSizer();
    const int gap = grid.Dlu(4).x;
    sizer->Add(m_labels[2], 0, wxLEFT | wxRIGHT | wxTOP, 2 * gap);
    sizer->AddSpacer(gap / 2);
    sizer->Add(m_commentsEdit, 1, wxEXPAND | wxLEFT | wxRIGHT, 2 * gap);
    sizer->Add(m_calculator, 0, wxALL, 2 * gap);
    SetSizer(sizer);

    m_calculator->Bind(wxEVT_BUTTON, &CItemPagePrice::OnCalculator, this);
}

void CItemPagePrice::LoadTexts()
{
    // Label i takes text i, so m_labels and kLabelTexts must keep the same order and length.
    for (size_t i = 0; i < std::size(m_labels); ++i)
        m_labels[i]->SetLabel(CLangString(kLabelTexts[i]).GetText());
    m_calculator->SetLabel(CLangString(kCalculatorText).GetText());
}

bool CItemPagePrice::FillControls(bool first)
{
    if (first)
        m_calculator->SetIcon(CalculatorPicture(true), CalculatorPicture(false), true);
    return true;
}

bool CItemPagePrice::ApplyToItem(CCatalogItem& item)
{
    CCollectible* collectible = CollectibleToWrite(item);
    if (!collectible)
        return false;
    // floats compare exactly; the validators took back only what was edited
    bool changed = false;
    // The |= makes each of the three writes run; a short-circuiting || would skip the later ones
    // as soon as one value had changed.
    changed |= WriteIfDifferent(m_price, collectible->GetPrice(), [&](float v) { collectible->SetPrice(v); });
    changed |= WriteIfDifferent(m_catalogValue, collectible->GetCatalogPrice(),
                                [&](float v) { collectible->SetCatalogPrice(v); });
    changed |= WriteIfDifferent(m_comments, collectible->GetBuyComments(),
                                [&](const wxString& v) { collectible->SetBuyComments(v); });
    return changed;
}

void CItemPagePrice::OnCalculator(wxCommandEvent&)
{
    // handled at once by the window the sheet opens over (the main window), as its menu item
    // would be; the modal sheet stays
    wxWindow* sheet = wxGetTopLevelParent(this);
    wxWindow* owner = sheet ? sheet->GetParent() : nullptr;
    if (!owner)
        return;
    // A menu event with the calculator's command id reaches the same handler as the menu item.
    // HandleWindowEvent runs it before returning, so nothing is left in the queue.
    wxCommandEvent command(wxEVT_MENU, cmd::kCalculator);
    command.SetEventObject(owner);
    owner->HandleWindowEvent(command);
}

} // namespace vr
