/*
 * Turns a two-level XML reply into a flat list of names and values and looks values up in it.
 * ReadXmlValuePairs parses the text and adds one pair per inner element, while GetValue and
 * HasName both go through Find, a linear search.
 */
#include "exchange/NameValueList.h"

#include "base/XmlDom.h"

namespace vr {

const std::pair<wxString, wxString>* CNameValueList::Find(const wxString& name) const
{
    for (const auto& pair : m_pairs)
        if (pair.first.IsSameAs(name, false))
            return &pair;
    return nullptr;
}

wxString CNameValueList::GetValue(const wxString& name) const
{
    const auto* pair = Find(name);
    // A missing name and an empty value look the same here; HasName tells them apart.
    return pair ? pair->second : wxString();
}

bool CNameValueList::HasName(const wxString& name) const { return Find(name) != nullptr; }

bool ReadXmlValuePairs(CNameValueList& list, std::string_view utf8)
{
    list.Clear();
    CXmlDocument doc;
    if (!doc.Load(utf8))
        return false;
    const CXmlNode* top = doc.GetRoot();
    // Another top element is no error: the result is true with an empty list, so callers must
    // check for the names they need.
    if (!top->IsNamed("xml") && !top->IsNamed("Collection"))
        return true;
    for (const CXmlNode* child = top->GetChildren(); child; child = child->GetNext()) {
        if (!child->IsElement())
            continue;
        for (const CXmlNode* leaf = child->GetChildren(); leaf; leaf = leaf->GetNext()) {
            if (!leaf->IsElement())
                continue;
            // the parser has resolved every reference once already: a second decoding would
            // turn an escaped "&amp;lt;" into "<"
            wxString value;
            if (!leaf->GetSingleText(value))
                value.clear();
            wxString name = leaf->GetName();
            // Trim changes the string in place, first at the right end, then at the left.
            list.Add(name.Trim(true).Trim(false), value);
        }
    }
    return true;
}

} // namespace vr
