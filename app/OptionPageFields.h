#pragma once
// The options page of a custom collection's own fields: the list of definitions, the editor of
// the chosen one (title, tag, type, actions), Add, Delete, Up and Down, and the structure file
// (".tams") saved and loaded. It changes the collection at once, every collectible's values kept
// in step with the definitions, so Cancel does not undo it and the opener tells the views either way.
#include "app/OptionPage.h"

#include <wx/string.h>

class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace vr {

class CCollectionData;
class CImageButton;
class COptionPageGeneral;
class CFieldListCtrl;

class COptionPageFields : public COptionPage
{
public:
    COptionPageFields(wxWindow* parent, CTamDoc& doc);

    // The General page of the same sheet, which takes the texts a structure file brings.
    void SetGeneralPage(COptionPageGeneral* page) { m_general = page; }
    bool ChangedWhileOpen() const override { return m_structureChanged; }
    void SheetClosing() override { SettleTags(); }

    // The buttons' work, as a press does (Delete asks first; Load asks, then the chooser).
    void AddField();
    void DeleteField();
    void MoveUp();
    void MoveDown();
    void LoadStructure();
    void SaveStructure();
    // The file part of Load and Save, after the questions and the chooser.
    void LoadStructureFrom(const wxString& path);
    bool SaveStructureTo(const wxString& path);
    // The type box's choice, as choosing it in the list does.
    void ChooseType(const wxString& name);
    // The make-tag button: a new tag from the title.
    void MakeTag();
    // A tag that another field has already (typed so) gets a number added, the shown field's
    // first; an emptied one is made from the title.
    void SettleTags();
    // Shows definition `index` in the editor (-1: the first, when there is one); `moveSelection`
    // selects its row too.
    void SelectField(long index, bool moveSelection);

    long GetSelected() const;
    CFieldListCtrl* GetList() const { return m_list; }
    wxTextCtrl* GetTitleCtrl() const { return m_title; }
    wxTextCtrl* GetTagCtrl() const { return m_tag; }
    wxTextCtrl* GetActionsCtrl() const { return m_actions; }
    wxComboBox* GetTypeBox() const { return m_type; }
    CImageButton* GetButton(int id) const;

    static constexpr int kAddId = 1090;
    static constexpr int kDeleteId = 1115;
    static constexpr int kUpId = 1102;
    static constexpr int kDownId = 1103;
    static constexpr int kLoadId = 1120;
    static constexpr int kSaveId = 1122;
    static constexpr int kMakeTagId = 1497;

private:
    // Shows the definitions again and selects `row`.
    void FillList(long row);
    void FitColumns();
    // What the structure file's choosers share: its filter and the file name offered.
    wxString OfferedFileName() const;
    void OnTitleChange();
    void OnTitleKillFocus();
    void OnTagChange();
    void OnActionsChange();

    CFieldListCtrl* m_list = nullptr;
    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_tag = nullptr;
    wxTextCtrl* m_actions = nullptr;
    wxComboBox* m_type = nullptr;
    wxStaticText* m_labels[3] = {};
    COptionPageGeneral* m_general = nullptr;
    bool m_structureChanged = false;
    // Numbers the titles of new fields and tags made without a title; it starts again at each
    // opening.
    int m_counter = 1;
    // The editors are being filled from a definition: their change handlers hold still.
    bool m_filling = false;
};

} // namespace vr
