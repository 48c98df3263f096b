#pragma once
// Interface texts by string id: the active language file ("Lng/<Name>.lng" in the program folder)
// first, then the built-in English string table.
#include <wx/string.h>

#include <initializer_list>
#include <vector>

namespace vr {

class CLangStringBase
{
public:
    CLangStringBase() = default;
    explicit CLangStringBase(const wxString& text) : m_text(text) {}
    CLangStringBase(const CLangStringBase&) = default;
    CLangStringBase& operator=(const CLangStringBase&) = default;
    CLangStringBase& operator=(const wxString& text) { m_text = text; return *this; }
    virtual ~CLangStringBase() = default;

    // The id's text; true when the language file gave it (an empty translation included).
    virtual bool LoadString(unsigned id);
    virtual bool LoadToolTipString(unsigned id) { return LoadSectionString(id, wxS("ToolTips")); }
    virtual bool LoadStatusBarString(unsigned id) { return LoadSectionString(id, wxS("StatusBar")); }
    // The id's text from a named section; empty translations fall back to the string table.
    virtual bool LoadSectionString(unsigned id, const wxString& section);
    virtual wxString GetSection(unsigned id) const = 0;
    // Whether a string-table text is cut at its first line break.
    virtual bool TrimAtNewline() const { return true; }

    // True when no language is active, or the active file has the key in the section.
    bool HasString(unsigned id, const wxString& section) const;

    const wxString& GetText() const { return m_text; }
    operator const wxString&() const { return m_text; }
    bool IsEmpty() const { return m_text.empty(); }

protected:
    wxString m_text;
};

class CLangString : public CLangStringBase
{
public:
    CLangString() = default;
    explicit CLangString(const wxString& text) : CLangStringBase(text) {}
    explicit CLangString(unsigned id) { LoadString(id); }
    CLangString& operator=(const wxString& text) { m_text = text; return *this; }

    wxString GetSection(unsigned id) const override;
};

// The section of the language file that holds an id.
wxString GetLangSection(unsigned id);

// The built-in English text of an id (whole), or empty.
wxString GetStringTableText(unsigned id);
// Cut before the first backslash-n sequence, else before the first line feed.
wxString CutAtNewline(const wxString& text);
// The id's text of the language file, else the whole text of the string table: a message of
// several lines, which LoadString would cut after the first when the file lacks it.
wxString GetWholeLangText(unsigned id);
// The text with each placeholder ("%s", "%d", "%lu" ...) replaced in turn by the next value and
// "%%" by "%": a translation is data, never a printf format, and a value is never read again.
// Values beyond the placeholders follow the text after a blank.
wxString FillPlaceholders(const wxString& text, std::initializer_list<wxString> values);
// GetWholeLangText of the id so filled.
wxString GetWholeLangTextWith(unsigned id, std::initializer_list<wxString> values);

bool IsInterfaceLanguageActive();
wxString GetInterfaceLanguage();
// Activates a language without storing the choice; false when it is the active one already.
bool SetInterfaceLanguage(const wxString& name);
// Stores the choice ("Language"/"Language") and activates it; an empty name means English.
bool SwitchInterfaceLanguage(const wxString& name);

// The language files in the order of the menu: their names and the menu texts (first letter
// upper-cased), at most 39.
struct LanguageMenuItem
{
    wxString name;     // file name up to its first "."
    wxString text;     // as the menu shows it
    bool checked;      // the active language
};
std::vector<LanguageMenuItem> GetLanguageMenuItems();
// Switches to the n-th language file (1-39); false when there are fewer.
bool OnLanguageMenuCommand(int n);
constexpr int kFirstLanguageCommand = 61001;
constexpr int kLastLanguageCommand = 61039;

// The Yes and No words ("Yes" and "No" until LoadYesNoStrings).
void LoadYesNoStrings();
const wxString& GetYesText();
const wxString& GetNoText();

// Reads a value of the language file at `path` (cached), cut to bufferSize - 1 bytes on a
// character boundary; false when the file or the key is missing.
bool ReadLangFileValue(const wxString& section, const wxString& key, wxString& value,
                       size_t bufferSize, const wxString& path);
// The escapes of a language-file value (\n \t \r \b \v \' \"), each decoded in that order.
void DecodeLangEscapes(wxString& text);
// The escapes of a language-file value, and the "* " mark of untranslated texts.
wxString UnescapeLangText(const wxString& value);

wxString GetColumnTitle(unsigned columnId);
wxString GetColumnCaption(unsigned columnId);
wxString GetContinentName(int index);
// Without "&" and ":", trimmed.
wxString CleanLabelText(const wxString& text);

} // namespace vr
