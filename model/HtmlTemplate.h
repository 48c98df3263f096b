#pragma once
// Text templates with placeholders written as a key in square brackets ("[title]") and named
// blocks marked "<!--<name>-->" ... "<!--</name>-->".
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace vr {

class CFieldValue;
class CItemDate;
class CRichComment;

class CHtmlTemplate
{
public:
    // How values are prepared: HTML (0 and 1: escaped, line breaks and symbols converted) or raw (2).
    enum Mode { ModeHtml = 0, ModeHtmlAlt = 1, ModeRaw = 2 };

    explicit CHtmlTemplate(int mode = ModeHtml) : m_mode(mode) {}
    CHtmlTemplate(const wxString& text, int mode) : m_text(text), m_mode(mode) {}

    void Append(const CHtmlTemplate& other);
    // Splits at the block's markers; false (outputs untouched but for their mode) when either
    // marker is missing.
    bool CutBlock(const wxString& name, CHtmlTemplate& before, CHtmlTemplate& inner,
                  CHtmlTemplate& after) const;
    wxString GetText(bool tidy = false);
    const wxString& Text() const { return m_text; }
    void SetText(const wxString& text) { m_text = text; }
    void Clear();
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }

    // Fills: true while placeholders may follow. Keys include their brackets and are given in
    // lower case; the lower and the upper-case forms are both filled.
    bool SetValue(const wxString& key, const wxString& text);
    bool ClearValue(const wxString& key);
    // Markup the program made: inserted as it is in every mode.
    bool SetHtml(const wxString& key, const wxString& html);
    bool SetNumber(const wxString& key, unsigned long count);
    bool ReplaceTagNumber(const wxString& key, int value);
    bool SetYesNo(const wxString& key, bool flag);
    // A user field value's full text, prepared like SetValue.
    bool SetFieldValue(const wxString& key, const CFieldValue& value);
    // The date's display text (CItemDate::Format); escaped in the HTML modes, as the display
    // pattern is the user's setting.
    bool SetDate(const wxString& key, const CItemDate& date);
    // A rich comment: its HTML in the HTML modes, its one-line summary in the raw mode. The
    // comment is converted only when the key, as given, is still ahead.
    bool SetRichText(const wxString& key, const CRichComment& comment);
    // part * 100 / total as a percent text ("33.33 %"); the key emptied when total is 0.
    bool ReplaceTagPercent(const wxString& key, double part, double total);
    // a / b with two decimals; the key emptied when b is 0.
    bool ReplaceTagRatio(const wxString& key, float a, float b);
    // amount / divisor as a price text ("$ 12.50"), the "Settings"/"EmptyPrice" text for a zero
    // price or a zero divisor. In the HTML modes the text is escaped: the sign and the empty
    // text are the user's settings.
    bool ReplaceTagPrice(const wxString& key, float amount, float divisor);
    // Text inserted unprepared (the typed fills of the value classes end here).
    bool FillRaw(const wxString& key, const wxString& value);
    // Whether the key, as given, occurs at or after the search position.
    bool HasKeyAhead(const wxString& key) const;

    // Removes "()", "(-)", "(n/a)", "(N/A)", folds double blanks, trims blanks and commas.
    static wxString Tidy(const wxString& text);
    // The HTML preparation of a plain value (escaping, then line breaks and symbols).
    static wxString PrepareHtmlValue(const wxString& text);

private:
    wxString m_text;
    long m_pos = 0; // where the next search for "[" starts; -1 when none is left
    int m_mode;
};

// The view templates of "viewtemplates/collectible" in the program folder.
struct CViewTemplate
{
    wxString fileName;
    wxString title;
    wxString description;
};

class CViewTemplateList
{
public:
    static constexpr size_t kMaxEntries = 29;
    bool Load();
    void Reload();
    size_t GetCount() const { return m_entries.size(); }
    const CViewTemplate& GetAt(size_t i) const { return m_entries[i]; }
    // The folder of the templates, with a trailing separator.
    static wxString GetFolder();

    static CViewTemplateList& Program();

private:
    std::vector<CViewTemplate> m_entries;
};

} // namespace vr
