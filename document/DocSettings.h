#pragma once
// The settings the document reads and writes, each by what it means. Every key's section, name
// and default is spelled in DocSettings.cpp alone; the store does the locking.
#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace vr {

// The reference lists a new collection starts with.
bool LoadQualitiesIntoNewCollection();
bool LoadCountriesIntoNewCollection();
bool LoadCurrenciesIntoNewCollection();

// What opening a collection brings up to date.
bool AddCountriesOnOpen();
bool AddCurrenciesOnOpen();
bool UpdateCountriesOnOpen();
bool UpdateCurrenciesOnOpen();
bool AppendContactsOnOpen();
// Whether the list selects a collectible just added by the new-collectible command.
bool SelectNewCollectible();
// Duplicate: the copy takes its container's next index number; the list selects the copy; the
// copy's editor opens (which selects it too).
bool DuplicateWithNextIndex();
bool SelectDuplicate();
bool OpenDuplicate();
// Whether a new container's node is selected at once.
bool AutoSelectNewContainer();

// Whether saving keeps the file it replaces as a backup.
bool CreateBackupOnSave();

// The kind the new-collection dialog offers first, as stored (unchecked).
int DefaultKindForNewCollection();
void SetDefaultKindForNewCollection(int kind);
// Whether start-up asks for the kind of the new collection; when not, the start-up choice
// decides (see NewCollectionChoice.h).
bool AskNewCollectionAtStartUp();
int StartUpCollectionChoice();
void SetAskNewCollectionAtStartUp(bool ask);
void SetStartUpCollectionChoice(int choice);

// Tools > Find: where it looks, whether case matters and whether the keyword field suggests
// reference names.
enum class FindOption
{
    Collection,
    MatchCase,
    Contacts,
    Countries,
    Currencies,
    Quality,
    Hints,
};
bool FindOptionOn(FindOption option);
void SetFindOption(FindOption option, bool on);
// Find's keyword history, most recent first; empty entries are passed over.
std::vector<wxString> FindKeywords();
// Writes the whole history with its count in one write.
void SetFindKeywords(const std::vector<wxString>& keywords);
// Empties the history by its count alone.
void ClearFindKeywords();
// Where the find dialog was closed, its top-left corner (200, 200 until then).
struct FindDialogCorner
{
    int x = 200;
    int y = 200;
    bool operator==(const FindDialogCorner&) const = default;
};
FindDialogCorner FindDialogPosition();
void SetFindDialogPosition(const FindDialogCorner& corner);

// How many filters Tools > Import's file dialog offers (ImportFileFilters).
constexpr int kImportFilterCount = 5;
// Tools > Import: the file dialog's filter chosen last (1 until then, brought into the codes of
// ImportFileFilters), where the import dialog opens (200, 200 until it is first closed), and
// whether a year of 0 is read as not set (on until set to 0).
int LastImportFilter();
void SetLastImportFilter(int filter);
int ImportDialogX();
int ImportDialogY();
void SetImportDialogPosition(int x, int y);
bool ImportZeroYearAsNotSet();
void SetImportZeroYearAsNotSet(bool set);

// Entry `index` (from 0) of the recent-file list, empty when there is none.
wxString RecentFile(size_t index);
void SetRecentFile(size_t index, const wxString& path);
// Entries 0 .. n-1 at once.
void SetRecentFiles(const std::vector<wxString>& paths);

} // namespace vr
