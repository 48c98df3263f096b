#pragma once
// The barcode dialog: a keyboard-wedge scanner types the code into its one field while the
// cursor is there; OK hands the text back exactly as typed. The dialog opens where it was last
// closed.
#include <wx/dialog.h>

#include <vector>

class wxStaticText;
class wxTextCtrl;

namespace vr {

class CImageButton;
class CSideBanner;

// Where the dialog opens: the stored top-left corner, x at most 1000 and y at most 700, then
// moved so that the dialog lies wholly on the display area it overlaps (the first area when it
// overlaps none); `displays` are the displays' work areas, the primary one first.
wxPoint PlaceBarcodeDialog(const wxPoint& stored, const wxSize& size, const std::vector<wxRect>& displays);

class CBarcodeDlg : public wxDialog
{
public:
    enum
    {
        kLabelId = 1115,
        kBarcodeId = 1022,
    };

    CBarcodeDlg();

    // The field's text, untrimmed.
    wxString GetBarcode() const;
    void SetBarcode(const wxString& barcode);

    wxTextCtrl* GetBarcodeEdit() const { return m_edit; }
    wxStaticText* GetLabelText() const { return m_label; }
    CSideBanner* GetBanner() const { return m_banner; }
    CImageButton* GetOkButton() const { return m_ok; }
    CImageButton* GetCancelButton() const { return m_cancel; }

    // Closing by OK, Cancel or the title bar stores where the dialog is.
    bool Show(bool show = true) override;

private:
    void OnEnter(wxCommandEvent& event);

    wxStaticText* m_label = nullptr;
    wxTextCtrl* m_edit = nullptr;
    CImageButton* m_ok = nullptr;
    CImageButton* m_cancel = nullptr;
    CSideBanner* m_banner = nullptr;
};

} // namespace vr
