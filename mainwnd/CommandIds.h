#pragma once
// Command ids of the main window. The program's command ids are those its language files key
// their texts by; wx takes menu ids below 32767 only, so the higher ones live in wx shifted down
// by a fixed offset per range (standard commands take wx's own ids, which the document manager
// and the application handle). WxIdOf and ProgramIdOf turn one into the other; the constants
// below are wx's ids.
#include "document/ProgramCommands.h"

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

constexpr int kNewCountry = WxIdOf(command::kNewCountry);
constexpr int kSettings = WxIdOf(command::kSettings);
constexpr int kHelp = WxIdOf(command::kHelp);
constexpr int kNewCurrency = WxIdOf(command::kNewCurrency);
constexpr int kNewQuality = WxIdOf(command::kNewQuality);
constexpr int kEdit = WxIdOf(command::kEdit);
constexpr int kDelete = WxIdOf(command::kDelete);
constexpr int kFind = WxIdOf(command::kFind);
constexpr int kSaveView = WxIdOf(command::kSaveView);
constexpr int kComments = WxIdOf(command::kComments);
constexpr int kNewContact = WxIdOf(command::kNewContact);
constexpr int kNewDisc = WxIdOf(command::kNewDisc);
constexpr int kNewMovie = WxIdOf(command::kNewMovie);
constexpr int kCollectionStatistics = WxIdOf(command::kCollectionStatistics);
constexpr int kAddCollectible = WxIdOf(command::kAddCollectible);
// New Coin, New Banknote, New Poster, New Stamp, New Book, New Disc, New Movie, New Medal and
// Add collectible: each makes a collectible of the collection kind.
constexpr int kNewCollectibleIds[] = {WxIdOf(command::kNewCoin), WxIdOf(command::kNewBanknote), WxIdOf(command::kNewPoster), WxIdOf(command::kNewStamp), WxIdOf(command::kNewBook),
                                      WxIdOf(command::kNewDisc), WxIdOf(command::kNewMovie), WxIdOf(command::kNewMedal), WxIdOf(command::kAddCollectible)};
constexpr int kExport = WxIdOf(command::kExport);
constexpr int kImport = WxIdOf(command::kImport);

// The container commands, and the item-count pane of the status bar (its update only).
constexpr int kNewContainer = WxIdOf(command::kNewContainer);
constexpr int kDeleteContainer = WxIdOf(command::kDeleteContainer);
constexpr int kContainerProperties = WxIdOf(command::kContainerProperties);
constexpr int kMoveIntoContainer = WxIdOf(command::kMoveIntoContainer);
constexpr int kItemCountPane = WxIdOf(32808);

constexpr int kPageSetup = WxIdOf(command::kPageSetup);
constexpr int kRecentFile = WxIdOf(command::kRecentFile);
constexpr int kViewToolbar = WxIdOf(command::kViewToolbar);
constexpr int kViewStatusBar = WxIdOf(command::kViewStatusBar);
constexpr int kViewInfoBar = WxIdOf(command::kViewInfoBar);
constexpr int kViewMainBar = WxIdOf(command::kViewMainBar);
constexpr int kViewCollectionTree = WxIdOf(command::kViewCollectionTree);
constexpr int kViewImageBar = WxIdOf(command::kViewImageBar);
constexpr int kViewListFilter = WxIdOf(command::kViewListFilter);
constexpr int kViewFullScreen = WxIdOf(command::kFullScreen);
constexpr int kViewLanguageDefault = WxIdOf(command::kLanguageDefault);
constexpr int kFirstLanguage = WxIdOf(61001);
constexpr int kLastLanguage = WxIdOf(61039);
constexpr int kCalculator = WxIdOf(command::kCalculator);
constexpr int kUpdateCountriesList = WxIdOf(command::kUpdateCountriesList);
constexpr int kUpdateCurrenciesList = WxIdOf(command::kUpdateCurrenciesList);
constexpr int kDatesCalculator = WxIdOf(command::kDatesCalculator);
constexpr int kOptions = WxIdOf(command::kOptions);
constexpr int kHotKeys = WxIdOf(command::kHotKeys);
constexpr int kWebSite = WxIdOf(command::kWebSite);
constexpr int kForum = WxIdOf(command::kForum);
constexpr int kCheckNewVersion = WxIdOf(command::kCheckNewVersion);

} // namespace vr::cmd
