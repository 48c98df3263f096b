#pragma once
// What the program decides at start-up before any window exists: the command line, portable
// mode, the interface language from the system locale, and the recent-file list in the settings
// store. No window code here, so all of it runs in the headless tests.
#include <wx/string.h>

#include <vector>

namespace vr {

// The command line. Up to "--", an argument beginning with "-" is an option: trimmed and
// lower-cased, it is recognised by the word it contains ("nosplash", "portable"), so
// "-x-portable-coins.tam" there turns on portable mode and names no file. Every other argument,
// and every argument after "--", is a document path, made absolute against the folder the
// program was started in; the first one is the document to open. Unknown options and further
// documents are kept to be named in one message.
struct CTamCommandLineInfo
{
    bool splashAllowed = true;
    bool portable = false;
    wxString fileName;   // absolute, or empty when no document was named
    std::vector<wxString> unknownOptions; // as given
    std::vector<wxString> extraFiles;     // as given

    static CTamCommandLineInfo Parse(const std::vector<wxString>& args, const wxString& startFolder);
    // One option (the text after its "-"); false when it holds no word known here.
    bool ParseOption(const wxString& option);
    // The one line naming the unknown options and further documents, empty when there are none.
    wxString IgnoredArgumentsMessage() const;
};

// Whether the splash window may show: allowed by the command line and by
// "Settings"/"ShowSplashScreen", and no document named on the command line.
bool ShouldShowSplash(const CTamCommandLineInfo& info, bool splashSetting);

// Portable mode: the settings store moves to "settings.ini" in the program folder.
void ApplyPortableMode(bool portable);

// The interface-language name of a primary language id of the locale table (empty when the id
// is not in it).
wxString GetLocaleLanguageName(int primaryLanguageId);
// The primary language id of a POSIX locale name ("de_DE.UTF-8" -> 7), 0 when unknown.
int GetPrimaryLanguageId(const wxString& localeName);
// The locale that names the language of messages: LC_ALL, else LC_MESSAGES, else LANG.
wxString GetSystemLocaleName();

// Reads "Language"/"Language" (default "n/a"); "n/a" in any case takes the name from the
// locale and stores it. A non-empty name is activated with its Yes and No words. Returns it.
wxString ApplyInterfaceLanguageSetting(const wxString& localeName);

// The recent-file list in section "Recent File List" ("File1" ... "File<max>"), newest first.
constexpr size_t kRecentFileCount = 8;
std::vector<wxString> LoadRecentFileList(size_t max = kRecentFileCount);
void SaveRecentFileList(const std::vector<wxString>& files, size_t max = kRecentFileCount);

} // namespace vr
