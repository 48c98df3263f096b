#include "editors/ItemPageImages.h"

#include "document/HelpTopics.h"
#include "document/ReferencedLists.h"
#include "controls/WindowHost.h"
#include "base/LangString.h"
#include "controls/ControlTexts.h"
#include "controls/HtmlToolTip.h"
#include "controls/ImageButton.h"
#include "controls/ImagePreview.h"
#include "editors/CategoryTreePage.h"
#include "editors/EditorSettings.h"
#include "editors/PageFactories.h"
#include "imaging/ItemPicture.h"
#include "controls/AppIcons.h"
#include "mainwnd/CommandIds.h"
#include "controls/HelpBook.h"
#include "mainwnd/WindowSettings.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/CollectionLists.h"

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>
#include <wx/menu.h>

#include <algorithm>

namespace vr {

namespace {

constexpr unsigned kTextInsert = 13615; // "Add im&age...\tIns"
constexpr unsigned kTextLink = 13614;   // "&Add link to image..."
constexpr int kMargin = 5;
constexpr int kAddModeWidth = 16;
constexpr unsigned kIdsRemoveImageQuestion = 64167; // the picture's title
constexpr unsigned kIdsUnreadableImage = 64168;     // the file
constexpr unsigned kIdsNoPaste = 64169;
constexpr unsigned kIdsPastedTitle = 64170;          // the number
constexpr unsigned kIdsNotAnImage = 64171;           // the file
const wxSize kMinButtonSize(84, 26);

// A small framed picture with a green plus: insert a picture.
wxBitmap AddImagePicture(bool hover)
{
    return PaintPicture(16, [hover](wxGraphicsContext& gc) {
        gc.SetPen(wxPen(wxColour(110, 80, 40), 1));
        gc.SetBrush(wxBrush(hover ? wxColour(185, 225, 255) : wxColour(165, 205, 240)));
        gc.DrawRectangle(0.5, 1.5, 12, 10);
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(wxColour(70, 150, 60)));
        wxGraphicsPath hill = gc.CreatePath();
        hill.MoveToPoint(1, 11);
        hill.AddLineToPoint(5, 6);
        hill.AddLineToPoint(9, 11);
        hill.CloseSubpath();
        gc.DrawPath(hill);
        gc.SetPen(wxPen(wxColour(30, 110, 30), 1));
        gc.SetBrush(wxBrush(hover ? wxColour(90, 200, 80) : wxColour(60, 165, 60)));
        wxGraphicsPath plus = gc.CreatePath();
        plus.AddRectangle(11, 7, 3, 9);
        plus.AddRectangle(8, 10, 9, 3);
        gc.DrawPath(plus, wxWINDING_RULE);
    });
}

// Pictures dropped from the desktop go to the page.
class CImageDropTarget : public wxFileDropTarget
{
public:
    explicit CImageDropTarget(CItemPageImages* page) : m_page(page) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) override
    {
        m_page->DropFiles(paths);
        return true;
    }

private:
    CItemPageImages* m_page;
};

bool IsRussianInterface()
{
    const wxString language = GetInterfaceLanguage().Lower();
    return language == wxS("russian") || language == wxS("belorussian");
}

} // namespace

std::unique_ptr<CItemPage> MakeImagesPage() { return std::make_unique<CItemPageImages>(); }

CItemPageImages::CItemPageImages() = default;

CItemPageImages::~CItemPageImages() = default;

wxString CItemPageImages::DeleteQuestion(const CItemImage& image)
{
    return WholeLangTextWith(kIdsRemoveImageQuestion, image.GetTitle());
}

wxString CItemPageImages::UnreadableFileMessage(const wxString& path)
{
    return WholeLangTextWith(kIdsUnreadableImage, path);
}

// --- the object

bool CItemPageImages::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    if (!item || !collection)
        return false;
    switch (item->GetKind()) {
    case kItemCollectible:
    case kItemImportRow:
    case kItemCountry:
    case kItemCurrency:
    case kItemQuality:
    case kItemContact: break;
    default: return false;
    }
    const bool offered =
        item->GetImages().GetCount() > 0 || PageSwitchOn(*collection, kSwitchImages, item->GetKind());
    // a sheet that steps on to an object without pictures keeps the tab: it must show that
    // object's (no) pictures then, never those of the one before
    CItemPage::SetItem(collection, item);
    m_working = item->GetImages();
    m_displayTitle = item->GetDisplayTitle();
    return offered;
}

bool CItemPageImages::ApplyToItem(CCatalogItem& item)
{
    if (!CItemPage::ApplyToItem(item))
        return false;
    CItemImages& images = item.GetImages();
    if (!m_working.DiffersFrom(images))
        return false;
    images.RemoveAll();
    images.AppendFrom(m_working);
    return true;
}

// --- controls

void CItemPageImages::CreateControls()
{
    m_list = new wxChoice(this, kListId);
    m_add = new CImageButton(this, kAddId);
    m_addMode = new CImageButton(this, kAddModeId);
    m_addMode->SetDrawBorder(true);
    m_delete = new CImageButton(this, kDeleteId);
    m_edit = new CImageButton(this, kEditId);
    m_preview = new CImagePreview(this, kPreviewId);
    m_tip = new CHtmlToolTip(this);
    m_tip->SetLinkHandler([this](const wxString& target) {
        if (target != wxS("edit"))
            return;
        // after the click has been handled: the dialog runs from the page's own event
        auto* edit = new wxCommandEvent(wxEVT_BUTTON, kEditId);
        edit->SetEventObject(this);
        wxQueueEvent(this, edit);
    });
    SetDropTarget(new CImageDropTarget(this));

    Bind(wxEVT_BUTTON, &CItemPageImages::OnButton, this);
    Bind(wxEVT_MENU, &CItemPageImages::OnMenu, this);
    Bind(wxEVT_UPDATE_UI, &CItemPageImages::OnUpdateMenu, this);
    Bind(wxEVT_CHAR_HOOK, &CItemPageImages::OnCharHook, this);
    Bind(wxEVT_SIZE, &CItemPageImages::OnSize, this);
    m_list->Bind(wxEVT_CHOICE, &CItemPageImages::OnChoice, this);
    m_preview->Bind(wxEVT_MOTION, &CItemPageImages::OnPreviewMotion, this);
    PlaceControls(GetClientSize());
}

bool CItemPageImages::FillControls(bool first)
{
    if (first) {
        m_delete->SetIcon(CCategoryTreePage::DeletePicture(true), CCategoryTreePage::DeletePicture(false));
        m_edit->SetIcon(CCategoryTreePage::EditPicture(true), CCategoryTreePage::EditPicture(false));
        const int height = std::max(kMinButtonSize.y - 8, 8);
        m_addMode->SetIcon(DrawMenuArrow(kAddModeWidth, height, true), DrawMenuArrow(kAddModeWidth, height, false),
                           false);
        UpdateAddButton();
        PlaceControls(GetClientSize());
    }
    RefreshList(0);
    if (m_addOnOpen)
        AddOnceSheetShows();
    return true;
}

void CItemPageImages::AddOnceSheetShows()
{
    // Under a window manager a new sheet comes on the screen only once the manager has told the
    // size of its frame. A chooser shown before that stood below the main window and the sheet,
    // made modal after it, took its keys and clicks; the sheet closed then while the chooser ran
    // left its own loop running, and the program could no longer quit.
    wxWindow* sheet = wxGetTopLevelParent(this);
    if (sheet && !sheet->IsShown()) {
        sheet->Bind(wxEVT_SHOW, &CItemPageImages::OnSheetShown, this);
        return;
    }
    PostAddOnOpen();
}

void CItemPageImages::OnSheetShown(wxShowEvent& event)
{
    // wxGTK 3.2 sends this once the sheet is really on the screen (under a window manager, after
    // the manager has told the size of its frame), not when Show is called: another wx version
    // must be checked for that before it is taken, or the chooser comes below again.
    event.Skip();
    if (!event.IsShown())
        return;
    if (wxWindow* sheet = wxGetTopLevelParent(this))
        sheet->Unbind(wxEVT_SHOW, &CItemPageImages::OnSheetShown, this);
    PostAddOnOpen();
}

void CItemPageImages::PostAddOnOpen()
{
    // once the sheet runs: the chooser comes over it, and a cancel can end it
    CallAfter([this] {
        // Escape typed right after the command may have closed the sheet since: a chooser opened
        // now ran after the sheet's loop, and the sheet, destroyed while it ran, took this page
        // along. One opened while the sheet runs modally runs its loop inside the sheet's: the
        // sheet's run cannot return, and the sheet cannot go, before the chooser has closed.
        const auto* sheet = dynamic_cast<const wxDialog*>(wxGetTopLevelParent(this));
        if (m_addOnOpen && sheet && sheet->IsModal() && sheet->IsShown())
            OnAdd();
    });
}

void CItemPageImages::LoadTexts()
{
    UpdateAddButton();
    m_delete->SetLabel(CLangString(12087).GetText());
    m_edit->SetLabel(CLangString(12078).GetText());
}

void CItemPageImages::UpdateAddButton()
{
    if (!m_add)
        return;
    const bool link = InsertsImagesAsLinks();
    m_add->ClearIcon(false);
    if (!link)
        m_add->SetIcon(AddImagePicture(true), AddImagePicture(false), false);
    m_add->SetLabel(TextBeforeKey(link ? kTextLink : kTextInsert));
}

void CItemPageImages::UpdateButtons()
{
    const bool any = m_working.GetCount() > 0;
    m_delete->EnableWindow(any);
    m_edit->EnableWindow(any);
    m_list->Enable(any);
}

void CItemPageImages::PlaceControls(const wxSize& client)
{
    if (!m_list)
        return;
    wxSize button = kMinButtonSize;
    for (const CImageButton* b : {m_delete, m_edit})
        button.IncTo(b->GetBestSize());
    const int w = button.x, h = button.y;
    const int c = m_list->GetBestSize().y;
    const int r = std::max(h, c);
    // the add button is wider for the longer Russian texts
    const int e = IsRussianInterface() ? 86 : 36;
    const int cx = client.x, cy = client.y;
    m_list->SetSize(kMargin, kMargin, std::max(0, cx - 3 * w - e - 41), c);
    m_add->SetSize(cx - 3 * w - e - 31, kMargin, w + e, h);
    m_addMode->SetSize(cx - 2 * w - 31, kMargin, kAddModeWidth, h);
    m_delete->SetSize(cx - 2 * w - 10, kMargin, w, h);
    m_edit->SetSize(cx - w - 5, kMargin, w, h);
    m_preview->SetSize(kMargin, r + 10, std::max(0, cx - 10), std::max(0, cy - r - 15));
}

void CItemPageImages::OnSize(wxSizeEvent& event)
{
    PlaceControls(GetClientSize());
    event.Skip();
}

// --- the list and the preview

int CItemPageImages::GetSelectedIndex() const
{
    if (!m_list)
        return -1;
    const int index = m_list->GetSelection();
    return index >= 0 && static_cast<size_t>(index) < m_working.GetCount() ? index : -1;
}

CItemImage* CItemPageImages::Selected()
{
    const int index = GetSelectedIndex();
    return index < 0 ? nullptr : &m_working.GetAt(static_cast<size_t>(index));
}

void CItemPageImages::RefreshList(int index)
{
    UpdateButtons();
    m_list->Clear();
    const int count = static_cast<int>(m_working.GetCount());
    if (count == 0) {
        m_preview->ClearImage();
        HideToolTip();
        return;
    }
    index = std::max(std::min(index, count - 1), 0);
    for (int i = 0; i < count; ++i)
        m_list->Append(m_working.GetImageTitle(static_cast<size_t>(i)));
    m_list->SetSelection(index);
    m_preview->SetImage(m_working.GetAt(static_cast<size_t>(index)));
    HideToolTip();
}

void CItemPageImages::OnSelChange()
{
    if (const CItemImage* image = Selected())
        m_preview->SetImage(*image);
    else
        m_preview->ClearImage();
    HideToolTip();
}

void CItemPageImages::OnChoice(wxCommandEvent&) { OnSelChange(); }

// --- the tooltip

wxString CItemPageImages::GetTooltipHtml()
{
    if (m_working.GetCount() == 0 || !ShowsImageTooltips() || !m_preview || GetSelectedIndex() < 0)
        return wxString();
    // the preview's copy is the decoded one: it gives the dimensions
    m_preview->HasImage();
    return m_preview->GetPicture().GetInfoHtml(m_displayTitle);
}

void CItemPageImages::ShowTooltip()
{
    const wxString html = GetTooltipHtml();
    if (html.empty()) {
        HideToolTip();
        return;
    }
    m_tip->ShowAt(html, m_preview->GetScreenRect());
}

void CItemPageImages::HideToolTip()
{
    if (m_tip)
        m_tip->HideTip();
}

void CItemPageImages::OnPreviewMotion(wxMouseEvent& event)
{
    if (!event.Dragging())
        ShowTooltip();
    event.Skip();
}

void CItemPageImages::ToggleTooltips()
{
    SetShowImageTooltips(!ShowsImageTooltips());
    if (!ShowsImageTooltips())
        HideToolTip();
}

// --- commands

// the page hands the selected picture's save, copy and EXIF to its preview
static_assert(CItemPageImages::kSaveCommand == CImagePreview::kSaveCommand &&
              CItemPageImages::kCopyCommand == CImagePreview::kCopyCommand &&
              CItemPageImages::kExifCommand == CImagePreview::kExifCommand);

void CItemPageImages::RunCommand(int command)
{
    if (command != kEditCommand && command != kEditId)
        HideToolTip();
    switch (command) {
    case kAddId: OnAdd(); break;
    case kAddImageCommand: AddFromFile(false); break;
    case kAddLinkCommand: AddFromFile(true); break;
    case kAddModeId: OnAddModeMenu(); break;
    case kDeleteId:
    case kDeleteCommand: OnDelete(); break;
    case kEditId:
    case kEditCommand: OnEdit(); break;
    case kPasteCommand: OnPaste(); break;
    case kTooltipsCommand: ToggleTooltips(); break;
    case kHelpCommand: ShowHelpTopic(kHelpTopicImages); break;
    case kSaveCommand:
    case kCopyCommand:
    case kExifCommand:
        // the preview holds the selected picture, already decoded
        if (Selected())
            m_preview->RunCommand(command);
        break;
    default: break;
    }
}

void CItemPageImages::OnButton(wxCommandEvent& event) { RunCommand(event.GetId()); }

void CItemPageImages::OnMenu(wxCommandEvent& event) { RunCommand(cmd::ProgramIdOf(event.GetId())); }

void CItemPageImages::OnCharHook(wxKeyEvent& event)
{
    struct Key
    {
        int modifiers;
        int code;
        int command;
    };
    static const Key kKeys[] = {
        {wxMOD_NONE, WXK_INSERT, kAddImageCommand},   {wxMOD_CONTROL, 'O', kAddImageCommand},
        {wxMOD_SHIFT, WXK_INSERT, kPasteCommand},     {wxMOD_CONTROL, 'V', kPasteCommand},
        {wxMOD_NONE, WXK_DELETE, kDeleteCommand},     {wxMOD_NONE, WXK_F2, kEditCommand},
        {wxMOD_CONTROL, 'S', kSaveCommand},           {wxMOD_CONTROL, 'C', kCopyCommand},
        {wxMOD_NONE, WXK_F1, kHelpCommand},
    };
    for (const Key& key : kKeys)
        if (event.GetModifiers() == key.modifiers && event.GetKeyCode() == key.code) {
            RunCommand(key.command);
            return;
        }
    event.Skip();
}

bool CItemPageImages::IsCommandEnabled(int command)
{
    const bool selected = GetSelectedIndex() >= 0;
    switch (command) {
    case kDeleteCommand:
    case kEditCommand: return selected;
    case kSaveCommand:
    case kCopyCommand: return selected && m_preview->HasImage();
    case kExifCommand: return selected && Selected()->IsJpeg() && m_preview->HasImage();
    case kPasteCommand: return IsBitmapOnClipboard();
    default: return true;
    }
}

bool CItemPageImages::IsCommandChecked(int command) const
{
    return command == kTooltipsCommand && ShowsImageTooltips();
}

void CItemPageImages::OnUpdateMenu(wxUpdateUIEvent& event)
{
    const int command = cmd::ProgramIdOf(event.GetId());
    switch (command) {
    case kAddImageCommand:
    case kAddLinkCommand:
    case kDeleteCommand:
    case kEditCommand:
    case kSaveCommand:
    case kCopyCommand:
    case kExifCommand:
    case kPasteCommand:
    case kHelpCommand: event.Enable(IsCommandEnabled(command)); break;
    case kTooltipsCommand:
        event.Enable(true);
        event.Check(IsCommandChecked(command));
        break;
    default: event.Skip(); break;
    }
}

void CItemPageImages::OnAdd() { AddFromFile(InsertsImagesAsLinks()); }

void CItemPageImages::AddFromFile(bool link)
{
    const bool fromOpen = m_addOnOpen;
    m_addOnOpen = false;
    CItemImage image;
    bool cancelled = false;
    wxString path;
    const bool loaded = link ? image.ChooseLinkFile(m_displayTitle, cancelled, &path)
                             : image.ChooseFile(m_displayTitle, cancelled, &path);
    if (loaded) {
        m_working.Add(image);
        RefreshList(static_cast<int>(m_working.GetCount()) - 1);
        return;
    }
    if (!cancelled) {
        WindowHost().ShowMessage(UnreadableFileMessage(path), wxOK | wxICON_ERROR);
        return;
    }
    // the sheet was opened to add: without a picture there is nothing to edit
    if (fromOpen) {
        wxWindow* sheet = wxGetTopLevelParent(this);
        if (auto* dialog = dynamic_cast<wxDialog*>(sheet); dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }
}

std::unique_ptr<wxMenu> CItemPageImages::MakeAddMenu()
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(cmd::WxIdOf(kAddImageCommand), CLangString(kTextInsert).GetText());
    menu->Append(cmd::WxIdOf(kAddLinkCommand), CLangString(kTextLink).GetText());
    return menu;
}

void CItemPageImages::OnAddModeMenu()
{
    const std::unique_ptr<wxMenu> menu = MakeAddMenu();
    // below the add button's lower-left corner, the chosen entry handed back rather than sent
    const wxPoint corner = m_add->GetPosition() + wxPoint(0, m_add->GetSize().y);
    const int chosen = GetPopupMenuSelectionFromUser(*menu, corner);
    AddByMenuChoice(chosen == wxID_NONE ? 0 : cmd::ProgramIdOf(chosen));
}

void CItemPageImages::AddByMenuChoice(int command)
{
    if (command != kAddImageCommand && command != kAddLinkCommand)
        return;
    SetInsertImagesAsLinks(command == kAddLinkCommand);
    UpdateAddButton();
    PlaceControls(GetClientSize());
    RunCommand(kAddId);
}

void CItemPageImages::OnDelete()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    const wxString question = DeleteQuestion(m_working.GetAt(static_cast<size_t>(index)));
    if (WindowHost().ShowMessage(question, wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    m_working.RemoveAt(static_cast<size_t>(index));
    RefreshList(index);
}

void CItemPageImages::OnEdit()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    HideToolTip();
    const bool contact = GetItem() && GetItem()->GetKind() == kItemContact;
    if (!m_working.GetAt(static_cast<size_t>(index)).EditProperties(m_displayTitle, contact, GetCollection()))
        return;
    // the title may have changed
    RefreshList(index);
}

void CItemPageImages::OnPaste()
{
    CItemImage image;
    wxString report;
    if (!PasteFromClipboard(image, report)) {
        WindowHost().ShowMessage(CLangString(kIdsNoPaste).GetText(), wxOK | wxICON_ERROR);
        return;
    }
    if (image.GetTitle().empty()) {
        wxString title = CLangString(kIdsPastedTitle).GetText();
        title.Replace(wxS("%ld"), wxString::Format(wxS("%ld"), static_cast<long>(m_working.GetCount() + 1)), false);
        image.SetTitle(title);
    }
    m_working.Add(image);
    RefreshList(static_cast<int>(m_working.GetCount()) - 1);
    if (!report.empty())
        WindowHost().ShowMessage(report, wxOK | wxICON_INFORMATION);
}

void CItemPageImages::DropFiles(const wxArrayString& paths)
{
    for (const wxString& path : paths) {
        if (!IsImageFileName(path)) {
            WindowHost().ShowMessage(WholeLangTextWith(kIdsNotAnImage, path), wxOK);
            continue;
        }
        CItemImage image;
        if (!image.LoadFromFile(path)) {
            WindowHost().ShowMessage(UnreadableFileMessage(path), wxOK | wxICON_ERROR);
            continue;
        }
        m_working.Add(image);
        m_addOnOpen = false;
    }
    if (m_list)
        RefreshList(static_cast<int>(m_working.GetCount()) - 1);
}

} // namespace vr
