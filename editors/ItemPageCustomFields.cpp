/*
 * Shows the user-defined fields of a custom collectible as rows in a scrolled area and edits them
 * through a working copy. SetItem fills m_working, CreateControls ties the rows' validators to its
 * entries, and ApplyToItem writes back what differs from the object. A row index stands for the
 * same field in the definitions, the values, m_rows, m_working and m_texts, and the control ids
 * are derived from it. The texts other items use are gathered while the controls are made, serve
 * the pickers and completions at the first show, and are released once the drop-down lines have
 * been added.
 */
#include "editors/ItemPageCustomFields.h"

#include "base/NumberFormat.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/ImageButton.h"
#include "controls/ReferenceCombo.h"
#include "controls/SmallStatics.h"
#include "editors/FieldValidators.h"
#include "editors/PageFactories.h"
#include "editors/PageValidators.h"
#include "kinds/CustomCollectible.h"
#include "mainwnd/FrameHost.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "model/FieldDef.h"
#include "model/FieldValue.h"
#include "model/ItemList.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

// The few GTK calls the combo box's bulk fill needs (wx brings the libraries, not their headers).
extern "C" {
// Void pointers stand in for the GTK types, so the compiler checks no argument: a caller has to
// pass a real combo box, list store or object.
void* gtk_combo_box_get_model(void* comboBox);
void gtk_combo_box_set_model(void* comboBox, void* model);
void gtk_list_store_insert_with_values(void* store, void* iter, int position, ...);
void* g_object_ref(void* object);
void g_object_unref(void* object);
}

namespace vr {

namespace {

// A combo box whose drop-down lines can be added in one go. GTK's combo box makes a menu item
// for each line as it is added, with work that grows with the lines already there; a detached
// list is filled in linear time and the menu made once when it comes back.
class CBulkComboBox : public wxComboBox
{
public:
    CBulkComboBox(wxWindow* parent, wxWindowID id)
        : wxComboBox(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_DROPDOWN)
    {
    }

    // Adds the lines after those already there and keeps the text in the entry.
    void AppendLines(const std::vector<wxString>& lines)
    {
        void* box = GetHandle();
        void* model = box ? gtk_combo_box_get_model(box) : nullptr;
        // Without a native widget or model the lines go through wx one by one, and Append does its
        // own bookkeeping.
        if (!model) {
            for (const wxString& line : lines)
                Append(line);
            return;
        }
        const wxString text = GetValue();
        // Detaching and reattaching the model can make GTK signal a change; with events off,
        // handlers do not take that for a choice by the user.
        GTKDisableEvents();
        // The combo box gives up its reference when the model is detached. This extra one keeps
        // the store alive while it is filled, and is released after the box holds the model again.
        g_object_ref(model);
        gtk_combo_box_set_model(box, nullptr);
        // Position -1 appends the line. After it come pairs of column and value, here column 0
        // with the text, and the final -1 ends the list; without it GTK would read on past the
        // arguments.
        for (const wxString& line : lines)
            gtk_list_store_insert_with_values(model, nullptr, -1, 0, static_cast<const char*>(line.utf8_str()), -1);
        gtk_combo_box_set_model(box, model);
        g_object_unref(model);
        // wx keeps one client data slot per line
        for (size_t i = 0; i < lines.size(); ++i)
            m_clientData.Add(nullptr);
        // Swapping the model may alter the entry's text. ChangeValue puts it back without sending
        // a text event.
        if (GetValue() != text)
            ChangeValue(text);
        GTKEnableEvents();
        // The cached best size was computed without the new lines.
        InvalidateBestSize();
    }
};

constexpr int kScrollStep = 10;
constexpr int kMinWidth = 40;

// Typing puts digits (and a minus sign) only; pasted text still meets the validator.
void AcceptDigitsOnly(wxTextCtrl* edit)
{
    // A key that is not skipped is swallowed: "5" gets through while "a" and "." do not. Keys
    // without a character, control characters such as backspace, and Ctrl or Alt combinations
    // pass, so moving, deleting and pasting keep working.
    edit->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        const wxChar c = event.GetUnicodeKey();
        if (c == WXK_NONE || c < WXK_SPACE || c == WXK_DELETE || (c >= '0' && c <= '9') || c == '-' ||
            event.ControlDown() || event.AltDown())
            event.Skip();
    });
}

// The controls that give the buttons their room; the others end before them anyway.
bool IsNarrowedByButtons(int type)
{
    switch (type) {
    case kFieldString:
    case kFieldCheckbox: // would run under the buttons otherwise
    case kFieldCombobox:
    case kFieldCountry:
    case kFieldCurrency:
    case kFieldGps:
    case kFieldComments:
        return true;
    default:
        return false;
    }
}

// The small arrow of the menu buttons.
wxBitmap MenuArrow()
{
    wxBitmap bitmap(9, 9);
    {
        // The inner block ends the DC's life, which releases the bitmap before the mask is made
        // from it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        const wxPoint arrow[] = {{1, 2}, {7, 2}, {4, 6}};
        dc.DrawPolygon(3, arrow);
    }
    // White becomes transparent and leaves just the black arrow. The bitmap takes ownership of the
    // mask.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}

// NaN is unequal to itself, so a plain comparison would report an untouched NaN as a change each
// time.
bool SameDouble(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Blocks until the menu closes and returns the chosen command, or wxID_NONE when the menu is
// dismissed.
int DefaultChooser(wxWindow* owner, wxMenu& menu, const wxPoint& where)
{
    return owner->GetPopupMenuSelectionFromUser(menu, where);
}

} // namespace

std::unique_ptr<CItemPage> MakeUserFieldsPage() { return std::make_unique<CItemPageCustomFields>(); }

CItemPageCustomFields::CItemPageCustomFields() : m_chooseFromMenu(DefaultChooser) {}

// Members are destroyed before the base class deletes the child windows. Without this call the
// controls would briefly outlive both m_completions and the working values their validators point
// to.
CItemPageCustomFields::~CItemPageCustomFields()
{
    // the fields go before the completions attached to them
    DestroyChildren();
}

// --- the object

bool CItemPageCustomFields::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    if (!CItemPage::SetItem(collection, item))
        return false;
    // The page accepts a collectible or an import row of a custom collection, and only if the
    // collection defines at least one field.
    if (collection->GetCollectionKind() != kKindCustom || !item)
        return false;
    if (item->GetKind() != kItemCollectible && item->GetKind() != kItemImportRow)
        return false;
    auto* custom = dynamic_cast<CCustomCollectible*>(item);
    if (!custom || collection->GetFieldDefs().IsEmpty())
        return false;
    const CFieldValues& values = custom->GetValues();
    m_valueCount = std::min(values.GetCount(), kMaxRows);
    for (size_t i = 0; i < kMaxRows; ++i) {
        Working& working = m_working[i];
        // Rows past the object's last value are reset, so nothing of a previously shown object
        // stays in them.
        if (i >= m_valueCount) {
            working = Working();
            continue;
        }
        const CFieldValue& value = values.GetAt(i);
        // All forms of the value are copied whatever its type; the row's type later decides which
        // of them is edited and written. A comment keeps its text in its own object, from which
        // the plain text is taken.
        working.text = value.GetType() == kFieldComments ? value.GetComment().GetPlainText() : value.GetString();
        working.number = value.GetNumber();
        working.real = value.GetDouble();
        working.checked = value.GetChecked() ? 1u : 0u;
        working.date = value.GetDate();
    }
    // An item found in no container counts as new; the country and currency pickers are told so
    // when they fill.
    m_isNew = collection->FindContainerOf(item) < 0;
    return true;
}

// The new values come from m_working and not from the controls, so the controls' data must have
// been transferred before this call. Returns true if at least one value was changed.
bool CItemPageCustomFields::ApplyToItem(CCatalogItem& item)
{
    if (!CItemPage::ApplyToItem(item))
        return false;
    auto* custom = dynamic_cast<CCustomCollectible*>(&item);
    if (!custom)
        return false;
    CFieldValues& values = custom->GetValues();
    // A row is written only if it was built, had a value in SetItem and has one in the target:
    // with 6 rows, 6 copied values and a target holding 4, the first 4 are written.
    const size_t count = std::min({m_rows.size(), m_valueCount, values.GetCount()});
    bool changed = false;
    for (size_t i = 0; i < count; ++i) {
        const int type = m_rows[i].type;
        CFieldValue& value = values.ElementAt(i);
        // a Quality field is the quality page's; a value of another type than its field is no
        // value this row shows
        if (!m_rows[i].control || value.GetType() != type)
            continue;
        const Working& working = m_working[i];
        switch (type) {
        case kFieldNumber:
        case kFieldYear:
            changed |= WriteIfDifferent(working.number, value.GetNumber(), [&](int32_t n) { value.SetNumber(n); });
            break;
        case kFieldFloats:
            if (!SameDouble(working.real, value.GetDouble())) {
                value.SetDouble(working.real);
                changed = true;
            }
            break;
        case kFieldCheckbox:
            changed |= WriteIfDifferent(working.checked != 0, value.GetChecked(), [&](bool on) { value.SetChecked(on); });
            break;
        case kFieldDate:
            if (working.date.IsDifferent(value.GetDate())) {
                value.GetDate().Assign(working.date);
                changed = true;
            }
            break;
        case kFieldComments:
            // The comparison uses plain text because that is what SetItem copied; a comment whose
            // text was not edited is left alone. SetText's own result tells whether the object
            // changed.
            if (working.text != value.GetComment().GetPlainText())
                changed |= value.GetComment().SetText(working.text);
            break;
        // Strings, combo boxes, countries, currencies and GPS fields all keep their value as text.
        default:
            changed |= WriteIfDifferent(working.text, value.GetString(), [&](const wxString& t) { value.SetText(t); });
            break;
        }
    }
    return changed;
}

// --- the controls

void CItemPageCustomFields::MeasureSamples()
{
    // the heights the theme gives each kind of control; rows smaller than that would be cut
    auto* label = new CCenteredTextStatic(this, wxID_ANY, wxS("Ag:"));
    auto* edit = new wxTextCtrl(this, wxID_ANY);
    auto* check = new wxCheckBox(this, wxID_ANY, wxS("Ag"));
    auto* combo = new wxComboBox(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_DROPDOWN);
    m_labelHeight = label->GetBestSize().y;
    m_editHeight = edit->GetBestSize().y;
    m_checkHeight = check->GetBestSize().y;
    m_comboHeight = combo->GetBestSize().y;
    // The samples are children of the page and would stay visible on it if they were not
    // destroyed.
    for (wxWindow* sample : {static_cast<wxWindow*>(label), static_cast<wxWindow*>(edit),
                             static_cast<wxWindow*>(check), static_cast<wxWindow*>(combo)})
        sample->Destroy();
}

// The order matters: heights are measured before any layout, the rows exist before
// GatherFieldTexts looks at their controls, and the size handler is bound once there are rows to
// place.
void CItemPageCustomFields::CreateControls()
{
    MeasureSamples();
    m_area = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxTAB_TRAVERSAL);
    m_area->SetExtraStyle(m_area->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // A horizontal rate of 0 turns sideways scrolling off; the rows are fitted to the width
    // instead.
    m_area->SetScrollRate(0, kScrollStep);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_area, 1, wxEXPAND);
    SetSizer(sizer);

    const CFieldDefs& defs = GetCollection()->GetFieldDefs();
    // A row needs both a definition and a value, so the shorter of the two lists sets the number
    // of rows.
    m_rows.assign(std::min(m_valueCount, defs.GetCount()), Row());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const CFieldDef& def = defs.GetAt(i);
        m_rows[i].type = def.GetType();
        // The row keeps its place but gets no control. Later loops pass it over by the null
        // pointer, and the indexes of the rows after it still match the definitions.
        if (def.GetType() == kFieldQuality)
            continue;
        // a type this program does not know ends the rows: those after it keep their values
        if (def.GetType() < 1 || def.GetType() > kFieldTypeCount)
            break;
        // A check box shows the title itself and needs no label.
        if (def.GetType() != kFieldCheckbox) {
            // A row owns four consecutive ids: label, control, action button and menu button. Row
            // 2 has kFirstId + 8 to kFirstId + 11, and OnRowButton divides by 4 to get back to the
            // row.
            auto* label = new CCenteredTextStatic(m_area, kFirstId + 4 * static_cast<int>(i), wxString());
            const wxString text = def.GetTitle() + wxS(":");
            // The text is measured in the label's own font and cut to the width LayoutRows gives
            // the label. The full title goes into a tooltip if something was cut.
            wxClientDC dc(label);
            dc.SetFont(label->GetFont());
            const wxString shown =
                wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, kLabelRight - kLabelLeft, wxELLIPSIZE_FLAGS_NONE);
            label->SetLabel(shown);
            if (shown != text)
                label->SetToolTip(def.GetTitle());
            m_rows[i].label = label;
        }
        m_rows[i].control = CreateRowControl(i, def);
        CreateRowButtons(i, def);
    }
    GatherFieldTexts();
    m_area->Bind(wxEVT_SIZE, &CItemPageCustomFields::OnAreaSize, this);
    // The buttons are children of m_area, but their command events travel up to the page, so one
    // binding over the id range serves all rows.
    Bind(wxEVT_BUTTON, &CItemPageCustomFields::OnRowButton, this, kFirstId, kLastId);
}

// The validators keep pointers into m_working, so its entries must neither move nor go away while
// the controls exist.
wxWindow* CItemPageCustomFields::CreateRowControl(size_t row, const CFieldDef& def)
{
    const int id = kFirstId + 4 * static_cast<int>(row) + 1;
    Working& working = m_working[row];
    switch (def.GetType()) {
    case kFieldNumber:
    case kFieldYear: {
        auto* edit = new wxTextCtrl(m_area, id);
        // The filter goes with the whole-number rows; the floating-point field below does without
        // it because it would swallow a decimal separator.
        AcceptDigitsOnly(edit);
        edit->SetValidator(CNumberValidator(&working.number));
        return edit;
    }
    case kFieldFloats: {
        auto* edit = new wxTextCtrl(m_area, id);
        edit->SetValidator(CNumberValidator(&working.real, 0));
        return edit;
    }
    case kFieldString:
    case kFieldGps:
    case kFieldComments: {
        auto* edit = new wxTextCtrl(m_area, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                    def.GetType() == kFieldComments ? wxTE_MULTILINE : 0);
        edit->SetValidator(CTextValidator(&working.text));
        return edit;
    }
    case kFieldCheckbox: {
        // The leading "&" makes the title's first character the shortcut, and escaping doubles
        // those inside the title: "A&B" becomes "&A&&B" and shows as A&B.
        auto* box = new wxCheckBox(m_area, id, wxS("&") + wxControl::EscapeMnemonics(def.GetTitle()));
        box->SetValidator(CFlagValidator(&working.checked));
        return box;
    }
    case kFieldCombobox: {
        // AppendComboLines casts the control of a combo box row to this class without a check, so
        // no other class may be created here.
        auto* combo = new CBulkComboBox(m_area, id);
        auto completion = std::make_unique<CAutoCompleteEdit>();
        completion->CreatePopup(combo);
        completion->Init(1);
        // The completions are stored in row order, which FillComboSuggestions relies on. Each is
        // held by pointer, so it stays at its address when the vector grows.
        m_completions.push_back(std::move(completion));
        combo->SetValidator(CTextValidator(&working.text));
        return combo;
    }
    case kFieldDate: {
        // wxDP_ALLOWNONE lets the picker stand for no date at all.
        auto* picker = new wxDatePickerCtrl(m_area, id, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                            wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
        picker->SetValidator(CDateValidator(&working.date));
        return picker;
    }
    case kFieldCountry:
    case kFieldCurrency: {
        auto* picker = new CReferenceCombo(m_area, id);
        CCollectionData* collection = GetCollection();
        IFrameHost* host = GetFrameHost();
        ReferenceSource source;
        source.countries = collection->GetCountryList();
        source.currencies = collection->GetCurrencyList();
        source.qualities = collection->GetQualityList();
        source.collectibles = collection->GetAllItems();
        // The vector is still empty here; GatherFieldTexts fills it at the end of CreateControls,
        // before the picker's first show.
        source.usedNames = &m_texts[row];
        // Without a frame host the picker gets null image lists.
        source.flags = host ? host->GetFlagImageList() : nullptr;
        source.currencySymbols = host ? host->GetCurrencyImageList() : nullptr;
        source.qualityLevels = host ? host->GetQualityImageList() : nullptr;
        picker->SetSource(source);
        // the first show fills the lines; an empty picker of a new object takes the last choice
        const bool country = def.GetType() == kFieldCountry;
        picker->SetValidator(CTextValidator(&working.text, [this, picker, country](wxString& value) {
            if (country)
                picker->FillCountries(value, m_isNew, true, true);
            else
                picker->FillCurrencies(value, m_isNew);
        }));
        return picker;
    }
    default:
        return nullptr;
    }
}

// A single action gets just its button; the menu button joins it from two entries on.
void CItemPageCustomFields::CreateRowButtons(size_t row, const CFieldDef& def)
{
    const int id = kFirstId + 4 * static_cast<int>(row);
    if (def.HasActions())
        m_rows[row].action = new CImageButton(m_area, id + 2, def.GetDefaultActionCaption());
    if (def.GetActions().GetCount() > 1) {
        auto* menu = new CImageButton(m_area, id + 3);
        menu->SetIcon(MenuArrow(), wxNullBitmap, false);
        m_rows[row].menu = menu;
    }
}

// The validators move the values into the controls, so this method has work at the first fill
// alone: the suggestions and the layout.
bool CItemPageCustomFields::FillControls(bool first)
{
    if (first) {
        // the pickers filled their lines at the first show
        FillComboSuggestions();
        LayoutRows();
    }
    return true;
}

void CItemPageCustomFields::GatherFieldTexts()
{
    // The rows that need texts are picked first, so one pass over the items serves them all;
    // seen[k] belongs to rows[k].
    std::vector<size_t> rows;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int type = m_rows[i].type;
        if (m_rows[i].control && (type == kFieldCombobox || type == kFieldCountry || type == kFieldCurrency))
            rows.push_back(i);
    }
    if (rows.empty())
        return;
    // the stored bytes are compared, so only the distinct texts are converted
    std::vector<std::unordered_set<std::string_view>> seen(rows.size());
    for (const CCatalogItem* item : *GetCollection()->GetAllItems()) {
        const auto* custom = dynamic_cast<const CCustomCollectible*>(item);
        if (!custom)
            continue;
        const CFieldValues& values = custom->GetValues();
        for (size_t k = 0; k < rows.size(); ++k) {
            const size_t row = rows[k];
            // An item may hold fewer values than there are rows, or one of another type; neither
            // gives this row a text.
            if (row >= values.GetCount() || values.GetAt(row).GetType() != m_rows[row].type)
                continue;
            // The set keeps views of the items' own bytes, not copies, so the items must not
            // change during the loop.
            const std::string_view text = values.GetAt(row).GetStoredText().Utf8();
            // insert reports true for the first sighting alone: "Oslo", "Rome", "Oslo" adds two
            // texts, in the order they were met.
            if (seen[k].insert(text).second)
                m_texts[row].push_back(wxString::FromUTF8(text.data(), text.size()));
        }
    }
}

void CItemPageCustomFields::FillComboSuggestions()
{
    // Counts combo box rows only, as m_completions does: if rows 1 and 4 are the combo boxes, they
    // use completions 0 and 1.
    size_t completion = 0;
    for (size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].type != kFieldCombobox || !m_rows[row].control)
            continue;
        // each text once (the empty one too), in alphabetical order, case-blind by Unicode
        std::vector<wxString>& texts = m_texts[row];
        std::sort(texts.begin(), texts.end(), [](const wxString& a, const wxString& b) {
            // Texts that differ only in case compare equal here, so the exact comparison decides
            // between them and the order does not depend on how the items are stored.
            const int order = CompareText(a, b, false);
            return order != 0 ? order < 0 : a.Cmp(b) < 0;
        });
        // the completions were made in row order, one per combo box
        CAutoCompleteEdit& edit = *m_completions[completion++];
        for (const wxString& text : texts)
            edit.AddToPopup(text);
    }
    // the drop-down lines cost GTK a menu item each: they follow once the page is on screen
    CallAfter(&CItemPageCustomFields::AppendComboLines);
}

// Runs from the event loop after the first fill. If the page is destroyed before that, wx drops
// the pending call with it.
void CItemPageCustomFields::AppendComboLines()
{
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].type == kFieldCombobox && m_rows[row].control)
            static_cast<CBulkComboBox*>(m_rows[row].control)->AppendLines(m_texts[row]);
    // Swapping with an empty vector gives the memory back; clear would keep it reserved.
    for (std::vector<wxString>& texts : m_texts)
        std::vector<wxString>().swap(texts);
}

// The base class moves the values into the controls first, because setting a text afterwards could
// select it again. Rows without a control fail the cast and are passed over.
bool CItemPageCustomFields::TransferDataToWindow()
{
    const bool ok = CItemPage::TransferDataToWindow();
    // a combo box's text shows unselected
    for (const Row& row : m_rows)
        if (auto* combo = dynamic_cast<wxComboBox*>(row.control))
            combo->SelectNone();
    return ok;
}

// --- layout

int CItemPageCustomFields::LayoutRows()
{
    // Places the controls from top to bottom and returns the height they take, or 0 when nothing
    // could be laid out.
    if (!m_area)
        return 0;
    const int cx = m_area->GetClientSize().x;
    // not sized yet: its first real size lays the rows out
    if (cx <= kControlLeft)
        return 0;
    const int wide = cx - kControlLeft - kControlMargin;
    auto place = [this](wxWindow* window, int x, int y, int width, int height) {
        // Rows are computed in unscrolled coordinates while a child window sits at scrolled ones.
        // With the area scrolled down by 50 pixels, a row at y 120 is placed at 70; without the
        // conversion a resize would shift the rows.
        window->SetSize(wxRect(m_area->CalcScrolledPosition(wxPoint(x, y)), wxSize(width, height)));
    };
    int y = kTop;
    for (Row& row : m_rows) {
        // A row without a control takes no height, so it leaves no gap.
        if (!row.control)
            continue;
        int width = wide;
        int height = m_editHeight;
        switch (row.type) {
        case kFieldNumber:
        case kFieldYear:
        case kFieldFloats: width = kNarrowWidth; break;
        case kFieldDate: width = kDateWidth; break;
        case kFieldCheckbox: height = m_checkHeight; break;
        case kFieldCombobox:
        case kFieldCountry:
        case kFieldCurrency: height = m_comboHeight; break;
        // A comment gets the height of four combo boxes: 120 pixels when one is 30 high.
        case kFieldComments: height = 4 * m_comboHeight; break;
        default: break;
        }
        // The room taken off here matches the buttons the row really has; a row without them uses
        // the full width.
        if (IsNarrowedByButtons(row.type)) {
            if (row.action)
                width -= kActionWidth + kButtonMargin;
            if (row.menu)
                width -= kMenuWidth;
        }
        // a page squeezed to nothing still gives a control room to draw itself
        place(row.control, kControlLeft, y - 3, std::max(width, kMinWidth), height);
        // The buttons are placed from the right edge inwards: the menu arrow first, then the
        // action button to its left. Without a menu the action button moves to the edge.
        int right = cx - kButtonMargin;
        if (row.menu) {
            place(row.menu, right - kMenuWidth, y - 3, kMenuWidth, m_editHeight);
            right -= kMenuWidth;
        }
        if (row.action)
            place(row.action, right - kActionWidth, y - 3, kActionWidth, m_editHeight);
        // The taller of label and control sets the step to the next row: with a label of 20 and a
        // comment of 120, y grows by 120 plus kRowGap.
        const int rowHeight = std::max(m_labelHeight, height);
        if (row.label)
            place(row.label, kLabelLeft, y - 5, kLabelRight - kLabelLeft, rowHeight + 4);
        y += rowHeight + kRowGap;
    }
    // rows below the bottom edge are reached by scrolling
    m_area->SetVirtualSize(cx, y);
    return y;
}

void CItemPageCustomFields::OnAreaSize(wxSizeEvent& event)
{
    // Skipping the event lets the scrolled window do its own size handling as well.
    event.Skip();
    LayoutRows();
}

// --- actions

CFieldValue CItemPageCustomFields::ReadRowValue(size_t row) const
{
    // The value is read from the control and not from m_working, so an action sees what was typed
    // even before it is transferred. A row out of range gives a value of type kFieldNone.
    CFieldValue value(row < m_rows.size() ? m_rows[row].type : kFieldNone);
    wxWindow* control = row < m_rows.size() ? m_rows[row].control : nullptr;
    if (auto* box = dynamic_cast<wxCheckBox*>(control))
        value.SetChecked(box->GetValue());
    else if (auto* picker = dynamic_cast<wxDatePickerCtrl*>(control))
        value.GetDate().SetFromPickerValue(picker->GetValue());
    else if (auto* entry = dynamic_cast<wxTextEntry*>(control))
        value.SetText(entry->GetValue());
    return value;
}

// A negative index asks for the field's default action; the action button passes -1, the menu a
// position in the action list.
void CItemPageCustomFields::RunRowAction(size_t row, int index)
{
    CCollectionData* collection = GetCollection();
    if (!collection || row >= m_rows.size() || row >= collection->GetFieldDefs().GetCount())
        return;
    CFieldDef& def = collection->GetFieldDefs().GetAt(row);
    if (index >= 0 && static_cast<size_t>(index) >= def.GetActions().GetCount())
        return;
    // the value goes into the address percent-encoded; no shell ever sees it
    if (!def.RunAction(GetItem(), ReadRowValue(row), index))
        return;
    // The caption is read again after the run, so the button follows the definition if its default
    // action is now another one.
    if (CImageButton* button = m_rows[row].action) {
        button->SetLabel(def.GetDefaultActionCaption());
        button->Refresh();
    }
}

// A separator is remembered and added just before the next action, which drops leading, trailing
// and doubled ones: separator, A, separator, separator, B, separator gives A, a line, B.
std::unique_ptr<wxMenu> CItemPageCustomFields::BuildActionMenu(const CFieldDef& def)
{
    auto menu = std::make_unique<wxMenu>();
    const CFieldActions& actions = def.GetActions();
    bool lineWanted = false;
    bool shownSinceLine = false;
    for (size_t j = 0; j < actions.GetCount(); ++j) {
        const CFieldAction& action = actions.GetAt(j);
        if (action.IsSeparator()) {
            lineWanted = shownSinceLine;
            continue;
        }
        if (lineWanted)
            menu->AppendSeparator();
        lineWanted = false;
        shownSinceLine = true;
        // The command holds the position in the full list, separators counted: in that example A
        // is 1 and B is 4, so ChooseAction finds the action by subtraction.
        const int command = kFirstActionCommand + static_cast<int>(j);
        // The default action is the one shown with a check mark.
        if (static_cast<int>(j) == actions.GetDefaultIndex())
            menu->AppendCheckItem(command, action.GetMenuText())->Check(true);
        else
            menu->Append(command, action.GetMenuText());
    }
    return menu;
}

void CItemPageCustomFields::ChooseAction(size_t row)
{
    CCollectionData* collection = GetCollection();
    CImageButton* button = row < m_rows.size() ? m_rows[row].menu : nullptr;
    if (!collection || !button || row >= collection->GetFieldDefs().GetCount())
        return;
    std::unique_ptr<wxMenu> menu = BuildActionMenu(collection->GetFieldDefs().GetAt(row));
    // The rectangle is in the coordinates of m_area, the button's parent, which is why m_area is
    // also passed as the menu's owner. The menu opens one pixel below the button.
    const wxRect rect = button->GetRect();
    const int chosen = m_chooseFromMenu(m_area, *menu, wxPoint(rect.x, rect.GetBottom() + 1));
    // A result below the first command means that no action was chosen.
    if (chosen < kFirstActionCommand)
        return;
    RunRowAction(row, chosen - kFirstActionCommand);
}

void CItemPageCustomFields::OnRowButton(wxCommandEvent& event)
{
    // An id of kFirstId + 11 gives row 2 and remainder 3, the menu button of the third row.
    const int offset = event.GetId() - kFirstId;
    const size_t row = static_cast<size_t>(offset / 4);
    switch (offset % 4) {
    case 2: RunRowAction(row, -1); break;
    case 3: ChooseAction(row); break;
    // Remainders 0 and 1 belong to the label and the control, so such an event is passed on.
    default: event.Skip(); break;
    }
}

} // namespace vr
