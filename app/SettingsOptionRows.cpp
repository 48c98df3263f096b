/*
 * Turns a table of option rows into stored values and a list that edits them. Values and rows
 * share one index, headings included, so a position from FindSettingsOption also fits the values
 * vector.
 */
#include "app/SettingsOptionRows.h"

#include "base/LangString.h"
#include "controls/OptionListCtrl.h"
#include "mainwnd/WindowSettings.h"

namespace vr {

namespace {
constexpr wxWindowID kOptionListId = 1337;
} // namespace

std::vector<int> ReadSettingsOptions(std::span<const SettingsOptionRow> rows)
{
    std::vector<int> values(rows.size(), 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingsOptionRow& row = rows[i];
        if (!row.key)
            continue;
        // With readAsBool both default and result shrink to 0 or 1: a default of 4 is passed as 1,
        // and a stored 3 becomes 1.
        const int stored = SettingsSwitch(row.key, row.readAsBool ? (row.def != 0 ? 1 : 0) : row.def);
        values[i] = row.readAsBool ? (stored != 0 ? 1 : 0) : stored;
    }
    return values;
}

int FindSettingsOption(std::span<const SettingsOptionRow> rows, const wxString& key)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].key && key == rows[i].key)
            return static_cast<int>(i);
    return -1;
}

COptionListCtrl* NewSettingsOptionList(wxWindow* parent, std::span<const SettingsOptionRow> rows,
                                       std::vector<int>& values)
{
    auto* list = new COptionListCtrl(parent, kOptionListId);
    list->Init();
    for (size_t i = 0; i < rows.size(); ++i) {
        wxString text = CLangString(rows[i].textId).GetText();
        text.Replace(wxS("&"), wxString());
        // The list gets a pointer into the vector, so it needs an element per row and must not be
        // resized afterwards.
        if (rows[i].key)
            list->AddOption(text, &values[i]);
        else
            list->AddGroup(text);
    }
    // the texts fill the list at whatever width the page gives it
    list->Bind(wxEVT_SIZE, [list](wxSizeEvent& event) {
        event.Skip();
        list->FitColumn(0);
    });
    return list;
}

} // namespace vr
