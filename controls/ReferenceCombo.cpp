/*
 * Fills a read-only drop-down with countries, currencies or quality grades, each line with a
 * picture and, if wanted, in bold when a collectible uses it. The three public fill methods turn
 * their list into lines, Fill adds these and the names in use to a still empty control, and
 * SelectOrAdd then selects the value. The data comes from m_source, which must be set before
 * filling. Texts and bold texts are kept in two vectors sorted without regard to case, beside the
 * control's own lines, and the drawing methods look up font and picture line by line.
 */
#include "controls/ReferenceCombo.h"

#include "base/NumberFormat.h"
#include "model/CollectibleAccess.h"
#include "model/ItemList.h"
#include "model/ModelSettings.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <wx/dc.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace vr {

namespace {

// Case-blind by Unicode's rules, whatever locale the program runs in.
bool LessNoCase(const wxString& a, const wxString& b) { return CompareText(a, b, false) < 0; }
// Must use the same comparison as LessNoCase, or the binary searches below would miss texts or
// store them twice.
bool SameNoCase(const wxString& a, const wxString& b) { return CompareText(a, b, false) == 0; }

// Needs a vector ordered by LessNoCase: lower_bound then gives the first text not less than the
// one sought, which is the only place a match can begin.
bool Contains(const std::vector<wxString>& sorted, const wxString& text)
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), text, LessNoCase);
    return it != sorted.end() && SameNoCase(*it, text);
}

// false when the text was there already
bool InsertOrdered(std::vector<wxString>& sorted, const wxString& text)
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), text, LessNoCase);
    if (it != sorted.end() && SameNoCase(*it, text))
        return false;
    // The position found by the search is also where the text belongs, so the order holds without
    // sorting again.
    sorted.insert(it, text);
    return true;
}

// The number itself is stored in the pointer, so there is nothing to free; GetLinePicture turns it
// back.
void* PictureData(int imageIndex) { return reinterpret_cast<void*>(static_cast<intptr_t>(imageIndex)); }

bool IsNotApplicable(const wxString& value) { return value.CmpNoCase(wxS("n/a")) == 0; }

int FlagPicture(const wxString& name)
{
    const uint16_t flag = GetCountryFlagIndex(name);
    return flag == kNoFlag ? CReferenceCombo::kNoPicture : flag;
}

} // namespace

CReferenceCombo::CReferenceCombo()
    : m_window(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)),
      m_highlight(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)),
      m_text(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT))
{
}

CReferenceCombo::CReferenceCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
    : CReferenceCombo()
{
    Create(parent, id, pos, size, style);
}

bool CReferenceCombo::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Read-only is added to whatever style is passed, so the user can pick a line but not type a
    // text.
    return wxOwnerDrawnComboBox::Create(parent, id, wxString(), pos, size, 0, nullptr, style | wxCB_READONLY);
}

void CReferenceCombo::AddChild(wxWindowBase* child)
{
    // The base call has to come first, since it changes the focus setting that is put right
    // afterwards.
    wxOwnerDrawnComboBox::AddChild(child);
    // wx then takes the control for a mere holder of focusable children and has GTK refuse it the
    // focus: a page shown again handed the keys to it, and they went nowhere.
    if (child->IsTopLevel())
        SetCanFocus(true);
}

// With `ordered`, a text that differs only in case from an earlier one adds nothing: after "Euro",
// adding "EURO" returns the line of "Euro". Without it the line is added regardless, but m_texts
// still records it for HasText. The flag does not choose the line's position; Append does.
int CReferenceCombo::AddText(const wxString& text, int imageIndex, bool ordered)
{
    if (ordered && !InsertOrdered(m_texts, text))
        return FindLine(text);
    if (!ordered)
        m_texts.insert(std::upper_bound(m_texts.begin(), m_texts.end(), text, LessNoCase), text);
    return Append(text, PictureData(imageIndex));
}

bool CReferenceCombo::HasText(const wxString& text) const { return Contains(m_texts, text); }

// Searches the control's lines and not m_texts, which has no line numbers and does not know the
// values SelectOrAdd appends. Of several equal texts the first line is returned.
int CReferenceCombo::FindLine(const wxString& text) const
{
    for (unsigned line = 0; line < GetCount(); ++line)
        if (SameNoCase(GetString(line), text))
            return static_cast<int>(line);
    return wxNOT_FOUND;
}

void CReferenceCombo::AddBoldText(const wxString& text) { InsertOrdered(m_bold, text); }

bool CReferenceCombo::IsBoldText(const wxString& text) const { return Contains(m_bold, text); }

// The value is both input and output: with `autoFill` the caller's string may be emptied or
// replaced. Without it, even "n/a" stays and is selected like another text.
void CReferenceCombo::SelectOrAdd(wxString& value, bool autoFill, ReferenceField field)
{
    if (autoFill) {
        if (IsNotApplicable(value))
            value.clear();
        // This comes after "n/a" was cleared, so such a value also takes the last one used. That
        // one may be "n/a" itself, hence the second test.
        if (value.empty() && AutoFillReference(field))
            value = LastReferenceValue(field);
        if (IsNotApplicable(value))
            value.clear();
    }
    // a value appended before is found again rather than appended twice
    int line = FindLine(value);
    if (line == wxNOT_FOUND)
        line = Append(value, PictureData(kNoPicture)); // not a line of the lists: no picture
    // Only the line is selected; a value that differs from it in case keeps its own spelling.
    SetSelection(line);
}

void CReferenceCombo::Fill(ReferenceField field, wxImageList* images, bool bold, bool autoFill,
                           const std::vector<ListLine>& lines, const std::function<bool(const wxString&)>& isListed,
                           const std::function<int(const wxString&)>& pictureOf, wxString& value)
{
    // Set on each call, even when the lines exist already. OnDrawItem draws from this list, so it
    // must live as long as the control can be painted.
    m_images = images;
    // Lines are built only once; a later call with lines present goes straight to the selection.
    if (GetCount() == 0) {
        // what the collectibles name, each name once in the order first met: one pass however
        // many lines the list has, over the texts as they are stored where the kind keeps them so
        std::vector<wxString> walked;
        // Answers whether a name is in use, for the bold lines. It has no order, so `walked` keeps
        // the names in sequence.
        std::unordered_set<wxString> usedSet;
        // A ready list of names takes precedence and spares the walk over the collectibles.
        if (m_source.usedNames) {
            usedSet.insert(m_source.usedNames->begin(), m_source.usedNames->end());
        } else if (m_source.collectibles) {
            // These are views into the collectibles' stored texts, not copies, so the texts must
            // stay unchanged during the walk.
            std::unordered_set<std::string_view> storedSeen;
            std::string_view previous;
            auto use = [&](wxString name) {
                if (usedSet.insert(name).second)
                    walked.push_back(std::move(name));
            };
            for (const CCatalogItem* item : *m_source.collectibles) {
                const IReferenceTexts* texts = AsReferenceTexts(item);
                if (!texts)
                    continue;
                if (const CText* stored = texts->GetStoredReferenceText(field)) {
                    const std::string_view utf8 = stored->Utf8();
                    // Neighbours often share a name, and this skips the hash lookup for them. For
                    // Malta, Malta, Cyprus, Malta the second is dropped here and the fourth by the
                    // set, so only two strings are built. The data() test tells "nothing before"
                    // from an empty text, which would otherwise equal the initial view.
                    if (previous.data() && utf8 == previous)
                        continue;
                    previous = utf8;
                    if (storedSeen.insert(utf8).second)
                        use(stored->Str());
                } else {
                    use(texts->GetReferenceText(field));
                }
            }
        }
        const std::vector<wxString>& used = m_source.usedNames ? *m_source.usedNames : walked;
        // the empty line first
        AddText(wxString(), kNoPicture, true);
        // The shown text and the name in use are separate because a grade's line differs from its
        // name: the name decides on bold, but the text is what gets marked.
        auto add = [&](const wxString& text, int picture, const wxString& usedName) {
            AddText(text, picture, true);
            if (bold && usedSet.count(usedName))
                AddBoldText(text);
        };
        for (const ListLine& line : lines)
            add(line.text, line.picture, line.usedName);
        // then what collectibles name that the list lacks, and the value itself
        auto addUnlisted = [&](const wxString& name) {
            // Names the list knows are skipped, as their lines come from `lines`, with the list's
            // own picture.
            if (!isListed(name))
                add(name, pictureOf(name), name);
        };
        for (const wxString& name : used)
            addUnlisted(name);
        // This uses the value as passed in. If SelectOrAdd then replaces it, the line for the old
        // value stays in the list.
        addUnlisted(value);
    }
    SelectOrAdd(value, autoFill, field);
}

void CReferenceCombo::FillCountries(wxString& value, bool autoFill, bool allCountries, bool useBold)
{
    std::vector<ListLine> lines;
    // May be null: no lines are gathered then, nothing counts as listed, and the drop-down shows
    // just the names in use and the value.
    const CCountryList* list = m_source.countries;
    if (list && GetCount() == 0)
        for (const CCountryEntry* entry : *list)
            if (allCountries || entry->GetExists())
                lines.push_back({entry->GetTitle(), entry->GetFlagIndex(), entry->GetTitle()});
    // Both the caller and the setting for this field must agree before used countries are shown in
    // bold.
    const bool bold = useBold && BoldUsedReference(ReferenceField::Country);
    Fill(ReferenceField::Country, m_source.flags, bold, autoFill, lines,
         [list](const wxString& name) { return list && list->FindByName(name); }, FlagPicture, value);
}

void CReferenceCombo::FillCurrencies(wxString& value, bool autoFill)
{
    std::vector<ListLine> lines;
    const CCurrencyList* list = m_source.currencies;
    if (list && GetCount() == 0)
        for (const CCurrencyEntry* entry : *list)
            lines.push_back({entry->GetTitle(), entry->GetSymbolIndex(), entry->GetTitle()});
    const bool bold = BoldUsedReference(ReferenceField::Currency);
    // A listed currency brings its own symbol index; GetCurrencySymbolIndex finds one by name for
    // those the list lacks.
    Fill(ReferenceField::Currency, m_source.currencySymbols, bold, autoFill, lines,
         [list](const wxString& name) { return list && list->FindByName(name); }, GetCurrencySymbolIndex,
         value);
}

void CReferenceCombo::FillQualities(wxString& value, bool autoFill)
{
    std::vector<ListLine> lines;
    const CQualityList* grades = m_source.qualities;
    if (grades && GetCount() == 0) {
        int32_t lowest = 0;
        int32_t highest = 0;
        // The range over the grades is needed before the loop, since each grade's picture depends
        // on where it lies between lowest and highest.
        grades->GetPointsRange(lowest, highest);
        // a grade's line shows its points; its use is by name
        for (const CQualityEntry* grade : *grades)
            lines.push_back({grade->GetListText(), grade->GetLevelIndex(lowest, highest), grade->GetTitle()});
    }
    const bool bold = BoldUsedReference(ReferenceField::Quality);
    Fill(ReferenceField::Quality, m_source.qualityLevels, bold, autoFill, lines,
         [grades](const wxString& name) { return grades && grades->FindByName(name); },
         [](const wxString&) { return 0; }, value);
}

int CReferenceCombo::GetLinePicture(int line) const
{
    if (line < 0 || line >= static_cast<int>(GetCount()))
        return kNoPicture;
    return static_cast<int>(reinterpret_cast<intptr_t>(GetClientData(line)));
}

wxFont CReferenceCombo::GetLineFont(int line)
{
    const wxFont font = GetFont();
    if (line < 0 || line >= static_cast<int>(GetCount()) || !IsBoldText(GetString(line)) || !font.IsOk())
        return font;
    if (!m_boldFont.IsOk()) {
        // made once, from the font the control has at the first bold line
        m_boldFont = font;
        // Doubles the weight up to wx's limit of 1000: 400 becomes 800, 700 becomes 1000. Only the
        // copy changes, not the control's font.
        m_boldFont.SetNumericWeight(std::min(font.GetNumericWeight() * 2, 1000));
    }
    return m_boldFont;
}

wxColour CReferenceCombo::GetLineTextColour(bool selected) const
{
    if (!selected)
        return m_text;
    // The inverse of the normal text colour: black turns to white, and (10, 20, 30) to (245, 235,
    // 225).
    return wxColour(255 - m_text.Red(), 255 - m_text.Green(), 255 - m_text.Blue());
}

void CReferenceCombo::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(selected ? m_highlight : m_window));
    dc.DrawRectangle(rect);
    if ((flags & wxODCB_PAINTING_CONTROL) && HasFocus())
        wxRendererNative::Get().DrawFocusRect(const_cast<CReferenceCombo*>(this), dc, rect);
}

void CReferenceCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    // There is no line to draw while nothing is selected.
    if (item == wxNOT_FOUND)
        return;
    // GetLineFont makes the bold font on first use and so cannot be const, unlike this override.
    auto* self = const_cast<CReferenceCombo*>(this);
    const wxString text = GetString(item);
    const wxFont previous = dc.GetFont();
    dc.SetFont(self->GetLineFont(item));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(GetLineTextColour((flags & wxODCB_PAINTING_SELECTED) != 0));
    // the line is taller in the control itself than in the list: keep text and picture centred
    const int textTop = rect.y + std::max(1, (rect.height - dc.GetCharHeight()) / 2);
    // Room for the picture is kept even on lines without one, so the texts line up.
    dc.DrawText(text, rect.x + kPictureSize + 1, textTop);
    dc.SetFont(previous);
    const int picture = GetLinePicture(item);
    // The range test keeps out kNoPicture as well as indexes beyond the image list.
    if (m_images && picture >= 0 && picture < m_images->GetImageCount())
        m_images->Draw(picture, dc, rect.x + 1, rect.y + std::max(1, (rect.height - kPictureSize) / 2),
                       wxIMAGELIST_DRAW_TRANSPARENT);
}

// The index is not used: the lines share one height, taken from the control's regular font.
wxCoord CReferenceCombo::OnMeasureItem(size_t) const
{
    // a picture's height and a pixel above and below it, or the text's when that is taller
    return std::max(kPictureSize + 2, GetCharHeight() + 2);
}

} // namespace vr
