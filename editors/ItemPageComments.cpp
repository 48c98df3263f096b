/*
 * Shows an object's comments on a plain or a rich-text tab and writes them back only after a
 * change. SetItem copies the comments into m_text, the controls are filled from it, and
 * ApplyToItem compares or checks a flag before it touches the object. The plain page leaves the
 * traffic between edit and m_text to a validator. The rich page does it by hand: FillControls
 * hands the text to the editor, and TransferDataFromWindow fetches changed RTF back and raises
 * m_edited. Menu picks and shortcut keys of the rich page both end in OnCommand.
 */
#include "editors/ItemPageComments.h"

#include "document/HelpTopics.h"
#include "document/MenuModel.h"
#include "controls/WindowHost.h"
#include "base/LangString.h"
#include "base/RichTextFile.h"
#include "controls/ChooserFolders.h"
#include "controls/ImageButton.h"
#include "controls/RulerRichEditCtrl.h"
#include "editors/EditorSettings.h"
#include "editors/FieldValidators.h"
#include "editors/PageFactories.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "mainwnd/MenuBuilder.h"
#include "model/CatalogItem.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

namespace {

// The titles of the choosers of the rich comments' Load and Save.
constexpr unsigned kLoadCommentsTitle = 64110;
constexpr unsigned kSaveCommentsTitle = 64111;

// Line breaks as the stored comments have them: a typed one is a bare line feed.
wxString WithStoredLineBreaks(wxString text)
{
    // Existing pairs are folded to bare line feeds first; otherwise the second step would turn
    // "\r\n" into "\r\r\n". So "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc", and a second
    // run changes nothing.
    text.Replace(wxS("\r\n"), wxS("\n"));
    text.Replace(wxS("\n"), wxS("\r\n"));
    return text;
}

// The note below the text, one line at the bottom.
wxStaticText* NewNote(wxWindow* parent)
{
    // Stays empty until LoadTexts sets the wording; a text too long for the tab ends in an
    // ellipsis.
    return new wxStaticText(parent, CCommentsPage::kNoteId, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxST_ELLIPSIZE_END);
}

} // namespace

std::unique_ptr<CItemPage> MakeCommentsPage() { return std::make_unique<CItemPageComments>(); }
std::unique_ptr<CItemPage> MakeRichCommentsPage() { return std::make_unique<CItemPageRichComments>(); }

// --- both

bool CCommentsPage::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    // The base's answer is kept for the caller but does not stop the copy, so m_text never goes on
    // holding the previous object's comments.
    const bool accepted = CItemPage::SetItem(collection, item);
    m_text = item ? TextOf(*item) : wxString();
    return accepted;
}

void CCommentsPage::LoadTexts()
{
    // The note is null until CreateControls of the derived page has run.
    if (m_note)
        m_note->SetLabel(CLangString(13500).GetText());
}

wxString CCommentsPage::GetCaption() const { return m_caption.empty() ? CLangString(14104).GetText() : m_caption; }

// --- plain

wxString CItemPageComments::TextOf(const CCatalogItem& item) const { return item.GetCommentsRef().GetPlainText(); }

void CItemPageComments::CreateControls()
{
    m_edit = new wxTextCtrl(this, kEditId, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_NOHIDESEL | wxVSCROLL | wxBORDER_THEME);
    // The validator works on m_text itself, so FillControls and ApplyToItem need no code of their
    // own to move the text.
    m_edit->SetValidator(CTextValidator(&m_text));
    m_note = NewNote(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_edit, 1, wxEXPAND | wxALL, 5);
    sizer->Add(m_note, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(sizer);
    m_edit->Bind(wxEVT_KILL_FOCUS, &CItemPageComments::OnEditFocusLost, this);
    m_edit->Bind(wxEVT_SET_FOCUS, &CItemPageComments::OnEditFocus, this);
}

// Runs for each object shown, so the selection kept from the previous text is dropped; otherwise
// OnEditFocus would apply its positions to a different text. Read-only is set again each time too.
bool CItemPageComments::FillControls(bool)
{
    // the validator has put the text in
    m_selectionStart = m_selectionEnd = 0;
    m_edit->SetSelection(0, 0);
    m_edit->ShowPosition(0);
    m_edit->SetEditable(!IsReadOnly());
    return true;
}

bool CItemPageComments::ApplyToItem(CCatalogItem& item)
{
    // False means that the object was not changed, be it for a read-only page, a refusal by the
    // base or an equal text.
    if (IsReadOnly() || !CItemPage::ApplyToItem(item))
        return false;
    CRichComment& comments = item.GetCommentsRef();
    // the text differs only when the user typed (the validator takes nothing else back)
    const wxString typed = WithStoredLineBreaks(m_text);
    // Both sides get the same line breaks before the comparison, so a stored "a\nb" equals a typed
    // "a\r\nb" and the comment stays untouched. This is also what keeps the formatting of RTF
    // comments the user only looked at.
    if (WithStoredLineBreaks(comments.GetPlainText()) == typed)
        return false;
    return comments.SetText(typed);
}

void CItemPageComments::OnEditFocusLost(wxFocusEvent& event)
{
    // Taken now, while the edit still has the user's selection; OnEditFocus puts it back.
    m_edit->GetSelection(&m_selectionStart, &m_selectionEnd);
    event.Skip();
}

void CItemPageComments::OnEditFocus(wxFocusEvent& event)
{
    event.Skip();
    // after GTK has placed its own cursor
    CallAfter([this] {
        m_edit->SetSelection(m_selectionStart, m_selectionEnd);
        m_edit->ShowPosition(m_selectionEnd);
    });
}

// --- rich

wxBEGIN_EVENT_TABLE(CItemPageRichComments, CCommentsPage)
    EVT_BUTTON(CItemPageRichComments::kOptionsId, CItemPageRichComments::OnOptions)
    EVT_MENU(CItemPageRichComments::kShowButtons, CItemPageRichComments::OnCommand)
    EVT_MENU(CItemPageRichComments::kShowRuler, CItemPageRichComments::OnCommand)
    EVT_MENU(CItemPageRichComments::kLoad, CItemPageRichComments::OnCommand)
    EVT_MENU(CItemPageRichComments::kSave, CItemPageRichComments::OnCommand)
    EVT_MENU(CItemPageRichComments::kHelp, CItemPageRichComments::OnCommand)
    EVT_MENU(CItemPageRichComments::kWrap, CItemPageRichComments::OnCommand)
    EVT_MENU(CItemPageRichComments::kClose, CItemPageRichComments::OnCommand)
    EVT_MENU(CItemPageRichComments::kItalic, CItemPageRichComments::OnCommand)
    EVT_MENU(CItemPageRichComments::kBold, CItemPageRichComments::OnCommand)
    EVT_MENU(CItemPageRichComments::kUnderline, CItemPageRichComments::OnCommand)
    EVT_MENU(CItemPageRichComments::kHelpKey, CItemPageRichComments::OnCommand)
    EVT_CHAR_HOOK(CItemPageRichComments::OnCharHook)
wxEND_EVENT_TABLE()

wxString CItemPageRichComments::TextOf(const CCatalogItem& item) const { return item.GetCommentsRef().GetRtf(); }

// The editor gets no validator, unlike the plain edit: its content passes through FillControls and
// TransferDataFromWindow.
void CItemPageRichComments::CreateControls()
{
    m_editor = new CRulerRichEditCtrl(this, wxID_ANY, wxPoint(0, 0), wxSize(100, 100));
    m_note = NewNote(this);
    m_options = new CImageButton(this, kOptionsId);
    m_options->SetMinSize(wxSize(28, 24));
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(m_note, 1, wxALIGN_BOTTOM | wxRIGHT, 5);
    bottom->Add(m_options, 0, wxALIGN_BOTTOM);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_editor, 1, wxEXPAND | wxALL, 5);
    sizer->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    SetSizer(sizer);
}

bool CItemPageRichComments::TransferDataToWindow()
{
    if (!CCommentsPage::TransferDataToWindow())
        return false;
    // Showing the tab puts the caret into the text: at once when the sheet is on the screen
    // (a move to another object then puts the focus on its buttons after), else once it is.
    if (!m_editor)
        return true;
    if (IsShownOnScreen())
        m_editor->GetEditor()->SetFocus();
    else
        CallAfter([this] {
            // Asked again because the user may have switched tabs before the queued call runs, and
            // the focus must not go to a hidden editor.
            if (IsShownOnScreen())
                m_editor->GetEditor()->SetFocus();
        });
    return true;
}

void CItemPageRichComments::TakeFirstFocus()
{
    if (m_editor)
        m_editor->GetEditor()->SetFocus();
}

bool CItemPageRichComments::FillControls(bool first)
{
    // Done once per page, not per object. Read-only reaches the editor only here, so SetReadOnly
    // has to be called before the first fill.
    if (first) {
        m_options->SetIcon(DrawToolPicture(Emblem::Document, Badge::Edit, 16),
                           DrawToolPicture(Emblem::Document, Badge::None, 16), true);
        m_options->SetDrawBorder(false);
        m_editor->SetWrap(GetRichEditorOption(RichEditorOption::WrapToWindow));
        m_editor->SetReadOnly(IsReadOnly());
        // Shown only if the page can be edited and the option is on; a read-only page hides the
        // bar without altering the stored option.
        m_editor->ShowToolbar(!IsReadOnly() && GetRichEditorOption(RichEditorOption::Buttons));
        m_editor->ShowRuler(!IsReadOnly() && GetRichEditorOption(RichEditorOption::Ruler));
    }
    m_editor->SetComment(m_text);
    // The editor now shows the object's own text, so an edit of the previous object must not count
    // for this one.
    m_edited = false;
    return true;
}

bool CItemPageRichComments::TransferDataFromWindow()
{
    if (!CCommentsPage::TransferDataFromWindow())
        return false;
    // An untouched editor leaves m_text as the object delivered it. The flag is raised here but
    // not lowered, so a loaded file or an edit taken earlier still counts after a transfer that
    // finds nothing new.
    if (m_editor && !IsReadOnly() && m_editor->IsModified()) {
        m_text = m_editor->GetRtf();
        m_edited = true;
    }
    return true;
}

bool CItemPageRichComments::ApplyToItem(CCatalogItem& item)
{
    // Relies on TransferDataFromWindow having run before; without it m_text lacks the latest
    // typing and m_edited may still be false.
    if (IsReadOnly() || !CItemPage::ApplyToItem(item) || !m_edited)
        return false;
    return item.GetCommentsRef().SetText(m_text);
}

wxMenu* CItemPageRichComments::CreateOptionsMenu() const
{
    const std::optional<CMenuNode> menu = LoadTranslatedMenu(menu::kRichEditOptionsMenu, CMenuContext());
    // Null when the menu cannot be had; OnOptions then shows nothing.
    if (!menu || menu->children.empty())
        return nullptr;
    // The loaded node is only the wrapper; its first child holds the entries.
    wxMenu* options = BuildWxMenu(menu->children.front(), [](int) { return wxString(); });
    options->Check(kShowButtons, GetRichEditorOption(RichEditorOption::Buttons));
    options->Check(kShowRuler, GetRichEditorOption(RichEditorOption::Ruler));
    options->Check(kWrap, GetRichEditorOption(RichEditorOption::WrapToWindow));
    // These three are greyed whatever the options say. Wrapping stays available, as it changes the
    // view and not the comment.
    if (IsReadOnly()) {
        for (int id : {kShowButtons, kShowRuler, kLoad}) {
            options->Check(id, true);
            options->Enable(id, false);
        }
    }
    return options;
}

void CItemPageRichComments::OnOptions(wxCommandEvent&)
{
    // PopupMenu does not take the menu over, so it is freed here after the menu has closed.
    std::unique_ptr<wxMenu> menu(CreateOptionsMenu());
    if (!menu)
        return;
    wxPoint at = ScreenToClient(wxGetMousePosition());
    const wxPoint screen = wxGetMousePosition();
    // The menu opens a little left of and above the mouse, unless that would cross the screen's
    // edge. With the mouse at screen 700,500 and client 300,400 it opens at client 280,395; at
    // screen x 15 the x stays unshifted.
    if (screen.x > 20)
        at.x -= 20;
    if (screen.y > 5)
        at.y -= 5;
    PopupMenu(menu.get(), at);
}

void CItemPageRichComments::OnCommand(wxCommandEvent& event)
{
    // Stores the reversed option and returns the new state, so setting and view change together.
    auto flip = [](RichEditorOption option) {
        const bool on = !GetRichEditorOption(option);
        SetRichEditorOption(option, on);
        return on;
    };
    switch (event.GetId()) {
    case kShowButtons:
        // Checked before the flip: the keys and menu of a page that hides the toolbar must not
        // change the option for the editable ones.
        if (!IsReadOnly())
            m_editor->ShowToolbar(flip(RichEditorOption::Buttons));
        break;
    case kShowRuler:
        if (!IsReadOnly())
            m_editor->ShowRuler(flip(RichEditorOption::Ruler));
        break;
    case kWrap: m_editor->SetWrap(flip(RichEditorOption::WrapToWindow)); break;
    case kLoad: LoadFile(); break;
    case kSave: SaveFile(); break;
    case kHelp:
    case kHelpKey: ShowHelpTopic(kHelpTopicComments); break;
    case kClose:
        // as Cancel: the sheet closes once this key has been handled
        if (wxWindow* sheet = wxGetTopLevelParent(this))
            sheet->CallAfter([sheet] { sheet->Close(); });
        break;
    case kBold: m_editor->ToggleBold(); break;
    case kItalic: m_editor->ToggleItalic(); break;
    case kUnderline: m_editor->ToggleUnderline(); break;
    default: event.Skip(); break;
    }
}

void CItemPageRichComments::LoadFile()
{
    // Needed although the menu greys Load, because Ctrl+O and Insert come here without the menu.
    if (IsReadOnly())
        return;
    CRichTextFile file;
    wxString text;
    const bool loaded = file.LoadRichTextFile(wxString(), text);
    // the keys go on into the comment, not to the options button whose menu chose Load
    m_editor->GetEditor()->SetFocus();
    if (!loaded) {
        // a refused or unreadable file leaves the comment as it is
        if (!file.GetError().empty())
            WindowHost().ShowMessage(file.GetError(), wxOK | wxICON_EXCLAMATION);
        return;
    }
    m_editor->SetComment(text);
    // Read back from the editor, so m_text holds RTF even if the file was plain text. The flag is
    // set by hand to make ApplyToItem write the loaded comment.
    m_text = m_editor->GetRtf();
    m_edited = true;
}

void CItemPageRichComments::SaveFile()
{
    CRichTextFile file;
    // Takes what the editor shows now, including changes not yet applied to the object. A failure
    // without an error text stays silent.
    if (!file.SaveRichTextFile(wxString(), m_editor->GetRtf()) && !file.GetError().empty())
        WindowHost().ShowMessage(file.GetError(), wxOK | wxICON_ERROR);
}

void InstallRichTextFileChooser()
{
    SetRichTextFileChooser([](const wxString& filter, const wxString& extension, bool saving, wxString& path) {
        // Loading and saving each remember a folder of their own.
        const wxString chooser = saving ? wxS("CommentsSave") : wxS("CommentsLoad");
        wxFileDialog dialog(nullptr, CLangString(saving ? kSaveCommentsTitle : kLoadCommentsTitle).GetText(),
                            ChooserFolder(chooser), wxString(), filter,
                            saving ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        // Cancelling leaves path and the remembered folder unchanged.
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // With the extension "rtf", a typed "notes" becomes "notes.rtf" while "notes.txt" stays.
        // The extension must come without its dot.
        path = dialog.GetPath();
        RememberChooserFolder(chooser, path);
        // GTK's chooser leaves a typed name without its extension
        if (saving && !extension.empty() && wxFileName(path).GetExt().empty())
            path += wxS(".") + extension;
        return true;
    });
}

// The char hook sees a key before the focused editor does, which is why these shortcuts win over
// the editor's own keys.
void CItemPageRichComments::OnCharHook(wxKeyEvent& event)
{
    struct Key
    {
        int modifiers;
        int code;
        int command;
    };
    static const Key kKeys[] = {
        {wxMOD_CONTROL, 'B', kBold}, {wxMOD_CONTROL, 'I', kItalic}, {wxMOD_CONTROL, 'U', kUnderline},
        {wxMOD_CONTROL, 'O', kLoad}, {wxMOD_NONE, WXK_INSERT, kLoad}, {wxMOD_CONTROL, 'S', kSave},
        {wxMOD_CONTROL, 'W', kWrap}, {wxMOD_NONE, WXK_ESCAPE, kClose}, {wxMOD_NONE, WXK_F1, kHelpKey},
    };
    const int code = event.GetKeyCode();
    for (const Key& key : kKeys) {
        // Modifiers must match exactly: plain Insert loads a file, while Ctrl+Insert and
        // Shift+Insert go on to the editor.
        if (key.code == code && key.modifiers == event.GetModifiers()) {
            // Sent as a menu command so that a key takes the same way through OnCommand as a menu
            // pick. Returning without Skip keeps the editor from handling the key a second time.
            wxCommandEvent command(wxEVT_MENU, key.command);
            command.SetEventObject(this);
            ProcessWindowEvent(command);
            return;
        }
    }
    event.Skip();
}

} // namespace vr
