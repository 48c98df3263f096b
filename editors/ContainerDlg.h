#pragma once
// The properties of one user container: its title, its kind (common container, wish list,
// recycle bin) and whether its collectibles count in the statistics. A wish list and a recycle
// bin never count. Changing the kind of a container whose title is still a kind's default gives
// it the new kind's default; a typed title stays. The web part (folder and visibility on the
// product's web site) shows only while the remote database is on.
#include "controls/DialogParent.h"
#include "document/ContainerCommands.h"

#include <wx/dialog.h>

#include <functional>

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace vr {

class CImageButton;
class CSideBanner;

class CContainerDlg : public wxDialog
{
public:
    enum
    {
        kTitleId = 1002,
        kWebButtonId = 1038,
        kStatisticsId = 1104,
        kTitleLabelId = 1216,
        kSelectId = 1415,
        kCommonId = 1498,
        kWishListId = 1499,
        kRecycleBinId = 1500,
        kIconLabelId = 1501,
        kVisibleId = 1510,
        kWebGroupId = 1511,
        kFolderLabelId = 1512,
        kFolderId = 1513,
    };

    // `isNew`: a container not made yet (the caption says so). `webPart`: the remote database
    // is on.
    CContainerDlg(wxWindow* parent, const ContainerValues& values, bool isNew, bool webPart = false);
    // What the web button needs: the collection's web-account user name as it is now, and what
    // opens the options at their Web account page.
    void SetWebAccount(std::function<wxString()> userName, std::function<void()> openOptions);
    // The web button: while the collection has no web account, the offer to set it up (again
    // after each time the options were opened); then the folder's page on the server opens.
    // False when nothing was opened.
    bool OpenWebFolder();
    ~CContainerDlg() override;

    // The fields as they are; the kind from the selected radio button (none gives common).
    ContainerValues GetValues() const;

    // A kind's default title: its radio button's text without "&".
    static wxString DefaultTitle(int kind);
    // The kind chosen as a click on its radio button does.
    void ChooseKind(int kind);
    // Leaving the folder: the normalised folder is shown.
    void FolderLeft();

    wxTextCtrl* GetTitleEdit() const { return m_title; }
    wxCheckBox* GetStatisticsBox() const { return m_statistics; }
    wxRadioButton* GetKindButton(int kind) const;
    wxTextCtrl* GetFolderEdit() const { return m_folder; }
    CImageButton* GetWebButton() const { return m_web; }
    CImageButton* GetOkButton() const { return m_ok; }
    CSideBanner* GetBanner() const { return m_banner; }
    // The folder as the web part keeps it, normalised.
    const wxString& GetWebFolder() const { return m_webFolder; }

private:
    int SelectedKind() const;
    void UpdateOk();
    void OnTitleChanged(wxCommandEvent& event);
    void OnKind(wxCommandEvent& event);
    void OnFolderChanged(wxCommandEvent& event);
    void OnFolderKillFocus(wxFocusEvent& event);
    void OnOpenWebFolder(wxCommandEvent& event);

    wxTextCtrl* m_title = nullptr;
    wxRadioButton* m_kinds[3] = {};
    wxCheckBox* m_statistics = nullptr;
    wxTextCtrl* m_folder = nullptr;
    wxCheckBox* m_visible = nullptr;
    CImageButton* m_web = nullptr;
    CImageButton* m_ok = nullptr;
    CSideBanner* m_banner = nullptr;
    wxString m_webFolder;
    std::function<wxString()> m_userName;
    std::function<void()> m_openOptions;
};

// Makes the container commands use this dialog over `parent`; `webPart` tells whether the remote
// database is on at the time a dialog opens, and the other two are the web button's (SetWebAccount).
void InstallContainerDialog(DialogParent parent, std::function<bool()> webPart,
                            std::function<wxString()> userName = {}, std::function<void()> openOptions = {});

} // namespace vr
