/*
 * Makes web ids out of names, gives them to objects that have none, and stores them in an archive.
 * Both assignments leave an existing id alone, try the id made of the name, then fall back on a
 * fixed stem with numbers. The caller's test judges each candidate, and the id is set only after
 * the test has accepted it, so a failed assignment changes nothing.
 */
#include "model/WebId.h"

#include "base/Archive.h"

namespace vr {

namespace {

constexpr uint8_t kWebIdVersion = 2;
constexpr int kLastGeneratedNumber = 100000;

// Step 2 of both assignments: the id made of the name, when there is one and it is free.
bool AssignFromName(CWebId& webId, const WebIdFreeTest& isFree, const wxString& name)
{
    if (name.empty())
        return false;
    const wxString id = MakeWebId(name);
    if (id.empty() || !isFree(id))
        return false;
    webId.SetId(id);
    return true;
}

bool AssignNumbered(CWebId& webId, const WebIdFreeTest& isFree, const wxString& stem)
{
    // Numbers are tried from 1 upwards on each call, so a gap left by a removed id is filled
    // first.
    for (int n = 1; n <= kLastGeneratedNumber; ++n) {
        const wxString id = wxString::Format(wxS("%s%d"), stem, n);
        if (isFree(id)) {
            webId.SetId(id);
            return true;
        }
    }
    return false;
}

} // namespace

bool CWebId::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kWebIdVersion);
        ar.WriteString(m_id);
        ar.WriteDWord(m_flag);
        return true;
    }
    const uint8_t version = ar.ReadByte();
    if (version != 1 && version != 2)
        return false;
    ar.ReadString(m_id);
    if (version >= 2)
        m_flag = ar.ReadDWord();
    return true;
}

wxString MakeWebId(const wxString& name)
{
    wxString id;
    for (wxUniChar c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '+';
        if (keep) {
            id += c;
        } else if (c == '_' || c == ' ' || c == '.' || c == ',' || c == ':' || c == '/' || c == '\\') {
            // "Rock & Roll: 1" gives "Rock_Roll_1": the "&" is dropped, and the blank after it
            // finds "_" at the end already.
            if (!id.EndsWith(wxS("_")))
                id += '_';
        }
    }
    while (id.StartsWith(wxS("_")))
        id.erase(0, 1);
    while (id.EndsWith(wxS("_")))
        id.RemoveLast();
    return id;
}

bool IsWebIdFree(std::span<const CWebId* const> ids, const wxString& id)
{
    // Null entries are skipped.
    for (const CWebId* other : ids)
        if (other && other->GetId().IsSameAs(id, false))
            return false;
    return true;
}

bool AssignCollectionWebId(CWebId& webId, const WebIdFreeTest& isFree, const wxString& name)
{
    if (!webId.IsEmpty())
        return false;
    if (AssignFromName(webId, isFree, name))
        return true;
    const wxString stem = wxS("my_tam");
    if (isFree(stem)) {
        webId.SetId(stem);
        return true;
    }
    return AssignNumbered(webId, isFree, stem);
}

bool AssignItemWebId(CWebId& webId, const WebIdFreeTest& isFree, const wxString& name)
{
    if (!webId.IsEmpty())
        return false;
    if (AssignFromName(webId, isFree, name))
        return true;
    return AssignNumbered(webId, isFree, wxS("collectible"));
}

} // namespace vr
