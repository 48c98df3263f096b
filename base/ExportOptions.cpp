/*
 * Derives an export's format from the target file name and lets the user edit the XML layout
 * switches in a dialog installed from outside. SetXmlOptionsDialog has to run before
 * EditXmlOptions, which otherwise reports a cancel. A confirmed edit goes to both the members and
 * the settings section.
 */
#include "base/ExportOptions.h"

#include "base/Settings.h"

#include <algorithm>
#include <mutex>

namespace vr {

namespace {

struct DialogSlot
{
    std::mutex mutex;
    XmlOptionsDialog dialog;
};

// Created on first use, so a dialog can be installed even during static initialisation.
DialogSlot& Slot()
{
    static DialogSlot slot;
    return slot;
}

} // namespace

void SetXmlOptionsDialog(XmlOptionsDialog dialog)
{
    std::lock_guard lock(Slot().mutex);
    Slot().dialog = std::move(dialog);
}

ExportFormat ExportFormatFromFileName(const wxString& fileName)
{
    if (fileName.length() < 4)
        return ExportFormat::Unknown;
    // "page.html" is cut to "html" and "page.htm" to ".htm", so four characters are enough to tell
    // the two apart.
    const wxString ending = fileName.Right(4).Lower();
    struct Ending
    {
        const wxChar* text;
        ExportFormat format;
    };
    static const Ending kEndings[] = {
        {wxS(".xml"), ExportFormat::Xml},     {wxS(".xls"), ExportFormat::SpreadsheetHtml},
        {wxS(".txt"), ExportFormat::Text},    {wxS(".csv"), ExportFormat::Csv},
        {wxS(".rtf"), ExportFormat::Rtf},     {wxS(".htm"), ExportFormat::Html},
        {wxS("html"), ExportFormat::HtmlWithPictures}, {wxS(".sql"), ExportFormat::Sql},
    };
    for (const Ending& e : kEndings) {
        if (ending == e.text)
            return e.format;
    }
    return ExportFormat::Unknown;
}

CExportOptions::CExportOptions(const wxString& targetFileName)
    : format(ExportFormatFromFileName(targetFileName))
{
    include.fill(true);
}

bool CExportOptions::AreAllIncludeFlagsSet() const
{
    return std::all_of(include.begin(), include.end(), [](bool on) { return on; });
}

int CExportOptions::EditXmlOptions(const wxString& section, const wxString& targetPath)
{
    // The members take over these switches even when the dialog is then cancelled or not
    // installed.
    const CXmlLayoutSwitches stored = XmlLayoutSwitches(section, {indent, oneTagPerLine, writeEmptyTags});
    indent = stored.indent;
    oneTagPerLine = stored.oneTagPerLine;
    writeEmptyTags = stored.writeEmptyTags;

    XmlOptionsDialog dialog;
    {
        std::lock_guard lock(Slot().mutex);
        // Copied so that the dialog runs without the lock; one that called SetXmlOptionsDialog
        // would otherwise wait on a mutex its own thread holds.
        dialog = Slot().dialog;
    }
    if (!dialog)
        return kDialogCancel;

    // The dialog edits a copy, so its changes are lost unless it returns kDialogOk.
    CXmlLayoutSwitches switches{indent, oneTagPerLine, writeEmptyTags};
    const int result = dialog(switches, targetPath);
    if (result != kDialogOk)
        return result;
    indent = switches.indent;
    oneTagPerLine = switches.oneTagPerLine;
    writeEmptyTags = switches.writeEmptyTags;
    SetXmlLayoutSwitches(section, switches);
    return kDialogOk;
}

} // namespace vr
