#pragma once
// The hyperlink of the dialogs: wx's generic link, whose right click offers Copy (the address,
// onto the clipboard) and Open (to the desktop, as a click does) instead of the toolkit's menu.
// The program's own support mail link is copied as the bare address.
#include <wx/hyperlink.h>

#include <functional>

class wxMenu;

namespace vr {

class CMenuHyperlink : public wxGenericHyperlinkCtrl
{
public:
    // the menu's items
    static constexpr int kCopyId = wxID_COPY;
    static constexpr int kOpenId = wxID_OPEN;

    // The item chosen from the menu at the point (client coordinates); wxID_NONE when dismissed.
    using MenuChooser = std::function<int(wxWindow* owner, wxMenu& menu, const wxPoint& where)>;
    // Puts the text on the clipboard; false when the clipboard cannot be had.
    using TextCopier = std::function<bool(const wxString& text)>;

    CMenuHyperlink(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& url,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // What Copy puts on the clipboard for the address.
    static wxString CopiedText(const wxString& url);
    // Shows the menu at the point and carries out the choice; the chosen id or wxID_NONE.
    int RunMenu(const wxPoint& where);
    // Opens the address through the desktop and shows the link as visited.
    void OpenLink();

    void SetMenuChooser(MenuChooser chooser) { m_chooser = std::move(chooser); }
    void SetTextCopier(TextCopier copier) { m_copier = std::move(copier); }

    // Copies the text as the program's clipboard commands do.
    static bool CopyToClipboard(const wxString& text);

private:
    void OnRightDown(wxMouseEvent& event);

    MenuChooser m_chooser;
    TextCopier m_copier;
};

} // namespace vr
