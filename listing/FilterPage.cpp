#include "listing/FilterPage.h"

#include "base/PeopleOrder.h"
#include "base/LangString.h"
#include "base/SettingsStore.h"
#include "base/XmlWriter.h"
#include "model/CatalogItem.h"
#include "listing/FilterCondition.h"
#include "model/ItemList.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace vr {

namespace {

// Texts of the page.
constexpr unsigned kIdsSelectColumn = 14031;
constexpr unsigned kIdsChangeColumn = 14032;
constexpr unsigned kIdsSelectOperator = 14033;
constexpr unsigned kIdsChangeOperator = 14034;
constexpr unsigned kIdsSelectValue = 14035;
constexpr unsigned kIdsChangeValue = 14036;
constexpr unsigned kIdsClearTitle = 14041;
constexpr unsigned kIdsClear = 14042;
constexpr unsigned kIdsApplyTitle = 14043;
constexpr unsigned kIdsApply = 14044;
constexpr unsigned kIdsAddTitle = 14045;
constexpr unsigned kIdsAdd = 14046;
constexpr unsigned kIdsApplied = 64121;
constexpr unsigned kIdsAppliedTitle = 64122;

// Colours of the page: names and values, the operator, apply and add, clear.
const wxChar* const kNameColor = wxS("#400080");
const wxChar* const kOperatorColor = wxS("#000000");
const wxChar* const kAddColor = wxS("#209020");
const wxChar* const kClearColor = wxS("#c02020");
// an applied filter: a quiet grey with a check mark, where apply is a green call to act
const wxChar* const kAppliedColor = wxS("#505050");

const wxChar* const kScheme = wxS("vr:");

wxString Escaped(const wxString& text) { return MakeSafeXmlString(text); }
// A plain interface text as it goes into the page.
wxString LangHtml(unsigned id) { return Escaped(CLangString(id).GetText()); }

// The markup of a coloured, maybe bold text.
wxString Styled(const wxString& html, const wxChar* color, bool bold)
{
    wxString out = wxS("<font color=\"") + wxString(color) + wxS("\">");
    out += bold ? wxS("<b>") + html + wxS("</b>") : html;
    return out + wxS("</font>");
}

wxString Link(const wxString& href, unsigned titleId, const wxString& styledHtml)
{
    return wxS("<a href=\"") + href + wxS("\" title=\"") + LangHtml(titleId) + wxS("\">") + styledHtml +
           wxS("</a>");
}

wxString ChangeHref(const wxChar* what, size_t number)
{
    return wxString::Format(wxS("%schange_%s_%zu"), kScheme, what, number);
}

// One line of the page: column, operator, maybe the value, then the connective or a full stop.
wxString ConditionBlock(const CFilterCondition& condition, size_t number, bool last, const ColumnTitleLookup& shownTitle)
{
    // The placeholders are stored as HTML already; titles, values and operator words are not.
    wxString title = condition.GetColumnTitle();
    if (shownTitle && condition.HasColumn() && !title.empty())
        if (const wxString now = shownTitle(condition.GetColumnId()); !now.empty())
            title = now;
    const wxString& value = condition.GetValue();
    const wxString columnHtml = title.empty() ? condition.GetColumnLinkText() : Escaped(title);
    const wxString operatorHtml = condition.GetOperator() == kFilterNoOperator ? condition.GetOperatorText()
                                                                               : Escaped(condition.GetOperatorText());
    const wxString valueHtml = value.empty() ? condition.GetValueLinkText() : Escaped(value);

    wxString out = wxS("<div>\n");
    out += Link(ChangeHref(wxS("column"), number), title.empty() ? kIdsSelectColumn : kIdsChangeColumn,
                Styled(columnHtml, kNameColor, true));
    out += wxS("\n");
    out += Link(ChangeHref(wxS("operator"), number),
                condition.GetOperator() == kFilterNoOperator ? kIdsSelectOperator : kIdsChangeOperator,
                Styled(operatorHtml, kOperatorColor, false));
    if (condition.NeedsValue()) {
        out += wxS("\n");
        if (condition.HasColumn()) {
            const wxString quote = value.empty() ? wxString() : wxString(wxS("&quot;"));
            out += quote;
            out += Link(ChangeHref(wxS("value"), number), value.empty() ? kIdsSelectValue : kIdsChangeValue,
                        Styled(valueHtml, kNameColor, true));
            out += quote;
        }
        else {
            out += wxS("&quot;") + Styled(valueHtml, kNameColor, true) + wxS("&quot;");
        }
    }
    if (last)
        out += wxS(".");
    else if (const wxString word = condition.GetConnectiveText(); !word.empty())
        out += wxS(" ") + Escaped(word);
    return out + wxS("\n</div>\n");
}

wxString CommandLink(const wxChar* command, unsigned titleId, unsigned textId, const wxChar* color)
{
    return Link(wxString(kScheme) + wxS("command_") + command, titleId, Styled(LangHtml(textId), color, true)) +
           wxS("\n");
}

} // namespace

wxString BuildFilterPage(const CFilterConditionSet& conditions, bool applied, const ColumnTitleLookup& shownTitle)
{
    // wxHtmlWindow renders tables, fonts and colours, no style sheets.
    wxString page = wxS("<html>\n<body bgcolor=\"#ddddFF\" text=\"#000000\">\n"
                        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" border=\"0\">\n"
                        "<tr>\n<td valign=\"top\"><font size=\"2\">\n");
    const size_t count = conditions.GetCount();
    for (size_t i = 0; i < count; ++i)
        page += ConditionBlock(conditions[i], i + 1, i + 1 == count, shownTitle);
    page += wxS("</font></td>\n<td width=\"100\" valign=\"top\" align=\"right\" nowrap><font size=\"2\">\n");
    if (!conditions.IsEmpty())
        page += CommandLink(wxS("clear"), kIdsClearTitle, kIdsClear, kClearColor);
    if (applied)
        page += Link(wxString(kScheme) + wxS("command_apply"), kIdsAppliedTitle,
                     Styled(wxS("&#10003;&nbsp;") + LangHtml(kIdsApplied), kAppliedColor, false)) +
                wxS("\n");
    else
        page += CommandLink(wxS("apply"), kIdsApplyTitle, kIdsApply, kAddColor);
    page += CommandLink(wxS("add"), kIdsAddTitle, kIdsAdd, kAddColor);
    page += wxS("</font></td>\n</tr>\n</table>\n</body>\n</html>\n");
    return page;
}

namespace {

// The 1-based number after the last underscore as a 0-based index below `count`, else -1.
int ChangedCondition(const wxString& command, size_t count)
{
    const wxString digits = command.AfterLast(wxS('_'));
    if (digits.empty() || digits.length() > 9 || !digits.IsNumber() || digits[0] == wxS('-') ||
        digits[0] == wxS('+'))
        return -1;
    unsigned long number = 0;
    if (!digits.ToULong(&number) || number < 1 || number > count)
        return -1;
    return static_cast<int>(number - 1);
}

} // namespace

CFilterLink ParseFilterLink(const wxString& url, size_t conditionCount)
{
    CFilterLink link;
    const wxString scheme(kScheme);
    if (url.length() < scheme.length() || url.Left(scheme.length()).CmpNoCase(scheme) != 0)
        return link;
    link.internal = true;
    const wxString command = url.Mid(scheme.length());
    static const struct { const wxChar* word; CFilterLink::Action action; } commands[] = {
        {wxS("command_apply"), CFilterLink::kApply},
        {wxS("command_add"), CFilterLink::kAdd},
        {wxS("command_clear"), CFilterLink::kClear},
    };
    for (const auto& c : commands) {
        if (command == c.word) {
            link.action = c.action;
            return link;
        }
    }
    static const struct { const wxChar* prefix; CFilterLink::Action action; } changes[] = {
        {wxS("change_column_"), CFilterLink::kChangeColumn},
        {wxS("change_operator_"), CFilterLink::kChangeOperator},
        {wxS("change_value_"), CFilterLink::kChangeValue},
    };
    for (const auto& c : changes) {
        if (!command.StartsWith(c.prefix))
            continue;
        const int index = ChangedCondition(command, conditionCount);
        if (index >= 0) {
            link.action = c.action;
            link.condition = index;
        }
        return link;
    }
    return link;
}

void InsertSortedUnique(std::vector<wxString>& values, const wxString& text)
{
    const auto at = std::lower_bound(values.begin(), values.end(), text, PeopleOrderLess());
    if (at == values.end() || ComparePeopleOrder(*at, text) != 0)
        values.insert(at, text);
}

std::vector<wxString> CollectColumnValues(const CItemList& rows, unsigned columnId)
{
    // One pass, then one sort by keys made once in one buffer: inserting in order would move the
    // array once per new text, and comparing the texts themselves reads them all over memory.
    struct Cell
    {
        const CCatalogItem* item;
        size_t keyStart;
        size_t keyLength;
    };
    // cells such as dates read their display settings once per row
    const CSettingsHold hold;
    std::vector<Cell> cells;
    cells.reserve(rows.GetCount());
    std::string keys;
    wxString text;
    for (const CCatalogItem* item : rows) {
        text.clear();
        if (!item || !item->GetColumnText(columnId, text) || text.empty())
            continue;
        const size_t start = keys.size();
        AppendPeopleOrderKey(text, keys);
        cells.push_back({item, start, keys.size() - start});
    }
    const auto key = [&keys](const Cell& cell) { return std::string_view(keys).substr(cell.keyStart, cell.keyLength); };
    std::sort(cells.begin(), cells.end(), [&key](const Cell& a, const Cell& b) { return key(a) < key(b); });
    // The texts are fetched again for the distinct values only (wxString copies where it
    // would move, so the array is reserved and never grows).
    std::vector<wxString> values;
    values.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i == 0 || key(cells[i]) != key(cells[i - 1]))
            cells[i].item->GetColumnText(columnId, values.emplace_back());
    }
    return values;
}

} // namespace vr
