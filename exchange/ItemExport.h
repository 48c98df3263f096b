#pragma once
// The export of collectibles into one file: the format's preamble, a header written by the
// first collectible, one row per collectible, the epilogue. The rows are the walks over the
// collectibles' fields (ItemRow.h) that the format writes; this part decides which optional
// columns the file carries and wraps the rows into a document of the format. The Tools/Export
// command asks for the file and the XML layout, then calls ExportItems.
//
// Every file is UTF-8 and says so where its format can: the XML declaration, the HTML meta
// line, "SET NAMES" in the SQL dump.
#include "base/ExportOptions.h"
#include "base/TextSink.h"

#include <wx/string.h>

namespace vr {

class CCollectible;
class CItemList;
class ICollectionAccess;

// The options of an export to `path`: the format from the name's ending, the XML layout
// switches, the full field set and every include flag on.
CExportOptions MakeItemExportOptions(const wxString& path);

// Clears each optional column's include flag (Duplicates to Links) that no collectible of the
// list has a value for; the Images flag keeps its value. Stops early once every flag is set.
void ClearUnusedIncludeFlags(const CItemList& items, CExportOptions& options);

// The header the first collectible writes (the caller sets the header-row flag around it) and
// one collectible's row, in the options' format.
void WriteItemExportHeader(CCollectible& item, CTextSink& file, CExportOptions& options);
void WriteItemExportRow(CCollectible& item, CTextSink& file, CExportOptions& options);

// The preamble of the format, the header of the first collectible, a row per collectible in
// list order, the epilogue. Entries that are no collectibles (none, reference entries,
// statistics rows) are skipped. `title` is the collection's title (HTML head and heading).
// Progress advances once per entry.
void WriteItemExport(CTextSink& file, const CItemList& items, CExportOptions& options,
                     const wxString& title);

// The whole export into the file at `path` with the options (format from the path, XML layout
// as chosen): clears the unused include flags, writes the file and reports success. A file that
// cannot be created or written shows "Unable to create specified file:" with the path and the
// reason, and gives false. A format this export does not write (an unknown ending) gives false
// with nothing written. `error`, when given, gets the reason of a failure. The file's title is
// the collection's (none without one).
bool ExportItems(const ICollectionAccess* collection, const CItemList& items, const wxString& path,
                 CExportOptions& options, wxString* error = nullptr);
// The end of an export whose file could not be written: the progress ends when it was begun, a
// message says "Unable to create specified file:" with the path and the reason, and `error`
// (when given) gets the reason.
void ReportExportFailure(const wxString& path, const CFileWriteError& failure, bool progressBegun,
                         wxString* error);
// The same for the collection of the first item.
bool ExportItems(const CItemList& items, const wxString& path, CExportOptions& options,
                 wxString* error = nullptr);

} // namespace vr
