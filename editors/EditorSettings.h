#pragma once
// The settings the item editor and the other dialogs of this layer read and write, each by what
// it means; every key's section, name and default is spelled in EditorSettings.cpp alone.
#include <wx/gdicmn.h>
#include <wx/string.h>

namespace vr {

// Whether a new collectible takes one more than the highest index number.
bool AutoNumberNewCollectibles();

// The sheet's stored rectangle in a placement section; `defaultSize` and 200, 200 for what is
// not stored.
wxRect SheetPlacement(const wxString& section, const wxSize& defaultSize);
void SetSheetPlacement(const wxString& section, const wxRect& rect);

// A resizable dialog's stored size in its section; `defaultSize` for what is not stored.
wxSize ResizableDialogSize(const wxString& section, const wxSize& defaultSize);
void SetResizableDialogSize(const wxString& section, const wxSize& size);
// The choice a dialog kept in its section when it last closed with OK, else `def`.
int DialogSelection(const wxString& section, int def);
void SetDialogSelection(const wxString& section, int selection);

// Where the barcode dialog was last closed (its top-left corner; 100, 100 until then).
wxPoint BarcodeDialogPosition();
void SetBarcodeDialogPosition(const wxPoint& position);

// The record browser's stored rectangle (100, 100, 400 x 300 until it is first closed).
wxRect RecordBrowserPlacement();
void SetRecordBrowserPlacement(const wxRect& rect);

// The built-in suggestion lists of the kind pages, each under a switch of its own.
enum class DefaultList
{
    CoinHerdTypes,
    Materials, // coins, banknotes and medals share the switch
    BookLanguages,
    DiscTypes,
    DiscCapacities,
    MovieGenres,
    MovieLanguages,
    AwardTypes,
    AwardCategories,
};
// Whether the list is offered (every switch is on unless set to 0).
bool AddsDefaultList(DefaultList list);

// The comments tab: the rich editor (else a plain edit), and the read-only tabs of the
// collectible's country and currency comments.
bool UseRichComments();
bool ShowsCountryComments();
bool ShowsCurrencyComments();

// What the attachments tab's add button makes: a link to a file (else the file is inserted into
// the document). Kept across sheets and runs.
bool InsertsAttachmentsAsLinks();
void SetInsertAttachmentsAsLinks(bool link);

// What the images tab's add button makes: a link to a picture file (else the picture is stored
// in the document). Kept across sheets and runs.
bool InsertsImagesAsLinks();
void SetInsertImagesAsLinks(bool link);

// The export choosers: the filter a chooser showed last (1-based; 1 until then) under its own key
// of section "Settings", and the strftime patterns that name the file at first, Export's (for a
// whole container) and Save View's.
int ChooserLastFilter(const wxString& key);
void SetChooserLastFilter(const wxString& key, int filter);
wxString ExportFileNamePattern();
wxString SaveViewFileNamePattern();
void SetSaveViewFileNamePattern(const wxString& pattern);

// The rich editor's options, kept across sheets.
enum class RichEditorOption
{
    Buttons,      // the formatting toolbar (on unless set to 0)
    Ruler,        // off unless set
    WrapToWindow, // on unless set to 0
};
bool GetRichEditorOption(RichEditorOption option);
void SetRichEditorOption(RichEditorOption option, bool on);

} // namespace vr
