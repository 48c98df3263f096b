/*
 * Holds a container of catalogue items: it stores and loads them as a versioned record, copies,
 * replaces and imports them, and answers searches, statistics and picture queries over them. New
 * items come from CreateItem, which asks the owning collection for the right kind, and stay
 * outside the list until they are filled successfully. Copying an item and replacing it from XML
 * reuse the item's own Serialize, so both follow the stored format. Where an owning container
 * gives up an item, it first has the collection drop or redirect its references and only then
 * destroys the item. Most statistics pass small getters to the shared templates at the top, while
 * the synchronisation code builds its XML in memory from the container's header, an item's
 * structure and the given records.
 */
#include "model/Container.h"

#include "base/Archive.h"
#include "base/BulkHeap.h"
#include "base/ExportOptions.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/RunTogether.h"
#include "base/SettingsStore.h"
#include "base/TextSink.h"
#include "base/XmlWriter.h"
#include "model/CatalogItem.h"
#include "model/CollectibleAccess.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionKind.h"
#include "model/ItemDate.h"
#include "model/ItemImages.h"
#include "model/SubmitRecord.h"

#include <wx/defs.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace vr {

namespace {

// Serialize writes this number and Load accepts 1 up to it. A new stored field needs a higher
// number and its own version test in Load, or older records are read out of step.
constexpr uint8_t kContainerVersion = 6;
// Import preview columns carry placeholder ids the import dialog gives meaning to.
constexpr int kFirstPreviewColumn = 31000;
constexpr int kLastPreviewColumn = 31499;
// Smallest records, for checking counts read from a file against the bytes left.
constexpr size_t kMinItemRecord = 1;

// Calls fn for the items that AsCollectible recognises and passes over the others, so the
// statistics built on it can cover fewer items than GetCount reports.
template <typename Fn>
void ForEachCollectible(const CItemList& list, Fn fn)
{
    for (const CCatalogItem* item : list)
        if (const ICollectibleAccess* c = AsCollectible(item))
            fn(*c);
}

// Maximum or minimum of a float field: the first item's value, then the greater (smaller);
// -1 without items.
template <typename Get>
float Extreme(const CItemList& list, Get get, bool greatest)
{
    // An empty optional marks "nothing seen yet", so the first value is taken whatever its sign.
    // For 5, 2 and 9 the result is 9 with greatest set and 2 without.
    std::optional<float> result;
    ForEachCollectible(list, [&](const ICollectibleAccess& c) {
        const float v = get(c);
        if (!result || (greatest ? v > *result : v < *result))
            result = v;
    });
    return result ? *result : -1.0f;
}

// The smallest value strictly above the given one, or -1 when there is none. Feeding each result
// back in walks the distinct values in rising order: with 1, 2, 2 and 5, starting from 1 gives 2,
// then 5, then -1.
template <typename Get>
float NextAbove(const CItemList& list, Get get, float value)
{
    std::optional<float> result;
    ForEachCollectible(list, [&](const ICollectibleAccess& c) {
        const float v = get(c);
        if (v > value && (!result || v < *result))
            result = v;
    });
    return result ? *result : -1.0f;
}

template <typename Pred>
int CountIf(const CItemList& list, Pred pred)
{
    int n = 0;
    ForEachCollectible(list, [&](const ICollectibleAccess& c) {
        if (pred(c))
            ++n;
    });
    return n;
}

// Collectibles that name a reference entry, compared exactly.
int CountNaming(const CItemList& list, ReferenceField field, const wxString& name)
{
    // An empty name is no special case: it counts the items whose text for that field is empty.
    int n = 0;
    for (const CCatalogItem* item : list)
        if (const IReferenceTexts* texts = AsReferenceTexts(item))
            n += texts->GetReferenceText(field) == name ? 1 : 0;
    return n;
}

// Face values are compared as 4-byte floats, so every value the queries return finds its items.
float NominalOf(const ICollectibleAccess& c) { return static_cast<float>(c.GetNominal()); }
float PriceOf(const ICollectibleAccess& c) { return c.GetPrice(); }
float CatalogPriceOf(const ICollectibleAccess& c) { return c.GetCatalogPrice(); }

} // namespace

CContainer::CContainer() : CItemList(true) {}

// With false the container only refers to its items, and DestroyAllItems leaves them alone.
CContainer::CContainer(bool owning) : CItemList(owning) {}

// When an owning container still holds items, this calls into m_owner, so the owner has to outlive
// it or be detached first.
CContainer::~CContainer()
{
    DestroyAllItems();
}

void CContainer::SetDefaultTitle()
{
    m_name = CLangString(kIdsDefaultCollectionTitle).GetText();
}

void CContainer::DestroyAllItems()
{
    // A container that does not own its items returns here with its list still filled.
    if (!IsOwning() || IsEmpty())
        return;
    // The pointers are copied out because RemoveAll empties the list before the items are
    // destroyed. The order matters: the owner forgets the items, the list lets go of them, and
    // only then do they die, so neither is left pointing at a destroyed item.
    std::vector<CCatalogItem*> items(begin(), end());
    if (m_owner)
        m_owner->ForgetItems(items);
    RemoveAll();
    for (CCatalogItem* item : items)
        DestroyCatalogItem(item);
}

// The base reset also runs for a container that does not own its items, where DestroyAllItems does
// nothing.
void CContainer::Reset()
{
    DestroyAllItems();
    CItemList::Reset();
}

bool CContainer::DeleteItem(CCatalogItem* item)
{
    if (Find(item) < 0)
        return false;
    // The owner is told before Remove, as in DestroyAllItems, so that it drops its references
    // while the pointer is still good.
    if (IsOwning() && item && m_owner) {
        CCatalogItem* const one[] = {item};
        m_owner->ForgetItems(one);
    }
    return Remove(item, true);
}

// Makes an item without adding it: the caller must Add it or destroy it. A collection passed in
// takes precedence over m_owner, and with neither the item is a plain coin.
CCatalogItem* CContainer::CreateItem(IContainerOwner* collection) const
{
    if (!collection)
        collection = m_owner;
    if (collection)
        return collection->CreateCollectible();
    return CreateCollectible(kKindCoin, nullptr);
}

// --- record

bool CContainer::Serialize(CArchive& ar, IContainerOwner* collection)
{
    // Damaged input becomes a false result here, and items read before the damage stay in the
    // container. Exceptions raised while writing are not caught and reach the caller.
    if (ar.IsLoading()) {
        try {
            return Load(ar, collection);
        } catch (const CArchiveException&) {
            return false;
        }
    }
    ar.WriteCount(0); // the legacy list, always empty
    ar.WriteByte(kContainerVersion);
    if (!CCustomFieldSettings::Serialize(ar))
        return false;
    ar.WriteString(m_name);
    ar.WriteString(m_altTitle);
    ar.WriteByte(static_cast<uint8_t>(m_kind));
    ar.WriteDWord(m_useInStatistics);
    if (!m_webId.Serialize(ar))
        return false;
    // Null entries are left out of both the count and the loop that writes the items. The two
    // tests must agree: three entries with one null write the count 2 and two records, and any
    // other count would make Load read past or stop short of the items.
    uint32_t count = 0;
    for (const CCatalogItem* item : *this)
        count += item ? 1 : 0;
    ar.WriteDWord(count);
    for (CCatalogItem* item : *this)
        if (item && !item->Serialize(ar))
            return false;
    return true;
}

// The header grew with the versions. In version 1 the item count follows the version byte
// directly, and version 2 puts the titles between them. Version 3 has the custom field settings
// instead, 4 adds name, alternative title and kind, 5 the statistics flag and 6 the web id. The
// reads must keep this order, which is also the order Serialize writes.
bool CContainer::Load(CArchive& ar, IContainerOwner* collection)
{
    // the legacy list: 4-byte values nothing uses
    const uint32_t legacy = ar.ReadCount();
    ar.CheckCount(legacy, 4);
    for (uint32_t i = 0; i < legacy; ++i)
        ar.ReadDWord();

    // The default for records before version 5, which do not store the flag.
    m_useInStatistics = 1;
    const uint8_t version = ar.ReadByte();
    if (version < 1 || version > kContainerVersion)
        return false;
    if (version == 2) {
        if (!LoadTitles(ar)) // the titles alone
            return false;
    } else if (version >= 3) {
        if (!CCustomFieldSettings::Serialize(ar))
            return false;
    }
    if (version >= 4) {
        ar.ReadString(m_name);
        ar.ReadString(m_altTitle);
        m_kind = ar.ReadByte();
    }
    if (version >= 5)
        m_useInStatistics = ar.ReadDWord();
    if (version >= 6 && !m_webId.Serialize(ar))
        return false;

    const uint32_t count = ar.ReadDWord();
    // A count beyond the bytes left cannot be right: the container is damaged like one whose
    // record fails half way, and the items before the damage are read all the same.
    const uint64_t fits = ar.Remaining() / kMinItemRecord;
    // With a count of 1000 and 40 bytes left, at most 40 items are tried, so a damaged count
    // cannot drive the loop far beyond the data.
    const uint32_t readable = count > fits ? static_cast<uint32_t>(fits) : count;
    // The old items go only after the whole header has been read. A failure further up leaves them
    // in place, although header fields read by then have already been overwritten.
    DestroyAllItems();
    for (uint32_t i = 0; i < readable; ++i) {
        CCatalogItem* item = CreateItem(collection);
        if (!item)
            return false;
        // The exception is caught here, not left to Serialize, because the half-read item is not
        // in the list yet and would leak. It is destroyed, while the items added before it remain.
        bool ok = false;
        try {
            ok = item->Serialize(ar);
        } catch (const CArchiveException&) {
            ok = false;
        }
        if (!ok) {
            DestroyCatalogItem(item);
            return false;
        }
        Add(item);
        ar.RecordDone();
        CBulkHeapScope::Note();
    }
    // A count that was cut down still reports failure, even when each of the readable items
    // loaded.
    return readable == count;
}

// --- items

CCatalogItem* CContainer::MakeCopy(CCatalogItem* source)
{
    // Copies by writing the source to an archive in memory and reading those bytes into a fresh
    // item, so the copy has what the item's Serialize stores and nothing else. The result is in no
    // list: the caller has to add it or destroy it.
    if (!source)
        return nullptr;
    CCatalogItem* copy = CreateItem();
    if (!copy)
        return nullptr;
    bool ok = false;
    try {
        CArchive out;
        if (source->Serialize(out)) {
            CArchive in(out.TakeBytes());
            ok = copy->Serialize(in);
        }
    } catch (const CArchiveException&) {
        ok = false;
    }
    if (!ok) {
        DestroyCatalogItem(copy);
        return nullptr;
    }
    return copy;
}

CCatalogItem* CContainer::DuplicateItem(CCatalogItem* source)
{
    // When the copy fails the list stays as it was and the caller gets null.
    CCatalogItem* copy = MakeCopy(source);
    if (copy)
        Add(copy);
    return copy;
}

CCatalogItem* CContainer::ReplaceFromXml(CCatalogItem* oldItem, const wxString& xml,
                                         CRefusedPictures* refusedPictures)
{
    // only the owner of an item can replace it
    if (!oldItem || !IsOwning() || Find(oldItem) < 0)
        return nullptr;
    // Starting from a copy keeps what the document does not carry (attachments, the web id,
    // pictures it leaves out) instead of losing it.
    CCatalogItem* item = MakeCopy(oldItem);
    ICollectibleAccess* collectible = AsCollectible(item);
    CRefusedPictures refused;
    // The XML is loaded into the copy, so a document that fails to load costs only that copy and
    // the old item stays in the list unchanged.
    if (!collectible || !collectible->LoadFromXml(xml, &refused)) {
        DestroyCatalogItem(item);
        return nullptr;
    }
    // The new item takes the old one's place in this list and then in the owner's other
    // references. The old item may be destroyed only after both, or something would still point at
    // it.
    Replace(oldItem, item);
    if (m_owner)
        m_owner->ReplaceItemEverywhere(oldItem, item);
    DestroyCatalogItem(oldItem);
    // Refused pictures are passed on only when the replacement succeeded; on failure the caller's
    // list is untouched.
    if (refusedPictures)
        refusedPictures->Append(refused);
    return item;
}

CCatalogItem* CContainer::AddFromImportRow(const std::vector<wxString>& cells,
                                           const std::vector<int>& columnIds)
{
    // Cell i belongs to column id i, so rows of unequal length are refused before an item is made.
    if (cells.size() != columnIds.size())
        return nullptr;
    CCatalogItem* item = CreateItem();
    if (!item)
        return nullptr;
    bool taken = false;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int id = columnIds[i];
        // Ids 0 and -1 mark cells that go nowhere, and an empty cell is not passed to the item at
        // all.
        if (id == 0 || id == -1 || cells[i].empty())
            continue;
        if (id >= kFirstPreviewColumn && id <= kLastPreviewColumn)
            continue;
        // One accepted cell is enough to keep the row. If the item takes none of them, it is
        // destroyed below and nothing is added.
        if (item->SetColumnText(static_cast<unsigned>(id), cells[i]))
            taken = true;
    }
    if (!taken) {
        DestroyCatalogItem(item);
        return nullptr;
    }
    Add(item);
    return item;
}

namespace {

// A search runs on up to this many threads, each taking on at least kItemsPerSearchThread items:
// testing an item only reads it, and a word over a hundred thousand coins is most of Find's wait.
constexpr unsigned kMaxSearchThreads = 8;
constexpr size_t kItemsPerSearchThread = 1024;
// Items tested in one claim: small enough for threads to finish together, large enough that
// claiming costs nothing next to testing.
constexpr size_t kSearchChunk = 256;

// One thread for each full 1024 items, at least one and at most the core count or 8. 1000 items
// give 0, raised to 1; 5000 give 4 if there are that many cores; 100000 give 97, cut to the limit.
// hardware_concurrency may return 0 when the count is unknown, hence its lower bound of 1.
size_t SearchThreads(size_t count)
{
    const size_t cores = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxSearchThreads);
    return std::clamp<size_t>(count / kItemsPerSearchThread, 1, cores);
}

} // namespace

void CContainer::Search(const wxString& text, bool caseSensitive, CItemList& results,
                        const std::function<void()>& step) const
{
    // A number in the text also finds the item at that list position, counted from 0. Negative
    // numbers are ruled out in the test below, because the cast to size_t would turn them into
    // huge positions.
    const std::optional<int> number = LeadingNumber(text);
    const size_t count = GetCount();
    // the setting is read here once; every thread formats its dates with it
    const wxString datePattern = CItemDate::DisplayPattern();
    const CSettingsHold settings;
    const auto matches = [&](size_t i) {
        const CCatalogItem* item = GetAt(i);
        return item && (item->ContainsText(text, caseSensitive) ||
                        (number && *number >= 0 && i == static_cast<size_t>(*number)));
    };
    const size_t threads = SearchThreads(count);
    // Short lists are searched directly on the calling thread. Matches are appended to results,
    // which is not cleared, and step is called once per item, in both branches.
    if (threads == 1) {
        const CItemDate::CPatternHold pattern(datePattern);
        for (size_t i = 0; i < count; ++i) {
            if (matches(i))
                results.Add(GetAt(i));
            if (step)
                step();
        }
        return;
    }
    // one byte per item, each written by the one thread that tests it
    std::vector<char> found(count, 0);
    const auto test = [&](size_t first, size_t last) {
        // Made inside the call, so the pattern is held on whichever thread tests this chunk.
        const CItemDate::CPatternHold pattern(datePattern);
        for (size_t i = first; i < last; ++i)
            found[i] = matches(i);
    };
    // the results and the steps, in the items' order, on the calling thread only
    const auto report = [&](size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) {
            if (found[i])
                results.Add(GetAt(i));
            if (step)
                step();
        }
    };
    // Rounded up so the last, shorter chunk counts too. 5000 items make 20 chunks, and the last
    // runs from 4864 to 5000 because chunkEnd cuts 5120 back to the item count.
    const size_t chunks = (count + kSearchChunk - 1) / kSearchChunk;
    const auto chunkEnd = [count](size_t chunk) { return std::min(count, (chunk + 1) * kSearchChunk); };
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::atomic<bool>> done(chunks);
    // Every chunk claimed is marked done, tested or not, so the reporting thread never waits for
    // one a failed thread left.
    const auto work = [&](const std::function<void()>& between) {
        // fetch_add gives each chunk number to exactly one thread. Relaxed order is enough because
        // the counter only shares out work; the test results are published through done.
        for (size_t chunk; (chunk = next.fetch_add(1, std::memory_order_relaxed)) < chunks;) {
            try {
                if (!failed.load(std::memory_order_relaxed))
                    test(chunk * kSearchChunk, chunkEnd(chunk));
            } catch (...) {
                // After a failure the other threads stop testing but go on claiming and marking
                // chunks. This one must be marked before the exception leaves, or the reporting
                // thread could wait for it forever.
                failed = true;
                done[chunk].store(true, std::memory_order_release);
                done[chunk].notify_all();
                throw;
            }
            // The release store pairs with the acquire reads in the reporting code: whoever sees
            // the flag set also sees the found bytes written for that chunk.
            done[chunk].store(true, std::memory_order_release);
            done[chunk].notify_all();
            if (between)
                between();
        }
    };
    // Used only by the first task, so it needs no atomic.
    size_t reported = 0;
    const auto reportDone = [&] {
        // Stops at the first unfinished chunk to keep the items' order. With chunks 0, 1 and 3
        // done, it reports 0 and 1, and 3 waits until 2 is done.
        while (reported < chunks && done[reported].load(std::memory_order_acquire)) {
            report(reported * kSearchChunk, chunkEnd(reported));
            ++reported;
        }
    };
    // The first task tests chunks like the others and reports whatever is ready after each one,
    // which keeps step running during the search. When no chunk is left to claim, it waits for the
    // remaining ones in order.
    std::vector<std::function<void()>> tasks{[&] {
        work(reportDone);
        for (; reported < chunks; ++reported) {
            done[reported].wait(false, std::memory_order_acquire);
            report(reported * kSearchChunk, chunkEnd(reported));
        }
    }};
    // Fills up to the thread count with tasks that only test. The tasks refer to local variables
    // of this function, so they must all have finished before it returns.
    tasks.resize(threads, [&] { work({}); });
    RunTogether(tasks);
}

uint32_t CContainer::GetNextIndex() const
{
    // One above the highest index in use, or 1 for an empty list. Gaps are not filled: 1, 2 and 7
    // give 8.
    uint32_t next = 1;
    ForEachCollectible(*this, [&](const ICollectibleAccess& c) {
        if (c.GetIndex() >= next)
            next = c.GetIndex() + 1;
    });
    return next;
}

// --- reference usage

int CContainer::CountWithCountry(const wxString& name) const
{
    return CountNaming(*this, ReferenceField::Country, name);
}

bool CContainer::HasWithCountry(const wxString& name) const
{
    return CountWithCountry(name) > 0;
}

int CContainer::CountWithCurrency(const wxString& name) const
{
    return CountNaming(*this, ReferenceField::Currency, name);
}

int CContainer::CountWithQuality(const wxString& name) const
{
    return CountNaming(*this, ReferenceField::Quality, name);
}

bool CContainer::HasWithQuality(const wxString& name) const
{
    return CountWithQuality(name) > 0;
}

int CContainer::CountWithDonator(const wxString& name) const
{
    return CountNaming(*this, ReferenceField::Donator, name);
}

bool CContainer::HasWithDonator(const wxString& name) const
{
    return CountWithDonator(name) > 0;
}

// --- statistics

float CContainer::GetMaxNominal() const { return Extreme(*this, NominalOf, true); }
float CContainer::GetMinNominal() const { return Extreme(*this, NominalOf, false); }
float CContainer::GetNextNominalAbove(float value) const { return NextAbove(*this, NominalOf, value); }

// Adds to the two sums without clearing them, so the caller sets them to zero first or lets them
// run on over several containers. The return value is the number of items with that face value.
int CContainer::GetNominalSums(float value, float& priceSum, float& catalogSum) const
{
    int n = 0;
    ForEachCollectible(*this, [&](const ICollectibleAccess& c) {
        if (NominalOf(c) == value) {
            priceSum += c.GetPrice();
            catalogSum += c.GetCatalogPrice();
            ++n;
        }
    });
    return n;
}

float CContainer::GetMaxPrice() const { return Extreme(*this, PriceOf, true); }
float CContainer::GetMinPrice() const { return Extreme(*this, PriceOf, false); }
float CContainer::GetNextPriceAbove(float value) const { return NextAbove(*this, PriceOf, value); }

// An exact float comparison, meant for values that came from the price queries above; a rounded or
// recalculated price may match nothing.
int CContainer::CountWithPrice(float value) const
{
    return CountIf(*this, [&](const ICollectibleAccess& c) { return c.GetPrice() == value; });
}

float CContainer::GetMaxCatalogPrice() const { return Extreme(*this, CatalogPriceOf, true); }
float CContainer::GetMinCatalogPrice() const { return Extreme(*this, CatalogPriceOf, false); }

float CContainer::GetNextCatalogPriceAbove(float value) const
{
    return NextAbove(*this, CatalogPriceOf, value);
}

int CContainer::CountWithCatalogPrice(float value) const
{
    return CountIf(*this, [&](const ICollectibleAccess& c) { return c.GetCatalogPrice() == value; });
}

int CContainer::CountInCirculation(bool inUse, CollectionKind kind) const
{
    // For kinds other than coins and banknotes the answer is 0 whatever the items hold, for both
    // values of inUse.
    if (kind != kKindCoin && kind != kKindBanknote)
        return 0;
    return CountIf(*this, [&](const ICollectibleAccess& c) { return c.GetInUse() == inUse; });
}

// --- pictures

size_t CContainer::GetImageCount() const
{
    size_t n = 0;
    for (const CCatalogItem* item : *this)
        if (item)
            n += item->GetImages().GetCount();
    return n;
}

size_t CContainer::GetLinkedImageCount() const
{
    size_t n = 0;
    for (const CCatalogItem* item : *this)
        if (item)
            n += item->GetImages().GetLinkedCount();
    return n;
}

bool CContainer::HasImages() const
{
    for (const CCatalogItem* item : *this)
        if (item && item->GetImages().GetCount() > 0)
            return true;
    return false;
}

// Treats the pictures of all items as one row numbered from 0 and takes off each item's count
// until n falls inside one. With 2, 0 and 3 pictures, n = 3 becomes 1 after the first item, passes
// the second and lands in the third. Past the end the result is null.
CCatalogItem* CContainer::FindItemByImage(size_t n) const
{
    for (CCatalogItem* item : *this) {
        if (!item)
            continue;
        const size_t count = item->GetImages().GetCount();
        if (n < count)
            return item;
        n -= count;
    }
    return nullptr;
}

CItemImage* CContainer::GetImageByIndex(size_t n, wxString& title) const
{
    for (CCatalogItem* item : *this) {
        if (!item)
            continue;
        const size_t count = item->GetImages().GetCount();
        // Here n has been reduced to the picture's position within this item. The returned pointer
        // refers to the item's own picture and is not the caller's to delete.
        if (n < count) {
            title = item->GetDisplayTitle();
            return &item->GetImages().GetAt(n);
        }
        n -= count;
    }
    title.clear();
    // A number past the end gives a blank picture, not null. It is one static object shared by all
    // such calls, and it is reset each time so that nothing a former caller put there shows up
    // again.
    static CItemImage empty;
    empty = CItemImage();
    return &empty;
}

// Appends captions in the same running order that GetImageByIndex counts in, so with an empty
// vector at the start, caption n belongs to picture n. Both skip null entries and items without
// pictures.
void CContainer::FillImageTitles(std::vector<wxString>& captions) const
{
    for (const CCatalogItem* item : *this) {
        if (!item)
            continue;
        const CItemImages& images = item->GetImages();
        if (images.GetCount() == 0)
            continue;
        // the title once for all of the item's pictures
        const wxString title = item->GetDisplayTitle();
        for (size_t i = 0; i < images.GetCount(); ++i)
            captions.push_back(images.GetImageCaption(title, static_cast<unsigned>(i)));
    }
}

// --- web synchronisation

bool CContainer::BuildSyncXml(wxString& out, bool fullFieldSet, bool utf8,
                              std::span<const CSubmitRecord> items, CUserMessage* note) const
{
    // The text is gathered in memory; the file name only fills in the options.
    CStringSink file;
    CExportOptions options(wxS("temp.xml"));
    options.indent = false;
    options.oneTagPerLine = true;
    options.writeEmptyTags = true;
    options.fullFieldSet = fullFieldSet;
    options.utf8 = utf8;

    // Without an owner these stay empty, and their elements are still written because
    // writeEmptyTags is set.
    wxString singular, plural, titleTemplate;
    if (m_owner)
        m_owner->GetItemNouns(singular, plural, titleTemplate);

    WriteXmlOpenTag(file, wxS("Collection"), options);
    WriteXmlElement(file, wxS("ItemType"), wxS("Collection"), options);
    WriteXmlElement(file, wxS("Title"), m_name, options);
    // The number of items in the container, which can differ from the number of records in `items`
    // listed further down.
    WriteXmlElementInt(file, wxS("Items"), static_cast<int>(GetCount()), options);
    WriteXmlElement(file, wxS("URL"), m_webId.GetId(), options);
    WriteXmlElement(file, wxS("ItemSingular"), singular, options);
    WriteXmlElement(file, wxS("ItemPlural"), plural, options);
    WriteXmlElement(file, wxS("ItemTemplate"), titleTemplate, options);

    WriteXmlOpenTag(file, wxS("Structure"), options);
    // The structure is taken from a blank item, so it can be described even when the container is
    // empty. If no collectible can be made, the note is set, Structure stays empty and the rest is
    // still written.
    CCatalogItem* temporary = CreateItem();
    if (ICollectibleAccess* collectible = AsCollectible(temporary)) {
        int counter = 1;
        collectible->WriteStructure(file, options, counter);
    } else if (note) {
        *note = CUserMessage{msg::kNoTemporaryCollectible};
    }
    DestroyCatalogItem(temporary);
    WriteXmlCloseTag(file, wxS("Structure"), options);

    WriteXmlOpenTag(file, wxS("Collectibles"), options);
    for (const CSubmitRecord& record : items) {
        WriteXmlOpenTag(file, wxS("Item"), options);
        WriteXmlElement(file, wxS("Title"), record.title, options);
        WriteXmlElement(file, wxS("URL"), record.url, options);
        WriteXmlElementULong(file, wxS("CRC"), record.crc, options);
        WriteXmlCloseTag(file, wxS("Item"), options);
    }
    WriteXmlCloseTag(file, wxS("Collectibles"), options);
    WriteXmlCloseTag(file, wxS("Collection"), options);

    const std::string& bytes = file.Bytes();
    out = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 returns an empty string for bytes that are not valid UTF-8, so empty text from a
    // non-empty buffer means the conversion failed.
    if (out.empty() && !bytes.empty())
        return false;
    return true;
}

bool CContainer::FillSubmitRecord(CSubmitRecord& record, std::span<const CSubmitRecord> items,
                                  CUserMessage* note) const
{
    // Describes the container itself as a record, with the full field set in UTF-8. If building
    // the XML fails, the record keeps its url and title but receives no xml.
    record.Reset();
    record.url = m_webId.GetId();
    record.title = m_name;
    wxString xml;
    if (!BuildSyncXml(xml, true, true, items, note))
        return false;
    record.xml = xml;
    return true;
}

void WriteXmlElementInt(CTextSink& file, const wxString& element, int value, const CExportOptions& options)
{
    WriteXmlElement(file, element, wxString::Format(wxS("%d"), value), options);
}

void WriteXmlElementULong(CTextSink& file, const wxString& element, unsigned long value,
                          const CExportOptions& options)
{
    // Unsigned formatting matters for checksums: one above 2147483647 would come out negative
    // through the int version.
    WriteXmlElement(file, element, wxString::Format(wxS("%lu"), value), options);
}

} // namespace vr
