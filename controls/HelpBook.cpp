#include "controls/HelpBook.h"

#include "document/CommandPrompt.h"
#include "document/HelpTopics.h"
#include "controls/WindowHost.h"
#include "base/LangString.h"
#include "controls/WindowHelpers.h"
#include "controls/WindowPlacement.h"

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/notebook.h>
#include <wx/html/htmlfilt.h>
#include <wx/stream.h>
#include <wx/html/htmlwin.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <string>

namespace vr {

namespace {

constexpr unsigned kNoHelpText = 64101;
constexpr unsigned kIdsHelpTitle = 64192; // wx's help window fills "%s"

wxHtmlHelpController* g_book = nullptr;
wxWindow* (*g_mainWindow)() = nullptr;

wxWindow* MainWindow() { return g_mainWindow ? g_mainWindow() : nullptr; }

// wx makes the help window's title with printf: the language file's text, filled with a mark for
// the page's title (FillPlaceholders), becomes a format of that one "%s" and no other "%".
wxString HelpTitleFormat()
{
    const wxString mark(wxUniChar(0xFFFF)); // a noncharacter, in no title
    wxString text = CLangString(kIdsHelpTitle).GetText();
    text.Replace(mark, wxString());
    wxString format = FillPlaceholders(text, {mark});
    format.Replace(wxS("%"), wxS("%%"));
    format.Replace(mark, wxS("%s"));
    return format;
}

// The desktop's type database names ".htm" pages "application/xhtml+xml", which wx's HTML
// window would show as plain text: they are HTML.
class CXhtmlFilter : public wxHtmlFilter
{
public:
    bool CanRead(const wxFSFile& file) const override
    {
        return file.GetMimeType().Lower().StartsWith(wxS("application/xhtml+xml"));
    }
    // The book's pages are UTF-8 (ASCII so far); bytes that are not read as Latin-1.
    wxString ReadFile(const wxFSFile& file) const override
    {
        wxInputStream* in = file.GetStream();
        if (!in)
            return wxString();
        std::string bytes;
        char buffer[4096];
        while (in->CanRead()) {
            in->Read(buffer, sizeof buffer);
            if (in->LastRead() == 0)
                break;
            bytes.append(buffer, in->LastRead());
        }
        const wxString text = wxString::FromUTF8(bytes);
        return text.empty() && !bytes.empty() ? wxString::From8BitData(bytes.data(), bytes.size()) : text;
    }
};

// The help window's notebook pages keep their first 20 x 20 pixels until GTK has shown them,
// and GTK then lays out their lists at that size, with less room than a scroll bar needs (it
// complains). Each page is laid out at the notebook's size before the window shows.
void LayOutNotebookPages(wxWindow* window)
{
    if (auto* notebook = dynamic_cast<wxNotebook*>(window)) {
        const wxSize page = notebook->GetSize() - notebook->CalcSizeFromPage(wxSize(0, 0));
        if (page.x > 0 && page.y > 0) {
            for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
                notebook->GetPage(i)->SetSize(page);
                notebook->GetPage(i)->Layout();
            }
        }
    }
    for (wxWindow* child : window->GetChildren())
        LayOutNotebookPages(child);
}

class CHelpController : public wxHtmlHelpController
{
public:
    using wxHtmlHelpController::wxHtmlHelpController;

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override
    {
        wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
        frame->Layout();
        LayOutNotebookPages(frame);
        // left to itself the manager put it where its lower part was off the screen
        wxWindow* main = MainWindow();
        const wxRect over = main ? main->GetScreenRect() : wxDisplay().GetClientArea();
        const wxSize size = frame->GetSize();
        const wxPoint centred(over.x + (over.width - size.x) / 2, over.y + (over.height - size.y) / 2);
        m_placement.Attach(frame);
        m_placement.Place(FitRectOnDisplays(wxRect(centred, size)));
        // Escape closes it, as it closes the program's other windows
        frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
                frame->Close();
            else
                event.Skip();
        });
        return frame;
    }

private:
    CWindowPlacement m_placement;
};

wxHtmlHelpController* OpenBook()
{
    if (g_book)
        return g_book;
    const wxString project = GetHelpBookProject();
    if (!wxFileName::IsFileReadable(project))
        return nullptr;
    static bool filterAdded = false;
    if (!filterAdded) {
        wxHtmlWindow::AddFilter(new CXhtmlFilter);   // the window's filter list owns it
        filterAdded = true;
    }
    // A child of the main window, so that it goes with it; the controller follows on the
    // window's destruction (see CTamMainFrame::BindHelpCommands).
    auto* book = new CHelpController(wxHF_DEFAULT_STYLE & ~wxHF_BOOKMARKS, MainWindow());
    book->SetTitleFormat(HelpTitleFormat());
    if (!book->AddBook(wxFileName(project), false)) {
        delete book;
        return nullptr;
    }
    g_book = book;
    return g_book;
}

} // namespace

void ShowHelpTopic(const wxString& topic)
{
    wxBusyCursor wait;
    wxHtmlHelpController* book = OpenBook();
    if (!book) {
        WindowHost().ShowMessage(FormatOneString(CLangString(kNoHelpText).GetText(), GetHelpBookProject()),
                              wxOK | wxICON_INFORMATION);
        return;
    }
    const wxString page = FindHelpPage(topic, GetHelpBookFolder());
    if (page.empty() || !book->Display(page))
        book->DisplayContents();
}

void BindHelpKey(wxWindow& window, const wxString& topic)
{
    window.Bind(wxEVT_CHAR_HOOK, [topic](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F1 && event.GetModifiers() == wxMOD_NONE)
            ShowHelpTopic(topic);
        else
            event.Skip();
    });
}

wxHtmlHelpController* GetHelpBook() { return g_book; }

void SetHelpBookOwner(wxWindow* (*mainWindow)()) { g_mainWindow = mainWindow; }

void CloseHelpBook()
{
    // the controller closes its window, if one is open
    delete g_book;
    g_book = nullptr;
}

} // namespace vr
