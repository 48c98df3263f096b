#pragma once
// Command ids of the main window. The program's command ids are those its language files key
// their texts by; wx takes menu ids below 32767 only, so the higher ones live in wx shifted down
// by a fixed offset per range (standard commands take wx's own ids, which the document manager
// and the application handle). WxIdOf and ProgramIdOf turn one into the other; the constants
// below are wx's ids.
#include <wx/defs.h>

namespace vr::cmd {

namespace detail {
struct IdRange
{
    int first, last, offset;   // program ids first..last live in wx as id - offset
};
inline constexpr IdRange kRanges[] = {
    {32768, 33999, 10000},   // the program's commands and list columns: 22768-23999
    {57500, 59999, 30000},   // the framework's commands and bars: 27500-29999
    {60000, 61999, 40000},   // the interface languages: 20000-21999
};
} // namespace detail

// The wx id of a program command id.
constexpr int WxIdOf(int command)
{
    switch (command) {
    case 57600: return wxID_NEW;
    case 57601: return wxID_OPEN;
    case 57603: return wxID_SAVE;
    case 57604: return wxID_SAVEAS;
    case 57606: return wxID_PRINT_SETUP;
    case 57607: return wxID_PRINT;
    case 57609: return wxID_PREVIEW;
    case 57664: return wxID_ABOUT;
    case 57665: return wxID_EXIT;
    default: break;
    }
    for (const detail::IdRange& r : detail::kRanges)
        if (command >= r.first && command <= r.last)
            return command - r.offset;
    return command;
}

// The program's command id of a wx id (the recent files share the first one's).
constexpr int ProgramIdOf(int wxId)
{
    switch (wxId) {
    case wxID_NEW: return 57600;
    case wxID_OPEN: return 57601;
    case wxID_SAVE: return 57603;
    case wxID_SAVEAS: return 57604;
    case wxID_PRINT_SETUP: return 57606;
    case wxID_PRINT: return 57607;
    case wxID_PREVIEW: return 57609;
    case wxID_ABOUT: return 57664;
    case wxID_EXIT: return 57665;
    default: break;
    }
    if (wxId >= wxID_FILE1 && wxId <= wxID_FILE9)
        return 57616;
    for (const detail::IdRange& r : detail::kRanges)
        if (wxId >= r.first - r.offset && wxId <= r.last - r.offset)
            return wxId + r.offset;
    return wxId;
}

// The string-table id of a command's texts ("status prompt\ntooltip").
constexpr int TextIdOf(int wxId) { return ProgramIdOf(wxId); }

constexpr int kNew = wxID_NEW;
constexpr int kOpen = wxID_OPEN;
constexpr int kSave = wxID_SAVE;
constexpr int kSaveAs = wxID_SAVEAS;
constexpr int kPrint = wxID_PRINT;
constexpr int kExit = wxID_EXIT;
constexpr int kAbout = wxID_ABOUT;

constexpr int kNewCountry = WxIdOf(32772);
constexpr int kSettings = WxIdOf(32777);
constexpr int kHelp = WxIdOf(32778);
constexpr int kNewCurrency = WxIdOf(32784);
constexpr int kNewQuality = WxIdOf(32787);
constexpr int kEdit = WxIdOf(32800);
constexpr int kDelete = WxIdOf(32801);
constexpr int kFind = WxIdOf(32813);
constexpr int kSaveView = WxIdOf(32814);
constexpr int kComments = WxIdOf(32889);
constexpr int kNewContact = WxIdOf(32897);
constexpr int kNewDisc = WxIdOf(32906);
constexpr int kNewMovie = WxIdOf(32907);
constexpr int kCollectionStatistics = WxIdOf(32935);
constexpr int kAddCollectible = WxIdOf(32944);
// New Coin, New Banknote, New Poster, New Stamp, New Book, New Disc, New Movie, New Medal and
// Add collectible: each makes a collectible of the collection kind.
constexpr int kNewCollectibleIds[] = {WxIdOf(32790), WxIdOf(32774), WxIdOf(32815), WxIdOf(32816), WxIdOf(32819),
                                      WxIdOf(32906), WxIdOf(32907), WxIdOf(32911), WxIdOf(32944)};
constexpr int kExport = WxIdOf(32949);
constexpr int kImport = WxIdOf(32950);

// The container commands, and the item-count pane of the status bar (its update only).
constexpr int kNewContainer = WxIdOf(32953);
constexpr int kDeleteContainer = WxIdOf(32954);
constexpr int kContainerProperties = WxIdOf(32955);
constexpr int kMoveIntoContainer = WxIdOf(32956);
constexpr int kItemCountPane = WxIdOf(32808);

constexpr int kPageSetup = WxIdOf(32942);
constexpr int kRecentFile = WxIdOf(57616);
constexpr int kViewToolbar = WxIdOf(59392);
constexpr int kViewStatusBar = WxIdOf(59393);
constexpr int kViewInfoBar = WxIdOf(32794);
constexpr int kViewMainBar = WxIdOf(32824);
constexpr int kViewCollectionTree = WxIdOf(32910);
constexpr int kViewImageBar = WxIdOf(32895);
constexpr int kViewListFilter = WxIdOf(32948);
constexpr int kViewFullScreen = WxIdOf(32893);
constexpr int kViewLanguageDefault = WxIdOf(32915);
constexpr int kFirstLanguage = WxIdOf(61001);
constexpr int kLastLanguage = WxIdOf(61039);
constexpr int kCalculator = WxIdOf(32796);
constexpr int kUpdateCountriesList = WxIdOf(32803);
constexpr int kUpdateCurrenciesList = WxIdOf(32806);
constexpr int kDatesCalculator = WxIdOf(32896);
constexpr int kOptions = WxIdOf(32823);
constexpr int kHotKeys = WxIdOf(32779);
constexpr int kWebSite = WxIdOf(32799);
constexpr int kForum = WxIdOf(32891);
constexpr int kCheckNewVersion = WxIdOf(32812);

} // namespace vr::cmd
