#pragma once
// A page of the item editor described by a table of rows instead of written out by hand.
//
// A row is one control of the page: its kind, its window id, its place in dialog units (as the
// old dialog templates gave it), the interface text it shows and, for the controls that edit,
// the field of the object behind it. The page makes the controls in the order of the rows (the
// tab order), converts the places to pixels, binds every editing control to its working value
// through a validator that takes a value back only when the user changed it, attaches
// auto-completion and fills the suggestion lists. SetItem reads every field into the working
// copy; ApplyToItem writes back exactly the fields whose working value differs.
//
// Controls are never smaller than GTK needs (a combo box is taller than the old templates'
// rows), and sit in a canvas that scrolls when the sheet is smaller than the page.
//
// How to describe a page (see KindPages.cpp):
//   const CRowPageTable& CoinInfoPageTable()
//   {
//       static const CRowPageTable table{
//           kKindCoin,            // the collection kind it serves
//           AcceptsKind<CCoin>,   // the objects it serves
//           {
//               Label(1287, {0, 22, 97, 8}, 13559),
//               Edit(1087, {100, 17, 40, 14}, BindField<float>(&CCoin::GetWeight, &CCoin::SetWeight)),
//               AutoCombo(1435, {100, 113, 153, 83},
//                         BindStoredText(&CCoin::GetMaterialText, &CCoin::SetMaterial),
//                         {true, DefaultList::Materials, AddCoinMaterials}),
//               ...
//           }};
//       return table;
//   }
// The table must outlive its pages (a function's static). A field's working type follows its
// binding: a text, a float (shown in its shortest round-trip text), a double (`digits`
// significant digits), a whole number, or a raw flag (a check box: ticked when not 0).
// A page with behaviour of its own derives from CFieldRowPage and overrides the protocol,
// calling the base first.
#include "base/CompactText.h"
#include "controls/ReferenceCombo.h"
#include "editors/EditorSettings.h"
#include "editors/ItemPage.h"
#include "kinds/Collectible.h"
#include "kinds/FieldTable.h"
#include "model/CollectionKind.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <variant>
#include <vector>

class wxScrolledWindow;
class wxWindow;

namespace vr {

class CAutoCompleteEdit;

// A working value, of the type its control edits (the field table's edit value).
using FieldValue = CEditValue;

// How one field of an object is read and written.
struct CFieldBinding
{
    // False for an object that has no such field (another kind).
    std::function<bool(const CCatalogItem&, FieldValue&)> read;
    std::function<void(CCatalogItem&, const FieldValue&)> write;
    // Whether the working value stands for what the object holds; when unset, equal values
    // (a float or double also when its bits are the same, so a stored NaN is no change).
    std::function<bool(const CCatalogItem&, const FieldValue&)> same;
    // The stored text of a text field, when the kind keeps it as a CText: gathering every
    // collectible's value reads its bytes instead of making a wxString of each.
    std::function<const CText*(const CCatalogItem&)> stored;
    // Which alternative of FieldValue the field is edited as.
    size_t type = 0;
    // Written after every other field (the year's set flag after the year).
    bool last = false;

    explicit operator bool() const { return static_cast<bool>(read); }
};

// The general form: `get(const ReadKind&)` gives the value, `set(WriteKind&, const Working&)`
// takes it; `Working` is the type the field is edited as.
template <class Working, class ReadKind, class WriteKind, class Get, class Set>
CFieldBinding BindWith(Get get, Set set)
{
    CFieldBinding access;
    access.type = FieldValue(Working()).index();
    access.read = [get](const CCatalogItem& item, FieldValue& value) {
        const auto* object = dynamic_cast<const ReadKind*>(&item);
        if (!object)
            return false;
        if constexpr (std::is_same_v<Working, wxString>) {
            wxString text = get(*object);
            StoreText(value, text);
        } else {
            value = static_cast<Working>(get(*object));
        }
        return true;
    };
    access.write = [set](CCatalogItem& item, const FieldValue& value) {
        if (auto* object = dynamic_cast<WriteKind*>(&item))
            set(*object, std::get<Working>(value));
    };
    return access;
}

// A field through a getter and a setter of the kinds that declare them (the getter's result
// and the setter's argument are converted).
template <class Working, class GetKind, class Got, class SetKind, class Arg>
CFieldBinding BindField(Got (GetKind::*get)() const, void (SetKind::*set)(Arg))
{
    return BindWith<Working, GetKind, SetKind>(
        [get](const GetKind& object) { return (object.*get)(); },
        [set](SetKind& object, const Working& value) { (object.*set)(static_cast<std::decay_t<Arg>>(value)); });
}

// A field through two functions of the kind.
template <class Working, class Kind>
CFieldBinding BindField(Working (*get)(const Kind&), void (*set)(Kind&, const Working&))
{
    return BindWith<Working, Kind, Kind>(get, set);
}

// A text field the kind keeps as a CText, through its stored text and its setter.
template <class GetKind, class SetKind>
CFieldBinding BindStoredText(const CText& (GetKind::*stored)() const, void (SetKind::*set)(const wxString&))
{
    CFieldBinding access = BindWith<wxString, GetKind, SetKind>(
        [stored](const GetKind& object) { return (object.*stored)().Str(); },
        [set](SetKind& object, const wxString& value) { (object.*set)(value); });
    access.stored = [stored](const CCatalogItem& item) -> const CText* {
        const auto* object = dynamic_cast<const GetKind*>(&item);
        return object ? &(object->*stored)() : nullptr;
    };
    return access;
}

// The candidates an auto-completion combo offers besides what was typed.
struct CSuggestions
{
    // Every collectible's value of the field, gathered on the first fill; what the page writes
    // back later is added after each move.
    bool gather = true;
    // A built-in list added on the first fill while its setting is on.
    std::optional<DefaultList> list;
    void (*addDefaults)(CAutoCompleteEdit&) = nullptr;
};

enum class RowKind : uint8_t
{
    Label,     // right-aligned text
    LabelLeft, // left-aligned text
    Separator, // a heading with a line to the page's right edge
    GroupBox,  // a frame without a caption
    Edit,      // a single-line field: a text, or a number of the field's type
    DigitsEdit, // an Edit for a year: digits, and a minus sign in front
    AutoCombo, // an editable, sorted combo box with auto-completion; a text field
    Picker,    // the country (or currency) picker; a text field
    CheckBox,  // a flag
    DropList,  // a fixed list of texts; the field is the index of the line
};

// Where a control sits, in dialog units.
struct DluRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct CFieldRow
{
    RowKind kind = RowKind::Label;
    int id = wxID_ANY;
    DluRect place;
    unsigned text = 0;            // interface string shown; 0: `fixedText`
    const char* fixedText = nullptr;
    CFieldBinding field;           // the field a control edits; empty for labels and frames
    CSuggestions suggestions;     // AutoCombo
    ReferenceField picks = ReferenceField::Country; // Picker
    std::vector<unsigned> lines;  // DropList: the interface strings of its lines, in order
    int enables = 0;              // CheckBox: the id of the control enabled while it is ticked
    int digits = 15;              // a double's significant digits
};

// Row makers, so that a page's table reads like the template it replaces.
CFieldRow Label(int id, DluRect place, unsigned text);
CFieldRow LabelLeft(int id, DluRect place, unsigned text);
CFieldRow FixedLabelLeft(DluRect place, const char* text);
CFieldRow Separator(int id, DluRect place, unsigned text);
CFieldRow GroupBox(DluRect place);
CFieldRow Edit(int id, DluRect place, CFieldBinding field);
CFieldRow DigitsEdit(int id, DluRect place, CFieldBinding field);
CFieldRow AutoCombo(int id, DluRect place, CFieldBinding field, CSuggestions suggestions = {});
CFieldRow Picker(int id, DluRect place, CFieldBinding field, ReferenceField picks = ReferenceField::Country);
CFieldRow CheckBox(int id, DluRect place, unsigned text, CFieldBinding field, int enables = 0);
CFieldRow DropList(int id, DluRect place, CFieldBinding field, std::vector<unsigned> lines);

// A field of a kind's table: the entry gives the control and how it reads and writes the field,
// the page where it stands (and an auto-completion's suggestions, a list's lines).
CFieldBinding BindTableField(const CFieldDesc& field);
CFieldRow TableField(int id, DluRect place, const CFieldDesc& field);
CFieldRow TableField(int id, DluRect place, const CFieldDesc& field, CSuggestions suggestions);
CFieldRow TableField(int id, DluRect place, const CFieldDesc& field, std::vector<unsigned> lines);

// The common fields of collectibles, as the pages bind them.
CFieldBinding TitleField();
CFieldBinding CountryField();
CFieldBinding CurrencyField();
// The year's number; writing it marks the year set.
CFieldBinding YearValueField();
// Whether the year is set; written after the number, so an unticked year stays unset.
CFieldBinding YearSetField();
// The year edited as its text ("N/A" for an absent one).
CFieldBinding YearTextField();
// A text field that holds a year: an empty text or the empty-year text clears it, and a text
// that means the year the object holds (in other words) is no change.
CFieldBinding AsYearText(CFieldBinding text);

// Whether the object is a collectible (or an import row) of the kind.
template <class Kind>
bool AcceptsKind(const CCatalogItem& item)
{
    return (item.GetKind() == kItemCollectible || item.GetKind() == kItemImportRow) &&
           dynamic_cast<const Kind*>(&item) != nullptr;
}

struct CRowPageTable
{
    CollectionKind kind = kKindCoin;
    bool (*accepts)(const CCatalogItem&) = nullptr;
    std::vector<CFieldRow> rows;
};

// The distinct non-empty texts of many objects, each once in the order met. UTF-8 views must
// stay valid until Take.
class CDistinctTexts
{
public:
    void AddUtf8(std::string_view utf8);
    void Add(const wxString& text);
    // The texts (those added as wxString first), and empty again.
    std::vector<wxString> Take();

private:
    std::vector<std::string_view> m_utf8;
    std::unordered_set<std::string_view> m_seenUtf8;
    std::vector<wxString> m_texts;
    std::unordered_set<wxString> m_seen;
};

// What the reference pickers of a page list: the collection's lists and collectibles (none
// without a collection) and the program's flag and currency pictures.
ReferenceSource PickerSource(CCollectionData* collection);

// Adds texts as candidates in one call.
void AddCandidates(CAutoCompleteEdit& control, std::initializer_list<const char*> texts);

class CFieldRowPage : public CItemPage
{
public:
    explicit CFieldRowPage(const CRowPageTable& table);
    ~CFieldRowPage() override;

    // Refuses objects of other kinds and collections of another kind; reads every field.
    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    // Writes the fields whose working value differs, the `last` ones after the others.
    bool ApplyToItem(CCatalogItem& item) override;
    // First: the collection's values, the default lists and an empty line for every combo;
    // later: what was written back since. Every time: the enabled states and the selections.
    bool FillControls(bool first) override;
    void LoadTexts() override;

    const CRowPageTable& GetTable() const { return m_table; }
    // The control of a row, once made; null for an unknown id.
    wxWindow* GetRowControl(int id) const;
    // The auto-completion attached to a combo row; null for other rows.
    CAutoCompleteEdit* GetAutoComplete(int id) const;
    // The working value of a row's field.
    const FieldValue* GetWorkingValue(int id) const;
    FieldValue* GetWorkingValue(int id);
    // The window the controls sit in (it scrolls when the page is smaller than they need).
    wxScrolledWindow* GetCanvas() const { return m_canvas; }

protected:
    void CreateControls() override;

    // Fields written by the last ApplyToItem, by row: the page may offer them afterwards.
    const std::vector<std::pair<size_t, FieldValue>>& GetWritten() const { return m_written; }
    size_t RowIndex(int id) const;

private:
    wxWindow* MakeControl(const CFieldRow& row, size_t index);
    void GatherCollectionValues();
    void OnCheckBox(wxCommandEvent& event);
    void OnCanvasSize(wxSizeEvent& event);
    void UpdateEnabled();

    const CRowPageTable& m_table;
    std::vector<FieldValue> m_values;
    std::vector<wxWindow*> m_controls;
    std::vector<std::unique_ptr<CAutoCompleteEdit>> m_completions; // by row, null for others
    std::vector<std::pair<size_t, FieldValue>> m_written;
    wxScrolledWindow* m_canvas = nullptr;
};

} // namespace vr
