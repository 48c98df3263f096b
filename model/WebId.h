#pragma once
// The web-account identity of a container or a collectible: the last part of its address on the
// web server and the Url of its submit requests.
#include "base/CompactText.h"
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <span>

namespace vr {

class CArchive;

class CWebId
{
public:
    CWebId() = default;

    wxString GetId() const { return m_id; }
    void SetId(const wxString& id) { m_id = id; }
    bool IsEmpty() const { return m_id.empty(); }
    uint32_t GetFlag() const { return m_flag; }
    void SetFlag(uint32_t flag) { m_flag = flag; }

    // Version 2: BYTE 2, the id, DWORD flag. Reads version 1 (the id only; the flag stays) and
    // version 2; any other version gives false with nothing more read.
    bool Serialize(CArchive& ar);

private:
    uint32_t m_flag = 1;
    CText m_id;
};

// An id of safe characters made of a name: letters A-Z and a-z, digits, "-" and "+" stay;
// "_", blank, ".", ",", ":", "/" and "\" become "_" (never two in a row, none at either end);
// everything else is dropped.
wxString MakeWebId(const wxString& name);

// True when no id of the list equals `id` without regard to case.
bool IsWebIdFree(std::span<const CWebId* const> ids, const wxString& id);

// Whether an id is still free among its neighbours (the collection's containers, or the
// collectibles of one container), compared without regard to case.
using WebIdFreeTest = std::function<bool(const wxString& id)>;

// Gives a container without a web id one: MakeWebId of its name when that is free, else the
// first free of "my_tam", "my_tam1" ... "my_tam100000". True when an id was given.
bool AssignCollectionWebId(CWebId& webId, const WebIdFreeTest& isFree, const wxString& name);

// Gives a collectible without a web id one: MakeWebId of its title when that is free, else the
// first free of "collectible1" ... "collectible100000". True when an id was given.
bool AssignItemWebId(CWebId& webId, const WebIdFreeTest& isFree, const wxString& name);

} // namespace vr
