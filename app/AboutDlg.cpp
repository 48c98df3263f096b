/*
 * Builds the About dialog and fills its two list tabs on demand. A click on a tab, or Alt with the
 * tab's letter through OnKey, ends in SelectTab, which calls FillCredits or FillLanguages; these
 * gather the rows and hand them to CAboutList, a virtual list that keeps the rows and gives out
 * cell texts as it is drawn. The constructor has to create the lists before a tab can be selected,
 * and it shows the general tab first, so neither list is filled until its tab is opened.
 */
#include "app/AboutDlg.h"

#include "app/AboutCredits.h"
#include "base/LangString.h"
#include "base/LanguageFileInfo.h"
#include "base/ProductContact.h"
#include "base/ProgramDir.h"
#include "base/VersionInfo.h"
#include "controls/ControlTexts.h"
#include "controls/ImageButton.h"
#include "controls/MenuHyperlink.h"
#include "controls/SideBanner.h"
#include "controls/SmallStatics.h"
#include "document/HelpTopics.h"
#include "controls/AppIcons.h"
#include "mainwnd/ColorListCtrl.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"

#include <wx/iconbndl.h>
#include <wx/listbase.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace vr {

namespace {

constexpr const wxChar* kDocumentFormat = wxS("v.3.62");
constexpr unsigned kIdsVersion = 64147;        // the program's version
constexpr unsigned kIdsDocumentFormat = 64148; // the document format's
constexpr int kTextMargin = 10;
// Room for the credit lines without scrolling sideways on most screens.
constexpr int kListWidth = 560;
constexpr int kListHeight = 200;
// as the OK buttons of the other dialogs
const wxSize kButtonSize(90, 28);

// A tab's text as the strip shows it: three blanks after the string.
wxString TabText(int tab) { return CLangString(CAboutDlg::kFirstTabTextId + tab).GetText() + wxS("   "); }

} // namespace

// The rows of a tab, drawn with the program's list colours; no header.
class CAboutList : public CColorListCtrl
{
public:
    // Takes at most four columns, the number of captions below. The width of 1 is only a start, as
    // SetRows fits the columns to their texts.
    CAboutList(wxWindow* parent, int columns)
    {
        Create(parent, wxID_ANY, wxDefaultPosition, wxSize(kListWidth, kListHeight));
        ShowHeader(false);
        EnableGridLines(true);
        // captions nobody sees, as the list has no header
        static const wxChar* const kCaptions[] = {wxS("L"), wxS("V"), wxS("P"), wxS("T")};
        for (int c = 0; c < columns; ++c)
            InsertColumn(c, columns == 1 ? wxString() : wxString(kCaptions[c]),
                         columns > 1 && c == 2 ? wxLIST_FORMAT_CENTRE : wxLIST_FORMAT_LEFT, 1);
    }

    void SetRows(std::vector<std::vector<wxString>> rows)
    {
        // The order matters: the rows must be in place before the count is set, because the list
        // fetches its texts from m_rows by row number, and the columns are fitted last, when there
        // are texts to measure. Drawing is held back meanwhile so that no half-filled state shows.
        SetRedraw(false);
        m_rows = std::move(rows);
        SetVirtualCount(static_cast<long>(m_rows.size()));
        SelectRow(0);
        for (int c = 0; c < GetColumnCount(); ++c)
            OnFitColumn(c);
        SetRedraw(true);
        RefreshRows();
    }
    const std::vector<std::vector<wxString>>& GetRows() const { return m_rows; }

protected:
    wxString OnGetItemText(long row, int column) const override
    {
        // A row or column outside the stored data gives an empty cell, so rows may be shorter than
        // the number of columns.
        if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
            return wxString();
        const std::vector<wxString>& cells = m_rows[static_cast<size_t>(row)];
        return column >= 0 && static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)]
                                                                          : wxString();
    }

private:
    std::vector<std::vector<wxString>> m_rows;
};

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, CLangString(12100).GetText(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    SetIcons(DrawProgramIcons());
    auto* top = new wxBoxSizer(wxVERTICAL);

    m_tabs = new wxNotebook(this, wxID_ANY);
    auto* general = new wxPanel(m_tabs);
    auto* generalRows = new wxBoxSizer(wxVERTICAL);
    m_copyright = new CCenteredTextStatic(general, wxID_ANY, CVersionInfo::Program().GetString(wxS("LegalCopyright")));
    m_webLink = new CMenuHyperlink(general, wxID_ANY, kProductWebSite, kProductWebSite);
    m_webLink->SetToolTip(CLangString(12084).GetText());
    m_mailLink = new CMenuHyperlink(general, wxID_ANY, kProductSupportMail,
                                    wxString(wxS("mailto:")) + kProductSupportMail);
    m_mailLink->SetToolTip(CLangString(12085).GetText());
    // wide enough for the line as it stands (the control wraps at its width), two lines high
    const wxSize line = m_copyright->GetBestSize();
    // A line measured at 300 by 16, for example, gets a minimum of 310 by 32.
    m_copyright->SetMinSize(wxSize(line.x + kTextMargin, 2 * line.y));
    generalRows->AddStretchSpacer();
    generalRows->Add(m_copyright, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, kTextMargin);
    generalRows->Add(m_webLink, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, kTextMargin / 2);
    generalRows->Add(m_mailLink, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, kTextMargin / 2);
    generalRows->AddStretchSpacer();
    general->SetSizer(generalRows);
    m_tabs->AddPage(general, TabText(kGeneralTab), true);

    // Puts a list alone on a new page and stores it through the reference in m_credits or
    // m_languages, which SelectTab and GetList rely on.
    auto listPage = [this](int tab, int columns, CAboutList*& list) {
        auto* page = new wxPanel(m_tabs);
        list = new CAboutList(page, columns);
        auto* rows = new wxBoxSizer(wxVERTICAL);
        rows->Add(list, 1, wxEXPAND);
        page->SetSizer(rows);
        m_tabs->AddPage(page, TabText(tab));
    };
    listPage(kCreditsTab, 1, m_credits);
    listPage(kLanguagesTab, 4, m_languages);
    // Bound after both lists exist, since the handler fills them. Notebook events travel up from
    // child windows, so the sender is checked; Skip leaves the event to the toolkit's own handling
    // as well.
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        if (event.GetEventObject() == m_tabs)
            SelectTab(event.GetSelection());
        event.Skip();
    });
    top->Add(m_tabs, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kTextMargin);

    m_ok = NewOkButton(this);
    m_ok->SetMinSize(kButtonSize);
    // the only button: Enter and Escape both close the box
    SetAffirmativeId(wxID_OK);
    // Escape normally looks for a Cancel button, which this dialog lacks, so it is pointed at OK.
    SetEscapeId(wxID_OK);
    top->Add(m_ok, 0, wxALIGN_RIGHT | wxALL, kTextMargin);
    SetSizerAndFit(top);

    m_banner = new CSideBanner;
    NewGUI_ConfigSideBanner(m_banner, this);
    m_banner->SetIcon(DrawProgramIcons().GetIcon(32, wxIconBundle::FALLBACK_NEAREST_LARGER));
    m_banner->SetTitle(wxS("Vandrel"));
    m_banner->SetCaption(WholeLangTextWith(kIdsVersion, CVersionInfo::Program().GetProductVersion()));
    m_banner->SetNote(WholeLangTextWith(kIdsDocumentFormat, kDocumentFormat));
    // Fits the dialog a second time, now that the banner has its texts.
    top->SetSizeHints(this);

    // The hook sees a key before the control with the focus does, so F1 and the tab letters work
    // wherever the focus is.
    Bind(wxEVT_CHAR_HOOK, &CAboutDlg::OnKey, this);
    EnableEnhancedDrag(this);
    m_ok->SetFocus();
    CentreOnParent();
}

int CAboutDlg::GetTab() const { return m_tabs->GetSelection(); }

void CAboutDlg::SelectTab(int tab)
{
    // Numbers outside the tabs are ignored, among them the -1 that stands for no selection.
    if (tab < 0 || tab >= kTabCount)
        return;
    // ChangeSelection sends no page-changed event, unlike SetSelection; with an event the handler
    // would call back here and the list would be filled twice. After a click the page is already
    // the current one and only the filling remains.
    if (m_tabs->GetSelection() != tab)
        m_tabs->ChangeSelection(static_cast<size_t>(tab));
    // each showing reads afresh, as the language files may have changed meanwhile
    if (tab == kCreditsTab)
        FillCredits();
    else if (tab == kLanguagesTab)
        FillLanguages();
}

int CAboutDlg::TabOfMnemonic(int keyCode)
{
    // Control keys, the space and codes beyond 0xFFFF are no letters to look for.
    if (keyCode <= 32 || keyCode > 0xFFFF)
        return -1;
    // Both sides are upper-cased, so the case of the key does not matter: for the key "c" the text
    // sought is "&C", which a tab named "&Credits" contains as "&CREDITS". If two tabs share a
    // letter, the one further left wins.
    const wxString mnemonic = wxString(wxS("&")) + wxString(static_cast<wxChar>(wxToupper(keyCode)));
    for (int tab = 0; tab < kTabCount; ++tab)
        if (TabText(tab).Upper().Contains(mnemonic))
            return tab;
    return -1;
}

wxString CAboutDlg::GetHelpTopic() const
{
    return GetTab() == kLanguagesTab ? kHelpTopicLanguages : kHelpTopicMain;
}

CColorListCtrl* CAboutDlg::GetList(int tab) const
{
    if (tab == kCreditsTab)
        return m_credits;
    return tab == kLanguagesTab ? m_languages : nullptr;
}

const std::vector<std::vector<wxString>>& CAboutDlg::GetRows(int tab) const
{
    // Static because a reference to it is returned for tabs without a list. For the other tabs the
    // reference is to the list's own rows, whose contents change at the next filling.
    static const std::vector<std::vector<wxString>> kNone;
    if (tab == kCreditsTab)
        return m_credits->GetRows();
    return tab == kLanguagesTab ? m_languages->GetRows() : kNone;
}

void CAboutDlg::OnKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_F1 && event.GetModifiers() == wxMOD_NONE) {
        ShowHelpTopic(GetHelpTopic());
        return;
    }
    // GTK's tab strip drops the "&" of a tab's text: Alt with the letter is matched here
    if (event.GetModifiers() == wxMOD_ALT) {
        if (const int tab = TabOfMnemonic(event.GetKeyCode()); tab >= 0) {
            SelectTab(tab);
            return;
        }
    }
    // Keys not used here must be passed on, or Enter, Escape and the arrow keys would never reach
    // the dialog and its controls.
    event.Skip();
}

void CAboutDlg::FillCredits()
{
    std::vector<std::vector<wxString>> rows;
    // Each credit becomes a row of one cell, to match the single column of this list.
    for (const LibraryCredit& credit : GetLibraryCredits())
        rows.push_back({credit.Text()});
    m_credits->SetRows(std::move(rows));
}

void CAboutDlg::FillLanguages()
{
    // Stays until the function returns, so it covers reading each file as well as fitting the
    // columns.
    wxBusyCursor wait;
    std::vector<std::vector<wxString>> rows;
    for (const wxString& path : FindLanguageFiles(GetProgramDir() + wxS("Lng"))) {
        // The cells go in the order of the four columns: title, version, completeness, which is
        // the centred one, and author.
        const LanguageFileRow row = ReadLanguageFileRow(path);
        rows.push_back({row.title, row.version, row.completeness, row.author});
    }
    m_languages->SetRows(std::move(rows));
}

void ShowAboutBox(wxWindow* parent)
{
    // The dialog lives on the stack and is gone on return, so each call builds a new one that
    // starts at the general tab.
    CAboutDlg dialog(parent);
    dialog.ShowModal();
}

} // namespace vr
