#include "controls/SortedComboBox.h"

#include "base/NumberFormat.h"

#include <algorithm>

// wx links GTK; its headers are not needed for these calls.
extern "C" {
typedef struct _GtkComboBox GtkComboBox;
typedef struct _GtkTreeModel GtkTreeModel;
// GtkTreeIter's layout
struct VrGtkTreeIter
{
    int stamp;
    void* userData;
    void* userData2;
    void* userData3;
};
GtkTreeModel* gtk_combo_box_get_model(GtkComboBox* combo);
void gtk_combo_box_set_model(GtkComboBox* combo, GtkTreeModel* model);
int gtk_tree_model_iter_n_children(GtkTreeModel* model, void* iter);
int gtk_combo_box_get_entry_text_column(GtkComboBox* combo);
void gtk_list_store_insert_with_values(GtkListStore* store, VrGtkTreeIter* iter, int position, ...);
void* g_object_ref(void* object);
void g_object_unref(void* object);
}

namespace vr {

namespace {
// Below this many lines the menu's own upkeep costs less than rebuilding it.
constexpr size_t kBatchLines = 16;
} // namespace

CSortedComboBox::CSortedComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxComboBox(parent, id, wxString(), pos, size, 0, nullptr, wxCB_DROPDOWN | wxCB_SORT)
{
}

unsigned int CSortedComboBox::GetCount() const
{
    GtkTreeModel* model = m_batch ? reinterpret_cast<GtkTreeModel*>(m_batch)
                                  : gtk_combo_box_get_model(reinterpret_cast<GtkComboBox*>(m_widget));
    return model ? static_cast<unsigned int>(gtk_tree_model_iter_n_children(model, nullptr)) : 0;
}

int CSortedComboBox::DoInsertItems(const wxArrayStringsAdapter& given, unsigned int pos, void** clientData,
                                   wxClientDataType type)
{
    // GTK makes a menu item for every line of the drop-down, at a cost of most of a millisecond
    // each: the drop-down keeps the alphabetically first lines, completion offers them all
    const unsigned int count = GetCount();
    if (count >= kMaxLines)
        return static_cast<int>(count) - 1;
    wxArrayString kept;
    if (count + given.GetCount() > kMaxLines) {
        for (size_t i = 0; i < given.GetCount(); ++i)
            kept.push_back(given[i]);
        std::sort(kept.begin(), kept.end(),
                  [](const wxString& a, const wxString& b) { return CompareText(a, b, false) < 0; });
        kept.resize(kMaxLines - count);
    }
    const wxArrayStringsAdapter items = kept.empty() ? given : wxArrayStringsAdapter(kept);
    if (!kept.empty())
        clientData = nullptr;
    auto* combo = reinterpret_cast<GtkComboBox*>(m_widget);
    if (items.GetCount() < kBatchLines || !combo)
        return wxComboBox::DoInsertItems(items, pos, clientData, type);
    GtkTreeModel* model = gtk_combo_box_get_model(combo);
    if (!model)
        return wxComboBox::DoInsertItems(items, pos, clientData, type);
    // the text stays in the field: the list's detaching and return tell nobody
    const wxString text = GetValue();
    GTKDisableEvents();
    g_object_ref(model);
    gtk_combo_box_set_model(combo, nullptr);
    m_batch = reinterpret_cast<GtkListStore*>(model);
    const int last = wxComboBox::DoInsertItems(items, pos, clientData, type);
    m_batch = nullptr;
    gtk_combo_box_set_model(combo, model);
    g_object_unref(model);
    ChangeValue(text);
    GTKEnableEvents();
    return last;
}

void CSortedComboBox::GTKInsertComboBoxTextItem(unsigned int n, const wxString& text)
{
    if (!m_batch) {
        wxComboBox::GTKInsertComboBoxTextItem(n, text);
        return;
    }
    VrGtkTreeIter iter{};
    gtk_list_store_insert_with_values(m_batch, &iter, static_cast<int>(n),
                                      gtk_combo_box_get_entry_text_column(reinterpret_cast<GtkComboBox*>(m_widget)),
                                      text.utf8_str().data(), -1);
}

} // namespace vr
