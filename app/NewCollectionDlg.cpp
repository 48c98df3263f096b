/*
 * Asks which kind of collection to create, or which existing file to open instead. The selected
 * kind lives in m_kind: the radio buttons change it through SelectKind, and the picture reads it
 * by reference whenever it paints. OK, a double click on a kind and a chosen file all end the
 * dialog with wxID_OK, so the caller tells a file from a new collection by whether the path is
 * empty. AskNewCollection wraps the dialog, returns the answer as a request and takes care of the
 * splash screen at start-up.
 */
#include "app/NewCollectionDlg.h"

#include "app/SplashWnd.h"
#include "app/StartupPictures.h"
#include "document/NewCollectionChoice.h"
#include "base/AppContext.h"
#include "document/HelpTopics.h"
#include "base/LangString.h"
#include "controls/ChooserFolders.h"
#include "controls/SideBanner.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"
#include "model/CollectionKind.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/iconbndl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <wx/stattext.h>

#include "controls/AppIcons.h"

namespace vr {

namespace {

constexpr int kPictureTop = 20;   // below the banner

// Text string of each kind, by kind.
constexpr unsigned kKindTextIds[kNewCollectionKinds] = {12502, 12504, 12506, 12508, 12510, 12512, 12514, 12516, 12405};

// The picture of the selected kind in its rounded frame.
class CKindPicture : public wxWindow
{
public:
    // Keeps a reference to the caller's kind, not a copy, so a repaint is enough to show a new
    // selection; the variable must live as long as the window is painted.
    CKindPicture(wxWindow* parent, const uint8_t& kind)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(190, kKindPictureSize + 30)), m_kind(kind)
    {
        // wxAutoBufferedPaintDC requires this style: the background is not erased separately, and
        // Paint has to cover the whole window.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) { Paint(); });
    }

private:
    void Paint()
    {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
        dc.Clear();
        const wxBitmap picture = DrawCollectionKindPicture(m_kind);
        // Without a picture only the cleared background shows, with no empty frame.
        if (!picture.IsOk())
            return;
        // The frame starts at the window's top edge, as 15 - 15 is 0, and the picture lies 10 to
        // the right of its left side and 15 below its top. With a width of 170 in a window of 190
        // the frame leaves 10 free on either side.
        const int top = 15;
        dc.SetPen(wxPen(wxColour(154, 171, 254), 1));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRoundedRectangle(10, top - 15, 170, 180, 3);
        dc.DrawBitmap(picture, 20, top);
    }

    const uint8_t& m_kind;
};

// "&" and the text with its first letter upper-cased.
wxString KindButtonText(uint8_t kind)
{
    const wxString text = CLangString(kKindTextIds[kind]).GetText();
    // The text of this kind is used as it stands; for the others "coins", for example, becomes
    // "&Coins", which makes the first letter the button's access key.
    if (kind == kKindCustom)
        return text;
    return wxS("&") + text.Left(1).Upper() + text.Mid(1);
}

} // namespace

// The kinds in the order their buttons are shown, which differs from their numbers. The position
// in this list is also the position in m_kindButtons, so GetKindButton depends on both having the
// same order.
const std::vector<uint8_t>& CNewCollectionDlg::ButtonKinds()
{
    static const std::vector<uint8_t> kinds = {1, 4, 0, 5, 7, 6, 2, 3, 8};
    return kinds;
}

CNewCollectionDlg::CNewCollectionDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxS("Vandrel"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_kind(GetDefaultNewCollectionKind())
{
    BindHelpKey(*this, kHelpTopicNewCollection);
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    // m_kind already holds the default from the initialiser list, so the picture has a valid kind
    // from its first painting.
    m_picture = new CKindPicture(this, m_kind);
    middle->Add(m_picture, 0, wxTOP, kPictureTop);

    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(12404).GetText());
    bool first = true;
    for (uint8_t kind : ButtonKinds()) {
        // Only the first button carries wxRB_GROUP; the ones after it join its group, so that
        // selecting one clears the others.
        auto* button = new wxRadioButton(group->GetStaticBox(), wxID_ANY, KindButtonText(kind), wxDefaultPosition,
                                         wxDefaultSize, first ? wxRB_GROUP : 0);
        first = false;
        button->Bind(wxEVT_RADIOBUTTON, [this, kind](wxCommandEvent&) { SelectKind(kind); });
        // A double click chooses the kind and creates the collection at once.
        button->Bind(wxEVT_LEFT_DCLICK, [this, kind](wxMouseEvent&) {
            SelectKind(kind);
            Finish(wxID_OK);
        });
        group->Add(button, 0, wxALL, 4);
        m_kindButtons.push_back(button);
    }
    middle->Add(group, 1, wxEXPAND | wxALL, 10);
    top->Add(middle, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Has no standard id, so the dialog does not close by itself on a click; OnOpenExisting
    // decides that. The OK and Cancel buttons rely on wxDialog's own handling of their ids.
    auto* open = new wxButton(this, wxID_ANY, CLangString(12075).GetText());
    open->Bind(wxEVT_BUTTON, &CNewCollectionDlg::OnOpenExisting, this);
    m_openButton = open;
    buttons->Add(open, 0, wxRIGHT, 10);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, CLangString(12070).GetText());
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, CLangString(12071).GetText()));
    top->Add(buttons, 0, wxEXPAND | wxALL, 10);

    SetSizerAndFit(top);
    auto* banner = new CSideBanner;
    NewGUI_ConfigSideBanner(banner, this);
    banner->SetIcon(DrawProgramIcons().GetIcon(32, wxIconBundle::FALLBACK_NEAREST_LARGER));
    banner->SetTitle(CLangString(12402).GetText());
    banner->SetCaption(CLangString(12403).GetText());
    // wide enough for the banner's texts
    top->SetSizeHints(this);
    EnableEnhancedDrag(this);
    // Comes after the buttons are made, as it looks up the one to mark. The focus then goes to the
    // same button, so the arrow keys start from the default kind.
    SelectKind(m_kind);
    if (wxRadioButton* button = GetKindButton(m_kind))
        button->SetFocus();
    CentreOnParent();
}

wxRadioButton* CNewCollectionDlg::GetKindButton(uint8_t kind) const
{
    const std::vector<uint8_t>& kinds = ButtonKinds();
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == kind)
            return m_kindButtons[i];
    // A kind without a button gives null, which the callers check.
    return nullptr;
}

void CNewCollectionDlg::SelectKind(uint8_t kind)
{
    m_kind = kind;
    // SetValue sends no radio event, so this does not call itself again. After a click the button
    // is already on, and the test skips it.
    if (wxRadioButton* button = GetKindButton(kind); button && !button->GetValue())
        button->SetValue(true);
    // Refresh only marks the picture for painting; Update paints it at once instead of when the
    // event loop gets to it.
    m_picture->Refresh(false);
    m_picture->Update();
}

void CNewCollectionDlg::OnOpenExisting(wxCommandEvent&)
{
    // Cleared first, so that cancelling the file dialog leaves no path behind and a later OK means
    // a new collection.
    m_fileToOpen.clear();
    wxString path;
    if (!PromptFileName(path) || path.empty())
        return;
    m_fileToOpen = path;
    Finish(wxID_OK);
}

bool CNewCollectionDlg::PromptFileName(wxString& path)
{
    wxFileDialog dialog(this, wxFileSelectorPromptStr, ChooserFolder(kCollectionFileChooser), wxString(),
                        wxS("Vandrel Files (*.tam)|*.tam|All files (*)|*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // On Cancel neither the caller's path nor the remembered folder is touched.
    path = dialog.GetPath();
    RememberChooserFolder(kCollectionFileChooser, path);
    return true;
}

void CNewCollectionDlg::Finish(int code)
{
    // EndModal is allowed only while ShowModal runs. Shown without it, the dialog stores the code
    // and hides, so the result can still be read.
    if (IsModal()) {
        EndModal(code);
    } else {
        SetReturnCode(code);
        Hide();
    }
}

CNewCollectionRequest AskNewCollection(wxWindow* parent)
{
    // Read once before the dialog runs, so that hiding and showing the splash screen rest on the
    // same answer.
    const bool startingUp = AppContext().startingUp;
    if (startingUp)
        HideSplashScreen();
    CNewCollectionRequest request;
    {
        // The inner block destroys the dialog before the splash screen comes back. Cancel returns
        // from within it, with accepted not set and without showing the splash screen again.
        CNewCollectionDlg dialog(parent);
        if (dialog.ShowModal() != wxID_OK)
            return request;
        request.accepted = true;
        request.kind = dialog.GetSelectedKind();
        request.fileToOpen = dialog.GetFileToOpen();
    }
    if (startingUp && parent)
        ShowSplashScreen(parent);
    // When a file was chosen the selected kind was not used, so it does not become the next
    // default.
    if (request.fileToOpen.empty())
        RememberNewCollectionKind(request.kind);
    return request;
}

} // namespace vr
