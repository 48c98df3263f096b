/*
 * Shows the custom field settings of several lists as check-box rows in a tree, to be ticked and
 * renamed. The constructor copies flags and captions into m_nodes, one entry per visible row in
 * tree order; clicks, the space bar and label edits then change those copies and the tree.
 * ApplyChanges compares the copies with the settings and writes the differences. A rename goes
 * through StartEdit, which puts the row in m_editing before the tree opens its editor; the begin
 * and end handlers depend on that order.
 */
#include "app/OptionPageCustom.h"

#include "app/TamDoc.h"
#include "base/LangString.h"
#include "controls/ControlTexts.h"
#include "controls/ImageButton.h"
#include "controls/TreeCtrlEx.h"
#include "controls/AppIcons.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "model/CustomFields.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace vr {

namespace {

constexpr int kGap = 6;
constexpr unsigned kIdsUncheckNote = 64183;
constexpr wxWindowID kTreeId = 1100;
constexpr wxWindowID kEditId = 1101;
constexpr int kBox = 16;

// Draws the platform's own check box on white and then makes white transparent, so that the row's
// background shows around it.
wxBitmap CheckBoxPicture(wxWindow* window, bool checked)
{
    wxBitmap bitmap(kBox, kBox, 24);
    {
        // The memory DC has a scope of its own: it must let go of the bitmap before a mask is made
        // from it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxRendererNative::Get().DrawCheckBox(window, dc, wxRect(1, 1, kBox - 2, kBox - 2),
                                             checked ? int{wxCONTROL_CHECKED} : 0);
    }
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

wxString UpperFirst(wxString text)
{
    if (!text.empty())
        text[0] = wxToupper(text[0]);
    return text;
}

} // namespace

// Five groups of six rows make 30 nodes, or 24 for a custom collection, which has no group for its
// items. The tree's handlers are bound last, so building the rows sets none of them off.
COptionPageCustom::COptionPageCustom(wxWindow* parent, CTamDoc& doc) : COptionPage(parent, doc)
{
    CCollectionData& collection = GetCollection();
    struct Group
    {
        wxString caption;
        // Not owned: it points into the collection, and ApplyChanges writes through it later.
        CCustomFieldSettings* settings;
        Emblem emblem;
    };
    std::vector<Group> groups;
    // the items of a custom collection have the user fields of the Fields page instead
    if (collection.GetCollectionKind() != kKindCustom)
        groups.push_back({UpperFirst(collection.GetItemTitle(true, false)), collection.GetRootFieldSettings(), Emblem::General});
    groups.push_back({CLangString(12704).GetText(), &collection.GetCountries(), Emblem::Country});
    groups.push_back({CLangString(12703).GetText(), &collection.GetCurrencies(), Emblem::Currency});
    groups.push_back({CLangString(12705).GetText(), &collection.GetQualities(), Emblem::Quality});
    groups.push_back({CLangString(12706).GetText(), &collection.GetContacts(), Emblem::Contact});

    m_tree = new CTreeCtrlEx(this, kTreeId, wxDefaultPosition, wxSize(-1, 240),
                             wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_EDIT_LABELS |
                                 wxTR_SINGLE | wxBORDER_THEME);
    // Pictures go in by group order, so a group's index is also its picture's index.
    auto* images = new wxImageList(16, 16, true, static_cast<int>(groups.size()));
    for (const Group& group : groups)
        images->Add(DrawToolPicture(group.emblem, Badge::None, 16));
    m_tree->AssignImageList(images);
    auto* states = new wxImageList(kBox, kBox, true, 2);
    // The order of these two pictures has to match kUnchecked (0) and kChecked (1), which addRow
    // and ToggleRow pass as state numbers.
    states->Add(CheckBoxPicture(m_tree, false));
    states->Add(CheckBoxPicture(m_tree, true));
    m_tree->AssignStateImageList(states);

    // The hidden root gets no node, so m_nodes starts with the first group.
    const wxTreeItemId root = m_tree->AddRoot(wxString());
    auto addRow = [this](const wxTreeItemId& parentItem, Node node, int image) {
        node.item = m_tree->AppendItem(parentItem, node.caption);
        m_tree->SetImage(node.item, image);
        m_tree->SetItemState(node.item, node.shown ? kChecked : kUnchecked);
        m_tree->SetItemGrayed(node.item, !node.shown);
        if (node.group)
            m_tree->SetItemBold(node.item);
        m_nodes.push_back(node);
        return node.item;
    };
    for (size_t g = 0; g < groups.size(); ++g) {
        CCustomFieldSettings* settings = groups[g].settings;
        const int image = static_cast<int>(g);
        const wxTreeItemId group =
            addRow(root, Node{{}, settings->GetMasterFlag(), groups[g].caption, true, settings, -1}, image);
        for (int j = 0; j < kCustomFieldCount; ++j)
            addRow(group, Node{{}, settings->IsFieldShown(j), settings->GetFieldAt(j), false, settings, j}, image);
    }
    m_tree->Expand(m_nodes.front().item);

    m_edit = new CImageButton(this, kEditId, CLangString(12078).GetText());
    m_edit->SetIcon(DrawToolPicture(Emblem::Document, Badge::Edit, 16), DrawToolPicture(Emblem::Document, Badge::None, 16), false);
    m_edit->SetMinSize(wxSize(90, 28));
    m_edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StartEdit(); });

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(12616).GetText());
    auto* note = new wxStaticText(box->GetStaticBox(), wxID_ANY,
                                  WholeLangText(kIdsUncheckNote));
    note->Wrap(420);
    box->Add(note, 0, wxEXPAND | wxALL, kGap);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_tree, 1, wxEXPAND | wxRIGHT, kGap);
    row->Add(m_edit, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(row, 1, wxEXPAND | wxALL, kGap);
    sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    SetSizer(sizer);

    m_tree->Bind(wxEVT_TREE_STATE_IMAGE_CLICK, [this](wxTreeEvent& event) { ToggleRow(event.GetItem()); });
    m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) {
        m_tree->SelectItem(event.GetItem());
        StartEdit();
    });
    m_tree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &COptionPageCustom::OnBeginLabelEdit, this);
    m_tree->Bind(wxEVT_TREE_END_LABEL_EDIT, &COptionPageCustom::OnEndLabelEdit, this);
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &COptionPageCustom::OnSelChanged, this);
    m_tree->Bind(wxEVT_TREE_KEY_DOWN, &COptionPageCustom::OnKeyDown, this);
}

std::vector<wxTreeItemId> COptionPageCustom::GetGroupRows() const
{
    std::vector<wxTreeItemId> rows;
    for (const Node& node : m_nodes)
        if (node.group)
            rows.push_back(node.item);
    return rows;
}

// The pointer stays good because m_nodes does not grow after the constructor. Null means an item
// that is no row of the page, such as an invalid one.
COptionPageCustom::Node* COptionPageCustom::FindNode(const wxTreeItemId& item)
{
    for (Node& node : m_nodes)
        if (node.item == item)
            return &node;
    return nullptr;
}

// Changes the node and its picture, not the collection. A group's box leaves its field rows as
// they are, so switching a list off keeps the ticks below it.
void COptionPageCustom::ToggleRow(const wxTreeItemId& item)
{
    Node* node = FindNode(item);
    if (!node)
        return;
    node->shown = !node->shown;
    m_tree->SetItemState(item, node->shown ? kChecked : kUnchecked);
    m_tree->SetItemGrayed(item, !node->shown);
}

void COptionPageCustom::StartEdit()
{
    const wxTreeItemId item = m_tree->GetSelection();
    const Node* node = item.IsOk() ? FindNode(item) : nullptr;
    if (!node || node->group) {
        m_editing = wxTreeItemId();
        return;
    }
    // Set before EditLabel, which sends the begin event before it returns: OnBeginLabelEdit vetoes
    // an item that is not m_editing.
    m_editing = item;
    m_tree->EditLabel(item);
}

// Enter and Escape are taken while a label editor is open; otherwise false leaves them to the
// sheet. F2 counts as taken even when StartEdit finds a group row and starts nothing.
bool COptionPageCustom::OnSheetKey(int keyCode)
{
    if (keyCode == WXK_F2) {
        StartEdit();
        return true;
    }
    if (!m_tree->GetEditControl() || !m_editing.IsOk())
        return false;
    if (keyCode == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER) {
        m_tree->EndEditLabel(m_editing, false);
        return true;
    }
    if (keyCode == WXK_ESCAPE) {
        m_tree->EndEditLabel(m_editing, true);
        return true;
    }
    return false;
}

void COptionPageCustom::OnBeginLabelEdit(wxTreeEvent& event)
{
    // only Edit, F2 and a double click rename: not the tree's own slow second click
    if (!m_editing.IsOk() || event.GetItem() != m_editing)
        event.Veto();
}

// Puts the new label into the node, where ApplyChanges finds it. The veto makes the tree keep the
// old label.
void COptionPageCustom::OnEndLabelEdit(wxTreeEvent& event)
{
    Node* node = m_editing.IsOk() ? FindNode(m_editing) : nullptr;
    // Cleared before the checks, so a cancelled edit ends IsEditing too and the tree's own next
    // label edit is vetoed again.
    m_editing = wxTreeItemId();
    if (!node || node->group || event.IsEditCancelled()) {
        event.Veto();
        return;
    }
    node->caption = event.GetLabel();
}

void COptionPageCustom::OnSelChanged(wxTreeEvent& event)
{
    const Node* node = FindNode(event.GetItem());
    m_edit->EnableWindow(node && !node->group);
    event.Skip();
}

void COptionPageCustom::OnKeyDown(wxTreeEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_SPACE && !event.GetKeyEvent().HasAnyModifiers()) {
        // Returning without Skip keeps the tree from acting on the space bar as well.
        ToggleRow(m_tree->GetSelection());
        return;
    }
    event.Skip();
}

// Compares node by node, so a box ticked and unticked again writes nothing. Caption and box are
// compared separately: a field both renamed and unticked gets SetField and SetFieldShown.
bool COptionPageCustom::ApplyChanges()
{
    // what the page shows is compared with the collection once the user has seen it
    if (!WasShown())
        return false;
    bool changed = false;
    for (const Node& node : m_nodes) {
        CCustomFieldSettings& settings = *node.settings;
        if (node.group) {
            if (settings.GetMasterFlag() != node.shown) {
                settings.SetMasterFlag(node.shown);
                changed = true;
            }
            // A group's node has field number -1, which must not reach the field calls below.
            continue;
        }
        changed |= AssignIfDifferent(settings.GetFieldAt(node.field), node.caption,
                                     [&](const wxString& text) { settings.SetField(node.field, text); });
        if (settings.IsFieldShown(node.field) != node.shown) {
            settings.SetFieldShown(node.field, node.shown);
            changed = true;
        }
    }
    return changed;
}

} // namespace vr
