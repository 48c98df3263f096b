#pragma once
// The collection document file: the store of the current version, the load of every version,
// the header read alone, the repair of field values and the rescue of a damaged file, and the
// file's bytes on disk with the backup copy. It works on a collection object; the document
// that owns the collection hears what it must through IDocFileListener. Progress goes to the
// application host, as the records' own does; what the user is to be told comes back as a
// message for the caller to show.
#include "base/Archive.h"
#include "base/UserMessage.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vr {

class CCollectionData;
class CCollectionView;

// The version this program writes; it reads 5 to 13.
constexpr uint8_t kDocFileVersion = 13;
constexpr uint8_t kDocFileOldestVersion = 5;

enum class DocLoadResult
{
    Failed,    // nothing usable; the document keeps what was read but no path
    Loaded,    // the whole file
    Recovered, // some collectibles were rescued from a damaged file; untitled and modified
};

// The five header fields of a document file.
struct CDocHeader
{
    uint8_t version = 0;
    wxString comments;
    wxString owner;
    wxString title;
    wxString passwordText;
};

// What the document keeps besides the collection and must hear of a load or a store. The
// defaults suit a collection read or written with no document around it.
class IDocFileListener
{
public:
    virtual ~IDocFileListener() = default;
    // A load is about to fill the collection.
    virtual void OnLoadStarting() {}
    // True from the start of a load or a store to its end, whichever way it ends.
    virtual void OnFileBusy(bool busy) {}
    // Field values were repaired after a load: the collection no longer matches its file.
    virtual void OnFieldValuesRepaired() {}
    // A rescue keeps the collectibles read; the reference lists start as a new collection's.
    virtual void AddRescueDefaults() {}
    // What the user is to be told, at the moment it arises: a failed load or save, the note of
    // a rescue or of a repair. The same message comes back from the load or the save; the
    // question of a refused folder comes back only.
    virtual void OnFileMessage(const CUserMessage& message) {}
};

class CTamFileFormat
{
public:
    // Without a listener nobody hears the events. Without a view the format keeps one of its own,
    // so that a bare collection still reads and writes the view states of its file.
    explicit CTamFileFormat(CCollectionData& data, IDocFileListener* listener = nullptr);
    CTamFileFormat(CCollectionData& data, CCollectionView& view, IDocFileListener* listener);
    ~CTamFileFormat();
    // The view whose selected node and view states the file carries.
    CCollectionView& GetView() { return m_view; }

    // Store on a storing archive, else load; header-only reads the five header fields and names
    // the root container with the title. CArchiveException passes through.
    bool SerializeContents(CArchive& ar, bool headerOnly);
    // SerializeContents with the busy flag reported, damaged input turned into failure (its
    // message, msg::kLoadSaveFailed, in GetMessage), the progress ended on failure, and after
    // a load that succeeded the node kind of the collection and the event sound.
    bool Serialize(CArchive& ar);
    // What the last load or store has to tell the user: why it failed, or the note of a rescue
    // or a repair of field values; empty when nothing.
    const CUserMessage& GetMessage() const { return m_message; }
    // Whether the last load ended in the rescue of a damaged file.
    bool WasRecovered() const { return m_recovered; }
    void ForgetRecovery() { m_recovered = false; }

    // The header of a file, read alone; false for a file that cannot be read, is not a
    // collection or ends inside the header, with the message saying which in `problem`
    // (msg::kFileNotOpened: the file, and the reader's sentence as the reason).
    static bool ReadHeaderOnly(const wxString& path, CDocHeader& header, CUserMessage* problem = nullptr);

    // Reads a file into the collection, which the caller has emptied. Damaged files never throw
    // out of here. `message` gets what the user is to be told: why the load failed (the file
    // and the reader's reason), the note of a rescue, or that of a repair of field values.
    DocLoadResult LoadFile(const wxString& path, CUserMessage* message = nullptr);
    // The file written as it is stored into a temporary file beside `path`, the backup of
    // `backupOf` when the settings ask for one, then the file replaced in one step. On failure
    // the old file is untouched and `error` says why; a folder that refuses the temporary file
    // gives msg::kSaveFolderRefused, the question whether to save under another name. The event
    // sound plays only once the file is in its place.
    bool SaveFile(const wxString& path, const wxString& backupOf, CUserMessage* error = nullptr);
    // The collection stored as a file of the current version, handed to `sink` in blocks as the
    // records are written, so the whole file is never in memory. False (with the failure in
    // `error`) when a record cannot be stored; the sink may have had part of the file by then.
    bool StoreTo(const CArchive::Sink& sink, CUserMessage* error = nullptr);
    // The complete bytes of the collection as a file of the current version, in memory.
    bool StoreToBytes(std::vector<uint8_t>& bytes, CUserMessage* error = nullptr);

private:
    bool Store(CArchive& ar);
    bool Load(CArchive& ar, bool headerOnly);
    void SortReferenceLists();
    // After a full load: missing field values appended, wrong type codes set from the
    // definitions; the note of the repair and the listener hear when anything changed.
    int RepairCustomFieldValues();
    // Values added and retyped until each collectible has one value of its definition's type per
    // definition; the number of changes.
    unsigned long AlignFieldValuesWithDefinitions();
    // Containers of a version 10-13 file failed: keeps what was read with default lists.
    bool RecoverPartialLoad();
    // The number of collectibles and reference entries (the item total of the file).
    uint32_t GetItemTotal() const;
    // The backup of the file at `path`, when the settings ask for one; false (with the message
    // in `error`) when it cannot be written.
    static bool WriteBackup(const wxString& path, CUserMessage* error);
    // The message of the load or save, told to the listener at once.
    void Tell(const CUserMessage& message);

    CCollectionData& m_data;
    std::unique_ptr<CCollectionView> m_ownView;
    CCollectionView& m_view;
    IDocFileListener& m_listener;
    // Bytes of the file last read or written: the store's first guess of its size.
    size_t m_fileSizeHint = 0;
    bool m_recovered = false;
    // The file being read or written, for the failure message; empty for bytes in memory.
    wxString m_filePath;
    // Why the load failed, as the reader saw it ("cut short at byte 60"); empty when unknown.
    wxString m_failureReason;
    CUserMessage m_message;
};

} // namespace vr
