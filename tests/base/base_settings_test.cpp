/*
 * Fixes the section, key and default behind a set of settings accessors, so that a renamed key or
 * a changed default fails a test. The first test hands ExpectSettingKeys a table whose rows pair
 * an accessor with the texts it must return, some with a setter as well. The second works on a
 * settings file directly, because the caller supplies both the section and the defaults of the XML
 * switches.
 */
#include "base/ExportOptions.h"
#include "base/Settings.h"
#include "tests/common/SettingKeys.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

TEST(BaseSettings, EachAccessorKeepsItsSectionKeyAndDefault)
{
    ExpectSettingKeys({
        {"Settings", "EmptyYear", [] { return SettingText(EmptyYearText()); }, "N/A", "----", "----",
         [] { SetEmptyYearText(wxS("?")); }, "?"},
        {"Language", "Language", [] { return SettingText(ChosenInterfaceLanguage()); }, "<none>", "Deutsch",
         "Deutsch", [] { SetChosenInterfaceLanguage(wxS("Fran\u00e7ais")); }, "Fran\xC3\xA7" "ais"},
        // the marker of no choice, in any case
        {"Language", "Language", [] { return SettingText(ChosenInterfaceLanguage()); }, "<none>", "N/A", "<none>"},
        {"Language", "ShowAsteriks", [] { return SettingText(ShowLanguageAsterisks()); }, "0", "1", "1"},
        {"Database", "Country2Flag", [] { return SettingText(CountryFlagFileName()); }, "EnglishCountryFlags.ini",
         "Flags.ini", "Flags.ini"},
        {"Database", "Country2Continent", [] { return SettingText(ContinentFileName()); }, "Continents.dat",
         "World.dat", "World.dat"},
        {"Sounds", "Use", [] { return SettingText(UseEventSounds()); }, "1", "0", "0",
         [] { SetUseEventSounds(false); }, "0"},
        {"Sounds", "DocLoad", [] { return SettingText(EventSoundName(wxS("DocLoad"))); }, "doc loaded", "Bell",
         "Bell", [] { SetEventSoundName(wxS("DocLoad"), wxS("Chime")); }, "Chime"},
        // an event without a sound of its own
        {"Sounds", "Import", [] { return SettingText(EventSoundName(wxS("Import"))); }, "", "Bell", "Bell"},
    });
}

TEST(BaseSettings, XmlLayoutSwitchesLiveInTheCallersSection)
{
    // Joins the three switches into one string, so {true, false, true} reads as "101".
    const auto read = [](const CXmlLayoutSwitches& defaults) {
        const CXmlLayoutSwitches s = XmlLayoutSwitches(wxS("ExportXml"), defaults);
        return SettingText(s.indent) + SettingText(s.oneTagPerLine) + SettingText(s.writeEmptyTags);
    };
    ScopedSettingsFile file;
    // missing keys keep the values given
    EXPECT_EQ(read({true, false, true}), "101");
    // The opposite defaults must come back too, which rules out a default fixed inside the
    // accessor.
    EXPECT_EQ(read({false, true, false}), "010");
    SetXmlLayoutSwitches(wxS("ExportXml"), {true, false, true});
    EXPECT_EQ(file.Text(), "[ExportXml]\nIndent=1\nOneTagPerLine=0\nWriteEmptyTags=1\n");
    // The defaults are the reverse of what was stored, so "101" can only come from the file.
    EXPECT_EQ(read({false, true, false}), "101");
}
