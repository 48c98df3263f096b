#pragma once
// The program's commands by name, and the handlers that windows register for the commands that
// need a window of theirs (a dialog): the lowest part of the command table, which the document's
// commands use too.
#include <functional>

namespace vr {

class CCatalogItem;
class CItemList;
class CTamDocCore;

// The program's command ids, by name.
namespace command {
// File
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kSaveView = 32814;
constexpr int kPageSetup = 32942;
constexpr int kPrint = 57607;
constexpr int kPrintPreview = 57609;
constexpr int kPrintSetup = 57606;
constexpr int kRecentFile = 57616;
constexpr int kExit = 57665;
// Collection: new collectibles, one id per kind; every one makes a collectible of the
// collection's kind.
constexpr int kNewCoin = 32790;
constexpr int kNewBanknote = 32774;
constexpr int kNewPoster = 32815;
constexpr int kNewStamp = 32816;
constexpr int kNewBook = 32819;
constexpr int kNewDisc = 32906;
constexpr int kNewMovie = 32907;
constexpr int kNewMedal = 32911;
constexpr int kAddCollectible = 32944;
// indexed by collection kind 0-8
constexpr int kNewCollectibleIds[] = {kNewCoin,  kNewBanknote, kNewPoster, kNewStamp,      kNewBook,
                                      kNewDisc, kNewMovie,    kNewMedal,  kAddCollectible};
constexpr int kEdit = 32800;
constexpr int kEditCountry = 32900;
constexpr int kEditCurrency = 32901;
constexpr int kEditContact = 32902;
constexpr int kEditQuality = 32903;
constexpr int kViewUsingNone = 32892;
constexpr int kAddImages = 32890;
constexpr int kSetNewStatus = 32958;
constexpr int kComments = 32889;
constexpr int kDuplicate = 32825;
constexpr int kMoveIntoContainer = 32956;
constexpr int kDelete = 32801;
constexpr int kNewContainer = 32953;
constexpr int kDeleteContainer = 32954;
constexpr int kSynchronize = 32957;
constexpr int kContainerProperties = 32955;
constexpr int kGetInfoFromWeb = 32936;
constexpr int kSubmit = 32952;
constexpr int kNewCurrency = 32784;
constexpr int kNewCountry = 32772;
constexpr int kNewQuality = 32787;
constexpr int kNewContact = 32897;
constexpr int kOptions = 32823;
// Tools
constexpr int kFind = 32813;
constexpr int kExport = 32949;
constexpr int kImport = 32950;
constexpr int kPluginsNone = 32904;
constexpr int kDatesCalculator = 32896;
constexpr int kCalculator = 32796;
constexpr int kUpdateCurrenciesList = 32806;
constexpr int kRemoveUnusedCurrencies = 32805;
constexpr int kUpdateCountriesList = 32803;
constexpr int kRemoveUnusedCountries = 32802;
// View: the bars
constexpr int kViewToolbar = 59392;
constexpr int kViewInfoBar = 32794;
constexpr int kViewListFilter = 32948;
constexpr int kViewCollectionTree = 32910;
constexpr int kViewImageBar = 32895;
constexpr int kViewMainBar = 32824;
constexpr int kViewStatusBar = 59393;
constexpr int kFullScreen = 32893;
// View: the collectibles, one id per kind (0-8); every one shows the collection node.
constexpr int kViewCoins = 32793;
constexpr int kViewBanknotes = 32781;
constexpr int kViewPosters = 32818;
constexpr int kViewStamps = 32817;
constexpr int kViewBooks = 32820;
constexpr int kViewDiscs = 32908;
constexpr int kViewMovies = 32909;
constexpr int kViewMedals = 32912;
constexpr int kViewCustom = 32943;
constexpr int kViewCollectibleIds[] = {kViewCoins, kViewBanknotes, kViewPosters, kViewStamps, kViewBooks,
                                       kViewDiscs, kViewMovies,    kViewMedals,  kViewCustom};
constexpr int kViewCurrencies = 32782;
constexpr int kViewCountries = 32780;
constexpr int kViewQuality = 32783;
constexpr int kViewContacts = 32898;
constexpr int kLanguageDefault = 32915;
constexpr int kSettings = 32777;
// Help
constexpr int kHelp = 32778;
constexpr int kHotKeys = 32779;
constexpr int kCheckNewVersion = 32812;
constexpr int kWebSite = 32799;
constexpr int kForum = 32891;
constexpr int kAbout = 57664;
// The context menus and the toolbar
constexpr int kOpenLink = 32894;
constexpr int kSaveImageAs = 32821;
constexpr int kCopyImage = 32822;
constexpr int kViewExif = 32831;
constexpr int kRotateLeft = 32833;
constexpr int kRotateRight = 32834;
constexpr int kCollectionStatistics = 32935;
// Keys without a menu item
constexpr int kCopy = 57634;
constexpr int kCut = 57635;
constexpr int kPaste = 57637;
constexpr int kUndo = 57643;
constexpr int kNextPane = 57680;
constexpr int kPreviousPane = 57681;
// The item editor's pages: the picture menu of the Images tab (its first two also the add menu
// of the Attachments tab), then the options menu and the keys of the rich comments tab
constexpr int kAddImage = 32828;
constexpr int kAddImageLink = 32947;
constexpr int kEditImage = 32934;
constexpr int kDeleteImage = 32826;
constexpr int kCopyToClipboard = 32830;
constexpr int kPasteFromClipboard = 32945;
constexpr int kShowImageTooltips = 32946;
constexpr int kShowEditorButtons = 32928;
constexpr int kShowRuler = 32929;
constexpr int kLoadComments = 32930;
constexpr int kSaveComments = 32931;
constexpr int kCommentsHelp = 32932;
constexpr int kWrapToWindow = 32933;
constexpr int kCloseSheet = 32938;
constexpr int kItalic = 32939;
constexpr int kBold = 32940;
constexpr int kUnderline = 32941;
} // namespace command

struct CommandState
{
    bool enabled = false;
    bool checked = false;
    bool operator==(const CommandState&) const = default;
};

// A key of a command.
struct CommandKey
{
    enum Modifier : int
    {
        kNone = 0,
        kAlt = 1,
        kCtrl = 2,
        kShift = 4,
    };
    int modifiers = kNone;
    int key = 0;   // a character or a WXK_ code
};

// What a command acts on.
struct CommandContext
{
    CTamDocCore& doc;
    CCatalogItem* selected = nullptr;
    CItemList* items = nullptr;   // what the list shows, for commands on a set of objects
    bool currentContainer = false; // `items` is the current container's own list
};

// Runs the command; true when it changed or found something.
using CommandHandler = std::function<bool(const CommandContext&)>;

// The handler of a dialog-backed command, registered by the window that brings the dialog;
// an empty handler takes the registration back.
void SetCommandHandler(int id, CommandHandler handler);
// Whether a handler is registered (a dialog-backed command without one stays disabled).
bool HasCommandHandler(int id);
// Runs the registered handler; false when there is none.
bool RunCommandHandler(int id, const CommandContext& context);

// A window that binds the command to a handler of its own notes it here, so that the commands
// nobody handles can be listed.
void NoteCommandBound(int id);
bool IsCommandBound(int id);

} // namespace vr
