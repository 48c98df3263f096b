#pragma once
// A small collectible kind built on the base the way the real kinds are (its own record level,
// fields, header and row in every format, SQL table, item XML), and a collection of it standing
// in for the open document. Used by the kind tests and by tamtool's export fixture.
#include "base/Archive.h"
#include "kinds/Collectible.h"
#include "kinds/FieldTable.h"
#include "model/CollectionKind.h"
#include "model/NodeKindIds.h"
#include "model/CustomFields.h"
#include "model/DocumentAccess.h"
#include "model/ItemList.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "model/SqlDump.h"

#include <memory>
#include <vector>

namespace vrtest {

// Two fields of its own: a maker (text) and a weight (float).
class TestKind : public vr::CTableKind<vr::CCollectible, TestKind>
{
public:
    static constexpr uint8_t kVersion = 1;
    static constexpr const wxChar* kTable = wxS("vr_tests");

    TestKind() = default;
    explicit TestKind(const wxString& title) { SetTitleText(title); }

    const wxString& GetMaker() const { return m_maker; }
    void SetMaker(const wxString& maker) { m_maker = maker; }
    float GetWeight() const { return m_weight; }
    void SetWeight(float weight) { m_weight = weight; }

    bool Serialize(vr::CArchive& ar) override
    {
        if (!CCollectible::Serialize(ar))
            return false;
        if (ar.IsStoring()) {
            ar.WriteByte(kVersion);
            ar.WriteString(m_maker);
            ar.WriteFloat(m_weight);
            return true;
        }
        if (ar.ReadByte() != kVersion)
            return false;
        m_maker = ar.ReadString();
        m_weight = ar.ReadFloat();
        return true;
    }
    bool ContainsText(const wxString& text, bool caseSensitive) const override
    {
        return CCollectible::ContainsText(text, caseSensitive) || vr::TextContains(m_maker, text, caseSensitive);
    }
    bool Edit(bool, bool, bool, bool, vr::CItemList*) override { return false; }
    int GetImageIndex() const override { return -1; }

    static std::span<const vr::CFieldDesc> Fields()
    {
        static const vr::CFieldDesc fields[] = {
            {.element = wxS("Maker"), .sqlColumn = wxS("MAKER"), .sqlType = vr::kSqlTypeText,
             .structureType = wxS("string"), .title = vr::FixedTitle(wxS("Maker")),
             .value = vr::FieldMember<&TestKind::m_maker>},
            {.element = wxS("Weight"), .sqlColumn = wxS("WEIGHT"), .sqlType = vr::kSqlTypeDouble,
             .structureType = wxS("number"), .title = vr::FixedTitle(wxS("Weight")),
             .value = vr::FieldMember<&TestKind::m_weight>},
        };
        return fields;
    }
    static const vr::CKindFields& KindFields()
    {
        static const vr::CKindFields kind{{Fields()}, kTable, wxS("TS_"), {}};
        return kind;
    }

private:
    wxString m_maker;
    float m_weight = 0.0f;
};

// A collection as the collectibles see it: containers of test items, which belong to it as
// items of a real collection do; an item made elsewhere reaches it once Take binds it.
class TestKindCollection : public vr::ICollectionAccess
{
public:
    TestKindCollection()
    {
        currencies.SetCollection(this);
        countries.SetCollection(this);
        qualities.SetCollection(this);
        contacts.SetCollection(this);
    }
    void SetKind(vr::CollectionKind kind) { m_kind = kind; }
    uint8_t GetCollectionKind() const override { return m_kind; }
    template <class Item>
    Item& Take(Item& item)
    {
        item.SetCollection(this);
        return item;
    }
    TestKindCollection(const TestKindCollection&) = delete;
    TestKindCollection& operator=(const TestKindCollection&) = delete;

    // Appends an item to container `container` (made when missing); returns the item.
    TestKind& Add(size_t container, std::unique_ptr<TestKind> item)
    {
        while (containers.size() <= container)
            containers.push_back(std::make_unique<vr::CItemList>(true));
        TestKind& ref = *item;
        containers[container]->Add(item.release());
        Rebuild();
        return ref;
    }
    TestKind& Add(size_t container, const wxString& title)
    {
        return Add(container, std::make_unique<TestKind>(title));
    }

    vr::CCustomFieldSettings* GetRootFieldSettings() override { return &rootFields; }
    vr::CCustomFieldSettings* GetReferenceListFieldSettings(int) override { return nullptr; }
    uint32_t GetStatisticsItemCount() const override { return static_cast<uint32_t>(all.GetCount()); }
    void UpdateViews(vr::UpdateHint hint) override { hints.push_back(hint); }

    bool HasCountries() const override { return hasCountries; }
    bool HasCurrencies() const override { return hasCurrencies; }
    bool HasQuality() const override { return hasQuality; }
    bool HasYear() const override { return hasYear; }
    uint32_t GetPricesUsed() const override { return prices ? 1 : 0; }
    uint32_t GetStatusesUsed() const override { return statuses ? 1 : 0; }
    wxString GetItemTitle(bool upper, bool singular) const override
    {
        wxString noun = singular ? wxString(wxS("test item")) : wxString(wxS("test items"));
        if (upper)
            noun[0] = wxS('T');
        return noun;
    }
    wxString GetTitleTemplate() const override { return titleTemplate; }
    wxString GetTitle() const override { return title; }
    int GetStatisticsFieldIndex() const override { return statisticsField; }
    vr::CItemList* GetAllItems() override { return &all; }
    vr::CItemList* GetStatisticsItems() override { return &all; }
    vr::CCurrencyList* GetCurrencyList() override { return &currencies; }
    vr::CCountryList* GetCountryList() override { return &countries; }
    vr::CQualityList* GetQualityList() override { return &qualities; }
    vr::CContactList* GetContactList() override { return &contacts; }

    // An entry of one of the reference lists, appended under that name.
    template <class Entry, class List>
    Entry& AddEntry(List& list, const wxString& name)
    {
        auto* entry = new Entry;
        entry->SetTitleText(name);
        list.Add(entry);
        return *entry;
    }

    // The flat list, container by container.
    void Rebuild()
    {
        all.RemoveAll();
        for (const auto& container : containers)
            for (vr::CCatalogItem* item : *container) {
                item->SetCollection(this);
                all.Add(item);
            }
    }

    std::vector<std::unique_ptr<vr::CItemList>> containers;
    vr::CItemList all;
    vr::CCustomFieldSettings rootFields;
    std::vector<vr::UpdateHint> hints;
    vr::CCurrencyList currencies;
    vr::CCountryList countries;
    vr::CQualityList qualities;
    vr::CContactList contacts;
    bool hasCountries = true, hasCurrencies = true, hasQuality = true, hasYear = true, prices = true,
         statuses = true;
    wxString titleTemplate = wxS("#[index] [title]");
    wxString title = wxS("Test collection");
    int statisticsField = 0;

private:
    vr::CollectionKind m_kind = vr::kKindCoin;
};

// The values the export fixture holds: separators, quotes, line breaks, markup, a backslash,
// non-Latin text, an apostrophe, a long text, the largest index, a negative year, empty dates.
inline wxString FixtureLongText() { return wxString(wxS('x'), 300) + wxS(" end"); }

// The web links of the "links" fixture: URL, title, category. Addresses of every scheme, in
// any letter case, with leading blanks, and texts that would be markup.
struct FixtureLink
{
    const char* url;
    const char* title;
    const char* category;
};
inline const FixtureLink kFixtureLinks[] = {
    {"https://example.org/?a=1&b=2", "Shop", "Shops"},
    {"HTTP://ok", "", ""},
    {"ftp://files.example.org/a.txt", "", ""},
    {"mailto:ann@example.org", "ann@example.org", ""},
    {"file:///x.png", "", ""},
    {"javascript:alert(1)", "", ""},
    {" JavaScript:x", "Script", "National Bank"},
    {"data:text/html,<script>alert(1)</script>", "", ""},
    {"vbscript:msgbox(1)", "VB \"quoted\"", ""},
    {"java\tscript:alert(2)", "", ""},
    {"smb://server/share/x.exe", "", ""},
    {"/home/user/run.desktop", "Run <me>", ""},
    {"\"><script>alert(3)</script>", "", ""},
};

// "awkward": two containers with four items of every kind of value; "empty": no items;
// "links": an item with web links of every scheme and a picture; "many": 2,000 items with most
// columns filled, whose exports are many times the size of a file's write buffer; "breaks": three
// items whose values hold line breaks and NULs before texts a spreadsheet would run.
inline bool BuildExportFixture(const wxString& name, TestKindCollection& c)
{
    if (name == wxS("empty")) {
        c.containers.push_back(std::make_unique<vr::CItemList>(true));
        return true;
    }
    if (name == wxS("many")) {
        for (int i = 1; i <= 2000; ++i) {
            TestKind& item = c.Add(0, wxString::Format(wxS("Coin %d & \"Co\" <b>"), i));
            item.SetIndex(static_cast<uint32_t>(i));
            item.SetQuality(wxS("VF"));
            item.SetCountry(wxS("Peru"));
            item.SetYear(1900 + i % 100);
            item.SetMaker(wxString(wxS('m'), static_cast<size_t>(i % 300)));
            item.GetCommentsRef().SetText(wxString(wxS('c'), static_cast<size_t>((i * 7) % 500)));
            item.GetCreated() = vr::CItemDate(2020, i % 12, 1 + i % 28);
            item.GetStatus().SetStatusName(wxS("Loaned"));
            item.GetStatus().SetContact(wxS("Bob"));
            item.GetLinks().Add(vr::CWebLink(wxString::Format(wxS("https://example.org/%d"), i), wxS("Shop"), wxString()));
        }
        return true;
    }
    if (name == wxS("links")) {
        TestKind& item = c.Add(0, wxS("Links"));
        item.SetIndex(1);
        for (const FixtureLink& l : kFixtureLinks)
            item.GetLinks().Add(vr::CWebLink(wxString::FromUTF8(l.url), wxString::FromUTF8(l.title),
                                             wxString::FromUTF8(l.category)));
        vr::CItemImage picture;
        picture.SetTitle(wxS("Face"));
        picture.SetData({0x89, 'P', 'N', 'G'}, vr::kPicturePng);
        item.GetImages().Add(picture);
        c.Add(0, wxS("No links")).SetIndex(2);
        return true;
    }
    if (name == wxS("breaks")) {
        // values whose line breaks and NULs an export must not write as they are
        const wxString nul(wxUniChar(0));
        TestKind& a = c.Add(0, wxS("a"));
        a.SetIndex(1);
        a.SetMaker(wxS("\n=1+1"));
        a.SetStorage(wxS("a\r\nb"));
        a.GetCommentsRef().SetText(wxS("\r\n=1+1"));
        TestKind& b = c.Add(0, wxS("b"));
        b.SetIndex(2);
        b.SetMaker(nul + wxS("=1+1"));
        b.SetStorage(wxS("x") + nul + wxS("y"));
        b.GetCommentsRef().SetText(nul + wxS("=2+2"));
        TestKind& d = c.Add(0, wxS("d"));
        d.SetIndex(3);
        d.SetMaker(wxS("\r=1+1"));
        d.SetStorage(wxS("tail\n"));
        d.GetCommentsRef().SetText(wxS("one\rtwo"));
        return true;
    }
    if (name != wxS("awkward"))
        return false;
    c.title = wxS("Tom & Jerry's <coins>");
    c.rootFields.SetField(0, wxS("Grade note"));
    c.rootFields.SetFieldShown(1, false);

    TestKind& a = c.Add(0, wxS("Tom & \"Jerry\" <b>bold</b>"));
    a.SetIndex(7);
    a.SetQuality(wxS("VF; fine"));
    a.SetCountry(wxString::FromUTF8("Ελλάδα"));
    a.SetCurrency(wxString::FromUTF8("€uro 😀"));
    a.SetCatalogPrice(12.5f);
    a.SetPrice(12.0f);
    a.SetYear(1999);
    a.GetCommentsRef().SetText(wxS("multi\r\nline; \"quoted\" </td>"));
    a.SetExternalIndex(wxS("EXT'1"));
    a.SetDuplicates(2);
    a.GetIncomeDate() = vr::CItemDate(2021, 2, 4);
    a.GetCreated() = vr::CItemDate(2020, 0, 31);
    a.SetStorage(wxS("Box \\ 3"));
    a.SetDonator(wxS("Ann, the \"collector\""));
    a.SetBuyComments(wxS("paid; cash"));
    a.SetBarcode(wxS("0123"));
    a.SetField(0, wxS("cf1 </td><td>"));
    a.SetField(1, wxS("hidden field"));
    a.SetMaker(wxS("Mint & Co; Ltd"));
    a.SetWeight(7.25f);
    a.GetStatus().SetStatusName(wxS("Loaned"));
    a.GetStatus().SetContact(wxS("Bob"));
    a.GetLinks().Add(vr::CWebLink(wxS("https://example.org/?a=1&b=2"), wxS("Shop <1>"), wxS("Shops")));
    vr::CItemImage picture;
    picture.SetTitle(wxS("Face & back"));
    picture.SetView(wxS("Face"));
    // bytes that are no picture are kept and exported as they are
    picture.SetData({0x00, '\'', '"', '\\', 0xFF, '\n'}, vr::kPicturePng);
    a.GetImages().Add(picture);

    TestKind& b = c.Add(0, wxS("plain"));
    b.SetIndex(4000000000u);
    b.GetIncomeDate().Clear();
    b.GetCreated().Clear();

    TestKind& d = c.Add(0, wxString::FromUTF8("Ελληνικά 日本語 😀"));
    d.SetIndex(3);
    d.GetIncomeDate() = vr::CItemDate(1850, 6, 1);
    d.GetCreated() = vr::CItemDate(2024, 1, 30); // no such day: no date in the dump
    d.SetYear(-50);
    d.SetStorage(FixtureLongText());
    d.SetQuality(wxS("a\tb"));

    TestKind& e = c.Add(1, wxS("second; \"box\"\r\nline"));
    e.SetIndex(9);
    e.SetCatalogPrice(0.5f);
    e.GetIncomeDate() = vr::CItemDate(1999, 11, 31);
    e.GetCreated() = vr::CItemDate(2000, 1, 29);
    e.SetMaker(wxS("'single'"));
    return true;
}

} // namespace vrtest
