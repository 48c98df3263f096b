#pragma once
// What the program decides at start-up before any window exists: the command line, portable
// mode, the interface language from the system locale, and the recent-file list in the settings
// store. No window code here, so all of it runs in the headless tests.
#include <wx/string.h>

#include <vector>

namespace vr {

// The command line. Only arguments beginning with "-" are options; each is trimmed and
// lower-cased and recognised by the word it contains ("nosplash", "portable"). Every other
// argument is a document path, made absolute against the folder the program was started in;
// the first one is the document to open.
struct CTamCommandLineInfo
{
    bool splashAllowed = true;
    bool portable = false;
    wxString fileName;   // absolute, or empty when no document was named

    static CTamCommandLineInfo Parse(const std::vector<wxString>& args, const wxString& startFolder);
    // One option (the text after its "-").
    void ParseOption(const wxString& option);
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
