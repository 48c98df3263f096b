#pragma once
// The Collectible Browser bar: the docking bar on the right of the main frame that shows the
// object selected in the list as an HTML page, filled from a view template of the program
// folder. Collectibles use the template the user chose (View Using); countries, currencies,
// quality grades, contacts and statistics rows have one each. Links of the page to a reference
// entry ("vr:open_country:<name>" ...) open that entry's editor; the page's other links go to
// the desktop.
#include "listing/NodeKinds.h"
#include "model/UpdateHint.h"

#include <wx/panel.h>

#include <set>
#include <vector>

namespace vr {

class CCatalogItem;
class CWebBrowser2;

class CCollectibleBrowserBar : public wxPanel
{
public:
    static constexpr int kBrowserId = 23435;

    CCollectibleBrowserBar(wxWindow* parent, wxWindowID id);
    // Deletes the picture files of the last page.
    ~CCollectibleBrowserBar() override;

    // The main frame gives it every document hint; the page follows the selected object. A
    // hidden bar shows the selected object when it is shown again.
    void OnDocumentHint(UpdateHint hint, NodeKind kind, const wxString& collectionTitle);

    // Chooses the collectible template (an index of CViewTemplateList::Program()) and renders
    // the collectible with it; false without one or when it cannot be rendered.
    bool SelectTemplate(int index, CCatalogItem* collectible);
    int GetTemplateIndex() const { return m_templateIndex; }

    // Shows the object through its template and makes its display title the bar's caption.
    // False with the blank page for an object that has no template, and for a template file
    // that cannot be read or is empty, which is also said once until the file can be read.
    bool RenderItem(CCatalogItem* object);
    // The program's blank page ("viewtemplates/none.html").
    void ShowBlankPage();
    // The bar's own name in the interface language: its caption while it shows no object.
    static wxString Title();
    // Another interface language or date format: the page and the caption in it (a hidden
    // bar catches up when it is shown).
    void ReloadTexts();

    CWebBrowser2* GetBrowser() const { return m_browser; }
    // How many pages were written into the browser (an identical page is not written again).
    unsigned GetPagesWritten() const { return m_pagesWritten; }

    // What rendering an object through a template file gave.
    enum class PageResult
    {
        Done,
        Unreadable,    // the template file cannot be read
        EmptyTemplate, // it holds no text
        EmptyPage,     // the object rendered nothing
    };
    // The object's page from the template file, its menu block left out; the pictures it
    // writes are added to `tempFiles`. The messages for the failures.
    static PageResult RenderPage(const wxString& templatePath, CCatalogItem& object,
                                 std::vector<wxString>& tempFiles, wxString& html);
    static wxString TemplateProblemText(PageResult result);
    // What the links of an object's page do: an entry link opens the entry's editor; a place in
    // the page scrolls there, any other address goes to the desktop.
    static void FollowInternalLink(const wxString& address);
    static void FollowExternalLink(CWebBrowser2& browser, const wxString& address);
    // Deletes the files that are still there and empties the list.
    static void DeleteFiles(std::vector<wxString>& files);

    // The reference entry a "vr:open_contact|open_currency|open_country|open_quality:<name>"
    // address names (entities and "%20" decoded), in the shown object's collection; null for
    // another address or a name no entry has.
    static CCatalogItem* FindLinkTarget(const wxString& address);
    // The template file of the object by its kind, for the collectibles' template at `index`;
    // empty when there is none.
    static wxString TemplatePathOf(const CCatalogItem& object, int index);

private:
    CCatalogItem* SelectedObject() const;
    void ShowSelectedObject();
    void DeleteTempFiles();
    void SetCaption(const wxString& caption);
    void ReportBadTemplate(const wxString& problem, const wxString& path);

    int m_templateIndex = 0;
    // the pictures the last page shows, written for it
    std::vector<wxString> m_tempFiles;
    CWebBrowser2* m_browser = nullptr;
    unsigned m_pagesWritten = 0;
    // hints came while the bar was hidden
    bool m_behind = false;
    // template files whose failure was reported
    std::set<wxString> m_reported;
};

} // namespace vr
