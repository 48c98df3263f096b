/*
 * Holds the fixed event keys and each event's default sound name, which GetDefaultEventSound finds
 * by an exact, case-sensitive comparison.
 */
#include "base/EventSoundNames.h"

namespace vr {

namespace {

struct EventDefault
{
    const wxChar* event;
    const wxChar* sound;
};

// Names the same events as kEventSoundKeys, so both lists change together. Raising
// kEventSoundCount without adding a row leaves null pointers in the table.
const EventDefault kDefaults[kEventSoundCount] = {
    {wxS("DocLoad"), wxS("doc loaded")},
    {wxS("DocSave"), wxS("doc saved")},
    {wxS("ChangeView"), wxS("change view")},
    {wxS("SaveView"), wxS("exported imported")},
    {wxS("Export"), wxS("exported imported")},
    {wxS("ItemOpen"), wxS("item open")},
    {wxS("ItemClose"), wxS("")},
    {wxS("Exit"), wxS("exit")},
};

} // namespace

const wxChar* const kEventSoundKeys[kEventSoundCount] = {
    wxS("DocLoad"), wxS("DocSave"), wxS("ChangeView"), wxS("SaveView"),
    wxS("Export"),  wxS("ItemOpen"), wxS("ItemClose"), wxS("Exit"),
};

const wxChar* GetDefaultEventSound(const wxString& event)
{
    for (const EventDefault& d : kDefaults)
        if (event == d.event)
            return d.sound;
    return nullptr;
}

} // namespace vr
