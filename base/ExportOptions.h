#pragma once
// The option record that travels with every export and every XML text the program writes:
// the format chosen from the target's name, the per-column include flags and the layout
// switches of the XML writers.
#include "base/XmlLayoutSwitches.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <functional>

namespace vr {

enum class ExportFormat : int32_t
{
    Unknown = -1,          // the target's name has none of the endings below
    Xml = 0,               // ".xml"
    SpreadsheetHtml = 1,   // ".xls"
    Text = 2,              // ".txt"
    Csv = 3,               // ".csv", semicolon-separated
    Rtf = 6,               // ".rtf"
    Html = 7,              // ".htm"
    HtmlWithPictures = 8,  // any name ending in "html"
    Sql = 9,               // ".sql"
};

// The columns an export may leave out, in the order of the record's include flags.
enum class ExportInclude : int
{
    Duplicates,
    Storage,
    ExternalIndex,
    Quality,
    CatalogPrice,
    Price,
    BuyComments,
    Barcode,
    Year,
    CustomField1,
    CustomField2,
    CustomField3,
    CustomField4,
    CustomField5,
    Status,
    Links,
    Images,
};
constexpr int kExportIncludeCount = 17;

// The include flag of custom field n (1-5).
constexpr ExportInclude CustomFieldInclude(int n)
{
    return static_cast<ExportInclude>(static_cast<int>(ExportInclude::CustomField1) + n - 1);
}

// Dialog results as the option dialogs give them.
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

// The format of a target file from the last four characters of its name, in lower case.
ExportFormat ExportFormatFromFileName(const wxString& fileName);

class CExportPictureFolder;

class CExportOptions
{
public:
    explicit CExportOptions(const wxString& targetFileName = wxString());

    ExportFormat GetFormat() const { return format; }

    bool IsIncluded(ExportInclude field) const { return include[static_cast<int>(field)]; }
    void SetIncluded(ExportInclude field, bool on) { include[static_cast<int>(field)] = on; }
    bool AreAllIncludeFlagsSet() const;

    // Reads the three XML layout switches from the settings section (the record's values as
    // defaults) and lets the user change them for `targetPath`. On OK stores them in the
    // record and the section and returns kDialogOk; otherwise returns the dialog's result and
    // keeps what was read. Without a dialog (headless) nothing is edited: kDialogCancel.
    int EditXmlOptions(const wxString& section, const wxString& targetPath);

    // A value as the XML element writer puts it between its tags: XML-safe (see EncodeXmlValue).
    wxString ConvertValue(const wxString& value) const;

    // Fields in the record's order.
    bool indent = true;           // XML: one tab per nesting level before each line
    bool oneTagPerLine = true;    // XML: CR LF after each line
    bool writeEmptyTags = true;   // XML: an empty value as "<name />" instead of nothing
    bool fullFieldSet = true;     // the collectible's header and row go past the comments column
    // Kept for the option dialogs and settings; files are always UTF-8 and values always
    // encoded, so it changes nothing in the output.
    bool utf8 = false;
    std::array<bool, kExportIncludeCount> include;
    bool headerRow = false;       // set while the first item writes the header row
    int32_t depth = 0;            // XML nesting level, kept by the open and close tag writers
    ExportFormat format = ExportFormat::Unknown;
    // The date pattern of the display texts, read from the settings at the first date of an
    // export and kept to its end (the item export clears it as it starts): the settings file
    // is checked on every lookup.
    mutable wxString displayDatePattern;
    mutable bool displayDatePatternRead = false;
    // The picture files of the item export running now, which numbers them itself; none for a
    // row written on its own, which takes the run's numbered files.
    CExportPictureFolder* pictures = nullptr;
};

// The XML export options dialog, installed by the window layer: shows the switches and the
// target path, changes them in place on OK and returns kDialogOk, or another dialog result.
using XmlOptionsDialog = std::function<int(CXmlLayoutSwitches& switches, const wxString& targetPath)>;
// Installs the dialog (an empty function removes it).
void SetXmlOptionsDialog(XmlOptionsDialog dialog);

} // namespace vr
