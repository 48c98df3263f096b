/*
 * Collectibles register themselves in a shared set when constructed and leave it when destroyed,
 * so a test can see whether a container has freed an object it took. MakeTestCollectible creates
 * them for code that asks the installed factory, and TestFactoryScope keeps that factory in place
 * while a test runs. A collectible fills itself from an archive, from an item document or from
 * column texts, and its getters hand the public fields back unchanged. The registry and the call
 * counter are shared by the whole test program, so their contents carry over from one test to the
 * next.
 */
#pragma once
// A collectible kind standing in for the real ones in the tests of containers and the
// collection object: a few fields of its own after the catalogue root's record, a small item
// document reader, one field descriptor, and a registry of the objects alive.
#include "base/Archive.h"
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "model/CatalogItem.h"
#include "model/CollectibleAccess.h"
#include "model/CollectibleFactory.h"
#include "model/FieldDef.h"
#include "model/WebId.h"

#include <set>
#include <utility>
#include <vector>

namespace vrtest {

// Tests write the public fields directly and read them back through the interfaces. The four
// reference texts share one lookup, Text(), for reading and writing.
class TestCollectible : public vr::CCatalogItem, public vr::ICollectibleAccess, public vr::IReferenceTexts
{
public:
    static constexpr uint8_t kVersion = 1;

    explicit TestCollectible(const wxString& title = wxString())
    {
        SetTitleText(title);
        // The set holds base class pointers, so insertion, removal and IsAlive agree on one
        // address although the class has several bases.
        Live().insert(this);
    }
    ~TestCollectible() override { Live().erase(this); }

    // Every TestCollectible not yet destroyed.
    static std::set<const vr::CCatalogItem*>& Live()
    {
        // Created at the first call and shared by every source file that includes this header.
        static std::set<const vr::CCatalogItem*> live;
        return live;
    }
    // The pointer is looked up and not followed, so a test may ask about an item that has already
    // been deleted. A new collectible placed at the same address would count as alive.
    static bool IsAlive(const vr::CCatalogItem* item) { return Live().contains(item); }

    // The root record, then BYTE 1, DWORD index, the country, the price and the web id.
    bool Serialize(vr::CArchive& ar) override
    {
        // The root's part comes first in both directions. If it fails, none of the fields below
        // are written or read.
        if (!CCatalogItem::Serialize(ar))
            return false;
        // The writes here and the reads below must keep the same order, because the record carries
        // no field names.
        if (ar.IsStoring()) {
            ar.WriteByte(kVersion);
            ar.WriteDWord(index);
            ar.WriteString(country);
            ar.WriteFloat(price);
            return webId.Serialize(ar);
        }
        // Another version byte ends the load before index, country, price and webId change, though
        // the root's part has been read by then.
        if (ar.ReadByte() != kVersion)
            return false;
        index = ar.ReadDWord();
        country = ar.ReadString();
        price = ar.ReadFloat();
        return webId.Serialize(ar);
    }

    bool Edit(bool, bool, bool, bool, vr::CItemList*) override { return false; }
    int GetKind() const override { return vr::kItemCollectible; }
    int GetUsageCount() const override { return 1; }
    int GetImageIndex() const override { return 0; }
    wxString GetDisplayTitle() const override
    {
        // Index 7 with the title "Penny" gives "#7 Penny".
        return wxString::Format(wxS("#%u "), index) + GetTitle();
    }
    bool ContainsText(const wxString& text, bool caseSensitive) const override
    {
        return CCatalogItem::ContainsText(text, caseSensitive) ||
               vr::TextContains(country, text, caseSensitive);
    }
    bool SetColumnText(unsigned columnId, const wxString& text) override
    {
        // An empty text is stored too; the result just reports that the country is now empty.
        if (columnId == 32839) {
            country = text;
            return !country.empty();
        }
        if (columnId == 32836) {
            // Starting from 0 makes a text without a number give index 0 and the result false:
            // "17" stores 17, "abc" stores 0. The old index is lost in both cases.
            unsigned long v = 0;
            text.ToULong(&v);
            index = static_cast<uint32_t>(v);
            return index != 0;
        }
        return CCatalogItem::SetColumnText(columnId, text);
    }

    // --- ICollectibleAccess
    uint32_t GetIndex() const override { return index; }
    uint32_t GetDuplicates() const override { return duplicates; }
    double GetNominal() const override { return nominal; }
    float GetPrice() const override { return price; }
    float GetCatalogPrice() const override { return catalogPrice; }
    wxString GetReferenceText(vr::ReferenceField field) const override
    {
        // The cast lets the single switch in Text() serve this const getter. The text is returned
        // by value, so the caller cannot change the field through it.
        return const_cast<TestCollectible*>(this)->Text(field);
    }
    void SetReferenceText(vr::ReferenceField field, const wxString& text) override { Text(field) = text; }
    bool IsYearSet() const override { return yearSet; }
    int GetYearValue() const override { return year; }
    bool GetInUse() const override { return inUse; }
    int GetCoinType() const override { return coinType; }
    const vr::CWebId& GetWebId() const override { return webId; }

    // "Collection"/"ITEM" with "Title", "Index", "Country" and "Price" elements; an element
    // that is missing leaves its field as it is.
    bool LoadFromXml(const wxString& text, vr::CRefusedPictures* = nullptr) override
    {
        vr::CXmlDocument doc;
        if (!doc.Load(text) || !doc.GetRoot() || !doc.GetRoot()->GetName().IsSameAs(wxS("Collection"), false))
            return false;
        // The first ITEM found ends the search with true; later ones are not read. A document
        // without one gives false and changes nothing.
        for (const vr::CXmlNode* item = doc.GetRoot()->GetChildren(); item; item = item->GetNext()) {
            if (item->GetType() != vr::XmlNodeType::Element || !item->GetName().IsSameAs(wxS("ITEM"), false))
                continue;
            for (const vr::CXmlNode* field = item->GetChildren(); field; field = field->GetNext()) {
                const wxString name = field->GetName().Lower();
                // An element without children yields an empty text, which clears the title or
                // country and sets the index or price to 0.
                const wxString value = field->GetChildren() ? field->GetChildren()->GetContent() : wxString();
                // SetColumnText's result is ignored here, so a bad index does not fail the load.
                // The price is parsed with a decimal point whatever the locale.
                if (name == wxS("title"))
                    SetTitle(value);
                else if (name == wxS("index"))
                    SetColumnText(32836, value);
                else if (name == wxS("country"))
                    country = value;
                else if (name == wxS("price"))
                    { double v = 0; value.ToCDouble(&v); price = static_cast<float>(v); }
            }
            return true;
        }
        return false;
    }
    void WriteStructure(vr::CTextSink& file, vr::CExportOptions& options, int& counter) override
    {
        vr::WriteXmlOpenTag(file, wxS("F"), options);
        vr::WriteXmlElement(file, wxS("Tag"), wxS("Country"), options);
        vr::WriteXmlElement(file, wxS("Type"), wxS("country"), options);
        vr::WriteXmlElement(file, wxS("Title"), wxS("Country"), options);
        vr::WriteXmlCloseTag(file, wxS("F"), options);
        // The caller's running count grows by one for the one F element written.
        ++counter;
    }
    void ApplyFieldDefinitions(const vr::CFieldDefs& defs) override
    {
        // Old values are dropped and each place gets its definition's title, so a test can tell
        // from fieldValues which definitions arrived and in what order.
        fieldValues.clear();
        for (size_t i = 0; i < defs.GetCount(); ++i)
            fieldValues.push_back(defs.GetAt(i).GetTitle());
    }
    void SwapFieldValues(size_t a, size_t b) override
    {
        // A place outside the list leaves the values as they are.
        if (a < fieldValues.size() && b < fieldValues.size())
            std::swap(fieldValues[a], fieldValues[b]);
    }

    // Of these fields, Serialize carries index, country, price and webId. The others keep their
    // values through a load.
    uint32_t index = 1;
    uint32_t duplicates = 0;
    double nominal = 0;
    float price = 0;
    float catalogPrice = 0;
    wxString quality, country, currency, donator;
    bool yearSet = false;
    int year = 0;
    bool inUse = false;
    int coinType = 0;
    vr::CWebId webId;
    std::vector<wxString> fieldValues;

private:
    wxString& Text(vr::ReferenceField field)
    {
        switch (field) {
        case vr::ReferenceField::Quality:
            return quality;
        case vr::ReferenceField::Country:
            return country;
        case vr::ReferenceField::Currency:
            return currency;
        // Values other than the three above share the donator's text.
        default:
            return donator;
        }
    }
};

// Kinds 0-8 make a TestCollectible; counts the calls.
inline int& FactoryCalls()
{
    static int calls = 0;
    return calls;
}

inline vr::CCatalogItem* MakeTestCollectible(vr::CollectionKind kind)
{
    // Counted before the kind is checked, so a call that returns null counts as well.
    ++FactoryCalls();
    return kind <= 8 ? new TestCollectible() : nullptr;
}

// Installs the test kind's factory for the life of the object.
class TestFactoryScope
{
public:
    // The previous factory is kept for the destructor to put back, so nested scopes must end in
    // reverse order.
    TestFactoryScope() : m_before(vr::SetCollectibleFactory(&MakeTestCollectible)) {}
    ~TestFactoryScope() { vr::SetCollectibleFactory(m_before); }

private:
    vr::CollectibleFactory m_before;
};

} // namespace vrtest
