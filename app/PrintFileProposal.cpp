#include "app/PrintFileProposal.h"

#include <wx/filename.h>
#include <wx/gtk/print.h>

// GTK's print settings, as wx links GTK (its headers are not needed for these calls).
extern "C" {
typedef struct _GError GError;
void gtk_print_settings_set(GtkPrintSettings* settings, const char* key, const char* value);
char* g_filename_to_uri(const char* filename, const char* hostname, GError** error);
void g_free(void* memory);
}

namespace vr {

wxString PrintFileProposal(const wxString& documentPath, const wxString& documentName, const wxString& home)
{
    if (!documentPath.empty()) {
        wxFileName file(documentPath);
        file.SetExt(wxS("pdf"));
        return file.GetFullPath();
    }
    wxString name = documentName;
    // a name is no path
    for (wxChar c : {wxChar('/'), wxChar('\\')})
        name.Replace(wxString(c), wxS("_"));
    name.Trim(true).Trim(false);
    if (name.empty() || name == wxS(".") || name == wxS(".."))
        name = wxS("Untitled");
    return wxFileName(home, name + wxS(".pdf")).GetFullPath();
}

void ProposePrintFile(wxPrintData& data, const wxString& file)
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintSettings* settings = native ? native->GetPrintConfig() : nullptr;
    if (!settings || file.empty())
        return;
    char* uri = g_filename_to_uri(file.fn_str(), nullptr, nullptr);
    if (!uri)
        return;
    // GTK asks for the name of a file of the format chosen last: PDF, as the name says
    gtk_print_settings_set(settings, "output-file-format", "pdf");
    gtk_print_settings_set(settings, "output-uri", uri);
    g_free(uri);
}

} // namespace vr
