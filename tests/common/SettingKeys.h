#pragma once
// Pins the settings file behind the named accessors: each case gives the literal section and key
// an accessor uses, what it reads with the key absent and with a value stored there, and the
// text its setter leaves in an empty file.
#include "base/SettingsStore.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vrtest {

inline std::string SettingText(bool value) { return value ? "1" : "0"; }
inline std::string SettingText(int value) { return std::to_string(value); }
inline std::string SettingText(uint32_t value) { return std::to_string(value); }
inline std::string SettingText(const wxString& value) { return std::string(value.utf8_str()); }
inline std::string SettingText(const std::optional<wxString>& value)
{
    return value ? std::string(value->utf8_str()) : "<none>";
}

struct SettingKey
{
    std::string section;
    std::string key;
    // The accessor's value as text (SettingText); none for a key that is only written.
    std::function<std::string()> read;
    std::string absent;      // what read gives while the file has no such key
    std::string stored;      // a value written under the literal section and key ...
    std::string readsStored; // ... and what read gives then
    // The setter; none for a key that is only read.
    std::function<void()> write = {};
    std::string written = {}; // the value the setter stores
};

// The program's store on a settings file of the test's own while it lives.
class ScopedSettingsFile
{
public:
    ScopedSettingsFile() { vr::CSettingsStore::Get().Configure(true, Path()); }
    ~ScopedSettingsFile() { vr::CSettingsStore::Get().Configure(false, wxString()); }
    wxString Path() const { return m_dir.File(wxS("settings.ini")); }
    std::string Text() const { return ReadFile(Path()); }

private:
    TempDir m_dir;
};

inline void ExpectSettingKeys(const std::vector<SettingKey>& keys)
{
    for (const SettingKey& k : keys) {
        SCOPED_TRACE(k.section + "/" + k.key);
        const wxString section = wxString::FromUTF8(k.section);
        const wxString key = wxString::FromUTF8(k.key);
        ScopedSettingsFile file;
        vr::CSettingsStore& store = vr::CSettingsStore::Get();
        if (k.read) {
            EXPECT_EQ(k.read(), k.absent);
        }
        if (k.write) {
            k.write();
            // exactly this section and key, spelled so
            EXPECT_EQ(file.Text(), "[" + k.section + "]\n" + k.key + "=" + k.written + "\n");
            EXPECT_EQ(SettingText(store.GetSettingString(section, key, wxS("<absent>"))), k.written);
        }
        if (k.read) {
            store.WriteSettingString(section, key, wxString::FromUTF8(k.stored));
            EXPECT_EQ(k.read(), k.readsStored);
        }
    }
}

} // namespace vrtest
