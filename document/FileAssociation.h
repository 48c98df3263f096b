#pragma once
// Registers the program for ".tam" documents for the current user the way Linux desktops look
// for handlers: a shared-mime-info package for the type, a desktop entry that starts this program
// with the file, and the document icon, all under $XDG_DATA_HOME; then the desktop's own tools
// rebuild their caches and make the entry the type's default.
#include <wx/string.h>

#include <vector>

namespace vr {

inline constexpr const wxChar* kCollectionMimeType = wxS("application/x-vandrel-collection");
inline constexpr const wxChar* kAssociationDesktopId = wxS("vandrel.desktop");

// Runs the desktop's database tools. The default looks them up on PATH and runs them to their
// end with wxExecute; tests put in one that records.
class IDesktopToolRunner
{
public:
    virtual ~IDesktopToolRunner() = default;
    // True when the tool is found on PATH.
    virtual bool IsInstalled(const wxString& tool);
    // Runs the argument vector (argv[0] the tool) without a shell and waits for it; its exit
    // code, -1 when it did not start.
    virtual int Run(const std::vector<wxString>& argv);
};

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not an absolute path; with a trailing
// separator.
wxString UserDataHome();

// The three files the association consists of, in the order they are written.
struct AssociationFiles
{
    wxString mimePackage; // <data>/mime/packages/vandrel.xml
    wxString desktopEntry; // <data>/applications/vandrel.desktop
    wxString icon; // <data>/icons/hicolor/scalable/mimetypes/application-x-vandrel-collection.svg
};
AssociationFiles GetAssociationFiles();

// One argument of an Exec line: quoted and escaped by the Desktop Entry rules when it holds a
// reserved character, "%" doubled, then escaped as a string value, so the desktop hands it to the
// program unchanged.
wxString QuoteDesktopExecArgument(const wxString& argument);

// What an Exec line starts with to run the program at `programPath` with the arguments after it.
wxString DesktopExecProgram(const wxString& programPath);

// The texts of the files: the package's MIME package, and its desktop entry made to start
// `programPath` with the file as one argument and to show the document icon.
wxString MimePackageText();
wxString AssociationDesktopEntryText(const wxString& programPath);

// Writes the three files (again, when they exist), then runs update-mime-database,
// update-desktop-database and "xdg-mime default", each only when installed. False when a file
// could not be written or a tool that ran failed.
bool CreateFileAssociation(const wxString& programPath, IDesktopToolRunner& runner);
// Deletes the three files, then runs update-mime-database and update-desktop-database again when
// installed. True also when nothing was registered; false when a file stays.
bool RemoveFileAssociation(IDesktopToolRunner& runner);

// The files of the package the program carries: the document icon (SVG), the MIME package and
// the desktop entry, as installed.
const char* DocumentIconSvg();
const char* InstalledMimePackage();
const char* InstalledDesktopEntry();

} // namespace vr
