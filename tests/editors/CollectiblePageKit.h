#pragma once
// What the collectible page tests share: a collection of coins or banknotes of their own, and a
// sheet on the screen holding the pages that take one of its items.
#include "tests/editors/EditorTest.h"
#include "tests/gui/GuiTest.h"

#include "editors/ItemPage.h"
#include "editors/PropertySheetDlg.h"
#include "kinds/Banknote.h"
#include "kinds/Coin.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/ctrlsub.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace vrtest {

// A money collectible whose two flags can hold any 32-bit value, as a record read from a file can.
template <class Kind>
struct RawFlags : Kind
{
    void SetRawFlags(int32_t inUse, int32_t regional)
    {
        this->m_inUse = inUse;
        this->m_regional = regional;
    }
    int32_t RawInUse() const { return this->m_inUse; }
    int32_t RawRegional() const { return this->m_regional; }
};
using RawCoin = RawFlags<vr::CCoin>;
using RawBanknote = RawFlags<vr::CBanknote>;

// Records the messages the pages show while it lives (the program's host is not started).
class RecordMessages
{
public:
    RecordMessages() : m_before(&vr::AppHost())
    {
        vr::SetAppHost(&m_host);
        RecordingHost::Messages().clear();
    }
    ~RecordMessages() { vr::SetAppHost(m_before); }
    RecordMessages(const RecordMessages&) = delete;
    RecordMessages& operator=(const RecordMessages&) = delete;

private:
    RecordingHost m_host;
    vr::IAppHost* m_before;
};

// A collection of the kind.
class MoneyCollection
{
public:
    explicit MoneyCollection(vr::CollectionKind kind) : m_kind(kind) { data.SetCollectionKind(kind); }

    // A new coin or banknote (by the collection's kind) in the root container.
    vr::CMoneyCollectible* Add()
    {
        vr::CMoneyCollectible* item = m_kind == vr::kKindCoin ? static_cast<vr::CMoneyCollectible*>(new RawCoin)
                                                              : new RawBanknote;
        data.GetRootContainer()->AddItem(item);
        data.RebuildAllItems();
        return item;
    }
    // Many at once; `fill` (index, item) sets each one's fields.
    template <class Fill>
    void AddMany(int count, Fill&& fill)
    {
        for (int i = 0; i < count; ++i) {
            vr::CMoneyCollectible* item = m_kind == vr::kKindCoin ? static_cast<vr::CMoneyCollectible*>(new RawCoin)
                                                                  : new RawBanknote;
            fill(i, *item);
            data.GetRootContainer()->AddItem(item);
        }
        data.RebuildAllItems();
    }
    void AddCountry(const wxString& name, bool exists)
    {
        auto* entry = new vr::CCountryEntry;
        entry->SetTitle(name);
        entry->SetExists(exists);
        data.GetCountryList()->Add(entry);
    }
    void AddCurrency(const wxString& name)
    {
        auto* entry = new vr::CCurrencyEntry;
        entry->SetTitle(name);
        data.GetCurrencyList()->Add(entry);
    }
    void AddContact(const wxString& name)
    {
        auto* entry = new vr::CContactEntry;
        entry->SetTitle(name);
        data.GetContactList()->Add(entry);
    }

    vr::CCollectionData data;

private:
    vr::CollectionKind m_kind;
};

// A sheet on the screen with the pages that took the item; destroyed with the object.
class OpenSheet
{
public:
    OpenSheet(vr::CCatalogItem& item, vr::CCollectionData& data)
    {
        sheet = new vr::CPropertySheetDlg(wxS("Sheet"));
        sheet->AddTablePages(item, &data, false, false, false);
        sheet->SetSize(wxRect(40, 40, 650, 500));
        sheet->Show();
        EXPECT_TRUE(PumpUntilShown(sheet));
    }
    ~OpenSheet()
    {
        sheet->Destroy();
        PumpUntilGone(sheet);
    }
    OpenSheet(const OpenSheet&) = delete;
    OpenSheet& operator=(const OpenSheet&) = delete;

    // The first page of the type, made and shown as the user's first look at its tab; null
    // when the sheet has none.
    template <class Page>
    Page* Show()
    {
        for (size_t i = 0; i < sheet->GetItemPageCount(); ++i)
            if (auto* page = dynamic_cast<Page*>(sheet->GetItemPage(i))) {
                sheet->GetBookCtrl()->SetSelection(i);
                page->Initialise();
                PumpUntilSettled();
                return page;
            }
        return nullptr;
    }

    vr::CPropertySheetDlg* sheet = nullptr;
};

// The lines of a drop-down list, in its order.
inline std::vector<wxString> ComboLines(const wxItemContainerImmutable* combo)
{
    std::vector<wxString> lines;
    for (unsigned i = 0; i < combo->GetCount(); ++i)
        lines.push_back(combo->GetString(i));
    return lines;
}

// The user puts `text` into the field of the page shown and clicks the first tab to leave it;
// whether the sheet stayed on the page's tab.
inline bool TypeAndLeaveByFirstTab(OpenSheet& open, wxTextCtrl* field, const wxString& text)
{
    wxBookCtrlBase* book = open.sheet->GetBookCtrl();
    const int selected = book->GetSelection();
    field->SetFocus();
    field->ChangeValue(text);
    const wxPoint tab = book->GetScreenPosition() + wxPoint(30, 14);
    InputWatch watch;
    wxUIActionSimulator sim;
    sim.MouseMove(tab);
    sim.MouseClick();
    watch.WaitForButtonUp();
    return book->GetSelection() == selected;
}

// What the sheet's navigation does to a page: saves it into the object left, then shows the next
// one.
inline void MoveTo(vr::CItemPage& page, vr::CCatalogItem& left, vr::CCatalogItem& next, vr::CCollectionData& data)
{
    page.MarkModified();
    page.ApplyToItem(left);
    page.SetItem(&data, &next);
    page.Reload();
}

} // namespace vrtest
