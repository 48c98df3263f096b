#pragma once
// The collection document without its windows: it has the collection, read and written through
// the file format, and the view of it (the selected node and the per-node view states, which the
// file carries too); the path and the modified flag, the update hints, the open-time updates and
// the questions about the current container. The window document holds one and shows what it
// reports (the messages of its loads and saves); tamtool drives the same code.
#include "document/TamFileFormat.h"
#include "base/FileIO.h"
#include "listing/CollectionView.h"
#include "model/CollectionData.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace vr {

class CArchive;
class CCatalogItem;
class CContainer;
struct ListUpdateReport;

// What an update hint does to the modified flag before the views hear it: the data changes set
// it, closing clears it.
enum class HintEffect
{
    None,
    SetModified,
    ClearModified,
};
HintEffect GetHintEffect(UpdateHint hint);

// String ids of the descriptions of the built-in grades, one per grade in grade order: coins
// MS-70 to MS-60, banknotes Uncirculated to Poor.
constexpr unsigned kIdsCoinGradeDescriptions = 14710;
constexpr unsigned kIdsBanknoteGradeDescriptions = 14730;

// The file name Save As proposes for a collection never saved: its title cut before the first
// blank, "#", "%", ";", "/" or backslash, with the extension; `fallback` (and the extension) when
// the cut leaves nothing, since a name that is only the extension would be a hidden file here.
wxString ProposedSaveName(const wxString& title, const wxString& extension, const wxString& fallback);

class CTamDocCore : private IDocFileListener
{
public:
    CTamDocCore();
    ~CTamDocCore() override;
    CTamDocCore(const CTamDocCore&) = delete;
    CTamDocCore& operator=(const CTamDocCore&) = delete;

    // --- the collection
    CCollectionData& GetCollection() { return m_collection; }
    const CCollectionData& GetCollection() const { return m_collection; }
    // The field the "By Field" statistics are about; the window document answers from its main
    // view.
    virtual int GetStatisticsFieldIndex() const { return 0; }

    // --- file format
    // The whole file loaded or stored through the format, which sets the busy flag meanwhile,
    // marks the document modified when it repairs field values, and gives a rescued collection
    // the lists of a new one.
    bool Serialize(CArchive& ar) { return m_format.Serialize(ar); }
    // Whether the last load ended in the rescue of a damaged file.
    bool WasRecovered() const { return m_format.WasRecovered(); }
    CTamFileFormat& GetFileFormat() { return m_format; }

    // --- view
    CCollectionView& GetView() { return m_view; }
    const CCollectionView& GetView() const { return m_view; }
    NodeKind GetCurrentNodeKind() const { return m_view.GetCurrentNodeKind(); }

    // --- lifecycle
    // Empties the collection (a new one of the open kind, no path, not modified).
    virtual void DeleteContents();
    // The quality grades, countries and currencies of a new collection of the open kind.
    void AddNewCollectionDefaults();
    bool AddQualityGrade(const wxString& title, int points, const wxString& description);
    // Empties the document and reads a file into it (no open-time updates). Only a complete
    // load binds the document to the path; a recovered one stays untitled and modified. Damaged
    // files never throw out of here; `message` gets what the user is to be told (why the load
    // failed, or the note of a rescue or a repair).
    DocLoadResult LoadFile(const wxString& path, CUserMessage* message = nullptr);
    // What the window does once a file is read and before the open-time updates: it hears how
    // the load ended and what the user is to be told, and binds itself to the file or not.
    using LoadedHook = std::function<void(DocLoadResult result, const CUserMessage& message)>;
    // The open of a file, one sequence for every open: LoadFile, then `loaded`, then, unless the
    // load failed, the updates the settings ask for after opening.
    DocLoadResult OpenFile(const wxString& path, const LoadedHook& loaded = {});
    // The open-time updates, each as the settings ask, with the progress steps reserved for
    // them; then the collection is selected and the progress ends.
    void ApplyOpenUpdates();
    // Country entries take their dates and bank links from the built-in table, and the
    // institution links of the kind; the modified flag is not touched.
    void UpdateCountriesFromTable();
    // Another flag database was chosen: every country takes its flag from it (the flag cache
    // having been emptied) and the views repaint. The file is not changed, so neither is the
    // modified flag.
    void ResolveCountryFlags();
    // Currencies without an origin text take the built-in one; true (and modified) when any did.
    bool FillCurrencyNameOrigins();
    // Contacts for every donator the collectibles name; true (and modified) when any was added.
    bool AddDonatorContacts();
    // Tools > Update Countries List and Update Currencies List: the question (to `ask`), the
    // entries and links of the built-in tables, and the update hint of any change (which marks
    // the document modified). Silent while the document applies its own updates.
    ListUpdateReport RunUpdateCountriesList(const AskUser& ask);
    ListUpdateReport RunUpdateCurrenciesList(const AskUser& ask);
    // The file written as it is stored into a temporary file beside `path`, the backup of the
    // current path when the settings ask for one, then the file replaced in one step. On failure
    // the old file is untouched, the document stays modified and `error` says why
    // (msg::kSaveFolderRefused: the folder takes no file, a question whether to save under
    // another name).
    bool SaveFile(const wxString& path, CUserMessage* error = nullptr);
    // The collection stored as a file of the current version into `sink`, block by block.
    bool StoreTo(const CArchive::Sink& sink, CUserMessage* error = nullptr) { return m_format.StoreTo(sink, error); }
    // The complete bytes of the collection as a file of the current version, in memory.
    bool StoreToBytes(std::vector<uint8_t>& bytes, CUserMessage* error = nullptr)
    {
        return m_format.StoreToBytes(bytes, error);
    }

    const wxString& GetPathName() const { return m_pathName; }
    void SetPathName(const wxString& path) { m_pathName = path; }
    // Whether the file at `path`, which this document last read or wrote, was changed, replaced
    // or cut since by another program (a save would lose that program's version). False for a
    // path this document did not read or write, and for a file that is gone.
    bool WasFileChangedElsewhere(const wxString& path) const;
    bool IsBusy() const { return m_busy; }
    bool IsSilent() const { return m_silent; }

    // --- notifier
    // Applies the hint's effect on the modified flag (a container change also re-titles and
    // rebuilds the statistics list), then hands the hint to the views. What the collection's
    // objects send comes here too.
    void UpdateViews(UpdateHint hint);
    void RefreshViews() { UpdateViews(UpdateHint::NodeChanged); }
    bool IsModified() const { return m_modified; }
    // Changing the flag tells the frame (OnModifiedFlagChanged); setting it again does nothing.
    void SetModifiedFlag(bool modified);
    // Selects another node kind; ignored while a file is read or written, and for the kind
    // selected already. Notify sends NodeChanged; the "ChangeView" sound plays either way.
    void ChangeView(NodeKind kind, bool notify = true);

    // --- new collectibles
    // A collectible of the collection kind, edited as a new one and on OK added to the current
    // container, with the contact its donator names; the hint ItemAdded follows. Null when
    // cancelled, or (`createFailed` set) when no collectible could be made.
    CCatalogItem* AddNewCollectible(bool* createFailed = nullptr);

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

protected:
    // What the window document adds: the views hear hints, the frame hears of the modified
    // flag, the window title follows the collection title, the list lets go of the old
    // collection before a load and gives its column layout before a save.
    virtual void SendHintToViews(UpdateHint hint) {}
    virtual void OnModifiedFlagChanged() {}
    virtual void OnTitleChanged() {}
    virtual void OnBeforeLoad() {}
    virtual void OnBeforeSave() {}
    // What a load or a save has to tell, at the moment it arises (see IDocFileListener); the
    // window shows it there, while the progress still runs, as the load or save goes on.
    virtual void TellFileMessage(const CUserMessage& message) {}

    bool m_busy = false;
    bool m_silent = false;

private:
    // What the format tells the document.
    void OnLoadStarting() override { OnBeforeLoad(); }
    void OnFileBusy(bool busy) override { m_busy = busy; }
    void OnFieldValuesRepaired() override { SetModifiedFlag(true); }
    void AddRescueDefaults() override { AddNewCollectionDefaults(); }
    void OnFileMessage(const CUserMessage& message) override { TellFileMessage(message); }

    // The collection as the document holds it: what its objects ask of the document (hints, the
    // selected node, the "By Field" field) reaches the document, and a reset or a deleted
    // container reaches the view too.
    class CDocumentData : public CCollectionData
    {
    public:
        explicit CDocumentData(CTamDocCore& doc) : m_doc(doc) {}
        void UpdateViews(UpdateHint hint) override { m_doc.UpdateViews(hint); }
        NodeKind GetCurrentNodeKind() const override { return m_doc.GetCurrentNodeKind(); }
        int GetStatisticsFieldIndex() const override { return m_doc.GetStatisticsFieldIndex(); }
        void Reset() override;
        bool DeleteContainer(int index) override;

    private:
        CTamDocCore& m_doc;
    };

    CDocumentData m_collection{*this};
    CCollectionView m_view{m_collection};
    CTamFileFormat m_format{m_collection, m_view, this};
    wxString m_pathName;
    // The file as this document last read or wrote it.
    wxString m_stampPath;
    CFileStamp m_stamp;
    bool m_modified = false;
};

} // namespace vr
