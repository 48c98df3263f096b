/*
 * Builds the attachment dialog from a private copy of the attachment and hands the edited texts
 * back through its getters; nothing is written into the caller's attachment. The constructor lays
 * out the fields, then the banner, then the category choices, and binds the events last, so
 * filling the fields runs no handler. From then on the location text alone decides whether Run is
 * enabled, and Run opens a second copy carrying the typed title and location. The desktop file
 * chooser is separate from the dialog and is registered as a callback.
 */
#include "editors/AttachmentDlg.h"

#include "document/HelpTopics.h"
#include "document/ReferencedLists.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/UserMessages.h"
#include "controls/ChooserFolders.h"
#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "controls/SortedComboBox.h"
#include "editors/PageGrid.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"

#include <wx/arrstr.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace vr {

namespace {

constexpr int kGap = 8;
const wxChar* const kAttachmentChooser = wxS("Attachment");
// the categories a new attachment is offered: "Documents" ... "Other"
constexpr unsigned kIdsFirstCategory = 64193;
// The last id is included: AddCategories walks 64193 to 64198, which gives six texts.
constexpr unsigned kIdsLastCategory = 64198;
constexpr int kFieldWidth = 300;
const wxSize kButtonSize(90, 28);

// The chooser takes the patterns of a filter without the blanks after their ";".
wxString ChooserWildcard(const wxString& filter)
{
    // Descriptions and patterns alternate, so the patterns sit at the odd positions:
    // "Pictures|*.jpg; *.png" becomes "Pictures|*.jpg;*.png", while a "; " inside a description
    // stays. The '\0' switches off the escape character in both the split and the join, so a
    // backslash passes through unchanged.
    wxArrayString fields = wxSplit(filter, '|', '\0');
    for (size_t i = 1; i < fields.size(); i += 2)
        fields[i].Replace(wxS("; "), wxS(";"));
    return wxJoin(fields, '|', '\0');
}

bool ChooseAttachmentFile(const CFileOpenRequest& request, wxString& path, int& filterIndex)
{
    wxFileDialog dialog(wxGetActiveWindow(), request.title, ChooserFolder(kAttachmentChooser), wxString(),
                        ChooserWildcard(request.filter), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // The request counts filters from 1 and wxFileDialog from 0: 3 goes in as 2 and comes back as
    // 3. A request of 0 also selects the first filter. On cancel neither path nor filterIndex is
    // touched, and the remembered folder stays as it was.
    dialog.SetFilterIndex(std::max(0, request.filterIndex - 1));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    RememberChooserFolder(kAttachmentChooser, path);
    filterIndex = dialog.GetFilterIndex() + 1;
    return true;
}

} // namespace

void InstallAttachmentFileChooser() { SetAttachmentFileDialog(ChooseAttachmentFile); }

std::vector<wxString> AttachmentCategoriesInUse(const CCollectionData* collection, int itemKind)
{
    // One list passes through all the objects, so each call adds to what the earlier objects have
    // already put there.
    std::vector<wxString> categories;
    if (collection)
        ForEachObjectOfKind(*collection, itemKind,
                            [&categories](const CCatalogItem& item) { item.GetAttachments().AddCategoriesTo(categories); });
    return categories;
}

CAttachmentDlg::CAttachmentDlg(wxWindow* parent, const CAttachment& attachment, int itemKind,
                               const CCollectionData* collection)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_attachment(attachment)
{
    const bool link = attachment.IsLinked();
    const wxString caption = CLangString(link ? 13623 : 13618).GetText();
    SetTitle(caption);

    auto* grid = new wxFlexGridSizer(2, kGap, kGap);
    grid->AddGrowableCol(1);
    // Takes a single window as the field and returns the label, so that a row can be hidden later
    // together with its label. The location row is added by hand because its field is a sizer
    // holding two controls.
    auto addRow = [this, grid](int labelId, unsigned text, wxWindow* field) {
        auto* label = new wxStaticText(this, labelId, CLangString(text).GetText());
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(field, 1, wxEXPAND);
        return label;
    };
    m_title = new wxTextCtrl(this, kTitleId, attachment.GetTitle(), wxDefaultPosition, wxSize(kFieldWidth, -1));
    addRow(kTitleLabelId, 13617, m_title);

    m_location = new wxTextCtrl(this, kLocationId, attachment.GetUrl());
    m_run = new CImageButton(this, kRunId, wxS("&Run..."));
    m_run->SetIcon(DrawToolPicture(Emblem::Document, Badge::None, 16), wxNullBitmap, false);
    const wxString runTip = CLangString(13622).GetText();
    m_run->SetTooltipText(&runTip);
    m_run->SetMinSize(kButtonSize);
    auto* locationRow = new wxBoxSizer(wxHORIZONTAL);
    locationRow->Add(m_location, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    locationRow->Add(m_run, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, kLocationLabelId, CLangString(12607).GetText()), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(locationRow, 1, wxEXPAND);

    m_category = new CSortedComboBox(this, kCategoryId, wxDefaultPosition, wxDefaultSize);
    addRow(kCategoryLabelId, 13584, m_category);

    m_size = new wxTextCtrl(this, kSizeId, link ? wxString() : FormatFileSize(attachment.GetSize()),
                            wxDefaultPosition, wxDefaultSize, wxTE_READONLY | wxBORDER_NONE);
    m_size->SetBackgroundColour(GetBackgroundColour());
    m_sizeLabel = addRow(kSizeLabelId, 12608, m_size);
    // a link is no more than its path: it has no size of its own
    m_sizeLabel->Show(!link);
    // Label and field are hidden before the sizer is fitted. A sizer gives hidden windows no room,
    // so a link's dialog closes up without an empty row.
    m_size->Show(!link);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 2 * kGap);
    CImageButton* okButton = nullptr;
    CImageButton* cancelButton = nullptr;
    top->Add(NewOkCancelRow(this, kButtonSize, &okButton, &cancelButton), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM,
             2 * kGap);
    SetSizerAndFit(top);

    m_banner = new CSideBanner;
    NewGUI_ConfigSideBanner(m_banner, this);
    m_banner->SetIcon(DrawToolPicture(link ? Emblem::FileLink : Emblem::Attachment, Badge::None, 32));
    m_banner->SetTitle(caption);
    m_banner->SetCaption(CLangString(link ? 13624 : 13619).GetText());
    // The fit above ran before the banner existed; measuring again makes the smallest size take
    // the banner and its texts into account.
    top->SetSizeHints(this);

    // This needs m_category and creates m_completion, which the combo box handler bound below
    // dereferences.
    AddCategories(attachment.GetCategory(), itemKind, collection);
    // The location was filled before its handler was bound, so the button's first state has to be
    // set here.
    UpdateRunButton();

    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    BindHelpKey(*this, kHelpTopicAttachments);
    EnableEnhancedDrag(this);
    m_location->Bind(wxEVT_TEXT, &CAttachmentDlg::OnLocationChange, this);
    m_location->Bind(wxEVT_KILL_FOCUS, &CAttachmentDlg::OnLocationLeft, this);
    m_run->Bind(wxEVT_BUTTON, &CAttachmentDlg::OnRun, this);
    m_category->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { KeepChosenLine(*m_category, *m_completion); });
    m_title->SetFocus();
    CentreOnParent();
}

CAttachmentDlg::~CAttachmentDlg()
{
    // Both are plain objects the dialog owns through raw pointers. They go while the controls
    // still exist, since wxDialog's own destructor destroys the child windows only afterwards.
    delete m_completion;
    delete m_banner;
}

// The list offers the six standard categories and the attachment's own, so a category the user
// once made up can be chosen again. The categories used elsewhere in the collection are added to
// the completion only, after the box has been filled.
void CAttachmentDlg::AddCategories(const wxString& current, int itemKind, const CCollectionData* collection)
{
    m_completion = new CAutoCompleteEdit;
    std::vector<wxString> texts;
    for (unsigned id = kIdsFirstCategory; id <= kIdsLastCategory; ++id)
        texts.push_back(CLangString(id).GetText());
    texts.push_back(current);
    AttachCompletion(*m_completion, m_category, texts);
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    m_category->ChangeValue(current);
    m_completion->AddStrings(AttachmentCategoriesInUse(collection, itemKind));
}

wxString CAttachmentDlg::GetAttachmentTitle() const { return m_title->GetValue(); }

wxString CAttachmentDlg::GetLocation() const { return m_location->GetValue(); }

wxString CAttachmentDlg::GetCategory() const { return m_category->GetValue(); }

// Any text counts, even a single blank; whether the location can be opened shows only when Run is
// pressed.
void CAttachmentDlg::UpdateRunButton() { m_run->EnableWindow(!m_location->GetValue().empty()); }

void CAttachmentDlg::OnLocationChange(wxCommandEvent& event)
{
    UpdateRunButton();
    // Skipping lets the text control and other handlers see the event as well.
    event.Skip();
}

void CAttachmentDlg::OnLocationLeft(wxFocusEvent& event)
{
    // a file name, not an address: the text stays as typed
    UpdateRunButton();
    event.Skip();
}

void CAttachmentDlg::OnRun(wxCommandEvent&)
{
    // The copy with the fields as they stand: an inserted file opens with its own bytes under
    // the name typed here, a link with the path typed here.
    CAttachment shown(m_attachment);
    shown.SetTitle(GetAttachmentTitle());
    shown.SetUrl(GetLocation());
    // Open's result goes straight to the user. The copy is then dropped, so m_attachment keeps its
    // first title and location however often Run is pressed.
    ShowUserMessage(shown.Open());
}

} // namespace vr
