/*
 * Edits the user-defined fields of the collection: a virtual list of definitions, buttons to add,
 * delete, reorder, load and save them, and an editor for the selected one. Edits go straight into
 * the collection's CFieldDefs and set m_structureChanged, without waiting for OK. SelectField
 * copies a definition into the editor; the text handlers copy edits back, and m_filling keeps them
 * out while the page itself writes there. After the number or order of fields changes, FillList
 * has to run so that list, selection and editor agree. Tags may be empty or double while typed;
 * SettleTags repairs them when the focus leaves.
 */
#include "app/OptionPageFields.h"

#include "app/OptionPageGeneral.h"
#include "app/TamDoc.h"
#include "base/LangString.h"
#include "controls/ChooserFolders.h"
#include "controls/UserMessages.h"
#include "controls/WindowHost.h"
#include "controls/ImageButton.h"
#include "controls/AppIcons.h"
#include "document/TamDocCore.h"
#include "listing/NodeKinds.h"
#include "mainwnd/ColorListCtrl.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamView.h"
#include "mainwnd/FrameHost.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/FieldDef.h"

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace vr {

// The definitions, read from the collection as the rows are painted: title and type.
class CFieldListCtrl : public CColorListCtrl
{
public:
    CFieldListCtrl(wxWindow* parent, wxWindowID id, CCollectionData& collection) : m_collection(collection)
    {
        Create(parent, id, wxDefaultPosition, wxSize(-1, 150));
    }

protected:
    // Called by the list as it paints. A row past the end gives an empty text, since the
    // collection can lose a field before FillList sets the new count: after deleting one of 3, row
    // 2 may still be asked for.
    wxString OnGetItemText(long row, int column) const override
    {
        const CFieldDefs& defs = m_collection.GetFieldDefs();
        if (row < 0 || static_cast<size_t>(row) >= defs.GetCount())
            return wxString();
        const CFieldDef& def = defs.GetAt(static_cast<size_t>(row));
        return column == 0 ? def.GetTitle() : column == 1 ? def.GetTypeName() : wxString();
    }

private:
    CCollectionData& m_collection;
};

namespace {

constexpr int kGap = 6;
constexpr wxWindowID kListId = 1342;
constexpr wxWindowID kTypeId = 1485;
// The types in the order the box is given them (it shows them sorted).
constexpr int kTypeOrder[] = {2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// A label's text without "&" and ":", trimmed: a column header.
wxString CleanLabel(const wxString& text)
{
    // Trimming comes after the colon goes: "&Title :" becomes "Title :", then "Title " and at last
    // "Title".
    wxString clean = wxStripMenuCodes(text, wxStrip_Mnemonics);
    clean.Replace(wxS(":"), wxString());
    return clean.Trim(true).Trim(false);
}

const wxChar* const kStructureFilter = wxS("Collection Structure (*.tams)|*.tams");
const wxChar* const kLoadStructureChooser = wxS("StructureLoad");
const wxChar* const kSaveStructureChooser = wxS("StructureSave");

// The title of new fields, with the number to come (filled, never a printf format).
wxString NewFieldFormat() { return CLangString(13714).GetText(); }

} // namespace

COptionPageFields::COptionPageFields(wxWindow* parent, CTamDoc& doc) : COptionPage(parent, doc)
{
    CCollectionData& collection = GetCollection();
    // A first guess at a free number: with 3 fields it is 4. AddField passes over numbers already
    // in use.
    m_counter = static_cast<int>(collection.GetFieldDefs().GetCount()) + 1;

    m_list = new CFieldListCtrl(this, kListId, collection);
    m_list->EnableGridLines(true);
    m_list->InsertColumn(0, CleanLabel(CLangString(13606).GetText()), wxLIST_FORMAT_LEFT, 100);
    m_list->InsertColumn(1, CleanLabel(CLangString(14403).GetText()), wxLIST_FORMAT_LEFT, 100);
    m_list->InsertColumn(2, wxString(), wxLIST_FORMAT_LEFT, 0);

    struct ButtonRow
    {
        int id;
        unsigned text;
        unsigned tip;
        Badge badge;
    };
    const ButtonRow buttons[] = {
        {kAddId, 12088, 13707, Badge::Add},      {kDeleteId, 12087, 13708, Badge::Delete},
        {kUpId, 13720, 13709, Badge::None},      {kDownId, 13721, 13710, Badge::None},
        {kLoadId, 13722, 13711, Badge::None},    {kSaveId, 13723, 13712, Badge::None},
    };
    auto* buttonColumn = new wxBoxSizer(wxVERTICAL);
    for (const ButtonRow& row : buttons) {
        auto* button = new CImageButton(this, row.id, CLangString(row.text).GetText());
        if (row.badge != Badge::None)
            button->SetIcon(DrawToolPicture(Emblem::Document, row.badge, 16), DrawToolPicture(Emblem::Document, Badge::None, 16));
        const wxString tip = CLangString(row.tip).GetText();
        button->SetTooltipText(&tip);
        button->SetMinSize(wxSize(100, 26));
        buttonColumn->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
        if (row.id == kDownId)
            buttonColumn->AddSpacer(8);
    }
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(m_list, 1, wxEXPAND | wxRIGHT, kGap);
    top->Add(buttonColumn, 0);

    // the editor of the chosen definition
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(13724).GetText());
    wxWindow* boxParent = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, kGap, kGap);
    grid->AddGrowableCol(1);
    m_labels[0] = new wxStaticText(boxParent, 1216, CLangString(13606).GetText());
    m_title = new wxTextCtrl(boxParent, 1002);
    wxArrayString names;
    for (int type : kTypeOrder)
        names.Add(GetFieldTypeName(type));
    // The box sorts the names, so a position in it says nothing about the type number; the page
    // goes through the name with FindString and FindFieldTypeByName.
    m_type = new wxComboBox(boxParent, kTypeId, wxString(), wxDefaultPosition, wxDefaultSize, names,
                            wxCB_READONLY | wxCB_SORT);
    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    titleRow->Add(m_title, 1, wxEXPAND | wxRIGHT, kGap);
    titleRow->Add(m_type, 0);
    grid->Add(m_labels[0], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(titleRow, 1, wxEXPAND);
    m_labels[1] = new wxStaticText(boxParent, 1343, CLangString(13726).GetText());
    m_tag = new wxTextCtrl(boxParent, 1185);
    auto* makeTag = new CImageButton(boxParent, kMakeTagId);
    makeTag->SetDrawBorder(false);
    makeTag->SetIcon(DrawToolPicture(Emblem::Document, Badge::Edit, 16), DrawToolPicture(Emblem::Document, Badge::None, 16));
    const wxString makeTagTip = CLangString(13713).GetText();
    makeTag->SetTooltipText(&makeTagTip);
    auto* tagRow = new wxBoxSizer(wxHORIZONTAL);
    tagRow->Add(m_tag, 1, wxEXPAND | wxRIGHT, kGap);
    tagRow->Add(makeTag, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_labels[1], 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(tagRow, 1, wxEXPAND);
    m_labels[2] = new wxStaticText(boxParent, 1346, CLangString(13725).GetText());
    m_actions = new wxTextCtrl(boxParent, 1184, wxString(), wxDefaultPosition, wxSize(-1, 60),
                               wxTE_MULTILINE | wxHSCROLL);
    grid->Add(m_labels[2], 0, wxTOP, 3);
    grid->Add(m_actions, 1, wxEXPAND);
    grid->AddGrowableRow(2);
    box->Add(grid, 1, wxEXPAND | wxALL, kGap);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(top, 1, wxEXPAND | wxALL, kGap);
    sizer->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    SetSizer(sizer);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddField(); }, kAddId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteField(); }, kDeleteId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveUp(); }, kUpId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDown(); }, kDownId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { LoadStructure(); }, kLoadId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveStructure(); }, kSaveId);
    makeTag->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MakeTag(); });
    // The list has moved its selection already, so SelectField is told to leave it alone and just
    // load the editor.
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { SelectField(event.GetIndex(), false); });
    m_title->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnTitleChange(); });
    m_title->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        OnTitleKillFocus();
        event.Skip();
    });
    m_tag->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnTagChange(); });
    m_tag->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        SettleTags();
        event.Skip();
    });
    // the title column takes what the type column leaves, whatever width the page gets
    m_list->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        FitColumns();
    });
    m_actions->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnActionsChange(); });
    m_type->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ChooseType(m_type->GetStringSelection()); });

    // a collection saved while two fields could share a tag gets its own tags back
    if (collection.GetFieldDefs().MakeTagsUnique(NewFieldFormat()))
        m_structureChanged = true;
    // Has to come last, since SelectField uses the buttons and editor controls made above. In a
    // collection without fields row 0 does not exist and the editor starts disabled.
    FillList(0);
}

// FindWindow looks through nested children too, so it finds the tag button inside the static box.
// SelectField uses the result directly: its four buttons must exist before it first runs.
CImageButton* COptionPageFields::GetButton(int id) const { return dynamic_cast<CImageButton*>(FindWindow(id)); }

// Checks the list's mark against the current number of fields: with 2 fields left, a mark of 2
// gives -1. The callers take -1 as nothing to edit.
long COptionPageFields::GetSelected() const
{
    const long mark = m_list->GetSelectionMark();
    const auto count = static_cast<long>(GetCollection().GetFieldDefs().GetCount());
    return mark >= 0 && mark < count ? mark : -1;
}

// Brings the list in line after fields were added, removed, moved or loaded. The count is set
// before the row is selected, as a new last row must exist in the list by then; redraw is off
// meanwhile, so the steps do not show.
void COptionPageFields::FillList(long row)
{
    m_list->SetRedraw(false);
    m_list->SetVirtualCount(static_cast<long>(GetCollection().GetFieldDefs().GetCount()));
    SelectField(row, true);
    FitColumns();
    m_list->SetRedraw(true);
    m_list->RefreshRows();
}

// Gives the type column the widest of its header and names plus 16 pixels, and the title column
// the rest: a client width of 400 and a widest text of 84 make 100 and 300. If the types leave no
// room, the title column keeps the width it has.
void COptionPageFields::FitColumns()
{
    const CFieldDefs& defs = GetCollection().GetFieldDefs();
    int width = GetTextExtent(CleanLabel(CLangString(14403).GetText())).x + 16;
    for (size_t i = 0; i < defs.GetCount(); ++i)
        width = std::max(width, GetTextExtent(defs.GetAt(i).GetTypeName()).x + 16);
    m_list->SetColumnWidth(1, width);
    m_list->SetColumnWidth(2, 0);
    const int client = m_list->GetClientSize().x;
    if (width < client)
        m_list->SetColumnWidth(0, client - width);
}

// Loads a row into the editor and turns the controls on or off to match. An index of -1 means the
// first row when there is one; another index outside the list, or -1 without fields, empties and
// disables the editor.
void COptionPageFields::SelectField(long index, bool moveSelection)
{
    const auto count = static_cast<long>(GetCollection().GetFieldDefs().GetCount());
    if (index == -1 && count > 0)
        index = 0;
    const bool shown = index >= 0 && index < count;
    if (!shown) {
        if (moveSelection)
            m_list->ClearSelection();
    } else if (moveSelection) {
        m_list->SelectRow(index);
        m_list->EnsureVisible(index);
    }
    GetButton(kDeleteId)->EnableWindow(shown);
    GetButton(kMakeTagId)->EnableWindow(shown);
    // Of 3 fields, row 0 can go down, row 2 up and row 1 both ways; a sole field can go neither
    // way.
    GetButton(kUpId)->EnableWindow(shown && index > 0);
    GetButton(kDownId)->EnableWindow(shown && index < count - 1);
    for (wxWindow* window : {static_cast<wxWindow*>(m_title), static_cast<wxWindow*>(m_tag),
                             static_cast<wxWindow*>(m_actions), static_cast<wxWindow*>(m_type)})
        window->Enable(shown);
    for (wxStaticText* label : m_labels)
        label->Enable(shown);
    // While this is set the title, tag and actions handlers return at once, so showing a
    // definition cannot write to one.
    m_filling = true;
    if (!shown) {
        m_title->ChangeValue(wxString());
        m_tag->ChangeValue(wxString());
        m_actions->ChangeValue(wxString());
        m_type->SetSelection(wxNOT_FOUND);
    } else {
        const CFieldDef& def = GetCollection().GetFieldDefs().GetAt(static_cast<size_t>(index));
        m_title->ChangeValue(def.GetTitle());
        m_tag->ChangeValue(def.GetTag());
        m_actions->ChangeValue(def.GetActionsText());
        const int found = m_type->FindString(def.GetTypeName(), true);
        m_type->SetSelection(def.GetTypeName().empty() ? wxNOT_FOUND : found);
    }
    m_filling = false;
}

void COptionPageFields::AddField()
{
    CCollectionData& collection = GetCollection();
    const CFieldDefs& defs = collection.GetFieldDefs();
    const wxString format = NewFieldFormat();
    // the counter starts again with each opening: a number whose title or tag a field has
    // already is passed over
    CFieldDef def;
    def.SetType(kFieldString);
    // With m_counter at 4 and a title made from 4 in the list, the loop goes on to 5. Titles are
    // compared without regard to case. IsTagTaken gets the count, which is no field's index, as
    // the new field is not in the list yet.
    for (;; ++m_counter) {
        def.SetTitle(FillPlaceholders(format, {wxString::Format(wxS("%d"), m_counter)}));
        def.MakeTag(m_counter);
        bool titleTaken = false;
        for (size_t i = 0; i < defs.GetCount() && !titleTaken; ++i)
            titleTaken = defs.GetAt(i).GetTitle().IsSameAs(def.GetTitle(), false);
        if (!titleTaken && !defs.IsTagTaken(def.GetTag(), defs.GetCount()))
            break;
    }
    collection.AddFieldDefinition(def);
    FillList(static_cast<long>(collection.GetFieldDefs().GetCount()) - 1);
    ++m_counter;
    m_structureChanged = true;
}

void COptionPageFields::DeleteField()
{
    long index = GetSelected();
    if (index < 0)
        return;
    CCollectionData& collection = GetCollection();
    const wxString title = collection.GetFieldDefs().GetAt(static_cast<size_t>(index)).GetTitle();
    const wxString question = FillPlaceholders(CLangString(13715).GetText(), {title});
    if (WindowHost().ShowMessage(question, wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    collection.RemoveFieldDefinition(static_cast<int>(index));
    // Deleting row 2 of 3 leaves 2 rows, so the index steps back to 1; deleting the sole field
    // gives -1 and an empty editor. Further up the index stays and selects the field that moved
    // into the gap.
    if (index == static_cast<long>(collection.GetFieldDefs().GetCount()))
        --index;
    FillList(index);
    m_structureChanged = true;
}

void COptionPageFields::MoveUp()
{
    const long index = GetSelected();
    if (index <= 0)
        return;
    GetCollection().MoveFieldUp(static_cast<int>(index));
    // The selection goes along with the moved field, so repeated clicks carry the same one
    // further.
    FillList(index - 1);
    m_structureChanged = true;
    // Up has just turned off under the keyboard
    if (index == 1 && GetCollection().GetFieldDefs().GetCount() >= 2)
        GetButton(kDownId)->SetFocus();
}

void COptionPageFields::MoveDown()
{
    const long index = GetSelected();
    const auto count = static_cast<long>(GetCollection().GetFieldDefs().GetCount());
    if (index < 0 || index >= count - 1)
        return;
    GetCollection().MoveFieldDown(static_cast<int>(index));
    FillList(index + 1);
    m_structureChanged = true;
    // True when the field has just reached the last row: with 3 fields, index 1 moves to 2, and 3
    // is 1 + 2. Down is now disabled, so the focus goes to Up.
    if (count >= 2 && count == index + 2)
        GetButton(kUpId)->SetFocus();
}

// Runs as the user types. The definition gets the text at once and the list row is repainted from
// it; the tag waits for OnTitleKillFocus, so it is made from the finished title.
void COptionPageFields::OnTitleChange()
{
    const long index = GetSelected();
    if (m_filling || index < 0)
        return;
    CFieldDef& def = GetCollection().GetFieldDefs().GetAt(static_cast<size_t>(index));
    if (def.GetTitle() == m_title->GetValue())
        return;
    def.SetTitle(m_title->GetValue());
    m_list->RefreshRow(index);
    FitColumns();
    m_structureChanged = true;
}

// Derives the tag once the title is done, for a field whose tag is still a numbered one. With
// m_counter at 5, a title that leaves nothing usable gets tag_field_5 and the counter goes to 6;
// after other titles it stays at 5.
void COptionPageFields::OnTitleKillFocus()
{
    const long index = GetSelected();
    if (index < 0)
        return;
    CFieldDefs& defs = GetCollection().GetFieldDefs();
    CFieldDef& def = defs.GetAt(static_cast<size_t>(index));
    // a tag a new field got follows the title; one the user wrote stays
    if (def.IsNumberedTag(NewFieldFormat())) {
        const wxString before = def.GetTag();
        const wxString made = CFieldDef::MakeTagFromTitle(def.GetTitle(), m_counter);
        // the counter numbers only a tag the title left nothing for
        if (made == wxString::Format(wxS("tag_field_%d"), m_counter))
            ++m_counter;
        def.SetTag(defs.MakeUniqueTag(made, static_cast<size_t>(index)));
        m_filling = true;
        m_tag->ChangeValue(def.GetTag());
        m_filling = false;
        if (def.GetTag() != before)
            m_structureChanged = true;
    }
    FitColumns();
}

// Stores the tag as typed, even while it is empty or equal to another field's; that is left to
// SettleTags when the focus goes.
void COptionPageFields::OnTagChange()
{
    const long index = GetSelected();
    if (m_filling || index < 0)
        return;
    CFieldDef& def = GetCollection().GetFieldDefs().GetAt(static_cast<size_t>(index));
    if (def.GetTag() == m_tag->GetValue())
        return;
    def.SetTag(m_tag->GetValue());
    m_structureChanged = true;
}

void COptionPageFields::OnActionsChange()
{
    const long index = GetSelected();
    if (m_filling || index < 0)
        return;
    CFieldDef& def = GetCollection().GetFieldDefs().GetAt(static_cast<size_t>(index));
    const wxString before = def.GetActionsText();
    def.SetActionsText(m_actions->GetValue());
    // What counts is whether the stored text changed, so it is read back from the definition and
    // not taken from the editor.
    if (def.GetActionsText() != before)
        m_structureChanged = true;
}

// Replaces the selected field's tag on request, even one the user wrote. Unlike in
// OnTitleKillFocus, m_counter goes up here whether or not the title gave a usable tag, so the
// numbers may have gaps.
void COptionPageFields::MakeTag()
{
    const long index = GetSelected();
    if (index < 0)
        return;
    CFieldDefs& defs = GetCollection().GetFieldDefs();
    CFieldDef& def = defs.GetAt(static_cast<size_t>(index));
    const wxString before = def.GetTag();
    def.SetTag(defs.MakeUniqueTag(CFieldDef::MakeTagFromTitle(def.GetTitle(), m_counter++), static_cast<size_t>(index)));
    m_filling = true;
    m_tag->ChangeValue(def.GetTag());
    m_filling = false;
    if (def.GetTag() != before)
        m_structureChanged = true;
}

// The selected field comes first: if rows 0 and 1 both have the tag "year" and row 0 is selected,
// row 0 gets a new one. Run the other way round, the pass over the whole list could change row 1
// instead.
void COptionPageFields::SettleTags()
{
    CFieldDefs& defs = GetCollection().GetFieldDefs();
    bool changed = false;
    // the tag in the editor is the one that gives way, not the other field's
    const long index = GetSelected();
    if (index >= 0) {
        CFieldDef& def = defs.GetAt(static_cast<size_t>(index));
        wxString tag = def.GetTag();
        // An emptied tag is made anew from the title. The fallback number is the row counted from
        // 1, so row 2 passes 3 and m_counter is left alone.
        if (tag.empty())
            tag = CFieldDef::MakeTagFromTitle(def.GetTitle(), static_cast<int>(index) + 1);
        tag = defs.MakeUniqueTag(tag, static_cast<size_t>(index));
        changed = tag != def.GetTag();
        def.SetTag(tag);
    }
    changed |= defs.MakeTagsUnique(NewFieldFormat());
    if (!changed)
        return;
    m_structureChanged = true;
    // Without a selected field the list was still repaired; there is just no editor text to renew.
    if (index < 0)
        return;
    m_filling = true;
    m_tag->ChangeValue(defs.GetAt(static_cast<size_t>(index)).GetTag());
    m_filling = false;
}

// Converts the selected field through the collection, then reads the type back from the
// definition. The box so ends up showing what the field really has, even when the name was unknown
// (type 0) and nothing was converted.
void COptionPageFields::ChooseType(const wxString& name)
{
    const long index = GetSelected();
    if (index < 0)
        return;
    CCollectionData& collection = GetCollection();
    const int type = FindFieldTypeByName(name);
    if (type != 0)
        collection.ChangeFieldType(static_cast<int>(index), type);
    CFieldDef& def = collection.GetFieldDefs().GetAt(static_cast<size_t>(index));
    // A GPS field without actions gets the map actions; actions already there are kept.
    if (def.GetType() == kFieldGps && !def.HasActions()) {
        def.AddMapActions();
        m_filling = true;
        m_actions->ChangeValue(def.GetActionsText());
        m_filling = false;
    }
    const int found = m_type->FindString(def.GetTypeName(), true);
    if (found != wxNOT_FOUND && m_type->GetSelection() != found)
        m_type->SetSelection(found);
    m_list->RefreshRow(index);
    FitColumns();
    m_structureChanged = true;
}

wxString COptionPageFields::OfferedFileName() const { return GetCollection().GetItemTitle(true, false); }

void COptionPageFields::LoadStructure()
{
    const CCollectionData& collection = GetCollection();
    // The question depends on what is there to replace: 13716 with items, 13717 with definitions
    // alone, and 0, which asks nothing, with neither.
    unsigned question = 0;
    if (collection.GetAllItems()->GetCount() > 0)
        question = 13716;
    else if (!collection.GetFieldDefs().IsEmpty())
        question = 13717;
    if (question && WindowHost().ShowMessage(CLangString(question).GetText(), wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    wxFileDialog chooser(this, CLangString(13718).GetText(), ChooserFolder(kLoadStructureChooser),
                         OfferedFileName() + wxS(".tams"), kStructureFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() != wxID_OK)
        return;
    // Reached after OK, so a cancelled chooser leaves the remembered folder as it was.
    RememberChooserFolder(kLoadStructureChooser, chooser.GetPath());
    LoadStructureFrom(chooser.GetPath());
}

// Does the load without a chooser. The order matters: the list is reset before the load, the title
// is read before it, and the views are told after the current node has been put right.
void COptionPageFields::LoadStructureFrom(const wxString& path)
{
    CCollectionData& collection = GetCollection();
    // the main list lets go of the collectibles before they go
    if (CTamView* view = GetMainView())
        if (CFilteredCollectionList* list = view->GetList())
            list->Reset();
    // Taken now and put back after the load, so that loading a structure does not rename the
    // collection.
    const wxString title = collection.GetTitle();
    // a file that does not parse, or holds nothing usable, leaves the collection as it was
    CUserMessage error;
    if (collection.LoadStructureFile(path, true, &error)) {
        collection.GetRootContainer()->SetName(title);
        // every container went with its collectibles: the windows behind the sheet show so now
        // (its count, its tree), and a node of a container that is gone gives way to the
        // collection's
        CTamDocCore& core = GetDoc().GetCore();
        const NodeKind node = core.GetCurrentNodeKind();
        // With 1 container left, a node for container index 3 would stand for nothing, so it
        // becomes the collection node; other nodes stay.
        if (node >= kNodeFirstContainer && ContainerIndexOf(node) >= collection.GetContainerCount())
            core.GetView().GetCurrentNode().Set(kNodeCollection);
        core.UpdateViews(UpdateHint::ContainerDeleted);
    }
    ShowUserMessage(error);
    collection.GetFieldDefs().MakeTagsUnique(NewFieldFormat());
    // -1 selects the first loaded field, or empties the editor when there is none.
    FillList(-1);
    m_structureChanged = true;
    // The general page holds its own copy of these texts; without the refresh its OK processing
    // could write the old ones over those just loaded. A null pointer means there is no such page
    // to refresh.
    if (m_general)
        m_general->SetTitleTexts(collection.GetItemNoun(), collection.GetItemNounPlural(),
                                 collection.GetStoredTitleTemplate());
}

void COptionPageFields::SaveStructure()
{
    wxFileDialog chooser(this, CLangString(13719).GetText(), ChooserFolder(kSaveStructureChooser),
                         OfferedFileName() + wxS(".tams"), kStructureFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() != wxID_OK)
        return;
    RememberChooserFolder(kSaveStructureChooser, chooser.GetPath());
    SaveStructureTo(chooser.GetPath());
}

// Nothing has to be gathered from the controls first, as edits are in the collection already. On
// failure the user has seen the error before false comes back.
bool COptionPageFields::SaveStructureTo(const wxString& path)
{
    wxString error;
    if (GetCollection().SaveStructureFile(path, &error))
        return true;
    WindowHost().ShowMessage(error, wxOK | wxICON_ERROR);
    return false;
}

} // namespace vr
