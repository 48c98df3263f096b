#pragma once
// Tools > Import, step 2: the rows read from the file in a preview list whose columns the user
// gives fields by a right click on their header, with the fields the program could guess given
// already; whether the first row is a header and whether a year of 0 means no year. The dialog
// opens where it was closed and keeps its size.
#include "controls/DialogParent.h"
#include "editors/ResizableDlg.h"

#include "exchange/ImportReader.h"
#include "model/ItemList.h"

#include <functional>
#include <vector>

class wxCheckBox;

namespace vr {

class CFilteredCollectionList;
class CImageButton;
class CTamDocCore;

class CImportDlg : public CResizableDlg
{
public:
    enum
    {
        kHelpId = 1039,
        kListId = 1436,
        kZeroYearId = 1094,
        kHeaderId = 1112,
    };

    // `rows`: the prepared rows of the file, kept by the caller while the dialog lives.
    CImportDlg(wxWindow* parent, CTamDocCore& doc, CItemList& rows);
    // Keeps where the dialog was.
    ~CImportDlg() override;

    wxString GetSection() const override { return wxS("DlgImport"); }
    int GetDefaultWidth() const override { return 600; }
    int GetDefaultHeight() const override { return 300; }

    bool IsFirstRowHeader() const;
    bool IsZeroYearNotSet() const;
    // The field id of each column position of the preview (a placeholder id for a column
    // without a field; 0 for a position without a column).
    std::vector<int> GetFieldIds() const;

    CFilteredCollectionList* GetList() const { return m_list; }
    CImageButton* GetHelpButton() const { return m_help; }
    wxCheckBox* GetHeaderBox() const { return m_header; }
    wxCheckBox* GetZeroYearBox() const { return m_zeroYear; }

    // OK: the year choice is kept for next time.
    bool TransferDataFromWindow() override;

protected:
    void LayoutControls(const wxSize& client) override;
    wxPoint OpeningPosition(const wxSize& size) const override;

private:
    // Shows all rows, or all but the first as the header box says; the first run also makes the
    // columns and the guesses.
    void ShowRows();

    CTamDocCore& m_doc;
    CItemList& m_rows;
    CItemList m_shown; // refers to the rows shown
    CFilteredCollectionList* m_list = nullptr;
    CImageButton* m_help = nullptr;
    wxCheckBox* m_zeroYear = nullptr;
    wxCheckBox* m_header = nullptr;
    bool m_columnsMade = false;
};

// Registers Tools > Import: the file chooser, the reading, the dialog, the import and its report,
// each window over `parent`.
void InstallImportDialog(DialogParent parent);

// What Tools > Import reads at most (tests make the limits small). The reading shows its
// progress as CReadingProgress does.
void SetImportReadingLimits(const ImportLimits& limits);

// The file chooser of step 1: shown with the title, the filters and the 0-based filter index to
// open with; true with the path and the filter chosen. The desktop's chooser unless another is
// put in its place (an empty one puts it back).
using ImportFileChooser =
    std::function<bool(const wxString& title, const wxString& filters, int& filterIndex, wxString& path)>;
void SetImportFileChooser(ImportFileChooser chooser);

} // namespace vr
