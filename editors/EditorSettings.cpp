/*
 * Gives the editors typed access to the settings store, turning stored integers and strings into
 * flags, sizes, positions and name patterns. A getter supplies the fallback for its value, and a
 * setter writes under the same section and key that its getter reads, so the two must be changed
 * together. Nothing is cached or range-checked here: each call goes to the store, and numbers come
 * back as stored. The section and key strings identify values users have already saved, so
 * renaming one makes the saved value unreachable.
 */
#include "editors/EditorSettings.h"

#include "base/SettingsStore.h"

namespace vr {

namespace {
const wxChar* const kSettings = wxS("Settings");
// The percent codes have the strftime form: full month name, two-digit day, four-digit year.
// Nothing here expands them; callers get the pattern itself.
const wxChar* const kDefaultExportNamePattern = wxS("My Collection, %B %d, %Y");
} // namespace

bool AutoNumberNewCollectibles() { return GetSettingInt(kSettings, wxS("AutoCalcIndexID"), 1) != 0; }

// Each of the four numbers falls back on its own, so a section holding only "cx" gives position
// 200, 200, the stored width and the default height.
wxRect SheetPlacement(const wxString& section, const wxSize& defaultSize)
{
    return wxRect(GetSettingInt(section, wxS("x"), 200), GetSettingInt(section, wxS("y"), 200),
                  GetSettingInt(section, wxS("cx"), defaultSize.x), GetSettingInt(section, wxS("cy"), defaultSize.y));
}

// Reads the same "cx" and "cy" keys as SheetPlacement, so a sheet and a dialog given the same
// section name would share one size.
wxSize ResizableDialogSize(const wxString& section, const wxSize& defaultSize)
{
    return wxSize(GetSettingInt(section, wxS("cx"), defaultSize.x), GetSettingInt(section, wxS("cy"), defaultSize.y));
}

void SetResizableDialogSize(const wxString& section, const wxSize& size)
{
    WriteSettingInt(section, wxS("cx"), size.x);
    WriteSettingInt(section, wxS("cy"), size.y);
}

// The number is returned unchecked; a caller using it as a list index must check that it is still
// in range.
int DialogSelection(const wxString& section, int def) { return GetSettingInt(section, wxS("Selection"), def); }

void SetDialogSelection(const wxString& section, int selection)
{
    WriteSettingInt(section, wxS("Selection"), selection);
}

void SetSheetPlacement(const wxString& section, const wxRect& rect)
{
    WriteSettingInt(section, wxS("x"), rect.x);
    WriteSettingInt(section, wxS("y"), rect.y);
    WriteSettingInt(section, wxS("cx"), rect.width);
    WriteSettingInt(section, wxS("cy"), rect.height);
}

wxPoint BarcodeDialogPosition()
{
    return wxPoint(GetSettingInt(wxS("DlgBarcode"), wxS("PositionX"), 100),
                   GetSettingInt(wxS("DlgBarcode"), wxS("PositionY"), 100));
}

void SetBarcodeDialogPosition(const wxPoint& position)
{
    WriteSettingInt(wxS("DlgBarcode"), wxS("PositionX"), position.x);
    WriteSettingInt(wxS("DlgBarcode"), wxS("PositionY"), position.y);
}

// This section uses "Width" and "Height" where the sheets use "cx" and "cy", so SheetPlacement
// cannot read it.
wxRect RecordBrowserPlacement()
{
    return wxRect(GetSettingInt(wxS("Browser"), wxS("PositionX"), 100), GetSettingInt(wxS("Browser"), wxS("PositionY"), 100),
                  GetSettingInt(wxS("Browser"), wxS("Width"), 400), GetSettingInt(wxS("Browser"), wxS("Height"), 300));
}

void SetRecordBrowserPlacement(const wxRect& rect)
{
    WriteSettingInt(wxS("Browser"), wxS("PositionX"), rect.x);
    WriteSettingInt(wxS("Browser"), wxS("PositionY"), rect.y);
    WriteSettingInt(wxS("Browser"), wxS("Width"), rect.width);
    WriteSettingInt(wxS("Browser"), wxS("Height"), rect.height);
}

bool AddsDefaultList(DefaultList list)
{
    // The starting value matters only for a number outside the enumerators: such a list is then
    // answered by the materials setting.
    const wxChar* key = wxS("AddDefaultMaterials");
    switch (list) {
    case DefaultList::CoinHerdTypes: key = wxS("AddDefaultCoinHerdTypes"); break;
    case DefaultList::Materials: key = wxS("AddDefaultMaterials"); break;
    case DefaultList::BookLanguages: key = wxS("AddDefaultBookLanguages"); break;
    case DefaultList::DiscTypes: key = wxS("AddDefaultDiscType"); break;
    case DefaultList::DiscCapacities: key = wxS("AddDefaultDiscCapacity"); break;
    case DefaultList::MovieGenres: key = wxS("AddDefaultMovieGenres"); break;
    case DefaultList::MovieLanguages: key = wxS("AddDefaultMovieLanguages"); break;
    case DefaultList::AwardTypes: key = wxS("AddDefaultAwardTypes"); break;
    case DefaultList::AwardCategories: key = wxS("AddDefaultAwardCategories"); break;
    }
    // A missing entry counts as on, and so does any stored number other than 0.
    return GetSettingInt(kSettings, key, 1) != 0;
}

bool UseRichComments() { return GetSettingInt(kSettings, wxS("UseExtendedComments"), 1) != 0; }

bool ShowsCountryComments() { return GetSettingInt(kSettings, wxS("ShowCommentsCountry"), 1) != 0; }

bool ShowsCurrencyComments() { return GetSettingInt(kSettings, wxS("ShowCommentsCurrency"), 1) != 0; }

// Links are opt-in: without a stored value the answer is false, unlike the flags above, which
// default to true.
bool InsertsAttachmentsAsLinks() { return GetSettingInt(wxS("Attachments"), wxS("InsertAsLink"), 0) != 0; }

void SetInsertAttachmentsAsLinks(bool link) { WriteSettingInt(wxS("Attachments"), wxS("InsertAsLink"), link ? 1 : 0); }

// The key is "InsertLink" here but "InsertAsLink" for attachments; the two choices are stored
// separately.
bool InsertsImagesAsLinks() { return GetSettingInt(wxS("Images"), wxS("InsertLink"), 0) != 0; }

void SetInsertImagesAsLinks(bool link) { WriteSettingInt(wxS("Images"), wxS("InsertLink"), link ? 1 : 0); }

// The key comes from the caller and lands in the common "Settings" section, so it must not match
// another key used there, such as "UseExtendedComments".
int ChooserLastFilter(const wxString& key) { return GetSettingInt(kSettings, key, 1); }

void SetChooserLastFilter(const wxString& key, int filter) { WriteSettingInt(kSettings, key, filter); }

wxString ExportFileNamePattern()
{
    return GetSettingString(wxS("Export"), wxS("ExportFileFormat"), kDefaultExportNamePattern);
}

// Shares the default pattern with ExportFileNamePattern but has its own section and key, so
// storing one leaves the other as it was.
wxString SaveViewFileNamePattern()
{
    return GetSettingString(kSettings, wxS("SaveViewFileFormat"), kDefaultExportNamePattern);
}

void SetSaveViewFileNamePattern(const wxString& pattern)
{
    WriteSettingString(kSettings, wxS("SaveViewFileFormat"), pattern);
}

namespace {

// Ties an option's key to its fallback, so reading and writing take the key from one place.
struct RichEditorKey
{
    const wxChar* key;
    int fallback;
};

RichEditorKey KeyOf(RichEditorOption option)
{
    switch (option) {
    case RichEditorOption::Buttons: return {wxS("Buttons"), 1};
    case RichEditorOption::Ruler: return {wxS("Ruler"), 0};
    case RichEditorOption::WrapToWindow: return {wxS("WrapToWindow"), 1};
    }
    // Reached only by a value outside the enumerators, which is treated as Buttons; it also gives
    // every path a return value.
    return {wxS("Buttons"), 1};
}

} // namespace

// With nothing stored, the buttons and the wrapping are on and the ruler is off.
bool GetRichEditorOption(RichEditorOption option)
{
    const RichEditorKey key = KeyOf(option);
    return GetSettingInt(wxS("RE"), key.key, key.fallback) != 0;
}

void SetRichEditorOption(RichEditorOption option, bool on)
{
    WriteSettingInt(wxS("RE"), KeyOf(option).key, on ? 1 : 0);
}

} // namespace vr
