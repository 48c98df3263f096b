#pragma once
// Plug-ins: shared libraries "*.so" in the program's "Plugins" folder. Each describes, in an XML
// text, menu commands and the export that performs each; a command passes a collectible's XML
// text to that export and takes a replacement back. Before a library is asked anything it is
// told the interface language and the open collection's kind, and it may decline.
//
// Exports (extern "C", UTF-8 texts, NUL-terminated):
//   const char* VR_GetDescription();                       required
//   bool VR_SetOptions(const char* options, int length);   optional; false declines
//   const char* <method>(const char* input, int length);   the described method
// The returned texts are copied at once and never freed.
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxDynamicLibrary;

namespace vr {

class ICollectionAccess;

struct CPluginInfo
{
    wxString menuName;
    wxString menuHelp;
    bool runForAll = false;
    wxString methodName;
    wxString dllPath; // the full path of the library
};

// The options text a library is given: the language's file name ("" for the built-in English)
// and the kind value ("coin" ... "medal", the custom kind's singular noun).
wxString BuildPluginOptionsText(const wxString& language, const wxString& kind);
// The kind value of a collection kind; the noun for the custom kind (8), "" for unknown kinds.
wxString PluginKindValue(uint8_t collectionKind, const wxString& customNoun);
// The plug-ins a description text lists, in its order; none when it does not parse.
std::vector<CPluginInfo> ParsePluginDescription(const wxString& text, const wxString& dllPath);
// Whether a file may be loaded as a plug-in: an absolute path naming a regular file (not a
// link) owned by root or this user that neither group nor others may write.
bool IsTrustedPluginFile(const wxString& path);

// The Dates Calculator's request for a year, and the year its reply names ("" when none).
wxString MakeDatesCalculatorInput(const wxString& year);
wxString ReadDatesCalculatorYear(const wxString& reply);
constexpr const char* kDatesCalculatorName = "Dates Calculator";

class CPluginManager
{
public:
    CPluginManager();
    ~CPluginManager();
    CPluginManager(const CPluginManager&) = delete;
    CPluginManager& operator=(const CPluginManager&) = delete;

    // The program's one list.
    static CPluginManager& Program();

    // Each library opened is told the kind and noun of `collection` (null: none open, told as
    // coins); it keeps those until it is unloaded.

    // Scans the "Plugins" folder of the program folder once: true when the list holds any.
    bool LoadPlugins(const ICollectionAccess* collection = nullptr);
    // The library's description: "" when it cannot be loaded, declines, or has none.
    wxString ReadPluginDescription(const wxString& dllPath, const ICollectionAccess* collection = nullptr);

    size_t GetPluginCount() const { return m_plugins.size(); }
    wxString GetPluginMenuName(size_t i) const;
    wxString GetPluginMenuHelp(size_t i) const;
    bool IsPluginRunForAll(size_t i) const;
    // The plug-in of that menu name (ignoring case); -1 when none.
    int FindPlugin(const wxString& menuName) const;

    // Runs plug-in i's method on the input; its reply, "" when nothing could be run. The
    // library stays loaded for the next call until UnloadPlugin or another library is run.
    wxString RunPlugin(size_t i, const wxString& input, const ICollectionAccess* collection = nullptr);
    void UnloadPlugin();
    // The path of the library kept loaded; "" when none.
    const wxString& GetLoadedPath() const { return m_loadedPath; }

    // Asks every plug-in named "Dates Calculator", in list order, about the year; their
    // replies. The library stays loaded.
    std::vector<wxString> RunDatesCalculators(const wxString& year, const ICollectionAccess* collection = nullptr);

    // Tests: forget the list and unload, so the next LoadPlugins scans again.
    void Reset();

private:
    // Gives the library the options text; false when it declines.
    static bool SetPluginOptions(wxDynamicLibrary& library, const ICollectionAccess* collection);
    std::unique_ptr<wxDynamicLibrary> OpenLibrary(const wxString& path);

    std::vector<CPluginInfo> m_plugins;
    std::unique_ptr<wxDynamicLibrary> m_loaded;
    wxString m_loadedPath;
};

} // namespace vr
