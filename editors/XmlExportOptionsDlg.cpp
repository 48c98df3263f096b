/*
 * Lets the user choose three layout switches for an XML file and shows where the file will go. The
 * check boxes start from the switches passed in, and GetSwitches reads them back, so the boxes
 * themselves hold the state while the dialog is open. Each change of a box leads to
 * UpdateDefaultButton, which keeps the "Set default" button in step. InstallXmlOptionsDialog
 * registers a function that runs the dialog and copies the choice to its caller only after OK.
 */
#include "editors/XmlExportOptionsDlg.h"

#include "base/ExportOptions.h"
#include "base/LangString.h"
#include "base/UrlLauncher.h"
#include "controls/ImageButton.h"
#include "controls/MenuHyperlink.h"
#include "controls/SideBanner.h"
#include "document/HelpTopics.h"
#include "editors/BannerDialog.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

namespace {

constexpr int kGap = 10;
const wxSize kButtonSize(90, 28);

// "E&xport ..." as a button says it: without the dots
wxString ExportButtonText()
{
    // Spaces go first so that the dots are at the end, then the dots, then the space before them:
    // "E&xport ..." becomes "E&xport " and then "E&xport". The "&" stays for the button's shortcut
    // letter.
    wxString text = CLangString(12091).GetText();
    text.Trim();
    while (text.EndsWith(wxS(".")))
        text.RemoveLast();
    return text.Trim();
}

} // namespace

CXmlExportOptionsDlg::CXmlExportOptionsDlg(wxWindow* parent, const CXmlLayoutSwitches& switches,
                                           const wxString& targetPath)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    const wxString exportText = ExportButtonText();
    wxString caption = exportText;
    // A title bar has no shortcut letters and would show the "&", so "E&xport" becomes "Export"
    // there.
    caption.Replace(wxS("&"), wxString());
    SetTitle(caption);

    auto* fields = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(14361).GetText());
    box->GetStaticBox()->SetId(kOptionsBoxId);
    // Makes one box with its start value and its handler. The handler captures only this, as the
    // references the lambda itself uses end with the constructor.
    auto check = [&](int id, unsigned text, bool on) {
        auto* c = new wxCheckBox(box->GetStaticBox(), id, CLangString(text).GetText());
        c->SetValue(on);
        box->Add(c, 0, wxALL, 4);
        c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateDefaultButton(); });
        return c;
    };
    m_indent = check(kIndentId, 14362, switches.indent);
    m_oneTagPerLine = check(kOneTagPerLineId, 14363, switches.oneTagPerLine);
    m_writeEmptyTags = check(kWriteEmptyTagsId, 14364, switches.writeEmptyTags);
    fields->Add(box, 0, wxEXPAND);

    // the folder and the name as the system splits the path, whatever its separators
    const wxFileName target(targetPath);
    const wxString folder = target.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    auto* grid = new wxFlexGridSizer(2, kGap / 2, kGap);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, kFolderLabelId, CLangString(12606).GetText()), 0, wxALIGN_CENTER_VERTICAL);
    m_folder = new CMenuHyperlink(this, kFolderLinkId, folder.empty() ? wxString(wxS(" ")) : folder, folder);
    grid->Add(m_folder, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, kFileLabelId, CLangString(12607).GetText()), 0, wxALIGN_CENTER_VERTICAL);
    m_fileName = new wxTextCtrl(this, kFileNameId, target.GetFullName(), wxDefaultPosition, wxSize(300, -1),
                                wxTE_READONLY);
    grid->Add(m_fileName, 1, wxEXPAND);
    fields->Add(grid, 0, wxEXPAND | wxTOP, kGap);

    m_setDefault = new CImageButton(this, kSetDefaultId, CLangString(12989).GetText());
    m_setDefault->SetMinSize(kButtonSize);
    fields->Add(m_setDefault, 0, wxTOP, kGap);

    // Fills m_ok and m_cancel, so their labels can be set only after this call.
    m_banner = FrameBannerDialog(this, fields, kGap, kButtonSize, &m_ok, &m_cancel,
                                 DrawToolPicture(Emblem::Export, Badge::None, 32), CLangString(14359).GetText(),
                                 CLangString(14360).GetText());
    m_ok->SetLabel(exportText);
    m_cancel->SetLabel(CLangString(12071).GetText());

    // a folder the user chose: opened as it is, without the question a document's address gets
    m_folder->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) {
        if (!m_folder->GetURL().empty())
            UrlLauncher().OpenDocument(m_folder->GetURL());
        m_folder->SetVisited(true);
    });
    m_setDefault->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetDefault(); });

    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    BindHelpKey(*this, kHelpTopicXmlExportOptions);
    EnableEnhancedDrag(this);
    // Needs the three boxes and the button to exist, so it comes after all of them. It gives the
    // button its first state, since no box has sent an event yet.
    UpdateDefaultButton();
    Layout();
    // Comes after the labels are set, so the smallest size fits the final texts; centring follows
    // because it depends on that size.
    GetSizer()->SetSizeHints(this);
    m_ok->SetFocus();
    CentreOnParent();
}

CXmlLayoutSwitches CXmlExportOptionsDlg::GetSwitches() const
{
    // The values are matched by position, so their order must follow the fields of
    // CXmlLayoutSwitches.
    return {m_indent->GetValue(), m_oneTagPerLine->GetValue(), m_writeEmptyTags->GetValue()};
}

void CXmlExportOptionsDlg::UpdateDefaultButton()
{
    const CXmlLayoutSwitches now = GetSwitches();
    // One cleared box is enough to enable the button: ticked, ticked, cleared enables it, and all
    // three ticked disables it.
    m_setDefault->EnableWindow(!(now.indent && now.oneTagPerLine && now.writeEmptyTags));
}

void CXmlExportOptionsDlg::SetDefault()
{
    m_indent->SetValue(true);
    m_oneTagPerLine->SetValue(true);
    m_writeEmptyTags->SetValue(true);
    // SetValue sends no check box event, so the button has to be updated by hand here.
    UpdateDefaultButton();
}

void InstallXmlOptionsDialog(DialogParent parent)
{
    // The function outlives this call, so it owns its copy of parent, and the window is looked up
    // with ParentOf each time the dialog runs.
    SetXmlOptionsDialog([parent = std::move(parent)](CXmlLayoutSwitches& switches, const wxString& targetPath) {
        CXmlExportOptionsDlg dialog(ParentOf(parent), switches, targetPath);
        // Anything but OK returns before the assignment, so the caller's switches stay as they
        // were.
        if (dialog.ShowModal() != wxID_OK)
            return kDialogCancel;
        switches = dialog.GetSwitches();
        return kDialogOk;
    });
}

} // namespace vr
