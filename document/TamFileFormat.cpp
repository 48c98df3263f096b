#include "document/TamFileFormat.h"

#include "document/DocSettings.h"
#include "base/AppContext.h"
#include "base/Archive.h"
#include "base/BulkHeap.h"
#include "base/EventSounds.h"
#include "base/FileIO.h"
#include "listing/CollectionView.h"
#include "model/CollectibleAccess.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/FieldValue.h"
#include "model/ReferenceEntries.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace vr {

namespace {

// The header of a file is read from its first bytes; only a header longer than this (very long
// comments) makes the whole file read.
constexpr size_t kHeaderProbeBytes = 64 * 1024;

bool IsCurrencyKindOfOldFiles(CollectionKind kind)
{
    return kind == kKindCoin || kind == kKindBanknote || kind == kKindStamp;
}

// Hears nothing: the listener of a collection read or written without a document.
IDocFileListener& NoListener()
{
    static IDocFileListener none;
    return none;
}

// Why a load gave up, from where the archive stopped (the readers catch its failures).
wxString ReadFailureReason(const CArchive& ar)
{
    switch (ar.LastReadFailure()) {
    case CArchive::ReadFailure::EndOfData:
        return wxString::Format(wxS("cut short at byte %zu"), ar.Position() + ar.Remaining());
    case CArchive::ReadFailure::CountTooLarge:
        return wxString::Format(wxS("a count larger than the rest of the file at byte %zu"), ar.LastReadFailureAt());
    case CArchive::ReadFailure::BadTextLength:
        return wxString::Format(wxS("a damaged text length at byte %zu"), ar.LastReadFailureAt());
    case CArchive::ReadFailure::None:
        break;
    }
    return wxString::Format(wxS("damaged data at byte %zu"), ar.Position());
}

} // namespace

CTamFileFormat::CTamFileFormat(CCollectionData& data, IDocFileListener* listener)
    : m_data(data), m_ownView(std::make_unique<CCollectionView>(data)), m_view(*m_ownView),
      m_listener(listener ? *listener : NoListener())
{
}

CTamFileFormat::CTamFileFormat(CCollectionData& data, CCollectionView& view, IDocFileListener* listener)
    : m_data(data), m_view(view), m_listener(listener ? *listener : NoListener())
{
}

CTamFileFormat::~CTamFileFormat() = default;

uint32_t CTamFileFormat::GetItemTotal() const
{
    return static_cast<uint32_t>(m_data.GetAllItems()->GetCount() + m_data.GetCurrencies().GetCount() +
                                 m_data.GetCountries().GetCount() + m_data.GetQualities().GetCount() +
                                 m_data.GetContacts().GetCount());
}

bool CTamFileFormat::SerializeContents(CArchive& ar, bool headerOnly)
{
    return ar.IsStoring() ? Store(ar) : Load(ar, headerOnly);
}

bool CTamFileFormat::Serialize(CArchive& ar)
{
    const bool loading = ar.IsLoading();
    if (loading) {
        m_listener.OnLoadStarting();
        m_recovered = false;
    }
    m_failureReason.clear();
    m_message = CUserMessage();
    m_listener.OnFileBusy(true);
    bool ok = false;
    try {
        ok = SerializeContents(ar, false);
    } catch (const std::exception&) {
        // a file that ends early or carries an impossible size fails like any other damage
        ok = false;
    }
    if (loading) {
        // what was read from a file cut short meanwhile is void: zeros stood for its lost part
        if (ar.SourceLost()) {
            ok = false;
            m_failureReason = wxS("the file was cut short while it was read");
        } else if (!ok && m_failureReason.empty()) {
            m_failureReason = ReadFailureReason(ar);
        }
    }
    m_listener.OnFileBusy(false);
    if (!ok) {
        // the failure replaces a note of the load as what comes back
        Tell(CUserMessage{msg::kLoadSaveFailed, m_filePath, m_failureReason});
        AppHost().EndProgress();
        return false;
    }
    if (loading) {
        m_view.GetCurrentNode().Set(kNodeCollection);
        PlayEventSound(wxS("DocLoad"));
    } else {
        // "saved" waits for the file: SaveFile plays it once the file is in its place
        AppHost().EndProgress();
    }
    return true;
}

bool CTamFileFormat::Store(CArchive& ar)
{
    const uint32_t total = GetItemTotal();
    AppHost().BeginProgress(total);
    ar.WriteByte(kDocFileVersion);
    ar.WriteString(m_data.GetComments());
    ar.WriteString(m_data.GetOwner());
    ar.WriteString(m_data.GetRootContainer()->GetName());
    ar.WriteString(m_data.GetPasswordText());
    ar.WriteDWord(total);
    ar.WriteByte(static_cast<uint8_t>(m_view.GetCurrentNodeKind()));
    ar.WriteByte(m_data.GetCollectionKind());
    if (!m_data.StoreContainers(ar) || !m_data.GetCurrencies().Serialize(ar) || !m_data.GetCountries().Serialize(ar) ||
        !m_data.GetQualities().Serialize(ar) || !m_data.GetContacts().Serialize(ar) ||
        !m_data.GetFieldDefs().Serialize(ar))
        return false;
    ar.WriteString(m_data.GetItemNoun());
    ar.WriteString(m_data.GetItemNounPlural());
    ar.WriteString(m_data.GetStoredTitleTemplate());
    for (uint32_t value : m_data.GetSwitches())
        ar.WriteDWord(value);
    ar.WriteDWord(m_data.GetStatusesUsed());
    ar.WriteDWord(m_data.GetPricesUsed());
    ar.WriteString(m_data.GetWebUserName());
    ar.WriteString(m_data.GetWebPassword());
    return m_view.SerializeViewStates(ar);
}

bool CTamFileFormat::Load(CArchive& ar, bool headerOnly)
{
    const uint8_t version = ar.ReadByte();
    if (version < kDocFileOldestVersion || version > kDocFileVersion) {
        m_failureReason = wxString::Format(wxS("unknown version %u"), static_cast<unsigned>(version));
        return false;
    }
    const wxString comments = ar.ReadString();
    const wxString owner = ar.ReadString();
    const wxString title = ar.ReadString();
    const wxString password = ar.ReadString();
    m_data.SetComments(comments);
    m_data.SetOwner(owner);
    m_data.SetPasswordText(password);
    if (headerOnly) {
        m_data.GetRootContainer()->SetName(title);
        return true;
    }

    const uint32_t total = ar.ReadDWord();
    // six more steps for the updates that follow the opening
    AppHost().BeginProgress(total + 6);
    ar.ReadByte(); // the node kind saved has no effect: a file always opens on the collection
    const CollectionKind kind = ar.ReadByte();
    m_data.SetCollectionKind(kind);

    const bool containersRead =
        version >= 12 ? m_data.LoadContainers(ar, title) : m_data.LoadRootContainer(ar, title);
    if (!containersRead) // the records that follow are not read; a file cut meanwhile is no rescue
        return version >= 10 && !ar.SourceLost() ? RecoverPartialLoad() : false;

    if ((version >= 9 || IsCurrencyKindOfOldFiles(kind)) && !m_data.GetCurrencies().Serialize(ar))
        return false;
    if (!m_data.GetCountries().Serialize(ar) || !m_data.GetQualities().Serialize(ar))
        return false;
    if (version >= 6 && !m_data.GetContacts().Serialize(ar))
        return false;

    if (version >= 8) {
        if (!m_data.GetFieldDefs().Serialize(ar))
            return false;
        m_data.SetItemNoun(ar.ReadString());
        m_data.SetItemNounPlural(ar.ReadString());
        m_data.SetTitleTemplate(ar.ReadString());
    } else {
        m_data.GetFieldDefs().RemoveAll();
        m_data.SetItemNoun(MakeKindTitle(true, true, kind, &m_data));
        m_data.SetItemNounPlural(MakeKindTitle(true, false, kind, &m_data));
        m_data.SetTitleTemplate(m_data.GetDefaultTitleTemplate());
    }

    if (version >= 7) {
        for (int family : {kSwitchImages, kSwitchLinks}) {
            for (int target = 0; target < 5; ++target)
                m_data.SetSwitch(family, target, ar.ReadDWord());
        }
    } else {
        m_data.ReadSwitchesFromSettings(kSwitchImages);
        m_data.ReadSwitchesFromSettings(kSwitchLinks);
    }
    if (version >= 11) {
        for (int target = 0; target < 5; ++target)
            m_data.SetSwitch(kSwitchAttaches, target, ar.ReadDWord());
    } else {
        m_data.ReadSwitchesFromSettings(kSwitchAttaches);
    }
    m_data.SetStatusesUsed(version >= 10 ? ar.ReadDWord() : 1);
    m_data.SetPricesUsed(version >= 11 ? ar.ReadDWord() : 1);
    if (version >= 13) {
        m_data.SetWebUserName(ar.ReadString());
        m_data.SetWebPassword(ar.ReadString());
    }
    if (version >= 10 && !m_view.SerializeViewStates(ar))
        return false;

    SortReferenceLists();
    RepairCustomFieldValues();
    return true;
}

void CTamFileFormat::SortReferenceLists()
{
    SortEntriesByColumn(m_data.GetCurrencies(), kSortColumnOthers);
    SortEntriesByColumn(m_data.GetCountries(), kSortColumnOthers);
    SortEntriesByColumn(m_data.GetQualities(), kSortColumnQuality);
    SortEntriesByColumn(m_data.GetContacts(), kSortColumnOthers);
}

int CTamFileFormat::RepairCustomFieldValues()
{
    const unsigned long repairs = AlignFieldValuesWithDefinitions();
    if (repairs > 0) {
        CUserMessage note{msg::kFieldsRepaired};
        note.count = static_cast<long>(repairs);
        Tell(note);
        m_listener.OnFieldValuesRepaired();
    }
    return static_cast<int>(repairs);
}

unsigned long CTamFileFormat::AlignFieldValuesWithDefinitions()
{
    const CFieldDefs& defs = m_data.GetFieldDefs();
    if (defs.IsEmpty())
        return 0;
    unsigned long repairs = 0;
    const CContainer* all = m_data.GetAllItems();
    for (size_t i = 0; i < all->GetCount(); ++i) {
        ICollectibleAccess* item = AsCollectible(all->GetAt(i));
        CFieldValues* values = item ? item->GetFieldValues() : nullptr;
        if (!values)
            continue;
        while (values->GetCount() < defs.GetCount()) {
            values->Add(CFieldValue());
            ++repairs;
        }
        for (size_t d = 0; d < defs.GetCount(); ++d) {
            if (values->GetAt(d).GetType() != defs.GetAt(d).GetType()) {
                values->ElementAt(d).SetType(defs.GetAt(d).GetType());
                ++repairs;
            }
        }
    }
    return repairs;
}

bool CTamFileFormat::RecoverPartialLoad()
{
    if (m_data.GetAllItems()->GetCount() == 0)
        return false;
    m_recovered = true;
    m_listener.AddRescueDefaults();
    m_data.ReadSwitchesFromSettings(kSwitchAttaches);
    SortReferenceLists();
    Tell(CUserMessage{msg::kPartlyRescued});
    if (m_data.GetCollectionKind() != kKindCustom) {
        // the definitions the reset made for the kind open before have no place here
        m_data.GetFieldDefs().RemoveAll();
    } else {
        const CContainer* root = m_data.GetRootContainer();
        ICollectibleAccess* first = root->GetCount() > 0 ? AsCollectible(root->GetAt(0)) : nullptr;
        CFieldValues* values = first ? first->GetFieldValues() : nullptr;
        if (values) {
            CFieldDefs& defs = m_data.GetFieldDefs();
            defs.RemoveAll();
            for (size_t i = 0; i < values->GetCount(); ++i) {
                CFieldDef def(kFieldString, wxString::Format(wxS("Field%d"), static_cast<int>(i + 1)), wxString());
                def.MakeTag(static_cast<int>(i));
                defs.Add(def);
            }
            // every collectible in step with the new definitions, so what is saved now reads back
            // without a repair
            AlignFieldValuesWithDefinitions();
        }
    }
    return true;
}

bool CTamFileFormat::ReadHeaderOnly(const wxString& path, CDocHeader& header, CUserMessage* problem)
{
    auto fail = [problem, &path](const wxString& why) {
        if (problem)
            *problem = CUserMessage{msg::kFileNotOpened, path, why};
        return false;
    };
    // the header from the file's first bytes; only a longer one (very long comments) makes the
    // whole file read
    std::string data;
    const FileReadResult start = ReadFileStart(path, kHeaderProbeBytes, data);
    if (start == FileReadResult::Failed)
        return fail(wxSysErrorMsgStr(errno));
    if (data.empty())
        return fail(wxS("The file is empty."));
    auto read = [&header, &fail](const void* bytes, size_t size) {
        CArchive ar(bytes, size);
        CCollectionData collection;
        header.version = size > 0 ? *static_cast<const uint8_t*>(bytes) : 0;
        if (!CTamFileFormat(collection).SerializeContents(ar, true)) {
            if (header.version < kDocFileOldestVersion || header.version > kDocFileVersion)
                return fail(wxS("It is not a collection file, or one of a version this program does not know."));
            return fail(wxS("Its header is damaged."));
        }
        header.comments = collection.GetComments();
        header.owner = collection.GetOwner();
        header.title = collection.GetRootContainer()->GetName();
        header.passwordText = collection.GetPasswordText();
        return true;
    };
    const wxString truncated = wxS("The file ends inside its header: it is cut short or damaged.");
    try {
        return read(data.data(), data.size());
    } catch (const CArchiveException&) {
        if (start == FileReadResult::Read)
            return fail(truncated);
    }
    if (!ReadWholeFile(path, data))
        return fail(wxSysErrorMsgStr(errno));
    try {
        return read(data.data(), data.size());
    } catch (const CArchiveException&) {
        return fail(truncated);
    }
}

// --- the file on disk

DocLoadResult CTamFileFormat::LoadFile(const wxString& path, CUserMessage* message)
{
    CFileBytes data;
    if (!data.Read(path)) {
        Tell(CUserMessage{msg::kFileUnreadable, path});
        if (message)
            *message = m_message;
        return DocLoadResult::Failed;
    }
    m_fileSizeHint = data.Size();
    CArchive ar(data.Data(), data.Size());
    ar.SetSourceFile(&data);
    // the items take about twice the file's size
    const CBulkHeapScope bulkHeap(data.Size() * 2);
    m_filePath = path;
    const bool loaded = Serialize(ar);
    m_filePath.clear();
    if (message)
        *message = m_message;
    if (!loaded)
        return DocLoadResult::Failed;
    return m_recovered ? DocLoadResult::Recovered : DocLoadResult::Loaded;
}

bool CTamFileFormat::StoreTo(const CArchive::Sink& sink, CUserMessage* error)
{
    CArchive ar(sink);
    if (!Serialize(ar)) {
        if (error)
            *error = m_message;
        return false;
    }
    ar.Flush();
    m_fileSizeHint = ar.Position();
    return true;
}

bool CTamFileFormat::StoreToBytes(std::vector<uint8_t>& bytes, CUserMessage* error)
{
    std::vector<uint8_t> stored;
    // room for about the file last read or written, so the bytes seldom move as they grow
    if (m_fileSizeHint)
        stored.reserve(m_fileSizeHint + m_fileSizeHint / 16 + 4096);
    if (!StoreTo([&stored](const uint8_t* data, size_t size) { stored.insert(stored.end(), data, data + size); },
                 error))
        return false;
    bytes = std::move(stored);
    return true;
}

bool CTamFileFormat::WriteBackup(const wxString& path, CUserMessage* error)
{
    if (!CreateBackupOnSave() || path.empty())
        return true;
    std::string previous;
    // an unreadable or empty old file gives no backup; the save goes on
    if (!ReadWholeFile(path, previous) || previous.empty())
        return true;
    const wxString backup = path + wxS(".bak");
    wxString why;
    if (WriteFileAtomically(backup, previous, &why))
        return true;
    if (error)
        *error = CUserMessage{msg::kBackupFailed, backup, why};
    return false;
}

bool CTamFileFormat::SaveFile(const wxString& path, const wxString& backupOf, CUserMessage* error)
{
    // The records go straight into a temporary file beside the target, which replaces the
    // target only after the backup.
    CAtomicFileWriter file;
    // the failure message names the file
    m_filePath = path;
    const struct Forget {
        wxString& path;
        ~Forget() { path.clear(); }
    } forget{m_filePath};
    const bool opened = file.Open(path);
    if (!opened && file.WasFolderRefused()) {
        // trying again cannot help: only another folder can take the file
        if (error)
            *error = CUserMessage{msg::kSaveFolderRefused, wxFileName(path).GetPath(),
                                  wxString::FromUTF8(std::strerror(file.GetErrorCode()))};
        return false;
    }
    // Without a temporary file the store still runs, into nowhere: a collection that cannot be
    // stored says so first, and the file is tried again after the backup, to say why it fails.
    const auto sink = [&file, opened](const uint8_t* data, size_t size) {
        if (opened)
            file.Write(data, size);
    };
    if (!StoreTo(sink, error))
        return false;
    if (CUserMessage failure; !WriteBackup(backupOf, &failure)) {
        Tell(failure);
        if (error)
            *error = failure;
        return false;
    }
    wxString why;
    bool written = false;
    if (opened) {
        written = file.Commit(&why);
    } else if (file.Open(path, &why)) {
        if (!StoreTo([&file](const uint8_t* data, size_t size) { file.Write(data, size); }, error))
            return false;
        written = file.Commit(&why);
    }
    if (!written) {
        Tell(CUserMessage{msg::kFailedToSave, wxString(), why});
        if (error)
            *error = m_message;
        return false;
    }
    PlayEventSound(wxS("DocSave"));
    return true;
}

void CTamFileFormat::Tell(const CUserMessage& message)
{
    m_message = message;
    m_listener.OnFileMessage(m_message);
}

} // namespace vr
