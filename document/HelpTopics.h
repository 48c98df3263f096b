#pragma once
// The help book beside the program: HTML pages in "Help/" with the project file "Vandrel.hhp",
// its contents ("Vandrel.hhc") and index ("Vandrel.hhk"), and the topics the windows open in it.
// A topic is the file name of a page.
#include <wx/string.h>

#include <vector>

namespace vr {

inline constexpr const wxChar* kHelpTopicMain = wxS("Vandrel.htm");         // the main window, Help and F1
inline constexpr const wxChar* kHelpTopicHotKeys = wxS("hot_keys.htm");     // Help > Hot Keys
inline constexpr const wxChar* kHelpTopicPassword = wxS("windows_password.htm");
inline constexpr const wxChar* kHelpTopicNewCollection = wxS("windows_new_collection.htm");
inline constexpr const wxChar* kHelpTopicItemEditor = wxS("windows_item_editor.htm");
inline constexpr const wxChar* kHelpTopicComments = wxS("windows_tab_comments.htm"); // the comments tab
inline constexpr const wxChar* kHelpTopicLinks = wxS("windows_tab_links.htm"); // the links tab and its dialog
inline constexpr const wxChar* kHelpTopicAttachments = wxS("windows_tab_attachments.htm"); // the tab and its dialog
inline constexpr const wxChar* kHelpTopicEntries = wxS("windows_tab_entries.htm"); // the entries' own tabs
inline constexpr const wxChar* kHelpTopicCollectibles = wxS("windows_tab_collectibles.htm"); // an entry's collectibles
inline constexpr const wxChar* kHelpTopicLoanStatus = wxS("windows_tab_loan_status.htm"); // the loan status tab
inline constexpr const wxChar* kHelpTopicNewStatus = wxS("windows_new_status.htm"); // the new status dialog
inline constexpr const wxChar* kHelpTopicImages = wxS("windows_tab_images.htm"); // the tab and the properties
inline constexpr const wxChar* kHelpTopicFilterStrip = wxS("windows_filter_strip.htm");
inline constexpr const wxChar* kHelpTopicBarcode = wxS("inside_barcode.htm");
inline constexpr const wxChar* kHelpTopicBrowserBar = wxS("collectible_browser.htm"); // F1 in the browser bar
inline constexpr const wxChar* kHelpTopicRecordBrowser = wxS("windows_record_browser.htm");
inline constexpr const wxChar* kHelpTopicContainer = wxS("windows_container.htm");
inline constexpr const wxChar* kHelpTopicMoveCollectible = wxS("windows_move_collectible.htm");
// The Settings dialog (with no page selected) and its pages.
inline constexpr const wxChar* kHelpTopicSettings = wxS("settings.htm");
inline constexpr const wxChar* kHelpTopicSettingsMisc = wxS("settings_misc.htm");
inline constexpr const wxChar* kHelpTopicSettingsDocument = wxS("settings_document.htm");
inline constexpr const wxChar* kHelpTopicSettingsCollectible = wxS("settings_collectible.htm");
inline constexpr const wxChar* kHelpTopicSettingsList = wxS("settings_list.htm");
inline constexpr const wxChar* kHelpTopicSettingsListStatus = wxS("settings_list_status.htm");
inline constexpr const wxChar* kHelpTopicSettingsFilename = wxS("settings_filename.htm");
inline constexpr const wxChar* kHelpTopicSettingsHistogram = wxS("settings_histogram.htm");
inline constexpr const wxChar* kHelpTopicSettingsDatabase = wxS("settings_database.htm");
inline constexpr const wxChar* kHelpTopicSettingsSounds = wxS("settings_sounds.htm");
inline constexpr const wxChar* kHelpTopicSettingsAssoc = wxS("settings_assoc.htm");
inline constexpr const wxChar* kHelpTopicSettingsUpdate = wxS("settings_update.htm");
// The collection's options sheet, one topic per page.
inline constexpr const wxChar* kHelpTopicOptionsSummary = wxS("tam_document_options_summary.htm");
inline constexpr const wxChar* kHelpTopicOptionsGeneral = wxS("tam_document_options_general.htm");
inline constexpr const wxChar* kHelpTopicOptionsFields = wxS("tam_document_options_fields.htm");
inline constexpr const wxChar* kHelpTopicOptionsCustomFields = wxS("tam_document_options_custom_fields.htm");
inline constexpr const wxChar* kHelpTopicOptionsRemote = wxS("tam_document_options_remote.htm");
inline constexpr const wxChar* kHelpTopicFind = wxS("tool_find.htm");
inline constexpr const wxChar* kHelpTopicSynchronize = wxS("tool_synchronize.htm"); // the Submit dialog
inline constexpr const wxChar* kHelpTopicImport = wxS("tool_import.htm");
inline constexpr const wxChar* kHelpTopicLowerPane = wxS("windows_lower_pane.htm"); // F1 in the lower pane
inline constexpr const wxChar* kHelpTopicXmlExportOptions = wxS("windows_xml_export_options.htm");
inline constexpr const wxChar* kHelpTopicLanguages = wxS("inside_languages.htm"); // About, its languages tab

// Every topic a window of the program opens.
std::vector<wxString> GetHelpTopics();

// The book's folder (with a trailing separator) and its project file.
wxString GetHelpBookFolder();
wxString GetHelpBookProject();

// The page a topic opens: the topic itself when it names a page file of the folder, else empty
// (the viewer shows the book's contents then). Only a plain file name counts as a topic.
wxString FindHelpPage(const wxString& topic, const wxString& folder);

} // namespace vr
