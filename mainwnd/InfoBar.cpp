/*
 * Draws a one-row bar that shows where the selected node sits and offers clickable text leading
 * back to the collection or its statistics. The owner sets the kind, count and keyword through
 * plain setters that repaint nothing; the caption, links, picture and command are worked out from
 * them afresh on each call. Titles and pictures are the exception, cached in arrays indexed by
 * kind and by picture. Pointer moves set two hover flags, which choose the fonts, the link
 * measurements and the command, so a click depends on the hover state left by the last move.
 */
#include "mainwnd/InfoBar.h"

#include "document/ProgramCommands.h"
#include "document/TamDocCore.h"
#include "controls/AppIcons.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FrameHost.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/utils.h>

namespace vr {

namespace {

const wxString kSeparator = wxS(">");
constexpr int kSegmentGap = 5;
constexpr int kRightMargin = 7;

// Kinds without a picture of their own fall through to a test against the source, which separates
// kinds that list collectibles from those that group them.
BarPicture PictureOfKind(const ICollectionTreeSource& source, int kind)
{
    switch (kind) {
    case kNodeCurrencies: return BarPicture::Currencies;
    case kNodeCountries: return BarPicture::Countries;
    case kNodeQualities: return BarPicture::Qualities;
    case kNodeStatistics: return BarPicture::Statistics;
    case kNodeSearchResults: return BarPicture::SearchResults;
    case kNodeGallery: return BarPicture::Gallery;
    case kNodeContacts: return BarPicture::Contacts;
    default: break;
    }
    return IsCollectibleListKind(source, static_cast<NodeKind>(kind)) ? BarPicture::Collectibles
                                                                      : BarPicture::Groupings;
}

// The node pictures fit the bar's height: drawn smaller, in the middle of the picture's width.
wxBitmap InfoPicture(BarPicture picture)
{
    // One row stays free above and below: at a bar height of 30 the picture is drawn 28 high, into
    // rows 1 to 28.
    constexpr int kDrawn = CInfoBar::kHeight - 2;
    const wxImage drawn = DrawBarPicture(picture, kDrawn).ConvertToImage();
    wxImage canvas(CFrameBar::kIconSize, CInfoBar::kHeight);
    // The margins keep the key colour, which is what MakeKeyedPicture gets to work with around the
    // drawn picture.
    canvas.SetRGB(wxRect(canvas.GetSize()), kBarPictureKey.Red(), kBarPictureKey.Green(), kBarPictureKey.Blue());
    // SetAlpha needs an alpha channel to exist, and a new wxImage has none. The margins start out
    // opaque.
    canvas.InitAlpha();
    const int left = (CFrameBar::kIconSize - kDrawn) / 2;
    for (int y = 0; y < kDrawn; ++y)
        for (int x = 0; x < kDrawn; ++x) {
            canvas.SetRGB(left + x, 1 + y, drawn.GetRed(x, y), drawn.GetGreen(x, y), drawn.GetBlue(x, y));
            canvas.SetAlpha(left + x, 1 + y, drawn.HasAlpha() ? drawn.GetAlpha(x, y) : wxIMAGE_ALPHA_OPAQUE);
        }
    return MakeKeyedPicture(wxBitmap(canvas));
}

} // namespace

CInfoBar::CInfoBar(wxWindow* parent, wxWindowID id) : CFrameBar(parent, id, kHeight)
{
    // Pictures are stored in enumerator order because Picture() uses the enumerator as the index.
    // This relies on Contacts being the last one; a picture added after it would have no entry.
    for (int i = 0; i <= static_cast<int>(BarPicture::Contacts); ++i)
        m_pictures.push_back(InfoPicture(static_cast<BarPicture>(i)));
    ReloadTexts();
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        Refresh(false);
    });
}

const ICollectionTreeSource& CInfoBar::TreeSource() const
{
    // the main window's document also while the bar floats
    return GetShownTreeSource(GetOwner());
}

void CInfoBar::ReloadTexts()
{
    const ICollectionTreeSource& source = TreeSource();
    // The built-in kinds take their titles from the source's kind table; from kNodeFirstContainer
    // on, the names come from the containers themselves.
    for (int kind = 0; kind < kNodeFirstContainer; ++kind)
        m_titles[static_cast<size_t>(kind)] = GetNodeKindTitle(source, static_cast<NodeKind>(kind));
    RefreshContainerTitles();
}

void CInfoBar::RefreshContainerTitles()
{
    // Titles of containers that are gone keep their text: no node of theirs can be shown.
    const ICollectionTreeSource& source = TreeSource();
    for (NodeKind kind = kNodeFirstContainer;
         kind <= kNodeLastContainer && ContainerIndexOf(kind) < source.GetContainerCount(); ++kind)
        m_titles[kind] = source.GetContainerName(ContainerIndexOf(kind));
}

void CInfoBar::RefreshRootTitle() { m_titles[kNodeCollection] = GetNodeKindTitle(TreeSource(), kNodeCollection); }

void CInfoBar::RefreshCustomFieldTitle() { m_titles[kNodeByField] = GetNodeKindTitle(TreeSource(), kNodeByField); }

const wxString& CInfoBar::Title(int kind) const
{
    // The result is a reference, so a kind out of range needs an empty string that outlives the
    // call. SetNodeKind checks nothing, which makes this the guard for the title array.
    static const wxString none;
    return kind >= 0 && kind < kNodeKindCount ? m_titles[static_cast<size_t>(kind)] : none;
}

bool CInfoBar::IsSingleTitleKind() const
{
    return m_kind == kNodeCollection || m_kind == kNodeStatistics || m_kind == kNodeSearchResults ||
           m_kind == kNodeGallery;
}

bool CInfoBar::IsPathUnderCollection() const
{
    // These ranges depend on the order of the NodeKind values: a kind inserted between two bounds
    // becomes a statistics grouping without any change here.
    const bool grouping = (m_kind >= kNodeByCountry && m_kind <= kNodeByPublisher) ||
                          (m_kind >= kNodeByMaterial && m_kind <= kNodeByRegion) ||
                          (m_kind >= kNodeCommemorative && m_kind <= kNodeByCatalogValue);
    return !grouping;
}

std::vector<wxString> CInfoBar::GetCaption() const
{
    // Tested before the single titles, since search results are one of those too. A title "Found"
    // with the keyword "1899" gives "Found [1899]".
    if (m_kind == kNodeSearchResults && !m_keyword.empty())
        return {Title(m_kind) + wxS(" [") + m_keyword + wxS("]")};
    if (IsSingleTitleKind())
        return {Title(m_kind)};
    return {Title(IsPathUnderCollection() ? kNodeCollection : kNodeStatistics), Title(m_kind)};
}

std::vector<wxString> CInfoBar::GetCollectionLines() const
{
    const IFrameBarOwner* owner = GetOwner();
    const ICollectionDocument* doc = owner ? owner->GetCollectionDocument() : nullptr;
    if (!doc)
        return {};
    const CTamDocCore& collection = doc->GetCore();
    // The count is the one the frame last handed over, not one read from the document.
    return {collection.GetCollection().GetTitle(),
            wxString::Format(wxS("%s: %d"), collection.GetCollection().GetItemTitle(true, false), static_cast<int>(m_count))};
}

wxRect CInfoBar::GetTitleLinkRect() const
{
    // An empty rectangle contains no point, so a single title never becomes hovered.
    if (IsSingleTitleKind())
        return wxRect();
    wxClientDC dc(const_cast<CInfoBar*>(this));
    // Measured in the font now painted, so the rectangle can change with the hover flag.
    dc.SetFont(GetLargeBoldFont(m_titleHovered));
    const wxSize size = dc.GetTextExtent(GetCaption().front());
    return wxRect(wxPoint(kCaptionLeft, kCaptionTop), size);
}

std::array<wxRect, 2> CInfoBar::GetCollectionLinkRects() const
{
    std::array<wxRect, 2> rects;
    const std::vector<wxString> lines = GetCollectionLines();
    // On the collection node itself the two lines are still painted, but they are no links.
    if (m_kind == kNodeCollection || lines.size() != 2)
        return rects;
    wxClientDC dc(const_cast<CInfoBar*>(this));
    dc.SetFont(GetSmallBoldFont(m_collectionHovered));
    const int right = GetClientSize().x - kRightMargin;
    for (size_t i = 0; i < 2; ++i) {
        // Text wider than the space is cut to it, so the link starts at 0. In a client width of
        // 200, right is 193: a text 50 wide starts at 143, one 250 wide at 0.
        const int width = std::min(dc.GetTextExtent(lines[i]).x, right);
        rects[i] = wxRect(right - width, i == 0 ? 1 : 14, width, 13);
    }
    return rects;
}

int CInfoBar::GetLinkCommand(bool collectionLink) const
{
    // Only the first segment of a statistics path leads to the statistics; the right side always
    // leads to the collection's view.
    if (!collectionLink && !IsPathUnderCollection())
        return cmd::WxIdOf(command::kCollectionStatistics);
    const IFrameBarOwner* owner = GetOwner();
    const ICollectionDocument* doc = owner ? owner->GetCollectionDocument() : nullptr;
    const int view = doc ? doc->GetCore().GetCollection().GetViewCommandId() : 0;
    // Zero means no command and is kept as it is, not mapped to a wx id.
    return view != 0 ? cmd::WxIdOf(view) : 0;
}

const wxBitmap& CInfoBar::Picture() const
{
    return m_pictures[static_cast<size_t>(PictureOfKind(TreeSource(), m_kind))];
}

void CInfoBar::PaintBar(wxDC& dc, const wxSize& client)
{
    // The caption, from the right of the picture.
    dc.SetFont(GetLargeBoldFont(m_titleHovered));
    wxRect text(kCaptionLeft, kCaptionTop, std::max(0, client.x - kCaptionLeft), client.y + 1);
    const std::vector<wxString> caption = GetCaption();
    DrawShadowText(dc, caption.front(), text);
    if (caption.size() == 2) {
        // Measured while the hover font is still set, so the separator follows the text as drawn.
        // With a first segment 80 wide, the separator starts at 70 + 80 + 5 = 155.
        const int first = dc.GetTextExtent(caption.front()).x + kSegmentGap;
        text.x += first;
        text.width -= first;
        dc.SetFont(GetLargeBoldFont(false));
        DrawPlainText(dc, kSeparator, text);
        const int separator = dc.GetTextExtent(kSeparator).x + kSegmentGap;
        text.x += separator;
        text.width -= separator;
        DrawShadowText(dc, caption.back(), text);
    }

    // The collection and its count, right-aligned.
    const std::vector<wxString> lines = GetCollectionLines();
    if (lines.size() == 2) {
        dc.SetFont(GetSmallBoldFont(m_collectionHovered));
        const int width = std::max(0, client.x - kRightMargin);
        // Rows 1 and 14 and the height of 13 match GetCollectionLinkRects; change them together,
        // or the links no longer lie on their text.
        DrawShadowText(dc, lines[0], wxRect(0, 1, width, 13), true, BarTextAlign::Right);
        DrawShadowText(dc, lines[1], wxRect(0, 14, width, 13), true, BarTextAlign::Right);
    }

    DrawTransparentBitmap(dc, Picture(), wxPoint(0, 0));
}

void CInfoBar::OnPointerAt(const wxPoint& at)
{
    const bool title = GetTitleLinkRect().Contains(at);
    bool collection = false;
    for (const wxRect& rect : GetCollectionLinkRects())
        collection = collection || rect.Contains(at);
    // The flags must be set before GetLinkCommand is asked. Where a narrow bar makes both links
    // overlap, the collection link decides the command.
    SetHover(title, collection);
    if (m_titleHovered || m_collectionHovered) {
        ShowHandCursor(true);
        ShowCommandPrompt(GetLinkCommand(m_collectionHovered));
    } else {
        ShowHandCursor(false);
        ShowCommandPrompt(0);
    }
}

void CInfoBar::SetHover(bool title, bool collection)
{
    // Only the link whose state changed is painted again.
    if (title != m_titleHovered) {
        // Taken before the flag changes, because the two fonts may give different widths; the
        // union covers the old text and the new.
        const wxRect before = GetTitleLinkRect();
        m_titleHovered = title;
        RefreshRect(before.Union(GetTitleLinkRect()), false);
    }
    if (collection != m_collectionHovered) {
        const std::array<wxRect, 2> before = GetCollectionLinkRects();
        m_collectionHovered = collection;
        for (const wxRect& rect : before)
            RefreshRect(rect, false);
    }
}

void CInfoBar::OnPointerLeft()
{
    // The prompt goes with the pointer, also when a click took the link away under it.
    if (IsPromptShown())
        ShowCommandPrompt(0);
    SetHover(false, false);
    ShowHandCursor(false);
}

// Only the fact of a press on a link is kept. Which command is sent depends on the link hovered at
// release.
void CInfoBar::OnPress() { m_pressed = m_titleHovered || m_collectionHovered; }

void CInfoBar::OnRelease()
{
    // A press that moved off the links before the release sends nothing.
    const bool pressed = m_pressed;
    m_pressed = false;
    if (!pressed || !(m_titleHovered || m_collectionHovered))
        return;
    // Read before SetHover clears the flag it depends on.
    const int command = GetLinkCommand(m_collectionHovered);
    // Cleared before the command is sent, while the caption still is the one the hovered link was
    // measured from.
    SetHover(false, false);
    SendFrameCommand(command);
    // The node the link chose has a caption of its own: what lies under the pointer now decides
    // the cursor and the prompt.
    const wxPoint at = ScreenToClient(wxGetMousePosition());
    if (GetClientRect().Contains(at))
        OnPointerAt(at);
    else
        OnPointerLeft();
}

} // namespace vr
