/*
 * Turns the start-up inputs into program state: command-line arguments, the locale variables and
 * the stored settings. Parsing only fills a structure, whose fields the splash and portable
 * functions are then given as arguments. The interface language comes from the stored choice or,
 * without one, from the locale name by way of two tables: ISO code to language id, then id to
 * language name. The recent-file functions convert between a plain list and the numbered settings
 * entries.
 */
#include "document/StartupOptions.h"

#include "document/DocSettings.h"
#include "base/AppContext.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/Settings.h"
#include "base/SettingsStore.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace vr {

CTamCommandLineInfo CTamCommandLineInfo::Parse(const std::vector<wxString>& args,
                                               const wxString& startFolder)
{
    CTamCommandLineInfo info;
    bool optionsEnded = false;
    for (const wxString& arg : args) {
        if (arg.empty())
            continue;
        // Only the first "--" is a marker. After it everything is a file name, so "-- -old.x"
        // opens "-old.x", and a second "--" would itself be taken as a file.
        if (!optionsEnded && arg == wxS("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg[0] == '-') {
            // Only one dash is removed; "--portable" still works because ParseOption looks for the
            // word anywhere in the text.
            if (!info.ParseOption(arg.Mid(1)))
                info.unknownOptions.push_back(arg);
            continue;
        }
        // The first file wins; later ones are only kept to be named in the message about ignored
        // arguments.
        if (!info.fileName.empty()) {
            info.extraFiles.push_back(arg);
            continue;
        }
        // Resolved now: the program folder becomes the current folder later in the start-up.
        wxFileName path(arg);
        path.MakeAbsolute(startFolder);
        info.fileName = path.GetFullPath();
    }
    return info;
}

// Matches by substring and without regard to case, so one argument can carry both options:
// "-NoSplash,Portable" sets both. An argument counts as known as soon as one word is found,
// whatever else it contains.
bool CTamCommandLineInfo::ParseOption(const wxString& option)
{
    wxString copy = option.Lower();
    copy.Trim(true).Trim(false);
    bool known = false;
    if (copy.Contains(wxS("nosplash"))) {
        splashAllowed = false;
        known = true;
    }
    if (copy.Contains(wxS("portable"))) {
        portable = true;
        known = true;
    }
    return known;
}

wxString CTamCommandLineInfo::IgnoredArgumentsMessage() const
{
    if (unknownOptions.empty() && extraFiles.empty())
        return wxString();
    wxString list;
    const auto add = [&list](const wxString& what, const wxString& arg) {
        list += (list.empty() ? wxString() : wxString(wxS(", "))) + what + wxS(" \"") + arg + wxS("\"");
    };
    for (const wxString& option : unknownOptions)
        add(wxS("unknown option"), option);
    for (const wxString& file : extraFiles)
        add(wxS("file"), file);
    return wxS("vandrel: ignored ") + list +
           wxS(" (options are -nosplash and -portable; one file is opened; \"--\" ends the options)");
}

// A file named on the command line suppresses the splash even when the setting asks for it.
bool ShouldShowSplash(const CTamCommandLineInfo& info, bool splashSetting)
{
    return info.splashAllowed && splashSetting && info.fileName.empty();
}

void ApplyPortableMode(bool portable)
{
    CAppContext& context = AppContext();
    context.portable = portable;
    // The file name is appended directly, so the program folder has to end with a separator. Both
    // context fields must be set before the settings store configures itself from them.
    context.iniPath = portable ? GetProgramDir() + wxS("settings.ini") : wxString();
    CSettingsStore::Get().ConfigureFromContext();
}

namespace {

struct LocaleLanguage
{
    int id;
    const char* name;
};

// Primary language ids as the system locale numbers them.
const LocaleLanguage kLocaleLanguages[] = {
    {1, "Arabic"},      {3, "Catalan"},     {5, "Czech"},       {7, "German"},
    {9, "English"},     {10, "Spanish"},    {12, "French"},     {14, "Hungarian"},
    {16, "Italian"},    {19, "Dutch"},      {20, "Norwegian"},  {21, "Polish"},
    {22, "Portuguese"}, {24, "Romanian"},   {25, "Russian"},    {27, "Slovak"},
    {31, "Turkish"},    {33, "Indonesian"}, {34, "Ukrainian"},  {35, "Belorussian"},
    {36, "Slovenian"},  {39, "Lithuanian"},
};

struct IsoLanguage
{
    const char* code;
    int id;
};

// ISO 639 codes of POSIX locale names and the primary language ids they stand for.
const IsoLanguage kIsoLanguages[] = {
    {"ar", 1},  {"bg", 2},  {"ca", 3},  {"zh", 4},  {"cs", 5},  {"da", 6},  {"de", 7},
    {"el", 8},  {"en", 9},  {"es", 10}, {"fi", 11}, {"fr", 12}, {"he", 13}, {"hu", 14},
    {"is", 15}, {"it", 16}, {"ja", 17}, {"ko", 18}, {"nl", 19}, {"no", 20}, {"nb", 20},
    {"nn", 20}, {"pl", 21}, {"pt", 22}, {"ro", 24}, {"ru", 25}, {"hr", 26}, {"sk", 27},
    {"sq", 28}, {"sv", 29}, {"th", 30}, {"tr", 31}, {"ur", 32}, {"id", 33}, {"uk", 34},
    {"be", 35}, {"sl", 36}, {"et", 37}, {"lv", 38}, {"lt", 39},
};

} // namespace

// Empty for an id without a name here. The ISO table knows more languages than this one: "sv"
// gives 29, which has no name, so a Swedish locale ends with an empty name.
wxString GetLocaleLanguageName(int primaryLanguageId)
{
    for (const LocaleLanguage& l : kLocaleLanguages)
        if (l.id == primaryLanguageId)
            return wxString::FromAscii(l.name);
    return wxString();
}

// For example "pt_BR.UTF-8" is cut to "pt" and gives 22. BeforeFirst returns the whole text when
// the character is absent, so a bare "de" works too. "C" or an empty name matches no code and
// gives 0.
int GetPrimaryLanguageId(const wxString& localeName)
{
    // "ll_CC.codeset@modifier": the language is the part before "_", "." or "@".
    wxString code = localeName.BeforeFirst('_').BeforeFirst('.').BeforeFirst('@').Lower();
    for (const IsoLanguage& l : kIsoLanguages)
        if (code == wxString::FromAscii(l.code))
            return l.id;
    return 0;
}

wxString GetSystemLocaleName()
{
    // The order is the POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A
    // variable that is set but empty is passed over like an unset one.
    for (const wxChar* name : {wxS("LC_ALL"), wxS("LC_MESSAGES"), wxS("LANG")}) {
        wxString value;
        if (wxGetEnv(name, &value) && !value.empty())
            return value;
    }
    return wxString();
}

wxString ApplyInterfaceLanguageSetting(const wxString& localeName)
{
    // A stored choice wins even when it is empty; the locale is consulted only when nothing has
    // been stored.
    const std::optional<wxString> chosen = ChosenInterfaceLanguage();
    const wxString name = chosen ? *chosen : GetLocaleLanguageName(GetPrimaryLanguageId(localeName));
    // The derived name is stored even when it is empty, which records that the choice has been
    // made.
    if (!chosen)
        SetChosenInterfaceLanguage(name);
    if (!name.empty()) {
        SetInterfaceLanguage(name);
        LoadYesNoStrings();
    }
    return name;
}

// Empty entries are skipped and the gaps close: "a", "", "b" are returned as two files, so a
// position in the result need not be the number of the settings entry.
std::vector<wxString> LoadRecentFileList(size_t max)
{
    std::vector<wxString> files;
    for (size_t i = 0; i < max; ++i) {
        const wxString file = RecentFile(i);
        if (!file.empty())
            files.push_back(file);
    }
    return files;
}

void SaveRecentFileList(const std::vector<wxString>& files, size_t max)
{
    // Entries past the end are written empty, so a shorter list does not keep old names.
    std::vector<wxString> entries(max);
    // Bounded by both sizes: files beyond `max` are dropped, and with `max` 4 and two files the
    // last two entries stay empty.
    for (size_t i = 0; i < max && i < files.size(); ++i)
        entries[i] = files[i];
    SetRecentFiles(entries);
}

} // namespace vr
