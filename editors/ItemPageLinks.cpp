/*
 * Edits the web links of an object on a joined working list. SetItem builds that list from the
 * object's own links and the referenced ones, the add, delete and edit handlers change it and
 * refill the tree, and ApplyToItem passes it on together with the referenced lists for writing
 * back. Both lists have to come from the same SetItem call, since the write-back takes them as a
 * pair.
 */
#include "editors/ItemPageLinks.h"

#include "document/CategoryTree.h"
#include "document/HelpTopics.h"
#include "base/LangString.h"
#include "controls/UserMessages.h"
#include "editors/LinkDlg.h"
#include "editors/PageFactories.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"

namespace vr {

std::unique_ptr<CItemPage> MakeLinksPage() { return std::make_unique<CItemPageLinks>(); }

CItemPageLinks::CItemPageLinks() : CCategoryTreePage(kTreeId) {}

bool CItemPageLinks::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    // Tested before the base class takes the object, so a refusal here leaves the page's object
    // and both lists as they were.
    if (!item || !collection || !PageSwitchOn(*collection, kSwitchLinks, item->GetKind()))
        return false;
    if (!CItemPage::SetItem(collection, item))
        return false;
    m_referenced = ReferencedLinksOf(*collection, *item);
    m_working = MakeWorkingList(item->GetLinks(), m_referenced);
    return true;
}

bool CItemPageLinks::ApplyToItem(CCatalogItem& item)
{
    if (!CItemPage::ApplyToItem(item))
        return false;
    return WriteBackWorkingList(m_working, m_referenced, item.GetLinks());
}

wxString CItemPageLinks::DeleteQuestion(const CWebLink& link)
{
    constexpr unsigned kIdsRemoveLinkQuestion = 64179;
    return RemoveEntryQuestion(CLangString(kIdsRemoveLinkQuestion).GetText(), link.GetTitle(), link.GetUrl());
}

wxString CItemPageLinks::GetHelpTopic() const { return kHelpTopicLinks; }

int CItemPageLinks::ItemKind() const { return GetItem() ? GetItem()->GetKind() : 0; }

// `link` is assigned only after OK, so a cancelled dialog leaves the caller's values alone.
bool CItemPageLinks::RunDialog(CWebLink& link)
{
    CLinkDlg dialog(this, link, GetCollection(), ItemKind(), &m_working);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    link = dialog.GetLink();
    return true;
}

void CItemPageLinks::Open(size_t index) { ShowUserMessage(m_working.GetAt(index).Open()); }

void CItemPageLinks::OnAdd()
{
    CWebLink link;
    if (!RunDialog(link))
        return;
    // a link of empty fields is no link
    if (link.GetCategory().empty() && link.GetUrl().empty() && link.GetTitle().empty())
        return;
    m_working.Add(link);
    // The count is taken after Add: with three links in the list then, FillTree gets 2, the index
    // of the last one.
    FillTree(static_cast<int>(m_working.GetCount()) - 1);
}

void CItemPageLinks::OnDelete()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    if (!AskYesNo(DeleteQuestion(m_working.GetAt(static_cast<size_t>(index)))))
        return;
    m_working.RemoveAt(static_cast<size_t>(index));
    FillTree(-1);
    SelectFirst();
}

void CItemPageLinks::OnEdit()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    CWebLink& stored = m_working.ElementAt(static_cast<size_t>(index));
    // The dialog works on a copy, so the stored link can be compared field by field afterwards. OK
    // without a difference neither touches the link nor refills the tree.
    CWebLink edited = stored;
    if (!RunDialog(edited))
        return;
    bool changed = false;
    if (edited.GetCategory() != stored.GetCategory()) {
        stored.SetCategory(edited.GetCategory());
        changed = true;
    }
    if (edited.GetUrl() != stored.GetUrl()) {
        stored.SetUrl(edited.GetUrl());
        changed = true;
    }
    if (edited.GetTitle() != stored.GetTitle()) {
        stored.SetTitle(edited.GetTitle());
        changed = true;
    }
    if (changed)
        FillTree(-1);
}

} // namespace vr
