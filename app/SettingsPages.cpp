/*
 * Holds the fixed table of the Settings dialog's pages, each with its text ids, help topic and a
 * factory that creates the page, and answers for the label and description of a page by its index.
 * Both lookups go through the same table, so a page's position there is the index callers must
 * pass.
 */
#include "app/SettingsPages.h"

#include "app/SettingsPageAssoc.h"
#include "app/SettingsPageCollectible.h"
#include "app/SettingsPageDatabase.h"
#include "app/SettingsPageDocument.h"
#include "app/SettingsPageFilename.h"
#include "app/SettingsPageHistogram.h"
#include "app/SettingsPageList.h"
#include "app/SettingsPageMisc.h"
#include "app/SettingsPageSounds.h"
#include "app/SettingsPageUpdate.h"
#include "base/LangString.h"
#include "document/HelpTopics.h"

namespace vr {

namespace {
constexpr unsigned kStatusColumnId = 32980;
constexpr unsigned kBackgroundColorLabelId = 12984;

// One row a line: the pages of other windows fill in their factories here.
const std::array<SettingsPageRow, kSettingsPageCount> kPages = {{
    {0, 12902, -1, 12914, kHelpTopicSettingsMisc, &CreateSettingsPage<CSettingsPageMisc>},
    {1, 12903, -1, 12915, kHelpTopicSettingsDocument, &CreateSettingsPage<CSettingsPageDocument>},
    {2, 12904, 1, 12916, kHelpTopicSettingsCollectible, &CreateSettingsPage<CSettingsPageCollectible>},
    {3, 12907, -1, 12919, kHelpTopicSettingsList, &CreateSettingsPage<CSettingsPageList>},
    {4, 0, 3, 13625, kHelpTopicSettingsListStatus, &CreateSettingsPage<CSettingsPageListStatus>},
    {5, 12908, -1, 12920, kHelpTopicSettingsFilename, &CreateSettingsPage<CSettingsPageFilename>},
    {6, 12909, -1, 12921, kHelpTopicSettingsHistogram, &CreateSettingsPage<CSettingsPageHistogram>},
    {7, 12910, -1, 12922, kHelpTopicSettingsDatabase, &CreateSettingsPage<CSettingsPageDatabase>},
    {8, 12911, -1, 12923, kHelpTopicSettingsSounds, &CreateSettingsPage<CSettingsPageSounds>},
    {9, 12912, -1, 12924, kHelpTopicSettingsAssoc, &CreateSettingsPage<CSettingsPageAssoc>},
    {10, 12913, -1, 12925, kHelpTopicSettingsUpdate, &CreateSettingsPage<CSettingsPageUpdate>},
}};
} // namespace

const std::array<SettingsPageRow, kSettingsPageCount>& GetSettingsPageTable() { return kPages; }

wxString GetSettingsPageLabel(int index)
{
    // at() throws std::out_of_range for a bad index; a negative one converts to a huge unsigned
    // value and is caught as well.
    const SettingsPageRow& row = kPages.at(index);
    if (row.labelId != 0)
        return CLangString(row.labelId).GetText();
    // A label id of 0, as in row 4, means the label is put together from two texts. Only the
    // second part is lowered: a column title "Status" and a cleaned label "Background color" give
    // "Status / background color".
    return GetColumnTitle(kStatusColumnId) + wxS(" / ") +
           CleanLabelText(CLangString(kBackgroundColorLabelId).GetText()).Lower();
}

wxString GetSettingsPageDescription(int index) { return CLangString(kPages.at(index).descriptionId).GetText(); }

} // namespace vr
