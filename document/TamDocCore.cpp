/*
 * Holds an open collection together with its file binding, modified flag and current tree node,
 * with no window code of its own. Loading empties the document, reads the file and binds the path
 * only after a full read; OpenFile then brings the reference lists up to date as the settings ask.
 * Changes are announced through UpdateViews, which sets the modified flag according to the hint
 * and then passes the hint on. The current node also decides which container new collectibles go
 * into.
 */
#include "document/TamDocCore.h"

#include "document/DocSettings.h"
#include "base/AppContext.h"
#include "base/EventSounds.h"
#include "base/LangString.h"
#include "model/BuiltInTables.h"
#include "model/CollectibleAccess.h"
#include "model/Container.h"
#include "model/ModelSettings.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceUpdates.h"

#include <memory>
#include <string_view>
#include <unordered_set>

namespace vr {

namespace {


} // namespace

// A hint not listed here leaves the modified flag alone, as NodeChanged does. A new hint that
// stands for changed data must be added to the first group, or the document will not count as
// modified through it.
HintEffect GetHintEffect(UpdateHint hint)
{
    switch (hint) {
    case UpdateHint::ItemAdded: // collectible or reference entry
    case UpdateHint::ItemDeleted:
    case UpdateHint::UnusedCountriesRemoved:
    case UpdateHint::UnusedCurrenciesRemoved:
    case UpdateHint::CountriesUpdated: // from the built-in table
    case UpdateHint::CurrenciesUpdated:
    case UpdateHint::ContainerAdded:
    case UpdateHint::ContainerChanged:
    case UpdateHint::ContainerDeleted:
    case UpdateHint::ItemsMoved:
    case UpdateHint::ItemChanged:
    case UpdateHint::OptionsApplied:
    case UpdateHint::ModifiedChanged:
        return HintEffect::SetModified;
    case UpdateHint::Closing:
        return HintEffect::ClearModified;
    default:
        return HintEffect::None;
    }
}

wxString ProposedSaveName(const wxString& title, const wxString& extension, const wxString& fallback)
{
    wxString name = title;
    // Cuts at the first blank or special character: "Euro coins" with extension "tam" gives
    // "Euro.tam". A title that begins with such a character leaves nothing, and the fallback name
    // is used.
    const size_t cut = name.find_first_of(wxS(" #%;/\\"));
    if (cut != wxString::npos)
        name.Truncate(cut);
    if (name.empty())
        name = fallback;
    if (!extension.empty())
        name << wxS('.') << extension;
    return name;
}

CTamDocCore::CTamDocCore() = default;
CTamDocCore::~CTamDocCore() = default;

void CTamDocCore::CDocumentData::Reset()
{
    // The view state holds the current node, which can stand for a container by its number, so it
    // is reset together with the containers it refers to.
    m_doc.m_view.Reset();
    CCollectionData::Reset();
}

bool CTamDocCore::CDocumentData::DeleteContainer(int index)
{
    if (!CCollectionData::DeleteContainer(index))
        return false;
    // Told after the removal, so the count passed on is the one without the deleted container; a
    // failed deletion leaves the view state as it was.
    m_doc.m_view.OnContainerDeleted(index, GetContainerCount());
    return true;
}

void CTamDocCore::DeleteContents()
{
    m_collection.Reset();
    m_pathName.clear();
    // With no stamped path, WasFileChangedElsewhere answers false until the next full load or
    // save.
    m_stampPath.clear();
    m_format.ForgetRecovery();
    SetModifiedFlag(false);
}

bool CTamDocCore::AddQualityGrade(const wxString& title, int points, const wxString& description)
{
    // Handed over to the quality list; nothing here deletes it.
    auto* entry = new CQualityEntry();
    entry->SetTitle(title);
    entry->SetPoints(points);
    entry->GetCommentsRef().SetText(description);
    m_collection.GetQualities().Add(entry);
    return true;
}

void CTamDocCore::AddNewCollectionDefaults()
{
    const CollectionKind kind = m_collection.GetCollectionKind();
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
        // Indexed by the collection kind, so the words must stay in the order of the kinds'
        // values.
        static const char* const unspecified[] = {"coin", "banknote", "poster", "stamp",
                                                  "book", "disc",     "movie",  "medal"};
        auto addAll = [this](const auto& grades, unsigned firstDescription) {
            // The text ids run on without gaps from the first: "MS-70" takes the first coin id and
            // "MS-60", the eleventh grade, the first plus 10. A grade inserted in the table
            // without a matching text would shift the descriptions of those after it. A first id
            // of 0 means that the grades get no description.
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
        // Guards the eight-word table; a kind from 8 up still gets the "N/A" grade, but with an
        // empty description.
        if (kind < 8)
            na = wxString::Format(wxS("Quality is unspecified for given %s."), unspecified[kind]);
        AddQualityGrade(wxS("N/A"), 0, na);
    }
    // RunUpdateCountriesList and RunUpdateCurrenciesList pass this flag on, so it must be set back
    // once the lists are filled, or later updates asked for by the user would run silently.
    m_silent = true;
    if (m_collection.HasCountries() && LoadCountriesIntoNewCollection())
        UpdateCountriesList(m_collection.GetCountries(), kind, true);
    if (m_collection.HasCurrencies() && LoadCurrenciesIntoNewCollection())
        UpdateCurrenciesList(m_collection.GetCurrencies(), true);
    m_silent = false;
}


// --- opening

DocLoadResult CTamDocCore::LoadFile(const wxString& path, CUserMessage* message)
{
    // The former content goes before the read, so a failed load does not bring it back.
    DeleteContents();
    // taken before the read: a change while it reads counts as one made elsewhere
    const CFileStamp before = CFileStamp::Of(path);
    m_stampPath.clear();
    const DocLoadResult result = m_format.LoadFile(path, message);
    switch (result) {
    case DocLoadResult::Failed:
        // never bound to the file: a later save cannot put a half-read collection over it
        m_pathName.clear();
        break;
    case DocLoadResult::Recovered:
        // the rescued part must not replace the damaged file without a new name
        m_pathName.clear();
        SetModifiedFlag(true);
        break;
    case DocLoadResult::Loaded:
        m_pathName = path;
        m_stampPath = path;
        m_stamp = before;
        break;
    }
    return result;
}

// The hook runs between reading and updating, so it sees the collection before the open updates
// touch it. A recovered file gets those updates as well; after a failure they are skipped.
DocLoadResult CTamDocCore::OpenFile(const wxString& path, const LoadedHook& loaded)
{
    CUserMessage message;
    const DocLoadResult result = LoadFile(path, &message);
    if (loaded)
        loaded(result, message);
    if (result != DocLoadResult::Failed)
        ApplyOpenUpdates();
    return result;
}

ListUpdateReport CTamDocCore::RunUpdateCountriesList(const AskUser& ask)
{
    const ListUpdateReport report = UpdateCountriesList(m_collection.GetCountries(), m_collection.GetCollectionKind(), m_silent, ask);
    // The report carries a hint only in some outcomes; without one the views are not told and the
    // modified flag stays as it is.
    if (report.hint)
        UpdateViews(*report.hint);
    return report;
}

ListUpdateReport CTamDocCore::RunUpdateCurrenciesList(const AskUser& ask)
{
    const ListUpdateReport report = UpdateCurrenciesList(m_collection.GetCurrencies(), m_silent, ask);
    if (report.hint)
        UpdateViews(*report.hint);
    return report;
}

void CTamDocCore::ApplyOpenUpdates()
{
    const CollectionKind kind = m_collection.GetCollectionKind();
    m_silent = true;
    // New countries are added before UpdateCountriesFromTable runs, because that step looks
    // countries up by name and so fills in the added ones too.
    if (AddCountriesOnOpen())
        UpdateCountriesList(m_collection.GetCountries(), kind, true);
    // The steps are counted whether or not the setting before them is on, so the progress display
    // gets the same six steps on each open.
    StepProgress();
    if (m_collection.HasCurrencies() && AddCurrenciesOnOpen())
        UpdateCurrenciesList(m_collection.GetCurrencies(), true);
    StepProgress();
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
    // Set directly and not through ChangeView, so opening a file sends no NodeChanged hint and
    // plays no sound.
    m_view.GetCurrentNode().Set(kNodeCollection);
    EndProgress();
}

void CTamDocCore::ResolveCountryFlags()
{
    for (CCountryEntry* country : m_collection.GetCountries())
        country->ResolveFlagIndex();
    // One refresh after the loop, when the flags of the whole list are resolved.
    RefreshViews();
}

// Overwrites the existence mark and the years of the countries whose names are in the built-in
// table, values entered by hand included. Countries under other names keep theirs, and no country
// is added here.
void CTamDocCore::UpdateCountriesFromTable()
{
    CCountryList& countries = m_collection.GetCountries();
    if (countries.IsEmpty())
        return;
    const CollectionKind kind = m_collection.GetCollectionKind();
    const bool money = kind == kKindCoin || kind == kKindBanknote;
    for (int i = 0; i < GetBuiltInCountryCount(); ++i) {
        const wxString name = GetBuiltInCountryName(i);
        if (name.empty())
            continue;
        CCountryEntry* country = countries.FindByName(name);
        if (!country)
            continue;
        country->SetExists(GetBuiltInCountryExists(i));
        country->SetFromYear(GetBuiltInCountryFromYear(i));
        country->SetToYear(GetBuiltInCountryToYear(i));
        // Bank links are added for coin and banknote collections only; the three link calls after
        // the loop get the kind and run for other collections too.
        if (money)
            country->AddNationalBankLink(GetBuiltInCountryBankUrl(i), GetBuiltInCountryBankName(i));
    }
    AddDefaultPostLinks(countries, kind);
    AddDefaultMintLinks(countries, kind);
    AddDefaultPrinterLinks(countries, kind);
}

bool CTamDocCore::FillCurrencyNameOrigins()
{
    CCurrencyList& currencies = m_collection.GetCurrencies();
    bool changed = false;
    for (int i = 0; i < GetBuiltInCurrencyCount(); ++i) {
        const wxString name = GetBuiltInCurrencyName(i);
        if (name.empty())
            continue;
        CCurrencyEntry* currency = currencies.FindEntryByName(name);
        const wxString origin = currency ? GetBuiltInCurrencyNameOrigin(i) : wxString();
        // An origin already present is kept, so a text written by the user is not replaced, and a
        // second run over the same list changes nothing.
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
    const size_t before = m_collection.GetContacts().GetCount();
    const CContainer* all = m_collection.GetAllItems();
    // Most collectibles share a few donors: each stored name is looked up once, with no wxString
    // built for the repeats and the empty ones.
    std::unordered_set<std::string_view> seen;
    for (size_t i = 0; i < all->GetCount(); ++i) {
        const IReferenceTexts* texts = AsReferenceTexts(all->GetAt(i));
        if (!texts)
            continue;
        if (const CText* stored = texts->GetStoredReferenceText(ReferenceField::Donator)) {
            // The insertion succeeds just the first time a name is met: a donor stored with 500
            // collectibles leads to one contact lookup.
            if (!stored->empty() && seen.insert(stored->Utf8()).second)
                m_collection.GetOrAddContact(stored->Str());
        } else {
            // Without a stored text the name is fetched as a string of its own, which could not be
            // kept as a view, so it goes to the contact lookup each time.
            m_collection.GetOrAddContact(texts->GetReferenceText(ReferenceField::Donator));
        }
    }
    // Names already known add no entry, so an unchanged count means there is nothing to sort and
    // nothing to save.
    if (m_collection.GetContacts().GetCount() == before)
        return false;
    SortEntriesByColumn(m_collection.GetContacts(), kSortColumnOthers);
    SetModifiedFlag(true);
    return true;
}

// --- new collectibles

CCatalogItem* CTamDocCore::AddNewCollectible(bool* createFailed)
{
    std::unique_ptr<CCatalogItem> item(m_collection.CreateCollectible());
    // Tells the caller apart a collectible that could not be created from an edit that was not
    // confirmed, since both return null.
    if (createFailed)
        *createFailed = !item;
    // Until it is released below, the new item belongs to the unique_ptr, so leaving here or for
    // want of a container deletes it.
    if (!item || !item->Edit(true, false, false, false, nullptr))
        return nullptr;
    CContainer* container = GetCurrentContainer();
    if (!container)
        return nullptr;
    CCatalogItem* added = item.release();
    container->AddItem(added);
    // The flat and statistics lists are rebuilt before the hint goes out, so views that answer it
    // find the new collectible in them.
    m_collection.RebuildAllItems();
    m_collection.RebuildStatisticsItems();
    if (AddNewContactOnNewDonator())
        if (const IReferenceTexts* texts = AsReferenceTexts(added))
            m_collection.GetOrAddContact(texts->GetReferenceText(ReferenceField::Donator));
    UpdateViews(UpdateHint::ItemAdded);
    return added;
}

// --- saving

bool CTamDocCore::SaveFile(const wxString& path, CUserMessage* error)
{
    OnBeforeSave();
    // A failed save returns before path, stamp and modified flag are touched, so the document
    // stays bound to its former file and its changes still count as unsaved.
    if (!m_format.SaveFile(path, m_pathName, error))
        return false;
    m_pathName = path;
    m_stampPath = path;
    // Taken after the write, so that the document's own save does not look like a change made
    // elsewhere.
    m_stamp = CFileStamp::Of(path);
    SetModifiedFlag(false);
    return true;
}

bool CTamDocCore::WasFileChangedElsewhere(const wxString& path) const
{
    // Only the file last fully loaded or saved can be judged, because the stamp belongs to it; a
    // save under another name gives false.
    if (path.empty() || path != m_stampPath)
        return false;
    const CFileStamp now = CFileStamp::Of(path);
    // A file that has since been deleted does not count as changed.
    return now.exists && now != m_stamp;
}

// --- notifier

void CTamDocCore::UpdateViews(UpdateHint hint)
{
    switch (GetHintEffect(hint)) {
    case HintEffect::SetModified:
        // the root container may have a new name; statistics follow the flags
        if (hint == UpdateHint::ContainerChanged) {
            OnTitleChanged();
            m_collection.RebuildStatisticsItems();
        }
        SetModifiedFlag(true);
        break;
    case HintEffect::ClearModified:
        SetModifiedFlag(false);
        break;
    case HintEffect::None:
        break;
    }
    // The hint goes out last, so a view that asks for the modified flag or the statistics while
    // handling it gets the new state.
    SendHintToViews(hint);
}

void CTamDocCore::SetModifiedFlag(bool modified)
{
    // The notification is sent on a real change alone; repeated edits of a modified document do
    // not cause it again.
    if (modified == m_modified)
        return;
    m_modified = modified;
    OnModifiedFlagChanged();
}

void CTamDocCore::ChangeView(NodeKind kind, bool notify)
{
    // Choosing the node already shown does nothing, so neither the hint nor the sound is repeated.
    if (m_busy || kind == GetCurrentNodeKind())
        return;
    m_view.GetCurrentNode().Set(kind);
    if (notify)
        UpdateViews(UpdateHint::NodeChanged);
    PlayEventSound(wxS("ChangeView"));
}

// --- current container

int CTamDocCore::GetCurrentContainerIndex() const
{
    const int node = GetCurrentNodeKind();
    if (m_collection.GetContainerCount() <= 1 || node < kNodeFirstContainer || node > kNodeLastContainer)
        return 0;
    // Index 0 stands for the root container, so the first container node maps to 1. With 3
    // containers the first two container nodes give 1 and 2; the third would give 3, which does
    // not exist, and falls back to 0.
    const int index = node - kNodeFirstContainer + 1;
    return index < m_collection.GetContainerCount() ? index : 0;
}

CContainer* CTamDocCore::GetCurrentContainer()
{
    const int index = GetCurrentContainerIndex();
    return index == 0 ? m_collection.GetRootContainer() : m_collection.GetContainer(index);
}

CContainer* CTamDocCore::FindItemContainer(const CCatalogItem* item)
{
    if (m_collection.GetContainerCount() > 1) {
        for (int i = 0; i < m_collection.GetContainerCount(); ++i) {
            CContainer* container = m_collection.GetContainer(i);
            if (container && container->Find(item) >= 0)
                return container;
        }
    }
    // Reached with a single container or when no container holds the item, so the result is not
    // proof that the item is in it.
    return GetCurrentContainer();
}

// Sets 43 places aside for each collection kind: kind 2 with node 5 gives 91. Node values must
// stay below 43, or the settings of one kind would run into those of the next.
int CTamDocCore::GetViewSettingsIndex() const { return m_collection.GetCollectionKind() * 43 + GetCurrentNodeKind(); }

// --- progress

void CTamDocCore::BeginProgress(uint32_t steps) { AppHost().BeginProgress(steps); }

void CTamDocCore::StepProgress(int delayMs) { AppHost().StepProgress(delayMs); }

void CTamDocCore::OffsetProgress(uint32_t amount, int delayMs) { AppHost().OffsetProgress(amount, delayMs); }

void CTamDocCore::EndProgress() { AppHost().EndProgress(); }

} // namespace vr
