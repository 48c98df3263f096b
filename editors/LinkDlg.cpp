/*
 * Shows a dialog for one web link, with its title, address and category and a button that opens
 * the address. The constructor copies the given link into the controls, and GetLink builds a new
 * link from them, so the caller's link is not touched. The address field steers the rest: each
 * change of its text enables or disables the open button, and leaving the field runs the text
 * through FixURL.
 */
#include "editors/LinkDlg.h"

#include "document/HelpTopics.h"
#include "document/ReferencedLists.h"
#include "base/ExportedUtil.h"
#include "base/LangString.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "controls/SortedComboBox.h"
#include "editors/BannerDialog.h"
#include "editors/CategoryTreePage.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"

#include <wx/graphics.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>


namespace vr {

namespace {

constexpr int kGap = 10;
constexpr int kFieldWidth = 320;
const wxSize kButtonSize(90, 28);

// A globe with an arrow leaving it: open the address.
wxBitmap DrawOpenPicture(bool hover)
{
    return PaintPicture(16, [hover](wxGraphicsContext& gc) {
        gc.SetPen(wxPen(wxColour(30, 70, 140), 1));
        gc.SetBrush(wxBrush(hover ? wxColour(110, 180, 250) : wxColour(70, 140, 215)));
        gc.DrawEllipse(0.5, 3.5, 11, 11);
        gc.SetPen(wxPen(hover ? wxColour(20, 150, 20) : wxColour(30, 110, 30), 2));
        gc.StrokeLine(7, 8, 14, 2);
        gc.StrokeLine(9.5, 2, 14, 2);
        gc.StrokeLine(14, 2, 14, 6.5);
    });
}

} // namespace

wxBitmap CLinkDlg::OpenPicture(bool hover) { return DrawOpenPicture(hover); }

CLinkDlg::CLinkDlg(wxWindow* parent, const CWebLink& link, const CCollectionLists* collection, int itemKind,
                   const CWebLinks* pageList)
    : wxDialog(parent, wxID_ANY, CLangString(13608).GetText(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    auto* grid = new wxFlexGridSizer(2, kGap / 2, kGap);
    grid->AddGrowableCol(1);
    auto label = [&](wxWindowID id, unsigned text) {
        auto* caption = new wxStaticText(this, id, CLangString(text).GetText());
        grid->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
    };
    label(kTitleLabelId, 13606);
    m_title = new wxTextCtrl(this, kTitleId, link.GetTitle(), wxDefaultPosition, wxSize(kFieldWidth, -1));
    grid->Add(m_title, 1, wxEXPAND);

    label(kLocationLabelId, 13515);
    auto* locationRow = new wxBoxSizer(wxHORIZONTAL);
    m_location = new wxTextCtrl(this, kLocationId, link.GetUrl());
    m_open = new CImageButton(this, kOpenId);
    m_open->SetDrawBorder(false);
    m_open->SetIcon(DrawOpenPicture(true), DrawOpenPicture(false), false);
    m_open->SetMinSize(wxSize(24, 24));
    // SetTooltipText takes a pointer, so the text needs a named variable.
    const wxString openTip = CLangString(12084).GetText();
    m_open->SetTooltipText(&openTip);
    locationRow->Add(m_location, 1, wxALIGN_CENTER_VERTICAL);
    locationRow->Add(m_open, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    grid->Add(locationRow, 1, wxEXPAND);

    label(kCategoryLabelId, 13584);
    m_category = new CSortedComboBox(this, kCategoryId, wxDefaultPosition, wxSize(kFieldWidth, -1));
    grid->Add(m_category, 1, wxEXPAND);

    // The helper fills m_ok and m_cancel through the pointers passed here.
    m_banner = FrameBannerDialog(this, grid, kGap, kButtonSize, &m_ok, &m_cancel, CCategoryTreePage::LinkPicture(false),
                                 CLangString(13608).GetText(), CLangString(13607).GetText());

    // the categories: the built-in ones and those in use, the link's own chosen
    m_completion = std::make_unique<CAutoCompleteEdit>();
    // The completion is tied to the combo box first, then gets its lines; the link's own category
    // is set last, once the list is complete.
    m_completion->CreatePopup(m_category);
    m_completion->Init(1);
    m_completion->AddStrings(LinkCategoryCandidates(collection, itemKind, link.GetCategory(), pageList));
    m_category->SetValue(link.GetCategory());

    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    BindHelpKey(*this, kHelpTopicLinks);
    EnableEnhancedDrag(this);
    m_location->Bind(wxEVT_KILL_FOCUS, &CLinkDlg::OnLocationKillFocus, this);
    m_location->Bind(wxEVT_TEXT, &CLinkDlg::OnLocationChanged, this);
    m_open->Bind(wxEVT_BUTTON, &CLinkDlg::OnOpen, this);
    // The address went in before the text handler was bound, so the button's first state has to be
    // set by hand.
    UpdateOpenButton();
    m_title->SetFocus();
    CentreOnParent();
}

// Defined here because deleting m_completion needs the complete CAutoCompleteEdit type, which this
// file includes.
CLinkDlg::~CLinkDlg() = default;

// Reads the controls as they stand and does not run FixURL itself. CWebLink takes the address
// first and the title second, unlike the order on screen.
CWebLink CLinkDlg::GetLink() const
{
    return CWebLink(m_location->GetValue(), m_title->GetValue(), m_category->GetValue());
}

void CLinkDlg::UpdateOpenButton() { m_open->EnableWindow(!m_location->GetValue().empty()); }

// An empty address stays empty and never reaches FixURL. The field is written only if the text
// really changed, and through ChangeValue, which sends no wxEVT_TEXT; the button is therefore
// updated explicitly afterwards.
void CLinkDlg::LocationLeft()
{
    wxString location = m_location->GetValue();
    if (!location.empty()) {
        FixURL(location);
        if (location != m_location->GetValue())
            m_location->ChangeValue(location);
    }
    UpdateOpenButton();
}

void CLinkDlg::OnLocationKillFocus(wxFocusEvent& event)
{
    LocationLeft();
    // Focus events have to be skipped, as the native control needs them for its own handling.
    event.Skip();
}

void CLinkDlg::OnLocationChanged(wxCommandEvent& event)
{
    UpdateOpenButton();
    event.Skip();
}

void CLinkDlg::OnOpen(wxCommandEvent&)
{
    // the address as it stands in the field; a command or a file is asked about first
    OpenUrlEx(m_location->GetValue());
}

} // namespace vr
