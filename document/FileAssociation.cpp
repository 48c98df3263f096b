#include "document/FileAssociation.h"

#include "base/FileUtil.h"

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <cstring>

namespace vr {

bool IDesktopToolRunner::IsInstalled(const wxString& tool)
{
    wxPathList path;
    path.AddEnvList(wxS("PATH"));
    return !path.FindAbsoluteValidPath(tool).empty();
}

int IDesktopToolRunner::Run(const std::vector<wxString>& argv)
{
    if (argv.empty())
        return -1;
    std::vector<const wchar_t*> args;
    args.reserve(argv.size() + 1);
    for (const wxString& a : argv)
        args.push_back(a.wc_str());
    args.push_back(nullptr);
    // No events meanwhile: the tools take a moment and nothing may change under the page.
    return static_cast<int>(wxExecute(args.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS));
}

wxString UserDataHome()
{
    wxString home;
    if (!wxGetEnv(wxS("XDG_DATA_HOME"), &home) || !wxIsAbsolutePath(home))
        home = wxGetHomeDir() + wxS("/.local/share");
    if (!home.EndsWith(wxS("/")))
        home += wxS('/');
    return home;
}

AssociationFiles GetAssociationFiles()
{
    const wxString data = UserDataHome();
    return {data + wxS("mime/packages/vandrel.xml"), data + wxS("applications/") + kAssociationDesktopId,
            data + wxS("icons/hicolor/scalable/mimetypes/application-x-vandrel-collection.svg")};
}

wxString QuoteDesktopExecArgument(const wxString& argument)
{
    static const wxString reserved = wxS(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = argument.empty();
    wxString quoted;
    for (wxUniChar c : argument) {
        if (reserved.Find(c) != wxNOT_FOUND)
            quote = true;
        // inside double quotes these four take a backslash
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += wxS('\\');
        if (c == '%')
            quoted += wxS('%');
        quoted += c;
    }
    if (quote)
        quoted = wxS('"') + quoted + wxS('"');
    // the value is a string first: its own escapes apply before the quoting is read
    wxString value;
    for (wxUniChar c : quoted) {
        switch (c.GetValue()) {
        case '\\': value += wxS("\\\\"); break;
        case '\n': value += wxS("\\n"); break;
        case '\t': value += wxS("\\t"); break;
        case '\r': value += wxS("\\r"); break;
        default: value += c;
        }
    }
    return value;
}

wxString DesktopExecProgram(const wxString& programPath)
{
    // GLib and KDE look for the program of an Exec line before they turn "%%" back into "%":
    // a program whose path holds "%" would never be found, so a shell starts it instead, with
    // the path as an argument, where "%%" is read as the desktop entry format has it.
    if (programPath.Find('%') == wxNOT_FOUND)
        return QuoteDesktopExecArgument(programPath);
    return wxS("sh -c ") + QuoteDesktopExecArgument(wxS("exec \"$0\" \"$@\"")) + wxS(' ') +
           QuoteDesktopExecArgument(programPath);
}

wxString MimePackageText() { return wxString::FromUTF8(InstalledMimePackage()); }

wxString AssociationDesktopEntryText(const wxString& programPath)
{
    // the installed entry names the program on PATH and the program's own icon; this one
    // names the program that runs and the icon it writes beside the entry
    wxString text;
    for (wxString line : wxSplit(wxString::FromUTF8(InstalledDesktopEntry()), '\n', '\0')) {
        if (line.StartsWith(wxS("Exec=")))
            line = wxS("Exec=") + DesktopExecProgram(programPath) + wxS(" %f");
        else if (line.StartsWith(wxS("Icon=")))
            line = wxS("Icon=application-x-vandrel-collection");
        text += line + wxS('\n');
    }
    text.RemoveLast(); // the split gave the line after the last line feed
    return text;
}

namespace {

bool WriteText(const wxString& path, const char* utf8)
{
    return WriteFileCreatingFolders(path, utf8, std::strlen(utf8));
}

bool WriteText(const wxString& path, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return WriteText(path, utf8.data());
}

// The folder a file lies in, without a trailing separator.
wxString FolderOf(const wxString& path) { return wxFileName(path).GetPath(); }

// Runs the tool when installed; false only when it ran and failed.
bool RunIfInstalled(IDesktopToolRunner& runner, const std::vector<wxString>& argv)
{
    if (!runner.IsInstalled(argv[0]))
        return true;
    return runner.Run(argv) == 0;
}

// Rebuilds the user's MIME and desktop-entry caches from what lies in their folders now.
bool UpdateCaches(IDesktopToolRunner& runner, const AssociationFiles& files)
{
    const wxString mime = FolderOf(FolderOf(files.mimePackage));
    const wxString applications = FolderOf(files.desktopEntry);
    bool ok = true;
    if (wxDirExists(mime))
        ok = RunIfInstalled(runner, {wxS("update-mime-database"), mime}) && ok;
    if (wxDirExists(applications))
        ok = RunIfInstalled(runner, {wxS("update-desktop-database"), applications}) && ok;
    return ok;
}

// Gone when it was never there; a folder or anything else the name holds stays and fails.
bool RemoveFile(const wxString& path)
{
    if (!wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
        return true;
    wxLogNull quiet; // the caller reports it
    return wxRemoveFile(path);
}

} // namespace

bool CreateFileAssociation(const wxString& programPath, IDesktopToolRunner& runner)
{
    const AssociationFiles files = GetAssociationFiles();
    if (!WriteText(files.mimePackage, MimePackageText()) ||
        !WriteText(files.desktopEntry, AssociationDesktopEntryText(programPath)) ||
        !WriteText(files.icon, DocumentIconSvg()))
        return false;
    bool ok = UpdateCaches(runner, files);
    ok = RunIfInstalled(runner, {wxS("xdg-mime"), wxS("default"), kAssociationDesktopId, kCollectionMimeType}) && ok;
    return ok;
}

bool RemoveFileAssociation(IDesktopToolRunner& runner)
{
    const AssociationFiles files = GetAssociationFiles();
    bool removed = true;
    // each one whatever became of the one before
    for (const wxString* path : {&files.mimePackage, &files.desktopEntry, &files.icon})
        removed = RemoveFile(*path) && removed;
    const bool updated = UpdateCaches(runner, files);
    return removed && updated;
}

} // namespace vr
