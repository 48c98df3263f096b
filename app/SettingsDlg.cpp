#include "app/SettingsDlg.h"

#include "app/SettingsPage.h"
#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "editors/BannerDialog.h"
#include "document/HelpTopics.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"
#include "mainwnd/WindowSettings.h"

#include <wx/artprov.h>
#include <wx/iconbndl.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace vr {

namespace {

constexpr int kGap = 8;
constexpr int kTreeWidth = 190;
// the room right of the longest label of the tree
constexpr int kTreeMargin = 6;
constexpr wxWindowID kTreeId = 1124;
const wxSize kButtonSize(90, 28);

// The page shown at the last OK of this run.
int g_rememberedPage = 0;

} // namespace

int CSettingsDlg::RememberedPage() { return g_rememberedPage; }

void CSettingsDlg::ForgetRememberedPage() { g_rememberedPage = 0; }

CSettingsDlg::CSettingsDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, CLangString(12901).GetText(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    const auto& table = GetSettingsPageTable();
    m_tree = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxSize(kTreeWidth, -1),
                            wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_THEME);
    const wxTreeItemId root = m_tree->AddRoot(wxString());
    // the pages lie over one area: the sizer shows the one page that is not hidden
    auto* pageArea = new wxBoxSizer(wxVERTICAL);
    wxSize pageSize(440, 440);
    for (const SettingsPageRow& row : table) {
        if (!row.create)
            continue;
        CSettingsPage* page = row.create(this);
        m_pages[row.index] = page;
        page->Hide();
        pageArea->Add(page, 1, wxEXPAND);
        pageSize.IncTo(page->GetBestSize());
        // a child whose parent page is not listed goes to the root
        const wxTreeItemId parentItem = row.parent >= 0 && m_items[row.parent].IsOk() ? m_items[row.parent] : root;
        m_items[row.index] = m_tree->AppendItem(parentItem, GetSettingsPageLabel(row.index));
    }
    for (CSettingsPage* page : m_pages)
        if (page)
            page->SetMinSize(pageSize);
    for (const SettingsPageRow& row : table)
        if (m_items[row.index].IsOk() && m_tree->ItemHasChildren(m_items[row.index]))
            m_tree->Expand(m_items[row.index]);

    // the remembered page, or the first listed one when that page is not listed; shown before
    // the dialog takes its size, which the page area needs
    int first = g_rememberedPage;
    if (first < 0 || first >= kSettingsPageCount || !m_pages[first])
        first = static_cast<int>(std::find_if(m_pages.begin(), m_pages.end(), [](auto* p) { return p; }) - m_pages.begin());
    if (first < kSettingsPageCount) {
        m_shown = first;
        m_pages[first]->Show();
    }

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(m_tree, 0, wxEXPAND | wxRIGHT, kGap);
    middle->Add(pageArea, 1, wxEXPAND);

    m_banner = FrameBannerDialog(this, middle, kGap, kButtonSize, &m_ok, &m_cancel,
                                 DrawProgramIcons().GetIcon(32, wxIconBundle::FALLBACK_NEAREST_LARGER),
                                 CLangString(12901).GetText(), wxString());
    // Help at the left end of the OK and Cancel row
    m_help = new CImageButton(this, wxID_HELP, CLangString(12073).GetText());
    m_help->SetIcon(wxArtProvider::GetBitmap(wxART_HELP, wxART_BUTTON, wxSize(16, 16)), wxNullBitmap, false);
    const wxString helpTip = CLangString(12082).GetText();
    m_help->SetTooltipText(&helpTip);
    m_help->SetMinSize(kButtonSize);
    m_ok->GetContainingSizer()->Insert(0, m_help);
    m_help->MoveBeforeInTabOrder(m_ok);
    GetSizer()->SetSizeHints(this);
    // the tree as wide as its longest label ("Status / background color" under its parent),
    // measured once the tree has its height and every label its place
    int widest = 0;
    for (const wxTreeItemId& item : m_items) {
        wxRect label;
        if (item.IsOk() && m_tree->GetBoundingRect(item, label, true))
            widest = std::max(widest, label.GetRight() + 1);
    }
    if (const int missing = widest + kTreeMargin - m_tree->GetClientSize().x; missing > 0) {
        m_tree->SetMinSize(wxSize(m_tree->GetSize().x + missing, -1));
        GetSizer()->SetSizeHints(this);
    }

    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    m_ok->Bind(wxEVT_BUTTON, &CSettingsDlg::OnOk, this);
    m_help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHelp(); });
    // F1 opens the topic of the page shown now
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F1 && event.GetModifiers() == wxMOD_NONE)
            OnHelp();
        else
            event.Skip();
    });
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CSettingsDlg::OnTreeSelChanged, this);
    EnableEnhancedDrag(this);

    if (m_shown >= 0)
        SelectPage(m_shown);

    // where it was closed, brought onto a display there is now
    m_placement.Attach(this, false);
    m_placement.Place(FitRectOnDisplays(wxRect(SettingsDialogPosition(), GetSize())));
}

CSettingsDlg::~CSettingsDlg() { SetSettingsDialogPosition(m_placement.PlaceToStore().GetPosition()); }

void CSettingsDlg::SelectPage(int index)
{
    if (index < 0 || index >= kSettingsPageCount || !m_items[index].IsOk())
        return;
    if (m_tree->GetSelection() != m_items[index])
        m_tree->SelectItem(m_items[index]);
    // selecting in code may not tell the tree's handler
    ShowPage(index);
}

void CSettingsDlg::ShowPage(int index)
{
    m_banner->SetCaption(GetSettingsPageDescription(index));
    if (index == m_shown)
        return;
    if (m_shown >= 0)
        m_pages[m_shown]->Hide();
    m_shown = index;
    m_pages[index]->Show();
    Layout();
    m_pages[index]->Refresh();
}

int CSettingsDlg::PageOfItem(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return -1;
    const auto found = std::find(m_items.begin(), m_items.end(), item);
    return found != m_items.end() ? static_cast<int>(found - m_items.begin()) : -1;
}

void CSettingsDlg::OnTreeSelChanged(wxTreeEvent& event)
{
    const int index = PageOfItem(event.GetItem());
    if (index >= 0)
        ShowPage(index);
}

wxString CSettingsDlg::GetHelpTopic() const
{
    const int index = PageOfItem(m_tree->GetSelection());
    return index >= 0 ? wxString(GetSettingsPageTable()[index].helpTopic) : wxString(kHelpTopicSettings);
}

void CSettingsDlg::OnHelp() { ShowHelpTopic(GetHelpTopic()); }

void CSettingsDlg::OnOk(wxCommandEvent& event)
{
    // every page takes its values before any page writes
    for (int i = 0; i < kSettingsPageCount; ++i) {
        if (!m_pages[i])
            continue;
        m_pages[i]->TakeData();
        if (m_items[i] == m_tree->GetSelection())
            g_rememberedPage = i;
    }
    for (CSettingsPage* page : m_pages)
        if (page)
            page->Apply(m_listColors, m_menu);
    event.Skip();
}

bool RunSettingsDialog(wxWindow* parent, bool& listColors, bool& menu)
{
    CSettingsDlg dialog(parent);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    listColors = dialog.ListColorsChanged();
    menu = dialog.MenuChanged();
    return true;
}

} // namespace vr
