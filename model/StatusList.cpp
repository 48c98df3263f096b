#include "model/StatusList.h"

#include <wx/filename.h>

#include <set>

namespace vr {

namespace {

const wxString kStatuses = wxS("Statuses");
const wxString kTitles = wxS("Titles");
const wxString kStatusPrefix = wxS("Status");

// n of a key "Status<n>" as "Status%d" writes it (1 or more, no leading zeros), else 0.
long long StatusKeyNumber(const wxString& key)
{
    wxString digits;
    if (!key.StartsWith(kStatusPrefix, &digits) || digits.empty() || digits.length() > 10 ||
        digits[0] == '0')
        return 0;
    long long n = 0;
    for (wxString::const_iterator it = digits.begin(); it != digits.end(); ++it) {
        if (*it < '0' || *it > '9')
            return 0;
        n = n * 10 + static_cast<long long>((*it).GetValue() - '0');
    }
    return n;
}

} // namespace

wxString CStatusList::BuildPath(const wxString& language) const
{
    return kStatuses + wxFILE_SEP_PATH + language + wxS(".dat");
}

void CStatusList::Load()
{
    CLangListFile::Load();
    m_titles.clear();
    const wxString key = ReadText(kStatuses, wxS("Default"));
    m_defaultTitle = ReadText(kTitles, key);
    const int count = ReadNumber(kStatuses, wxS("Count"), 0);
    // Status1 ... Status<count> in number order; only the numbers present in the file can have a
    // title, so a huge count does not mean a huge loop.
    std::set<long long> numbers;
    for (const wxString& k : GetKeys(kTitles)) {
        const long long n = StatusKeyNumber(k);
        if (n >= 1 && n <= count)
            numbers.insert(n);
    }
    for (long long n : numbers) {
        const wxString title = ReadText(kTitles, kStatusPrefix + wxString::Format(wxS("%lld"), n));
        if (!title.empty())
            m_titles.push_back(title);
    }
}

wxString CStatusList::GetTitle(int index) const
{
    if (index < 0 || index >= GetCount())
        return wxString();
    return m_titles[static_cast<size_t>(index)];
}

wxString CStatusList::GetTitleByName(const wxString& name)
{
    const wxString key = ReadText(kStatuses, name, name);
    if (key == name)
        return name;
    return ReadText(kTitles, key, name);
}

CStatusList& GetStatusList()
{
    static CStatusList list;
    return list;
}

} // namespace vr
