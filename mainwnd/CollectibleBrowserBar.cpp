/*
 * Shows the selected object as an HTML page in a dockable bar. Document hints and show events lead
 * to ShowSelectedObject, which asks the main window for the selection and has RenderItem choose a
 * template, fill it and write the result to the browser control. Rendering may leave temporary
 * files that the page needs; their names stay in m_tempFiles until the next page, a blank page or
 * the destructor removes them. While the bar is hidden it just notes in m_behind that its page is
 * out of date. Links in the page come back through two static handlers, one for catalogue entries
 * and one for other addresses.
 */
#include "mainwnd/CollectibleBrowserBar.h"

#include "document/HelpTopics.h"
#include "document/ItemCommands.h"
#include "controls/ControlTexts.h"
#include "controls/WindowHost.h"
#include "base/Cp1252.h"
#include "base/ExportedUtil.h"
#include "base/FileIO.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/XmlWriter.h"
#include "controls/WebBrowser2.h"
#include "mainwnd/FrameBar.h"
#include "controls/HelpBook.h"
#include "mainwnd/FrameHost.h"
#include "model/CatalogItem.h"
#include "model/DocumentAccess.h"
#include "model/HtmlTemplate.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <wx/aui/framemanager.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/sizer.h>

namespace vr {

namespace {

constexpr unsigned kIdsBarTitle = 14697; // "Collectible Browser"
constexpr unsigned kIdsUnreadableTemplate = 64158;
constexpr unsigned kIdsEmptyTemplate = 64159;
constexpr unsigned kIdsEmptyPage = 64160;

wxString ViewTemplatesFolder() { return GetProgramDir() + wxS("viewtemplates") + wxFILE_SEP_PATH; }

// A missing list and an empty name both give null, so callers can pass on what they got from the
// document or cut from a link.
template <class List>
CCatalogItem* FindByName(List* list, const wxString& name)
{
    return list && !name.empty() ? list->FindByName(name) : nullptr;
}

} // namespace

// The browser control must exist before ShowBlankPage, which writes to it. No dock manager need
// know the bar yet: SetCaption then sets just the window label.
CCollectibleBrowserBar::CCollectibleBrowserBar(wxWindow* parent, wxWindowID id) : wxPanel(parent, id)
{
    m_browser = new CWebBrowser2(this, kBrowserId);
    m_browser->SetInternalLinkHandler(&FollowInternalLink);
    m_browser->SetExternalLinkHandler([this](const wxString& address) { FollowExternalLink(*m_browser, address); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_browser, 1, wxEXPAND);
    SetSizer(sizer);
    BindHelpKey(*this, kHelpTopicBrowserBar);
    ShowBlankPage();
    // A hidden bar renders nothing (no pictures written for nobody); shown, it catches up.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        // after the docking layout that showed it, which the caption would lay out again
        if (event.IsShown() && m_behind) {
            // Cleared before the call is queued, so a second show event arriving meanwhile does
            // not queue another rendering. The selection is read when the queued call runs and is
            // therefore the current one.
            m_behind = false;
            CallAfter([this] { ShowSelectedObject(); });
        }
    });
}

CCollectibleBrowserBar::~CCollectibleBrowserBar() { DeleteTempFiles(); }

void CCollectibleBrowserBar::OnDocumentHint(UpdateHint hint, NodeKind kind, const wxString&)
{
    // Any hint marks a hidden bar as out of date, even one that would be ignored when shown; the
    // price is at most one needless rendering later.
    if (!IsShown()) {
        m_behind = true;
        return;
    }
    switch (hint) {
    // A new or opened document too: the page of the document before must not stay.
    case UpdateHint::NewOrOpened:
    case UpdateHint::ItemAdded:
    case UpdateHint::ItemDeleted:
    case UpdateHint::UnusedCountriesRemoved:
    case UpdateHint::UnusedCurrenciesRemoved:
    case UpdateHint::CountriesUpdated:
    case UpdateHint::CurrenciesUpdated:
    case UpdateHint::ItemsMoved:
    case UpdateHint::ItemChanged:
    case UpdateHint::SelectionMoved:
    case UpdateHint::PictureChosen:
    // a loaded field structure takes every collectible away, the one shown too
    case UpdateHint::OptionsApplied: ShowSelectedObject(); break;
    case UpdateHint::ContainerDeleted: ShowBlankPage(); break;
    case UpdateHint::NodeChanged:
        // Elsewhere than in the gallery the list's selection follows as its own hint.
        if (CCatalogItem* object = SelectedObject()) {
            if (kind == kNodeGallery)
                RenderItem(object);
        } else {
            ShowBlankPage();
        }
        break;
    default: break;
    }
}

// Null stands for no main window, a main window that owns no bars, or no selection. The callers
// treat these alike and show the blank page.
CCatalogItem* CCollectibleBrowserBar::SelectedObject() const
{
    // in the gallery the collectible of the picture chosen in the lower pane
    const auto* owner = dynamic_cast<const IFrameBarOwner*>(GetMainWindow());
    return owner ? owner->GetSelectedObject() : nullptr;
}

void CCollectibleBrowserBar::ShowSelectedObject()
{
    if (CCatalogItem* object = SelectedObject())
        RenderItem(object);
    else
        ShowBlankPage();
}

// The index is kept even without a collectible, so the choice applies to the next one rendered. It
// is not checked here; TemplatePathOf does that at each use.
bool CCollectibleBrowserBar::SelectTemplate(int index, CCatalogItem* collectible)
{
    m_templateIndex = index;
    return collectible && RenderItem(collectible);
}

wxString CCollectibleBrowserBar::TemplatePathOf(const CCatalogItem& object, int index)
{
    const wxString folder = ViewTemplatesFolder();
    switch (object.GetKind()) {
    case kItemCollectible:
    case kItemImportRow: {
        const CViewTemplateList& templates = CViewTemplateList::Program();
        // The list of templates may be shorter than the remembered index expects. With three
        // templates, 3 and -1 both give an empty path, which RenderItem turns into the blank page.
        // The kinds below have one fixed file and ignore the index.
        if (index < 0 || static_cast<size_t>(index) >= templates.GetCount())
            return wxString();
        return CViewTemplateList::GetFolder() + templates.GetAt(static_cast<size_t>(index)).fileName;
    }
    case kItemCountry: return folder + wxS("country.html");
    case kItemCurrency: return folder + wxS("currency.html");
    case kItemQuality: return folder + wxS("quality.html");
    case kItemContact: return folder + wxS("contact.html");
    case kItemStatistics: return folder + wxS("stats_item.html");
    default: return wxString();
    }
}

// True means the template could be used, even if the page came out empty; false means no template
// for the object or a bad one.
bool CCollectibleBrowserBar::RenderItem(CCatalogItem* object)
{
    // Must come before RenderPage, which adds the new page's files to the same vector; afterwards
    // it would delete the pictures about to be shown.
    DeleteTempFiles();
    const wxString path = object ? TemplatePathOf(*object, m_templateIndex) : wxString();
    if (path.empty()) {
        ShowBlankPage();
        return false;
    }
    wxString html;
    const PageResult result = RenderPage(path, *object, m_tempFiles, html);
    if (result == PageResult::Unreadable || result == PageResult::EmptyTemplate) {
        ReportBadTemplate(TemplateProblemText(result), path);
        return false;
    }
    // The template works, so its earlier report is forgotten and a later failure of the same file
    // is announced again.
    m_reported.erase(path);
    if (result == PageResult::EmptyPage) {
        // Also removes files that rendering may have written before the page turned out empty.
        ShowBlankPage();
        return true;
    }
    if (m_browser->WriteHtml(html))
        ++m_pagesWritten;
    SetCaption(ShownValue(object->GetDisplayTitle()));
    return true;
}

// Works on its arguments alone, without a bar: the caller owns the files named in tempFiles and
// has to delete them. The text passes through decoding, interface texts, removal of the menu block
// and finally the object's own RenderView.
CCollectibleBrowserBar::PageResult CCollectibleBrowserBar::RenderPage(const wxString& templatePath, CCatalogItem& object,
                                                                      std::vector<wxString>& tempFiles, wxString& html)
{
    html.clear();
    std::string bytes;
    const bool read = ReadWholeFile(templatePath, bytes);
    const wxString text = read ? DecodeTextFile(bytes) : wxString();
    // Decoding can also leave nothing, so the two failures are told apart by whether the read
    // succeeded, not by the text.
    if (text.empty())
        return read ? PageResult::EmptyTemplate : PageResult::Unreadable;
    CHtmlTemplate view(FillInterfaceTexts(text), CHtmlTemplate::ModeHtmlAlt);
    CHtmlTemplate before, menu, after;
    // The block is dropped by joining what stood before and after it, as the bar has no use for
    // its menu items. A template without the block stays as it is.
    if (view.CutBlock(wxS("vr_field_menu_items"), before, menu, after))
        view.SetText(before.Text() + after.Text());
    object.RenderView(view, tempFiles);
    html = view.Text();
    return html.empty() ? PageResult::EmptyPage : PageResult::Done;
}

wxString CCollectibleBrowserBar::TemplateProblemText(PageResult result)
{
    switch (result) {
    case PageResult::Unreadable: return CLangString(kIdsUnreadableTemplate).GetText();
    case PageResult::EmptyTemplate: return CLangString(kIdsEmptyTemplate).GetText();
    case PageResult::EmptyPage: return CLangString(kIdsEmptyPage).GetText();
    case PageResult::Done: break;
    }
    return wxString();
}

void CCollectibleBrowserBar::ReportBadTemplate(const wxString& problem, const wxString& path)
{
    // The page of the object before would stand for this one, without its pictures: blank.
    ShowBlankPage();
    // Once until the file can be read: the next row would ask the same at every key press.
    if (m_reported.insert(path).second)
        WindowHost().ShowMessage(problem + wxS("\n\n") + FileLineText(path), wxOK | wxICON_ERROR);
}

void CCollectibleBrowserBar::ShowBlankPage()
{
    DeleteTempFiles();
    m_browser->ShowProgramPage(ViewTemplatesFolder() + wxS("none.html"));
    // no object shown: the bar's own name
    SetCaption(Title());
}

wxString CCollectibleBrowserBar::Title() { return CLangString(kIdsBarTitle).GetText(); }

// Interface texts are filled in during rendering, so a page already shown keeps the old ones until
// it is rendered again.
void CCollectibleBrowserBar::ReloadTexts()
{
    if (IsShown())
        ShowSelectedObject();
    else
        m_behind = true;
}

void CCollectibleBrowserBar::DeleteTempFiles() { DeleteFiles(m_tempFiles); }

// Files already gone are passed over. The list is emptied in any case, so a file that could not be
// removed is not tried again.
void CCollectibleBrowserBar::DeleteFiles(std::vector<wxString>& files)
{
    for (const wxString& file : files)
        if (wxFileName::FileExists(file))
            wxRemoveFile(file);
    files.clear();
}

void CCollectibleBrowserBar::SetCaption(const wxString& caption)
{
    SetLabel(caption);
    wxAuiManager* dock = wxAuiManager::GetManager(this);
    if (!dock)
        return;
    wxAuiPaneInfo& pane = dock->GetPane(this);
    // A pane that is not managed yields an invalid info object, which must not be changed. An
    // equal caption stops here as well, sparing a new layout of the whole frame at every
    // selection.
    if (!pane.IsOk() || pane.caption == caption)
        return;
    pane.Caption(caption);
    // A hidden pane just stores the caption and shows it with the next layout.
    if (pane.IsShown())
        dock->Update();
}

CCatalogItem* CCollectibleBrowserBar::FindLinkTarget(const wxString& address)
{
    if (!CWebBrowser2::IsInternalAddress(address))
        return nullptr;
    // The first three characters are the internal prefix. If "open_country/Peru" remains, the
    // action is 12 characters long, so the name starts at 13 and is "Peru".
    wxString rest = DecodeHtmlEntities(address.Mid(3));
    rest.Replace(wxS("%20"), wxS(" "));
    // the page's links name entries of the shown object's collection
    const auto* owner = dynamic_cast<const IFrameBarOwner*>(GetMainWindow());
    const CCatalogItem* shown = owner ? owner->GetSelectedObject() : nullptr;
    ICollectionAccess* doc = shown ? shown->GetDocument() : nullptr;
    if (!doc)
        return nullptr;
    // the action, then one separator, then the entry's name
    auto nameAfter = [&rest](const wxString& action, wxString& name) {
        if (!rest.StartsWith(action))
            return false;
        // Nothing after the action gives an empty name, which FindByName answers with null.
        name = rest.Mid(action.length() + 1);
        return true;
    };
    wxString name;
    if (nameAfter(wxS("open_contact"), name))
        return FindByName(doc->GetContactList(), name);
    if (nameAfter(wxS("open_currency"), name))
        return FindByName(doc->GetCurrencyList(), name);
    if (nameAfter(wxS("open_country"), name))
        return FindByName(doc->GetCountryList(), name);
    if (nameAfter(wxS("open_quality"), name))
        return FindByName(doc->GetQualityList(), name);
    return nullptr;
}

// Needs no bar, since the target is looked up through the main window's selection. A link that
// names no known entry does nothing.
void CCollectibleBrowserBar::FollowInternalLink(const wxString& address)
{
    // A confirmed edit tells the document, which brings the page up to date.
    if (CCatalogItem* entry = FindLinkTarget(address))
        if (ICollectionAccess* doc = entry->GetDocument())
            EditExisting(*doc, *entry, nullptr);
}

void CCollectibleBrowserBar::FollowExternalLink(CWebBrowser2& browser, const wxString& address)
{
    // The pages show no web pages: a place in the page scrolls there, the rest goes to the
    // desktop with the rules for addresses from a document.
    if (address.StartsWith(wxS("#"))) {
        browser.LoadPage(address);
        return;
    }
    OpenUrlEx(address);
}

} // namespace vr
