/*
 * Implements the part of loading, saving, searching, sorting and display that all catalogue
 * objects share. Serialize writes the newest record layout and leaves reading to LoadRecord, which
 * picks the field order by the version byte. The column functions answer the columns they know,
 * then try the custom fields, and otherwise report that the column is not theirs. For a page,
 * RenderView fills the simple tags first, then expands the picture block and the two field blocks,
 * taking the rows of the latter from GetPropertyPairs. Custom-field captions and visibility come
 * from the collection, so an object without one simply leaves them out.
 */
#include "model/CatalogItem.h"

#include "base/AppContext.h"
#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/XmlWriter.h"
#include "model/ColumnIds.h"
#include "model/DocumentAccess.h"
#include "model/HtmlTemplate.h"
#include "model/ModelSettings.h"

#include <atomic>
#include <ctime>

namespace vr {

namespace {

// Written at the head of each stored record. A changed layout needs a higher number here and its
// own branch in LoadRecord, whose default case tests for 9 explicitly.
constexpr uint8_t kRootVersion = 9;
constexpr uint8_t kOldestRootVersion = 2;

// The created date of records older than version 8: the framework's 32-bit time value.
void ReadCreatedTime(CArchive& ar, CItemDate& created)
{
    created.SetTime(static_cast<std::time_t>(ar.ReadInt()));
}

// Column 32849 and 32865 order: 1 when the other's number is smaller.
int CompareCounts(long mine, long other)
{
    // Compared rather than subtracted, so no difference can overflow: 3 against 5 gives -1, 5
    // against 3 gives 1.
    if (other < mine)
        return 1;
    return other == mine ? 0 : -1;
}

wxString CountText(unsigned long count)
{
    // A count of 0 leaves the cell empty instead of showing "0".
    return count == 0 ? wxString() : wxString::Format(wxS("%lu"), count);
}

} // namespace

unsigned long CItemSerial::Next()
{
    // Starts at 1 so that 0 never names an object.
    static std::atomic<unsigned long> counter{0};
    // The atomic increment returns the new value in one step, so two threads creating objects
    // cannot draw the same number.
    return ++counter;
}

CCatalogItem::CCatalogItem() : CCustomFields(ValueMode) {}

CCustomFieldSettings* CCatalogItem::GetCustomFieldSettings() const
{
    ICollectionAccess* doc = GetDocument();
    // Null both for an object outside a collection and for a kind without settings, such as
    // statistics rows; callers test for it.
    return doc ? GetCustomFieldSettings(*doc, GetKind()) : nullptr;
}

CCustomFieldSettings* CCatalogItem::GetCustomFieldSettings(ICollectionAccess& doc, int itemKind)
{
    // Import rows share the settings of the collectibles, while the four reference kinds are
    // looked up by their own kind.
    switch (itemKind) {
    case kItemCollectible:
    case kItemImportRow:
        return doc.GetRootFieldSettings();
    case kItemCountry:
    case kItemCurrency:
    case kItemQuality:
    case kItemContact:
        return doc.GetReferenceListFieldSettings(itemKind);
    default:
        return nullptr;
    }
}

bool CCatalogItem::CanHaveImages() const
{
    // Import rows follow the collectibles' switch; statistics rows fall to the default and take no
    // pictures.
    switch (GetKind()) {
    case kItemCollectible:
    case kItemImportRow:
        return ItemSwitch(kSwitchImages, kSwitchCollectibles);
    case kItemCountry:
        return ItemSwitch(kSwitchImages, kSwitchCountry);
    case kItemCurrency:
        return ItemSwitch(kSwitchImages, kSwitchCurrency);
    case kItemQuality:
        return ItemSwitch(kSwitchImages, kSwitchQuality);
    case kItemContact:
        return ItemSwitch(kSwitchImages, kSwitchContact);
    default:
        return false;
    }
}

// --- record

bool CCatalogItem::Serialize(CArchive& ar)
{
    // loading and saving a document step the progress once per catalogue object
    AppHost().StepProgress(0);
    if (ar.IsStoring()) {
        // The order from here on must match what LoadRecord reads for version 9: title, comment,
        // barcode, links, created date, attachments, custom fields.
        ar.WriteByte(kRootVersion);
        ar.WriteString(m_title);
        m_comments.StoreText(ar);
        ar.WriteString(m_barcode);
        if (!m_links.Serialize(ar) || !m_created.Serialize(ar) || !m_attachments.Serialize(ar))
            return false;
        return CCustomFields::Serialize(ar);
    }
    const uint8_t version = ar.ReadByte();
    // Refused before any field is read, because the layout of an unknown version cannot be
    // guessed; the object keeps its values.
    if (version < kOldestRootVersion || version > kRootVersion)
        return false;
    return LoadRecord(ar, version);
}

bool CCatalogItem::LoadRecord(CArchive& ar, uint8_t version)
{
    // versions 2 and 3 begin with a value nothing uses any more
    if (version <= 3)
        ar.ReadDWord();
    ar.ReadString(m_title);
    // The branches differ in which fields exist and in their order. A record carries no field
    // marks, so one read too many or too few shifts everything after it.
    switch (version) {
    case 2:
        m_comments.LoadText(ar);
        ReadCreatedTime(ar, m_created);
        break;
    // These two versions hold no comment, so m_comments stays as it was.
    case 3:
    case 4:
        ReadCreatedTime(ar, m_created);
        break;
    case 5:
    case 6:
    case 7:
        ReadCreatedTime(ar, m_created);
        m_comments.LoadText(ar);
        // Version 5 ends with the comment, 6 adds the links, and 7 puts the barcode between the
        // two.
        if (version == 7)
            ar.ReadString(m_barcode);
        if (version >= 6 && !m_links.Serialize(ar))
            return false;
        break;
    default: // 8 and 9
        m_comments.LoadText(ar);
        ar.ReadString(m_barcode);
        // From version 8 on the date stores itself and comes after the links, no longer as a
        // 32-bit time ahead of the comment.
        if (!m_links.Serialize(ar) || !m_created.Serialize(ar))
            return false;
        if (version == 9 && !m_attachments.Serialize(ar))
            return false;
        break;
    }
    // The custom fields close the record in every version. A false from here or above can leave
    // the object partly filled.
    return CCustomFields::Serialize(ar);
}

// --- list questions

bool CCatalogItem::ContainsText(const wxString& text, bool caseSensitive) const
{
    // Stops at the first hit. The creation date and the pictures are not searched.
    return CCustomFields::ContainsText(text, caseSensitive) ||
           m_links.ContainsText(text, caseSensitive) ||
           m_attachments.ContainsText(text, caseSensitive) ||
           TextContains(m_title, text, caseSensitive) ||
           m_comments.PlainTextContains(text, caseSensitive) ||
           TextContains(m_barcode, text, caseSensitive);
}

bool CCatalogItem::SetColumnText(unsigned columnId, const wxString& text)
{
    switch (columnId) {
    case kColumnTitle:
        // Goes through the virtual setter, so a kind that overrides SetTitle also sees titles
        // typed into the list.
        SetTitle(text);
        return true;
    case kColumnComments:
        return m_comments.SetText(text);
    case kColumnUrl:
        // Adds a link to the existing ones, whereas the title, comment and field columns set their
        // value.
        return m_links.AddUrl(text);
    default:
        break;
    }
    // A negative index means the column is no custom field either, so the caller gets false and
    // nothing is changed.
    const int field = CustomFieldOfColumn(columnId);
    if (field < 0)
        return false;
    SetField(field, text);
    return true;
}

bool CCatalogItem::GetColumnText(unsigned columnId, wxString& out) const
{
    switch (columnId) {
    case kColumnTitle:
        out = m_title;
        return true;
    case kColumnComments:
        out = GetCommentSummary();
        return true;
    case kColumnUsageCount:
        out = CountText(static_cast<unsigned>(GetUsageCount()));
        return true;
    case kColumnPercent: {
        const int usage = GetUsageCount();
        const ICollectionAccess* doc = GetDocument();
        // An object without a collection counts as a total of 0, which the test below turns into
        // an empty cell before the division. With 5 uses among 40 collectibles the share is 5 *
        // 100.0 / 40 = 12.5.
        const uint32_t total = doc ? doc->GetStatisticsItemCount() : 0;
        // no collectible in statistics: no share to show
        if (usage == 0 || total == 0)
            out.clear();
        else
            out = FormatPercent(static_cast<float>(usage * 100.0 / total));
        return true;
    }
    case kColumnImages:
        out = CountText(GetImages().GetCount());
        return true;
    default:
        break;
    }
    const int field = CustomFieldOfColumn(columnId);
    if (field < 0)
        return false;
    out = GetFieldAt(field);
    return true;
}

int CCatalogItem::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    // Counts are compared as numbers, since as texts "10" would sort before "9".
    switch (columnId) {
    case kColumnUsageCount:
        return CompareCounts(GetUsageCount(), other.GetUsageCount());
    case kColumnImages:
        return CompareCounts(static_cast<long>(GetImages().GetCount()),
                             static_cast<long>(other.GetImages().GetCount()));
    default:
        break;
    }
    // title, comments and custom fields
    CSortText mine, theirs;
    // The root's own function is called on both sides, not the virtual GetSortText, so a derived
    // class's keys do not enter here. An unknown column counts as equal.
    if (!GetRootSortText(columnId, mine) || !other.GetRootSortText(columnId, theirs))
        return 0;
    // The column alone decides whether a text is stored or made, so both sides always fill the
    // same member. Stored texts are compared in place without a copy.
    if (mine.stored && theirs.stored)
        return CompareText(*mine.stored, *theirs.stored, caseSensitive);
    return CompareText(mine.made, theirs.made, caseSensitive);
}

// Expects a fresh `out`, as the comments case sets only `made`. A `stored` pointer leads into this
// object and holds only while the object lives.
bool CCatalogItem::GetRootSortText(unsigned columnId, CSortText& out) const
{
    switch (columnId) {
    case kColumnTitle:
        out.stored = &m_title;
        return true;
    case kColumnComments:
        out.made = m_comments.GetPlainTextQuickly();
        return true;
    default:
        break;
    }
    const int field = CustomFieldOfColumn(columnId);
    if (field < 0)
        return false;
    out.stored = &GetStoredFieldAt(field);
    return true;
}

bool CCatalogItem::GetRootSortNumber(unsigned columnId, double& out) const
{
    // Must name the same columns that CompareColumn compares as counts, or sorting by keys and
    // sorting by comparison would differ.
    if (columnId == kColumnUsageCount)
        out = GetUsageCount();
    else if (columnId == kColumnImages)
        out = static_cast<double>(GetImages().GetCount());
    else
        return false;
    return true;
}

void CCatalogItem::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    // Custom fields come first, then the picture count, then the first link; when space is short
    // the later ones drop out. The limit counts lines already in the list as well.
    if (const CCustomFieldSettings* settings = GetCustomFieldSettings()) {
        for (int i = 0; i < kCustomFieldCount; ++i) {
            if (!settings->IsFieldShown(i))
                continue;
            AddSummaryLine(lines, maxCount, settings->GetFieldAt(i), GetFieldAt(i));
            if (lines.size() >= maxCount)
                return;
        }
    }
    const size_t images = GetImages().GetCount();
    if (images > 0) {
        AddSummaryLineById(lines, maxCount, kIdsNumberOfImages,
                           wxString::Format(wxS("%u"), static_cast<unsigned>(images)));
        if (lines.size() >= maxCount)
            return;
    }
    if (m_links.GetCount() > 0)
        AddSummaryLine(lines, maxCount, GetListColumnTitle(kColumnUrl), m_links.GetUrlAt(0));
}

void CCatalogItem::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    if (const CCustomFieldSettings* settings = GetCustomFieldSettings()) {
        for (int i = 0; i < kCustomFieldCount; ++i)
            if (settings->IsFieldShown(i))
                AddPropertyPair(names, values, showEmpty, settings->GetFieldAt(i), GetFieldAt(i));
    }
    // The comment is markup already and goes in as it is, while the barcode is plain text and gets
    // escaped.
    AddPropertyHtmlPair(names, values, showEmpty, GetColumnCaption(kColumnComments),
                        m_comments.GetHtml());
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsBarcode), m_barcode);
    m_links.AddPropertyPairs(names, values, showEmpty);
}

void CCatalogItem::AddPropertyLinkPair(CStringArray& names, CStringArray& values, bool showEmpty,
                                       const wxString& value, const wxString& action,
                                       const wxString& caption)
{
    // With nothing to link to, the plain pair function decides by `showEmpty` whether the caption
    // appears at all.
    if (value.empty()) {
        AddPropertyPair(names, values, showEmpty, caption, wxString());
        return;
    }
    wxString target = EncodeHtmlEntities(value);
    // Blanks would break the address: action "find" with value "New York" gives
    // vr:find:New%20York.
    target.Replace(wxS(" "), wxS("%20"));
    // The target carries the whole value, the visible text only its cut form. Both are passed as
    // arguments, so a percent sign in them is not taken for a format code.
    const wxString html = wxString::Format(wxS("<a href=\"vr:%s:%s\">%s</a>"),
                                           action, target,
                                           CHtmlTemplate::PrepareHtmlValue(ShownValue(value)));
    AddPropertyHtmlPair(names, values, showEmpty, caption, html);
}

// --- templates and the HTML view

bool CCatalogItem::ReplaceTags(CHtmlTemplate& view, bool full)
{
    // Each step returns at its first failure, leaving the later tags unfilled.
    if (full && !view.SetValueOf(wxS("[full_title]"), [&] { return GetDisplayTitle(); }))
        return false;
    if (!view.SetValue(wxS("[title]"), m_title) || !view.SetRichText(wxS("[comments]"), m_comments) ||
        !view.SetDate(wxS("[created]"), m_created) || !view.SetValue(wxS("[barcode]"), m_barcode))
        return false;
    if (!CTagSource::ReplaceTags(view, full) || !m_links.ReplaceTags(view) ||
        !m_attachments.ReplaceTags(view))
        return false;
    if (const CCustomFieldSettings* settings = GetCustomFieldSettings())
        return ReplaceFieldTags(view, *settings);
    return true;
}

namespace {

// The pairs as rows of a block's row template; the pairs are HTML already.
wxString PairRows(const CHtmlTemplate& row, const CStringArray& names, const CStringArray& values)
{
    wxString rows;
    for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
        // Every row starts from a fresh copy, because filling the tags uses them up.
        CHtmlTemplate copy(row.Text(), row.GetMode());
        copy.SetHtml(wxS("[field_name]"), names[i]);
        copy.SetHtml(wxS("[field_value]"), values[i]);
        rows += copy.Text();
    }
    return rows;
}

} // namespace

bool CCatalogItem::RenderView(CHtmlTemplate& view, std::vector<wxString>& imageFiles)
{
    // virtual, so a kind's own tags are filled too
    ReplaceTags(view, true);

    CHtmlTemplate before, block, after;
    if (view.CutBlock(wxS("vr_images"), before, block, after)) {
        CItemImages& images = GetImages();
        wxString filled;
        CHtmlTemplate head, row, tail;
        // Without pictures `filled` stays empty, and the whole block disappears from the page, its
        // head and tail included.
        if (images.GetCount() > 0 && !block.Text().empty() &&
            block.CutBlock(wxS("vr_image"), head, row, tail)) {
            filled = head.Text();
            for (size_t i = 0; i < images.GetCount(); ++i) {
                CItemImage& image = images.GetAt(i);
                wxString thumbnail;
                wxString path = image.WriteTempFile(&thumbnail);
                // A picture that yields no file is left out; the others still get their rows.
                if (path.empty())
                    continue;
                // A file address takes forward slashes. The changed form is also what `imageFiles`
                // receives.
                path.Replace(wxS("\\"), wxS("/"));
                CHtmlTemplate copy(row.Text(), row.GetMode());
                const wxString url = wxS("file://") + path;
                copy.SetAddress(wxS("[pathfilename.href]"), url);
                // Without a thumbnail the page shows the picture file itself.
                copy.SetAddress(wxS("[pathfilename.src]"), thumbnail.empty() ? url : thumbnail);
                copy.SetValue(wxS("[description]"), image.GetSummaryText());
                filled += copy.Text();
                imageFiles.push_back(path);
            }
            filled += tail.Text();
        }
        view.SetText(before.Text() + filled + after.Text());
    }

    const bool sortByName = SortFieldsByName();
    // Runs parallel to the block names: the first block also lists empty fields, the second drops
    // empty and "n/a" values.
    const bool blocksShowEmpty[] = {true, false};
    const wxChar* const blockNames[] = {wxS("vr_field_all"), wxS("vr_field_all_no_empty")};
    for (int b = 0; b < 2; ++b) {
        if (!view.CutBlock(blockNames[b], before, block, after))
            continue;
        CStringArray names, values;
        names.reserve(64);
        values.reserve(64);
        // Collected anew for each block since the selection differs. The call is virtual, so a
        // derived kind's pairs are included and sorted together with the root's.
        GetPropertyPairs(names, values, blocksShowEmpty[b]);
        if (sortByName)
            SortPropertyPairsByName(names, values);
        view.SetText(before.Text() + PairRows(block, names, values) + after.Text());
    }
    return true;
}

} // namespace vr
