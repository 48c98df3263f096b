/*
 * Decides what a request for a new document leads to: the untouched default decision, a new
 * collection of some kind, or the most recent file opened again. The shorter overload collects the
 * start-up flag and the settings and hands them to the longer one, whose answer depends only on
 * its arguments.
 */
#include "app/doc/NewCollectionChoice.h"

#include "base/AppContext.h"
#include "base/SettingsStore.h"

namespace vr {

namespace {
const wxChar* const kSettings = wxS("Settings");
const wxChar* const kDefaultKindKey = wxS("DefaultTypeForNewCollection");
} // namespace

uint8_t GetDefaultNewCollectionKind()
{
    const int kind = GetSettingInt(kSettings, kDefaultKindKey, 0);
    // The range is checked before the narrowing cast, so a stored -1 gives kind 0 instead of
    // wrapping to 255.
    return kind >= 0 && kind < kNewCollectionKinds ? static_cast<uint8_t>(kind) : 0;
}

void RememberNewCollectionKind(uint8_t kind) { WriteSettingInt(kSettings, kDefaultKindKey, kind); }

CNewDocumentDecision DecideNewDocument(bool startingUp, int startupNoDialog, int startupChoice,
                                       uint8_t currentKind, const wxString& firstRecentFile)
{
    CNewDocumentDecision decision;
    if (!startingUp || startupNoDialog == 0)
        return decision;
    decision.action = CNewDocumentDecision::Action::Create;
    decision.kind = currentKind;
    // The stored number is the position in the Settings page's list, which is the kind itself.
    if (startupChoice >= 0 && startupChoice < kNewCollectionKinds) {
        decision.kind = static_cast<uint8_t>(startupChoice);
    } else if (startupChoice == kStartupReopenLastFile && !firstRecentFile.empty()) {
        // Tested only after the kind range has failed. With no recent file the decision stays
        // Create with currentKind.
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
    return DecideNewDocument(true, GetSettingInt(kSettings, wxS("SNDASU"), 1),
                             GetSettingInt(kSettings, wxS("SNDASUID"), 0), currentKind, firstRecentFile);
}

} // namespace vr
