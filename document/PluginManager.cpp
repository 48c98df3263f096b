/*
 * Finds plug-in libraries in the Plugins folder of the program directory, reads an XML description
 * from them and runs their functions on a text. LoadPlugins opens the libraries briefly to build
 * the list; an entry keeps the path and the method name, from which RunPlugin opens the library
 * again when needed. One library at a time stays loaded between runs, held in m_loaded with its
 * path in m_loadedPath. A library that exports VR_SetOptions receives the interface language and
 * the collection kind before it is described or first run.
 */
#include "document/PluginManager.h"

#include "base/ProgramDir.h"
#include "base/LangString.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "model/CollectionKind.h"
#include "model/CollectionLists.h"
#include "model/DocumentAccess.h"

#include <wx/dir.h>
#include <wx/dynlib.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <string>

namespace vr {

namespace {

using DescriptionFunction = const char* (*)();
using OptionsFunction = bool (*)(const char*, int);
using MethodFunction = const char* (*)(const char*, int);

// A returned text as a string; NULL and text that is not UTF-8 count as empty.
wxString CopyReply(const char* reply) { return reply ? wxString::FromUTF8(reply) : wxString(); }

// The raw lookup returns null without logging an error, which suits the callers: they test for a
// missing export themselves.
void* FindExport(const wxDynamicLibrary& library, const wxString& name)
{
    return wxDynamicLibrary::RawGetSymbol(library.GetLibHandle(), name);
}

// The one text node a description child holds; false for an empty element or more than one node.
bool GetSingleText(const CXmlNode& element, wxString& value)
{
    const CXmlNode* child = element.GetChildren();
    if (!child || child->GetNext())
        return false;
    value = child->GetContent();
    return true;
}

} // namespace

wxString BuildPluginOptionsText(const wxString& language, const wxString& kind)
{
    // Both values are escaped because the noun of a custom collection is free text and could hold
    // markup characters.
    return wxS("<xml>\n\t<vr>\n\t\t<lang>") + EncodeHtmlEntities(language) + wxS("</lang>\n\t\t<collectible>") +
           EncodeHtmlEntities(kind) + wxS("</collectible>\n\t</vr>\n</xml>");
}

wxString PluginKindValue(uint8_t collectionKind, const wxString& customNoun)
{
    // Indexed by the collection kind, so the order must follow the kind numbers: 3 gives stamp.
    static const char* const kNames[] = {"coin", "banknote", "poster", "stamp", "book", "disc", "movie", "medal"};
    if (collectionKind < std::size(kNames))
        return wxString::FromAscii(kNames[collectionKind]);
    return collectionKind == kKindCustom ? customNoun : wxString();
}

std::vector<CPluginInfo> ParsePluginDescription(const wxString& text, const wxString& dllPath)
{
    std::vector<CPluginInfo> found;
    CXmlDocument document;
    if (text.empty() || !document.Load(text))
        return found;
    const CXmlNode* root = document.GetRoot();
    if (!root->IsNamed("plugins"))
        return found;
    for (const CXmlNode* entry = root->GetChildren(); entry; entry = entry->GetNext()) {
        if (!entry->IsNamed("plugininfo"))
            continue;
        CPluginInfo info;
        info.dllPath = dllPath;
        // Becomes true with the first known field that holds a single text. An entry with just a
        // method name is therefore kept, with an empty menu name, while one without any known
        // field is dropped.
        bool counted = false;
        // Unknown or empty children are passed over, and when a field occurs twice the later one
        // wins.
        for (const CXmlNode* field = entry->GetChildren(); field; field = field->GetNext()) {
            wxString value;
            if (!field->IsElement() || !GetSingleText(*field, value))
                continue;
            if (field->IsNamed("menuname"))
                info.menuName = value;
            else if (field->IsNamed("menuhelp"))
                info.menuHelp = value;
            else if (field->IsNamed("runforall"))
                info.runForAll = value.IsSameAs(wxS("yes"), false);
            else if (field->IsNamed("methodname"))
                info.methodName = value;
            else
                continue;
            counted = true;
        }
        if (counted)
            found.push_back(info);
    }
    return found;
}

bool IsTrustedPluginFile(const wxString& path)
{
    if (!wxFileName(path).IsAbsolute())
        return false;
    struct stat info = {};
    // lstat examines the link itself, so a symbolic link is refused even when it points to a
    // regular file.
    if (lstat(path.fn_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Write permission for group or others refuses the file: mode 0755 passes, 0775 does not.
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return false;
    return info.st_uid == 0 || info.st_uid == geteuid();
}

wxString MakeDatesCalculatorInput(const wxString& year)
{
    return wxS("<collection>\r\n\t<item>\r\n\t\t<year>") + year + wxS("</year>\r\n\t</item>\r\n</collection>");
}

wxString ReadDatesCalculatorYear(const wxString& reply)
{
    const int begin = reply.Find(wxS("<year>"));
    if (begin == wxNOT_FOUND)
        return wxString();
    // Skips the 6 characters of the opening tag. In "<x><year> 1998 </year></x>" the tag is found
    // at 3, the rest starts at 9, the closing tag lies at 6 within it, and stripping leaves
    // "1998".
    const wxString rest = reply.Mid(static_cast<size_t>(begin) + 6);
    const int end = rest.Find(wxS("</year>"));
    return end == wxNOT_FOUND ? wxString() : rest.Left(static_cast<size_t>(end)).Strip(wxString::both);
}

// --- manager

CPluginManager::CPluginManager() = default;

CPluginManager::~CPluginManager() { UnloadPlugin(); }

CPluginManager& CPluginManager::Program()
{
    // One shared instance, created on the first call, so its callers see the same list and the
    // same loaded library.
    static CPluginManager manager;
    return manager;
}

std::unique_ptr<wxDynamicLibrary> CPluginManager::OpenLibrary(const wxString& path)
{
    // Bound at once and kept to itself; the full path keeps the loader from searching.
    if (!IsTrustedPluginFile(path))
        return nullptr;
    auto library = std::make_unique<wxDynamicLibrary>();
    // The verbatim flag uses the file name as given, without adding an extension; the quiet flag
    // suppresses the error log, leaving the null result to report a failure.
    if (!library->Load(path, wxDL_NOW | wxDL_VERBATIM | wxDL_QUIET))
        return nullptr;
    return library;
}

bool CPluginManager::SetPluginOptions(wxDynamicLibrary& library, const ICollectionAccess* collection)
{
    const auto setOptions = reinterpret_cast<OptionsFunction>(FindExport(library, wxS("VR_SetOptions")));
    // The export is optional, so a library without it counts as set up. One that has it and
    // returns false is given up by both callers.
    if (!setOptions)
        return true;
    wxString noun;
    // A null collection makes the cast yield null, so the noun stays empty and the kind below
    // falls back to coins.
    if (const auto* lists = dynamic_cast<const CCollectionLists*>(collection))
        noun = lists->GetItemNoun();
    const uint8_t kind = collection ? collection->GetCollectionKind() : kKindCoin;
    // Held in a named string so the pointer stays valid during the call. The size passed is in
    // UTF-8 bytes, not characters: "é" counts as 2.
    const std::string text = BuildPluginOptionsText(GetInterfaceLanguage(), PluginKindValue(kind, noun)).utf8_string();
    return setOptions(text.c_str(), static_cast<int>(text.size()));
}

wxString CPluginManager::ReadPluginDescription(const wxString& dllPath, const ICollectionAccess* collection)
{
    std::unique_ptr<wxDynamicLibrary> library = OpenLibrary(dllPath);
    if (!library || !SetPluginOptions(*library, collection))
        return wxString();
    const auto describe = reinterpret_cast<DescriptionFunction>(FindExport(*library, wxS("VR_GetDescription")));
    // The reply is copied before the local library is unloaded on return; a pointer into the
    // library would be invalid afterwards.
    return describe ? CopyReply(describe()) : wxString();
}

bool CPluginManager::LoadPlugins(const ICollectionAccess* collection)
{
    // A filled list is kept until Reset, even when another collection is passed. An empty result
    // is not remembered, so the next call scans the folder again.
    if (!m_plugins.empty())
        return true;
    const wxString folder = GetProgramDir() + wxS("Plugins/");
    // only the program's own folder, never one relative to wherever the program was started
    if (!wxFileName(folder).IsAbsolute() || !wxDir::Exists(folder))
        return false;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return false;
    std::vector<CPluginInfo> found;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxS("*.so"), wxDIR_FILES); more; more = dir.GetNext(&name)) {
        const wxString path = folder + name;
        // One library may describe several plug-ins. One that cannot be opened or refuses the
        // options yields an empty text, which parses to no entries.
        const std::vector<CPluginInfo> described =
            ParsePluginDescription(ReadPluginDescription(path, collection), path);
        found.insert(found.end(), described.begin(), described.end());
    }
    m_plugins = std::move(found);
    return !m_plugins.empty();
}

wxString CPluginManager::GetPluginMenuName(size_t i) const { return i < m_plugins.size() ? m_plugins[i].menuName : wxString(); }

wxString CPluginManager::GetPluginMenuHelp(size_t i) const { return i < m_plugins.size() ? m_plugins[i].menuHelp : wxString(); }

bool CPluginManager::IsPluginRunForAll(size_t i) const { return i < m_plugins.size() && m_plugins[i].runForAll; }

int CPluginManager::FindPlugin(const wxString& menuName) const
{
    // The first match wins, ignoring case, so a later plug-in with the same menu name is not found
    // here.
    for (size_t i = 0; i < m_plugins.size(); ++i)
        if (m_plugins[i].menuName.IsSameAs(menuName, false))
            return static_cast<int>(i);
    return -1;
}

wxString CPluginManager::RunPlugin(size_t i, const wxString& input, const ICollectionAccess* collection)
{
    if (!LoadPlugins(collection) || i >= m_plugins.size())
        return wxString();
    const CPluginInfo info = m_plugins[i];
    // Plug-ins of the same library share one load. The options are sent only when loading, so a
    // reused library keeps the language and kind it got then until it is unloaded.
    if (!m_loaded || m_loadedPath != info.dllPath) {
        // Unloading first means that a failure below leaves nothing loaded, and the next run
        // starts afresh.
        UnloadPlugin();
        if (info.methodName.empty() || info.dllPath.empty())
            return wxString();
        std::unique_ptr<wxDynamicLibrary> library = OpenLibrary(info.dllPath);
        if (!library || !SetPluginOptions(*library, collection))
            return wxString();
        // Stored only after the options were accepted; the path is set along with it because the
        // reuse test above needs both.
        m_loaded = std::move(library);
        m_loadedPath = info.dllPath;
    }
    const auto method = reinterpret_cast<MethodFunction>(FindExport(*m_loaded, info.methodName));
    if (!method) {
        // A library lacking the method is not kept, so the next run loads it anew.
        UnloadPlugin();
        return wxString();
    }
    const std::string text = input.utf8_string();
    // Copied at once, since the reply's memory may belong to the library and a later unload would
    // end it.
    return CopyReply(method(text.c_str(), static_cast<int>(text.size())));
}

std::vector<wxString> CPluginManager::RunDatesCalculators(const wxString& year, const ICollectionAccess* collection)
{
    std::vector<wxString> replies;
    const wxString request = MakeDatesCalculatorInput(year);
    // Uses the list as it stands: before LoadPlugins has filled it, there are no replies. Every
    // plug-in with this name runs, and a failed run still adds an empty string, so there is one
    // reply per match.
    for (size_t i = 0; i < m_plugins.size(); ++i)
        if (m_plugins[i].menuName.IsSameAs(wxString::FromAscii(kDatesCalculatorName), false))
            replies.push_back(RunPlugin(i, request, collection));
    return replies;
}

void CPluginManager::UnloadPlugin()
{
    // Destroying the object closes the library, after which no function pointer taken from it may
    // be called.
    m_loaded.reset();
    m_loadedPath.clear();
}

void CPluginManager::Reset()
{
    UnloadPlugin();
    // With the list empty, the next LoadPlugins reads the folder and the descriptions again.
    m_plugins.clear();
}

} // namespace vr
