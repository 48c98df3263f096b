#pragma once
// The settings store: sections of keys in an INI file. Portable mode keeps "settings.ini" in the
// program folder; otherwise the file is $XDG_CONFIG_HOME/vandrel/settings.ini (~/.config when the
// variable is not set). Both keep the same text: "[Section]", "key=value", integers in decimal,
// booleans as "0" or "1". Sections and keys compare without regard to case. Calls may come from
// any thread.
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vr {

class CSettingsStore
{
public:
    // The store the program uses (configured from AppContext on first use).
    static CSettingsStore& Get();

    CSettingsStore();
    ~CSettingsStore();

    // Chooses the back end: portable mode with its INI path, or the per-user file.
    void Configure(bool portable, const wxString& iniPath);
    // Follows AppContext (portable flag and INI path) or the per-user file.
    void ConfigureFromContext();
    bool IsPortable() const;
    wxString GetPath() const;

    // The per-user settings file.
    static wxString UserSettingsPath();
    // A larger settings file is taken for a damaged one and not read: the program's own holds
    // some kilobytes, and reading gigabytes would hold up the start for minutes. A file not read
    // (this one, a folder, a pipe) is left as it is: the run starts from the defaults and keeps
    // its changes in memory, and the writes answer false. The same bound holds for writing: a
    // write that would take the file past it is not made, and from then on the run keeps its
    // settings in memory in the same way, so the file stays one the next start reads.
    static constexpr uint64_t kMaxFileBytes = uint64_t(4) << 20;

    int GetSettingInt(const wxString& section, const wxString& key, int def);
    int GetSettingIntByIndex(const wxString& section, int index, int def);
    bool GetSettingBool(const wxString& section, const wxString& key, bool def);
    wxString GetSettingString(const wxString& section, const wxString& key, const wxString& def);
    // The keys a lookup in the section finds, as the file spells them, in no set order.
    std::vector<wxString> GetSettingKeys(const wxString& section);

    bool WriteSettingInt(const wxString& section, const wxString& key, int value);
    bool WriteSettingIntByIndex(const wxString& section, int index, int value);
    bool WriteSettingBool(const wxString& section, const wxString& key, bool value);
    bool WriteSettingString(const wxString& section, const wxString& key, const wxString& value);
    // Several keys of one section (key, value), written to the file once.
    bool WriteSettingStrings(const wxString& section, const std::vector<std::pair<wxString, wxString>>& entries);

    // The program calls this once per pass of its event loop: until the next pass, lookups take
    // the settings as last read and make no system call, so rows and paints may read them freely.
    // A change made outside is seen in the next pass; writes always merge with the file as it is.
    // A store never paced (a tool without an event loop) looks at the file on every lookup.
    void NextPass();

    // While held (nestable), the file is checked for outside changes once, not on every
    // lookup: a pass over many rows reads the same settings once per row.
    void Hold();
    void Release();

private:
    struct Impl;
    bool Lookup(const wxString& section, const wxString& key, wxString& value);
    bool Write(const wxString& section, const wxString& key, const wxString& value);
    // Sets the key in the lines read; false when it had that value already.
    bool Put(const wxString& section, const wxString& key, const wxString& value);
    void EnsureConfigured();

    std::unique_ptr<Impl> m;
    std::mutex m_mutex;
    // 0 until the first pass
    std::atomic<unsigned> m_pass{0};
};

// Holds the program's store for the length of a scope.
class CSettingsHold
{
public:
    CSettingsHold() { CSettingsStore::Get().Hold(); }
    ~CSettingsHold() { CSettingsStore::Get().Release(); }
    CSettingsHold(const CSettingsHold&) = delete;
    CSettingsHold& operator=(const CSettingsHold&) = delete;
};

// Short forms on the program's store, for the named accessors of each layer (base/Settings.h ...)
// and for tests; other code reads and writes settings through those accessors.
inline int GetSettingInt(const wxString& s, const wxString& k, int d) { return CSettingsStore::Get().GetSettingInt(s, k, d); }
inline bool GetSettingBool(const wxString& s, const wxString& k, bool d) { return CSettingsStore::Get().GetSettingBool(s, k, d); }
inline wxString GetSettingString(const wxString& s, const wxString& k, const wxString& d) { return CSettingsStore::Get().GetSettingString(s, k, d); }
inline std::vector<wxString> GetSettingKeys(const wxString& s) { return CSettingsStore::Get().GetSettingKeys(s); }
inline bool WriteSettingInt(const wxString& s, const wxString& k, int v) { return CSettingsStore::Get().WriteSettingInt(s, k, v); }
inline bool WriteSettingBool(const wxString& s, const wxString& k, bool v) { return CSettingsStore::Get().WriteSettingBool(s, k, v); }
inline bool WriteSettingString(const wxString& s, const wxString& k, const wxString& v) { return CSettingsStore::Get().WriteSettingString(s, k, v); }

} // namespace vr
