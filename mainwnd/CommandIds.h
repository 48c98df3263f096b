#pragma once
// Command ids of the main window. Standard commands carry wx's ids; their texts are kept under
// the program's resource ids, which TextIdOf gives.
#include <wx/defs.h>

namespace vr::cmd {

constexpr int kNew = wxID_NEW;
constexpr int kOpen = wxID_OPEN;
constexpr int kSave = wxID_SAVE;
constexpr int kSaveAs = wxID_SAVEAS;
constexpr int kPrint = wxID_PRINT;
constexpr int kExit = wxID_EXIT;
constexpr int kAbout = wxID_ABOUT;

constexpr int kNewCountry = 32772;
constexpr int kSettings = 32777;
constexpr int kHelp = 32778;
constexpr int kNewCurrency = 32784;
constexpr int kNewQuality = 32787;
constexpr int kEdit = 32800;
constexpr int kDelete = 32801;
constexpr int kFind = 32813;
constexpr int kSaveView = 32814;
constexpr int kComments = 32889;
constexpr int kNewContact = 32897;
constexpr int kNewDisc = 32906;
constexpr int kNewMovie = 32907;
constexpr int kCollectionStatistics = 32935;
constexpr int kAddCollectible = 32944;
constexpr int kExport = 32949;
constexpr int kImport = 32950;

// The string-table id of a command's texts ("status prompt\ntooltip").
inline int TextIdOf(int command)
{
    switch (command) {
    case wxID_NEW: return 57600;
    case wxID_OPEN: return 57601;
    case wxID_SAVE: return 57603;
    case wxID_SAVEAS: return 57604;
    case wxID_PRINT_SETUP: return 57606;
    case wxID_PRINT: return 57607;
    case wxID_PREVIEW: return 57609;
    case wxID_ABOUT: return 57664;
    case wxID_EXIT: return 57665;
    default: return command;
    }
}

} // namespace vr::cmd
