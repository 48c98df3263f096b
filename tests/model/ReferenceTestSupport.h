#pragma once
// Collectibles that name reference entries, a collection holding the four lists and flat lists
// of such collectibles, and bytes of records written by hand, for the tests of the reference
// entries, lists and updates.
#include "base/AppContext.h"
#include "base/UserMessage.h"
#include "model/ItemDate.h"
#include "model/ItemList.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "model/ReferenceTexts.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"
#include "tests/model/CollectionTestBytes.h"
#include "tests/model/CatalogTestSupport.h"

#include <wx/defs.h>

#include <string>
#include <vector>

namespace reftest {

using RecordingHost = vrtest::HeadlessHost;
using vrtest::Bytes;
using vrtest::Concat;
using vrtest::DWord;
using vrtest::Int;
using vrtest::kNoPictures;
using vrtest::Str;

// The root part as a version-4 record: title, a 4-byte time, no custom fields.
inline Bytes OldRoot(const std::string& title) { return Concat({{4}, Str(title), DWord(31536000), {0}}); }

// The root part as the program stores it for an object created on 2001-05-09 with nothing but
// a title.
inline Bytes StoredRoot(const std::string& title)
{
    return vrtest::RootRecord(title, vrtest::kEmptyRtf);
}

// A collectible standing in for the kinds: it names a quality grade, a country, a currency and
// a donator by text.
class TestCollectible : public vrtest::TestItem, public vr::IReferenceTexts
{
public:
    TestCollectible(const wxString& quality, const wxString& country, const wxString& currency,
                    const wxString& donator)
        : m_texts{quality, country, currency, donator}
    {
    }
    wxString GetReferenceText(vr::ReferenceField field) const override
    {
        return m_texts[static_cast<int>(field)];
    }
    void SetReferenceText(vr::ReferenceField field, const wxString& text) override
    {
        m_texts[static_cast<int>(field)] = text;
    }

private:
    wxString m_texts[4];
};

// A collection: its lists, and collectibles of which those added with `inStatistics`
// are also in the statistics list.
class RefCollection : public vrtest::TestCollection
{
public:
    RefCollection()
    {
        currencies.SetCollection(this);
        countries.SetCollection(this);
        qualities.SetCollection(this);
        contacts.SetCollection(this);
    }
    vr::CItemList* GetAllItems() override { return &all; }
    vr::CItemList* GetStatisticsItems() override { return &statistics; }
    vr::CCurrencyList* GetCurrencyList() override { return &currencies; }
    vr::CCountryList* GetCountryList() override { return &countries; }
    vr::CQualityList* GetQualityList() override { return &qualities; }
    vr::CContactList* GetContactList() override { return &contacts; }
    wxString GetItemTitle(bool upper, bool singular) const override
    {
        return singular ? wxS("Coin") : wxS("Coins");
    }

    TestCollectible* AddCollectible(const wxString& quality, const wxString& country,
                                    const wxString& currency, const wxString& donator,
                                    bool inStatistics = true)
    {
        auto* item = new TestCollectible(quality, country, currency, donator);
        Take(*item);
        all.Add(item);
        if (inStatistics)
            statistics.Add(item);
        return item;
    }

    vr::CItemList all{true};
    vr::CItemList statistics;
    vr::CCurrencyList currencies;
    vr::CCountryList countries;
    vr::CQualityList qualities;
    vr::CContactList contacts;
};

} // namespace reftest
