#pragma once
// The settings the windows read and write, each by what it means: the main frame, its bars and
// views, the collection list and the application's start-up. Every key's section, name and
// default is spelled in WindowSettings.cpp alone, but for those of placing any window
// (controls/WindowSizeSettings.cpp); the store does the locking.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <utility>
#include <vector>

namespace vr {

// The main frame's rectangle; what is not stored, or is a place or size no display has, puts it
// 10% in from the top left of a screen of `screen` size, at 80% of that size.
wxRect MainFrameRect(const wxSize& screen);
void SetMainFramePosition(const wxPoint& position);
void SetMainFrameSize(const wxSize& size);
// Whether closing the frame keeps its position and its size.
bool SaveMainFramePosition();
bool SaveMainFrameSize();
void SetSaveMainFramePosition(bool save);
void SetSaveMainFrameSize(bool save);
// Whether the frame was maximized when it closed, and whether it always starts so.
bool MainFrameMaximized();
void SetMainFrameMaximized(bool maximized);
bool MaximizeAtStartUp();
void SetMaximizeAtStartUp(bool maximize);

// Whether the information and summary bars around the views show.
bool InfoBarShown();
void SetInfoBarShown(bool shown);
bool MainBarShown();
void SetMainBarShown(bool shown);
// The docking bars' layout as the dock manager saves it; empty before the first save.
wxString DockLayout();
void SetDockLayout(const wxString& layout);

// The image bar and filter row flags of a node kind's view. A flag is written only when it
// differs from the stored one.
int ViewImageBarFlag(int kind, int def);
void SetViewImageBarFlag(int kind, int flag);
int ViewFilterRowFlag(int kind);
void SetViewFilterRowFlag(int kind, int flag);
// Both kinds of flag for several node kinds at once, as (kind, flag) pairs.
void SetViewFlags(const std::vector<std::pair<int, int>>& imageBar, const std::vector<std::pair<int, int>>& filterRow);
// The share of the view's height, per mille, that the lower pane takes below the list; written
// only when it changed.
int ViewLowerPaneShare();
void SetViewLowerPaneShare(int perMille);
// Whether the histogram of a view (by its view-settings index) draws its summary line, and
// draws columns; `def` while not stored.
bool HistogramDrawsSummaryLine(int viewSettingsIndex, bool def);
bool HistogramDrawsColumns(int viewSettingsIndex, bool def);
// Whether changing a column's width marks the document modified.
bool ColumnResizeModifiesDocument();

// The list's colours, as stored numbers (0x00BBGGRR), and their defaults.
inline constexpr int kDefaultListBackgroundColor = 0xF0F0F0;
inline constexpr int kDefaultListRowColor1 = 0xFDFAFA;
inline constexpr int kDefaultListRowColor2 = 0xFEF4EE;
bool UseListBackgroundColor();
int ListBackgroundColor();
bool UseListRowColors();
int ListRowColor1();
int ListRowColor2();
void SetUseListBackgroundColor(bool use);
void SetListBackgroundColor(int colour);
void SetUseListRowColors(bool use);
void SetListRowColor1(int colour);
void SetListRowColor2(int colour);
// Whether the file Save View writes is opened afterwards.
bool OpenSavedViewFile();
void SetOpenSavedViewFile(bool open);

// Whether resting the pointer on a picture's preview (the view pane's, the images tab's) shows
// the picture's details; any stored value but 0 is on, as the toggle writes its negation back.
bool ShowsImageTooltips();
void SetShowImageTooltips(bool on);

// Where the Settings dialog was last closed (its top-left corner; 200, 200 until then).
wxPoint SettingsDialogPosition();
void SetSettingsDialogPosition(const wxPoint& position);
// Where the collection's options sheet was last closed (its top-left corner; 200, 200 until then).
wxPoint OptionsSheetPosition();
void SetOptionsSheetPosition(const wxPoint& position);

// Start-up and menus of the application.
bool ShowSplashAtStartUp();
bool UseRemoteDatabase();
bool UseContainers();
void SetShowSplashAtStartUp(bool show);
void SetUseRemoteDatabase(bool use);
void SetUseContainers(bool use);

// The switches of the Settings dialog's option lists, by their keys in section "Settings", as
// stored: a number the list shows as checked when it is not 0, and writes back as it holds it.
// What each one means is read through the accessor of the layer that acts on it.
int SettingsSwitch(const wxString& key, int def);
void SetSettingsSwitch(const wxString& key, int value);

} // namespace vr
