#pragma once
// The pages of the Settings dialog: tree order, creation order and apply order are one.
#include <wx/string.h>

#include <array>

class wxWindow;

namespace vr {

class CSettingsPage;

struct SettingsPageRow
{
    int index;
    unsigned labelId;       // 0: composed (GetSettingsPageLabel)
    int parent;             // index of the parent page, -1 at the root
    unsigned descriptionId; // the banner's text while the page is shown
    const wxChar* helpTopic;
    CSettingsPage* (*create)(wxWindow* parent); // null: the page is not listed
};

inline constexpr int kSettingsPageCount = 11;
inline constexpr int kSettingsPageStatusColors = 4;

const std::array<SettingsPageRow, kSettingsPageCount>& GetSettingsPageTable();

// The tree label of a page in the interface language; the status colours page is named from
// the Status column's title and the background colour label.
wxString GetSettingsPageLabel(int index);
wxString GetSettingsPageDescription(int index);

template <class Page>
CSettingsPage* CreateSettingsPage(wxWindow* parent)
{
    return new Page(parent);
}

} // namespace vr
