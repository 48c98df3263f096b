#pragma once
// The attachments tab: files kept in the document and links to files, grouped by category. The
// add button makes the kind chosen last in the small menu beside it (a setting kept across
// sessions); choosing in that menu adds at once. Adding takes the file chooser's file as it is,
// without a properties dialog; F2 edits.
#include "document/ReferencedLists.h"
#include "editors/CategoryTreePage.h"
#include "mainwnd/CommandIds.h"
#include "model/Attachment.h"

#include <memory>

class wxMenu;

namespace vr {

// The question before an attachment is removed: the heading says whether it is a link to a file.
wxString RemoveAttachmentQuestion(const CAttachment& attachment);

class CItemPageAttachments : public CCategoryTreePage
{
public:
    enum
    {
        kTreeId = 1365,
        kAddMenuId = 1410,
        // the add menu's entries, the Images tab's commands as wx takes them
        kInsertCommand = cmd::WxIdOf(command::kAddImage),
        kLinkCommand = cmd::WxIdOf(command::kAddImageLink),
    };
    enum
    {
        kImageLink = 4,
        kImageLinkSelected = 5,
    };

    CItemPageAttachments();

    // Only objects whose kind has attachments switched on in the collection; a collectible's
    // working list also holds those of its country, currency, grade and contact.
    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    // The object's own attachments become the working list without the referenced ones.
    bool ApplyToItem(CCatalogItem& item) override;
    void LoadTexts() override;

    // The add button's picture and text follow the setting.
    void UpdateAddButton();
    static bool GetInsertAsLink();
    // The two entries of the add menu.
    static std::unique_ptr<wxMenu> MakeAddMenu();
    // What choosing an entry of the add menu does: the setting follows it and the add starts.
    // Any other id (nothing chosen) does nothing.
    void AddByMenuChoice(int command);

    const CAttachments& GetWorkingList() const { return m_working; }
    CImageButton* GetAddMenuButton() const { return m_addMenu; }

protected:
    size_t GetEntryCount() const override { return m_working.GetCount(); }
    wxString GetEntryCategory(size_t index) const override;
    wxString GetEntryCaption(size_t index) const override;
    std::pair<int, int> GetEntryImages(size_t index) const override;
    wxString GetHtmlAt(size_t index) const override;
    void Open(size_t index) override;

    void OnAdd() override;
    void OnDelete() override;
    void OnEdit() override;
    void OnOtherCommand(int id) override;
    wxString GetHelpTopic() const override;

    void CreateMoreControls() override;
    void SetButtonIcons() override;
    std::vector<wxBitmap> TreePictures() const override;
    void PlaceControls(const wxSize& client) override;

private:
    void OnAddMenu();

    CAttachments m_working;
    // country, currency, quality grade, contact
    ReferencedLists<CAttachments> m_referenced;
    CImageButton* m_addMenu = nullptr;
};

} // namespace vr
