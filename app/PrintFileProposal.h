#pragma once
// The file GTK's "Print to File" proposes: the collection's name with ".pdf" in the collection's
// folder, or in the home folder for a collection not saved yet (GTK would propose "output.pdf"
// in the folder the program runs in).
#include <wx/cmndata.h>
#include <wx/string.h>

namespace vr {

// `documentPath`: the collection's file, empty when it has none; `documentName`: the name it
// shows under ("Untitled"); `home`: the user's home folder.
wxString PrintFileProposal(const wxString& documentPath, const wxString& documentName, const wxString& home);

// Puts `file` into the GTK settings of `data` (print data of GTK's kind) as the file to print
// to, in PDF; the settings are shared by every copy of the print data.
void ProposePrintFile(wxPrintData& data, const wxString& file);

} // namespace vr
