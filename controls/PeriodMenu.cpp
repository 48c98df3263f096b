#include "controls/PeriodMenu.h"

#include "model/ColumnIds.h"
#include "model/ItemDate.h"
#include "model/ModelSettings.h"

#include <wx/datetime.h>
#include <wx/stockitem.h>

#include <algorithm>
#include <limits>

// wx links GTK; its headers are not needed for these calls.
extern "C" {
unsigned long gtk_image_menu_item_get_type();
int g_type_check_instance_is_a(void* instance, unsigned long type);
void gtk_image_menu_item_set_use_stock(void* item, int useStock);
void gtk_image_menu_item_set_image(void* item, void* image);
void gtk_menu_item_set_use_underline(void* item, int setting);
void gtk_menu_item_set_label(void* item, const char* label);
}

namespace vr {

namespace {

// A value as a menu label: "&" would mark a mnemonic and a tab an accelerator.
wxString MenuLabel(const wxString& text)
{
    wxString label = text;
    label.Replace(wxS("&"), wxS("&&"));
    label.Replace(wxS("\t"), wxS(" "));
    return label;
}

// An id that is a stock id (wxID_OPEN and the others from 5000 up, so the 3976th value on)
// makes a GTK stock item: labelled "gtk-open" with the stock icon, the value only written over
// its text. It becomes a plain item labelled with the value.
void ShowOwnText(wxMenuItem* item, const wxString& text)
{
    if (!item || !wxIsStockID(item->GetId()))
        return;
    void* widget = item->GetMenuItem();
    if (!widget || !g_type_check_instance_is_a(widget, gtk_image_menu_item_get_type()))
        return;
    gtk_image_menu_item_set_use_stock(widget, 0);
    gtk_image_menu_item_set_image(widget, nullptr);
    gtk_menu_item_set_use_underline(widget, 0);
    wxString label = text;
    label.Replace(wxS("\t"), wxS(" "));
    gtk_menu_item_set_label(widget, label.utf8_str());
}

bool AppendEntries(wxMenu& menu, const CPeriodTree& tree)
{
    for (const CPeriodEntry& entry : tree) {
        if (!entry.popup) {
            ShowOwnText(menu.Append(entry.id, MenuLabel(entry.text)), entry.text);
            continue;
        }
        auto* sub = new wxMenu;
        if (!AppendEntries(*sub, entry.children) || !menu.AppendSubMenu(sub, MenuLabel(entry.text))) {
            delete sub;
            return false;
        }
    }
    return true;
}

// The decimal value a text begins with (blanks, a sign, digits), held within 32 bits; 0 without
// digits.
int32_t LeadingYear(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && (text[i] == wxS(' ') || text[i] == wxS('\t')))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == wxS('-') || text[i] == wxS('+')))
        negative = text[i++] == wxS('-');
    int64_t value = 0;
    for (; i < text.length() && text[i] >= wxS('0') && text[i] <= wxS('9'); ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - wxS('0')), int64_t{1} << 32);
    value = negative ? -value : value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The date a cell shows. Cells show the display pattern, which the date reader of imports need
// not know ("03/31/05" in the C library's short date), so that pattern is tried after it.
CDateYMD CellDate(const wxString& text, const wxString& pattern)
{
    CItemDate date;
    date.Parse(text);
    if (!date.IsEmpty())
        return CDateYMD(date.GetYear(), date.GetMonth(), date.GetDay());
    wxDateTime parsed;
    wxString::const_iterator end;
    if (parsed.ParseFormat(text, pattern.empty() ? wxString(wxS("%x")) : pattern, &end) && end == text.end() &&
        parsed.IsValid())
        return CDateYMD(parsed.GetYear(), parsed.GetMonth(), parsed.GetDay());
    return CDateYMD();
}

} // namespace

bool CPeriodMenu::AppendTree(const CPeriodTree& tree) { return AppendEntries(*this, tree); }

void CPeriodMenu::AppendPlain(const std::vector<wxString>& texts) { AppendTree(GroupPlainTexts(texts)); }

bool CPeriodMenu::AppendGroupedTexts(std::vector<wxString>& texts) { return AppendTree(GroupTexts(texts)); }

bool CPeriodMenu::AppendYears(const std::vector<int32_t>& years) { return AppendTree(GroupYears(years)); }

bool CPeriodMenu::AppendDates(const std::vector<CDateYMD>& dates, const wxString& format)
{
    return AppendTree(GroupDates(dates, format));
}

bool BuildFilterValueMenu(CPeriodMenu& menu, std::vector<wxString>& values, unsigned columnId)
{
    if (static_cast<long long>(values.size()) <= FilterMinRowsToGroup()) {
        menu.AppendPlain(values);
        return true;
    }
    if (columnId == kColumnIncome) {
        const wxString pattern = CItemDate::DisplayPattern();
        std::vector<CDateYMD> dates;
        dates.reserve(values.size());
        for (const wxString& value : values)
            dates.push_back(CellDate(value, pattern));
        return menu.AppendTree(GroupDates(dates, pattern, values));
    }
    if (columnId == kColumnYear) {
        std::vector<int32_t> years;
        years.reserve(values.size());
        for (const wxString& value : values)
            years.push_back(LeadingYear(value));
        return menu.AppendYears(years);
    }
    return menu.AppendGroupedTexts(values);
}

} // namespace vr
