/*
 * Reads, writes and repairs a collection document and tracks whether it has unsaved changes. A
 * load runs from LoadFile through Serialize and SerializeContents to Load, and a save from
 * SaveFile through the same two to Store, so Store and Load must keep the same field order.
 * OpenFile adds the updates the settings ask for, which use up the progress steps that Load
 * reserved. Changes travel as numeric hints through UpdateViews, which adjusts the modified flag
 * before the views hear of them. LoadFile and SaveFile bind the document to a path only once the
 * whole file has been read or written.
 */
#include "app/doc/TamDocCore.h"

#include "app/doc/DocSettings.h"
#include "base/AppContext.h"
#include "base/Archive.h"
#include "base/BulkHeap.h"
#include "base/EventSounds.h"
#include "base/FileIO.h"
#include "base/LangString.h"
#include "model/BuiltInTables.h"
#include "model/CollectibleAccess.h"
#include "model/Container.h"
#include "model/FieldValue.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceUpdates.h"

#include <wx/intl.h>

#include <cstdio>
#include <exception>

namespace vr {

namespace {

const wxString kWebSite = wxS("https://vandrel.example.org");
const wxString kSupportMail = wxS("support@vandrel.example.org");
const wxString kContactPage = wxS("https://vandrel.example.org/contact");
constexpr unsigned kIdsFailedToSave = 61698; // "Failed to save document."

// The header of a file is read from its first bytes; only a header longer than this (very long
// comments) makes the whole file read.
constexpr size_t kHeaderProbeBytes = 64 * 1024;

// Files before version 9 hold a currency list only for these three kinds. Load asks this to know
// whether the list is there to be read; a wrong answer would make it take the bytes of one list
// for another.
bool IsCurrencyKindOfOldFiles(CollectionKind kind)
{
    return kind == kKindCoin || kind == kKindBanknote || kind == kKindStamp;
}

} // namespace

HintEffect GetHintEffect(int hint)
{
    switch (hint) {
    case 100: // item or reference entry added
    case 110: // ... deleted
    case 115: // unused countries removed
    case 116: // unused currencies removed
    case 117: // countries updated from the built-in table
    case 118: // currencies updated from the built-in table
    case 130: // container added
    case 131: // container properties changed
    case 132: // container deleted
    case 133: // collectible moved to another container
    case 202: // selected item changed
    case 204: // document options changed
    case 225: // modified flag changed
        return HintEffect::SetModified;
    case 400: // closing
        return HintEffect::ClearModified;
    // Numbers not listed leave the flag alone. ChangeView sends 201, for example, so selecting
    // another node does not count as a change to the collection.
    default:
        return HintEffect::None;
    }
}

wxString ProposedSaveName(const wxString& title, const wxString& extension, const wxString& fallback)
{
    wxString name = title;
    // "Old Coins" is cut at index 3 and proposes "Old" with the extension. A title that begins
    // with a blank or "#" is cut at 0, becomes empty and takes the fallback.
    const size_t cut = name.find_first_of(wxS(" #%;/\\"));
    if (cut != wxString::npos)
        name.Truncate(cut);
    if (name.empty())
        name = fallback;
    if (!extension.empty())
        name << wxS('.') << extension;
    return name;
}

wxString GetLoadSaveFailureText()
{
    return wxS("Unable to load/save specified file.\nFile can be corrupted.\n\n"
               "Please, contact asap VR Support Team by e-mail:\n\t") +
           kSupportMail + wxS("\n\nor use contact form on developer's web site:\n\t") + kContactPage + wxS(".");
}

CTamDocCore::CTamDocCore() = default;
CTamDocCore::~CTamDocCore() = default;

uint32_t CTamDocCore::GetItemTotal() const
{
    // Store writes this number into the file and uses it as its count of progress steps, and Load
    // reads it back for the same purpose.
    return static_cast<uint32_t>(GetAllItems()->GetCount() + GetCurrencies().GetCount() +
                                 GetCountries().GetCount() + GetQualities().GetCount() +
                                 GetContacts().GetCount());
}

void CTamDocCore::DeleteContents()
{
    Reset();
    m_pathName.clear();
    m_recovered = false;
    // The flag is cleared last, so a handler of OnModifiedFlagChanged already finds the collection
    // emptied and the path gone.
    SetModifiedFlag(false);
}

bool CTamDocCore::SerializeContents(CArchive& ar, bool headerOnly)
{
    return ar.IsStoring() ? Store(ar) : Load(ar, headerOnly);
}

bool CTamDocCore::Serialize(CArchive& ar)
{
    const bool loading = ar.IsLoading();
    if (loading) {
        OnBeforeLoad();
        // LoadFile tests this flag after Serialize returns, so a rescue during an earlier load
        // must not carry over into this one.
        m_recovered = false;
    }
    // While this is set, ChangeView ignores requests. Catching the exception below, rather than
    // letting it leave the function, is what makes sure the flag is reset after damaged input.
    m_busy = true;
    bool ok = false;
    try {
        ok = SerializeContents(ar, false);
    } catch (const std::exception&) {
        // a file that ends early or carries an impossible size fails like any other damage
        ok = false;
    }
    m_busy = false;
    if (!ok) {
        AppHost().ShowMessage(GetLoadSaveFailureText(), wxOK | wxICON_ERROR);
        EndProgress();
        return false;
    }
    if (loading) {
        // The progress is not ended after a successful load, because ApplyOpenUpdates still has
        // its reserved steps to take and ends it itself. A successful save has nothing to follow
        // and ends it here.
        GetCurrentNode().Set(kNodeCollection);
        PlayEventSound(wxS("DocLoad"));
    } else {
        PlayEventSound(wxS("DocSave"));
        EndProgress();
    }
    return true;
}

bool CTamDocCore::Store(CArchive& ar)
{
    const uint32_t total = GetItemTotal();
    BeginProgress(total);
    // The version byte comes first, since Load chooses the layout of everything after it from this
    // value. The four strings that follow complete the header, which ReadHeaderOnly can read
    // without touching the rest.
    ar.WriteByte(kDocFileVersion);
    ar.WriteString(GetComments());
    ar.WriteString(GetOwner());
    ar.WriteString(GetRootContainer()->GetName());
    ar.WriteString(GetPasswordText());
    ar.WriteDWord(total);
    ar.WriteByte(static_cast<uint8_t>(GetCurrentNodeKind()));
    ar.WriteByte(GetCurrentCollectionKind());
    // Load reads the parts in exactly this order. The chain stops at the first one that fails, and
    // the whole store then fails with it.
    if (!StoreContainers(ar) || !GetCurrencies().Serialize(ar) || !GetCountries().Serialize(ar) ||
        !GetQualities().Serialize(ar) || !GetContacts().Serialize(ar) || !GetFieldDefs().Serialize(ar))
        return false;
    ar.WriteString(GetItemNoun());
    ar.WriteString(GetItemNounPlural());
    ar.WriteString(GetStoredTitleTemplate());
    // Load takes these values back as three groups of five: images, links, attachments. The order
    // of GetSwitches therefore belongs to the file format.
    for (uint32_t value : GetSwitches())
        ar.WriteDWord(value);
    ar.WriteDWord(GetStatusesUsed());
    ar.WriteDWord(GetPricesUsed());
    ar.WriteString(GetWebUserName());
    ar.WriteString(GetWebPassword());
    return SerializeViewStates(ar);
}

bool CTamDocCore::Load(CArchive& ar, bool headerOnly)
{
    const uint8_t version = ar.ReadByte();
    // Versions outside 5 to 13 are refused before any property of the document is set from the
    // file.
    if (version < kDocFileOldestVersion || version > kDocFileVersion)
        return false;
    const wxString comments = ar.ReadString();
    const wxString owner = ar.ReadString();
    const wxString title = ar.ReadString();
    const wxString password = ar.ReadString();
    SetComments(comments);
    SetOwner(owner);
    SetPasswordText(password);
    if (headerOnly) {
        // A full load passes the title on to the container readers instead. Here they never run,
        // so the root container has to be named directly, and no progress has been started yet.
        GetRootContainer()->SetName(title);
        return true;
    }

    const uint32_t total = ar.ReadDWord();
    // six more steps for the updates that follow the opening
    BeginProgress(total + 6);
    ar.ReadByte(); // the node kind saved has no effect: a file always opens on the collection
    const CollectionKind kind = ar.ReadByte();
    // The kind must be set before the containers are read, because RecoverPartialLoad asks the
    // document for it when that reading fails.
    SetCurrentCollectionKind(kind);

    // Before version 12 a file holds just the root container; from 12 on it can hold several.
    const bool containersRead =
        version >= 12 ? LoadContainers(ar, title) : LoadRootContainer(ar, title);
    // A rescue is tried only from version 10 on; damage in the containers of an older file fails
    // the load outright.
    if (!containersRead) // the records that follow are not read
        return version >= 10 ? RecoverPartialLoad() : false;

    // A version 8 coin file has a currency list and a version 8 book file has none, so for the
    // latter the next bytes are already the countries. From version 9 on the list is present for
    // every kind.
    if ((version >= 9 || IsCurrencyKindOfOldFiles(kind)) && !GetCurrencies().Serialize(ar))
        return false;
    if (!GetCountries().Serialize(ar) || !GetQualities().Serialize(ar))
        return false;
    if (version >= 6 && !GetContacts().Serialize(ar))
        return false;

    if (version >= 8) {
        if (!GetFieldDefs().Serialize(ar))
            return false;
        SetItemNoun(ar.ReadString());
        SetItemNounPlural(ar.ReadString());
        SetTitleTemplate(ar.ReadString());
    } else {
        // Files before version 8 carry no field definitions, nouns or title template. Definitions
        // left from the collection's earlier state are dropped, and the nouns and the template
        // come from the defaults of the kind.
        GetFieldDefs().RemoveAll();
        SetItemNoun(MakeKindTitle(true, true, kind, this));
        SetItemNounPlural(MakeKindTitle(true, false, kind, this));
        SetTitleTemplate(GetDefaultTitleTemplate());
    }

    if (version >= 7) {
        // Version 7 brought ten values, five for images and then five for links. Version 11 put
        // five for attachments directly behind them, which is why these are read in a separate
        // step. Whatever the file lacks comes from the settings.
        for (int family : {kSwitchImages, kSwitchLinks}) {
            for (int target = 0; target < 5; ++target)
                SetSwitch(family, target, ar.ReadDWord());
        }
    } else {
        ReadSwitchesFromSettings(kSwitchImages);
        ReadSwitchesFromSettings(kSwitchLinks);
    }
    if (version >= 11) {
        for (int target = 0; target < 5; ++target)
            SetSwitch(kSwitchAttaches, target, ar.ReadDWord());
    } else {
        ReadSwitchesFromSettings(kSwitchAttaches);
    }
    // Each value is read only if the version has it, since one read too many would shift all that
    // follows. A version 10 file stores the statuses but not the prices, so the prices get the
    // default 1.
    SetStatusesUsed(version >= 10 ? ar.ReadDWord() : 1);
    SetPricesUsed(version >= 11 ? ar.ReadDWord() : 1);
    if (version >= 13) {
        SetWebUserName(ar.ReadString());
        SetWebPassword(ar.ReadString());
    }
    if (version >= 10 && !SerializeViewStates(ar))
        return false;

    SortReferenceLists();
    // This has to wait until both the collectibles and the field definitions are in place, because
    // it compares one with the other.
    RepairCustomFieldValues();
    return true;
}

void CTamDocCore::SortReferenceLists()
{
    SortEntriesByColumn(GetCurrencies(), kSortColumnOthers);
    SortEntriesByColumn(GetCountries(), kSortColumnOthers);
    SortEntriesByColumn(GetQualities(), kSortColumnQuality);
    SortEntriesByColumn(GetContacts(), kSortColumnOthers);
}

// Brings each collectible's field values in line with the definitions by position: value d belongs
// to definition d. Values beyond the last definition are left as they are. Returns the number of
// repairs, 0 if there are no definitions.
int CTamDocCore::RepairCustomFieldValues()
{
    const CFieldDefs& defs = GetFieldDefs();
    if (defs.IsEmpty())
        return 0;
    unsigned long repairs = 0;
    const CContainer* all = GetAllItems();
    for (size_t i = 0; i < all->GetCount(); ++i) {
        ICollectibleAccess* item = AsCollectible(all->GetAt(i));
        CFieldValues* values = item ? item->GetFieldValues() : nullptr;
        if (!values)
            continue;
        // Missing values are appended first, so the type loop below can index every definition. An
        // added value whose initial type differs from its definition is corrected there as well
        // and then counts as two repairs.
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
    if (repairs > 0) {
        AppHost().ShowMessage(
            wxString::Format(wxS("In collection document there was %lu fields with wrong type.\r\n"
                                 "All these fields are successfully repaired without any lost of your data.\r\n"
                                 "Just re-save your collection with VR 3.60 (current version) or higher."),
                             repairs),
            wxOK | wxICON_EXCLAMATION);
        SetModifiedFlag(true);
    }
    return static_cast<int>(repairs);
}

// Succeeds if at least one collectible was read. The lists behind the containers were never
// reached, so default entries, switches and field definitions take their place. m_recovered then
// makes LoadFile leave the document without a path and marked as modified.
bool CTamDocCore::RecoverPartialLoad()
{
    if (GetAllItems()->GetCount() == 0)
        return false;
    m_recovered = true;
    AddNewCollectionDefaults();
    ReadSwitchesFromSettings(kSwitchAttaches);
    SortReferenceLists();
    AppHost().ShowMessage(
        wxS("Note: Not all collectibles were loaded due to file corruption.\n"
            "We are strongly recommend you to save current collection with different filename (or just make back up).\n"
            "Also, you can contact Vandrel developers in order to recover your collection dat file.\n\n"
            "Web:\n\t") + kWebSite,
        wxOK | wxICON_ERROR);
    if (GetCurrentCollectionKind() != kKindCustom) {
        // the definitions the reset made for the kind open before have no place here
        GetFieldDefs().RemoveAll();
    } else {
        // The definitions were stored behind the damaged part, so their number is taken from the
        // first collectible of the root container. Three values give the text fields "Field1",
        // "Field2" and "Field3"; the names and types from the file are not restored. If there is
        // no such collectible, the present definitions stay.
        const CContainer* root = GetRootContainer();
        ICollectibleAccess* first = root->GetCount() > 0 ? AsCollectible(root->GetAt(0)) : nullptr;
        CFieldValues* values = first ? first->GetFieldValues() : nullptr;
        if (values) {
            CFieldDefs& defs = GetFieldDefs();
            defs.RemoveAll();
            for (size_t i = 0; i < values->GetCount(); ++i) {
                CFieldDef def(kFieldString, wxString::Format(wxS("Field%d"), static_cast<int>(i + 1)), wxString());
                def.MakeTag(static_cast<int>(i));
                defs.Add(def);
            }
        }
    }
    return true;
}

bool CTamDocCore::AddQualityGrade(const wxString& title, int points, const wxString& description)
{
    // The entry is handed to the list as a raw pointer and is not deleted here.
    auto* entry = new CQualityEntry();
    entry->SetTitle(title);
    entry->SetPoints(points);
    entry->GetCommentsRef().SetText(description);
    GetQualities().Add(entry);
    return true;
}

void CTamDocCore::AddNewCollectionDefaults()
{
    const CollectionKind kind = GetCurrentCollectionKind();
    if (LoadQualitiesIntoNewCollection()) {
        // the coin and banknote grades carry a paragraph from the string table, in grade order
        struct Grade { const char* title; int points; };
        static const Grade coin[] = {{"MS-70", 70}, {"MS-69", 69}, {"MS-68", 68}, {"MS-67", 67}, {"MS-66", 66},
                                     {"MS-65", 65}, {"MS-64", 64}, {"MS-63", 63}, {"MS-62", 62}, {"MS-61", 61},
                                     {"MS-60", 60}};
        static const Grade banknote[] = {{"Uncirculated", 50}, {"About Uncirculated", 45}, {"Extremely Fine", 40},
                                         {"Very Fine", 30},    {"Fine", 25},                {"Very Good", 20},
                                         {"Good", 15},         {"Fair", 10},                {"Poor", 5}};
        static const Grade other[] = {{"Extremely Fine", 70}, {"Very Fine", 60}, {"Fine", 50}, {"Very Good", 40},
                                      {"Good", 30},           {"Fair", 20},      {"Poor", 10}};
        static const char* const unspecified[] = {"coin", "banknote", "poster", "stamp",
                                                  "book", "disc",     "movie",  "medal"};
        // With a first id the descriptions run on from it, one per grade: for coins MS-70 takes
        // 14710 and MS-60, the eleventh, 14720. Adding, removing or reordering a grade therefore
        // shifts the texts of those behind it. An id of 0 means no descriptions.
        auto addAll = [this](const auto& grades, unsigned firstDescription) {
            unsigned id = firstDescription;
            for (const Grade& g : grades)
                AddQualityGrade(wxString::FromAscii(g.title), g.points,
                                firstDescription ? CLangString(id++).GetText() : wxString());
        };
        if (kind == kKindCoin)
            addAll(coin, kIdsCoinGradeDescriptions);
        else if (kind == kKindBanknote)
            addAll(banknote, kIdsBanknoteGradeDescriptions);
        else
            addAll(other, 0);
        wxString na;
        // The kind is the index into the eight words above, so a kind from 8 up gets the "N/A"
        // grade with an empty description.
        if (kind < 8)
            na = wxString::Format(wxS("Quality is unspecified for given %s."), unspecified[kind]);
        AddQualityGrade(wxS("N/A"), 0, na);
    }
    // IsSilent reports true while the default entries are added, and the update calls below are
    // passed true for the same reason.
    m_silent = true;
    if (HasCountries() && LoadCountriesIntoNewCollection())
        UpdateCountriesList(GetCountries(), kind, true);
    if (HasCurrencies() && LoadCurrenciesIntoNewCollection())
        UpdateCurrenciesList(GetCurrencies(), true);
    m_silent = false;
}


// --- opening

DocLoadResult CTamDocCore::LoadFile(const wxString& path, wxString* error)
{
    // The old collection goes before the new file is even opened, so a path that cannot be read
    // still leaves an empty document.
    DeleteContents();
    CFileBytes data;
    if (!data.Read(path)) {
        const wxString text = path + wxS("\n\nThe file does not exist or cannot be read.");
        AppHost().ShowMessage(text, wxOK | wxICON_ERROR);
        if (error)
            *error = wxS("cannot read ") + path;
        return DocLoadResult::Failed;
    }
    // Remembered so that a later StoreToBytes can reserve its buffer in one go.
    m_fileSizeHint = data.Size();
    CArchive ar(data.Data(), data.Size());
    // the items take several times the file's size
    const CBulkHeapScope bulkHeap(data.Size() * 4);
    if (!Serialize(ar)) {
        if (error)
            *error = wxS("damaged or not a collection document: ") + path;
        // never bound to the file: a later save cannot put a half-read collection over it
        m_pathName.clear();
        return DocLoadResult::Failed;
    }
    // Serialize also returns true for a rescued collection, so this flag is the only thing that
    // tells it from a complete load.
    if (m_recovered) {
        // the rescued part must not replace the damaged file without a new name
        m_pathName.clear();
        SetModifiedFlag(true);
        if (error)
            *error = wxS("damaged collection document, only some collectibles recovered: ") + path;
        return DocLoadResult::Recovered;
    }
    m_pathName = path;
    return DocLoadResult::Loaded;
}

DocLoadResult CTamDocCore::OpenFile(const wxString& path, wxString* error)
{
    const DocLoadResult result = LoadFile(path, error);
    // A recovered document gets the updates too; only a failed load skips them.
    if (result != DocLoadResult::Failed)
        ApplyOpenUpdates();
    return result;
}

ListUpdateReport CTamDocCore::RunUpdateCountriesList()
{
    // The document's silent flag is passed on to the update. A hint of 0 means there is nothing to
    // report, so the views are not called and the modified flag stays as it was.
    const ListUpdateReport report = UpdateCountriesList(GetCountries(), GetCurrentCollectionKind(), m_silent);
    if (report.hint != 0)
        UpdateViews(report.hint);
    return report;
}

ListUpdateReport CTamDocCore::RunUpdateCurrenciesList()
{
    const ListUpdateReport report = UpdateCurrenciesList(GetCurrencies(), m_silent);
    if (report.hint != 0)
        UpdateViews(report.hint);
    return report;
}

// Calls StepProgress exactly six times, whichever updates the settings turn on, to match the six
// steps Load adds to the item total. A new update with its own step needs that number raised too.
void CTamDocCore::ApplyOpenUpdates()
{
    const CollectionKind kind = GetCurrentCollectionKind();
    m_silent = true;
    if (AddCountriesOnOpen())
        UpdateCountriesList(GetCountries(), kind, true);
    StepProgress();
    if (HasCurrencies() && AddCurrenciesOnOpen())
        UpdateCurrenciesList(GetCurrencies(), true);
    StepProgress();
    // Silence covers only the two list updates above, which add entries; the remaining updates run
    // with it off.
    m_silent = false;
    if (UpdateCountriesOnOpen())
        UpdateCountriesFromTable();
    StepProgress();
    if (UpdateCurrenciesOnOpen())
        FillCurrencyNameOrigins();
    StepProgress();
    if (AppendContactsOnOpen())
        AddDonatorContacts();
    StepProgress();
    StepProgress();
    GetCurrentNode().Set(kNodeCollection);
    EndProgress();
}

void CTamDocCore::UpdateCountriesFromTable()
{
    CCountryList& countries = GetCountries();
    if (countries.IsEmpty())
        return;
    const CollectionKind kind = GetCurrentCollectionKind();
    const bool money = kind == kKindCoin || kind == kKindBanknote;
    for (int i = 0; i < GetBuiltInCountryCount(); ++i) {
        const wxString name = GetBuiltInCountryName(i);
        if (name.empty())
            continue;
        // Only countries already in the collection are changed. Table rows without a name and
        // countries the user does not keep are passed over, so nothing is added here. Dates
        // entered by hand for a country found in the table are overwritten.
        CCountryEntry* country = countries.FindByName(name);
        if (!country)
            continue;
        country->SetExists(GetBuiltInCountryExists(i));
        country->SetFromYear(GetBuiltInCountryFromYear(i));
        country->SetToYear(GetBuiltInCountryToYear(i));
        if (money)
            country->AddNationalBankLink(GetBuiltInCountryBankUrl(i), GetBuiltInCountryBankName(i));
    }
    AddDefaultPostLinks(countries, kind);
    AddDefaultMintLinks(countries, kind);
    AddDefaultPrinterLinks(countries, kind);
}

bool CTamDocCore::FillCurrencyNameOrigins()
{
    CCurrencyList& currencies = GetCurrencies();
    bool changed = false;
    for (int i = 0; i < GetBuiltInCurrencyCount(); ++i) {
        const wxString name = GetBuiltInCurrencyName(i);
        if (name.empty())
            continue;
        CCurrencyEntry* currency = currencies.FindEntryByName(name);
        const wxString origin = currency ? GetBuiltInCurrencyNameOrigin(i) : wxString();
        // An origin text already present is kept, so a second run finds nothing to do for that
        // currency and does not mark the document modified again.
        if (!currency || origin.empty() || !currency->GetNameOrigin().empty())
            continue;
        currency->SetNameOrigin(origin);
        changed = true;
    }
    if (changed)
        SetModifiedFlag(true);
    return changed;
}

bool CTamDocCore::AddDonatorContacts()
{
    const size_t before = GetContacts().GetCount();
    const CContainer* all = GetAllItems();
    for (size_t i = 0; i < all->GetCount(); ++i) {
        if (const IReferenceTexts* texts = AsReferenceTexts(all->GetAt(i)))
            GetOrAddContact(texts->GetReferenceText(ReferenceField::Donator));
    }
    // Additions are recognised by the count alone. If it has not grown, the sorting and the
    // modified flag are skipped.
    if (GetContacts().GetCount() == before)
        return false;
    SortEntriesByColumn(GetContacts(), kSortColumnOthers);
    SetModifiedFlag(true);
    return true;
}

// Tries the first 64 KB and reads the whole file only when the header runs past them. Each attempt
// parses into a fresh temporary document, so no open collection is affected.
bool CTamDocCore::ReadHeaderOnly(const wxString& path, CDocHeader& header)
{
    std::FILE* file = std::fopen(NativePath(path).c_str(), "rb");
    if (!file)
        return false;
    std::vector<uint8_t> data(kHeaderProbeBytes);
    data.resize(std::fread(data.data(), 1, data.size(), file));
    // A short read means the probe already holds the entire file, so running out of data is then
    // final. A file of exactly 65536 bytes counts as longer and is read again, which costs time
    // but gives the same answer.
    const bool whole = data.size() < kHeaderProbeBytes;
    std::fclose(file);
    auto read = [&header](const void* bytes, size_t size) {
        CArchive ar(bytes, size);
        CTamDocCore doc;
        header.version = size > 0 ? *static_cast<const uint8_t*>(bytes) : 0;
        // A version that is not supported returns false without an exception, so the second, full
        // read is not tried for it.
        if (!doc.SerializeContents(ar, true))
            return false;
        header.comments = doc.GetComments();
        header.owner = doc.GetOwner();
        header.title = doc.GetRootContainer()->GetName();
        header.passwordText = doc.GetPasswordText();
        return true;
    };
    try {
        return read(data.data(), data.size());
    } catch (const CArchiveException&) {
        if (whole)
            return false;
    }
    // a header longer than the probe: the whole file
    std::string all;
    if (!ReadWholeFile(path, all))
        return false;
    try {
        return read(all.data(), all.size());
    } catch (const CArchiveException&) {
        return false;
    }
}

// --- saving

bool CTamDocCore::StoreToBytes(std::vector<uint8_t>& bytes)
{
    CArchive ar;
    // room for about the file last read or written, so the buffer seldom grows by copying
    if (m_fileSizeHint)
        ar.Reserve(m_fileSizeHint + m_fileSizeHint / 16 + 4096);
    if (!Serialize(ar))
        return false;
    bytes = ar.TakeBytes();
    m_fileSizeHint = bytes.size();
    return true;
}

bool CTamDocCore::WriteBackup(wxString* error)
{
    // The backup is taken from the path the document is bound to now, not from the target of the
    // save. Saving under a new name thus copies the previous file, and a document never saved has
    // nothing to copy.
    if (!CreateBackupOnSave() || m_pathName.empty())
        return true;
    std::string previous;
    // an unreadable or empty old file gives no backup; the save goes on
    if (!ReadWholeFile(m_pathName, previous) || previous.empty())
        return true;
    const wxString backup = m_pathName + wxS(".bak");
    wxString why;
    if (WriteFileAtomically(backup, previous, &why))
        return true;
    const wxString text = wxString::Format(wxS("Unable to write the backup file %s."), backup) +
                          (why.empty() ? wxString() : wxS("\n") + why);
    AppHost().ShowMessage(text, wxOK | wxICON_ERROR);
    if (error)
        *error = text;
    // A backup that was asked for but cannot be written returns false, and SaveFile then gives up
    // before it replaces the target.
    return false;
}

bool CTamDocCore::SaveFile(const wxString& path, wxString* error)
{
    // Must come before the records are written, so that what the hook contributes to the document
    // is part of this save.
    OnBeforeSave();
    // The records go straight into a temporary file beside the target, which replaces the
    // target only after the backup; without a temporary file the bytes are gathered in memory
    // and the write reports why it fails.
    CAtomicFileWriter file;
    std::vector<uint8_t> bytes;
    if (file.Open(path)) {
        CArchive ar([&file](const uint8_t* data, size_t size) { file.Write(data, size); });
        if (!Serialize(ar)) {
            if (error)
                *error = wxS("the collection could not be stored");
            return false;
        }
        // Passes what the archive still buffers to the temporary file. It has to happen before
        // Commit, or the end of the collection could be missing from the file.
        ar.Flush();
        m_fileSizeHint = ar.Position();
    } else if (!StoreToBytes(bytes)) {
        if (error)
            *error = wxS("the collection could not be stored");
        return false;
    }
    if (!WriteBackup(error))
        return false;
    wxString why;
    // An open writer already holds the records and only has to be committed; otherwise the bytes
    // gathered in memory are written now.
    const bool written =
        file.IsOpen() ? file.Commit(&why)
                      : WriteFileAtomically(
                            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why);
    if (!written) {
        const wxString text = CLangString(kIdsFailedToSave).GetText() + (why.empty() ? wxString() : wxS("\n") + why);
        AppHost().ShowMessage(text, wxOK | wxICON_ERROR);
        if (error)
            *error = text;
        return false;
    }
    // Path and flag change only after the file is in place, so each failure above leaves the
    // document bound to its former path and still modified.
    m_pathName = path;
    SetModifiedFlag(false);
    return true;
}

// --- notifier

void CTamDocCore::UpdateViews(int hint)
{
    switch (GetHintEffect(hint)) {
    case HintEffect::SetModified:
        if (hint == 131) { // the root container may have a new name; statistics follow the flags
            OnTitleChanged();
            RebuildStatisticsItems();
        }
        // The flag is set before the hint goes out, so the views already see the document as
        // modified when they react.
        SetModifiedFlag(true);
        break;
    case HintEffect::ClearModified:
        SetModifiedFlag(false);
        break;
    case HintEffect::None:
        break;
    }
    SendHintToViews(hint);
}

void CTamDocCore::SetModifiedFlag(bool modified)
{
    if (modified == m_modified)
        return;
    // Stored before the notification, so a handler that asks IsModified gets the new value.
    m_modified = modified;
    OnModifiedFlagChanged();
}

void CTamDocCore::ChangeView(NodeKind kind, bool notify)
{
    if (m_busy || kind == GetCurrentNodeKind())
        return;
    GetCurrentNode().Set(kind);
    if (notify)
        UpdateViews(201);
    PlayEventSound(wxS("ChangeView"));
}

// --- current container

int CTamDocCore::GetCurrentContainerIndex() const
{
    const int node = GetCurrentNodeKind();
    // With one container the root is the only choice, whatever node is selected.
    if (GetContainerCount() <= 1 || node < kNodeFirstContainer || node > kNodeLastContainer)
        return 0;
    // Index 0 is the root, so node 43 is container 1 and node 45 container 3. If only three
    // containers exist, their indexes end at 2 and node 45 falls back to the root.
    const int index = node - kNodeFirstContainer + 1;
    return index < GetContainerCount() ? index : 0;
}

CContainer* CTamDocCore::GetCurrentContainer()
{
    const int index = GetCurrentContainerIndex();
    return index == 0 ? GetRootContainer() : GetContainer(index);
}

CContainer* CTamDocCore::FindItemContainer(const CCatalogItem* item)
{
    // The search starts with the root at index 0 and takes the first match. The fallback can be a
    // container that does not hold the item, so a result is no proof that it does.
    if (GetContainerCount() > 1) {
        for (int i = 0; i < GetContainerCount(); ++i) {
            CContainer* container = GetContainer(i);
            if (container && container->Find(item) >= 0)
                return container;
        }
    }
    return GetCurrentContainer();
}

int CTamDocCore::GetViewSettingsIndex() const { return GetCurrentCollectionKind() * 43 + GetCurrentNodeKind(); }

// --- progress

void CTamDocCore::BeginProgress(uint32_t steps) { AppHost().BeginProgress(steps); }

void CTamDocCore::StepProgress(int delayMs) { AppHost().StepProgress(delayMs); }

void CTamDocCore::OffsetProgress(uint32_t amount, int delayMs) { AppHost().OffsetProgress(amount, delayMs); }

void CTamDocCore::EndProgress() { AppHost().EndProgress(); }

} // namespace vr
