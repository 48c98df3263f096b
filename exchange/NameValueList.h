#pragma once
// The short XML replies of the product's web server as a flat list of name/value pairs.
#include <wx/string.h>

#include <string_view>
#include <utility>
#include <vector>

namespace vr {

// Pairs in the order read; a name may occur more than once.
class CNameValueList
{
public:
    void Add(const wxString& name, const wxString& value) { m_pairs.emplace_back(name, value); }
    void Clear() { m_pairs.clear(); }
    // The value of the first pair of that name, compared without regard to case; empty when none.
    wxString GetValue(const wxString& name) const;
    bool HasName(const wxString& name) const;

    size_t size() const { return m_pairs.size(); }
    bool empty() const { return m_pairs.empty(); }
    auto begin() const { return m_pairs.begin(); }
    auto end() const { return m_pairs.end(); }

private:
    const std::pair<wxString, wxString>* Find(const wxString& name) const;

    std::vector<std::pair<wxString, wxString>> m_pairs;
};

// Empties the list and fills it from a UTF-8 reply: under a top element "xml" or "Collection" (any
// case), each element two levels down gives one pair, its name and its text (empty unless the
// element holds text alone). False, with the list empty, for a text that is not well-formed.
// Entities of a document type, external ones included, are never loaded.
bool ReadXmlValuePairs(CNameValueList& list, std::string_view utf8);

} // namespace vr
