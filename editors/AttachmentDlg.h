#pragma once
// The properties of one attachment: title, file name or path and category; for a file kept in
// the document also its size. The dialog edits its own copy of the attachment, so Run opens
// what the user sees: an inserted file's own bytes (never a file of that name in the current
// folder), a link's path.
#include "model/Attachment.h"

#include <wx/dialog.h>

#include <vector>

class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace vr {

class CAutoCompleteEdit;
class CCollectionData;
class CImageButton;
class CSideBanner;

// The categories of the attachments every object of the kind holds in the collection, first
// come first, each once (collectibles for kind 1, then countries, currencies, grades and
// contacts); none for another kind or without a collection.
std::vector<wxString> AttachmentCategoriesInUse(const CCollectionData* collection, int itemKind);

// Makes the desktop's file chooser the one that choosing an attachment's file shows (over the
// active window); off again with SetAttachmentFileDialog(nullptr).
void InstallAttachmentFileChooser();

class CAttachmentDlg : public wxDialog
{
public:
    enum
    {
        kTitleId = 1002,
        kLocationId = 1185,
        kSizeId = 1186,
        kRunId = 1407,
        kCategoryId = 1490,
        kTitleLabelId = 1216,
        kLocationLabelId = 1047,
        kSizeLabelId = 1213,
        kCategoryLabelId = 1300,
    };

    // `itemKind` is the kind of the object the attachment belongs to: its categories in the
    // collection are offered.
    CAttachmentDlg(wxWindow* parent, const CAttachment& attachment, int itemKind, const CCollectionData* collection);
    ~CAttachmentDlg() override;

    // The fields as they stand (after OK: as confirmed).
    wxString GetAttachmentTitle() const;
    wxString GetLocation() const;
    wxString GetCategory() const;

    wxTextCtrl* GetTitleEdit() const { return m_title; }
    wxTextCtrl* GetLocationEdit() const { return m_location; }
    wxTextCtrl* GetSizeEdit() const { return m_size; }
    wxStaticText* GetSizeLabel() const { return m_sizeLabel; }
    wxComboBox* GetCategoryBox() const { return m_category; }
    CImageButton* GetRunButton() const { return m_run; }
    CSideBanner* GetBanner() const { return m_banner; }
    const CAutoCompleteEdit& GetCategoryCompletion() const { return *m_completion; }

private:
    void AddCategories(const wxString& current, int itemKind, const CCollectionData* collection);
    void UpdateRunButton();
    void OnLocationChange(wxCommandEvent& event);
    void OnLocationLeft(wxFocusEvent& event);
    void OnRun(wxCommandEvent& event);

    CAttachment m_attachment;
    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_location = nullptr;
    wxTextCtrl* m_size = nullptr;
    wxStaticText* m_sizeLabel = nullptr;
    wxComboBox* m_category = nullptr;
    CImageButton* m_run = nullptr;
    CSideBanner* m_banner = nullptr;
    CAutoCompleteEdit* m_completion = nullptr;
};

} // namespace vr
