#pragma once
// Collection > Options: the options that travel with the collection's file, one tab per page
// (Summary, General, Fields for a custom collection, Custom Fields, and Web account while the web
// account is on). OK runs the OK processing of the pages that were shown; the Fields page acts
// at once, so Cancel does not undo it. The sheet opens on the tab shown when it last closed in
// this run, where it was last closed.
#include "app/OptionPage.h"
#include "mainwnd/OptionsPages.h"
#include "controls/WindowPlacement.h"

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include <vector>

namespace vr {

class CImageButton;
class CTamDoc;

class CPropertySheetOptionDlg : public wxPropertySheetDialog
{
public:
    // `startPage` other than 0 is shown first (and remembered); 0 shows the remembered tab.
    CPropertySheetOptionDlg(wxWindow* parent, CTamDoc& doc, int startPage, bool withWebAccount);
    // Remembers the shown tab and keeps where the sheet was ("DlgOptions" x/y), after OK and
    // after Cancel alike.
    ~CPropertySheetOptionDlg() override;

    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    // The page in the sheet, or null when the sheet has no such tab.
    COptionPage* GetPage(OptionsPage page) const;
    // The tab's caption as the interface language gives it, "&" included.
    const wxString& GetTabCaption(int index) const { return m_tabs.at(index).caption; }
    int GetActiveTab() const;
    // Shows the tab as clicking it does.
    void SelectTab(int index);
    // Whether the tab has been shown since the sheet opened.
    bool WasShown(int index) const { return m_tabs.at(index).page->WasShown(); }
    // The help topic of the shown tab, as F1 opens it.
    wxString GetHelpTopic() const;
    // The tab whose caption has "&" before the letter; -1 when none has.
    int FindMnemonicTab(wxChar letter) const;

    CImageButton* GetOkButton() const { return m_ok; }
    CImageButton* GetCancelButton() const { return m_cancel; }

    // After the sheet closed with `result`: the after-OK work of every page, then what the
    // collection went through.
    OptionsOutcome Finish(int result);

    // The tab the next opening shows; it lives for the run only.
    static int RememberedPage();
    static void ForgetRememberedPage();

private:
    struct Tab
    {
        OptionsPage which;
        COptionPage* page;
        wxString caption;
        int image;
        const wxChar* topic;
    };

    void AddTab(OptionsPage which, COptionPage* page, const wxString& caption, int image, const wxChar* topic);
    void OnOk(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void NoteShown();

    std::vector<Tab> m_tabs;
    CImageButton* m_ok = nullptr;
    CImageButton* m_cancel = nullptr;
    CWindowPlacement m_placement;
};

// Runs the sheet over `parent` on the document; what its closing did.
OptionsOutcome RunOptionsSheet(wxWindow* parent, CTamDoc& doc, int startPage, bool withWebAccount);

} // namespace vr
