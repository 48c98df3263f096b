/*
 * Renders a catalogue object through an HTML template into temporary files and shows the page in
 * an embedded browser. Start sets up the row navigation and hands over to ShowObject, which the
 * navigation buttons also end in, so each change of page takes the same path. m_nav holds the
 * current object and m_tempFiles the files behind the page on view; those files must stay until
 * the page is replaced or the window closes.
 */
#include "editors/RecordBrowserDlg.h"

#include "document/HelpTopics.h"
#include "controls/WindowHost.h"
#include "base/ExportedUtil.h"
#include "base/FileUtil.h"
#include "base/LangString.h"
#include "controls/ControlTexts.h"
#include "controls/ImageButton.h"
#include "controls/WebBrowser2.h"
#include "editors/EditorSettings.h"
#include "controls/AppIcons.h"
#include "mainwnd/CollectibleBrowserBar.h"
#include "mainwnd/CollectionList.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"
#include "model/CatalogItem.h"
#include "model/HtmlTemplate.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>

namespace vr {

namespace {

constexpr unsigned kIdsNoViewTemplate = 64172; // the folder
constexpr unsigned kIdsNoTempPage = 64173;
constexpr unsigned kIdsNoPrevRow = 64174;
constexpr unsigned kIdsNoNextRow = 64175;

// The farthest the stored corner may lie from the screen's origin.
constexpr int kMaxX = 1000;
constexpr int kMaxY = 700;
constexpr int kGap = 5;

} // namespace

// The three row methods accept a null list and then act as an empty one: no rows, index -1, no
// object.
long CCollectionListRows::GetItemCount() const { return m_list ? m_list->GetItemCount() : 0; }

int CCollectionListRows::IndexOf(const CCatalogItem* item) const { return m_list ? m_list->IndexOf(item) : -1; }

CCatalogItem* CCollectionListRows::GetItemAt(long row) const { return m_list ? m_list->GetItemAt(row) : nullptr; }

CRecordBrowserDlg::CRecordBrowserDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    SetIcons(DrawProgramIcons());
    m_ok = NewOkButton(this);
    m_browser = new CWebBrowser2(this, kBrowserId);
    m_browser->SetInternalLinkHandler(&CCollectibleBrowserBar::FollowInternalLink);
    m_browser->SetExternalLinkHandler(
        [this](const wxString& address) { CCollectibleBrowserBar::FollowExternalLink(*m_browser, address); });
    SetAffirmativeId(wxID_OK);
    // There is no Cancel button, so Escape and the close box end the dialog through OK as well.
    SetEscapeId(wxID_OK);
    BindHelpKey(*this, kHelpTopicRecordBrowser);
    EnableEnhancedDrag(this);
    for (const wxWindowID id : {CNavButtons::kFirstId, CNavButtons::kPrevId, CNavButtons::kNextId, CNavButtons::kLastId})
        Bind(wxEVT_BUTTON, &CRecordBrowserDlg::OnNavigate, this, id);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        LayoutChildren();
    });
    // The explicit layout that follows does not depend on a size event arriving, which a size
    // equal to the present one need not cause.
    SetSize(Placement(RecordBrowserPlacement(), DisplayWorkAreas()));
    LayoutChildren();
}

// Covers a window destroyed without having been hidden through Show.
CRecordBrowserDlg::~CRecordBrowserDlg() { DeleteTempFiles(); }

// Only the far side is limited: a stored corner of (1900, 900) becomes (1000, 700) with width and
// height kept, while a negative corner passes unchanged to the fitting onto the displays.
wxRect CRecordBrowserDlg::Placement(const wxRect& stored, const std::vector<wxRect>& displays)
{
    // A corner left on a display that is gone would open the window where no one sees it.
    const wxRect limited(std::min(stored.x, kMaxX), std::min(stored.y, kMaxY), stored.width, stored.height);
    return FitRectOntoAreas(limited, displays);
}

wxString CRecordBrowserDlg::TemplatePath(int number)
{
    const wxString folder = CViewTemplateList::GetFolder();
    wxDir dir;
    if (!wxDir::Exists(folder) || !dir.Open(folder))
        return wxString();
    std::vector<wxString> names;
    wxString name;
    for (bool ok = dir.GetFirst(&name, wxS("*.html"), wxDIR_FILES); ok; ok = dir.GetNext(&name))
        names.push_back(name);
    if (names.empty())
        return wxString();
    // The folder's own order differs between systems: the names' order is the same everywhere.
    std::sort(names.begin(), names.end());
    const size_t count = std::min(names.size(), static_cast<size_t>(kTemplateLimit));
    // With 40 templates count is 30: number 1 gives index 0, number 30 gives index 29, and 0 or 31
    // also gives 29. The names after the thirtieth are never reached. With 3 templates, number 5
    // gives index 2.
    const size_t index = number >= 1 && static_cast<size_t>(number) <= count ? static_cast<size_t>(number) - 1 : count - 1;
    // The name is appended directly, so the folder has to end with a path separator.
    return folder + names[index];
}

void CRecordBrowserDlg::Start(CCatalogItem* object, CCollectionList* list)
{
    wxBusyCursor wait;
    m_rows = std::make_unique<CCollectionListRows>(list);
    m_nav.m_list = list ? m_rows.get() : nullptr;
    m_nav.m_current = object;
    // HasPrev and HasNext are asked only after the list and current object are set. The buttons
    // are made only when there is another row to go to, and need a layout of their own because the
    // constructor's ran before they existed.
    if (m_nav.HasPrev() || m_nav.HasNext()) {
        m_nav.Create(this);
        LayoutChildren();
    }
    ShowObject(object);
}

int CRecordBrowserDlg::Run(CCatalogItem* object, CCollectionList* list)
{
    Start(object, list);
    return ShowModal();
}

// Also removes files a partly finished rendering has left in m_tempFiles. The constant false lets
// ShowObject report and return in one statement.
bool CRecordBrowserDlg::Fail(const wxString& text)
{
    DeleteTempFiles();
    WindowHost().ShowMessage(text, wxOK | wxICON_ERROR);
    return false;
}

bool CRecordBrowserDlg::ShowObject(CCatalogItem* object)
{
    // This return is silent and leaves the page on view and its files untouched.
    if (!m_nav.m_list || !object)
        return false;
    DeleteTempFiles();
    // Set before rendering, so after a page that fails the navigation goes on from this object and
    // not from the one before it.
    m_nav.m_current = object;
    const wxString path = TemplatePath(m_templateNumber);
    if (path.empty())
        return Fail(WholeLangTextWith(kIdsNoViewTemplate, CViewTemplateList::GetFolder()));
    wxString html;
    using Result = CCollectibleBrowserBar::PageResult;
    const Result result = CCollectibleBrowserBar::RenderPage(path, *object, m_tempFiles, html);
    switch (result) {
    case Result::Unreadable:
    case Result::EmptyTemplate:
        return Fail(CCollectibleBrowserBar::TemplateProblemText(result) + wxS("\n\n") + FileLineText(path));
    case Result::EmptyPage: return Fail(CCollectibleBrowserBar::TemplateProblemText(result));
    case Result::Done: break;
    }
    const wxString page = CreateTempFileWithText(wxS("html"), html);
    if (page.empty())
        return Fail(CLangString(kIdsNoTempPage).GetText());
    // Recorded at once, so that the page file is deleted together with the files gathered during
    // rendering.
    m_tempFiles.push_back(page);
    m_browser->ShowFile(page);
    m_nav.UpdateEnabled();
    SetTitle(object->GetDisplayTitle());
    if (m_rows && m_rows->GetList())
        m_rows->GetList()->SelectItem(object);
    // Has to follow UpdateEnabled, which may just have disabled the button that was pressed, for
    // instance Next on reaching the last row.
    m_nav.PassFocusFromDisabled();
    return true;
}

void CRecordBrowserDlg::DeleteTempFiles() { CCollectibleBrowserBar::DeleteFiles(m_tempFiles); }

void CRecordBrowserDlg::LayoutChildren()
{
    if (!m_ok || !m_browser)
        return;
    const wxSize client = GetClientSize();
    const wxSize ok = m_ok->GetSize();
    m_ok->Move(client.x - ok.x - kGap, client.y - ok.y - kGap);
    // In a client area of 600 by 400 with an OK button of 90 by 28, the button goes to (505, 367)
    // and the browser gets 590 by 357 at (5, 5), leaving 5 pixels between them. The lower bound of
    // 0 keeps a tiny window from giving a negative size.
    m_browser->SetSize(kGap, kGap, std::max(0, client.x - 2 * kGap), std::max(0, client.y - ok.y - 3 * kGap));
    m_nav.Layout(this);
}

bool CRecordBrowserDlg::Show(bool show)
{
    // The rectangle is taken while the window is still up, and only then, so hiding a window that
    // was never shown does not overwrite the stored place.
    if (!show && IsShown())
        SetRecordBrowserPlacement(GetRect());
    if (!show)
        DeleteTempFiles();
    return wxDialog::Show(show);
}

void CRecordBrowserDlg::OnNavigate(wxCommandEvent& event)
{
    const bool backwards = event.GetId() == CNavButtons::kFirstId || event.GetId() == CNavButtons::kPrevId;
    // a page that cannot be shown has said why itself
    CCatalogItem* target = m_nav.GetTarget(event.GetId());
    // No target means no row in that direction; First and Previous share one message, Next and
    // Last the other.
    if (!target)
        WindowHost().ShowMessage(CLangString(backwards ? kIdsNoPrevRow : kIdsNoNextRow).GetText(), wxOK);
    else
        ShowObject(target);
}

} // namespace vr
