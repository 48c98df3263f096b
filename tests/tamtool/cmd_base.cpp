// setting get|set, text: the settings store and the interface texts.
#include "tests/tamtool/Tamtool.h"

#include "base/LangString.h"
#include "base/SettingsStore.h"

namespace {

// Both forms take exactly four arguments, the verb included; anything else ends in the usage
// error. A failed write gives exit code 1.
int RunSetting(const tamtool::Args& a)
{
    auto& store = vr::CSettingsStore::Get();
    if (a.size() == 4 && a[0] == wxS("get")) {
        tamtool::Out(store.GetSettingString(a[1], a[2], a[3]) + wxS("\n"));
        return 0;
    }
    if (a.size() == 4 && a[0] == wxS("set"))
        return store.WriteSettingString(a[1], a[2], a[3]) ? 0 : 1;
    return tamtool::Usage("setting");
}

int RunText(const tamtool::Args& a)
{
    unsigned long id;
    // `id` has no value until ToULong succeeds, so nothing may read it before this check.
    if (a.empty() || a.size() > 2 || !a[0].ToULong(&id))
        return tamtool::Usage("text");
    // Has to come before the text is fetched, or it would be looked up under the previous
    // language.
    if (a.size() == 2)
        vr::SetInterfaceLanguage(a[1]);
    tamtool::Out(vr::CLangString(static_cast<unsigned>(id)).GetText() + wxS("\n"));
    return 0;
}

// Constructing these objects at program start registers the commands; no other code here calls
// them.
tamtool::Registrar setting("setting", "get SECTION KEY DEFAULT | set SECTION KEY VALUE", RunSetting);
tamtool::Registrar text("text", "ID [LANGUAGE]", RunText);

} // namespace
