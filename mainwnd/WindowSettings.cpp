/*
 * Reads and writes the program's window, bar, list and dialog settings, each under a section and a
 * key in the settings store. Nothing is cached here: a getter asks the store on every call and
 * supplies the default for a missing value, and a setter writes at once. Flags kept per node kind
 * use the kind's number as the key and pass through WriteIndexedFlags, which drops unchanged ones.
 * Range checks are made on reading, for the main frame's rectangle and the lower pane's share, so
 * a bad stored number is replaced when it is used.
 */
#include "mainwnd/WindowSettings.h"

#include "base/SettingsStore.h"
#include "controls/WindowSizeSettings.h"

#include <algorithm>

namespace vr {

namespace {
const wxChar* const kSettings = wxS("Settings");
const wxChar* const kImageBarSection = wxS("ViewImageBar");
const wxChar* const kFilterSection = wxS("ViewFilter");
// What a shown bar stores: the window's visible style bit.
constexpr int kShownBarSetting = 268435456;

// The flags that differ from the stored ones, in one save: each save goes through to the disk.
void WriteIndexedFlags(const wxString& section, const std::vector<std::pair<int, int>>& flags)
{
    CSettingsStore& store = CSettingsStore::Get();
    std::vector<std::pair<wxString, wxString>> changed;
    // An index with nothing stored reads as -1 here, so any other value, 0 included, counts as a
    // change and is written.
    for (const auto& [index, value] : flags)
        if (store.GetSettingIntByIndex(section, index, -1) != value)
            changed.emplace_back(wxString::Format(wxS("%d"), index), wxString::Format(wxS("%d"), value));
    // With no differences the store is not touched at all.
    if (!changed.empty())
        store.WriteSettingStrings(section, changed);
}
} // namespace

wxRect MainFrameRect(const wxSize& screen)
{
    // a stored number that no display has counts as none
    auto place = [](const wxChar* key, int fallback) {
        const int value = GetSettingInt(kSettings, key, fallback);
        return IsSaneWindowPlace(value) ? value : fallback;
    };
    // Unlike a place, a length must also be above zero, so a stored 0 gives the fallback.
    auto length = [](const wxChar* key, int fallback) {
        const int value = GetSettingInt(kSettings, key, fallback);
        return value > 0 && IsSaneWindowSize(value) ? value : fallback;
    };
    // Each of the four numbers falls back on its own. On a 1920 by 1080 screen with nothing stored
    // the frame gets position 192, 108 and size 1536 by 864.
    return wxRect(place(wxS("PosX"), static_cast<int>(screen.x * 0.1)),
                  place(wxS("PosY"), static_cast<int>(screen.y * 0.1)),
                  length(wxS("Width"), static_cast<int>(screen.x * 0.8)),
                  length(wxS("Height"), static_cast<int>(screen.y * 0.8)));
}

// Writes whatever it is given, without asking SaveMainFramePosition; honouring that switch is left
// to the caller. The same holds for the size below.
void SetMainFramePosition(const wxPoint& position)
{
    WriteSettingInt(kSettings, wxS("PosX"), position.x);
    WriteSettingInt(kSettings, wxS("PosY"), position.y);
}

void SetMainFrameSize(const wxSize& size)
{
    WriteSettingInt(kSettings, wxS("Width"), size.x);
    WriteSettingInt(kSettings, wxS("Height"), size.y);
}

bool SaveMainFramePosition() { return GetSettingBool(kSettings, wxS("SavePos"), true); }
bool SaveMainFrameSize() { return GetSettingBool(kSettings, wxS("SaveSize"), true); }
void SetSaveMainFramePosition(bool save) { WriteSettingBool(kSettings, wxS("SavePos"), save); }
void SetSaveMainFrameSize(bool save) { WriteSettingBool(kSettings, wxS("SaveSize"), save); }

bool MainFrameMaximized() { return GetSettingBool(kSettings, wxS("Maximized"), false); }
void SetMainFrameMaximized(bool maximized) { WriteSettingBool(kSettings, wxS("Maximized"), maximized); }
// A key of its own, apart from the "Maximized" state above: changing one leaves the other as it
// was.
bool MaximizeAtStartUp() { return GetSettingBool(kSettings, wxS("MaximizeAtStartUp"), false); }
void SetMaximizeAtStartUp(bool maximize) { WriteSettingBool(kSettings, wxS("MaximizeAtStartUp"), maximize); }

bool InfoBarShown() { return GetSettingBool(kSettings, wxS("InfoBar"), true); }
// Stored as a number, the style bit or 0, although InfoBarShown reads the same key as a boolean.
// The main bar below works alike.
void SetInfoBarShown(bool shown) { WriteSettingInt(kSettings, wxS("InfoBar"), shown ? kShownBarSetting : 0); }
bool MainBarShown() { return GetSettingBool(kSettings, wxS("MainBar"), true); }
void SetMainBarShown(bool shown) { WriteSettingInt(kSettings, wxS("MainBar"), shown ? kShownBarSetting : 0); }

wxString DockLayout() { return GetSettingString(wxS("BarState"), wxS("Layout"), wxString()); }
void SetDockLayout(const wxString& layout) { WriteSettingString(wxS("BarState"), wxS("Layout"), layout); }

// The default comes from the caller, since it may differ from kind to kind; the filter row's flag
// always defaults to 0.
int ViewImageBarFlag(int kind, int def)
{
    return CSettingsStore::Get().GetSettingIntByIndex(kImageBarSection, kind, def);
}
void SetViewImageBarFlag(int kind, int flag) { WriteIndexedFlags(kImageBarSection, {{kind, flag}}); }
int ViewFilterRowFlag(int kind) { return CSettingsStore::Get().GetSettingIntByIndex(kFilterSection, kind, 0); }
void SetViewFilterRowFlag(int kind, int flag) { WriteIndexedFlags(kFilterSection, {{kind, flag}}); }
// Takes pairs of kind and flag for many kinds together, so that each section costs at most one
// save, however many flags changed.
void SetViewFlags(const std::vector<std::pair<int, int>>& imageBar, const std::vector<std::pair<int, int>>& filterRow)
{
    WriteIndexedFlags(kImageBarSection, imageBar);
    WriteIndexedFlags(kFilterSection, filterRow);
}

// The share is in thousandths: the default 300 is 30 percent. A stored number outside 0 to 1000 is
// pulled to the nearer end, so 1200 reads as 1000.
int ViewLowerPaneShare() { return std::clamp(GetSettingInt(kSettings, wxS("LowerPaneShare"), 300), 0, 1000); }
void SetViewLowerPaneShare(int perMille)
{
    // Compared with the clamped reading, so setting the share already in effect causes no write.
    if (perMille != ViewLowerPaneShare())
        WriteSettingInt(kSettings, wxS("LowerPaneShare"), perMille);
}

// Each view settings index has its own key, for example "DrawSummaryLine_3" for index 3. The
// default is the caller's, because it depends on the node kind.
bool HistogramDrawsSummaryLine(int viewSettingsIndex, bool def)
{
    return GetSettingBool(wxS("Histogram"), wxString::Format(wxS("DrawSummaryLine_%d"), viewSettingsIndex), def);
}

bool HistogramDrawsColumns(int viewSettingsIndex, bool def)
{
    return GetSettingBool(wxS("Histogram"), wxString::Format(wxS("DrawAsColumn_%d"), viewSettingsIndex), def);
}

bool ColumnResizeModifiesDocument()
{
    return GetSettingBool(wxS("Settings.List"), wxS("ColumnResizeChangeDoc"), false);
}

// The switch and the colour have separate keys, so turning the background colour off keeps the
// chosen colour for later. The two row colours likewise share one switch and outlive it.
bool UseListBackgroundColor() { return GetSettingBool(kSettings, wxS("UseListBkColor"), true); }
int ListBackgroundColor() { return GetSettingInt(kSettings, wxS("ListBkColor"), kDefaultListBackgroundColor); }
bool UseListRowColors() { return GetSettingBool(kSettings, wxS("UseListRowColors"), true); }
int ListRowColor1() { return GetSettingInt(kSettings, wxS("ListItemBkColor1"), kDefaultListRowColor1); }
int ListRowColor2() { return GetSettingInt(kSettings, wxS("ListItemBkColor2"), kDefaultListRowColor2); }
void SetUseListBackgroundColor(bool use) { WriteSettingBool(kSettings, wxS("UseListBkColor"), use); }
void SetListBackgroundColor(int colour) { WriteSettingInt(kSettings, wxS("ListBkColor"), colour); }
void SetUseListRowColors(bool use) { WriteSettingBool(kSettings, wxS("UseListRowColors"), use); }
void SetListRowColor1(int colour) { WriteSettingInt(kSettings, wxS("ListItemBkColor1"), colour); }
void SetListRowColor2(int colour) { WriteSettingInt(kSettings, wxS("ListItemBkColor2"), colour); }
bool OpenSavedViewFile() { return GetSettingBool(kSettings, wxS("OpenSaveViewFile"), true); }
void SetOpenSavedViewFile(bool open) { WriteSettingBool(kSettings, wxS("OpenSaveViewFile"), open); }

bool ShowsImageTooltips() { return GetSettingBool(wxS("Images"), wxS("ShowTooltips"), true); }
// Written as 1 or 0, while the getter reads it as a boolean.
void SetShowImageTooltips(bool on) { WriteSettingInt(wxS("Images"), wxS("ShowTooltips"), on ? 1 : 0); }

// Each coordinate falls back to 200 separately when it is not stored.
wxPoint SettingsDialogPosition()
{
    return wxPoint(GetSettingInt(wxS("DlgSettings"), wxS("x"), 200), GetSettingInt(wxS("DlgSettings"), wxS("y"), 200));
}

void SetSettingsDialogPosition(const wxPoint& position)
{
    WriteSettingInt(wxS("DlgSettings"), wxS("x"), position.x);
    WriteSettingInt(wxS("DlgSettings"), wxS("y"), position.y);
}

// Uses a section of its own, so this sheet and the settings dialog remember their places
// independently.
wxPoint OptionsSheetPosition()
{
    return wxPoint(GetSettingInt(wxS("DlgOptions"), wxS("x"), 200), GetSettingInt(wxS("DlgOptions"), wxS("y"), 200));
}

void SetOptionsSheetPosition(const wxPoint& position)
{
    WriteSettingInt(wxS("DlgOptions"), wxS("x"), position.x);
    WriteSettingInt(wxS("DlgOptions"), wxS("y"), position.y);
}

bool ShowSplashAtStartUp() { return GetSettingBool(kSettings, wxS("ShowSplashScreen"), true); }
bool UseRemoteDatabase() { return GetSettingBool(kSettings, wxS("UseRemoteDatabase"), false); }
bool UseContainers() { return GetSettingBool(kSettings, wxS("UseContainers"), true); }
void SetShowSplashAtStartUp(bool show) { WriteSettingBool(kSettings, wxS("ShowSplashScreen"), show); }
void SetUseRemoteDatabase(bool use) { WriteSettingBool(kSettings, wxS("UseRemoteDatabase"), use); }
void SetUseContainers(bool use) { WriteSettingBool(kSettings, wxS("UseContainers"), use); }

// The key is the caller's, in the same section as most of the named settings above. A key such as
// "SavePos" therefore reaches the very value that SaveMainFramePosition reads, and new keys must
// not clash with those names.
int SettingsSwitch(const wxString& key, int def) { return GetSettingInt(kSettings, key, def); }
void SetSettingsSwitch(const wxString& key, int value) { WriteSettingInt(kSettings, key, value); }

} // namespace vr
