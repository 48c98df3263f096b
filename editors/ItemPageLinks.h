#pragma once
// The "&Links" tab of collectibles, countries, currencies, quality grades and contacts, there
// while the collection's links switch for the type is on: the object's web links grouped by
// category. A collectible also shows the links of the country, currency, quality grade and
// contact it names, which it can open, and copy by editing them; OK writes back only what
// became the collectible's own (document/ReferencedLists.h).
#include "document/ReferencedLists.h"
#include "editors/CategoryTreePage.h"
#include "model/WebLink.h"

namespace vr {

class CItemPageLinks : public CCategoryTreePage
{
public:
    static constexpr wxWindowID kTreeId = 1321;

    CItemPageLinks();

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;

    // What the tree shows and the page edits: the object's links, then the referenced ones.
    const CWebLinks& GetWorkingList() const { return m_working; }
    const ReferencedLists<CWebLinks>& GetReferencedLists() const { return m_referenced; }

    // The question before the link is removed.
    static wxString DeleteQuestion(const CWebLink& link);

protected:
    size_t GetEntryCount() const override { return m_working.GetCount(); }
    wxString GetEntryCategory(size_t index) const override { return m_working.GetAt(index).GetCategory(); }
    wxString GetEntryCaption(size_t index) const override { return m_working.GetAt(index).GetCaption(); }
    wxString GetHtmlAt(size_t index) const override { return m_working.GetAt(index).GetHtml(); }
    void Open(size_t index) override;
    void OnAdd() override;
    void OnDelete() override;
    void OnEdit() override;
    wxString GetHelpTopic() const override;

private:
    // The link dialog on the values; true after OK with the fields in `link`.
    bool RunDialog(CWebLink& link);
    int ItemKind() const;

    CWebLinks m_working;
    ReferencedLists<CWebLinks> m_referenced;
};

} // namespace vr
