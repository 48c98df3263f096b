/*
 * Lets the user add, open, edit and delete an object's attachments on a working list, so that the
 * object itself changes only when ApplyToItem writes that list back. SetItem builds the list from
 * the object's own attachments and the referenced ones and keeps the referenced lists, which the
 * write-back needs to tell the two apart. The tree asks for captions, categories and pictures by
 * index in the working list, so adding, deleting and a real edit end in FillTree. Whether an add
 * makes a link is a setting read when needed, shared by the button, the menu and the file choice.
 */
#include "editors/ItemPageAttachments.h"

#include "document/CategoryTree.h"
#include "document/HelpTopics.h"
#include "document/ReferencedLists.h"
#include "base/LangString.h"
#include "controls/ControlTexts.h"
#include "controls/ImageButton.h"
#include "controls/ReadingProgress.h"
#include "controls/UserMessages.h"
#include "editors/AttachmentDlg.h"
#include "editors/EditorSettings.h"
#include "editors/PageFactories.h"
#include "controls/AppIcons.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/CollectionLists.h"

#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace vr {

namespace {

constexpr unsigned kTextInsert = 13620; // "Add attachment..."
constexpr unsigned kTextLink = 13621;   // "Add link to file..."
constexpr int kMenuButtonWidth = 16;
constexpr unsigned kIdsRemoveLinkQuestion = 64180;
constexpr unsigned kIdsRemoveQuestion = 64181;

} // namespace

wxString RemoveAttachmentQuestion(const CAttachment& attachment)
{
    return RemoveEntryQuestion(CLangString(attachment.IsLinked() ? kIdsRemoveLinkQuestion : kIdsRemoveQuestion).GetText(),
                               attachment.GetTitle(), attachment.GetUrl());
}

CItemPageAttachments::CItemPageAttachments() : CCategoryTreePage(kTreeId) {}

bool CItemPageAttachments::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    // The null tests stand first because the switch test dereferences both pointers. A kind that
    // is switched off is refused before the base page keeps anything of it.
    if (!item || !collection || !PageSwitchOn(*collection, kSwitchAttaches, item->GetKind()))
        return false;
    if (!CItemPage::SetItem(collection, item))
        return false;
    // Taken before the working list, which is built from it, and kept unchanged for ApplyToItem.
    m_referenced = ReferencedAttachmentsOf(*collection, *item);
    m_working = MakeWorkingList(item->GetAttachments(), m_referenced);
    return true;
}

bool CItemPageAttachments::ApplyToItem(CCatalogItem& item)
{
    if (!CItemPage::ApplyToItem(item))
        return false;
    return WriteBackWorkingList(m_working, m_referenced, item.GetAttachments());
}

void CItemPageAttachments::LoadTexts()
{
    // The base goes first, so that the text chosen by the setting is the one that stays on the add
    // button.
    CCategoryTreePage::LoadTexts();
    UpdateAddButton();
}

bool CItemPageAttachments::GetInsertAsLink() { return InsertsAttachmentsAsLinks(); }

void CItemPageAttachments::UpdateAddButton()
{
    // LoadTexts, SetButtonIcons and AddByMenuChoice all come here, so a call while there is no
    // button yet has to pass quietly.
    CImageButton* add = GetAddButton();
    if (!add)
        return;
    const bool link = GetInsertAsLink();
    add->ClearIcon(false);
    const Emblem emblem = link ? Emblem::FileLink : Emblem::Attachment;
    add->SetIcon(DrawToolPicture(emblem, Badge::Add, 16), DrawToolPicture(emblem, Badge::None, 16));
    add->SetLabel(TextBeforeKey(link ? kTextLink : kTextInsert));
}

std::unique_ptr<wxMenu> CItemPageAttachments::MakeAddMenu()
{
    // The caller owns the menu. Its two ids are the ones AddByMenuChoice tests for.
    auto menu = std::make_unique<wxMenu>();
    menu->Append(kInsertCommand, CLangString(kTextInsert).GetText());
    menu->Append(kLinkCommand, CLangString(kTextLink).GetText());
    return menu;
}

void CItemPageAttachments::OnAddMenu()
{
    const std::unique_ptr<wxMenu> menu = MakeAddMenu();
    // below the button, the chosen entry handed back rather than sent
    const wxPoint corner = m_addMenu->GetPosition() + wxPoint(0, m_addMenu->GetSize().y);
    // The call returns once the menu has closed, so the local menu lives long enough. A menu
    // closed without a choice gives wxID_NONE, which AddByMenuChoice ignores.
    AddByMenuChoice(GetPopupMenuSelectionFromUser(*menu, corner));
}

void CItemPageAttachments::AddByMenuChoice(int command)
{
    if (command != kInsertCommand && command != kLinkCommand)
        return;
    // The setting is changed first because the two next steps read it back: the button for its
    // picture and text, the add for whether to link.
    SetInsertAttachmentsAsLinks(command == kLinkCommand);
    UpdateAddButton();
    RunCommand(kAddId);
}

wxString CItemPageAttachments::GetEntryCategory(size_t index) const { return m_working.GetAt(index).GetCategory(); }

wxString CItemPageAttachments::GetEntryCaption(size_t index) const
{
    const CAttachment& a = m_working.GetAt(index);
    // An attachment without a title is shown by its address: an empty title with "notes.pdf" as
    // address gives "notes.pdf".
    return a.GetTitle().empty() ? a.GetUrl() : a.GetTitle();
}

std::pair<int, int> CItemPageAttachments::GetEntryImages(size_t index) const
{
    if (m_working.GetAt(index).IsLinked())
        return {kImageLink, kImageLinkSelected};
    return {kImageEntry, kImageEntrySelected};
}

wxString CItemPageAttachments::GetHtmlAt(size_t index) const { return m_working.GetAt(index).GetHtml(); }

void CItemPageAttachments::Open(size_t index) { ShowUserMessage(m_working.GetAt(index).Open()); }

void CItemPageAttachments::OnAdd()
{
    // Filled on its own and put into the working list only after a successful pick, so a pick that
    // fails or is cancelled leaves list and tree as they were.
    CAttachment chosen;
    CUserMessage error;
    bool picked = false;
    {
        // a large file takes a while: the reading shows its progress, with a Cancel that ends it
        // and adds nothing (the window goes before any message)
        std::unique_ptr<wxBusyCursor> wait;
        // Declared after the busy cursor and therefore destroyed before it: the progress window
        // closes first, then the cursor goes back.
        std::unique_ptr<CReadingProgress> progress;
        picked = chosen.PickFile(GetInsertAsLink(), &error, [&](uint64_t done, uint64_t total) {
            // Window and cursor are made at the first report, so a pick that reports nothing shows
            // neither.
            if (!progress) {
                wait = std::make_unique<wxBusyCursor>();
                wxString title = TextBeforeKey(kTextInsert);
                // Takes the dots off the menu text one at a time: "Add attachment..." becomes "Add
                // attachment" after three rounds.
                while (title.EndsWith(wxS(".")))
                    title.RemoveLast();
                progress = std::make_unique<CReadingProgress>(title, chosen.GetUrl(), this);
            }
            // Multiplies before dividing, as whole numbers would otherwise give 0 until the end:
            // 300 of 1200 bytes gives 25. The minimum holds the result at 100 when more is read
            // than announced, and a total of 0 counts as finished instead of dividing by it.
            return (*progress)(total > 0 ? static_cast<int>(std::min(done, total) * 100 / total) : 100);
        });
    }
    if (!picked) {
        ShowUserMessage(error);
        return;
    }
    // the file's bytes move into the list; nothing is copied
    m_working.AddTake(chosen);
    // The new attachment stands last, so its index is the count less one: added to three others it
    // is entry 3.
    FillTree(static_cast<int>(m_working.GetCount()) - 1);
}

void CItemPageAttachments::OnDelete()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    if (!AskYesNo(RemoveAttachmentQuestion(m_working.GetAt(static_cast<size_t>(index)))))
        return;
    m_working.RemoveAt(static_cast<size_t>(index));
    // Removing an entry moves the later ones down by one, so the tree's indexes are stale until it
    // is filled again; only then can a new selection be made.
    FillTree(-1);
    SelectFirst();
}

void CItemPageAttachments::OnEdit()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    // Refers to the entry inside the working list, so the setters below change it in place. The
    // list must not grow or shrink while this reference is in use.
    CAttachment& a = m_working.ElementAt(static_cast<size_t>(index));
    CAttachmentDlg dialog(this, a, GetItem() ? GetItem()->GetKind() : 0, GetCollection());
    if (dialog.ShowModal() != wxID_OK)
        return;
    bool changed = false;
    // Sets a value only when it differs and notes that it did, so OK without a change does not
    // rebuild the tree.
    auto take = [&changed](const wxString& now, const wxString& was, auto set) {
        if (now != was) {
            set(now);
            changed = true;
        }
    };
    take(dialog.GetCategory(), a.GetCategory(), [&a](const wxString& v) { a.SetCategory(v); });
    take(dialog.GetLocation(), a.GetUrl(), [&a](const wxString& v) { a.SetUrl(v); });
    take(dialog.GetAttachmentTitle(), a.GetTitle(), [&a](const wxString& v) { a.SetTitle(v); });
    if (changed)
        FillTree(-1);
}

void CItemPageAttachments::OnOtherCommand(int id)
{
    if (id == kAddMenuId)
        OnAddMenu();
}

wxString CItemPageAttachments::GetHelpTopic() const { return kHelpTopicAttachments; }

void CItemPageAttachments::CreateMoreControls()
{
    m_addMenu = new CImageButton(this, kAddMenuId);
    m_addMenu->SetDrawBorder(true);
}

void CItemPageAttachments::SetButtonIcons()
{
    CCategoryTreePage::SetButtonIcons();
    // the add button's picture follows the setting
    UpdateAddButton();
    // The arrow is 8 pixels lower than the buttons but never under 8: a height of 24 gives 16, a
    // height of 12 gives 8.
    const int height = std::max(ButtonSize().y - 8, 8);
    m_addMenu->SetIcon(DrawMenuArrow(kMenuButtonWidth, height, true), DrawMenuArrow(kMenuButtonWidth, height, false),
                       false);
}

std::vector<wxBitmap> CItemPageAttachments::TreePictures() const
{
    // The order is tied to the image indexes: the link pictures must stay at places 4 and 5,
    // counted from 0, to match kImageLink and kImageLinkSelected.
    return {DrawAttachmentPicture(false, false), DrawAttachmentPicture(false, true), CategoryPicture(false),
            CategoryPicture(true), DrawAttachmentPicture(true, false), DrawAttachmentPicture(true, true)};
}

void CItemPageAttachments::PlaceControls(const wxSize& client)
{
    // add is wider than the others and the menu button touches its right edge; delete and edit
    // stand at the right
    const wxSize size = ButtonSize();
    // Positions are counted from the right edge, with gaps of 5. In a client 500 wide with buttons
    // of 60, add runs from 203 to 349, the menu button from 349 to 365, delete from 370 to 430 and
    // edit from 435 to 495. A change to one width has to be carried into the offsets of those to
    // its left.
    const int w = size.x, h = size.y;
    GetAddButton()->SetSize(client.x - 3 * w - 117, kMargin, w + 86, h);
    m_addMenu->SetSize(client.x - 2 * w - 31, kMargin, kMenuButtonWidth, h);
    GetDeleteButton()->SetSize(client.x - 2 * w - 10, kMargin, w, h);
    GetEditButton()->SetSize(client.x - w - 5, kMargin, w, h);
    PlaceTree(client, h);
}

std::unique_ptr<CItemPage> MakeAttachmentsPage() { return std::make_unique<CItemPageAttachments>(); }

} // namespace vr
