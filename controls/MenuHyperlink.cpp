/*
 * Gives a hyperlink its own right-click menu and its own way of opening the address. A left click
 * and the menu's Open both end in OpenLink; the hyperlink handler does not skip its event, so wx
 * does not open the address a second time. RunMenu shows the menu and carries out the choice,
 * using the chooser and copier functions when they are set.
 */
#include "controls/MenuHyperlink.h"

#include "base/ExportedUtil.h"
#include "base/LangString.h"
#include "base/ProductContact.h"

#include <wx/clipbrd.h>
#include <wx/menu.h>
#include <wx/utils.h>

namespace vr {

namespace {

// the items' texts
constexpr unsigned kCopyText = 32809;
constexpr unsigned kOpenText = 32810;

} // namespace

CMenuHyperlink::CMenuHyperlink(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& url,
                               const wxPoint& pos, const wxSize& size)
    // without wxHL_CONTEXTMENU: the right click is ours
    : wxGenericHyperlinkCtrl(parent, id, label, url, pos, size, wxNO_BORDER | wxHL_ALIGN_LEFT)
{
    Bind(wxEVT_RIGHT_DOWN, &CMenuHyperlink::OnRightDown, this);
    // A click opens through the desktop too, with the rules for addresses.
    Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { OpenLink(); });
}

wxString CMenuHyperlink::CopiedText(const wxString& url)
{
    // The whole address has to match: a mailto link with a subject added is copied unchanged.
    const wxString ownMail = wxString(wxS("mailto:")) + kProductSupportMail;
    return url == ownMail ? wxString(kProductSupportMail) : url;
}

bool CMenuHyperlink::CopyToClipboard(const wxString& text)
{
    // The locker closes the clipboard again on every way out of this method.
    wxClipboardLocker locker;
    if (!locker)
        return false;
    wxTheClipboard->Clear();
    // The clipboard takes ownership of the data object, so it is not deleted here.
    return wxTheClipboard->SetData(new wxTextDataObject(text));
}

void CMenuHyperlink::OpenLink()
{
    wxBusyCursor wait;
    OpenUrlEx(GetURL());
    SetVisited(true);
    Refresh();
}

int CMenuHyperlink::RunMenu(const wxPoint& where)
{
    wxMenu menu;
    menu.Append(kCopyId, CLangString(kCopyText).GetText());
    menu.Append(kOpenId, CLangString(kOpenText).GetText());
    const int chosen = m_chooser ? m_chooser(this, menu, where) : GetPopupMenuSelectionFromUser(menu, where);
    switch (chosen) {
    case kCopyId: {
        // A clipboard that cannot be had copies nothing, silently.
        const wxString text = CopiedText(GetURL());
        // The copier's result is not looked at: kCopyId is returned even when nothing was copied.
        if (m_copier)
            m_copier(text);
        else
            CopyToClipboard(text);
        return chosen;
    }
    case kOpenId: OpenLink(); return chosen;
    default: return wxID_NONE;
    }
}

void CMenuHyperlink::OnRightDown(wxMouseEvent& event)
{
    RunMenu(event.GetPosition());
    event.Skip();
}

} // namespace vr
