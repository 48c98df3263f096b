#pragma once
// The document tests: document files written out by hand, a collectible with user field values,
// and a fixture with private settings, the test kind and a host that records its message boxes.
#include "document/TamDocCore.h"
#include "base/AppContext.h"
#include "base/SettingsStore.h"
#include "base/UserMessage.h"
#include "model/CollectionKind.h"
#include "model/FieldValue.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/model/CollectionTestBytes.h"
#include "tests/model/TestCollectible.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace doctest {

using vrtest::Bytes;
using vrtest::Concat;
using vrtest::DWord;
using vrtest::Hex;
using vrtest::Str;
using vrtest::Word;
// the recording host answers every question put to its asker the same way
using RecordingHost = vrtest::HeadlessHost;
using AnsweringHost = vrtest::HeadlessHost;

// The test collectible followed by its user field values; it can be told to fail its store.
class FieldedItem : public vrtest::TestCollectible
{
public:
    using TestCollectible::TestCollectible;
    bool Serialize(vr::CArchive& ar) override
    {
        if (ar.IsStoring() && failStore)
            return false;
        return TestCollectible::Serialize(ar) && values.Serialize(ar);
    }
    vr::CFieldValues* GetFieldValues() override { return &values; }

    vr::CFieldValues values;
    bool failStore = false;
};

inline vr::CCatalogItem* MakeFieldedItem(vr::CollectionKind kind) { return kind <= 8 ? new FieldedItem : nullptr; }

// --- records written out by hand

// A user field value in its oldest form: type, number, text, checked flag, a 4-byte time.
inline Bytes ValueRecord(uint8_t type, const std::string& text)
{
    return Concat({{1}, {type}, DWord(0), Str(text), DWord(0), DWord(0)});
}
inline Bytes Values(std::initializer_list<Bytes> values)
{
    Bytes bytes = Concat({{1}, DWord(static_cast<uint32_t>(values.size()))});
    for (const Bytes& v : values)
        bytes = Concat({bytes, v});
    return bytes;
}
// A field item: the test collectible's record, then its values.
inline Bytes FieldedRecord(const std::string& title, uint32_t index, const Bytes& values)
{
    return Concat({vrtest::ItemRecord(title, index), values});
}
// A user field definition in its oldest form (type, title, tag, an unused text).
inline Bytes DefRecord(uint8_t type, const std::string& title)
{
    return Concat({{1}, {type}, Str(title), Str(""), Str("")});
}

// Custom-field settings: five titles, version 1, master flag and five shown flags.
inline Bytes FieldSettings(uint32_t master)
{
    return Concat({{1}, Str("Field 1"), Str("Field 2"), Str("Field 3"), Str("Field 4"), Str("Field 5"), {1},
                   DWord(master), DWord(1), DWord(1), DWord(1), DWord(1), DWord(1)});
}

// A reference list: array count and placeholders, version 3, settings, entries.
inline Bytes ListRecord(uint32_t master, std::initializer_list<Bytes> entries = {})
{
    const auto n = static_cast<uint8_t>(entries.size());
    Bytes bytes = Concat({{n, 0}, Bytes(4u * n, 0), {3}, FieldSettings(master), DWord(n)});
    for (const Bytes& e : entries)
        bytes = Concat({bytes, e});
    return bytes;
}
// A currency entry: a version-4 root part (title, a 4-byte time, no custom fields), version 1.
inline Bytes CurrencyEntry(const std::string& name) { return Concat({{4}, Str(name), DWord(31536000), {0}, {1}}); }

// A container record of version 5 (no web id) with these items.
inline Bytes ContainerRecord(const std::string& name, std::initializer_list<Bytes> items, uint32_t statistics = 1)
{
    Bytes bytes = Concat({Word(0), {5}, {0}, {1}, DWord(1), DWord(1), DWord(1), DWord(1), DWord(1), DWord(1),
                          Str(name), Str(""), {0}, DWord(statistics), DWord(static_cast<uint32_t>(items.size()))});
    for (const Bytes& item : items)
        bytes = Concat({bytes, item});
    return bytes;
}

// One view record: flags, reserved, sort column, direction, one blank condition, no columns.
inline Bytes ViewRecord(int32_t sort)
{
    return Concat({{2}, {0}, {0}, DWord(0), DWord(static_cast<uint32_t>(sort)), {1},
                   {1}, DWord(1), {1}, DWord(0), Str(""), Str(""), {0}, {0}, // the conditions
                   {1}, DWord(0)});                                          // the columns
}

// The header with node kind 7 unless told.
inline Bytes Header(uint8_t version, const std::string& owner, const std::string& title, uint32_t total,
                    uint8_t kind, const std::string& password = "", uint8_t node = 7)
{
    return Concat({{version}, Str(""), Str(owner), Str(title), Str(password), DWord(total), {node}, {kind}});
}

inline std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// A poster document that records what it tells the windows.
class TestDoc : public vr::CTamDocCore
{
public:
    TestDoc() { GetCollection().SetCollectionKind(vr::kKindPoster); }
    void SetBusy(bool busy) { m_busy = busy; }
    std::vector<vr::UpdateHint> hints;
    int modifiedChanges = 0;
    int titleChanges = 0;

protected:
    void SendHintToViews(vr::UpdateHint hint) override { hints.push_back(hint); }
    void OnModifiedFlagChanged() override { ++modifiedChanges; }
    void OnTitleChanged() override { ++titleChanges; }
};

class DocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vr::CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        m_factoryBefore = vr::SetCollectibleFactory(&MakeFieldedItem);
    }
    void TearDown() override
    {
        vr::SetCollectibleFactory(m_factoryBefore);
        vr::CSettingsStore::Get().Configure(false, wxString());
    }
    // Writes the bytes to a file of the temporary folder and returns its path.
    wxString Put(const Bytes& bytes, const wxString& name = wxS("in.tam"))
    {
        const wxString path = dir.File(name);
        EXPECT_TRUE(vrtest::WriteFile(path, AsString(bytes)));
        return path;
    }
    static std::string Stored(vr::CTamDocCore& doc) { return Stored(doc.GetFileFormat()); }
    static std::string Stored(vr::CTamFileFormat& format)
    {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(format.StoreToBytes(bytes));
        return std::string(bytes.begin(), bytes.end());
    }

    vrtest::TempDir dir;
    vrtest::HeadlessHost host;

private:
    vr::CollectibleFactory m_factoryBefore = nullptr;
};

} // namespace doctest
