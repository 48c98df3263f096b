/*
 * Shows a list of entries as a tree grouped by category, with Add, Delete and Edit buttons and a
 * tooltip for the entry under the pointer. Every node carries an index into the entry list, or -1
 * for a category, and IndexOf is the one way back from node to entry. CreateControls must run
 * before FillControls and LoadTexts; FillTree rebuilds all nodes, so node ids do not outlive it.
 * Buttons, keys and the tooltip's edit link all end in RunCommand.
 */
#include "editors/CategoryTreePage.h"

#include "document/CategoryTree.h"
#include "controls/WindowHost.h"
#include "base/LangString.h"
#include "controls/HtmlToolTip.h"
#include "controls/ImageButton.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"

#include <wx/bookctrl.h>
#include <wx/graphics.h>
#include <wx/imaglist.h>

#include <algorithm>
#include <functional>

namespace vr {

namespace {

constexpr int kButtonPictureSize = 16;
// The least size; ButtonSize lets a longer label widen all three buttons alike.
const wxSize kMinButtonSize(84, 26);

// The working-list index a node carries.
class CEntryData : public wxTreeItemData
{
public:
    // The tree control owns this object once it is given to a node and deletes it with the node.
    explicit CEntryData(int index) : index(index) {}
    int index;
};

} // namespace

CCategoryTreePage::CCategoryTreePage(wxWindowID treeId) : m_treeId(treeId) {}

CCategoryTreePage::~CCategoryTreePage()
{
    // The book can live on after the page, so its handler must not keep pointing here. m_book is
    // null when the page's parent is not a book.
    if (m_book)
        m_book->Unbind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CCategoryTreePage::OnBookPageChanging, this);
    // the tree's nodes hold no pictures of their own; the list goes after the tree
    if (m_tree)
        m_tree->SetImageList(nullptr);
}

// --- pictures

wxBitmap CCategoryTreePage::AddPicture(bool hover)
{
    return PaintPicture(kButtonPictureSize, [hover](wxGraphicsContext& gc) {
        gc.SetPen(wxPen(wxColour(30, 110, 30), 1));
        gc.SetBrush(wxBrush(hover ? wxColour(90, 200, 80) : wxColour(60, 165, 60)));
        wxGraphicsPath plus = gc.CreatePath();
        plus.AddRectangle(6, 2, 4, 12);
        plus.AddRectangle(2, 6, 12, 4);
        // The two bars overlap in the middle square from 6 to 10. The winding rule fills that
        // square, where the odd-even rule would leave a hole.
        gc.DrawPath(plus, wxWINDING_RULE);
    });
}

wxBitmap CCategoryTreePage::DeletePicture(bool hover)
{
    return PaintPicture(kButtonPictureSize, [hover](wxGraphicsContext& gc) {
        gc.SetPen(wxPen(hover ? wxColour(230, 40, 30) : wxColour(180, 40, 40), 3));
        gc.StrokeLine(3.5, 3.5, 12.5, 12.5);
        gc.StrokeLine(12.5, 3.5, 3.5, 12.5);
    });
}

wxBitmap CCategoryTreePage::EditPicture(bool hover)
{
    return PaintPicture(kButtonPictureSize, [hover](wxGraphicsContext& gc) {
        // a pencil lying from the lower left to the upper right
        wxGraphicsPath body = gc.CreatePath();
        body.MoveToPoint(2, 14);
        body.AddLineToPoint(3, 10);
        body.AddLineToPoint(11, 2);
        body.AddLineToPoint(14, 5);
        body.AddLineToPoint(6, 13);
        body.CloseSubpath();
        gc.SetPen(wxPen(wxColour(90, 70, 30), 1));
        gc.SetBrush(wxBrush(hover ? wxColour(255, 205, 60) : wxColour(225, 180, 60)));
        gc.DrawPath(body);
        gc.SetBrush(wxBrush(wxColour(60, 60, 60)));
        // The tip starts at the same corner as the body, 2,14, and is drawn after it so that the
        // dark point covers the wood.
        wxGraphicsPath tip = gc.CreatePath();
        tip.MoveToPoint(2, 14);
        tip.AddLineToPoint(2.7, 11.5);
        tip.AddLineToPoint(4.5, 13.3);
        tip.CloseSubpath();
        gc.DrawPath(tip);
    });
}

wxBitmap CCategoryTreePage::CategoryPicture(bool selected)
{
    return PaintPicture(kImageSize, [selected](wxGraphicsContext& gc) {
        // a folder; open while selected
        gc.SetPen(wxPen(wxColour(150, 110, 20), 1));
        gc.SetBrush(wxBrush(wxColour(230, 190, 80)));
        gc.DrawRectangle(1.5, 4.5, 13, 10);
        gc.DrawRectangle(1.5, 2.5, 6, 2);
        gc.SetBrush(wxBrush(selected ? wxColour(255, 232, 150) : wxColour(245, 210, 110)));
        wxGraphicsPath front = gc.CreatePath();
        if (selected) {
            front.MoveToPoint(4.5, 7.5);
            front.AddLineToPoint(16.5, 7.5);
            front.AddLineToPoint(14.5, 14.5);
            front.AddLineToPoint(1.5, 14.5);
        } else {
            front.AddRectangle(1.5, 6.5, 13, 8);
        }
        front.CloseSubpath();
        gc.DrawPath(front);
    });
}

wxBitmap CCategoryTreePage::LinkPicture(bool selected)
{
    return PaintPicture(kImageSize, [selected](wxGraphicsContext& gc) {
        // a globe with its meridian and two parallels
        gc.SetPen(wxPen(wxColour(30, 70, 140), 1));
        gc.SetBrush(wxBrush(selected ? wxColour(110, 180, 250) : wxColour(70, 140, 215)));
        gc.DrawEllipse(1.5, 1.5, 13, 13);
        gc.SetPen(wxPen(wxColour(225, 240, 255), 1));
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        gc.DrawEllipse(5.5, 1.5, 5, 13);
        gc.StrokeLine(2, 6, 14, 6);
        gc.StrokeLine(2, 10, 14, 10);
    });
}

std::vector<wxBitmap> CCategoryTreePage::TreePictures() const
{
    // The order is the numbering: FillControls adds the pictures in turn, so the link gets 0 and 1
    // and the category 2 and 3, plain before selected. The image numbers given to the nodes in
    // FillTree must agree with it.
    return {LinkPicture(false), LinkPicture(true), CategoryPicture(false), CategoryPicture(true)};
}

void CCategoryTreePage::SetButtonIcons()
{
    m_add->SetIcon(AddPicture(true), AddPicture(true));
    m_delete->SetIcon(DeletePicture(true), DeletePicture(false));
    m_edit->SetIcon(EditPicture(true), EditPicture(false));
}

// --- controls

void CCategoryTreePage::CreateControls()
{
    m_add = new CImageButton(this, kAddId);
    m_delete = new CImageButton(this, kDeleteId);
    m_edit = new CImageButton(this, kEditId);
    m_tree = new wxTreeCtrl(this, m_treeId, wxDefaultPosition, wxDefaultSize,
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN);
    m_tip = new CHtmlToolTip(this);
    m_tip->SetLinkHandler([this](const wxString& target) { OnToolTipLink(target); });
    // Further controls are made before the first PlaceControls below, so they exist when the page
    // is laid out.
    CreateMoreControls();

    // Button clicks are command events and travel up from the children, so one handler on the page
    // serves every button.
    Bind(wxEVT_BUTTON, &CCategoryTreePage::OnButton, this);
    // This event comes before the focused control gets the key, so the tree cannot use up Insert,
    // Delete or F2 first.
    Bind(wxEVT_CHAR_HOOK, &CCategoryTreePage::OnCharHook, this);
    Bind(wxEVT_SIZE, &CCategoryTreePage::OnSize, this);
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CCategoryTreePage::OnSelChanged, this);
    m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &CCategoryTreePage::OnActivated, this);
    m_tree->Bind(wxEVT_MOTION, &CCategoryTreePage::OnTreeMotion, this);
    // leaving the tab takes the tooltip away
    m_book = dynamic_cast<wxBookCtrlBase*>(GetParent());
    if (m_book)
        m_book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &CCategoryTreePage::OnBookPageChanging, this);
    // Sizes the page got before the handler was bound have gone unnoticed, so the controls are
    // placed once here.
    PlaceControls(GetClientSize());
}

bool CCategoryTreePage::FillControls(bool first)
{
    // Pictures are made on the first call only; later calls just refill the tree.
    if (first) {
        SetButtonIcons();
        m_images = std::make_unique<wxImageList>(kImageSize, kImageSize, true, 4);
        for (const wxBitmap& picture : TreePictures())
            m_images->Add(picture);
        // SetImageList leaves the ownership with m_images, so the list has to outlive its use by
        // the tree.
        m_tree->SetImageList(m_images.get());
    }
    // With -1 the refill selects nothing, and SelectFirst then makes the choice.
    FillTree(-1);
    SelectFirst();
    return true;
}

void CCategoryTreePage::LoadTexts()
{
    m_add->SetLabel(CLangString(12088).GetText());
    m_delete->SetLabel(CLangString(12087).GetText());
    m_edit->SetLabel(CLangString(12078).GetText());
}

wxSize CCategoryTreePage::ButtonSize() const
{
    // All buttons share the size of the largest, never below the minimum. The null check lets this
    // run before the buttons are made.
    wxSize size = kMinButtonSize;
    for (const CImageButton* button : {m_add, m_delete, m_edit})
        if (button)
            size.IncTo(button->GetBestSize());
    return size;
}

void CCategoryTreePage::PlaceTree(const wxSize& client, int buttonHeight)
{
    // Three margins come off the height: above the buttons, between them and the tree, and below
    // the tree. A window too small for that gives a size of 0 instead of a negative one.
    m_tree->SetSize(kMargin, buttonHeight + 2 * kMargin, std::max(0, client.x - 2 * kMargin),
                    std::max(0, client.y - buttonHeight - 3 * kMargin));
}

void CCategoryTreePage::PlaceControls(const wxSize& client)
{
    // three buttons in a row, the last one at the right edge
    const wxSize size = ButtonSize();
    CImageButton* const row[] = {m_add, m_delete, m_edit};
    // Counts back from the right edge. With a client width of 400 and buttons 84 wide, the left
    // edges are 148, 232 and 316, less three, two and one margins, which leaves one margin between
    // neighbours and one at the right.
    for (int i = 0; i < 3; ++i)
        row[i]->SetSize(client.x + kMargin * i - size.x * (3 - i) - 3 * kMargin, kMargin, size.x, size.y);
    PlaceTree(client, size.y);
}

void CCategoryTreePage::OnSize(wxSizeEvent& event)
{
    if (m_add)
        PlaceControls(GetClientSize());
    event.Skip();
}

// --- the tree

void CCategoryTreePage::FillTree(int select)
{
    // The entries are copied in list order, so the index in a laid-out node is also the index in
    // the page's own list.
    std::vector<CCategoryTreeEntry> entries;
    const size_t count = GetEntryCount();
    entries.reserve(count);
    for (size_t i = 0; i < count; ++i)
        entries.push_back({GetEntryCategory(i), GetEntryCaption(i)});

    m_tree->Freeze();
    // Deleting the items makes the remembered tooltip node invalid, so it is forgotten first.
    m_tipNode = wxTreeItemId();
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot(wxString());
    wxTreeItemId selected;
    auto addEntry = [&](const wxTreeItemId& parent, const CCategoryTreeNode& node) {
        const auto [image, selectedImage] = GetEntryImages(static_cast<size_t>(node.index));
        const wxTreeItemId id =
            m_tree->AppendItem(parent, node.text, image, selectedImage, new CEntryData(node.index));
        if (node.index == select)
            selected = id;
    };
    for (const CCategoryTreeNode& node : LayoutCategoryTree(entries)) {
        if (!node.IsCategory()) {
            addEntry(root, node);
            continue;
        }
        // The -1 marks a category: IndexOf then reports no entry, which keeps Delete and Edit
        // disabled while it is selected.
        const wxTreeItemId category =
            m_tree->AppendItem(root, node.text, kImageCategory, kImageCategorySelected, new CEntryData(-1));
        for (const CCategoryTreeNode& child : node.children)
            addEntry(category, child);
        // Expanded only after its children are in, since a node without children has nothing to
        // open.
        m_tree->Expand(category);
    }
    // An index that no node carries leaves the tree without a selection, just as -1 does.
    if (select != -1 && selected.IsOk()) {
        m_tree->SelectItem(selected);
        m_tree->EnsureVisible(selected);
    }
    m_tree->Thaw();
    // Needed even when nothing was selected above, because no selection event then tells the
    // buttons that the old entry is gone.
    UpdateButtons();
}

// Prefers an entry to a category: when the first top node has children, its first child is
// selected, otherwise the node itself. An empty tree is left without a selection.
void CCategoryTreePage::SelectFirst()
{
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = m_tree->GetFirstChild(m_tree->GetRootItem(), cookie);
    if (!first.IsOk())
        return;
    wxTreeItemIdValue childCookie;
    const wxTreeItemId child = m_tree->GetFirstChild(first, childCookie);
    m_tree->SelectItem(child.IsOk() ? child : first);
    UpdateButtons();
}

int CCategoryTreePage::IndexOf(const wxTreeItemId& node) const
{
    if (!node.IsOk())
        return -1;
    // The root was added without data, so the cast gives null for it. A node can also outlast its
    // entry: after the list shrinks from 4 entries to 3, a node still carrying 3 yields -1.
    const auto* data = dynamic_cast<const CEntryData*>(m_tree->GetItemData(node));
    // a stale index stands for no entry
    if (!data || data->index < 0 || static_cast<size_t>(data->index) >= GetEntryCount())
        return -1;
    return data->index;
}

int CCategoryTreePage::GetSelectedIndex() const { return m_tree ? IndexOf(m_tree->GetSelection()) : -1; }

wxTreeItemId CCategoryTreePage::FindNode(int index) const
{
    // A negative index must be refused here: IndexOf gives -1 for every category, so a search for
    // -1 would stop at the first one.
    if (!m_tree || index < 0)
        return wxTreeItemId();
    // Depth first, each node before its children. It is a std::function because a lambda cannot
    // call itself by name.
    std::function<wxTreeItemId(const wxTreeItemId&)> search = [&](const wxTreeItemId& parent) -> wxTreeItemId {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId node = m_tree->GetFirstChild(parent, cookie); node.IsOk();
             node = m_tree->GetNextChild(parent, cookie)) {
            if (IndexOf(node) == index)
                return node;
            if (const wxTreeItemId found = search(node); found.IsOk())
                return found;
        }
        return wxTreeItemId();
    };
    return search(m_tree->GetRootItem());
}

void CCategoryTreePage::UpdateButtons()
{
    const bool entry = GetSelectedIndex() >= 0;
    m_delete->EnableWindow(entry);
    m_edit->EnableWindow(entry);
}

void CCategoryTreePage::OnSelChanged(wxTreeEvent& event)
{
    UpdateButtons();
    event.Skip();
}

void CCategoryTreePage::OnActivated(wxTreeEvent& event)
{
    const int index = IndexOf(event.GetItem());
    if (index < 0) {
        // not handled: the tree opens or closes the category
        event.Skip();
        return;
    }
    // Hidden before the entry opens, so the summary does not stay on the screen over whatever Open
    // shows.
    HideToolTip();
    Open(static_cast<size_t>(index));
}

// --- the tooltip

bool CCategoryTreePage::TrackPointer(const wxPoint& point)
{
    // Shows the tooltip for the entry at a point in the tree's client coordinates, and returns
    // whether it did. HitTest also finds a node when the point is in its indent or to the right of
    // its text, so the flags are checked as well as the node.
    int flags = 0;
    const wxTreeItemId node = m_tree->HitTest(point, flags);
    const int index = IndexOf(node);
    constexpr int kOnItem = wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMSTATEICON;
    // off an entry the pop-up goes by itself once the pointer stays off it too: the pointer may
    // be on its way there
    if (index < 0 || !(flags & kOnItem))
        return false;
    wxRect rect;
    // Fails for a node that is not visible; there is then no place to show the tooltip at.
    if (!m_tree->GetBoundingRect(node, rect, false))
        return false;
    rect.SetPosition(m_tree->ClientToScreen(rect.GetPosition()));
    // Kept for OnToolTipLink, which has to know whose summary was clicked.
    m_tipNode = node;
    m_tip->ShowAt(GetHtmlAt(static_cast<size_t>(index)), rect);
    return true;
}

void CCategoryTreePage::OnTreeMotion(wxMouseEvent& event)
{
    // With a mouse button held down the user is dragging, and no new tooltip appears.
    if (!event.Dragging())
        TrackPointer(event.GetPosition());
    event.Skip();
}

void CCategoryTreePage::OnBookPageChanging(wxBookCtrlEvent& event)
{
    HideToolTip();
    event.Skip();
}

void CCategoryTreePage::HideToolTip()
{
    // Forgetting the node together with the pop-up keeps a later link click from selecting an
    // entry that is no longer shown.
    m_tipNode = wxTreeItemId();
    if (m_tip)
        m_tip->HideTip();
}

void CCategoryTreePage::OnToolTipLink(const wxString& target)
{
    // The node is selected at once and not when the queued command runs, because RunCommand begins
    // with HideToolTip, which clears m_tipNode.
    if (target != wxS("edit"))
        return;
    // the entry the summary is about, which the pointer need not have selected
    if (m_tipNode.IsOk())
        m_tree->SelectItem(m_tipNode);
    // after the click has been handled: the dialog runs from the page's own event
    auto* edit = new wxCommandEvent(wxEVT_BUTTON, kEditId);
    edit->SetEventObject(this);
    // The queue takes ownership of the event and deletes it after delivery, so it must come from
    // new and not be freed here.
    wxQueueEvent(this, edit);
}

// --- commands

bool CCategoryTreePage::AskYesNo(const wxString& question)
{
    // Any answer other than Yes, such as closing the box, counts as No.
    return WindowHost().ShowMessage(question, wxYES_NO | wxICON_QUESTION) == wxYES;
}

void CCategoryTreePage::RunCommand(int id)
{
    // Comes before every command, since a command may rebuild the tree and so invalidate the node
    // the tooltip belongs to.
    HideToolTip();
    switch (id) {
    case kAddId: OnAdd(); break;
    case kDeleteId: OnDelete(); break;
    case kEditId: OnEdit(); break;
    case kHelpId: ShowHelpTopic(GetHelpTopic()); break;
    default: OnOtherCommand(id); break;
    }
}

void CCategoryTreePage::OnButton(wxCommandEvent& event)
{
    // The event is not skipped, so clicks end at this page; ids it does not know reach
    // OnOtherCommand.
    RunCommand(event.GetId());
}

void CCategoryTreePage::OnCharHook(wxKeyEvent& event)
{
    static const std::pair<int, int> kKeys[] = {
        {WXK_INSERT, kAddId}, {WXK_DELETE, kDeleteId}, {WXK_F2, kEditId}, {WXK_F1, kHelpId}};
    // Only bare keys count: Ctrl+Delete or Shift+F1 goes on to the focused control. The commands
    // run directly and not through the buttons, so the Delete key reaches OnDelete even while its
    // button is disabled and GetSelectedIndex is -1.
    if (event.GetModifiers() == wxMOD_NONE)
        for (const auto& [key, command] : kKeys)
            if (event.GetKeyCode() == key) {
                RunCommand(command);
                return;
            }
    // Without this the page would swallow every other key, arrows and Tab included.
    event.Skip();
}

} // namespace vr
