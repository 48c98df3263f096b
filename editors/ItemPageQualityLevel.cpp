/*
 * Lets the user pick a collectible's grade, which is kept as a title text and not as an index.
 * FillControls builds the lines of the list together with m_lineGrades, which maps each line to a
 * grade index or to one of two negative markers, and the two must stay in step. A choice goes
 * through TakeLine, which turns the line back into the working text m_quality, and then ShowGrade,
 * which shows that grade's points and description. ApplyToItem writes m_quality to the item only
 * if it differs.
 */
#include "editors/ItemPageQualityLevel.h"

#include "base/LangString.h"
#include "controls/ReferenceCombo.h"
#include "editors/PageFactories.h"
#include "editors/PageGrid.h"
#include "kinds/Collectible.h"
#include "mainwnd/FrameHost.h"
#include "model/CollectionData.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <unordered_set>

namespace vr {

namespace {

// grade, mark, description
constexpr unsigned kLabelTexts[] = {13528, 13511, 13512};

} // namespace

std::unique_ptr<CItemPage> MakeQualityLevelPage() { return std::make_unique<CItemPageQualityLevel>(); }

bool CItemPageQualityLevel::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    const CCollectible* collectible = CollectibleOf(item);
    // The collection is asked about quality only after the base class has accepted it and the
    // item; on false m_quality is left alone.
    if (!collectible || !CItemPage::SetItem(collection, item) || !collection->HasQuality())
        return false;
    m_quality = collectible->GetQuality();
    return true;
}

void CItemPageQualityLevel::CreateControls()
{
    CPageGrid grid(this, 60);
    for (wxStaticText*& label : m_labels)
        label = grid.NewLabel();
    m_grades = new CReferenceCombo(this, kGradeId, wxDefaultPosition, grid.Dlu(153));
    grid.AddRow(m_labels[0], m_grades, true);
    wxSizer* sizer = grid.TakeSizer();

    // the grade's mark and description, framed
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this);
    wxStaticBox* frame = box->GetStaticBox();
    // the labels were made on the page; the frame holds its own
    m_labels[1]->Reparent(frame);
    m_labels[2]->Reparent(frame);
    m_mark = new wxStaticText(frame, kMarkId, wxString());
    // the sizer gives the description its room; its text is wrapped to it
    m_description = new wxStaticText(frame, kDescriptionId, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxST_NO_AUTORESIZE);
    // Two columns: labels on the left, values on the right. Column 1 and row 1 grow, so spare room
    // in the frame goes to the description and not to the mark.
    auto* lines = new wxFlexGridSizer(2, wxSize(grid.Dlu(6).x, grid.Dlu(-1, 4).y));
    lines->AddGrowableCol(1);
    lines->AddGrowableRow(1);
    lines->Add(m_labels[1], 0, wxALIGN_RIGHT);
    lines->Add(m_mark, 0, wxEXPAND);
    lines->Add(m_labels[2], 0, wxALIGN_RIGHT);
    lines->Add(m_description, 1, wxEXPAND);
    box->Add(lines, 1, wxEXPAND | wxALL, grid.Dlu(4).x);
    sizer->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, grid.Dlu(4).x);
    SetSizer(sizer);

    m_grades->Bind(wxEVT_COMBOBOX, &CItemPageQualityLevel::OnGradeChosen, this);
    // Only a new width needs new line breaks, so a change of height alone is ignored.
    // m_wrappedWidth starts at -1, which no real width equals, so the first size event wraps. Skip
    // lets the normal size handling go on.
    m_description->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        if (event.GetSize().x != m_wrappedWidth)
            WrapDescription(event.GetSize().x);
        event.Skip();
    });
}

void CItemPageQualityLevel::LoadTexts()
{
    for (size_t i = 0; i < std::size(m_labels); ++i)
        m_labels[i]->SetLabel(CLangString(kLabelTexts[i]).GetText());
}

int CItemPageQualityLevel::GradeOfLine(int line) const
{
    // A selection of wxNOT_FOUND is negative and ends here too, so no selection counts as no
    // grade.
    if (line < 0 || static_cast<size_t>(line) >= m_lineGrades.size())
        return kNoGrade;
    return m_lineGrades[static_cast<size_t>(line)];
}

bool CItemPageQualityLevel::FillControls(bool first)
{
    CCollectionData* collection = GetCollection();
    const CQualityList* grades = collection ? collection->GetQualityList() : nullptr;
    if (first) {
        // Each title once, in the list's order, then the empty line. A line remembers its grade:
        // a title met again would shift every later line off its grade.
        m_grades->Clear();
        m_lineGrades.clear();
        IFrameHost* host = GetFrameHost();
        m_grades->SetImageList(host ? host->GetQualityImageList() : nullptr);
        // The range of points over the whole list is needed before the loop, because each grade's
        // picture is chosen by its place in that range.
        int32_t lowest = 0;
        int32_t highest = 0;
        if (grades)
            grades->GetPointsRange(lowest, highest);
        const size_t count = grades ? grades->GetCount() : 0;
        std::unordered_set<wxString> titles;
        for (size_t i = 0; i < count; ++i) {
            const CQualityEntry* grade = grades->GetAt(i);
            const wxString title = grade->GetTitle();
            if (title.empty() || !titles.insert(title).second)
                continue;
            m_grades->AddText(title, grade->GetLevelIndex(lowest, highest), false);
            m_lineGrades.push_back(static_cast<int>(i));
        }
        m_grades->AddText(wxString(), CReferenceCombo::kNoPicture, false);
        m_lineGrades.push_back(kNoGrade);
    }

    // the line of the text the collectible had before: dropped, made again when needed
    if (!m_lineGrades.empty() && m_lineGrades.back() == kOwnText) {
        // The own-text line is only ever added at the end, so checking the last entry is enough.
        // The line and its entry go together to keep the indexes equal.
        m_grades->Delete(static_cast<unsigned>(m_lineGrades.size() - 1));
        m_lineGrades.pop_back();
    }
    m_ownText.clear();
    // the first line of a grade with exactly that title
    int line = wxNOT_FOUND;
    for (size_t i = 0; grades && !m_quality.empty() && i < m_lineGrades.size() && line == wxNOT_FOUND; ++i)
        if (m_lineGrades[i] >= 0 && grades->GetAt(static_cast<size_t>(m_lineGrades[i]))->GetTitle() == m_quality)
            line = static_cast<int>(i);
    if (line == wxNOT_FOUND && m_quality.empty()) {
        // An empty quality selects the empty line. Its marker was pushed by the first fill, so the
        // search finds it.
        line = static_cast<int>(std::find(m_lineGrades.begin(), m_lineGrades.end(), kNoGrade) - m_lineGrades.begin());
    } else if (line == wxNOT_FOUND) {
        // a text no grade has: a line of its own that gives the text back
        m_ownText = m_quality;
        line = m_grades->AddText(m_quality, CReferenceCombo::kNoPicture, false);
        m_lineGrades.push_back(kOwnText);
    }
    m_grades->SetSelection(line);
    ShowGrade(GradeOfLine(line));
    return true;
}

// Takes a grade index, not a line. Both negative markers fail the range check and leave the mark
// and description empty.
void CItemPageQualityLevel::ShowGrade(int grade)
{
    m_pointsText.clear();
    m_descriptionText.clear();
    CCollectionData* collection = GetCollection();
    const CQualityList* grades = collection ? collection->GetQualityList() : nullptr;
    if (grades && grade >= 0 && static_cast<size_t>(grade) < grades->GetCount()) {
        const CQualityEntry* entry = grades->GetAt(static_cast<size_t>(grade));
        m_pointsText = wxString::Format(wxS("%d"), entry->GetPoints());
        m_descriptionText = entry->GetCommentsRef().GetPlainText();
        // Plain line feeds are the line breaks a static text expects.
        m_descriptionText.Replace(wxS("\r\n"), wxS("\n"));
    }
    m_mark->SetLabelText(m_pointsText);
    WrapDescription(m_description->GetSize().x);
    m_grades->Refresh();
}

void CItemPageQualityLevel::WrapDescription(int width)
{
    // long descriptions wrap at the frame's width, once the frame has one
    m_wrappedWidth = width;
    // Wrap puts line breaks into the label itself, so each pass starts again from the full text;
    // otherwise breaks made for an older width would remain. SetLabelText also shows ampersands as
    // they are. At a width of 40 or less the text stays unwrapped.
    m_description->SetLabelText(m_descriptionText);
    if (width > 40)
        m_description->Wrap(width);
}

// Turns a chosen line into the working text. m_ownText is kept while other lines are picked, so
// the user can go to a listed grade and back to the collectible's original text without losing it.
void CItemPageQualityLevel::TakeLine(int line)
{
    const int grade = GradeOfLine(line);
    CCollectionData* collection = GetCollection();
    const CQualityList* grades = collection ? collection->GetQualityList() : nullptr;
    if (grade >= 0 && grades && static_cast<size_t>(grade) < grades->GetCount())
        m_quality = grades->GetAt(static_cast<size_t>(grade))->GetTitle();
    else if (grade == kOwnText)
        m_quality = m_ownText;
    else
        m_quality.clear();
    ShowGrade(grade);
}

void CItemPageQualityLevel::OnGradeChosen(wxCommandEvent&) { TakeLine(m_grades->GetSelection()); }

bool CItemPageQualityLevel::ApplyToItem(CCatalogItem& item)
{
    CCollectible* collectible = CollectibleToWrite(item);
    // Equal texts report no change, so opening the page and leaving the grade alone does not touch
    // the item.
    if (!collectible || collectible->GetQuality() == m_quality)
        return false;
    collectible->SetQuality(m_quality);
    return true;
}

} // namespace vr
