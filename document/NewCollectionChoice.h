#pragma once
// What a new document becomes: at start-up the settings may choose a collection kind or reopen
// the last file without asking; otherwise the new-collection dialog asks. The dialog's default
// kind is the one chosen last.
#include <wx/string.h>

#include <cstdint>

namespace vr {

// Collection kinds run from 0 (coins) to 8 (custom).
constexpr int kNewCollectionKinds = 9;
// The start-up choice that reopens the first file of the recent-file list.
constexpr int kStartupReopenLastFile = 9;

// DefaultKindForNewCollection(); a value outside 0-8 gives coins (0).
uint8_t GetDefaultNewCollectionKind();
// Stores the kind of a collection just made as the next default.
void RememberNewCollectionKind(uint8_t kind);

struct CNewDocumentDecision
{
    enum class Action
    {
        Ask,          // show the new-collection dialog
        Create,       // make a new collection of `kind` without asking
        ReopenLast,   // open `path`; when that fails, make the kind coins and ask
    };
    Action action = Action::Ask;
    uint8_t kind = 0;
    wxString path;
};

// The decision from its inputs: after start-up always Ask. While starting up with
// `startupNoDialog` on, `startupChoice` decides: 0-8 create that collection kind (the Settings
// page lists them in kind order: 0 coins, 1 banknotes, 2 posters, 3 stamps, 4 books, 5 discs,
// 6 movies, 7 medals, 8 custom); 9 reopens the first recent file, or with none creates the
// current kind; any other value creates the current kind. `startupNoDialog` off asks.
CNewDocumentDecision DecideNewDocument(bool startingUp, int startupNoDialog, int startupChoice,
                                       uint8_t currentKind, const wxString& firstRecentFile);
// The same with the start-up flag of the application context and AskNewCollectionAtStartUp()
// and StartUpCollectionChoice() of the settings.
CNewDocumentDecision DecideNewDocument(uint8_t currentKind, const wxString& firstRecentFile);

} // namespace vr
