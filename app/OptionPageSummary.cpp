/*
 * Gathers the facts about the collection's file and contents once, when the page is built, and
 * lets the user edit the title, owner, comments and password. The password buttons work on
 * m_passwordText, the page's own copy of the encoded text, and UpdatePasswordButtons follows that
 * copy after each change. Apply carries the copy and the three editable texts to the collection,
 * so a password set or removed here takes effect only then.
 */
#include "app/OptionPageSummary.h"

#include "app/PasswordDlg.h"
#include "app/TamDoc.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "controls/ImageButton.h"
#include "controls/MenuHyperlink.h"
#include "document/PasswordText.h"
#include "controls/AppIcons.h"
#include "controls/ControlTexts.h"
#include "model/CollectionData.h"
#include "model/Container.h"

#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

namespace {

constexpr int kGap = 6;
constexpr wxWindowID kFolderId = 1201;
constexpr wxWindowID kSetPasswordId = 1095;
constexpr wxWindowID kRemovePasswordId = 1097;

// A label and its field in a two-column grid.
wxTextCtrl* AddRow(wxWindow* parent, wxFlexGridSizer* grid, unsigned label, const wxString& value, long style)
{
    // A multi-line field has its label at the top, 3 pixels down to meet the first line of text;
    // otherwise the label is centred and the 3 has no effect, as no border side is named. The
    // casts are there because the two flags belong to different enums.
    grid->Add(new wxStaticText(parent, wxID_ANY, CLangString(label).GetText()), 0,
              (style & wxTE_MULTILINE) ? int(wxTOP) : int(wxALIGN_CENTER_VERTICAL), 3);
    auto* field = new wxTextCtrl(parent, wxID_ANY, value, wxDefaultPosition,
                                 (style & wxTE_MULTILINE) ? wxSize(-1, 70) : wxDefaultSize, style);
    grid->Add(field, 1, wxEXPAND);
    return field;
}

} // namespace

// With 120 collectibles all in statistics the text is "120"; with 118 of them in statistics it is
// "118 (120)".
wxString COptionPageSummary::CollectiblesText(size_t inStatistics, size_t all)
{
    return inStatistics == all ? wxString::Format(wxS("%zu"), inStatistics)
                               : wxString::Format(wxS("%zu (%zu)"), inStatistics, all);
}

wxString COptionPageSummary::ImagesText(size_t images, size_t linked)
{
    if (linked == 0)
        return wxString::Format(wxS("%zu"), images);
    // "%s (%s linked)": the pictures, then the linked ones among them
    constexpr unsigned kIdsLinkedImages = 64199;
    // The pattern takes strings, so both numbers are formatted first, and their order must match
    // it: 40 pictures with 3 linked give "40 (3 linked)".
    return WholeLangTextWith(kIdsLinkedImages, {wxString::Format(wxS("%zu"), images), wxString::Format(wxS("%zu"), linked)});
}

COptionPageSummary::COptionPageSummary(wxWindow* parent, CTamDoc& doc) : COptionPage(parent, doc)
{
    CCollectionData& collection = GetCollection();
    // From here on the dialogs compare with and replace this copy, not the collection's text.
    m_passwordText = collection.GetPasswordText();

    // the file: a collection never saved has no path, and shows 0 bytes and no times
    const wxString path = doc.GetDocumentSaved() ? doc.GetFilename() : wxString();
    // The slash stays with the folder: "/data/coins.x" gives "/data/" and "coins.x". Without a
    // slash the whole path counts as the file name and the folder is empty, which also hides the
    // link below.
    const size_t slash = path.find_last_of(wxS('/'));
    m_folderText = slash == wxString::npos ? wxString() : path.Left(slash + 1);
    const wxString fileName = slash == wxString::npos ? path : path.Mid(slash + 1);
    uint64_t bytes = 0;
    wxString created;
    wxString changed;
    const wxFileName file(path);
    // A file that was saved once but is no longer there is treated like one never saved: 0 bytes
    // and empty times.
    if (!path.empty() && file.FileExists()) {
        const wxULongLong size = file.GetSize();
        // GetSize reports failure with wxInvalidSize, which must not be shown as a size; `bytes`
        // then stays 0.
        if (size != wxInvalidSize)
            bytes = size.GetValue();
        wxDateTime modification;
        wxDateTime creation;
        // The first argument is the access time, which the page does not show, hence the null
        // pointer.
        if (file.GetTimes(nullptr, &modification, &creation)) {
            created = FormatFileTime(creation.GetTicks());
            changed = FormatFileTime(modification.GetTicks());
        }
    }

    // The container of all items gives the totals; the count for statistics comes from the
    // collection itself and may be smaller.
    const CContainer* all = collection.GetAllItems();
    const wxString collectibles = CollectiblesText(collection.GetStatisticsItemCount(), all->GetCount());
    const wxString images = ImagesText(all->GetImageCount(), all->GetLinkedImageCount());

    // the file's facts
    auto* fileBox = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(12605).GetText());
    wxWindow* fileParent = fileBox->GetStaticBox();
    auto* fileGrid = new wxFlexGridSizer(2, kGap, kGap);
    fileGrid->AddGrowableCol(1);
    // This row is built by hand because AddRow makes a text field, and the folder is a link.
    fileGrid->Add(new wxStaticText(fileParent, wxID_ANY, CLangString(12606).GetText()), 0, wxALIGN_CENTER_VERTICAL);
    // wx's link wants a text: a collection never saved shows none
    m_folder = new CMenuHyperlink(fileParent, kFolderId, m_folderText.empty() ? wxString(wxS("-")) : m_folderText,
                                  m_folderText);
    m_folder->Show(!m_folderText.empty());
    fileGrid->Add(m_folder, 1, wxEXPAND);
    // Read-only rows are for display and copying; Apply never reads them back.
    m_fileName = AddRow(fileParent, fileGrid, 12607, fileName, wxTE_READONLY);
    m_size = AddRow(fileParent, fileGrid, 12608, FormatFileSize(bytes), wxTE_READONLY);
    m_created = AddRow(fileParent, fileGrid, 12609, created, wxTE_READONLY);
    m_changed = AddRow(fileParent, fileGrid, 12610, changed, wxTE_READONLY);
    fileBox->Add(fileGrid, 1, wxEXPAND | wxALL, kGap);

    // the collection's texts and counts
    auto* docBox = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(12611).GetText());
    wxWindow* docParent = docBox->GetStaticBox();
    auto* docGrid = new wxFlexGridSizer(2, kGap, kGap);
    docGrid->AddGrowableCol(1);
    // The style 0 makes these single-line fields editable. The title, owner and comments are the
    // texts Apply compares.
    m_title = AddRow(docParent, docGrid, 12612, collection.GetTitle(), 0);
    m_owner = AddRow(docParent, docGrid, 12613, collection.GetOwner(), 0);
    m_comments = AddRow(docParent, docGrid, 12616, collection.GetComments(), wxTE_MULTILINE);
    m_collectibles = AddRow(docParent, docGrid, 12614, collectibles, wxTE_READONLY);
    m_images = AddRow(docParent, docGrid, 12615, images, wxTE_READONLY);
    docBox->Add(docGrid, 1, wxEXPAND | wxALL, kGap);

    // the password
    auto* passwordBox = new wxStaticBoxSizer(wxHORIZONTAL, this, CLangString(12617).GetText());
    wxWindow* passwordParent = passwordBox->GetStaticBox();
    m_setPassword = new CImageButton(passwordParent, kSetPasswordId, CLangString(12077).GetText());
    m_setPassword->SetIcon(DrawToolPicture(Emblem::Document, Badge::Add, 16),
                           DrawToolPicture(Emblem::Document, Badge::None, 16), false);
    m_removePassword = new CImageButton(passwordParent, kRemovePasswordId, CLangString(12076).GetText());
    m_removePassword->SetIcon(DrawToolPicture(Emblem::Document, Badge::Delete, 16),
                              DrawToolPicture(Emblem::Document, Badge::None, 16), false);
    // A common minimum size keeps the two buttons alike although their captions differ in length.
    for (CImageButton* button : {m_setPassword, m_removePassword})
        button->SetMinSize(wxSize(150, 28));
    passwordBox->Add(m_setPassword, 0, wxALL, kGap);
    passwordBox->Add(m_removePassword, 0, wxALL, kGap);
    m_setPassword->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetPassword(); });
    m_removePassword->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemovePassword(); });
    // Both buttons must exist by now, since the method uses each of them.
    UpdatePasswordButtons();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(fileBox, 0, wxEXPAND | wxALL, kGap);
    sizer->Add(docBox, 1, wxEXPAND | wxLEFT | wxRIGHT, kGap);
    sizer->Add(passwordBox, 0, wxEXPAND | wxALL, kGap);
    SetSizer(sizer);
}

// Exactly one button is enabled at a time: a password can be set only when there is none, so
// changing it means removing the old one first.
void COptionPageSummary::UpdatePasswordButtons()
{
    m_setPassword->EnableWindow(m_passwordText.empty());
    m_removePassword->EnableWindow(!m_passwordText.empty());
}

// The dialog gets the title and owner as they stand in the fields, edited or not, rather than the
// stored ones. Cancelling leaves the copy as it was.
void COptionPageSummary::SetPassword()
{
    CPasswordDlg dialog(this, CLangString(12619).GetText(), CLangString(12620).GetText(), m_title->GetValue(),
                        m_owner->GetValue());
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_passwordText = EncodePasswordText(dialog.GetPassword());
    UpdatePasswordButtons();
}

// Asks for the current password and clears the copy only when it matches. Cancelling the dialog,
// or declining another try, leaves the password in place.
void COptionPageSummary::RemovePassword()
{
    // as often as the user tries again after a wrong one
    for (;;) {
        CPasswordDlg dialog(this, CLangString(12621).GetText(), CLangString(12622).GetText(), m_title->GetValue(),
                            m_owner->GetValue());
        if (dialog.ShowModal() != wxID_OK)
            return;
        // The encoded forms are compared, so no decoding is needed; this relies on
        // EncodePasswordText giving the same text for the same password.
        if (EncodePasswordText(dialog.GetPassword()) == m_passwordText) {
            m_passwordText.clear();
            UpdatePasswordButtons();
            return;
        }
        if (!CPasswordDialogPrompt(this, m_title->GetValue(), m_owner->GetValue()).AskRetry())
            return;
    }
}

// Returns true when at least one text differed. Each comparison is evaluated whatever came before,
// since |= does not stop early, so all four texts get their turn.
bool COptionPageSummary::Apply()
{
    CCollectionData& collection = GetCollection();
    bool changed = false;
    changed |= AssignIfDifferent(collection.GetComments(), m_comments->GetValue(),
                                 [&](const wxString& text) { collection.SetComments(text); });
    changed |= AssignIfDifferent(collection.GetOwner(), m_owner->GetValue(),
                                 [&](const wxString& text) { collection.SetOwner(text); });
    changed |= AssignIfDifferent(collection.GetPasswordText(), m_passwordText,
                                 [&](const wxString& text) { collection.SetPasswordText(text); });
    // a structure load leaves no root container: this makes one again
    CContainer* root = collection.GetRootContainer();
    // The title is kept as the root container's name, so it is compared and set there and not on
    // the collection.
    changed |= AssignIfDifferent(root->GetName(), m_title->GetValue(), [&](const wxString& text) { root->SetName(text); });
    return changed;
}

} // namespace vr
