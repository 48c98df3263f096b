/*
 * Builds the tabbed options dialog, runs it and tells the caller how far its views are affected.
 * The tabs live twice, as pages of the book and as entries of m_tabs, in the same order, so one
 * index serves both. NoteShown marks each page the user reaches, and OK calls ApplyPage for the
 * marked ones only. After the dialog ends, Finish must run while the sheet still exists: it lets
 * the pages settle and sums up their changes. The last tab is remembered for the run, and the
 * position is stored on closing.
 */
#include "app/OptionsSheet.h"

#include "app/OptionPageCustom.h"
#include "app/OptionPageFields.h"
#include "app/OptionPageGeneral.h"
#include "app/OptionPageRemote.h"
#include "app/OptionPageSummary.h"
#include "app/TamDoc.h"
#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "document/HelpTopics.h"
#include "editors/PropertySheetDlg.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"
#include "mainwnd/WindowSettings.h"
#include "model/CollectionData.h"

#include <wx/imaglist.h>
#include <wx/sizer.h>

namespace vr {

namespace {

const wxSize kButtonSize(90, 28);
constexpr int kMinWidth = 540;

// The tab shown when the sheet last closed in this run.
int g_rememberedPage = 0;

} // namespace

int CPropertySheetOptionDlg::RememberedPage() { return g_rememberedPage; }

// The next sheet then opens on its first tab, unless it is given a start page.
void CPropertySheetOptionDlg::ForgetRememberedPage() { g_rememberedPage = 0; }

CPropertySheetOptionDlg::CPropertySheetOptionDlg(wxWindow* parent, CTamDoc& doc, int startPage, bool withWebAccount)
{
    // The dialog is created first because the book is the parent of every page made below.
    Create(parent, wxID_ANY, CLangString(12601).GetText(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    wxBookCtrlBase* book = GetBookCtrl();
    AddTab(OptionsPage::Summary, new COptionPageSummary(book, doc), CLangString(12602).GetText(), 6, kHelpTopicOptionsSummary);
    AddTab(OptionsPage::General, new COptionPageGeneral(book, doc), CLangString(12603).GetText(), 4, kHelpTopicOptionsGeneral);
    // Only a custom collection has this tab. It shifts the later tabs by one, so a tab is looked
    // up by its OptionsPage value and not by a fixed index.
    if (doc.GetCollection().GetCollectionKind() == kKindCustom) {
        // The General tab must have been added already: GetPage searches m_tabs and would give
        // null before that. The cast holds because that entry was made as a COptionPageGeneral
        // above.
        auto* fields = new COptionPageFields(book, doc);
        // a structure file's nouns and template reach the General tab, whose OK keeps them
        fields->SetGeneralPage(static_cast<COptionPageGeneral*>(GetPage(OptionsPage::General)));
        AddTab(OptionsPage::Fields, fields, CLangString(12632).GetText(), 3, kHelpTopicOptionsFields);
    }
    AddTab(OptionsPage::CustomFields, new COptionPageCustom(book, doc), CLangString(12604).GetText(), 3,
           kHelpTopicOptionsCustomFields);
    if (withWebAccount)
        AddTab(OptionsPage::WebAccount, new COptionPageRemote(book, doc), COptionPageRemote::Caption(), 15,
               kHelpTopicOptionsRemote);

    // One picture is added per tab in tab order, so picture i belongs to page i. AssignImageList
    // passes the list to the book, which deletes it.
    auto* images = new wxImageList(16, 16, true, static_cast<int>(m_tabs.size()));
    for (const Tab& tab : m_tabs)
        images->Add(DrawSheetTabImage(tab.image));
    book->AssignImageList(images);
    for (size_t i = 0; i < m_tabs.size(); ++i)
        book->SetPageImage(i, static_cast<int>(i));

    // room for every tab in one row
    book->SetMinSize(wxSize(kMinWidth, -1));
    GetInnerSizer()->Add(NewOkCancelRow(this, kButtonSize, &m_ok, &m_cancel), 0, wxEXPAND | wxALL, 6);
    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    LayoutDialog();

    // OnOk does not skip the event, so it has to end the dialog itself.
    m_ok->Bind(wxEVT_BUTTON, &CPropertySheetOptionDlg::OnOk, this);
    Bind(wxEVT_CHAR_HOOK, &CPropertySheetOptionDlg::OnCharHook, this);
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &CPropertySheetOptionDlg::OnPageChanged, this);
    EnableEnhancedDrag(this);

    // a start page asked for is the one remembered; a remembered tab this sheet does not have
    // (a custom collection's last tab, then a coin collection) gives the first
    if (startPage != 0)
        g_rememberedPage = startPage;
    // For example, index 4 is valid with five tabs, but a sheet with four has only 0 to 3 and
    // falls back to 0.
    if (g_rememberedPage < 0 || g_rememberedPage >= GetTabCount())
        g_rememberedPage = 0;
    // ChangeSelection sends no page event, so the first page has to be marked by hand; otherwise
    // OK would pass over it.
    book->ChangeSelection(static_cast<size_t>(g_rememberedPage));
    NoteShown();

    // where it was closed, brought onto a display there is now
    m_placement.Attach(this, false);
    m_placement.Place(FitRectOnDisplays(wxRect(OptionsSheetPosition(), GetSize())));
}

// Runs however the sheet was closed. With no selection GetActiveTab is -1, which is stored as 0.
CPropertySheetOptionDlg::~CPropertySheetOptionDlg()
{
    g_rememberedPage = std::max(GetActiveTab(), 0);
    SetOptionsSheetPosition(m_placement.PlaceToStore().GetPosition());
}

// The one place that adds a tab, to the book and to m_tabs together, which keeps their indexes
// equal. m_tabs keeps the caption with its mnemonic, for FindMnemonicTab.
void CPropertySheetOptionDlg::AddTab(OptionsPage which, COptionPage* page, const wxString& caption, int image,
                                     const wxChar* topic)
{
    // GTK's tabs show no mnemonics: Alt+letter is matched against the caption instead
    GetBookCtrl()->AddPage(page, wxStripMenuCodes(caption, wxStrip_Mnemonics));
    m_tabs.push_back({which, page, caption, image, topic});
}

// Null when this sheet has no such tab, as with Fields for a collection that is not custom.
COptionPage* CPropertySheetOptionDlg::GetPage(OptionsPage page) const
{
    for (const Tab& tab : m_tabs)
        if (tab.which == page)
            return tab.page;
    return nullptr;
}

int CPropertySheetOptionDlg::GetActiveTab() const { return GetBookCtrl()->GetSelection(); }

// An index out of range leaves the selection as it is.
void CPropertySheetOptionDlg::SelectTab(int index)
{
    if (index >= 0 && index < GetTabCount())
        GetBookCtrl()->SetSelection(static_cast<size_t>(index));
    // selecting in code may not tell the handler
    NoteShown();
}

wxString CPropertySheetOptionDlg::GetHelpTopic() const
{
    const int index = GetActiveTab();
    return index >= 0 && index < GetTabCount() ? wxString(m_tabs[static_cast<size_t>(index)].topic) : wxString();
}

// The captions are collected in tab order, so a position found among them is a tab index. The
// caller takes a negative result as no match.
int CPropertySheetOptionDlg::FindMnemonicTab(wxChar letter) const
{
    std::vector<wxString> captions;
    for (const Tab& tab : m_tabs)
        captions.push_back(tab.caption);
    return FindMnemonicCaption(captions, letter);
}

void CPropertySheetOptionDlg::NoteShown()
{
    const int index = GetActiveTab();
    if (index >= 0 && index < GetTabCount())
        m_tabs[static_cast<size_t>(index)].page->MarkShown();
}

void CPropertySheetOptionDlg::OnPageChanged(wxBookCtrlEvent& event)
{
    NoteShown();
    event.Skip();
}

void CPropertySheetOptionDlg::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // Exactly Alt, with a printable key: the limits leave out space, control codes and the special
    // keys. Alt+letter that fits no tab goes on to Skip, so it can still reach the page's own
    // controls.
    if (event.GetModifiers() == wxMOD_ALT && key > 32 && key < WXK_START) {
        const int tab = FindMnemonicTab(static_cast<wxChar>(event.GetUnicodeKey() ? event.GetUnicodeKey() : key));
        if (tab >= 0) {
            SelectTab(tab);
            return;
        }
    }
    if (event.GetModifiers() == wxMOD_NONE) {
        // The visible page is asked before F1 is looked at, so it can take any unmodified key for
        // itself.
        const int index = GetActiveTab();
        if (index >= 0 && index < GetTabCount() && m_tabs[static_cast<size_t>(index)].page->OnSheetKey(key))
            return;
        if (key == WXK_F1) {
            ShowHelpTopic(GetHelpTopic());
            return;
        }
    }
    event.Skip();
}

void CPropertySheetOptionDlg::OnOk(wxCommandEvent&)
{
    // wx made every page at once: only those the user saw take part
    for (const Tab& tab : m_tabs)
        if (tab.page->WasShown())
            tab.page->ApplyPage();
    EndModal(wxID_OK);
}

// Closing comes first and for every result, because the pages may still change data there, as the
// Fields page does with its tags. Changed outranks ModifiedOnly, which is given only after OK and
// when the pages that changed all say they merely modify the document.
OptionsOutcome CPropertySheetOptionDlg::Finish(int result)
{
    for (const Tab& tab : m_tabs)
        tab.page->SheetClosing();
    bool changed = false;
    if (result == wxID_OK) {
        // No early exit: ApplyChanges has work to do, so it must be called on every page even
        // after one has reported a change.
        for (const Tab& tab : m_tabs)
            if (tab.page->ApplyChanges())
                changed = true;
        for (const Tab& tab : m_tabs)
            if (tab.page->IsChanged() && !tab.page->ChangeOnlyModifies())
                changed = true;
    }
    // Outside the test for OK, since the Fields page alters the collection at once and Cancel does
    // not take that back.
    for (const Tab& tab : m_tabs)
        if (tab.page->ChangedWhileOpen())
            changed = true;
    if (changed)
        return OptionsOutcome::Changed;
    if (result == wxID_OK)
        for (const Tab& tab : m_tabs)
            if (tab.page->IsChanged())
                return OptionsOutcome::ModifiedOnly;
    return OptionsOutcome::Unchanged;
}

// The sheet stays alive until Finish has read its pages; its destructor then stores the tab and
// the position.
OptionsOutcome RunOptionsSheet(wxWindow* parent, CTamDoc& doc, int startPage, bool withWebAccount)
{
    CPropertySheetOptionDlg sheet(parent, doc, startPage, withWebAccount);
    return sheet.Finish(sheet.ShowModal());
}

} // namespace vr
