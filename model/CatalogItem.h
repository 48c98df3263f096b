#pragma once
// The root of every object the collection list shows as a row: collectibles, the four kinds of
// reference entry, statistics rows and import rows. It holds what all of them have (five custom
// field values, pictures, a rich comment, a title, a creation date, a barcode, web links and
// attachments) and answers the common half of the questions the list, the bars, the editors,
// the exporters and the templates ask through the virtual operations below. Derived classes
// call the root first and then add their own fields.
#include "base/CompactText.h"
#include "model/Attachment.h"
#include "model/CatalogHelpers.h"
#include "model/ColumnTextSource.h"
#include "model/CustomFields.h"
#include "model/ItemDate.h"
#include "model/RichComment.h"
#include "model/SortText.h"
#include "model/TagSource.h"
#include "model/WebLink.h"

#include <wx/string.h>

namespace vr {

// A number that names an object for as long as the program runs: drawn from one counter when the
// object is made or copied, never stored, never reused. Assignment keeps the target's number,
// so a page that links to an object by it never reaches another one (an address could).
class CItemSerial
{
public:
    CItemSerial() : m_value(Next()) {}
    CItemSerial(const CItemSerial&) : m_value(Next()) {}
    CItemSerial& operator=(const CItemSerial&) { return *this; }
    unsigned long Get() const { return m_value; }

private:
    static unsigned long Next();
    unsigned long m_value;
};

class CArchive;
class CExportOptions;
class CHtmlTemplate;
class CItemList;
class CTextSink;
class ICollectibleAccess;
class ICollectionAccess;
class IReferenceTexts;

// What GetKind answers.
enum ItemKind : int
{
    kItemCollectible = 1,
    kItemCountry = 2,
    kItemCurrency = 3,
    kItemQuality = 4,
    kItemContact = 5,
    kItemStatistics = 6,
    kItemImportRow = 7,
};

// Interface texts the root uses.
constexpr unsigned kIdsNumberOfImages = 12615; // "Number of images:"
constexpr unsigned kIdsBarcode = 14205;        // "&Barcode:"

class CCatalogItem : public CCustomFields, public CTagSource, public IColumnTextSource
{
public:
    // Empty values; created today.
    CCatalogItem();
    CCatalogItem(const CCatalogItem&) = default;
    CCatalogItem& operator=(const CCatalogItem&) = default;
    ~CCatalogItem() override = default;

    // --- the operations every catalogue object answers, in the order of their table

    // Version 9 of the root record; loads versions 2 to 9. False for an unknown version or a
    // sub-record that fails (the caller stops reading there).
    bool Serialize(CArchive& ar) override;
    // Find and the filter: custom fields, links, attachments, title, comment text, barcode.
    bool ContainsText(const wxString& text, bool caseSensitive) const override;
    virtual void SetTitle(const wxString& title) { m_title = title; }
    void SetTitleText(const wxString& title) { m_title = title; }
    // Sets the field of a list column from text; false when the column is not settable here.
    virtual bool SetColumnText(unsigned columnId, const wxString& text);
    // Opens the item editor for this object; true when the user confirmed. Editing an object
    // of the collection is the document's command (EditExisting), which tells the views.
    virtual bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
                      CItemList* navigation) = 0;
    // Caption-and-value lines for the information bar, up to `maxCount` lines in all.
    virtual void GetSummaryLines(CStringArray& lines, size_t maxCount) const;
    virtual int GetKind() const = 0;
    // The pairs of the HTML view (see CatalogHelpers.h: they are HTML).
    virtual void GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const;
    // How many collectibles use this object, or a row count.
    virtual int GetUsageCount() const = 0;
    // Negative, 0 or positive: this object before, equal to or after `other` in the ascending
    // order of the column; 0 for a column not compared here.
    virtual int CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const;
    // The text CompareColumn compares for the column when the other object is of the same class,
    // so that a long list sorts by keys made once per row; false where the column compares
    // otherwise. None here: a class answers it only for the columns its CompareColumn compares
    // so (reference entries, for one, order titles in their own way).
    virtual bool GetSortText(unsigned columnId, CSortText& out) const { return false; }
    // The same for a column that compares one number (NaN aside): the number.
    virtual bool GetSortNumber(unsigned columnId, double& out) const { return false; }
    // The text of a list cell; false, with `out` untouched, for a column not answered here.
    bool GetColumnText(unsigned columnId, wxString& out) const override;
    // Fills a view template into the object's HTML page; the paths of the temporary picture
    // files it wrote are added to `imageFiles` for the caller to delete.
    virtual bool RenderView(CHtmlTemplate& view, std::vector<wxString>& imageFiles);
    virtual int GetImageIndex() const = 0;
    // The collectible side and the reference texts of the object (AsCollectible and
    // AsReferenceTexts answer through these); null where it has none. Here they are looked up
    // by a cast; the collectible kinds answer with themselves, which spares walks over a whole
    // collection a cast for every item.
    virtual ICollectibleAccess* CollectibleSide();
    virtual const ICollectibleAccess* CollectibleSide() const;
    virtual const IReferenceTexts* ReferenceTextsSide() const;

    // Title, comments, created date, barcode, pictures, links, attachments and, when the object
    // has custom-field settings, the custom-field tags. "[full_title]" only when `full` is set.
    bool ReplaceTags(CHtmlTemplate& view, bool full) override;

    // --- the rest

    wxString GetTitle() const { return m_title; }
    const CText& GetTitleText() const { return m_title; }
    const CItemDate& GetCreated() const { return m_created; }
    CItemDate& GetCreated() { return m_created; }
    const CRichComment& GetCommentsRef() const { return m_comments; }
    CRichComment& GetCommentsRef() { return m_comments; }
    // The comment on one line (the comments column and summary).
    wxString GetCommentSummary() const { return m_comments.GetSummary(); }
    wxString GetBarcode() const { return m_barcode; }
    const CText& GetBarcodeText() const { return m_barcode; }
    void SetBarcode(const wxString& barcode) { m_barcode = barcode; }
    CWebLinks& GetLinks() { return m_links; }
    const CWebLinks& GetLinks() const { return m_links; }
    CAttachments& GetAttachments() { return m_attachments; }
    const CAttachments& GetAttachments() const { return m_attachments; }

    bool IsNotStatsItem() const { return GetKind() != kItemStatistics; }
    // The object's number within this run of the program (the statistics page links by it).
    unsigned long GetItemId() const { return m_serial.Get(); }

    // The collection the object belongs to, or null: set by the container or list that takes it
    // in; a copy keeps it, so an edited copy still reaches the same collection.
    ICollectionAccess* GetDocument() const { return m_collection; }
    void SetCollection(ICollectionAccess* collection) { m_collection = collection; }
    // The custom-field settings of the list objects of this kind belong to, or null.
    CCustomFieldSettings* GetCustomFieldSettings() const;
    // The same in a given collection for objects of `itemKind`.
    static CCustomFieldSettings* GetCustomFieldSettings(ICollectionAccess& doc, int itemKind);
    // Whether pictures may be added to objects of this kind ("ItemImages" settings).
    bool CanHaveImages() const;

    // A pair whose value links to an internal action ("vr:<action>:<value>"); the browser bar
    // acts on it. An empty value gives an empty pair.
    static void AddPropertyLinkPair(CStringArray& names, CStringArray& values, bool showEmpty,
                                    const wxString& value, const wxString& action,
                                    const wxString& caption);

protected:
    // The texts CCatalogItem::CompareColumn compares: title, comments, custom fields.
    bool GetRootSortText(unsigned columnId, CSortText& out) const;
    // The counts it compares: usage, pictures.
    bool GetRootSortNumber(unsigned columnId, double& out) const;

private:
    bool LoadRecord(CArchive& ar, uint8_t version);

    CRichComment m_comments;
    CText m_title;
    CItemDate m_created;
    CText m_barcode;
    CWebLinks m_links;
    CAttachments m_attachments;
    CItemSerial m_serial;
    ICollectionAccess* m_collection = nullptr;
};

} // namespace vr
