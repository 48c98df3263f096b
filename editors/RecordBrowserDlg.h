#pragma once
// The record browser: a resizable window that shows one catalogue object as a page of a
// collectible view template, with first, previous, next and last buttons over the rows of the
// list it was opened from. The page and its pictures are files of the private temporary
// folder, deleted before the next page and on close. The window opens where it was last closed.
#include "controls/NavButtons.h"
#include "controls/NavigationRows.h"

#include <wx/dialog.h>

#include <memory>
#include <vector>

namespace vr {

class CCatalogItem;
class CCollectionList;
class CImageButton;
class CWebBrowser2;

// The rows of a collection list, as the navigation walks them.
class CCollectionListRows : public INavigationRows
{
public:
    explicit CCollectionListRows(CCollectionList* list) : m_list(list) {}
    long GetItemCount() const override;
    int IndexOf(const CCatalogItem* item) const override;
    CCatalogItem* GetItemAt(long row) const override;
    CCollectionList* GetList() const { return m_list; }

private:
    CCollectionList* m_list;
};

class CRecordBrowserDlg : public wxDialog
{
public:
    static constexpr wxWindowID kBrowserId = 23434;
    // Template numbers 1 to this name a template; any other number takes the last of them.
    static constexpr int kTemplateLimit = 30;

    explicit CRecordBrowserDlg(wxWindow* parent = nullptr);
    ~CRecordBrowserDlg() override;

    // Shows the object with the navigation over the list's rows; Run then waits until closed.
    void Start(CCatalogItem* object, CCollectionList* list);
    int Run(CCatalogItem* object, CCollectionList* list);
    // Shows the object and selects its row; false (with a message) when it cannot be shown.
    bool ShowObject(CCatalogItem* object);

    void SetTemplateNumber(int number) { m_templateNumber = number; }
    // The template of that number among the "*.html" files of the collectible templates'
    // folder in name order; empty when the folder holds none.
    static wxString TemplatePath(int number);
    // The stored rectangle with its corner at most at (1000, 700), then fitted onto the
    // displays' work areas.
    static wxRect Placement(const wxRect& stored, const std::vector<wxRect>& displays);

    CCatalogItem* GetCurrent() const { return m_nav.m_current; }
    CNavButtons& GetNavButtons() { return m_nav; }
    CWebBrowser2* GetBrowser() const { return m_browser; }
    CImageButton* GetOkButton() const { return m_ok; }
    const std::vector<wxString>& GetTempFiles() const { return m_tempFiles; }

    // Closing stores where the window is.
    bool Show(bool show = true) override;

private:
    void DeleteTempFiles();
    bool Fail(const wxString& text);
    void LayoutChildren();
    void OnNavigate(wxCommandEvent& event);

    CNavButtons m_nav;
    std::unique_ptr<CCollectionListRows> m_rows;
    CImageButton* m_ok = nullptr;
    CWebBrowser2* m_browser = nullptr;
    int m_templateNumber = 0;
    std::vector<wxString> m_tempFiles;
};

} // namespace vr
