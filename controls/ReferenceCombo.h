#pragma once
// The drop-down list in which a collectible's country, currency or quality grade is picked: the
// entries of the collection's reference list together with every value some collectible carries,
// each line with a small picture before its text; entries in use can be drawn in bold. Some pages
// use it as a plain list of fixed texts through AddText alone.
#include "model/ReferenceTexts.h"

#include <wx/font.h>
#include <wx/odcombo.h>

#include <functional>
#include <vector>

class wxImageList;

namespace vr {

class CCountryList;
class CCurrencyList;
class CItemList;
class CQualityList;

// Where the fill operations take their lines from; the lists and pictures belong to the caller.
struct ReferenceSource
{
    const CCountryList* countries = nullptr;
    const CCurrencyList* currencies = nullptr;
    const CQualityList* qualities = nullptr;
    const CItemList* collectibles = nullptr; // every collectible of the collection
    wxImageList* flags = nullptr;
    wxImageList* currencySymbols = nullptr;
    wxImageList* qualityLevels = nullptr;
    // What the collectibles name, each name once, when the caller gathered it already; the
    // collectibles are then not asked.
    const std::vector<wxString>* usedNames = nullptr;
};

class CReferenceCombo : public wxOwnerDrawnComboBox
{
public:
    static constexpr int kPictureSize = 17;
    static constexpr int kNoPicture = -1;

    CReferenceCombo();
    CReferenceCombo(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    void SetSource(const ReferenceSource& source) { m_source = source; }
    // The pictures the lines' indexes refer to, for lines added through AddText alone (the fill
    // operations set their own).
    void SetImageList(wxImageList* images) { m_images = images; }

    // Appends a line with the picture. `ordered`: a text already listed (case-blind) adds
    // nothing and gives the index of its line; otherwise no duplicate test.
    int AddText(const wxString& text, int imageIndex, bool ordered);
    int AddItem(const wxString& text, int imageIndex, bool ordered) { return AddText(text, imageIndex, ordered); }
    bool HasText(const wxString& text) const;
    // The first line whose text equals the text case-blind (Unicode's rules); wxNOT_FOUND.
    int FindLine(const wxString& text) const;
    void AddBoldText(const wxString& text);
    bool IsBoldText(const wxString& text) const;

    // Selects the value's line, appending a line without a picture when there is none. With
    // `autoFill` an empty value (or "n/a") becomes the value chosen last when the field's
    // setting asks for it; the caller's value changes with it.
    void SelectOrAdd(wxString& value, bool autoFill, ReferenceField field);

    // Fill only while the control has no lines; every call ends selecting the value.
    void FillCountries(wxString& value, bool autoFill, bool allCountries, bool useBold);
    void FillCurrencies(wxString& value, bool autoFill);
    void FillQualities(wxString& value, bool autoFill);

    int GetLinePicture(int line) const;
    wxImageList* GetImageList() const { return m_images; }
    // The font a line's text is drawn in: bold for the bold texts, when the control has a font.
    wxFont GetLineFont(int line);
    // The text colour of a line, selected or not: selected text is the inverted text colour.
    wxColour GetLineTextColour(bool selected) const;

    // The drop-down list's window, made when the list first opens, is a child too.
    void AddChild(wxWindowBase* child) override;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    struct ListLine
    {
        wxString text;
        int picture;
        wxString usedName; // what collectibles name when they use the entry
    };
    // The lines of the reference list, then every unlisted text that collectibles or the value
    // name, each picture from `pictureOf`; only while the control has no lines.
    void Fill(ReferenceField field, wxImageList* images, bool bold, bool autoFill, const std::vector<ListLine>& lines,
              const std::function<bool(const wxString&)>& isListed,
              const std::function<int(const wxString&)>& pictureOf, wxString& value);

    std::vector<wxString> m_texts; // ordered case-blind, no duplicates
    std::vector<wxString> m_bold;
    wxImageList* m_images = nullptr;
    wxColour m_window;
    wxColour m_highlight;
    wxColour m_text;
    wxFont m_boldFont;
    ReferenceSource m_source;
};

} // namespace vr
