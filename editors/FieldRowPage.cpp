/*
 * Builds an editor page from a table of rows, each a control with its place and, if it edits, a
 * binding that reads and writes one value of the item. Controls, completions and working values
 * are parallel to the rows under one index, and the validators point into the working values,
 * which must therefore neither move nor change type. SetItem fills the values from the item,
 * validators carry them to and from the controls, and ApplyToItem writes back what differs.
 * Suggestions are gathered from the collection at the first fill and topped up later with written
 * texts.
 */
#include "editors/FieldRowPage.h"

#include "base/LangString.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/Scrollbars.h"
#include "controls/SmallStatics.h"
#include "controls/SortedComboBox.h"
#include "editors/FieldValidators.h"
#include "editors/PageValidators.h"
#include "mainwnd/FrameHost.h"
#include "model/CollectionData.h"
#include "model/ItemYear.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>

namespace vr {

namespace {

CFieldRow MakeRow(RowKind kind, int id, DluRect place)
{
    CFieldRow row;
    row.kind = kind;
    row.id = id;
    row.place = place;
    return row;
}

// Equal values, or the very same bits (a NaN read from a file is no change either).
bool SameValue(const FieldValue& a, const FieldValue& b)
{
    if (a.index() != b.index())
        return false;
    // This also takes 0.0 and -0.0 as equal, so a changed sign of zero is not written.
    if (a == b)
        return true;
    // A NaN is unequal even to itself. Without the byte comparison, an untouched NaN would be
    // written and reported as a change at each apply.
    if (const float* x = std::get_if<float>(&a))
        return std::memcmp(x, &std::get<float>(b), sizeof(float)) == 0;
    if (const double* x = std::get_if<double>(&a))
        return std::memcmp(x, &std::get<double>(b), sizeof(double)) == 0;
    return false;
}

FieldValue DefaultOfType(size_t type)
{
    // The number selects the alternative the value starts with: 3 gives an int32_t zero, 0 or an
    // unlisted number an empty text. It has to fit the row's kind, since MakeValidator reads a
    // fixed alternative for some kinds.
    switch (type) {
    case 1: return 0.0f;
    case 2: return 0.0;
    case 3: return int32_t(0);
    case 4: return uint32_t(0);
    default: return wxString();
    }
}

bool IsEditing(const CFieldRow& row) { return static_cast<bool>(row.field); }

wxValidator* MakeValidator(const CFieldRow& row, FieldValue& value)
{
    // A check box needs a uint32_t, a drop list an int32_t and a picker a text; std::get throws
    // for anything else. For the other kinds the alternative held by the value chooses the
    // validator. The validator gets a pointer into `value`, which has to outlive the control.
    switch (row.kind) {
    case RowKind::CheckBox:
        return new CFlagValidator(&std::get<uint32_t>(value));
    case RowKind::DropList:
        return new CLineValidator(&std::get<int32_t>(value));
    case RowKind::Picker:
        return new CPickerValidator(&std::get<wxString>(value), row.picks);
    default:
        break;
    }
    if (auto* text = std::get_if<wxString>(&value))
        return new CTextValidator(text);
    if (auto* real = std::get_if<float>(&value))
        return new CNumberValidator(real);
    if (auto* number = std::get_if<double>(&value))
        return new CNumberValidator(number, row.digits);
    if (auto* whole = std::get_if<int32_t>(&value))
        return new CNumberValidator(whole);
    return new CNumberValidator(&std::get<uint32_t>(value));
}

} // namespace

// --- rows

namespace {
CFieldRow TextRow(RowKind kind, int id, DluRect place, unsigned text)
{
    CFieldRow row = MakeRow(kind, id, place);
    row.text = text;
    return row;
}

CFieldRow FieldRow(RowKind kind, int id, DluRect place, CFieldBinding field)
{
    CFieldRow row = MakeRow(kind, id, place);
    row.field = std::move(field);
    return row;
}
} // namespace

CFieldRow Label(int id, DluRect place, unsigned text) { return TextRow(RowKind::Label, id, place, text); }

CFieldRow LabelLeft(int id, DluRect place, unsigned text) { return TextRow(RowKind::LabelLeft, id, place, text); }

// The row keeps the pointer and not the characters, so `text` must live as long as the row; a
// string literal does.
CFieldRow FixedLabelLeft(DluRect place, const char* text)
{
    CFieldRow row = MakeRow(RowKind::LabelLeft, wxID_ANY, place);
    row.fixedText = text;
    return row;
}

CFieldRow Separator(int id, DluRect place, unsigned text) { return TextRow(RowKind::Separator, id, place, text); }

CFieldRow GroupBox(DluRect place) { return MakeRow(RowKind::GroupBox, wxID_ANY, place); }

CFieldRow Edit(int id, DluRect place, CFieldBinding field)
{
    return FieldRow(RowKind::Edit, id, place, std::move(field));
}

CFieldRow DigitsEdit(int id, DluRect place, CFieldBinding field)
{
    return FieldRow(RowKind::DigitsEdit, id, place, std::move(field));
}

CFieldRow AutoCombo(int id, DluRect place, CFieldBinding field, CSuggestions suggestions)
{
    CFieldRow row = FieldRow(RowKind::AutoCombo, id, place, std::move(field));
    row.suggestions = suggestions;
    return row;
}

CFieldRow Picker(int id, DluRect place, CFieldBinding field, ReferenceField picks)
{
    CFieldRow row = FieldRow(RowKind::Picker, id, place, std::move(field));
    row.picks = picks;
    return row;
}

// `enables` is the id of the control that is enabled and disabled with this box, or 0 for none.
CFieldRow CheckBox(int id, DluRect place, unsigned text, CFieldBinding field, int enables)
{
    CFieldRow row = FieldRow(RowKind::CheckBox, id, place, std::move(field));
    row.text = text;
    row.enables = enables;
    return row;
}

// `lines` holds language text ids, which MakeControl adds to the list in this order.
CFieldRow DropList(int id, DluRect place, CFieldBinding field, std::vector<unsigned> lines)
{
    CFieldRow row = FieldRow(RowKind::DropList, id, place, std::move(field));
    row.lines = std::move(lines);
    return row;
}

CFieldBinding BindTableField(const CFieldDesc& field)
{
    // No comparison of its own is set here, so ApplyToItem reads the item's value and compares it
    // with SameValue.
    CFieldBinding access;
    access.type = field.edit.type;
    access.read = field.edit.read;
    access.write = field.edit.write;
    // gathering reads the stored bytes of an auto-completion's texts
    if (field.edit.control == FieldControl::AutoCombo && field.edit.stored)
        access.stored = field.edit.stored;
    return access;
}

CFieldRow TableField(int id, DluRect place, const CFieldDesc& field)
{
    // Edit and None leave the switch and become a plain edit. A drop list starts without lines
    // here; the overload taking `lines` fills them in afterwards.
    switch (field.edit.control) {
    case FieldControl::AutoCombo:
        return AutoCombo(id, place, BindTableField(field));
    case FieldControl::DropList:
        return DropList(id, place, BindTableField(field), {});
    case FieldControl::CheckBox:
        return CheckBox(id, place, field.caption, BindTableField(field));
    case FieldControl::Edit:
    case FieldControl::None:
        break;
    }
    return Edit(id, place, BindTableField(field));
}

CFieldRow TableField(int id, DluRect place, const CFieldDesc& field, CSuggestions suggestions)
{
    // The suggestions take effect on auto combos, the rows for which MakeControl creates a
    // completion; on another kind they are stored without effect.
    CFieldRow row = TableField(id, place, field);
    row.suggestions = suggestions;
    return row;
}

CFieldRow TableField(int id, DluRect place, const CFieldDesc& field, std::vector<unsigned> lines)
{
    CFieldRow row = TableField(id, place, field);
    row.lines = std::move(lines);
    return row;
}

// --- common fields

CFieldBinding TitleField() { return BindField<wxString>(&CCatalogItem::GetTitle, &CCatalogItem::SetTitle); }

CFieldBinding CountryField()
{
    return BindField<wxString>(&CCollectible::GetCountry, &CCollectible::SetCountry);
}

CFieldBinding CurrencyField()
{
    return BindField<wxString>(&CCollectible::GetCurrency, &CCollectible::SetCurrency);
}

CFieldBinding YearValueField() { return BindField<int32_t>(&CCollectible::GetYearValue, &CCollectible::SetYear); }

CFieldBinding YearSetField()
{
    CFieldBinding access = BindField<uint32_t>(&CCollectible::IsYearSet, &CCollectible::SetYearFlag);
    // Puts the flag into ApplyToItem's second pass, after the year value, so that the user's
    // choice of flag stands even if writing the year touches it.
    access.last = true;
    return access;
}

CFieldBinding YearTextField()
{
    return AsYearText(BindField<wxString>(&CCollectible::GetYearText, &CCollectible::SetYearText));
}

CFieldBinding AsYearText(CFieldBinding text)
{
    // The lambda takes its own copy of the reader, because `text` is handed back to the caller and
    // the parameter ends with this call.
    auto read = text.read;
    text.same = [read](const CCatalogItem& item, const FieldValue& value) {
        FieldValue held;
        // A field that cannot be read from this item counts as unchanged, so ApplyToItem does not
        // write it.
        if (!read(item, held))
            return true;
        // Texts are compared by the year CItemYear reads from them: another spelling of the same
        // year is no change, and neither is one yearless text in place of another.
        CItemYear now;
        CItemYear edited;
        now.SetText(std::get<wxString>(held));
        edited.SetText(std::get<wxString>(value));
        return now.IsSet() == edited.IsSet() && (!now.IsSet() || now.GetYear() == edited.GetYear());
    };
    return text;
}

void AddCandidates(CAutoCompleteEdit& control, std::initializer_list<const char*> texts)
{
    std::vector<wxString> list;
    list.reserve(texts.size());
    for (const char* text : texts)
        list.push_back(wxString::FromUTF8(text));
    control.AddStrings(list);
}

// --- the page

CFieldRowPage::CFieldRowPage(const CRowPageTable& table)
    : m_table(table), m_controls(table.rows.size(), nullptr), m_completions(table.rows.size())
{
    // Rows that edit nothing get a value too, which keeps one index valid for rows, controls,
    // completions and values. The vector is not to grow after this, as that would move the values
    // the validators point to.
    m_values.reserve(table.rows.size());
    for (const CFieldRow& row : table.rows)
        m_values.push_back(DefaultOfType(row.field.type));
}

CFieldRowPage::~CFieldRowPage() = default;

bool CFieldRowPage::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    // The table and the collection kind are checked before the base class takes the item and
    // before any binding reads it, so a refusal leaves the working values as they were.
    if (!item || !m_table.accepts || !m_table.accepts(*item))
        return false;
    if (!collection || collection->GetCollectionKind() != m_table.kind || !CItemPage::SetItem(collection, item))
        return false;
    for (size_t i = 0; i < m_table.rows.size(); ++i)
        if (IsEditing(m_table.rows[i])) {
            FieldValue value = DefaultOfType(m_table.rows[i].field.type);
            if (m_table.rows[i].field.read(*item, value))
                m_values[i] = value; // same alternative: the validators' pointers stay good
        }
    return true;
}

// Returns true only when at least one field was written, so false covers both a refusal by the
// base class and an item without changes.
bool CFieldRowPage::ApplyToItem(CCatalogItem& item)
{
    if (!CItemPage::ApplyToItem(item))
        return false;
    m_written.clear();
    bool changed = false;
    // The first pass takes bindings without `last`, the second those with it; inside a pass the
    // table's order holds.
    for (bool lastPass : {false, true})
        for (size_t i = 0; i < m_table.rows.size(); ++i) {
            const CFieldBinding& field = m_table.rows[i].field;
            if (!field || field.last != lastPass)
                continue;
            bool same = true;
            if (field.same) {
                same = field.same(item, m_values[i]);
            } else {
                FieldValue held = DefaultOfType(field.type);
                // The item is read at this moment, after the earlier writes. If one of them
                // changed this field as a side effect, the difference shows here and the working
                // value is written over it. A failed read counts as no change.
                same = !field.read(item, held) || SameValue(held, m_values[i]);
            }
            if (same)
                continue;
            field.write(item, m_values[i]);
            // FillControls turns these records into new suggestions, which spares it another walk
            // through the collection.
            m_written.emplace_back(i, m_values[i]);
            changed = true;
        }
    return changed;
}

void CFieldRowPage::CreateControls()
{
    m_canvas = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxVSCROLL);
    m_canvas->SetExtraStyle(m_canvas->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // a page cut at the sheet's bottom shows its scrollbar, so that the rows below are found
    ShowScrollbarsAlways(m_canvas);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_canvas, 1, wxEXPAND);
    SetSizer(sizer);

    int bottom = 0;
    int right = 0;
    for (size_t i = 0; i < m_table.rows.size(); ++i) {
        wxWindow* control = MakeControl(m_table.rows[i], i);
        m_controls[i] = control;
        if (control) {
            const wxRect rect = control->GetRect();
            // GetBottom and GetRight name the last pixel inside: a control at y 10 with height 20
            // gives 29, and its edge is 30.
            bottom = std::max(bottom, rect.GetBottom() + 1);
            right = std::max(right, rect.GetRight() + 1);
        }
    }
    const wxSize margin = m_canvas->ConvertDialogToPixels(wxSize(7, 7));
    const wxSize content(right + margin.x, bottom + margin.y);
    m_canvas->SetVirtualSize(content);
    // Made before the sheet is laid out, the page has a few pixels, in which GTK could not lay
    // out a scrollbar: until the sheet sizes it, it is as large as what it shows.
    wxSize size = GetSize();
    if (size.x < content.x || size.y < content.y) {
        size.IncTo(content);
        SetSize(size);
    }
    // A horizontal step of 0 turns sideways scrolling off; the page moves up and down in steps of
    // 8 pixels.
    m_canvas->SetScrollRate(0, 8);
    // Command events travel from a box up to its parent, so one handler on the canvas serves all
    // check boxes.
    m_canvas->Bind(wxEVT_CHECKBOX, &CFieldRowPage::OnCheckBox, this);
    m_canvas->Bind(wxEVT_SIZE, &CFieldRowPage::OnCanvasSize, this);
}

wxWindow* CFieldRowPage::MakeControl(const CFieldRow& row, size_t index)
{
    wxWindow* parent = m_canvas;
    // Row places are in dialog units, which scale with the font, and are converted for both
    // position and size.
    const wxPoint pos = parent->ConvertDialogToPixels(wxPoint(row.place.x, row.place.y));
    const wxSize size = parent->ConvertDialogToPixels(wxSize(row.place.width, row.place.height));
    wxWindow* control = nullptr;
    switch (row.kind) {
    case RowKind::Label:
    case RowKind::LabelLeft: {
        // Texts with a language id arrive later, in LoadTexts. wxST_NO_AUTORESIZE keeps the placed
        // width then; otherwise a right-aligned label would shrink to its text and lose its right
        // edge.
        const long align = row.kind == RowKind::Label ? wxALIGN_RIGHT : wxALIGN_LEFT;
        control = new wxStaticText(parent, row.id, wxString::FromUTF8(row.fixedText ? row.fixedText : ""), pos,
                                   size, align | wxST_NO_AUTORESIZE);
        break;
    }
    case RowKind::Separator:
        control = new CSeparatorLabel(parent, row.id, wxString(), pos, size);
        break;
    case RowKind::GroupBox:
        control = new wxStaticBox(parent, row.id, wxString(), pos, size);
        break;
    case RowKind::Edit:
    case RowKind::DigitsEdit: {
        auto* edit = new wxTextCtrl(parent, row.id, wxString(), pos, size);
        if (row.kind == RowKind::DigitsEdit)
            edit->Bind(wxEVT_CHAR, KeepYearKeys);
        control = edit;
        break;
    }
    case RowKind::AutoCombo: {
        // a batch of candidates goes into its list at once
        auto* combo = new CSortedComboBox(parent, row.id, pos, wxSize(size.x, -1));
        auto completion = std::make_unique<CAutoCompleteEdit>();
        completion->CreatePopup(combo);
        completion->Init(1);
        m_completions[index] = std::move(completion);
        control = combo;
        break;
    }
    case RowKind::Picker: {
        auto* picker = new CReferenceCombo(parent, row.id, pos, wxSize(size.x, -1));
        // The source is built when the control is made; without a collection at that moment the
        // picker gets no countries, currencies or collectibles.
        picker->SetSource(PickerSource(GetCollection()));
        control = picker;
        break;
    }
    case RowKind::CheckBox:
        control = new wxCheckBox(parent, row.id, wxString(), pos, size);
        break;
    case RowKind::DropList: {
        auto* list = new CReferenceCombo(parent, row.id, pos, wxSize(size.x, -1));
        for (unsigned text : row.lines)
            list->AddText(CLangString(text).GetText(), CReferenceCombo::kNoPicture, false);
        control = list;
        break;
    }
    }
    if (!control)
        return nullptr;
    // GTK draws no control smaller than it needs: the template's height is the least
    const wxSize best = control->GetBestSize();
    wxSize shown = size;
    if (row.kind == RowKind::AutoCombo || row.kind == RowKind::Picker || row.kind == RowKind::DropList)
        shown.y = best.y; // the template gave the height of the dropped list
    // With a template height of 12 pixels and a best height of 30, the control gets 30; with 60 it
    // keeps 60. The combo kinds always end at their best height.
    shown.y = std::max(shown.y, best.y);
    if (row.kind == RowKind::CheckBox)
        shown.x = std::max(shown.x, best.x);
    control->SetSize(shown);
    // SetValidator stores a clone, so the validator made here is freed at the end of the
    // statement. The clone still points to m_values[index].
    if (IsEditing(row))
        control->SetValidator(*std::unique_ptr<wxValidator>(MakeValidator(row, m_values[index])));
    return control;
}

void CFieldRowPage::LoadTexts()
{
    for (size_t i = 0; i < m_table.rows.size(); ++i) {
        const CFieldRow& row = m_table.rows[i];
        // A text id of 0 means there is nothing to load, and the control keeps what MakeControl
        // gave it, such as a fixed label's words.
        if (row.text == 0 || !m_controls[i])
            continue;
        m_controls[i]->SetLabel(CLangString(row.text).GetText());
        if (row.kind == RowKind::Separator)
            m_controls[i]->Refresh();
        // a box is as wide as its text needs, which GTK insists on
        if (row.kind == RowKind::CheckBox) {
            // A best size cached for the former label would be too narrow for a longer one. IncTo
            // only enlarges, so a shorter text leaves the box as wide as before.
            m_controls[i]->InvalidateBestSize();
            wxSize size = m_controls[i]->GetSize();
            size.IncTo(m_controls[i]->GetBestSize());
            m_controls[i]->SetSize(size);
        }
    }
}

bool CFieldRowPage::FillControls(bool first)
{
    if (first) {
        // The first fill puts the collection's own texts in first, then the built-in defaults.
        GatherCollectionValues();
        for (size_t i = 0; i < m_table.rows.size(); ++i) {
            CAutoCompleteEdit* completion = m_completions[i].get();
            if (!completion)
                continue;
            const CSuggestions& suggestions = m_table.rows[i].suggestions;
            // Defaults without a switch are offered unconditionally, those with one only while
            // their setting is on.
            if (suggestions.addDefaults && (!suggestions.list || AddsDefaultList(*suggestions.list)))
                suggestions.addDefaults(*completion);
            // The empty line has to be added here, because CDistinctTexts drops empty texts while
            // gathering.
            completion->AddString(wxString());
        }
    } else {
        // the collection changed only by what this page wrote back
        for (const auto& [index, value] : m_written)
            if (m_completions[index] && m_table.rows[index].suggestions.gather)
                if (const wxString* text = std::get_if<wxString>(&value); text && !text->empty())
                    m_completions[index]->AddString(*text);
        // Forgets the records once used, so a further fill does not add the same texts again.
        m_written.clear();
    }
    UpdateEnabled();
    // Runs after the candidates are in the lists, and shows each auto combo the text of its
    // working value.
    for (size_t i = 0; i < m_table.rows.size(); ++i)
        if (CAutoCompleteEdit* completion = m_completions[i].get())
            completion->SelectString(0, std::get<wxString>(m_values[i]));
    return true;
}

void CFieldRowPage::GatherCollectionValues()
{
    // Picks the rows that gather before touching the collection, so one walk serves them all and a
    // page without such rows walks nothing.
    std::vector<size_t> rows;
    for (size_t i = 0; i < m_table.rows.size(); ++i)
        if (m_completions[i] && m_table.rows[i].suggestions.gather)
            rows.push_back(i);
    CCollectionData* collection = GetCollection();
    if (rows.empty() || !collection)
        return;
    // Each distinct text once, in the order met; stored texts by their bytes, which stay put
    // while the collection is read.
    std::vector<CDistinctTexts> found(rows.size());
    // One value is reused for all reads. Gathering rows have to be text fields, as
    // std::get<wxString> below throws for another alternative.
    FieldValue value{wxString()};
    for (const CCatalogItem* item : *collection->GetAllItems()) {
        if (!item || !m_table.accepts(*item))
            continue;
        for (size_t r = 0; r < rows.size(); ++r) {
            const CFieldBinding& field = m_table.rows[rows[r]].field;
            // The stored bytes spare a wxString for each item: with 10,000 items and 50 different
            // texts, only 50 conversions are made, in Take.
            if (field.stored) {
                if (const CText* text = field.stored(*item))
                    found[r].AddUtf8(text->Utf8());
            } else if (field.read(*item, value)) {
                found[r].Add(std::get<wxString>(value));
            }
        }
    }
    for (size_t r = 0; r < rows.size(); ++r)
        m_completions[rows[r]]->AddStrings(found[r].Take());
}

ReferenceSource PickerSource(CCollectionData* collection)
{
    ReferenceSource source;
    if (collection) {
        source.countries = collection->GetCountryList();
        source.currencies = collection->GetCurrencyList();
        source.collectibles = collection->GetAllItems();
    }
    // Collection and frame host are checked separately: without a host the lists are still filled
    // and only the pictures are left out.
    if (IFrameHost* host = GetFrameHost()) {
        source.flags = host->GetFlagImageList();
        source.currencySymbols = host->GetCurrencyImageList();
    }
    return source;
}

void CDistinctTexts::AddUtf8(std::string_view utf8)
{
    // insert reports true for the first arrival only, which removes duplicates and keeps the order
    // met. Views are kept and not copies, so the bytes must stay in place until Take has run.
    if (!utf8.empty() && m_seenUtf8.insert(utf8).second)
        m_utf8.push_back(utf8);
}

void CDistinctTexts::Add(const wxString& text)
{
    if (!text.empty() && m_seen.insert(text).second)
        m_texts.push_back(text);
}

std::vector<wxString> CDistinctTexts::Take()
{
    // Texts from Add come before those from AddUtf8. The two ways keep separate sets, so a text
    // given both ways would appear twice; gathering uses a single way for each row.
    std::vector<wxString> texts = std::move(m_texts);
    texts.reserve(texts.size() + m_utf8.size());
    for (std::string_view utf8 : m_utf8)
        texts.push_back(wxString::FromUTF8(utf8.data(), utf8.size()));
    // The views are dropped together with the sets, so nothing keeps pointing into the collection
    // and the object can be filled again.
    m_utf8.clear();
    m_seenUtf8.clear();
    m_seen.clear();
    return texts;
}

void CFieldRowPage::UpdateEnabled()
{
    for (size_t i = 0; i < m_table.rows.size(); ++i) {
        const CFieldRow& row = m_table.rows[i];
        if (row.kind != RowKind::CheckBox || row.enables == 0)
            continue;
        // Goes by the working value and not by the box on screen, so the values have to be loaded
        // first. Any number but 0 enables the target.
        if (wxWindow* target = GetRowControl(row.enables))
            target->Enable(std::get<uint32_t>(m_values[i]) != 0);
    }
}

void CFieldRowPage::OnCheckBox(wxCommandEvent& event)
{
    // Lets other handlers see the click as well.
    event.Skip();
    const size_t index = RowIndex(event.GetId());
    if (index >= m_table.rows.size() || m_table.rows[index].enables == 0)
        return;
    wxWindow* target = GetRowControl(m_table.rows[index].enables);
    if (!target)
        return;
    // The state comes from the event, since the working value need not hold the click yet.
    target->Enable(event.IsChecked());
    // The focus moves only on a click, so the user can type at once; UpdateEnabled leaves it where
    // it is.
    if (event.IsChecked())
        target->SetFocus();
}

void CFieldRowPage::OnCanvasSize(wxSizeEvent& event)
{
    event.Skip();
    // the headings reach the right edge as far as they start from the left one
    const int width = m_canvas->GetClientSize().x;
    for (size_t i = 0; i < m_table.rows.size(); ++i)
        if (m_table.rows[i].kind == RowKind::Separator && m_controls[i]) {
            wxRect rect = m_controls[i]->GetRect();
            // With a client width of 400 and a heading at x 12, the width is 400 - 24 = 376, which
            // leaves 12 on the right too. The minimum of 1 keeps a very narrow canvas from giving
            // zero or a negative width.
            rect.width = std::max(width - 2 * rect.x, 1);
            m_controls[i]->SetSize(rect);
        }
}

size_t CFieldRowPage::RowIndex(int id) const
{
    // wxID_ANY is shared by fixed labels and group boxes, so it matches no row. If an id occurs
    // twice, the first row wins.
    for (size_t i = 0; i < m_table.rows.size(); ++i)
        if (m_table.rows[i].id == id && id != wxID_ANY)
            return i;
    // The row count stands for "not found"; callers compare the index with a vector's size before
    // using it.
    return m_table.rows.size();
}

wxWindow* CFieldRowPage::GetRowControl(int id) const
{
    const size_t index = RowIndex(id);
    // Null for an unknown id, and also for a known row whose control has not been made yet.
    return index < m_controls.size() ? m_controls[index] : nullptr;
}

CAutoCompleteEdit* CFieldRowPage::GetAutoComplete(int id) const
{
    const size_t index = RowIndex(id);
    // Null for an unknown id and for a row that is not an auto combo.
    return index < m_completions.size() ? m_completions[index].get() : nullptr;
}

const FieldValue* CFieldRowPage::GetWorkingValue(int id) const
{
    const size_t index = RowIndex(id);
    return index < m_values.size() ? &m_values[index] : nullptr;
}

// A caller may change the value through this pointer but must keep its type, because the row's
// validator points to the alternative inside. The change reaches the control with the next
// transfer and the item with ApplyToItem.
FieldValue* CFieldRowPage::GetWorkingValue(int id)
{
    const size_t index = RowIndex(id);
    return index < m_values.size() ? &m_values[index] : nullptr;
}

} // namespace vr
