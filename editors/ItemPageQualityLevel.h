#pragma once
// The "&Quality Level" tab of a collectible whose kind has a quality: the grade is picked from
// the collection's grades, and the page shows the picked grade's mark and description. A
// collectible names its grade by title, so the page edits that text.
#include "editors/ItemPage.h"

#include <vector>

class wxCommandEvent;
class wxStaticText;

namespace vr {

class CReferenceCombo;

class CItemPageQualityLevel : public CItemPage
{
public:
    // Control ids the tests and the handlers find the fields by.
    enum
    {
        kGradeId = 1008,
        kMarkId = 1033,
        kDescriptionId = 1034,
    };
    // What a line of the list stands for besides a grade of the list (its index from 0).
    static constexpr int kNoGrade = -1;    // the empty line: no grade
    static constexpr int kOwnText = -2;    // the text the collectible names that no grade has

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;

    CReferenceCombo* GetGradeList() const { return m_grades; }
    wxStaticText* GetMark() const { return m_mark; }
    wxStaticText* GetDescription() const { return m_description; }
    // What line `line` stands for: a grade's index, kNoGrade or kOwnText; kNoGrade past the lines.
    int GradeOfLine(int line) const;
    const wxString& GetQualityText() const { return m_quality; }

protected:
    void CreateControls() override;

private:
    // The working texts from what the line stands for, shown at once.
    void TakeLine(int line);
    void ShowGrade(int grade);
    void WrapDescription(int width);
    void OnGradeChosen(wxCommandEvent& event);

    // the working copy
    wxString m_quality;
    wxString m_pointsText;
    wxString m_descriptionText;

    // Line i stands for m_lineGrades[i]; the collectible's own text, when no grade has it, is
    // kept here so its line gives it back.
    std::vector<int> m_lineGrades;
    wxString m_ownText;
    int m_wrappedWidth = -1;

    wxStaticText* m_labels[3] = {};
    CReferenceCombo* m_grades = nullptr;
    wxStaticText* m_mark = nullptr;
    wxStaticText* m_description = nullptr;
};

} // namespace vr
