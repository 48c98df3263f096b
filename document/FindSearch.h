#pragma once
// Tools > Find without its window: where to look, the keyword history, and the search that fills
// the collection's search results. The dialog's stored position is in DocSettings.h.
#include <wx/string.h>

#include <functional>
#include <vector>

namespace vr {

class CCollectionLists;
class CTamDocCore;

// Where Find looks and whether case matters. A list the collection kind lacks is always off.
struct FindScope
{
    bool collection = true;
    bool currencies = true;
    bool countries = true;
    bool quality = true;
    bool contacts = true;
    bool matchCase = false;

    // At least one place to look.
    bool Any() const { return collection || currencies || countries || quality || contacts; }
    bool operator==(const FindScope&) const = default;
};

// The stored choices; the lists the kind lacks are neither read nor written.
FindScope LoadFindScope(const CCollectionLists& collection);
void SaveFindScope(const FindScope& scope, const CCollectionLists& collection);

// The typed word that empties the history instead of searching (any letter case).
bool IsClearHistoryCommand(const wxString& keyword);
// The stored keywords, most recent first, empty ones left out.
std::vector<wxString> LoadFindHistory();
// The keyword first, then every row of the field's list (the empty first row included) that
// differs from it exactly, in row order.
void SaveFindHistory(const wxString& keyword, const std::vector<wxString>& rows);
void ClearFindHistory();

// The reference-entry names the keyword field suggests (empty while hints are switched off):
// countries, currencies and quality grades where the kind has them, then the contacts.
std::vector<wxString> FindHints(const CCollectionLists& collection);

// The progress steps a search takes: one per object tested and two for the view change.
unsigned FindStepCount(CTamDocCore& doc, const FindScope& scope);
// Empties the search results, shows their node, and appends what each chosen place holds that
// contains the keyword, in the order collectibles, currencies, countries, grades, contacts.
// `step` (may be empty) follows each step FindStepCount counts.
void RunFind(CTamDocCore& doc, const wxString& keyword, const FindScope& scope, const std::function<void()>& step = {});

} // namespace vr
