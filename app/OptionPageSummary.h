#pragma once
// The options page of facts about the collection's file and contents, its title, owner and
// comments, and its password. Nothing reaches the document before OK.
#include "app/OptionPage.h"

#include <cstdint>

class wxTextCtrl;

namespace vr {

class CImageButton;
class CMenuHyperlink;

class COptionPageSummary : public COptionPage
{
public:
    COptionPageSummary(wxWindow* parent, CTamDoc& doc);

    // The texts of the counts: collectibles in statistics, with all of them in brackets when
    // they differ; pictures, with the linked ones in brackets when there are any.
    static wxString CollectiblesText(size_t inStatistics, size_t all);
    static wxString ImagesText(size_t images, size_t linked);

    // Set password and Remove password: the password dialog, then the page's copy of the
    // stored password text.
    void SetPassword();
    void RemovePassword();
    const wxString& GetPasswordText() const { return m_passwordText; }

    // The folder of the file ("/" at its end), shown as a link that opens it; empty, and no link,
    // for a collection never saved.
    const wxString& GetFolderText() const { return m_folderText; }
    CMenuHyperlink* GetFolderLink() const { return m_folder; }
    wxTextCtrl* GetFileNameCtrl() const { return m_fileName; }
    wxTextCtrl* GetSizeCtrl() const { return m_size; }
    wxTextCtrl* GetCreatedCtrl() const { return m_created; }
    wxTextCtrl* GetChangedCtrl() const { return m_changed; }
    wxTextCtrl* GetTitleCtrl() const { return m_title; }
    wxTextCtrl* GetOwnerCtrl() const { return m_owner; }
    wxTextCtrl* GetCommentsCtrl() const { return m_comments; }
    wxTextCtrl* GetCollectiblesCtrl() const { return m_collectibles; }
    wxTextCtrl* GetImagesCtrl() const { return m_images; }
    CImageButton* GetSetPasswordButton() const { return m_setPassword; }
    CImageButton* GetRemovePasswordButton() const { return m_removePassword; }

protected:
    bool Apply() override;

private:
    void UpdatePasswordButtons();

    CMenuHyperlink* m_folder = nullptr;
    wxTextCtrl* m_fileName = nullptr;
    wxTextCtrl* m_size = nullptr;
    wxTextCtrl* m_created = nullptr;
    wxTextCtrl* m_changed = nullptr;
    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_owner = nullptr;
    wxTextCtrl* m_comments = nullptr;
    wxTextCtrl* m_collectibles = nullptr;
    wxTextCtrl* m_images = nullptr;
    CImageButton* m_setPassword = nullptr;
    CImageButton* m_removePassword = nullptr;
    wxString m_passwordText;
    wxString m_folderText;
};

} // namespace vr
