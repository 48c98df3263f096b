/*
 * Builds the modal dialog that edits one container's properties and connects it to the container
 * commands. The constructor fills the controls from a ContainerValues and binds the handlers last.
 * From then on the handlers keep three pairs in step: the title and the OK button, the kind and
 * the statistics box, the folder text and its normalised copy in m_webFolder. GetValues reads the
 * result back from the controls, except the folder, which comes from m_webFolder. The service at
 * the end makes a new dialog for each edit, gives it the web-account callbacks before showing it,
 * and changes the caller's values only after OK.
 */
#include "editors/ContainerDlg.h"

#include "document/HelpTopics.h"
#include "document/SubmitCommand.h"
#include "exchange/ServerSettings.h"
#include "controls/WindowHost.h"
#include "base/ExportedUtil.h"
#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "editors/BannerDialog.h"
#include "editors/LinkDlg.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"
#include "model/Container.h"
#include "model/WebId.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

namespace {

constexpr int kGap = 10;
const wxSize kButtonSize(90, 28);
// Indexed by container kind, as m_kinds is, so the order here must match the numeric values 0 to 2
// of the kind constants.
constexpr unsigned kKindTexts[] = {12454, 12455, 12456};
constexpr unsigned kIdsWebGroup = 64184;
constexpr unsigned kIdsWebFolder = 64185;
constexpr unsigned kIdsVisibleForAll = 64186;
constexpr unsigned kIdsNoWebServer = 64163;

// Any number that is no known kind, such as -1, becomes common, so the result can index kKindTexts
// and m_kinds without a further check.
int ValidKind(int kind) { return kind == kContainerWishList || kind == kContainerRecycleBin ? kind : kContainerCommon; }

} // namespace

wxString CContainerDlg::DefaultTitle(int kind) { return CleanLabelText(CLangString(kKindTexts[ValidKind(kind)]).GetText()); }

CContainerDlg::CContainerDlg(wxWindow* parent, const ContainerValues& values, bool isNew, bool webPart)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_webFolder(values.webFolder)
{
    auto* fields = new wxBoxSizer(wxVERTICAL);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(new wxStaticText(this, kTitleLabelId, CLangString(13606).GetText()), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    m_title = new wxTextCtrl(this, kTitleId, values.name, wxDefaultPosition, wxSize(280, -1));
    titleRow->Add(m_title, 1, wxALIGN_CENTER_VERTICAL);
    fields->Add(titleRow, 0, wxEXPAND | wxBOTTOM, kGap);

    auto* kinds = new wxBoxSizer(wxVERTICAL);
    const wxWindowID kindIds[] = {kCommonId, kWishListId, kRecycleBinId};
    // Only the first button carries wxRB_GROUP; the next two join its group, so selecting one
    // clears the others.
    for (int kind = 0; kind < 3; ++kind) {
        m_kinds[kind] = new wxRadioButton(this, kindIds[kind], CLangString(kKindTexts[kind]).GetText(),
                                          wxDefaultPosition, wxDefaultSize, kind == 0 ? wxRB_GROUP : 0);
        kinds->Add(m_kinds[kind], 0, wxBOTTOM, 4);
    }
    m_statistics = new wxCheckBox(this, kStatisticsId, CLangString(12459).GetText());
    kinds->Add(m_statistics, 0, wxTOP, 4);
    fields->Add(kinds, 0, wxEXPAND);

    // the web part: the folder under the user's collections and who may see it
    auto* webGroup = new wxStaticBox(this, kWebGroupId, CLangString(kIdsWebGroup).GetText());
    auto* web = new wxStaticBoxSizer(webGroup, wxVERTICAL);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    auto* folderLabel = new wxStaticText(webGroup, kFolderLabelId, CLangString(kIdsWebFolder).GetText());
    m_folder = new wxTextCtrl(webGroup, kFolderId, values.webFolder);
    m_web = new CImageButton(webGroup, kWebButtonId);
    m_web->SetDrawBorder(false);
    m_web->SetIcon(CLinkDlg::OpenPicture(true), CLinkDlg::OpenPicture(false), false);
    m_web->SetMinSize(wxSize(24, 24));
    const wxString webTip = CLangString(12084).GetText();
    m_web->SetTooltipText(&webTip);
    folderRow->Add(folderLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    folderRow->Add(m_folder, 1, wxALIGN_CENTER_VERTICAL);
    folderRow->Add(m_web, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    web->Add(folderRow, 0, wxEXPAND | wxALL, 4);
    m_visible = new wxCheckBox(webGroup, kVisibleId, CLangString(kIdsVisibleForAll).GetText());
    m_visible->SetValue(values.visibleForAll);
    web->Add(m_visible, 0, wxALL, 4);
    fields->Add(web, 0, wxEXPAND | wxTOP | wxBOTTOM, kGap);

    // the container's icon has no choice yet: both stay hidden
    auto* iconRow = new wxBoxSizer(wxHORIZONTAL);
    auto* iconLabel = new wxStaticText(this, kIconLabelId, CLangString(12457).GetText());
    auto* select = new CImageButton(this, kSelectId, CLangString(12458).GetText());
    select->EnableWindow(false);
    iconRow->Add(iconLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    iconRow->Add(select);
    fields->Add(iconRow);
    iconLabel->Hide();
    select->Hide();

    // Only the display is switched off. The folder and visibility controls still exist and hold
    // the values passed in, so GetValues hands them back unchanged when the web part is hidden.
    if (!webPart)
        fields->Show(web, false);

    const wxString caption = isNew ? CLangString(12450).GetText()
                                   : CLangString(12452).GetText() + wxS(" ") + values.name;
    SetTitle(caption);
    CImageButton* cancel = nullptr;
    // Hands back the OK button through m_ok, which UpdateOk dereferences, so this has to come
    // before the first UpdateOk and before the title handler is bound.
    m_banner = FrameBannerDialog(this, fields, kGap, kButtonSize, &m_ok, &cancel,
                                 DrawToolPicture(Emblem::General, isNew ? Badge::Add : Badge::Edit, 32), caption,
                                 CLangString(isNew ? 12451 : 12453).GetText());

    // the kind: a wish list and a recycle bin never count in the statistics
    const int kind = ValidKind(values.kind);
    // Setting a radio button from code sends no event, so OnKind does not run and the statistics
    // box is set and enabled by hand below.
    m_kinds[kind]->SetValue(true);
    m_statistics->SetValue(values.useInStatistics && kind == kContainerCommon);
    m_statistics->Enable(kind == kContainerCommon);
    if (m_title->GetValue().empty())
        m_title->ChangeValue(DefaultTitle(kind));
    m_web->EnableWindow(!m_webFolder.empty());

    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    BindHelpKey(*this, kHelpTopicContainer);
    EnableEnhancedDrag(this);
    // Bound only after the fields are filled, so the setup above triggers none of these handlers;
    // the explicit UpdateOk below gives the OK button its first state.
    m_title->Bind(wxEVT_TEXT, &CContainerDlg::OnTitleChanged, this);
    for (wxRadioButton* button : m_kinds)
        button->Bind(wxEVT_RADIOBUTTON, &CContainerDlg::OnKind, this);
    m_folder->Bind(wxEVT_TEXT, &CContainerDlg::OnFolderChanged, this);
    m_folder->Bind(wxEVT_KILL_FOCUS, &CContainerDlg::OnFolderKillFocus, this);
    m_web->Bind(wxEVT_BUTTON, &CContainerDlg::OnOpenWebFolder, this);
    UpdateOk();
    m_title->SetFocus();
    m_title->SelectAll();
    CentreOnParent();
}

CContainerDlg::~CContainerDlg() = default;

wxRadioButton* CContainerDlg::GetKindButton(int kind) const { return m_kinds[ValidKind(kind)]; }

int CContainerDlg::SelectedKind() const
{
    for (int kind = 0; kind < 3; ++kind)
        if (m_kinds[kind]->GetValue())
            return kind;
    return kContainerCommon;
}

// The folder is taken from m_webFolder and not from the edit field, so it is normalised even if
// the focus never left the field. A folder nobody touched is returned exactly as it was passed in.
ContainerValues CContainerDlg::GetValues() const
{
    ContainerValues values;
    values.name = m_title->GetValue();
    values.kind = SelectedKind();
    values.useInStatistics = m_statistics->GetValue();
    values.webFolder = m_webFolder;
    values.visibleForAll = m_visible->GetValue();
    return values;
}

void CContainerDlg::UpdateOk() { m_ok->EnableWindow(!m_title->GetValue().empty()); }

void CContainerDlg::OnTitleChanged(wxCommandEvent& event)
{
    UpdateOk();
    event.Skip();
}

void CContainerDlg::ChooseKind(int kind)
{
    kind = ValidKind(kind);
    m_kinds[kind]->SetValue(true);
    // The tick is not remembered: going from common with a tick to wish list and back to common
    // leaves the box enabled but clear.
    if (kind == kContainerCommon) {
        m_statistics->Enable(true);
    } else {
        m_statistics->SetValue(false);
        m_statistics->Enable(false);
    }
    // a title that is another kind's default follows the kind; a typed one stays
    const wxString title = m_title->GetValue();
    bool isDefault = title.empty();
    // Only the text is compared, so a typed title that happens to equal another kind's default is
    // replaced too. With the wish list's default in the field, choosing the recycle bin puts the
    // recycle bin's default there, while any other non-empty text stays.
    for (int other = 0; other < 3; ++other)
        if (other != kind && title == DefaultTitle(other))
            isDefault = true;
    if (isDefault)
        m_title->ChangeValue(DefaultTitle(kind));
    // ChangeValue sends no text event, so OnTitleChanged does not run and the OK button must be
    // refreshed here.
    UpdateOk();
}

void CContainerDlg::OnKind(wxCommandEvent& event)
{
    for (int kind = 0; kind < 3; ++kind)
        if (event.GetEventObject() == m_kinds[kind])
            ChooseKind(kind);
}

// Keeps m_webFolder current at each change but leaves the visible text alone, since rewriting it
// would disturb the caret during typing. The button follows the raw text here and the normalised
// folder in FolderLeft, so text that normalises to nothing disables it only when the field is
// left.
void CContainerDlg::OnFolderChanged(wxCommandEvent& event)
{
    m_webFolder = MakeWebId(m_folder->GetValue());
    m_web->EnableWindow(!m_folder->GetValue().empty());
    event.Skip();
}

void CContainerDlg::FolderLeft()
{
    m_webFolder = MakeWebId(m_folder->GetValue());
    // ChangeValue avoids a second pass through OnFolderChanged, and the comparison leaves an
    // already normalised text untouched.
    if (m_folder->GetValue() != m_webFolder)
        m_folder->ChangeValue(m_webFolder);
    m_web->EnableWindow(!m_webFolder.empty());
}

void CContainerDlg::OnFolderKillFocus(wxFocusEvent& event)
{
    FolderLeft();
    // The native text control needs the focus event as well, so it must be passed on.
    event.Skip();
}

void CContainerDlg::SetWebAccount(std::function<wxString()> userName, std::function<void()> openOptions)
{
    m_userName = std::move(userName);
    m_openOptions = std::move(openOptions);
}

void CContainerDlg::OnOpenWebFolder(wxCommandEvent&) { OpenWebFolder(); }

bool CContainerDlg::OpenWebFolder()
{
    // Normalises first, because this method can also be called directly, without the field having
    // lost the focus.
    FolderLeft();
    const auto userName = [this] { return m_userName ? m_userName() : wxString(); };
    // The user name is asked for again on each round, since the options opened below may have set
    // it. The loop ends with a name, with Cancel, or after one question when there is no callback
    // to open the options.
    while (userName().empty()) {
        if (WindowHost().ShowMessage(WebAccountSetupQuestion(), wxOK | wxCANCEL | wxICON_QUESTION) != wxOK ||
            !m_openOptions)
            return false;
        m_openOptions();
    }
    const wxString base = WebAccountCollectionsAddress(userName());
    if (base.empty()) {
        WindowHost().ShowMessage(CLangString(kIdsNoWebServer).GetText(), wxOK | wxICON_INFORMATION);
        return false;
    }
    // Nothing is inserted between the base and the folder; only the closing slash is added, so
    // folder "coins" gives the base followed by "coins/".
    OpenUrlEx(base + m_webFolder + wxS("/"));
    return true;
}

namespace {

// Adapts the dialog to the IContainerDialog interface. It keeps the callbacks for as long as it
// lives and copies the web-account pair into each dialog.
class CContainerDialogService : public IContainerDialog
{
public:
    CContainerDialogService(DialogParent parent, std::function<bool()> webPart, std::function<wxString()> userName,
                            std::function<void()> openOptions)
        : m_parent(std::move(parent)), m_webPart(std::move(webPart)), m_userName(std::move(userName)),
          m_openOptions(std::move(openOptions))
    {
    }
    bool Edit(ContainerValues& values, bool isNew) override
    {
        // An empty webPart counts as off; calling an empty std::function would throw. It is asked
        // at each edit, so a change of the setting shows in the next dialog.
        CContainerDlg dialog(ParentOf(m_parent), values, isNew, m_webPart && m_webPart());
        dialog.SetWebAccount(m_userName, m_openOptions);
        // On Cancel the caller's values stay as they were.
        if (dialog.ShowModal() != wxID_OK)
            return false;
        values = dialog.GetValues();
        return true;
    }

private:
    DialogParent m_parent;
    std::function<bool()> m_webPart;
    std::function<wxString()> m_userName;
    std::function<void()> m_openOptions;
};

} // namespace

void InstallContainerDialog(DialogParent parent, std::function<bool()> webPart,
                            std::function<wxString()> userName, std::function<void()> openOptions)
{
    // Static because SetContainerDialog gets only a raw pointer, so the service has to outlive
    // this call. A second call destroys the earlier service, which is why the new one is
    // registered straight after.
    static std::unique_ptr<CContainerDialogService> service;
    service = std::make_unique<CContainerDialogService>(std::move(parent), std::move(webPart), std::move(userName),
                                                        std::move(openOptions));
    SetContainerDialog(service.get());
}

} // namespace vr
