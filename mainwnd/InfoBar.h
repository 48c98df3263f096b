#pragma once
// The information bar above the views: a picture of what the selected node lists, its title (a
// path under the collection or under Statistics whose first segment is a link), and on the
// right the collection's title and its count of collectibles, a link back to the collection.
#include "mainwnd/FrameBar.h"
#include "listing/NodeKinds.h"

#include <array>
#include <cstddef>

namespace vr {

class CInfoBar : public CFrameBar
{
public:
    static constexpr int kHeight = 30;
    // The caption starts this far right of the picture, and this far down.
    static constexpr int kCaptionLeft = 70;
    static constexpr int kCaptionTop = 6;

    explicit CInfoBar(wxWindow* parent, wxWindowID id = wxID_ANY);

    // Every node title: the built-in kinds, then the containers.
    void ReloadTexts() override;
    // The user containers' names (kinds 43 and up).
    void RefreshContainerTitles();
    // The collection's title (kind 0).
    void RefreshRootTitle();
    // Kind 37 names the field its statistics are about.
    void RefreshCustomFieldTitle();

    // What the frame hands over: the node kind shown, the count on the right and the keyword of
    // the search results.
    void SetNodeKind(int kind) { m_kind = kind; }
    int GetNodeKind() const { return m_kind; }
    void SetItemCount(size_t count) { m_count = count; }
    size_t GetItemCount() const { return m_count; }
    void SetSearchKeyword(const wxString& keyword) { m_keyword = keyword; }

    // Kinds 0, 4, 20 and 21 show one title, every other kind a path.
    bool IsSingleTitleKind() const;
    // The statistics groupings' paths start with Statistics, every other kind's with the
    // collection.
    bool IsPathUnderCollection() const;
    // The caption as painted: the one title, or the path's first segment and the node's title.
    std::vector<wxString> GetCaption() const;
    // The right side's two lines; none without a document.
    std::vector<wxString> GetCollectionLines() const;

    // Where the links are now (empty when there is none).
    wxRect GetTitleLinkRect() const;
    // The collection's title and the count, each as wide as its text.
    std::array<wxRect, 2> GetCollectionLinkRects() const;
    bool IsTitleLinkHovered() const { return m_titleHovered; }
    bool IsCollectionLinkHovered() const { return m_collectionHovered; }
    // The command a click on a link sends: the View command of the collection kind, or
    // Collection Statistics for a path under Statistics.
    int GetLinkCommand(bool collectionLink) const;

protected:
    void PaintBar(wxDC& dc, const wxSize& client) override;
    // Hover states from the pointer; repaints what changed.
    void OnPointerAt(const wxPoint& at) override;
    void OnPointerLeft() override;
    void OnPress() override;
    void OnRelease() override;

private:
    void SetHover(bool title, bool collection);
    const wxString& Title(int kind) const;
    // The collection of the main window's document; an empty one without a document.
    const ICollectionTreeSource& TreeSource() const;
    const wxBitmap& Picture() const;

    std::array<wxString, kNodeKindCount> m_titles;
    std::vector<wxBitmap> m_pictures;
    size_t m_count = 0;
    int m_kind = 0;
    wxString m_keyword;
    bool m_titleHovered = false;
    bool m_collectionHovered = false;
    bool m_pressed = false;
};

} // namespace vr
