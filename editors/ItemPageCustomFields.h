#pragma once
// The tab of a custom collection's collectible: one row per user field, a label and the editor
// control of the field's type, and for a field with actions a button that runs the current
// action and, with more than one, a small button whose menu chooses another. The rows sit in a
// scrolled area, so fields that do not fit the sheet stay reachable.
#include "editors/ItemPage.h"
#include "model/ItemDate.h"

#include <wx/scrolwin.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class wxMenu;

namespace vr {

class CAutoCompleteEdit;
class CCenteredTextStatic;
class CFieldDef;
class CFieldValue;
class CImageButton;

class CItemPageCustomFields : public CItemPage
{
public:
    // Fields after these get no row and keep their values.
    static constexpr size_t kMaxRows = 30;
    // Row n: label kFirstId + 4n, control + 1, action button + 2, menu button + 3.
    static constexpr int kFirstId = 22300;
    static constexpr int kLastId = kFirstId + 4 * static_cast<int>(kMaxRows) - 1;
    // Action j of a field's menu.
    static constexpr int kFirstActionCommand = 500;

    // Places in pixels: rows start at kTop and are kRowGap apart; labels span kLabelLeft to
    // kLabelRight, controls start at kControlLeft and end kControlMargin before the right edge;
    // buttons end kButtonMargin before it.
    static constexpr int kTop = 10;
    static constexpr int kRowGap = 5;
    static constexpr int kLabelLeft = 10;
    static constexpr int kLabelRight = 110;
    static constexpr int kControlLeft = 120;
    static constexpr int kControlMargin = 5;
    static constexpr int kButtonMargin = 10;
    static constexpr int kActionWidth = 100;
    static constexpr int kMenuWidth = 16;
    static constexpr int kNarrowWidth = 100; // numbers, years, floats
    static constexpr int kDateWidth = 250;

    struct Row
    {
        int type = 0;
        CCenteredTextStatic* label = nullptr; // none for a check box
        wxWindow* control = nullptr;          // none for a Quality field
        CImageButton* action = nullptr;
        CImageButton* menu = nullptr;
    };

    // Chooses from a pop-up menu shown at `where` (owner's coordinates): the command, or
    // wxID_NONE. Tests put their own in place of the user.
    using MenuChooser = std::function<int(wxWindow* owner, wxMenu& menu, const wxPoint& where)>;

    CItemPageCustomFields();
    ~CItemPageCustomFields() override;

    // Takes a collectible of a custom collection that defines fields.
    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override {}
    bool TransferDataToWindow() override;

    size_t GetRowCount() const { return m_rows.size(); }
    const Row& GetRow(size_t index) const { return m_rows[index]; }
    wxScrolledWindow* GetScrollArea() const { return m_area; }
    int GetLabelHeight() const { return m_labelHeight; }
    int GetEditHeight() const { return m_editHeight; }
    int GetCheckHeight() const { return m_checkHeight; }
    int GetComboHeight() const { return m_comboHeight; }
    // The place of every row's windows for the area's client width; rows follow one another
    // down from the top, a Quality field taking no room. Returns the height the rows need.
    int LayoutRows();

    // The value the row's control shows now, as a value of its field's type.
    CFieldValue ReadRowValue(size_t row) const;
    // Runs action `index` of the row's field (-1: the current one) for what the control shows;
    // the action becomes the current one and names the action button. An index that names no
    // action does nothing.
    void RunRowAction(size_t row, int index);
    // The field's actions as a menu: action j is command kFirstActionCommand + j, the current
    // one checked; a separator action becomes a line between shown actions, never at an end
    // and never two together.
    static std::unique_ptr<wxMenu> BuildActionMenu(const CFieldDef& def);
    void SetMenuChooser(MenuChooser chooser) { m_chooseFromMenu = std::move(chooser); }

protected:
    void CreateControls() override;

private:
    // What the controls edit; bound to them by validators, so one working field per type.
    struct Working
    {
        wxString text; // texts, combo, country, currency, GPS, comment's plain text
        int32_t number = 0;
        double real = 0.0;
        uint32_t checked = 0;
        CItemDate date;
    };

    void MeasureSamples();
    wxWindow* CreateRowControl(size_t row, const CFieldDef& def);
    void CreateRowButtons(size_t row, const CFieldDef& def);
    // The distinct texts each combo box and picker row has in the collectibles, in the order
    // first met.
    void GatherFieldTexts();
    void FillComboSuggestions();
    void AppendComboLines();
    void OnAreaSize(wxSizeEvent& event);
    void OnRowButton(wxCommandEvent& event);
    void ChooseAction(size_t row);

    wxScrolledWindow* m_area = nullptr;
    std::vector<Row> m_rows;
    // Kept in place: the validators point into it.
    std::array<Working, kMaxRows> m_working;
    // What GatherFieldTexts found, by row; the pickers point into it.
    std::array<std::vector<wxString>, kMaxRows> m_texts;
    size_t m_valueCount = 0;
    std::vector<std::unique_ptr<CAutoCompleteEdit>> m_completions;
    // The object is not in the collection yet: empty pickers take the last choice.
    bool m_isNew = false;
    int m_labelHeight = 20;
    int m_editHeight = 20;
    int m_checkHeight = 20;
    int m_comboHeight = 18;
    MenuChooser m_chooseFromMenu;
};

} // namespace vr
