#pragma once
// The program's HTML pages (the filter strip, the collectible browser, the statistics page) are
// written as text into an HTML window, never to disk, and their links never navigate: an
// address of the program's own "vr:" scheme goes to the owner's handler, any other address to a
// second handler (or nowhere).
#include <wx/html/htmlwin.h>

#include <functional>

namespace vr {

class CWebBrowser2 : public wxHtmlWindow
{
public:
    using LinkHandler = std::function<void(const wxString& address)>;

    CWebBrowser2(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxHW_SCROLLBAR_AUTO);

    // Shows the page; a page equal to the one shown is not written again (no flicker, no lost
    // scroll position). True when the page was written.
    bool WriteHtml(const wxString& html);
    // The page WriteHtml wrote last; empty after ShowFile and ShowBlank.
    const wxString& GetLastHtml() const { return m_lastHtml; }
    // Shows a page file (a blank page of the program's data), or an empty page for a file that
    // cannot be read; the last page is forgotten.
    void ShowFile(const wxString& path);
    // ShowFile of a page of the program's data, its fixed words in the interface language
    // (FillInterfaceTexts).
    void ShowProgramPage(const wxString& path);
    void ShowBlank();

    // Handlers run once the click is over (the page may be rewritten from them). Addresses of
    // the "vr:" scheme, matched in any case, go only to the internal handler.
    void SetInternalLinkHandler(LinkHandler handler) { m_internal = std::move(handler); }
    void SetExternalLinkHandler(LinkHandler handler) { m_external = std::move(handler); }
    // What a click on a link with this address does.
    void FollowLink(const wxString& address);

    // "vr:" at the start, in any case.
    static bool IsInternalAddress(const wxString& address);

protected:
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
    // Pages load pictures from local files and "data:" addresses only.
    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString& url, wxString* redirect) const override;

private:
    void ReadPageFile(const wxString& path, bool interfaceTexts);

    wxString m_lastHtml;
    LinkHandler m_internal;
    LinkHandler m_external;
};

} // namespace vr
