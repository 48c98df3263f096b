#pragma once
// Help > About: a banner with the program's name, version and document format over three tabs,
// the copyright and the addresses of the web site and of the support, the libraries the program
// is built with, and the interface languages found in the "Lng" folder.
#include <wx/dialog.h>

#include <vector>

class wxNotebook;

namespace vr {

class CAboutList;
class CCenteredTextStatic;
class CColorListCtrl;
class CImageButton;
class CMenuHyperlink;
class CSideBanner;

class CAboutDlg : public wxDialog
{
public:
    enum Tab { kGeneralTab, kCreditsTab, kLanguagesTab, kTabCount };
    // the tabs' texts, one string each from this id on
    static constexpr unsigned kFirstTabTextId = 12103;

    explicit CAboutDlg(wxWindow* parent);

    // Shows the tab and (re)fills its list, as a click on the tab does.
    void SelectTab(int tab);
    int GetTab() const;
    // The tab whose text has "&" before the key's letter (upper-cased), else -1.
    static int TabOfMnemonic(int keyCode);
    // The help topic of the tab shown.
    wxString GetHelpTopic() const;

    wxNotebook* GetTabs() const { return m_tabs; }
    CSideBanner* GetBanner() const { return m_banner; }
    CImageButton* GetOkButton() const { return m_ok; }
    CCenteredTextStatic* GetCopyright() const { return m_copyright; }
    CMenuHyperlink* GetWebLink() const { return m_webLink; }
    CMenuHyperlink* GetMailLink() const { return m_mailLink; }
    // The list of a tab (null for the general tab) and the rows it shows.
    CColorListCtrl* GetList(int tab) const;
    const std::vector<std::vector<wxString>>& GetRows(int tab) const;

private:
    void OnKey(wxKeyEvent& event);
    void FillCredits();
    void FillLanguages();

    wxNotebook* m_tabs = nullptr;
    CSideBanner* m_banner = nullptr;
    CImageButton* m_ok = nullptr;
    CCenteredTextStatic* m_copyright = nullptr;
    CMenuHyperlink* m_webLink = nullptr;
    CMenuHyperlink* m_mailLink = nullptr;
    CAboutList* m_credits = nullptr;
    CAboutList* m_languages = nullptr;
};

// Runs the dialog over the parent.
void ShowAboutBox(wxWindow* parent);

} // namespace vr
