#include "editors/BarcodeDlg.h"

#include "document/HelpTopics.h"
#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "editors/EditorSettings.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"

#include <wx/iconbndl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace vr {

namespace {

// The farthest the stored corner may lie from the screen's origin.
constexpr int kMaxX = 1000;
constexpr int kMaxY = 700;
constexpr int kFieldWidth = 320;
constexpr int kGap = 10;
const wxSize kButtonSize(90, 28);

} // namespace

wxPoint PlaceBarcodeDialog(const wxPoint& stored, const wxSize& size, const std::vector<wxRect>& displays)
{
    // A corner left on a display that is gone, or far to the left or top, would open the
    // dialog where no one sees it: it comes onto a display as well.
    const wxRect limited(std::min(stored.x, kMaxX), std::min(stored.y, kMaxY), size.x, size.y);
    return FitRectOntoAreas(limited, displays).GetPosition();
}

CBarcodeDlg::CBarcodeDlg()
    : wxDialog(nullptr, wxID_ANY, CLangString(14202).GetText(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_label = new wxStaticText(this, kLabelId, CLangString(14204).GetText());
    top->Add(m_label, 0, wxLEFT | wxRIGHT | wxTOP, kGap);
    m_edit = new wxTextCtrl(this, kBarcodeId, wxString(), wxDefaultPosition, wxSize(kFieldWidth, -1),
                            wxTE_PROCESS_ENTER);
    top->Add(m_edit, 0, wxEXPAND | wxALL, kGap);

    wxSizer* buttons = NewOkCancelRow(this, kButtonSize, &m_ok, &m_cancel);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    SetSizerAndFit(top);

    m_banner = new CSideBanner;
    NewGUI_ConfigSideBanner(m_banner, this);
    m_banner->SetIcon(DrawProgramIcons().GetIcon(32, wxIconBundle::FALLBACK_NEAREST_LARGER));
    m_banner->SetTitle(CLangString(14202).GetText());
    m_banner->SetCaption(CLangString(14203).GetText());
    // wide enough for the banner's texts
    top->SetSizeHints(this);

    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    BindHelpKey(*this, kHelpTopicBarcode);
    EnableEnhancedDrag(this);
    // scanners end the code with Enter
    m_edit->Bind(wxEVT_TEXT_ENTER, &CBarcodeDlg::OnEnter, this);
    m_edit->SetFocus();
    Move(PlaceBarcodeDialog(BarcodeDialogPosition(), GetSize(), DisplayWorkAreas()));
}

wxString CBarcodeDlg::GetBarcode() const { return m_edit->GetValue(); }

void CBarcodeDlg::SetBarcode(const wxString& barcode) { m_edit->ChangeValue(barcode); }

bool CBarcodeDlg::Show(bool show)
{
    if (!show && IsShown())
        SetBarcodeDialogPosition(GetPosition());
    return wxDialog::Show(show);
}

void CBarcodeDlg::OnEnter(wxCommandEvent&)
{
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(m_ok);
    m_ok->ProcessWindowEvent(ok);
}

} // namespace vr
