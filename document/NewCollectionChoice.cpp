/*
 * Turns the start-up settings into one decision: ask, create a collection of some kind, or reopen
 * the last file. The longer DecideNewDocument works on plain inputs, and the shorter one feeds it
 * from the application context and the settings.
 */
#include "document/NewCollectionChoice.h"

#include "document/DocSettings.h"
#include "base/AppContext.h"

namespace vr {

uint8_t GetDefaultNewCollectionKind()
{
    // Tested as an int before the cast, since a stored -1 would otherwise narrow to 255 and 256 to
    // 0.
    const int kind = DefaultKindForNewCollection();
    return kind >= 0 && kind < kNewCollectionKinds ? static_cast<uint8_t>(kind) : 0;
}

void RememberNewCollectionKind(uint8_t kind) { SetDefaultKindForNewCollection(kind); }

CNewDocumentDecision DecideNewDocument(bool startingUp, int startupNoDialog, int startupChoice,
                                       uint8_t currentKind, const wxString& firstRecentFile)
{
    CNewDocumentDecision decision;
    if (!startingUp || startupNoDialog == 0)
        return decision;
    decision.action = CNewDocumentDecision::Action::Create;
    // Set before the choice is examined, so a choice of 12, or 9 without a recent file, still
    // creates currentKind.
    decision.kind = currentKind;
    // The stored number is the position in the Settings page's list, which is the kind itself.
    if (startupChoice >= 0 && startupChoice < kNewCollectionKinds) {
        decision.kind = static_cast<uint8_t>(startupChoice);
    } else if (startupChoice == kStartupReopenLastFile && !firstRecentFile.empty()) {
        decision.action = CNewDocumentDecision::Action::ReopenLast;
        decision.path = firstRecentFile;
    }
    return decision;
}

CNewDocumentDecision DecideNewDocument(uint8_t currentKind, const wxString& firstRecentFile)
{
    const bool startingUp = AppContext().startingUp;
    if (!startingUp)
        return DecideNewDocument(false, 0, 0, currentKind, firstRecentFile);
    // The setting is inverted: asking switched on passes 0, which gives Ask.
    return DecideNewDocument(true, AskNewCollectionAtStartUp() ? 0 : 1, StartUpCollectionChoice(), currentKind,
                             firstRecentFile);
}

} // namespace vr
