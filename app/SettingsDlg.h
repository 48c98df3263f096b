#pragma once
// View > Settings: the program-wide settings, one page at a time chosen in a tree, under a
// banner naming the shown page. OK lets every page take its values and write them, in table
// order; Cancel writes none. The dialog opens on the page shown at the last OK of this run and
// where it was last closed.
#include "app/SettingsPages.h"
#include "controls/WindowPlacement.h"

#include <wx/dialog.h>
#include <wx/treebase.h>

#include <array>

class wxTreeCtrl;
class wxTreeEvent;

namespace vr {

class CImageButton;
class CSideBanner;

class CSettingsDlg : public wxDialog
{
public:
    explicit CSettingsDlg(wxWindow* parent);
    // Keeps where the dialog was ("DlgSettings" x/y), after OK and after Cancel alike.
    ~CSettingsDlg() override;

    // What the opener must reload after OK.
    bool ListColorsChanged() const { return m_listColors; }
    bool MenuChanged() const { return m_menu; }

    // The page of a table index; null for a page that is not listed.
    CSettingsPage* GetPage(int index) const { return m_pages.at(index); }
    // The index of the shown page.
    int GetShownPage() const { return m_shown; }
    // Shows the page as choosing it in the tree does.
    void SelectPage(int index);
    // The help topic of the page selected in the tree, as F1 and Help open it.
    wxString GetHelpTopic() const;

    wxTreeCtrl* GetTree() const { return m_tree; }
    CSideBanner* GetBanner() const { return m_banner; }
    CImageButton* GetOkButton() const { return m_ok; }
    CImageButton* GetCancelButton() const { return m_cancel; }
    CImageButton* GetHelpButton() const { return m_help; }

    // The page the next opening shows; it lives for the run only.
    static int RememberedPage();
    static void ForgetRememberedPage();

private:
    void OnTreeSelChanged(wxTreeEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnHelp();
    void ShowPage(int index);
    int PageOfItem(const wxTreeItemId& item) const;

    wxTreeCtrl* m_tree = nullptr;
    CSideBanner* m_banner = nullptr;
    CImageButton* m_ok = nullptr;
    CImageButton* m_cancel = nullptr;
    CImageButton* m_help = nullptr;
    std::array<CSettingsPage*, kSettingsPageCount> m_pages{};
    std::array<wxTreeItemId, kSettingsPageCount> m_items{};
    int m_shown = -1;
    bool m_listColors = false;
    bool m_menu = false;
    CWindowPlacement m_placement;
};

// Runs the dialog over `parent`; true after OK, with what must be reloaded.
bool RunSettingsDialog(wxWindow* parent, bool& listColors, bool& menu);

} // namespace vr
