#pragma once
// A sorted, editable combo box that takes thousands of lines at once quickly. GTK's drop-down
// menu rebuilds its position index for every line added, so a long list added line by line
// costs time growing with the square of its length; this box detaches its list while a batch
// goes in and attaches it again once. It holds at most kMaxLines lines, the alphabetically first
// of each batch.
#include <wx/combobox.h>

typedef struct _GtkListStore GtkListStore;

namespace vr {

class CSortedComboBox : public wxComboBox
{
public:
    CSortedComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    // The most lines the drop-down holds; the rest are reached by typing (auto-completion).
    static constexpr unsigned int kMaxLines = 500;

    // The lines of the list, also while it is detached.
    unsigned int GetCount() const override;

protected:
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;
    void GTKInsertComboBoxTextItem(unsigned int n, const wxString& text) override;

private:
    // the detached list while a batch goes in
    GtkListStore* m_batch = nullptr;
};

} // namespace vr
