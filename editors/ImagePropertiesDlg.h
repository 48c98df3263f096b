#pragma once
// "Image properties": the title, file name, type of view, comments and copyright of one picture,
// with its specimen and sample flags; View EXIF for a JPEG picture. The dialog edits a copy of
// the fields and never the picture itself. The type suggests the built-in views and every view
// the collection's pictures already use.
#include "model/ItemImage.h"

#include <wx/dialog.h>

#include <memory>
#include <vector>

class wxCheckBox;
class wxComboBox;
class wxTextCtrl;

namespace vr {

class CAutoCompleteEdit;
class CCollectionLists;
class CImageButton;
class CSideBanner;

class CImagePropertiesDlg : public wxDialog
{
public:
    enum
    {
        kTitleId = 1002,
        kCommentsId = 1010,
        kUrlId = 1020,
        kSpecimenId = 1100,
        kSampleId = 1110,
        kCopyrightsId = 1186,
        kExifId = 1414,
        kTypeId = 1485,
        kUrlLabelId = 1047,
        kTitleLabelId = 1216,
        kTypeLabelId = 1204,
        kCommentsLabelId = 1034,
        kCopyrightsLabelId = 1341,
    };

    // `ownerTitle` names the object the picture belongs to (may be empty); a contact's picture
    // gets the contact's banner picture. `image` (may be null) answers View EXIF; `collection`
    // (may be null) gives the views in use.
    CImagePropertiesDlg(wxWindow* parent, const CImageProperties& fields, const wxString& ownerTitle,
                        bool ownerIsContact, const CItemImage* image, const CCollectionLists* collection);
    ~CImagePropertiesDlg() override;

    // The fields as they stand; the type is the text of its field, typed or chosen.
    CImageProperties GetFields() const;

    // "owner: title", or the title alone without an owner.
    static wxString Caption(const wxString& ownerTitle, const wxString& imageTitle);
    // The type's suggestions, each once: none, the built-in views, the current one, then the views
    // of the pictures of every country, currency, quality grade and contact, then of every
    // collectible.
    static std::vector<wxString> ViewCandidates(const CCollectionLists* collection, const wxString& current);
    // The banner's picture: a person for a contact's picture, else a framed picture.
    static wxBitmap BannerPicture(bool contact);

    wxTextCtrl* GetTitleEdit() const { return m_title; }
    wxTextCtrl* GetUrlEdit() const { return m_url; }
    wxComboBox* GetTypeBox() const { return m_type; }
    wxTextCtrl* GetCommentsEdit() const { return m_comments; }
    wxTextCtrl* GetCopyrightsEdit() const { return m_copyrights; }
    wxCheckBox* GetSpecimenBox() const { return m_specimen; }
    wxCheckBox* GetSampleBox() const { return m_sample; }
    CImageButton* GetExifButton() const { return m_exif; }
    CSideBanner* GetBanner() const { return m_banner; }
    bool HasContactBanner() const { return m_contact; }

private:
    void OnExif(wxCommandEvent& event);

    const CItemImage* m_image;
    bool m_contact;
    wxTextCtrl* m_url = nullptr;
    wxTextCtrl* m_title = nullptr;
    wxComboBox* m_type = nullptr;
    std::unique_ptr<CAutoCompleteEdit> m_completion;
    wxCheckBox* m_specimen = nullptr;
    wxCheckBox* m_sample = nullptr;
    wxTextCtrl* m_comments = nullptr;
    wxTextCtrl* m_copyrights = nullptr;
    CImageButton* m_exif = nullptr;
    CSideBanner* m_banner = nullptr;
};

// Makes the program's windows answer the picture seams: this dialog for the properties, the
// desktop's file choosers (over the active window) and the clipboard. Off again with
// SetPictureUi(nullptr) and SetPictureClipboard(nullptr).
void InstallPictureUi();

} // namespace vr
