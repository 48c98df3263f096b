#pragma once
// A tab that shows a list of entries grouped by category in a tree, with add, delete and edit
// buttons above it: the links and attachments tabs. Entries without a category stand at the top
// level among the category nodes; a double click opens an entry, and the pointer resting on one
// shows its summary in a pop-up whose "edit" hyperlink edits it. Insert, Delete, F2 and F1 act as
// the buttons and help do.
//
// The page keeps no list of its own: a derived page holds the working list and answers for it
// (count, category, caption, pictures, summary) and runs the commands.
#include "editors/ItemPage.h"

#include <wx/bitmap.h>
#include <wx/treectrl.h>

#include <memory>
#include <utility>
#include <vector>

class wxBookCtrlBase;
class wxBookCtrlEvent;
class wxImageList;

namespace vr {

class CHtmlToolTip;
class CImageButton;

class CCategoryTreePage : public CItemPage
{
public:
    enum
    {
        kAddId = 1118,
        kDeleteId = 1115,
        kEditId = 1101,
        kHelpId = 32778,
    };
    // The tree's pictures; a derived page may add more after these.
    enum
    {
        kImageEntry = 0,
        kImageEntrySelected = 1,
        kImageCategory = 2,
        kImageCategorySelected = 3,
    };
    static constexpr int kImageSize = 17;
    // Around the buttons and the tree.
    static constexpr int kMargin = 5;

    ~CCategoryTreePage() override;

    // With `first` the button pictures and the tree's image list are set; every time the tree is
    // filled again and its first entry selected.
    bool FillControls(bool first) override;
    // "&Add", "&Delete...", "&Edit" on the buttons.
    void LoadTexts() override;

    // Rebuilds the tree from the working list (with drawing off); the node of the entry at
    // `select` (a working-list index, -1 for none) is selected and scrolled into view.
    void FillTree(int select);
    // Selects the first child of the first top-level node when it has one, else that node.
    void SelectFirst();

    // The working-list index of a node; -1 for a category and for no node.
    int IndexOf(const wxTreeItemId& node) const;
    // The index of the selected node; -1 when no entry is selected.
    int GetSelectedIndex() const;
    // The node of the entry at the index; invalid when the tree has none.
    wxTreeItemId FindNode(int index) const;

    // What the pointer at `point` (tree client coordinates) shows: the summary of the entry whose
    // picture or caption is there, else nothing. Whether a summary shows.
    bool TrackPointer(const wxPoint& point);
    void HideToolTip();
    // A button's or key's command (kAddId, kDeleteId, kEditId, kHelpId, or a derived page's own):
    // the tooltip goes first.
    void RunCommand(int id);

    wxTreeCtrl* GetTree() const { return m_tree; }
    CImageButton* GetAddButton() const { return m_add; }
    CImageButton* GetDeleteButton() const { return m_delete; }
    CImageButton* GetEditButton() const { return m_edit; }
    CHtmlToolTip* GetToolTip() const { return m_tip; }

    // Pictures of the buttons and the tree that the tabs share.
    static wxBitmap AddPicture(bool hover);
    static wxBitmap DeletePicture(bool hover);
    static wxBitmap EditPicture(bool hover);
    static wxBitmap CategoryPicture(bool selected);
    static wxBitmap LinkPicture(bool selected);

protected:
    explicit CCategoryTreePage(wxWindowID treeId);

    // Makes the tree, the three buttons and the tooltip, then CreateMoreControls.
    void CreateControls() override;

    // --- the working list
    virtual size_t GetEntryCount() const = 0;
    virtual wxString GetEntryCategory(size_t index) const = 0;
    virtual wxString GetEntryCaption(size_t index) const = 0;
    // The pictures of an entry at rest and selected.
    virtual std::pair<int, int> GetEntryImages(size_t index) const
    {
        (void)index;
        return {kImageEntry, kImageEntrySelected};
    }
    // The markup the tooltip shows for the entry.
    virtual wxString GetHtmlAt(size_t index) const = 0;
    virtual void Open(size_t index) = 0;

    // --- the commands, the tooltip already hidden
    virtual void OnAdd() = 0;
    virtual void OnDelete() = 0;
    virtual void OnEdit() = 0;
    // A derived page's own command ids; nothing by default.
    virtual void OnOtherCommand(int id) { (void)id; }
    virtual wxString GetHelpTopic() const = 0;

    // --- hooks of the layout and looks
    // More controls beside the three buttons (made once, after them).
    virtual void CreateMoreControls() {}
    // The buttons' pictures, set at the first fill.
    virtual void SetButtonIcons();
    // The tree's pictures by image index: kImageSize square.
    virtual std::vector<wxBitmap> TreePictures() const;
    // Places the buttons in a row at the top right and the tree below them over the rest.
    virtual void PlaceControls(const wxSize& client);
    // The size every button of the row gets.
    wxSize ButtonSize() const;
    // The tree below a row of buttons `buttonHeight` high, over the rest of the client area.
    void PlaceTree(const wxSize& client, int buttonHeight);

    // Yes/No with a question mark; whether the answer was yes.
    static bool AskYesNo(const wxString& question);
    // Delete and edit enabled exactly while an entry is selected.
    void UpdateButtons();

private:
    void OnButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnActivated(wxTreeEvent& event);
    void OnTreeMotion(wxMouseEvent& event);
    void OnToolTipLink(const wxString& target);
    void OnBookPageChanging(wxBookCtrlEvent& event);

    wxWindowID m_treeId;
    // The sheet's book the page is a tab of; null outside a sheet.
    wxBookCtrlBase* m_book = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    CImageButton* m_add = nullptr;
    CImageButton* m_delete = nullptr;
    CImageButton* m_edit = nullptr;
    CHtmlToolTip* m_tip = nullptr;
    std::unique_ptr<wxImageList> m_images;
    // The node whose summary the tooltip shows or last showed.
    wxTreeItemId m_tipNode;
};

} // namespace vr
