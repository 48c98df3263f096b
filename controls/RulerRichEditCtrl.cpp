/*
 * Puts a rich-text editor under a formatting toolbar and a ruler, and keeps both in step with the
 * caret. A comment enters through SetComment and leaves through GetRtf; the conversion itself is
 * done by the functions of RichTextRtf. Toolbar handlers change the editor's style and end in
 * MarkFormatted, which records the change and calls FollowCaret; the editor's own events reach
 * FollowCaret too, and it sets the buttons and repaints the ruler. The editor subclass adds a mode
 * without line wrapping, and lays its text out through a graphics context that remembers
 * measurements. While a comment is loaded, m_loading keeps the events this causes from counting as
 * edits.
 */
#include "controls/RulerRichEditCtrl.h"

#include "controls/RichTextRtf.h"

#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/fontenum.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vr {

namespace {

constexpr int kRulerHeight = 18;
// The width a paragraph may take while lines do not wrap: wide enough for any comment line.
constexpr int kUnboundedWidth = 1000000;

// Uses the window's horizontal resolution: 50 tenths, half a centimetre, at 96 pixels per inch are
// about 18.9 pixels before the result is made whole. The cast is needed because wxClientDC takes a
// non-const window, though nothing is drawn.
int TenthsMMToPixels(const wxWindow& window, int tenths)
{
    wxClientDC dc(const_cast<wxWindow*>(&window));
    return wxRichTextObject::ConvertTenthsMMToPixels(dc.GetPPI().x, tenths);
}

// Fonts are enumerated and sorted on the first call and kept for the program's run, so a font
// installed later does not show up in the list.
const wxArrayString& FontFaces()
{
    static wxArrayString faces = [] {
        wxArrayString names = wxFontEnumerator::GetFacenames();
        names.Sort();
        return names;
    }();
    return faces;
}

// A small picture of four lines aligned like a paragraph.
wxBitmap AlignmentPicture(int alignment)
{
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    const int widths[] = {12, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        // The lines share a field from 2 to 14. One of width 8 runs from 2 to 10 when
        // left-aligned, from 4 to 12 when centred and from 6 to 14 when right-aligned.
        int x = 2;
        if (alignment == wxTEXT_ALIGNMENT_CENTRE)
            x = 2 + (12 - w) / 2;
        else if (alignment == wxTEXT_ALIGNMENT_RIGHT)
            x = 14 - w;
        dc.DrawLine(x, 3 + i * 3, x + w, 3 + i * 3);
    }
    // The bitmap must be released by the drawing context before it is handed out.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The drawing context the editor lays its text out through. Laying out asks for the screen's
// resolution several times a paragraph (indents are kept in tenths of a millimetre), and a
// window's context asks the display server every time: a round trip each. It also measures each
// paragraph's text twice (once to learn its widest line, then at that width) and a character's
// height and width at every paragraph. So the resolution here is the one given, learnt once for
// the whole layout, and the last few measurements are kept, for the same font and text; the rest
// goes to the window's own context.
class CLayoutContext : public wxGraphicsContext
{
public:
    // Takes ownership of the inner context. Using the same renderer matters: fonts, pens and
    // brushes made through this object are passed on to the inner one, which must understand them.
    CLayoutContext(wxGraphicsContext* inner, const wxSize& dpi)
        : wxGraphicsContext(inner->GetRenderer()), m_inner(inner), m_dpi(dpi)
    {
        // The base class answers questions about size and modes from its own members, so they
        // start out equal to those of the inner context.
        m_inner->GetSize(&m_width, &m_height);
        m_antialias = m_inner->GetAntialiasMode();
        m_composition = m_inner->GetCompositionMode();
        m_interpolation = m_inner->GetInterpolationQuality();
        m_enableOffset = m_inner->OffsetEnabled();
    }

    void GetDPI(wxDouble* dpiX, wxDouble* dpiY) const override
    {
        if (dpiX)
            *dpiX = m_dpi.x;
        if (dpiY)
            *dpiY = m_dpi.y;
    }

    wxGraphicsFont CreateFont(const wxFont& font, const wxColour& colour) const override
    {
        // made at the resolution given, not the window's; the layout sets one font again and
        // again, so the last one made serves while it is asked for
        if (m_made.IsNull() || colour != m_madeColour || !font.IsSameAs(m_madeFont)) {
            // Font and colour are kept beside the result, both for the test above and because
            // SetFont takes the description from here.
            m_madeFont = font;
            m_madeColour = colour;
            m_made = wxGraphicsContext::CreateFont(font, colour);
        }
        return m_made;
    }
    void SetFont(const wxGraphicsFont& font) override
    {
        // The inner context does the measuring, so it must have the same font as this one;
        // otherwise sizes would be kept under the wrong font.
        wxGraphicsContext::SetFont(font);
        m_inner->SetFont(font);
        // measurements are kept only for a font made here, whose description is known
        m_font = font.GetGraphicsData() && font.GetGraphicsData() == m_made.GetGraphicsData() ? m_madeFont : wxFont();
    }

    void GetTextExtent(const wxString& text, wxDouble* width, wxDouble* height, wxDouble* descent,
                       wxDouble* externalLeading) const override
    {
        // The reference points into the store and holds only until the next Measure, so the
        // numbers are copied out at once. A caller may pass null for those it does not want.
        const Measured& m = Measure(text, false);
        if (width)
            *width = m.width;
        if (height)
            *height = m.height;
        if (descent)
            *descent = m.descent;
        if (externalLeading)
            *externalLeading = m.leading;
    }
    void GetPartialTextExtents(const wxString& text, wxArrayDouble& widths) const override
    {
        widths = Measure(text, true).widths;
    }

    // the rest as the window's context does it
    void PushState() override { m_inner->PushState(); }
    void PopState() override { m_inner->PopState(); }
    void Clip(const wxRegion& region) override { m_inner->Clip(region); }
    void Clip(wxDouble x, wxDouble y, wxDouble w, wxDouble h) override { m_inner->Clip(x, y, w, h); }
    void ResetClip() override { m_inner->ResetClip(); }
    void GetClipBox(wxDouble* x, wxDouble* y, wxDouble* w, wxDouble* h) override { m_inner->GetClipBox(x, y, w, h); }
    void* GetNativeContext() override { return m_inner->GetNativeContext(); }
    bool SetAntialiasMode(wxAntialiasMode mode) override { return m_inner->SetAntialiasMode(mode); }
    bool SetInterpolationQuality(wxInterpolationQuality quality) override
    {
        return m_inner->SetInterpolationQuality(quality);
    }
    bool SetCompositionMode(wxCompositionMode mode) override { return m_inner->SetCompositionMode(mode); }
    void BeginLayer(wxDouble opacity) override { m_inner->BeginLayer(opacity); }
    void EndLayer() override { m_inner->EndLayer(); }
    void Translate(wxDouble dx, wxDouble dy) override { m_inner->Translate(dx, dy); }
    void Scale(wxDouble x, wxDouble y) override { m_inner->Scale(x, y); }
    void Rotate(wxDouble angle) override { m_inner->Rotate(angle); }
    void ConcatTransform(const wxGraphicsMatrix& matrix) override { m_inner->ConcatTransform(matrix); }
    void SetTransform(const wxGraphicsMatrix& matrix) override { m_inner->SetTransform(matrix); }
    wxGraphicsMatrix GetTransform() const override { return m_inner->GetTransform(); }
    void SetPen(const wxGraphicsPen& pen) override
    {
        // The base class keeps its own copy of the pen, while the inner context needs one because
        // StrokePath is handed to it. The brush is set twice for the same reason, with FillPath.
        wxGraphicsContext::SetPen(pen);
        m_inner->SetPen(pen);
    }
    void SetBrush(const wxGraphicsBrush& brush) override
    {
        wxGraphicsContext::SetBrush(brush);
        m_inner->SetBrush(brush);
    }
    void StrokePath(const wxGraphicsPath& path) override { m_inner->StrokePath(path); }
    void FillPath(const wxGraphicsPath& path, wxPolygonFillMode fillStyle) override { m_inner->FillPath(path, fillStyle); }
    void DrawBitmap(const wxGraphicsBitmap& bmp, wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        m_inner->DrawBitmap(bmp, x, y, w, h);
    }
    void DrawBitmap(const wxBitmap& bmp, wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        m_inner->DrawBitmap(bmp, x, y, w, h);
    }
    void DrawIcon(const wxIcon& icon, wxDouble x, wxDouble y, wxDouble w, wxDouble h) override
    {
        m_inner->DrawIcon(icon, x, y, w, h);
    }
    bool ShouldOffset() const override { return m_inner->ShouldOffset(); }
    void EnableOffset(bool enable) override
    {
        wxGraphicsContext::EnableOffset(enable);
        m_inner->EnableOffset(enable);
    }
    void Flush() override { m_inner->Flush(); }

protected:
    // Goes through the public DrawText, since C++ does not allow a call to the protected
    // DoDrawText on an object of the base type.
    void DoDrawText(const wxString& text, wxDouble x, wxDouble y) override { m_inner->DrawText(text, x, y); }

private:
    // One kept measurement. Font, text and kind of measurement together are the key: a partial one
    // fills just the widths, the other kind just the four numbers, so the two never stand in for
    // each other.
    struct Measured
    {
        wxFont font;
        wxString text;
        bool partial = false;
        wxDouble width = 0, height = 0, descent = 0, leading = 0;
        wxArrayDouble widths;
    };
    // The store is searched from front to back for each measurement, comparing fonts and texts, so
    // it has to stay short.
    static constexpr size_t kKept = 8;

    // The measurement of the text in the current font, kept or made now; the most recent first.
    const Measured& Measure(const wxString& text, bool partial) const
    {
        // Without a known font the loop is not entered at all, as there would be nothing to tell
        // one font's measurements from another's.
        for (auto it = m_measured.begin(); m_font.IsOk() && it != m_measured.end(); ++it) {
            if (it->partial == partial && it->font.IsSameAs(m_font) && it->text == text) {
                // Moves the hit to the front and keeps the order of the rest: with a, b, c, d and
                // a hit on c the order becomes c, a, b, d. The last entry is therefore the one
                // unused for longest.
                std::rotate(m_measured.begin(), it, it + 1);
                return m_measured.front();
            }
        }
        Measured m;
        m.font = m_font;
        m.text = text;
        m.partial = partial;
        if (partial)
            m_inner->GetPartialTextExtents(text, m.widths);
        else
            m_inner->GetTextExtent(text, &m.width, &m.height, &m.descent, &m.leading);
        // The caller gets a reference, so even a result that is not to be kept needs a place that
        // outlives this call. The next such measurement overwrites it.
        if (!m_font.IsOk()) {
            m_unkept = std::move(m);
            return m_unkept;
        }
        m_measured.insert(m_measured.begin(), std::move(m));
        // A ninth entry pushes out the last one, never the one just inserted at the front, which
        // is returned.
        if (m_measured.size() > kKept)
            m_measured.pop_back();
        return m_measured.front();
    }

    std::unique_ptr<wxGraphicsContext> m_inner;
    wxSize m_dpi;
    // These members are mutable because the context's font and measuring methods are const, yet
    // have to update what is remembered.
    mutable wxFont m_madeFont;
    mutable wxColour m_madeColour;
    mutable wxGraphicsFont m_made;
    wxFont m_font;
    mutable std::vector<Measured> m_measured;
    mutable Measured m_unkept;
};

} // namespace

// wxRichTextCtrl always wraps at its window's width and never scrolls sideways. Without
// wrapping, the buffer is laid out as wide as its widest line (at least the window) and a
// horizontal scroll bar covers the rest.
class CWrappingRichText : public wxRichTextCtrl
{
public:
    explicit CWrappingRichText(wxWindow* parent)
        : wxRichTextCtrl(parent, CRulerRichEditCtrl::kEditId, wxString(), wxDefaultPosition, wxSize(100, 60),
                         wxRE_MULTILINE | wxVSCROLL | wxHSCROLL | wxWANTS_CHARS)
    {
    }

    void SetWrap(bool wrap)
    {
        if (m_wrap == wrap)
            return;
        // The flag changes before the layout, because both LayOut and SetupScrollbars read it.
        // Invalidating the whole buffer makes every paragraph be laid out again instead of keeping
        // its lines for the former width.
        m_wrap = wrap;
        GetBuffer().Invalidate(wxRICHTEXT_ALL);
        LayoutContent();
        // Wrapped text needs no sideways scrolling, so the view returns to the left edge; -1
        // leaves the vertical position as it is.
        if (m_wrap)
            Scroll(0, -1);
        SetupScrollbars();
        Refresh();
    }
    bool GetWrap() const { return m_wrap; }

protected:
    // The layout measures through a context of its own over the window's drawing (see above).
    void DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect,
                        const wxRect& parentRect, int flags) override
    {
        // Only a window's drawing context is wrapped. Any other kind, or a failure to create the
        // graphics context, takes the plain way with the context that was passed in.
        const auto* window = dynamic_cast<const wxWindowDC*>(&dc);
        wxGraphicsContext* drawing = window ? wxGraphicsContext::Create(*window) : nullptr;
        if (!drawing) {
            LayOut(buffer, dc, context, rect, parentRect, flags);
            return;
        }
        // Ownership goes in a chain: wxGCDC deletes the CLayoutContext, which deletes the window's
        // context. The store of measurements thus lives for one layout and cannot go stale between
        // two.
        wxGCDC measuring(new CLayoutContext(drawing, dc.GetPPI()));
        // Font and zoom are carried over, so that the layout measures through the new context just
        // as it would have through the one passed in.
        measuring.SetFont(dc.GetFont());
        double scaleX = 1;
        double scaleY = 1;
        dc.GetUserScale(&scaleX, &scaleY);
        measuring.SetUserScale(scaleX, scaleY);
        LayOut(buffer, measuring, context, rect, parentRect, flags);
    }

    void LayOut(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect,
                const wxRect& parentRect, int flags)
    {
        if (m_wrap) {
            wxRichTextCtrl::DoLayoutBuffer(buffer, dc, context, rect, parentRect, flags);
            return;
        }
        // once without a limit to learn the widest line, then to that width, so that centred
        // and right-aligned paragraphs stay within reach
        wxRect wide(rect);
        // Nothing breaks at this width except where a paragraph has its own line break, so each
        // line shows its full length.
        wide.width = kUnboundedWidth;
        wxRichTextCtrl::DoLayoutBuffer(buffer, dc, context, wide, wide, flags);
        wxRect fitted(rect);
        // With a window 400 wide, a widest line of 650 gives 650, and one of 300 gives 400. Short
        // text thus still centres in the window.
        fitted.width = std::max(rect.width, WidestLine(buffer, dc));
        // Needed between the passes: paragraphs that count as laid out could otherwise keep their
        // positions from the unlimited width, where centred text lies far to the right.
        buffer.Invalidate(wxRICHTEXT_ALL);
        wxRichTextCtrl::DoLayoutBuffer(buffer, dc, context, fitted, fitted, flags);
    }

    void SetupScrollbars(bool atTop = false, bool fromOnPaint = false) override
    {
        // The base class sets up the vertical scrolling first; what follows adds the horizontal
        // part and reads the step and height set there.
        wxRichTextCtrl::SetupScrollbars(atTop, fromOnPaint);
        if (m_wrap || IsFrozen() || GetBuffer().IsEmpty())
            return;
        // The buffer's size is unscaled, so it is multiplied by the zoom and rounded to the
        // nearest pixel.
        const int width = static_cast<int>(0.5 + GetScale() * GetBuffer().GetCachedSize().x);
        int unitX = 0;
        int unitY = 0;
        GetScrollPixelsPerUnit(&unitX, &unitY);
        // The step is used as a divisor below, so a zero has to end the method here.
        if (unitY <= 0)
            return;
        // The vertical step serves for both directions, rounded up so that the last pixels can be
        // reached: 651 pixels in steps of 5 give 131 units. Text that fits the window gives 0,
        // which means no horizontal bar.
        const int unitsX = width > GetClientSize().x ? (width + unitY - 1) / unitY : 0;
        int startX = 0;
        int startY = 0;
        GetViewStart(&startX, &startY);
        const int unitsY = (GetVirtualSize().y + unitY - 1) / unitY;
        // The bars already have this step and width, so they are not set again.
        if (unitX == (unitsX ? unitY : 0) && GetVirtualSize().x == unitsX * unitY)
            return;
        // Text may have become narrower, so the horizontal start is held within the new range; the
        // vertical start stays.
        SetScrollbars(unitsX ? unitY : 0, unitY, unitsX, unitsY, std::min(startX, unitsX), startY, true);
    }

private:
    // Finds the width needed by the longest line from the lines of the last layout, so it has to
    // run after the unlimited pass. It adds each line's indents to the line's own size and does
    // not use its position, which alignment would have moved.
    static int WidestLine(wxRichTextBuffer& buffer, wxDC& dc)
    {
        const int ppi = dc.GetPPI().x;
        int widest = 0;
        for (wxRichTextObject* child : buffer.GetChildren()) {
            auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
            if (!paragraph)
                continue;
            const wxRichTextAttr attr = paragraph->GetCombinedAttributes();
            const int right = wxRichTextObject::ConvertTenthsMMToPixels(ppi, attr.GetRightIndent());
            bool first = true;
            for (const wxRichTextLine* line : paragraph->GetLines()) {
                // The first line stands at the left indent, the others further in by the
                // sub-indent: with 127 and 127 tenths, at 127 and at 254.
                const int indent = attr.GetLeftIndent() + (first ? 0 : attr.GetLeftSubIndent());
                widest = std::max(widest, wxRichTextObject::ConvertTenthsMMToPixels(ppi, indent) +
                                              line->GetSize().x + right);
                first = false;
            }
        }
        // the margins of the buffer and room for the caret
        return widest + buffer.GetLeftMargin() + buffer.GetRightMargin() + 4;
    }

    bool m_wrap = true;
};

// A strip of our own above the editor: a mark every half centimetre, numbered every
// centimetre, and the caret paragraph's first-line, left and right indents.
class CRulerStrip : public wxWindow
{
public:
    CRulerStrip(CRulerRichEditCtrl* owner) : m_owner(owner)
    {
        // wxAutoBufferedPaintDC needs this background style, and it is set before Create so that
        // it holds from the window's start. That is why the window is created in two steps.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Create(owner, wxID_ANY, wxDefaultPosition, wxSize(-1, kRulerHeight));
        SetMinSize(wxSize(-1, kRulerHeight));
        Bind(wxEVT_PAINT, &CRulerStrip::OnPaint, this);
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        const wxSize size = GetClientSize();
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
        wxRichTextCtrl* editor = m_owner->GetEditor();
        int scrolled = 0;
        // Gives how far the editor is scrolled sideways. Taking it off the origin moves the scale
        // with the text: with a margin of 5 and 40 pixels scrolled, the origin lies at -35 if both
        // windows share their left edge.
        editor->CalcUnscrolledPosition(0, 0, &scrolled, nullptr);
        // the text starts at the editor's left edge plus the buffer's margin
        const int origin = editor->GetPosition().x - GetPosition().x + editor->GetBuffer().GetLeftMargin() - scrolled;
        const int textWidth = editor->GetClientSize().x - editor->GetBuffer().GetLeftMargin() -
                              editor->GetBuffer().GetRightMargin();

        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        // In a window narrower than the margins the text width is negative, so the white field is
        // held at 0.
        dc.DrawRectangle(origin, 3, std::max(0, textWidth), size.y - 6);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.SetFont(wxFont(wxFontInfo(6)));
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
        // The lower bound guarantees that the loop below moves on; a step of 0 would never reach
        // the right edge.
        const int halfCm = std::max(2, TenthsMMToPixels(*this, 50));
        // Counts half centimetres from the origin: i = 2 writes 1, i = 3 draws a short mark at 1.5
        // cm. The mark at zero is left out.
        for (int i = 1; origin + i * halfCm < size.x; ++i) {
            const int x = origin + i * halfCm;
            if (i % 2 == 0) {
                const wxString number = wxString::Format(wxS("%d"), i / 2);
                const wxSize extent = dc.GetTextExtent(number);
                dc.DrawText(number, x - extent.x / 2, (size.y - extent.y) / 2);
            } else {
                dc.DrawLine(x, size.y / 2 - 2, x, size.y / 2 + 2);
            }
        }

        const CRulerRichEditCtrl::Indents indents = m_owner->GetCaretIndents();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        // The first-line and left marks are measured from the text's origin, the right mark
        // backwards from the end of the visible text width.
        const int first = origin + TenthsMMToPixels(*this, indents.firstLine);
        const int left = origin + TenthsMMToPixels(*this, indents.left);
        const int right = origin + textWidth - TenthsMMToPixels(*this, indents.right);
        // first line: a triangle hanging from the top; the other lines and the right edge:
        // triangles standing on the bottom
        const wxPoint down[] = {{first - 4, 0}, {first + 4, 0}, {first, 5}};
        dc.DrawPolygon(3, down);
        const wxPoint up[] = {{left - 4, size.y - 1}, {left + 4, size.y - 1}, {left, size.y - 6}};
        dc.DrawPolygon(3, up);
        const wxPoint upRight[] = {{right - 4, size.y - 1}, {right + 4, size.y - 1}, {right, size.y - 6}};
        dc.DrawPolygon(3, upRight);
    }

    CRulerRichEditCtrl* m_owner;
};

CRulerRichEditCtrl::CRulerRichEditCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL)
{
    // The editor is made before the other parts because the ruler and FollowCaret read from it.
    // All three are child windows, which this panel deletes.
    m_editor = new CWrappingRichText(this);
    BuildToolbar();
    m_ruler = new CRulerStrip(this);
    m_ruler->Hide();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_toolbar, 0, wxEXPAND | wxBOTTOM, 2);
    sizer->Add(m_ruler, 0, wxEXPAND);
    sizer->Add(m_editor, 1, wxEXPAND);
    SetSizer(sizer);

    // Whatever can change the text, move the caret or shift the view leads to FollowCaret. Key and
    // mouse are watched on release, when the editor has already moved the caret. The handlers skip
    // the event, so the editor still does its own work.
    m_editor->Bind(wxEVT_TEXT, &CRulerRichEditCtrl::OnTextChanged, this);
    m_editor->Bind(wxEVT_KEY_UP, &CRulerRichEditCtrl::OnCaretMoved, this);
    m_editor->Bind(wxEVT_LEFT_UP, &CRulerRichEditCtrl::OnCaretMoved, this);
    m_editor->Bind(wxEVT_RICHTEXT_SELECTION_CHANGED, &CRulerRichEditCtrl::OnCaretMoved, this);
    m_editor->Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CRulerRichEditCtrl::OnCaretMoved, this);
    m_editor->Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CRulerRichEditCtrl::OnCaretMoved, this);
    m_editor->Bind(wxEVT_SIZE, &CRulerRichEditCtrl::OnCaretMoved, this);
}

void CRulerRichEditCtrl::BuildToolbar()
{
    m_toolbar = new wxPanel(this, wxID_ANY);
    auto* row = new wxBoxSizer(wxHORIZONTAL);

    m_face = new wxComboBox(m_toolbar, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, -1), FontFaces(),
                            wxCB_READONLY);
    wxArrayString sizes;
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        sizes.Add(wxString::Format(wxS("%d"), points));
    m_size = new wxComboBox(m_toolbar, wxID_ANY, wxString(), wxDefaultPosition, wxSize(70, -1), sizes, wxCB_READONLY);
    row->Add(m_face, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    row->Add(m_size, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);

    // Makes a button that runs one of the toggle methods and then returns the focus to the editor,
    // so typing can go on. The button's final state comes from FollowCaret, called by the method,
    // not from the click.
    auto toggle = [&](const wxString& label, const wxFont& font, void (CRulerRichEditCtrl::*act)()) {
        auto* button = new wxToggleButton(m_toolbar, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        button->SetFont(font);
        button->Bind(wxEVT_TOGGLEBUTTON, [this, act](wxCommandEvent&) {
            (this->*act)();
            m_editor->SetFocus();
        });
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
        return button;
    };
    const wxFont base = GetFont();
    m_bold = toggle(wxS("B"), base.Bold(), &CRulerRichEditCtrl::ToggleBold);
    m_italic = toggle(wxS("I"), base.Italic(), &CRulerRichEditCtrl::ToggleItalic);
    m_underline = toggle(wxS("U"), base.Underlined(), &CRulerRichEditCtrl::ToggleUnderline);

    m_colour = new wxColourPickerCtrl(m_toolbar, wxID_ANY, *wxBLACK);
    m_colour->Bind(wxEVT_COLOURPICKER_CHANGED, &CRulerRichEditCtrl::OnColourChosen, this);
    row->Add(m_colour, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);

    // FollowCaret has the same three alignments in the same order, and both use the index into
    // m_align; a change to one needs the same change in the other.
    const wxTextAttrAlignment alignments[] = {wxTEXT_ALIGNMENT_LEFT, wxTEXT_ALIGNMENT_CENTRE, wxTEXT_ALIGNMENT_RIGHT};
    for (int i = 0; i < 3; ++i) {
        const int alignment = alignments[i];
        m_align[i] = new wxBitmapToggleButton(m_toolbar, wxID_ANY, AlignmentPicture(alignment));
        m_align[i]->Bind(wxEVT_TOGGLEBUTTON, [this, alignment](wxCommandEvent&) {
            // The three buttons behave as a group because this ends in FollowCaret, which sets
            // them all. A click on the button already pressed therefore leaves it pressed.
            SetAlignment(alignment);
            m_editor->SetFocus();
        });
        row->Add(m_align[i], 0, wxALIGN_CENTER_VERTICAL);
    }

    m_face->Bind(wxEVT_COMBOBOX, &CRulerRichEditCtrl::OnFaceChosen, this);
    m_size->Bind(wxEVT_COMBOBOX, &CRulerRichEditCtrl::OnSizeChosen, this);
    m_toolbar->SetSizer(row);
}

wxRichTextCtrl* CRulerRichEditCtrl::GetEditor() const { return m_editor; }

wxWindow* CRulerRichEditCtrl::GetRuler() const { return m_ruler; }

void CRulerRichEditCtrl::LayoutParts()
{
    // The sizer gives a hidden part no room, so the editor grows into it. The ruler is repainted
    // because its scale depends on the editor's place and width.
    Layout();
    m_ruler->Refresh();
}

void CRulerRichEditCtrl::ShowToolbar(bool show)
{
    m_toolbar->Show(show);
    LayoutParts();
}

void CRulerRichEditCtrl::ShowRuler(bool show)
{
    m_ruler->Show(show);
    LayoutParts();
}

bool CRulerRichEditCtrl::IsToolbarShown() const { return m_toolbar->IsShown(); }

bool CRulerRichEditCtrl::IsRulerShown() const { return m_ruler->IsShown(); }

void CRulerRichEditCtrl::SetWrap(bool wrap)
{
    m_editor->SetWrap(wrap);
    m_ruler->Refresh();
}

bool CRulerRichEditCtrl::GetWrap() const { return m_editor->GetWrap(); }

void CRulerRichEditCtrl::SetReadOnly(bool readOnly)
{
    // The toolbar is disabled along with the editor, but the formatting methods test IsReadOnly
    // themselves as well.
    m_editor->SetEditable(!readOnly);
    m_toolbar->Enable(!readOnly);
}

bool CRulerRichEditCtrl::IsReadOnly() const { return !m_editor->IsEditable(); }

void CRulerRichEditCtrl::SetComment(const wxString& text)
{
    // Loading can raise text events, and OnTextChanged would take them for edits. The flag is
    // lifted and m_changed cleared only after the editor has its content, and FollowCaret then
    // shows the style at the start.
    m_loading = true;
    SetRichTextComment(*m_editor, text);
    m_editor->SetInsertionPoint(0);
    m_editor->DiscardEdits();
    m_editor->GetCommandProcessor()->ClearCommands();
    m_loading = false;
    m_changed = false;
    FollowCaret();
}

wxString CRulerRichEditCtrl::GetRtf() const { return GetRichTextRtf(*m_editor); }

// Either sign is enough. Undoing every step does not take m_changed back; loading a comment does.
bool CRulerRichEditCtrl::IsModified() const { return m_changed || m_editor->IsModified(); }

// Formatting leaves the characters as they are, so the change is recorded here and not left to the
// text event.
void CRulerRichEditCtrl::MarkFormatted()
{
    if (!m_loading)
        m_changed = true;
    FollowCaret();
}

// Takes one of the editor's own apply methods as a member pointer. These switch the style of the
// selection or, without one, of the text typed next.
void CRulerRichEditCtrl::Toggle(bool (wxRichTextCtrl::*apply)())
{
    if (IsReadOnly())
        return;
    (m_editor->*apply)();
    MarkFormatted();
}

void CRulerRichEditCtrl::ToggleBold() { Toggle(&wxRichTextCtrl::ApplyBoldToSelection); }

void CRulerRichEditCtrl::ToggleItalic() { Toggle(&wxRichTextCtrl::ApplyItalicToSelection); }

void CRulerRichEditCtrl::ToggleUnderline() { Toggle(&wxRichTextCtrl::ApplyUnderlineToSelection); }

void CRulerRichEditCtrl::SetAlignment(int alignment)
{
    if (IsReadOnly())
        return;
    // Alignment belongs to whole paragraphs: without a selection it applies to the one holding the
    // caret.
    m_editor->ApplyAlignmentToSelection(static_cast<wxTextAttrAlignment>(alignment));
    MarkFormatted();
}

void CRulerRichEditCtrl::ApplyCharacterStyle(const wxTextAttr& attr)
{
    if (IsReadOnly())
        return;
    const wxRichTextAttr style(attr);
    if (m_editor->HasSelection()) {
        // The style touches characters only, so paragraph settings such as indents and alignment
        // stay, and the change can be undone.
        m_editor->SetStyleEx(m_editor->GetSelectionRange(), style,
                             wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE |
                                 wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    } else {
        // what is typed next at the caret
        wxRichTextAttr next = m_editor->GetDefaultStyleEx();
        next.Apply(style);
        // Marks the style as the one to show. FollowCaret, called next, then displays the choice
        // just made instead of the style of the text at the caret.
        m_editor->SetAndShowDefaultStyle(next);
    }
    MarkFormatted();
}

CRulerRichEditCtrl::Indents CRulerRichEditCtrl::GetCaretIndents() const
{
    wxRichTextAttr attr;
    // The caret's position is that of the character before it. The adjustment makes a caret at the
    // start of a paragraph count for that paragraph and not for the previous one.
    m_editor->GetStyle(m_editor->GetAdjustedCaretPosition(m_editor->GetCaretPosition()), attr);
    Indents indents;
    // The values are in tenths of a millimetre. With a left indent of 127 and a sub-indent of 127,
    // the first line is at 127 and the others at 254; an indent that is not set counts as 0.
    indents.firstLine = attr.GetLeftIndent();
    indents.left = attr.GetLeftIndent() + attr.GetLeftSubIndent();
    indents.right = attr.GetRightIndent();
    return indents;
}

void CRulerRichEditCtrl::FollowCaret()
{
    // The ruler comes first because it can be shown while the toolbar is hidden, which ends the
    // method below.
    if (m_ruler->IsShown())
        m_ruler->Refresh();
    if (!m_toolbar->IsShown())
        return;
    // Setting a button's value from code raises no toggle event, so this does not run the
    // formatting again.
    m_bold->SetValue(m_editor->IsSelectionBold());
    m_italic->SetValue(m_editor->IsSelectionItalics());
    m_underline->SetValue(m_editor->IsSelectionUnderlined());
    const wxTextAttrAlignment alignments[] = {wxTEXT_ALIGNMENT_LEFT, wxTEXT_ALIGNMENT_CENTRE, wxTEXT_ALIGNMENT_RIGHT};
    for (int i = 0; i < 3; ++i) {
        bool on = m_editor->IsSelectionAligned(alignments[i]);
        // a paragraph without an alignment of its own is left-aligned
        if (i == 0 && !on && !m_editor->IsSelectionAligned(wxTEXT_ALIGNMENT_CENTRE) &&
            !m_editor->IsSelectionAligned(wxTEXT_ALIGNMENT_RIGHT))
            on = true;
        m_align[i]->SetValue(on);
    }
    wxRichTextAttr attr;
    // After a style was chosen without a selection, the text at the caret still has its old look,
    // so the style waiting for the next typed character is shown.
    if (m_editor->IsDefaultStyleShowing())
        attr = m_editor->GetDefaultStyleEx();
    else
        m_editor->GetStyle(m_editor->GetAdjustedCaretPosition(m_editor->GetCaretPosition()), attr);
    // An attribute that is not set leaves its control as it was, and so does a font face that is
    // not in the list.
    if (attr.HasFontFaceName())
        m_face->SetStringSelection(attr.GetFontFaceName());
    if (attr.HasFontPointSize())
        m_size->SetValue(wxString::Format(wxS("%d"), attr.GetFontSize()));
    if (attr.HasTextColour())
        m_colour->SetColour(attr.GetTextColour());
}

void CRulerRichEditCtrl::OnTextChanged(wxCommandEvent& event)
{
    if (!m_loading)
        m_changed = true;
    FollowCaret();
    event.Skip();
}

void CRulerRichEditCtrl::OnCaretMoved(wxEvent& event)
{
    FollowCaret();
    event.Skip();
}

void CRulerRichEditCtrl::OnFaceChosen(wxCommandEvent&)
{
    wxTextAttr attr;
    // Only the face is set in the attribute, so size, weight and colour of the selected text stay
    // as they are. Size and colour are applied in the same way below.
    attr.SetFontFaceName(m_face->GetValue());
    ApplyCharacterStyle(attr);
    m_editor->SetFocus();
}

void CRulerRichEditCtrl::OnSizeChosen(wxCommandEvent&)
{
    long points = 0;
    // An empty box or a number below 1 changes nothing, not even the focus.
    if (!m_size->GetValue().ToLong(&points) || points <= 0)
        return;
    wxTextAttr attr;
    attr.SetFontPointSize(static_cast<int>(points));
    ApplyCharacterStyle(attr);
    m_editor->SetFocus();
}

void CRulerRichEditCtrl::OnColourChosen(wxColourPickerEvent& event)
{
    wxTextAttr attr;
    attr.SetTextColour(event.GetColour());
    ApplyCharacterStyle(attr);
    m_editor->SetFocus();
}

} // namespace vr
