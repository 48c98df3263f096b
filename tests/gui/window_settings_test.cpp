/*
 * Pins down how the window settings are stored: section, key, default and the exact text written.
 * One table runs the accessors through ExpectSettingKeys, and two further tests compare the whole
 * settings file after the setters ran. Those comparisons are literal, so a renamed key, another
 * number format or a needless rewrite fails here before it can orphan values users already have
 * stored.
 */
#include "mainwnd/WindowSettings.h"
#include "controls/WindowSizeSettings.h"
#include "tests/common/SettingKeys.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

// A row gives section, key, getter, the text read when nothing is stored, a text to store and what
// the getter then reads. Rows with a setter add the call and the text it must leave in the file.
TEST(WindowSettings, EachAccessorKeepsItsSectionKeyAndDefault)
{
    // stored rectangles on a 1000 x 800 screen
    const auto rect = [] { return MainFrameRect(wxSize(1000, 800)); };
    // The frame defaults follow from the screen size: a tenth of it for the position (1000 gives
    // 100, 800 gives 80) and eight tenths for the size (800 and 640). The rect lambda calculates
    // anew on each call, so it sees the value stored for its row. For numbered settings the number
    // is part of the key: flag 5 is key "5", histogram 7 is "DrawSummaryLine_7". ViewImageBarFlag
    // and the histogram getters take their default from the caller, while ViewFilterRowFlag falls
    // back to 0 by itself.
    ExpectSettingKeys({
        {"Settings", "PosX", [&] { return SettingText(rect().x); }, "100", "-20", "-20"},
        {"Settings", "PosY", [&] { return SettingText(rect().y); }, "80", "30", "30"},
        {"Settings", "Width", [&] { return SettingText(rect().width); }, "800", "640", "640"},
        {"Settings", "Height", [&] { return SettingText(rect().height); }, "640", "480", "480"},
        {"Settings", "SavePos", [] { return SettingText(SaveMainFramePosition()); }, "1", "0", "0"},
        {"Settings", "SaveSize", [] { return SettingText(SaveMainFrameSize()); }, "1", "0", "0"},
        {"Settings", "Maximized", [] { return SettingText(MainFrameMaximized()); }, "0", "1", "1",
         [] { SetMainFrameMaximized(true); }, "1"},
        {"Settings", "MaximizeAtStartUp", [] { return SettingText(MaximizeAtStartUp()); }, "0", "1", "1"},
        // a shown bar stores the window's visible style bit
        {"Settings", "InfoBar", [] { return SettingText(InfoBarShown()); }, "1", "0", "0",
         [] { SetInfoBarShown(true); }, "268435456"},
        {"Settings", "MainBar", [] { return SettingText(MainBarShown()); }, "1", "0", "0",
         [] { SetMainBarShown(false); }, "0"},
        {"BarState", "Layout", [] { return SettingText(DockLayout()); }, "", "layout2|", "layout2|",
         [] { SetDockLayout(wxS("layout2|name=Views")); }, "layout2|name=Views"},
        {"ViewImageBar", "5", [] { return SettingText(ViewImageBarFlag(5, 1)); }, "1", "0", "0",
         [] { SetViewImageBarFlag(5, 0); }, "0"},
        {"ViewFilter", "12", [] { return SettingText(ViewFilterRowFlag(12)); }, "0", "1", "1",
         [] { SetViewFilterRowFlag(12, 1); }, "1"},
        {"Settings", "LowerPaneShare", [] { return SettingText(ViewLowerPaneShare()); }, "300", "250", "250",
         [] { SetViewLowerPaneShare(400); }, "400"},
        {"Histogram", "DrawSummaryLine_7", [] { return SettingText(HistogramDrawsSummaryLine(7, true)); }, "1", "0",
         "0"},
        {"Histogram", "DrawAsColumn_3", [] { return SettingText(HistogramDrawsColumns(3, false)); }, "0", "1", "1"},
        {"Settings.List", "ColumnResizeChangeDoc", [] { return SettingText(ColumnResizeModifiesDocument()); }, "0",
         "1", "1"},
        {"Settings", "UseListBkColor", [] { return SettingText(UseListBackgroundColor()); }, "1", "0", "0"},
        {"Settings", "ListBkColor", [] { return SettingText(ListBackgroundColor()); }, "15790320", "255", "255"},
        {"Settings", "UseListRowColors", [] { return SettingText(UseListRowColors()); }, "1", "0", "0"},
        {"Settings", "ListItemBkColor1", [] { return SettingText(ListRowColor1()); }, "16644858", "0", "0"},
        {"Settings", "ListItemBkColor2", [] { return SettingText(ListRowColor2()); }, "16708846", "0", "0"},
        {"Settings", "DlgSnap", [] { return SettingText(SnapWindowsToWorkArea()); }, "1", "0", "0"},
        {"Settings", "DlgEnhDrag", [] { return SettingText(DragWindowsByBody()); }, "1", "0", "0"},
        // a stored 2 is on, as anything but 0
        {"Images", "ShowTooltips", [] { return SettingText(ShowsImageTooltips()); }, "1", "2", "1",
         [] { SetShowImageTooltips(false); }, "0"},
        {"Images", "ShowTooltips", [] { return SettingText(ShowsImageTooltips()); }, "1", "0", "0"},
        {"Settings", "ShowSplashScreen", [] { return SettingText(ShowSplashAtStartUp()); }, "1", "0", "0"},
        {"Settings", "UseRemoteDatabase", [] { return SettingText(UseRemoteDatabase()); }, "0", "1", "1"},
        {"Settings", "UseContainers", [] { return SettingText(UseContainers()); }, "1", "0", "0"},
    });
}

TEST(WindowSettings, FramePositionAndSizeWriteTheirPairs)
{
    // Stands in for the user's settings during the test, and its text is compared in full, so an
    // extra key would fail too.
    ScopedSettingsFile file;
    // A negative position is legal, for instance on a screen to the left of the main one, and must
    // survive the round trip unclamped.
    SetMainFramePosition(wxPoint(-8, 12));
    SetMainFrameSize(wxSize(900, 700));
    EXPECT_EQ(file.Text(), "[Settings]\nPosX=-8\nPosY=12\nWidth=900\nHeight=700\n");
    // With all four values stored the screen size has no influence; a 1 x 1 screen would give
    // quite different defaults.
    EXPECT_EQ(MainFrameRect(wxSize(1, 1)), wxRect(-8, 12, 900, 700));
}

TEST(WindowSettings, ViewFlagsAreWrittenOnlyWhenTheyChange)
{
    ScopedSettingsFile file;
    // Stored directly through the settings store, because the flag setters would write a plain
    // "1". The odd spelling "01" reveals whether a later call rewrote the value.
    CSettingsStore::Get().WriteSettingString(wxS("ViewImageBar"), wxS("0"), wxS("01"));
    CSettingsStore::Get().WriteSettingString(wxS("ViewFilter"), wxS("0"), wxS("01"));
    // the same number stays in its stored spelling
    SetViewImageBarFlag(0, 1);
    SetViewFilterRowFlag(0, 1);
    EXPECT_EQ(file.Text(), "[ViewImageBar]\n0=01\n\n[ViewFilter]\n0=01\n");
    // Now the numbers differ from the stored 1, so both entries are replaced in plain spelling.
    SetViewImageBarFlag(0, 0);
    SetViewFilterRowFlag(0, 2);
    EXPECT_EQ(file.Text(), "[ViewImageBar]\n0=0\n\n[ViewFilter]\n0=2\n");
    // the flags of several kinds at once (the view's close) by the same rule
    CSettingsStore::Get().WriteSettingString(wxS("ViewFilter"), wxS("0"), wxS("02"));
    // The first list goes to ViewImageBar, the second to ViewFilter. Filter 0 keeps its "02"
    // because that equals 2. Entries not yet in the file are written even when the flag is 0, as
    // with image bar 4 and filter 3: a missing key does not count as a stored 0.
    SetViewFlags({{0, 0}, {3, 1}, {4, 0}}, {{0, 2}, {3, 0}, {4, 1}});
    EXPECT_EQ(file.Text(), "[ViewImageBar]\n0=0\n3=1\n4=0\n\n[ViewFilter]\n0=02\n3=0\n4=1\n");
}
