// The new-collectible command on the document: the editor runs on a new item, OK adds it to the
// current container with the contact its donator names, Cancel leaves the collection alone.
#include "tests/document/DocTestSupport.h"

#include "model/Container.h"
#include "model/ItemEditor.h"
#include "model/ReferenceEntries.h"

using namespace doctest;

namespace {

// Edit takes the navigation list last, while RunItemEditor takes it before the three page flags,
// so the arguments are reordered here. Two of those flags are plain bools side by side, and the
// compiler would not notice a swap.
class EditableItem : public FieldedItem
{
public:
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, vr::CItemList* navigation) override
    {
        return vr::RunItemEditor(*this, wxS("New: Poster"), isNew, navigation, imagesPage, addImage, commentsPage);
    }
};

vr::CCatalogItem* MakeEditableItem(vr::CollectionKind) { return new EditableItem; }
vr::CCatalogItem* MakeNothing(vr::CollectionKind) { return nullptr; }

// Answers every edit with `ok` after typing a donator.
class TypingEditor : public vr::IItemEditor
{
public:
    // The object installs itself as the item editor and its destructor sets the editor back to
    // null, so it must stay alive across the AddNewCollectible call, and two of them must not
    // overlap.
    TypingEditor(bool ok, const wxString& donator) : m_ok(ok), m_donator(donator) { vr::SetItemEditor(this); }
    ~TypingEditor() override { vr::SetItemEditor(nullptr); }
    bool EditItem(vr::CCatalogItem& item, const wxString&, bool isNew, vr::CItemList* navigation, bool, bool,
                  bool) override
    {
        sawNew = isNew;
        sawList = navigation;
        // The donator is written before the answer is returned, even for Cancel. The Cancel row
        // therefore shows that a typed name alone creates no contact. An item without reference
        // texts is left as it is.
        if (auto* texts = dynamic_cast<vr::IReferenceTexts*>(&item))
            texts->SetReferenceText(vr::ReferenceField::Donator, m_donator);
        return m_ok;
    }
    bool sawNew = false;
    // Starts as a non-null marker that is never dereferenced. Expecting nullptr later then also
    // proves that EditItem ran and overwrote it.
    vr::CItemList* sawList = reinterpret_cast<vr::CItemList*>(1);

private:
    bool m_ok;
    wxString m_donator;
};

using NewCollectibleTest = DocTest;

TEST_F(NewCollectibleTest, OkAddsTheItemAndItsDonatorCancelAddsNothing)
{
    vr::SetCollectibleFactory(&MakeEditableItem);
    struct Case
    {
        bool ok;
        const wxChar* donator;
        bool addContactSetting;
        size_t items;
        size_t contacts;
    };
    const Case cases[] = {
        {true, wxS("Jane Roe"), true, 1, 1},
        {true, wxS(""), true, 1, 0},          // an empty donator adds no contact
        {true, wxS("Jane Roe"), false, 1, 0}, // the setting off
        {false, wxS("Jane Roe"), true, 0, 0}, // Cancel
    };
    for (const Case& c : cases) {
        // A new document for each row, so the expected counts are absolute and not sums over
        // earlier rows.
        TestDoc doc;
        vr::WriteSettingBool(wxS("Settings"), wxS("AddNewContactOnNewDonator"), c.addContactSetting);
        TypingEditor editor(c.ok, c.donator);
        // Starts as the opposite of the expected value, so the check passes only if the call
        // itself writes false, on Cancel too.
        bool failed = true;
        vr::CCatalogItem* added = doc.AddNewCollectible(&failed);
        EXPECT_FALSE(failed);
        EXPECT_TRUE(editor.sawNew);
        EXPECT_EQ(editor.sawList, nullptr) << "a new item has no rows to step through";
        EXPECT_EQ(added != nullptr, c.ok);
        EXPECT_EQ(doc.GetCurrentContainer()->GetCount(), c.items) << c.donator;
        EXPECT_EQ(doc.GetCollection().GetAllItems()->GetCount(), c.items);
        EXPECT_EQ(doc.GetCollection().GetContacts().GetCount(), c.contacts) << c.donator;
        EXPECT_EQ(doc.IsModified(), c.ok);
        if (c.ok) {
            // An assertion, because back() needs at least one element.
            ASSERT_FALSE(doc.hints.empty());
            EXPECT_EQ(doc.hints.back(), vr::UpdateHint::ItemAdded);
        } else {
            EXPECT_TRUE(doc.hints.empty());
        }
    }
}

// Cancel returns null as well, so the failed flag is what tells the two outcomes apart.
TEST_F(NewCollectibleTest, AnItemThatCannotBeMadeIsReported)
{
    vr::SetCollectibleFactory(&MakeNothing);
    TestDoc doc;
    bool failed = false;
    EXPECT_EQ(doc.AddNewCollectible(&failed), nullptr);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(doc.hints.empty());
}

} // namespace
