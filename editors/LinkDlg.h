#pragma once
// "Link properties": the title, the location (with a button that opens it) and the category of
// one web link. The category offers the built-in ones and those already in use for objects of
// the same type. Leaving the location completes a typed address ("example.org" becomes
// "http://example.org").
#include "model/WebLink.h"

#include <wx/dialog.h>

#include <memory>

class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace vr {

class CAutoCompleteEdit;
class CCollectionLists;
class CImageButton;
class CSideBanner;

class CLinkDlg : public wxDialog
{
public:
    enum
    {
        kTitleId = 1002,
        kLocationId = 1185,
        kOpenId = 1407,
        kCategoryId = 1490,
        kTitleLabelId = 1216,
        kLocationLabelId = 1047,
        kCategoryLabelId = 1300,
    };

    // The link's values in the fields; `collection` (may be null) and `itemKind` (a catalogue
    // object's kind, 0 for none) give the categories in use, `pageList` (may be null) more.
    CLinkDlg(wxWindow* parent, const CWebLink& link, const CCollectionLists* collection, int itemKind,
             const CWebLinks* pageList);
    ~CLinkDlg() override;

    // The fields as they are: title, location and the category's text.
    CWebLink GetLink() const;

    wxTextCtrl* GetTitleEdit() const { return m_title; }
    wxTextCtrl* GetLocationEdit() const { return m_location; }
    wxComboBox* GetCategoryBox() const { return m_category; }
    CAutoCompleteEdit* GetCategoryCompletion() const { return m_completion.get(); }
    CImageButton* GetOpenButton() const { return m_open; }
    CSideBanner* GetBanner() const { return m_banner; }

    // Leaving the location: a typed address is completed, and the open button follows.
    void LocationLeft();

    // The open button's pictures.
    static wxBitmap OpenPicture(bool hover);

private:
    void UpdateOpenButton();
    void OnLocationKillFocus(wxFocusEvent& event);
    void OnLocationChanged(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);

    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_location = nullptr;
    wxComboBox* m_category = nullptr;
    std::unique_ptr<CAutoCompleteEdit> m_completion;
    CImageButton* m_open = nullptr;
    CImageButton* m_ok = nullptr;
    CImageButton* m_cancel = nullptr;
    CSideBanner* m_banner = nullptr;
};

} // namespace vr
