#include "controls/PeriodMenu.h"

#include "model/ColumnIds.h"
#include "model/ItemDate.h"
#include "model/ModelSettings.h"

#include <algorithm>
#include <limits>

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

bool AppendEntries(wxMenu& menu, const CPeriodTree& tree)
{
    for (const CPeriodEntry& entry : tree) {
        if (!entry.popup) {
            menu.Append(entry.id, MenuLabel(entry.text));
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
        std::vector<CDateYMD> dates;
        dates.reserve(values.size());
        for (const wxString& value : values) {
            CItemDate date;
            date.Parse(value);
            dates.emplace_back(date.GetYear(), date.GetMonth(), date.GetDay());
        }
        return menu.AppendTree(GroupDates(dates, CItemDate::DisplayPattern(), values));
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
