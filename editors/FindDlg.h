#pragma once
// Tools > Find: a keyword with its history (most recent first), where to look (the collectibles
// and the currency, country, quality-grade and contact lists) and whether case matters. The
// names of the reference entries are offered while typing but never enter the history. Find
// fills the search results, shows their node and closes; the typed word "-clear-history"
// empties the history instead. The dialog opens where it was closed, on a display there is.
#include "controls/DialogParent.h"
#include "document/FindSearch.h"

#include <wx/dialog.h>

#include <memory>

class wxCheckBox;
class wxComboBox;
class wxGauge;

namespace vr {

class CAutoCompleteEdit;
class CImageButton;
class CSideBanner;
class CTamDocCore;

class CFindDlg : public wxDialog
{
public:
    enum
    {
        kKeywordId = 1068,
        kCollectionId = 1070,
        kCurrenciesId = 1072,
        kCountriesId = 1074,
        kQualityId = 1076,
        kContactsId = 1079,
        kProgressId = 1081,
        kMatchCaseId = 1083,
        kKeywordLabelId = 1202,
        kOptionsId = 1203,
    };

    CFindDlg(wxWindow* parent, CTamDocCore& doc);
    // Keeps where the dialog was, however it closed.
    ~CFindDlg() override;

    // The choices as the boxes show them.
    FindScope GetScope() const;
    // Find as its button does: the search, or the history cleared.
    void RunFind();

    wxComboBox* GetKeywordBox() const { return m_keyword; }
    CAutoCompleteEdit* GetCompletion() const { return m_completion.get(); }
    wxCheckBox* GetScopeBox(int id) const;
    CImageButton* GetFindButton() const { return m_find; }
    CImageButton* GetCancelButton() const { return m_cancel; }
    wxGauge* GetProgress() const { return m_progress; }
    CSideBanner* GetBanner() const { return m_banner; }

private:
    void LoadHistory();
    void LoadHints();
    void UpdateFindButton();
    void ClearHistory();
    void OnFind(wxCommandEvent& event);
    void OnChanged(wxCommandEvent& event);

    CTamDocCore& m_doc;
    wxComboBox* m_keyword = nullptr;
    std::unique_ptr<CAutoCompleteEdit> m_completion;
    wxCheckBox* m_collection = nullptr;
    wxCheckBox* m_currencies = nullptr;
    wxCheckBox* m_countries = nullptr;
    wxCheckBox* m_quality = nullptr;
    wxCheckBox* m_contacts = nullptr;
    wxCheckBox* m_matchCase = nullptr;
    wxGauge* m_progress = nullptr;
    CImageButton* m_find = nullptr;
    CImageButton* m_cancel = nullptr;
    CSideBanner* m_banner = nullptr;
};

// Makes Tools > Find use this dialog, over `parent`.
void InstallFindDialog(DialogParent parent);

} // namespace vr
