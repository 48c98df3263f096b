#pragma once
// The fields a custom collection defines: their types, titles, tags and actions (address
// templates that open a web page or program for a field's value, such as a map for a GPS
// position). Value i of every custom collectible belongs to definition i.
#include "base/AddressScheme.h"
#include "model/FieldTypes.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vr {

class CArchive;
class CExportOptions;
class CFieldValue;
class CTextSink;
class ITagFiller;

// The editor control of a type on the item page.
enum class FieldControlKind
{
    None,
    DigitsEdit,     // edit box accepting digits only
    Edit,           // edit box
    CheckBox,       // carries the label itself
    ComboBox,       // sorted drop-down combo with auto-completion of the texts it holds
    DatePicker,     // long date format
    CountryCombo,   // reference combos
    CurrencyCombo,
    QualityCombo,
    RichText,       // rich-text editor with tool buttons and ruler
};

// The type table: name (also the word a type is chosen by), SQL column type, structure type
// name of XML exports, editor control and whether it stretches with the page. Empty texts and
// no control for a code that names no type.
wxString GetFieldTypeName(int type);
wxString GetFieldSqlType(int type);
wxString GetFieldStructureTypeName(int type);
FieldControlKind GetFieldControlKind(int type);
bool IsWideFieldControl(int type);
// The code whose name equals the text, ignoring case; 0 for none.
int FindFieldTypeByName(const wxString& name);

// Window ids on the item page: label, value control and the two action buttons of field n.
constexpr int GetFieldLabelId(int n) { return 22300 + 4 * n; }
constexpr int GetFieldControlId(int n) { return 22301 + 4 * n; }

class CFieldDef;

// One entry of a field's action menu.
class CFieldAction
{
public:
    CFieldAction() = default;
    CFieldAction(const wxString& title, const wxString& url, bool separator = false)
        : m_title(title), m_url(url), m_separator(separator ? 1u : 0u)
    {
    }

    const wxString& GetTitle() const { return m_title; }
    const wxString& GetUrl() const { return m_url; }
    bool IsSeparator() const { return m_separator != 0; }
    void SetTitle(const wxString& title) { m_title = title; }
    void SetUrl(const wxString& url) { m_url = url; }
    void SetSeparator(bool on) { m_separator = on ? 1u : 0u; }

    // The title with "&" before it when it has none.
    wxString GetMenuText() const;
    wxString GetCaption() const { return GetMenuText(); }
    // "Separator", or title "=" template.
    wxString GetText() const;
    bool HasUrl() const { return !m_url.empty(); }
    // An entry the field's button may run: not a separator, and with a template.
    bool IsRunnable() const { return !IsSeparator() && HasUrl(); }

    // The template filled for the value: the field's own placeholder and "[value]" with the
    // value's full text, then the item's tags (when an item is given). Every filled text is
    // percent-encoded; the template's own text stays as the user wrote it.
    wxString BuildUrl(ITagFiller* item, const CFieldDef& def, const CFieldValue& value) const;
    // Opens the filled address (a "cmd://" address still asks the user first).
    void Run(ITagFiller* item, const CFieldDef& def, const CFieldValue& value) const;

    // BYTE 1, title, template, DWORD separator flag.
    bool Serialize(CArchive& ar);

private:
    wxString m_title;
    wxString m_url;
    uint32_t m_separator = 0;
};

// A field's actions and the one its button runs directly.
class CFieldActions
{
public:
    size_t GetCount() const { return m_actions.size(); }
    bool IsEmpty() const { return m_actions.empty(); }
    const CFieldAction& GetAt(size_t i) const { return m_actions[i]; }
    CFieldAction& ElementAt(size_t i) { return m_actions[i]; }
    void Add(const CFieldAction& action) { m_actions.push_back(action); }
    void RemoveAll() { m_actions.clear(); }

    int GetDefaultIndex() const { return m_default; }
    void SetDefaultIndex(int index) { m_default = index; }
    // Keeps a default that names a runnable action; else the first runnable one, or 0.
    void MakeDefaultValid();

    // An empty list is the single BYTE 0; else BYTE 1, DWORD default index, DWORD count and
    // the actions.
    bool Serialize(CArchive& ar);

private:
    std::vector<CFieldAction> m_actions;
    int m_default = 0;
};

class CFieldDef
{
public:
    CFieldDef() = default;
    CFieldDef(int type, const wxString& title, const wxString& tag)
        : m_type(type), m_title(title), m_tag(tag)
    {
    }

    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }
    const wxString& GetTag() const { return m_tag; }
    void SetTag(const wxString& tag) { m_tag = tag; }
    const CFieldActions& GetActions() const { return m_actions; }
    CFieldActions& GetActions() { return m_actions; }

    wxString GetTypeName() const { return GetFieldTypeName(m_type); }
    // The type named by the text (ignoring case); an unknown name changes nothing. A GPS field
    // without actions gets the two map actions.
    void SetTypeByName(const wxString& name);
    wxString GetSqlType() const { return GetFieldSqlType(m_type); }
    bool IsWideControl() const { return IsWideFieldControl(m_type); }

    // The tag made from the title; `index` numbers "tag_field_%d" when nothing is left.
    void MakeTag(int index);
    static wxString MakeTagFromTitle(const wxString& title, int index);
    // The tag, resp. the title, reads "new_field_%d", resp. "New Field %d", exactly as the
    // format prints some number.
    bool IsDefaultTag() const;
    bool IsDefaultTitle() const;
    // The tag is one a new field gets: the default form, or the tag made from the title
    // `titleFormat` (one "%d") gives filled with some number, as the options page titles new fields.
    bool IsNumberedTag(const wxString& titleFormat) const;
    // "[" tag "]" in lower case.
    wxString GetTagPlaceholder() const;
    // "&" title, followed by ":" for every type but a check box.
    wxString GetLabelText() const;

    bool HasActions() const { return !m_actions.IsEmpty(); }
    // The menu text of the default action; only for a field with actions.
    wxString GetDefaultActionCaption() const;
    // One line per action, each followed by CR LF.
    wxString GetActionsText() const;
    // Replaces the actions by those of such a text.
    void SetActionsText(const wxString& text);
    void AddMapActions();
    // Runs action `index` (-1: the default) for the value, making it the default; false when
    // there are no actions or the index names none.
    bool RunAction(ITagFiller* item, const CFieldValue& value, int index);

    // The field's structure descriptor (tag, structure type name, title).
    void WriteXml(CTextSink& file, CExportOptions& options) const;

    // Writes schema 3; reads schemas 1 to 3.
    bool Serialize(CArchive& ar);

private:
    int m_type = kFieldNone;
    wxString m_title;
    wxString m_tag;
    CFieldActions m_actions;
};

// The fields of a custom collection in display order.
class CFieldDefs
{
public:
    size_t GetCount() const { return m_defs.size(); }
    bool IsEmpty() const { return m_defs.empty(); }
    const CFieldDef& GetAt(size_t i) const { return m_defs[i]; }
    CFieldDef& GetAt(size_t i) { return m_defs[i]; }
    void Add(const CFieldDef& def) { m_defs.push_back(def); }
    void RemoveAll() { m_defs.clear(); }
    // Ignores an index past the end.
    void RemoveAt(size_t i)
    {
        if (i < m_defs.size())
            m_defs.erase(m_defs.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Whether a definition other than `except` has the tag; case does not count, as the
    // templates' placeholders are lower case.
    bool IsTagTaken(const wxString& tag, size_t except) const;
    // The tag, or when another definition than `except` has it, the tag with "_2", "_3" ...
    wxString MakeUniqueTag(const wxString& tag, size_t except) const;
    // Gives every definition whose tag is empty or an earlier one's a tag of its own: a tag a
    // new field got (`IsNumberedTag`) or an empty one is made from the title first. Whether any
    // tag changed.
    bool MakeTagsUnique(const wxString& titleFormat);

    // The index of the first definition of the type, or -1.
    int FindByType(int type) const;
    bool HasType(int type) const { return FindByType(type) >= 0; }

    // Every definition's structure descriptor in order; the count written.
    size_t WriteXml(CTextSink& file, CExportOptions& options) const;

    // BYTE 1, DWORD count, the definitions.
    bool Serialize(CArchive& ar);

private:
    std::vector<CFieldDef> m_defs;
};

// --- structure descriptions

// One element "F" with the children "Tag", "Type" and "Title", in this order.
void WriteFieldDescriptor(CTextSink& file, CExportOptions& options, const wxString& tag,
                          const wxString& type, const wxString& title);
// The same with a fixed caption.
inline void WriteFieldDescriptorText(CTextSink& file, CExportOptions& options,
                                     const wxString& tag, const wxString& type,
                                     const wxString& title)
{
    WriteFieldDescriptor(file, options, tag, type, title);
}

} // namespace vr
