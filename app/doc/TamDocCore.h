#pragma once
// The collection document without its windows: the collection object with the file format,
// reading and writing files, the backup copy and the modified flag. The window document holds
// one and shows what it reports.
#include "model/CollectionData.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace vr {

class CArchive;

// The version this program writes; it reads 5 to 13.
constexpr uint8_t kDocFileVersion = 13;
constexpr uint8_t kDocFileOldestVersion = 5;

enum class DocLoadResult
{
    Failed,    // nothing usable; the document keeps what was read but no path
    Loaded,    // the whole file
    Recovered, // some collectibles were rescued from a damaged file; untitled and modified
};

class CTamDocCore : public CCollectionData
{
public:
    CTamDocCore();
    ~CTamDocCore() override;

    // Store on a storing archive, else load; header-only reads the five header fields and
    // names the root container with the title. CArchiveException passes through.
    bool SerializeContents(CArchive& ar, bool headerOnly);
    // After a full load: missing field values appended, wrong type codes set from the
    // definitions; warns and marks the document modified when anything changed.
    int RepairCustomFieldValues();
    // Containers of a version 10-13 file failed: keeps what was read with default lists.
    bool RecoverPartialLoad();
    // The quality grades, countries and currencies of a new collection of the open kind.
    void AddNewCollectionDefaults();

    // Empties the collection (a new one of the open kind, no path, not modified).
    void DeleteContents();
    // Reads a file into the emptied document. Only a complete load binds the document to the
    // path; a recovered one stays untitled and modified. Damaged files never throw out of here.
    DocLoadResult LoadFile(const wxString& path, wxString* error = nullptr);
    // The stored password text of a file, reading only its header; false for a file that is not
    // a collection or ends inside the header.
    static bool ReadHeaderOnly(const wxString& path, wxString& title, wxString& passwordText);
    // The whole file built in memory, the backup of the current path when the settings ask for
    // one, then the file replaced in one step. On failure the old file is untouched and the
    // document stays modified.
    bool SaveFile(const wxString& path, wxString* error = nullptr);
    // The complete bytes of the collection as a file of the current version.
    bool StoreToBytes(std::vector<uint8_t>& bytes);

    const wxString& GetPathName() const { return m_pathName; }
    void SetPathName(const wxString& path) { m_pathName = path; }
    bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified) { m_modified = modified; }
    bool IsBusy() const { return m_busy; }
    bool IsSilent() const { return m_silent; }

    // The number of collectibles and reference entries (the item total of the file).
    uint32_t GetItemTotal() const;

protected:
    bool m_busy = false;
    bool m_silent = false;

private:
    bool Store(CArchive& ar);
    bool Load(CArchive& ar, bool headerOnly);
    void SortReferenceLists();
    bool AddQualityGrade(const wxString& title, int points, const wxString& description);

    wxString m_pathName;
    bool m_modified = false;
    bool m_recovered = false;
};

} // namespace vr
