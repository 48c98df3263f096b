#pragma once
// The collection document without its windows: the collection object with the file format,
// reading and writing files, the backup copy, the modified flag, the update hints, the open-time
// updates and the questions about the current container. The window document holds one and
// shows what it reports; tamtool drives the same code.
#include "model/CollectionData.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace vr {

class CArchive;
class CCatalogItem;
class CContainer;
struct ListUpdateReport;

// The version this program writes; it reads 5 to 13.
constexpr uint8_t kDocFileVersion = 13;
constexpr uint8_t kDocFileOldestVersion = 5;

// What an update hint does to the modified flag before the views hear it: the data changes set
// it, closing clears it.
enum class HintEffect
{
    None,
    SetModified,
    ClearModified,
};
HintEffect GetHintEffect(UpdateHint hint);

enum class DocLoadResult
{
    Failed,    // nothing usable; the document keeps what was read but no path
    Loaded,    // the whole file
    Recovered, // some collectibles were rescued from a damaged file; untitled and modified
};

// String ids of the descriptions of the built-in grades, one per grade in grade order: coins
// MS-70 to MS-60, banknotes Uncirculated to Poor.
constexpr unsigned kIdsCoinGradeDescriptions = 14710;
constexpr unsigned kIdsBanknoteGradeDescriptions = 14730;

// The five header fields of a document file.
struct CDocHeader
{
    uint8_t version = 0;
    wxString comments;
    wxString owner;
    wxString title;
    wxString passwordText;
};

// The text of the failure box of a load or a save.
wxString GetLoadSaveFailureText();

// The file name Save As proposes for a collection never saved: its title cut before the first
// blank, "#", "%", ";", "/" or backslash, with the extension; `fallback` (and the extension) when
// the cut leaves nothing, since a name that is only the extension would be a hidden file here.
wxString ProposedSaveName(const wxString& title, const wxString& extension, const wxString& fallback);

class CTamDocCore : public CCollectionData
{
public:
    CTamDocCore();
    ~CTamDocCore() override;

    // --- file format
    // Store on a storing archive, else load; header-only reads the five header fields and names
    // the root container with the title. CArchiveException passes through.
    bool SerializeContents(CArchive& ar, bool headerOnly);
    // SerializeContents with the busy flag set, damaged input turned into failure, the failure
    // box, the progress ended on failure, and after success the node kind of the collection
    // (load) and the event sound.
    bool Serialize(CArchive& ar);
    // After a full load: missing field values appended, wrong type codes set from the
    // definitions; warns and marks the document modified when anything changed.
    int RepairCustomFieldValues();
    // Containers of a version 10-13 file failed: keeps what was read with default lists.
    bool RecoverPartialLoad();
    // Whether the last load ended in RecoverPartialLoad.
    bool WasRecovered() const { return m_recovered; }

    // --- lifecycle
    // Empties the collection (a new one of the open kind, no path, not modified).
    virtual void DeleteContents();
    // The quality grades, countries and currencies of a new collection of the open kind.
    void AddNewCollectionDefaults();
    bool AddQualityGrade(const wxString& title, int points, const wxString& description);
    // Empties the document and reads a file into it (no open-time updates). Only a complete
    // load binds the document to the path; a recovered one stays untitled and modified. Damaged
    // files never throw out of here; `error` gets a one-line reason.
    DocLoadResult LoadFile(const wxString& path, wxString* error = nullptr);
    // LoadFile, then the updates the settings ask for after opening; false when the load failed.
    DocLoadResult OpenFile(const wxString& path, wxString* error = nullptr);
    // The open-time updates, each as the settings ask, with the progress steps reserved for
    // them; then the collection is selected and the progress ends.
    void ApplyOpenUpdates();
    // Country entries take their dates and bank links from the built-in table, and the
    // institution links of the kind; the modified flag is not touched.
    void UpdateCountriesFromTable();
    // Currencies without an origin text take the built-in one; true (and modified) when any did.
    bool FillCurrencyNameOrigins();
    // Contacts for every donator the collectibles name; true (and modified) when any was added.
    bool AddDonatorContacts();
    // Tools > Update Countries List and Update Currencies List: the question, the entries and
    // links of the built-in tables, and the update hint of any change (which marks the document
    // modified). Silent while the document applies its own updates.
    ListUpdateReport RunUpdateCountriesList();
    ListUpdateReport RunUpdateCurrenciesList();
    // The header of a file, read alone; false for a file that cannot be read, is not a
    // collection or ends inside the header.
    static bool ReadHeaderOnly(const wxString& path, CDocHeader& header);
    // The whole file built in memory, the backup of the current path when the settings ask for
    // one, then the file replaced in one step. On failure the old file is untouched and the
    // document stays modified.
    bool SaveFile(const wxString& path, wxString* error = nullptr);
    // The complete bytes of the collection as a file of the current version.
    bool StoreToBytes(std::vector<uint8_t>& bytes);

    const wxString& GetPathName() const { return m_pathName; }
    void SetPathName(const wxString& path) { m_pathName = path; }
    bool IsBusy() const { return m_busy; }
    bool IsSilent() const { return m_silent; }

    // --- notifier
    // Applies the hint's effect on the modified flag (a container change also re-titles and
    // rebuilds the statistics list), then hands the hint to the views.
    void UpdateViews(UpdateHint hint) override;
    void RefreshViews() { UpdateViews(UpdateHint::NodeChanged); }
    bool IsModified() const { return m_modified; }
    // Changing the flag tells the frame (OnModifiedFlagChanged); setting it again does nothing.
    void SetModifiedFlag(bool modified);
    // Selects another node kind; ignored while a file is read or written, and for the kind
    // selected already. Notify sends NodeChanged; the "ChangeView" sound plays either way.
    void ChangeView(NodeKind kind, bool notify = true);

    // --- current container
    // 1-50 for the user container nodes (43-92) that exist, else 0 (the root container).
    int GetCurrentContainerIndex() const;
    CContainer* GetCurrentContainer();
    // The first container holding the collectible, else the current container.
    CContainer* FindItemContainer(const CCatalogItem* item);
    // Collection kind x 43 + node kind: the key of the per-view chart settings.
    int GetViewSettingsIndex() const;

    // --- progress, through the application host
    void BeginProgress(uint32_t steps);
    void StepProgress(int delayMs = 0);
    void OffsetProgress(uint32_t amount, int delayMs = 0);
    void EndProgress();

    // The number of collectibles and reference entries (the item total of the file).
    uint32_t GetItemTotal() const;

protected:
    // What the window document adds: the views hear hints, the frame hears of the modified
    // flag, the window title follows the collection title, the list lets go of the old
    // collection before a load and gives its column layout before a save.
    virtual void SendHintToViews(UpdateHint hint) {}
    virtual void OnModifiedFlagChanged() {}
    virtual void OnTitleChanged() {}
    virtual void OnBeforeLoad() {}
    virtual void OnBeforeSave() {}

    bool m_busy = false;
    bool m_silent = false;

private:
    bool Store(CArchive& ar);
    bool Load(CArchive& ar, bool headerOnly);
    void SortReferenceLists();
    // The backup of the file at the document's path, when the settings ask for one; false
    // (after telling the user) when it cannot be written.
    bool WriteBackup(wxString* error);

    wxString m_pathName;
    // Bytes of the file last read or written: the store's first guess of its size.
    size_t m_fileSizeHint = 0;
    bool m_modified = false;
    bool m_recovered = false;
};

} // namespace vr
