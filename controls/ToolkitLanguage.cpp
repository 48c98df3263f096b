#include "controls/ToolkitLanguage.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include <clocale>
#include <vector>

namespace vr {

namespace {

wxString& CurrentCode()
{
    static wxString code;
    return code;
}

// GTK looks its texts up through gettext, which follows LC_MESSAGES; the other categories stay
// as they are. gettext needs a locale that is installed: the language's own country first
// ("de" as "de_DE"), then the others wx knows of. None installed leaves GTK's texts in English.
void SetMessagesLocale(const wxString& code)
{
    if (code.empty()) {
        std::setlocale(LC_MESSAGES, "C");
        return;
    }
    const wxString language = code.BeforeFirst('_');
    std::vector<wxString> names = {code, language + wxS("_") + language.Upper()};
    for (int id = wxLANGUAGE_UNKNOWN + 1; id < wxLANGUAGE_USER_DEFINED; ++id)
        if (const wxLanguageInfo* info = wxLocale::GetLanguageInfo(id))
            if (info->CanonicalName.BeforeFirst('_') == language)
                names.push_back(info->CanonicalName);
    for (const wxString& name : names)
        for (const wxString& full : {name + wxS(".UTF-8"), name + wxS(".utf8"), name})
            if (std::setlocale(LC_MESSAGES, full.utf8_str()))
                return;
    std::setlocale(LC_MESSAGES, "C");
}

} // namespace

void UseToolkitLanguage(const wxString& languageName)
{
    const wxLanguageInfo* info = languageName.empty() ? nullptr : wxLocale::FindLanguageInfo(languageName);
    const wxString code = info && !info->CanonicalName.StartsWith(wxS("en")) ? info->CanonicalName : wxString();
    if (code == CurrentCode())
        return;
    CurrentCode() = code;
    if (code.empty()) {
        // no catalogue: wx shows its texts as written
        wxTranslations::Set(nullptr);
    } else {
        auto* translations = new wxTranslations;
        translations->SetLanguage(code);
        translations->AddStdCatalog();
        wxTranslations::Set(translations);
    }
    SetMessagesLocale(code);
}

wxString GetToolkitLanguage() { return CurrentCode(); }

} // namespace vr
