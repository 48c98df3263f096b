#pragma once
// The layout of an XML file about to be written (Tools > Export, File > Save View): indent the
// tags by their level, one tag per line, write empty tags. It names the target's folder, as a
// link that opens it, and its file name. "Set default" ticks all three again.
#include "base/XmlLayoutSwitches.h"
#include "controls/DialogParent.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxTextCtrl;

namespace vr {

class CImageButton;
class CMenuHyperlink;
class CSideBanner;

class CXmlExportOptionsDlg : public wxDialog
{
public:
    enum
    {
        kIndentId = 1114,
        kOneTagPerLineId = 1101,
        kWriteEmptyTagsId = 1111,
        kSetDefaultId = 1121,
        kFolderLinkId = 1201,
        kFileNameId = 1185,
        kOptionsBoxId = 1340,
        kFolderLabelId = 1211,
        kFileLabelId = 1212,
    };

    CXmlExportOptionsDlg(wxWindow* parent, const CXmlLayoutSwitches& switches, const wxString& targetPath);

    // The boxes as they are ticked now.
    CXmlLayoutSwitches GetSwitches() const;

    wxCheckBox* GetIndentBox() const { return m_indent; }
    wxCheckBox* GetOneTagPerLineBox() const { return m_oneTagPerLine; }
    wxCheckBox* GetWriteEmptyTagsBox() const { return m_writeEmptyTags; }
    CImageButton* GetSetDefaultButton() const { return m_setDefault; }
    CImageButton* GetExportButton() const { return m_ok; }
    CMenuHyperlink* GetFolderLink() const { return m_folder; }
    wxTextCtrl* GetFileNameEdit() const { return m_fileName; }
    CSideBanner* GetBanner() const { return m_banner; }

    // "Set default" is offered unless all three are ticked.
    void UpdateDefaultButton();
    void SetDefault();

private:
    wxCheckBox* m_indent = nullptr;
    wxCheckBox* m_oneTagPerLine = nullptr;
    wxCheckBox* m_writeEmptyTags = nullptr;
    CImageButton* m_setDefault = nullptr;
    CImageButton* m_ok = nullptr;
    CImageButton* m_cancel = nullptr;
    CMenuHyperlink* m_folder = nullptr;
    wxTextCtrl* m_fileName = nullptr;
    CSideBanner* m_banner = nullptr;
};

// Makes CExportOptions::EditXmlOptions run the dialog over `parent` (the main window).
void InstallXmlOptionsDialog(DialogParent parent);

} // namespace vr
