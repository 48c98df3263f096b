/*
 * Runs GTK's print dialog only to collect choices, and carries them between wxPrintData and GTK's
 * settings. The print data is converted to GTK settings, the dialog is filled from them and run,
 * and after acceptance the way is walked backwards. GTK objects are reference counted by hand
 * here, so each get, set and unref depends on who owns the result.
 */
#include "app/PrintSetupDialog.h"

#include <wx/gtk/print.h>
#include <wx/window.h>

// wx's own print dialog on GTK runs a print job and cannot be shown on its own; GTK's dialog is
// driven directly (wx links GTK; its headers are not needed for these calls).
extern "C" {
typedef struct _GtkPageSetup GtkPageSetup;
typedef struct _GtkPaperSize GtkPaperSize;
typedef struct _GtkWindow GtkWindow;
typedef struct _GtkDialog GtkDialog;
GtkWidget* gtk_print_unix_dialog_new(const char* title, GtkWindow* parent);
void gtk_print_unix_dialog_set_settings(GtkWidget* dialog, GtkPrintSettings* settings);
GtkPrintSettings* gtk_print_unix_dialog_get_settings(GtkWidget* dialog);
void gtk_print_unix_dialog_set_page_setup(GtkWidget* dialog, GtkPageSetup* setup);
GtkPageSetup* gtk_print_unix_dialog_get_page_setup(GtkWidget* dialog);
void gtk_print_unix_dialog_set_embed_page_setup(GtkWidget* dialog, int embed);
void gtk_print_unix_dialog_set_support_selection(GtkWidget* dialog, int support);
GtkPageSetup* gtk_page_setup_new();
void gtk_page_setup_set_paper_size_and_default_margins(GtkPageSetup* setup, GtkPaperSize* size);
void gtk_page_setup_set_orientation(GtkPageSetup* setup, int orientation);
GtkPaperSize* gtk_page_setup_get_paper_size(GtkPageSetup* setup);
int gtk_page_setup_get_orientation(GtkPageSetup* setup);
GtkPaperSize* gtk_print_settings_get_paper_size(GtkPrintSettings* settings);
void gtk_print_settings_set_paper_size(GtkPrintSettings* settings, GtkPaperSize* size);
int gtk_print_settings_get_orientation(GtkPrintSettings* settings);
void gtk_print_settings_set_orientation(GtkPrintSettings* settings, int orientation);
void gtk_paper_size_free(GtkPaperSize* size);
GtkWidget* gtk_widget_get_toplevel(GtkWidget* widget);
void gtk_widget_destroy(GtkWidget* widget);
int gtk_dialog_run(GtkDialog* dialog);
void g_object_unref(void* object);
}

namespace vr {

namespace {

// GTK's own response codes, which must keep GTK's values because gtk_dialog_run returns them.
constexpr int kResponseOk = -5;
constexpr int kResponseApply = -10;

} // namespace

// Returns false without showing anything when the native print data is not GTK's kind.
bool RunPrintSetupDialog(wxWindow* parent, wxPrintData& data)
{
    wxPrintData work(data);
    work.ConvertToNative();
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(work.GetNativeData());
    if (!native)
        return false;
    GtkPrintSettings* settings = native->GetPrintConfig();

    // The paper and orientation stand on the dialog's own page setup tab.
    GtkPageSetup* setup = gtk_page_setup_new();
    // The paper size is a new object owned by the caller, or null when the settings name none; the
    // setup then keeps GTK's default paper.
    if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings)) {
        gtk_page_setup_set_paper_size_and_default_margins(setup, paper);
        gtk_paper_size_free(paper);
    }
    gtk_page_setup_set_orientation(setup, gtk_print_settings_get_orientation(settings));

    GtkWidget* owner = parent ? parent->GetHandle() : nullptr;
    GtkWidget* dialog = gtk_print_unix_dialog_new(
        _("Print Setup").utf8_str(), owner ? reinterpret_cast<GtkWindow*>(gtk_widget_get_toplevel(owner)) : nullptr);
    gtk_print_unix_dialog_set_settings(dialog, settings);
    gtk_print_unix_dialog_set_page_setup(dialog, setup);
    gtk_print_unix_dialog_set_embed_page_setup(dialog, 1);
    gtk_print_unix_dialog_set_support_selection(dialog, 0);
    // The dialog holds its own reference to the setup, so the local one can go.
    g_object_unref(setup);

    const int response = gtk_dialog_run(reinterpret_cast<GtkDialog*>(dialog));
    // Print answers OK and Preview answers Apply; either one accepts the choices. Closing the
    // window gives another code and counts as Cancel.
    const bool ok = response == kResponseOk || response == kResponseApply;
    if (ok) {
        GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(dialog);
        GtkPageSetup* page = gtk_print_unix_dialog_get_page_setup(dialog);
        // The embedded tab keeps paper and orientation in the page setup, so they are copied into
        // the settings, from which ConvertFromNative reads. The page setup still belongs to the
        // dialog: it is not unreferenced, and must be read before the dialog is destroyed.
        gtk_print_settings_set_paper_size(chosen, gtk_page_setup_get_paper_size(page));
        gtk_print_settings_set_orientation(chosen, gtk_page_setup_get_orientation(page));
        native->SetPrintConfig(chosen);
        g_object_unref(chosen);
        // Must follow SetPrintConfig, or the old settings would be converted.
        work.ConvertFromNative();
        data = work;
    }
    // GTK keeps a toplevel window until it is destroyed explicitly, so this runs after Cancel too.
    gtk_widget_destroy(dialog);
    return ok;
}

} // namespace vr
