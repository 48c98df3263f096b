/*
 * Draws the program's toolbar, bar, list, menu and window pictures as vector shapes at run time.
 * Each public drawing function picks a pixel size and a coordinate system and hands Paint a
 * lambda; Paint makes the transparent image, scales the context, runs the lambda and returns a
 * bitmap. The lambdas call small shape helpers that take position and extent in those units, so
 * one helper serves both a 32-unit toolbar picture and a 17-unit strip cell. A helper sets the
 * pens and brushes it needs and leaves them set, and later shapes cover earlier ones, so the order
 * of calls is part of each drawing. The one thing that changes and lives on between calls is
 * PixelFont's cache.
 */
#include "controls/AppIcons.h"

#include "listing/NodeKinds.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace vr {

namespace {

using Painter = std::function<void(wxGraphicsContext&)>;

// A transparent picture painted in a `units` x `units` coordinate system.
wxBitmap Paint(int width, int height, double units, const Painter& paint)
{
    wxImage image(width, height);
    image.InitAlpha();
    // InitAlpha leaves the image opaque, so the alpha is cleared to make untouched pixels
    // transparent. The cast widens the product before it is multiplied.
    std::memset(image.GetAlpha(), 0, static_cast<size_t>(width) * height);
    {
        // The inner scope matters: the context writes its drawing back to the image when it is
        // destroyed, which must happen before the bitmap is made from the image. Without a context
        // the painter is not called and the picture stays fully transparent.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            // Both axes take the scale of the height, so shapes keep their proportions and a
            // picture may be wider than `units`. A 24-pixel toolbar picture of 32 units is scaled
            // by 0.75; a strip 374 pixels wide and 17 high, with 17 units, by 1.
            gc->Scale(height / units, height / units);
            paint(*gc);
        }
    }
    return wxBitmap(image);
}

const wxColour kOutline(60, 60, 60);
const wxColour kGold(236, 190, 48);
const wxColour kGoldDark(160, 112, 0);

// A font of a pixel height: wx finds its point size by measuring text at size after size, so
// each height is made once in the process (the pictures of a start share a few heights).
const wxFont& PixelFont(double px)
{
    // Keyed by the rounded height in drawing units, before Paint's scaling: a 26-unit coin asks
    // for 13 whatever the size of the picture. The returned reference stays valid when more
    // heights are added, because a std::map does not move its entries.
    static std::map<int, wxFont> fonts;
    const int height = static_cast<int>(px + 0.5);
    auto found = fonts.find(height);
    if (found == fonts.end()) {
        wxFontInfo info(wxSize(0, height));
        info.Family(wxFONTFAMILY_SWISS).Bold();
        found = fonts.emplace(height, wxFont(info)).first;
    }
    return found->second;
}

void CentredText(wxGraphicsContext& gc, const wxString& text, double cx, double cy, double px,
                 const wxColour& colour)
{
    // The font must be set before the text is measured, since the extent is that of the context's
    // current font. DrawText takes the upper left corner, hence the half extents taken off the
    // centre.
    gc.SetFont(PixelFont(px), colour);
    double w = 0, h = 0;
    gc.GetTextExtent(text, &w, &h);
    gc.DrawText(text, cx - w / 2, cy - h / 2);
}

void CoinShape(wxGraphicsContext& gc, double x, double y, double d, const wxString& symbol)
{
    gc.SetPen(wxPen(kGoldDark, 1));
    // The highlight sits up and left of the centre. The farthest point of the rim is 0.75 d away
    // from it, so a radius of 0.8 d lets the gradient span the whole coin: 20.8 units for d = 26,
    // with the far rim at 19.5.
    gc.SetBrush(gc.CreateRadialGradientBrush(x + d * 0.35, y + d * 0.3, x + d * 0.35, y + d * 0.3, d * 0.8,
                                             wxColour(255, 236, 150), kGold));
    gc.DrawEllipse(x, y, d, d);
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(wxPen(wxColour(200, 150, 20), 1));
    // The inner rim is centred, as 0.14 + 0.72 + 0.14 makes 1. The transparent brush set above
    // keeps it from painting over the gradient.
    gc.DrawEllipse(x + d * 0.14, y + d * 0.14, d * 0.72, d * 0.72);
    // An empty symbol leaves the coin blank. Two letters such as "Kr" get a smaller font to stay
    // inside the rim: on a 16-unit coin 6.08, rounded to 6, instead of 8 for a single sign.
    if (!symbol.empty())
        CentredText(gc, symbol, x + d / 2, y + d / 2, d * (symbol.length() > 1 ? 0.38 : 0.5), kGoldDark);
}

void BanknoteShape(wxGraphicsContext& gc, double x, double y, double w, double h)
{
    gc.SetPen(wxPen(wxColour(40, 110, 50), 1));
    gc.SetBrush(gc.CreateLinearGradientBrush(x, y, x, y + h, wxColour(190, 230, 180), wxColour(110, 180, 110)));
    gc.DrawRoundedRectangle(x, y, w, h, h * 0.12);
    gc.SetBrush(wxBrush(wxColour(230, 245, 225)));
    // Width and height both come from h, so this is a circle in the middle of the note however
    // long the note is.
    gc.DrawEllipse(x + w / 2 - h * 0.3, y + h * 0.2, h * 0.6, h * 0.6);
}

void DiscShape(wxGraphicsContext& gc, double x, double y, double d)
{
    gc.SetPen(wxPen(wxColour(110, 110, 130), 1));
    gc.SetBrush(gc.CreateLinearGradientBrush(x, y, x + d, y + d, wxColour(235, 235, 250), wxColour(150, 160, 200)));
    gc.DrawEllipse(x, y, d, d);
    gc.SetBrush(wxBrush(wxColour(250, 250, 255)));
    // Inset and diameter add up to d on both rings (0.36 + 0.28 + 0.36 and 0.45 + 0.1 + 0.45);
    // change one number and the other has to follow, or the ring leaves the centre.
    gc.DrawEllipse(x + d * 0.36, y + d * 0.36, d * 0.28, d * 0.28);
    gc.SetBrush(*wxWHITE_BRUSH);
    gc.DrawEllipse(x + d * 0.45, y + d * 0.45, d * 0.1, d * 0.1);
}

void FilmShape(wxGraphicsContext& gc, double x, double y, double w, double h)
{
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(wxColour(50, 50, 60)));
    gc.DrawRectangle(x, y, w, h);
    gc.SetBrush(wxBrush(wxColour(240, 240, 240)));
    const double hole = h * 0.12;
    // The step is two holes wide, so gaps equal holes, and the test takes in the hole's full width
    // so that none sticks out on the right. With x = 1, w = 29, h = 20 a hole is 2.4 wide and the
    // pairs start at 2.44, 7.24 and so on to 26.44, six in all. h must be above zero, as the loop
    // advances by a part of it.
    for (double hx = x + hole * 0.6; hx + hole < x + w; hx += hole * 2) {
        gc.DrawRectangle(hx, y + hole * 0.5, hole, hole);
        gc.DrawRectangle(hx, y + h - hole * 1.5, hole, hole);
    }
    gc.SetBrush(wxBrush(wxColour(120, 170, 230)));
    gc.DrawRectangle(x + w * 0.12, y + h * 0.28, w * 0.34, h * 0.44);
    gc.DrawRectangle(x + w * 0.54, y + h * 0.28, w * 0.34, h * 0.44);
}

void BoxShape(wxGraphicsContext& gc, double x, double y, double w, double h)
{
    gc.SetPen(wxPen(wxColour(120, 80, 30), 1));
    gc.SetBrush(gc.CreateLinearGradientBrush(x, y, x, y + h, wxColour(230, 190, 130), wxColour(190, 140, 70)));
    gc.DrawRectangle(x, y + h * 0.25, w, h * 0.75);
    gc.SetBrush(wxBrush(wxColour(240, 205, 150)));
    // The lid reaches past the body by 5% of w on both sides, so callers leave room beside the
    // box: x = 3 and w = 25 paint from 1.75 to 29.25. It ends at 0.28 h while the body starts at
    // 0.25 h, and the overlap hides the seam.
    gc.DrawRectangle(x - w * 0.05, y, w * 1.1, h * 0.28);
    gc.SetBrush(wxBrush(wxColour(120, 80, 30)));
    gc.DrawRectangle(x + w * 0.38, y + h * 0.45, w * 0.24, h * 0.1);
}

void PersonShape(wxGraphicsContext& gc, double x, double y, double s)
{
    gc.SetPen(wxPen(wxColour(30, 70, 140), 1));
    gc.SetBrush(gc.CreateLinearGradientBrush(x, y, x, y + s, wxColour(140, 180, 240), wxColour(60, 110, 200)));
    gc.DrawEllipse(x + s * 0.3, y, s * 0.4, s * 0.4);
    wxGraphicsPath body = gc.CreatePath();
    body.MoveToPoint(x + s * 0.05, y + s);
    // The curve does not reach its control points: its top lies at y + 0.5875 s, below the head,
    // which ends at y + 0.4 s. Moving the control points up by some amount lifts the shoulders by
    // three quarters of it.
    body.AddCurveToPoint(x + s * 0.05, y + s * 0.45, x + s * 0.95, y + s * 0.45, x + s * 0.95, y + s);
    body.CloseSubpath();
    gc.DrawPath(body);
}

void GlobeShape(wxGraphicsContext& gc, double x, double y, double d)
{
    gc.SetPen(wxPen(wxColour(20, 80, 150), 1));
    gc.SetBrush(gc.CreateRadialGradientBrush(x + d * 0.35, y + d * 0.3, x + d * 0.35, y + d * 0.3, d * 0.8,
                                             wxColour(170, 215, 255), wxColour(40, 120, 210)));
    gc.DrawEllipse(x, y, d, d);
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(wxColour(80, 170, 70)));
    gc.DrawEllipse(x + d * 0.18, y + d * 0.2, d * 0.3, d * 0.25);
    gc.DrawEllipse(x + d * 0.5, y + d * 0.45, d * 0.28, d * 0.35);
    gc.SetPen(wxPen(wxColour(230, 240, 255), 1));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The meridian and the equator come last, with no fill, so they run over the land and leave it
    // visible.
    gc.DrawEllipse(x + d * 0.3, y, d * 0.4, d);
    gc.StrokeLine(x, y + d / 2, x + d, y + d / 2);
}

void StarShape(wxGraphicsContext& gc, double cx, double cy, double r, const wxColour& fill)
{
    wxGraphicsPath star = gc.CreatePath();
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it. The
        // start at -90 degrees puts a point at the top because y grows downwards: centre (15, 15)
        // and r = 14 begin at (15, 1), and the inner corners lie 6.3 from the centre.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = (i % 2) ? r * 0.45 : r;
        const double px = cx + rr * std::cos(a), py = cy + rr * std::sin(a);
        if (i == 0)
            star.MoveToPoint(px, py);
        else
            star.AddLineToPoint(px, py);
    }
    star.CloseSubpath();
    gc.SetPen(wxPen(wxColour(170, 100, 0), 1));
    gc.SetBrush(wxBrush(fill));
    gc.DrawPath(star);
}

void BarsShape(wxGraphicsContext& gc, double x, double y, double w, double h)
{
    const wxColour colours[] = {wxColour(220, 80, 60), wxColour(60, 150, 220), wxColour(90, 180, 80)};
    const double heights[] = {0.5, 1.0, 0.72};
    // Three bars and two gaps of 0.3 bar make 3.6 bar widths, so the group fills w exactly. A
    // different number of bars needs a new divisor: 2 * 1.3 + 1 = 3.6.
    const double bw = w / 3.6;
    gc.SetPen(wxPen(kOutline, 1));
    for (int i = 0; i < 3; ++i) {
        gc.SetBrush(wxBrush(colours[i]));
        const double bh = h * heights[i];
        // y grows downwards, so each bar starts at the base less its own height; that keeps their
        // feet on one line.
        gc.DrawRectangle(x + i * bw * 1.3, y + h - bh, bw, bh);
    }
}

void SheetShape(wxGraphicsContext& gc, double x, double y, double w, double h)
{
    gc.SetPen(wxPen(wxColour(120, 120, 120), 1));
    gc.SetBrush(wxBrush(wxColour(250, 250, 250)));
    wxGraphicsPath sheet = gc.CreatePath();
    sheet.MoveToPoint(x, y);
    sheet.AddLineToPoint(x + w * 0.7, y);
    sheet.AddLineToPoint(x + w, y + h * 0.25);
    sheet.AddLineToPoint(x + w, y + h);
    sheet.AddLineToPoint(x, y + h);
    sheet.CloseSubpath();
    gc.DrawPath(sheet);
    gc.SetPen(wxPen(wxColour(170, 170, 170), 1));
    // Gives four lines of text, at 0.4, 0.55, 0.7 and 0.85 of the height, all below the cut
    // corner, which ends at 0.25.
    for (double ly = y + h * 0.4; ly < y + h * 0.9; ly += h * 0.15)
        gc.StrokeLine(x + w * 0.15, ly, x + w * 0.85, ly);
}

void ArrowShape(wxGraphicsContext& gc, double x, double y, double w, double h, bool right)
{
    wxGraphicsPath arrow = gc.CreatePath();
    // ox is the edge where the tail begins and sx the direction from there, so one list of points
    // draws the arrow either way inside the same box.
    const double sx = right ? 1 : -1;
    const double ox = right ? x : x + w;
    arrow.MoveToPoint(ox, y + h * 0.35);
    arrow.AddLineToPoint(ox + sx * w * 0.55, y + h * 0.35);
    arrow.AddLineToPoint(ox + sx * w * 0.55, y);
    arrow.AddLineToPoint(ox + sx * w, y + h / 2);
    arrow.AddLineToPoint(ox + sx * w * 0.55, y + h);
    arrow.AddLineToPoint(ox + sx * w * 0.55, y + h * 0.65);
    arrow.AddLineToPoint(ox, y + h * 0.65);
    arrow.CloseSubpath();
    gc.SetPen(wxPen(wxColour(30, 110, 30), 1));
    gc.SetBrush(wxBrush(wxColour(80, 190, 70)));
    gc.DrawPath(arrow);
}

void FolderShape(wxGraphicsContext& gc, double x, double y, double w, double h, const wxColour& colour)
{
    gc.SetPen(wxPen(colour.ChangeLightness(60), 1));
    gc.SetBrush(wxBrush(colour.ChangeLightness(115)));
    gc.DrawRoundedRectangle(x, y, w * 0.45, h * 0.3, 1);
    gc.SetBrush(gc.CreateLinearGradientBrush(x, y, x, y + h, colour.ChangeLightness(125), colour));
    // The body is painted over the lower part of the tab: the tab reaches down to 0.3 h and the
    // body begins at 0.18 h. ChangeLightness takes 100 as unchanged, less as darker and more as
    // lighter, so outline, tab and shading all follow the one colour given.
    gc.DrawRoundedRectangle(x, y + h * 0.18, w, h * 0.82, 1);
}

void MagnifierShape(wxGraphicsContext& gc, double x, double y, double s)
{
    // The handle goes first so that the lens and its rim cover the joint. Pen widths grow with s,
    // but wxPen holds whole numbers: s = 20 gives 3 for the handle and 2 for the rim.
    gc.SetPen(wxPen(wxColour(80, 60, 40), s * 0.16));
    gc.StrokeLine(x + s * 0.6, y + s * 0.6, x + s * 0.95, y + s * 0.95);
    gc.SetPen(wxPen(kOutline, s * 0.1));
    gc.SetBrush(wxBrush(wxColour(200, 230, 255)));
    gc.DrawEllipse(x + s * 0.05, y + s * 0.05, s * 0.6, s * 0.6);
}

void PictureShape(wxGraphicsContext& gc, double x, double y, double w, double h)
{
    gc.SetPen(wxPen(kOutline, 1));
    gc.SetBrush(wxBrush(wxColour(180, 220, 250)));
    gc.DrawRectangle(x, y, w, h);
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(wxColour(70, 160, 70)));
    wxGraphicsPath hill = gc.CreatePath();
    // The hill stays one unit inside the frame at its foot, so it does not paint over the outline.
    hill.MoveToPoint(x + 1, y + h - 1);
    hill.AddLineToPoint(x + w * 0.4, y + h * 0.45);
    hill.AddLineToPoint(x + w * 0.65, y + h * 0.7);
    hill.AddLineToPoint(x + w * 0.8, y + h * 0.55);
    hill.AddLineToPoint(x + w - 1, y + h - 1);
    hill.CloseSubpath();
    gc.FillPath(hill);
    gc.SetBrush(wxBrush(wxColour(250, 210, 40)));
    // Both extents are taken from w to keep the sun round in a picture that is not square.
    gc.DrawEllipse(x + w * 0.65, y + h * 0.15, w * 0.2, w * 0.2);
}

// A paper clip standing at (x, y), h tall.
void PaperClipShape(wxGraphicsContext& gc, double x, double y, double h)
{
    const double w = h * 0.36;
    wxGraphicsPath clip = gc.CreatePath();
    clip.MoveToPoint(x + w * 0.7, y + h * 0.3);
    clip.AddLineToPoint(x + w * 0.7, y + h * 0.8);
    // Each arc begins where the line before it ends and leaves off where the next one starts:
    // centre 0.5 w with radius 0.2 w runs from 0.7 w to 0.3 w. Change a radius and the x of the
    // neighbouring lines must change too. With y downwards, clockwise from 0 to pi passes the
    // bottom, and from pi to 0 the top.
    clip.AddArc(x + w * 0.5, y + h * 0.8, w * 0.2, 0, M_PI, true);
    clip.AddLineToPoint(x + w * 0.3, y + h * 0.15);
    clip.AddArc(x + w * 0.6, y + h * 0.15, w * 0.3, M_PI, 0, true);
    clip.AddLineToPoint(x + w * 0.9, y + h * 0.85);
    clip.AddArc(x + w * 0.5, y + h * 0.85, w * 0.4, 0, M_PI, true);
    clip.AddLineToPoint(x + w * 0.1, y + h * 0.3);
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The wire grows with the clip, and the lower bound applies once h falls under 12, where h /
    // 12 would drop below one unit.
    gc.SetPen(wxPen(wxColour(70, 80, 110), std::max(1.0, h / 12)));
    gc.StrokePath(clip);
}

// The emblem in the 32-unit square.
void EmblemShape(wxGraphicsContext& gc, Emblem emblem)
{
    // There is no default: an emblem added to the enum paints nothing until it gets a case here.
    // Where two shapes are combined, the sheet comes first and the arrow or clip lies on top.
    switch (emblem) {
    case Emblem::Coin: CoinShape(gc, 2, 2, 26, wxString()); break;
    case Emblem::Banknote: BanknoteShape(gc, 1, 7, 29, 17); break;
    case Emblem::Disc: DiscShape(gc, 2, 2, 26); break;
    case Emblem::Movie: FilmShape(gc, 1, 5, 29, 20); break;
    case Emblem::General: BoxShape(gc, 3, 4, 25, 22); break;
    case Emblem::Currency: CoinShape(gc, 2, 2, 26, wxS("$")); break;
    case Emblem::Contact: PersonShape(gc, 3, 2, 25); break;
    case Emblem::Country: GlobeShape(gc, 2, 2, 26); break;
    case Emblem::Quality: StarShape(gc, 15, 15, 14, wxColour(250, 200, 40)); break;
    case Emblem::Statistics: BarsShape(gc, 3, 4, 26, 24); break;
    case Emblem::Export:
        SheetShape(gc, 2, 2, 17, 24);
        ArrowShape(gc, 13, 14, 18, 14, true);
        break;
    case Emblem::Import:
        // The arrow points right here as for Export; the place of the sheet makes the difference.
        // There the arrow leaves a sheet on the left, here it starts at the left edge and ends on
        // a sheet that begins at 13.
        SheetShape(gc, 13, 2, 17, 24);
        ArrowShape(gc, 1, 14, 18, 14, true);
        break;
    case Emblem::Document: SheetShape(gc, 6, 2, 20, 27); break;
    case Emblem::Attachment:
        SheetShape(gc, 6, 4, 20, 26);
        PaperClipShape(gc, 16, 1, 22);
        break;
    case Emblem::FileLink:
        SheetShape(gc, 2, 2, 20, 27);
        ArrowShape(gc, 14, 16, 17, 13, true);
        break;
    }
}

void BadgeShape(wxGraphicsContext& gc, Badge badge)
{
    // The badge fills 17 to 31 of the 32 units on both axes, which leaves one unit at the right
    // and bottom for the outline.
    const double x = 17, y = 17, s = 14;
    switch (badge) {
    case Badge::None: return;
    case Badge::Add:
    case Badge::Delete: {
        const bool add = badge == Badge::Add;
        gc.SetPen(wxPen(add ? wxColour(20, 110, 20) : wxColour(150, 20, 20), 1));
        gc.SetBrush(wxBrush(add ? wxColour(60, 170, 60) : wxColour(215, 50, 40)));
        gc.DrawEllipse(x, y, s, s);
        gc.SetPen(wxPen(*wxWHITE, 2.2));
        if (add) {
            gc.StrokeLine(x + s / 2, y + 3, x + s / 2, y + s - 3);
            gc.StrokeLine(x + 3, y + s / 2, x + s - 3, y + s / 2);
        } else {
            gc.StrokeLine(x + 4, y + 4, x + s - 4, y + s - 4);
            gc.StrokeLine(x + s - 4, y + 4, x + 4, y + s - 4);
        }
        break;
    }
    case Badge::Edit: {
        wxGraphicsPath pencil = gc.CreatePath();
        pencil.MoveToPoint(x + 1, y + s - 1);
        pencil.AddLineToPoint(x + 2.5, y + s - 5.5);
        pencil.AddLineToPoint(x + s - 4, y + 1);
        pencil.AddLineToPoint(x + s, y + 5);
        pencil.AddLineToPoint(x + 5.5, y + s - 2.5);
        pencil.CloseSubpath();
        gc.SetPen(wxPen(wxColour(90, 60, 10), 1));
        gc.SetBrush(wxBrush(wxColour(250, 190, 40)));
        gc.DrawPath(pencil);
        break;
    }
    case Badge::Comments: {
        wxGraphicsPath bubble = gc.CreatePath();
        // The tail starts right on the rectangle's lower edge at 0.7 s. DrawPath fills by the
        // odd-even rule unless told otherwise, so a tail reaching into the rectangle would leave a
        // hole where the two overlap.
        bubble.AddRoundedRectangle(x - 1, y, s + 1, s * 0.7, 2);
        bubble.MoveToPoint(x + 3, y + s * 0.7);
        bubble.AddLineToPoint(x + 2, y + s);
        bubble.AddLineToPoint(x + 7, y + s * 0.7);
        gc.SetPen(wxPen(wxColour(90, 90, 90), 1));
        gc.SetBrush(wxBrush(wxColour(255, 255, 225)));
        gc.DrawPath(bubble);
        gc.SetPen(wxPen(wxColour(120, 120, 120), 1));
        gc.StrokeLine(x + 2, y + 3, x + s - 3, y + 3);
        gc.StrokeLine(x + 2, y + 6, x + s - 5, y + 6);
        break;
    }
    }
}

} // namespace

wxBitmap DrawToolPicture(Emblem emblem, Badge badge, int size)
{
    return Paint(size, size, 32, [emblem, badge](wxGraphicsContext& gc) {
        if (badge != Badge::None) {
            // The emblem shrinks a little to leave the badge its corner.
            gc.PushState();
            // Scaling works from the upper left corner, so the room appears at the right and
            // bottom: an emblem from 2 to 28 now covers 1.7 to 23.8. The state is restored before
            // the badge is painted, or the badge would shrink and move as well. The badge still
            // overlaps the emblem and therefore comes after it.
            gc.Scale(0.85, 0.85);
            EmblemShape(gc, emblem);
            gc.PopState();
        } else {
            EmblemShape(gc, emblem);
        }
        BadgeShape(gc, badge);
    });
}

namespace {

void FloppyShape(wxGraphicsContext& gc, double x, double y, double s)
{
    gc.SetPen(wxPen(wxColour(20, 50, 120), 1));
    gc.SetBrush(gc.CreateLinearGradientBrush(x, y, x, y + s, wxColour(90, 140, 230), wxColour(30, 80, 180)));
    gc.DrawRoundedRectangle(x, y, s, s, s * 0.08);
    gc.SetBrush(wxBrush(wxColour(250, 250, 250)));
    gc.DrawRectangle(x + s * 0.2, y + s * 0.06, s * 0.6, s * 0.36);
    gc.SetBrush(wxBrush(wxColour(190, 195, 210)));
    // The lower plate ends flush with the disk's edge, as 0.62 + 0.38 makes 1.
    gc.DrawRectangle(x + s * 0.25, y + s * 0.62, s * 0.5, s * 0.38);
    gc.SetBrush(wxBrush(wxColour(30, 50, 90)));
    gc.DrawRectangle(x + s * 0.34, y + s * 0.7, s * 0.12, s * 0.22);
}

void GearShape(wxGraphicsContext& gc, double cx, double cy, double r)
{
    const wxColour steel(90, 110, 150);
    gc.SetPen(wxPen(steel.ChangeLightness(60), 1));
    gc.SetBrush(gc.CreateRadialGradientBrush(cx - r * 0.3, cy - r * 0.3, cx - r * 0.3, cy - r * 0.3, r * 1.6,
                                             steel.ChangeLightness(160), steel));
    for (int i = 0; i < 8; ++i) {
        gc.PushState();
        // Moving the origin to the centre before rotating makes the teeth turn about the gear's
        // middle; PushState and PopState keep the eight turns from adding up. A tooth runs from r
        // to 0.5 r, so its inner end lies under the ring, between the hole at 0.3 r and the edge
        // at 0.72 r.
        gc.Translate(cx, cy);
        gc.Rotate(i * M_PI / 4);
        gc.DrawRectangle(-r * 0.18, -r, r * 0.36, r * 0.5);
        gc.PopState();
    }
    // the ring, with the hole showing what lies behind
    wxGraphicsPath ring = gc.CreatePath();
    ring.AddCircle(cx, cy, r * 0.72);
    ring.AddCircle(cx, cy, r * 0.3);
    // The odd-even rule is what leaves the inner circle unpainted; by the winding rule two circles
    // drawn in the same direction would fill as one disc.
    gc.DrawPath(ring, wxODDEVEN_RULE);
}

void RoundSign(wxGraphicsContext& gc, double x, double y, double d, const wxColour& colour)
{
    gc.SetPen(wxPen(colour.ChangeLightness(60), 1));
    gc.SetBrush(gc.CreateRadialGradientBrush(x + d * 0.35, y + d * 0.3, x + d * 0.35, y + d * 0.3, d * 0.8,
                                             colour.ChangeLightness(150), colour));
    gc.DrawEllipse(x, y, d, d);
}

void PowerSymbol(wxGraphicsContext& gc, double cx, double cy, double r)
{
    gc.SetPen(wxPen(*wxWHITE, r * 0.3));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    wxGraphicsPath arc = gc.CreatePath();
    // Runs clockwise from just right of the top round to just left of it, leaving 0.6 radians open
    // on both sides for the stroke drawn next.
    arc.AddArc(cx, cy, r, -M_PI / 2 + 0.6, 1.5 * M_PI - 0.6, true);
    gc.StrokePath(arc);
    gc.StrokeLine(cx, cy - r * 1.25, cx, cy - r * 0.1);
}

void PieShape(wxGraphicsContext& gc, double cx, double cy, double r)
{
    const wxColour colours[] = {wxColour(220, 80, 60), wxColour(60, 150, 220), wxColour(90, 180, 80)};
    // Running totals, not shares: the wedges take 45, 30 and 25 percent. The last has to be 1.0
    // for the pie to close.
    const double ends[] = {0.45, 0.75, 1.0};
    double start = -M_PI / 2;
    gc.SetPen(wxPen(kOutline, 1));
    for (int i = 0; i < 3; ++i) {
        const double end = -M_PI / 2 + ends[i] * 2 * M_PI;
        wxGraphicsPath wedge = gc.CreatePath();
        // Starting at the centre gives the wedge its first straight side, since AddArc joins the
        // current point to the start of the arc; closing the path draws the other.
        wedge.MoveToPoint(cx, cy);
        wedge.AddArc(cx, cy, r, start, end, true);
        wedge.CloseSubpath();
        gc.SetBrush(wxBrush(colours[i]));
        gc.DrawPath(wedge);
        start = end;
    }
}

} // namespace

wxBitmap DrawBarPicture(BarPicture picture, int size)
{
    return Paint(size, size, 32, [picture](wxGraphicsContext& gc) {
        switch (picture) {
        case BarPicture::Collectibles: EmblemShape(gc, Emblem::General); break;
        case BarPicture::Countries: EmblemShape(gc, Emblem::Country); break;
        case BarPicture::Currencies: EmblemShape(gc, Emblem::Currency); break;
        case BarPicture::Qualities: EmblemShape(gc, Emblem::Quality); break;
        case BarPicture::Gallery: PictureShape(gc, 2, 5, 28, 22); break;
        case BarPicture::Statistics: EmblemShape(gc, Emblem::Statistics); break;
        case BarPicture::Groupings: PieShape(gc, 16, 16, 13); break;
        case BarPicture::SearchResults:
            SheetShape(gc, 3, 2, 18, 24);
            // Painted after the sheet so that the lens covers its lower right part.
            MagnifierShape(gc, 10, 10, 20);
            break;
        case BarPicture::Contacts: EmblemShape(gc, Emblem::Contact); break;
        case BarPicture::Open: FolderShape(gc, 2, 5, 28, 22, wxColour(236, 180, 40)); break;
        case BarPicture::Save: FloppyShape(gc, 3, 3, 26); break;
        case BarPicture::Settings: GearShape(gc, 16, 16, 14); break;
        case BarPicture::Help:
            RoundSign(gc, 2, 2, 28, wxColour(40, 100, 200));
            CentredText(gc, wxS("?"), 16, 16, 20, *wxWHITE);
            break;
        case BarPicture::Exit:
            RoundSign(gc, 2, 2, 28, wxColour(200, 50, 40));
            // The symbol reaches 1.25 r above its centre but only r below. With the centre at 17
            // it spans about 7.6 to 24.5, which puts its middle close to the sign's own at 16.
            PowerSymbol(gc, 16, 17, 7.5);
            break;
        }
    });
}

wxBitmap ThemeToolPicture(const wxArtID& id, Emblem fallback, int size)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(id, wxART_TOOLBAR, wxSize(size, size));
    // An art id that no provider knows comes back as an invalid bitmap, and the drawn emblem,
    // without a badge, takes its place at the same size.
    return bitmap.IsOk() ? bitmap : DrawToolPicture(fallback, Badge::None, size);
}

namespace {

wxBitmap Strip(int count, const std::function<void(wxGraphicsContext&, int)>& paintOne)
{
    const int s = kListImageSize;
    // Height and units are equal, so one unit is one pixel. Holding paintOne by reference is
    // enough because Paint runs the lambda before it returns.
    return Paint(s * count, s, s, [count, &paintOne](wxGraphicsContext& gc) {
        for (int i = 0; i < count; ++i) {
            gc.PushState();
            // Each cell has its own origin: cell 3 starts at x = 51. Nothing clips a cell, so what
            // paintOne draws outside 0 to 17 lands in the neighbouring picture.
            gc.Translate(i * kListImageSize, 0);
            paintOne(gc, i);
            gc.PopState();
        }
    });
}

} // namespace

wxBitmap DrawCurrencyStrip()
{
    // One symbol per currency family; family 8 has no names and shows the general sign.
    static const wchar_t* const symbols[kCurrencyImageCount] = {
        L"\u20AC", L"\u20A4", L"\u00A5", L"\u00A3", L"\u00A2", L"\u20A3", L"\u20AA", L"\u20AB",
        L"\u00A4", L"\u20A7", L"$",      L"\u0E3F", L"\u0192", L"R$",     L"Cr",     L"\u20B1",
        L"\u20A1", L"Kr",     L"\u20A8", L"\u20A9", L"\u20AE", L"\u20A6",
    };
    return Strip(kCurrencyImageCount, [](wxGraphicsContext& gc, int i) {
        // From 0.5 to 16.5 the one-unit outline falls inside the 17-unit cell. The table is
        // indexed by the cell number, so its order decides which family gets which symbol.
        CoinShape(gc, 0.5, 0.5, 16, wxString(symbols[i]));
    });
}

wxBitmap DrawTreeStrip()
{
    return Strip(kTreeImageCount, [](wxGraphicsContext& gc, int i) {
        // An index without a case of its own gets the folder, so no cell of the strip stays empty.
        switch (i) {
        case kNodeImageQuality: StarShape(gc, 8.5, 8.5, 8, wxColour(250, 200, 40)); break;
        case kNodeImageCountry: GlobeShape(gc, 1, 1, 15); break;
        case kNodeImageCurrency: CoinShape(gc, 0.5, 0.5, 16, wxS("$")); break;
        case kNodeImageItems: BoxShape(gc, 1.5, 2, 14, 13); break; // collection, containers
        case kNodeImageSearch: MagnifierShape(gc, 0.5, 0.5, 16); break;
        case kNodeImageGallery: PictureShape(gc, 1, 2.5, 15, 12); break;
        case kNodeImageStatistics: BarsShape(gc, 1.5, 1.5, 15, 14); break;
        case kNodeImageContact: PersonShape(gc, 1, 0.5, 15); break;
        default: FolderShape(gc, 1, 2, 15, 13, wxColour(230, 180, 60)); break; // groupings
        }
    });
}

wxBitmap DrawQualityStrip()
{
    // Level 0 is the best grade: a full gauge in green; level 7 the poorest, nearly empty and red.
    return Strip(kQualityImageCount, [](wxGraphicsContext& gc, int level) {
        // The cast keeps the fraction, which whole-number division would lose. Level 0 gives 1 and
        // the colour (40, 210, 40); level 7 gives 0.125 and (215, 78, 40). For shares between 0
        // and 1 both channels stay within a byte.
        const double share = (kQualityImageCount - level) / static_cast<double>(kQualityImageCount);
        const wxColour fill(static_cast<unsigned char>(40 + 200 * (1 - share)),
                            static_cast<unsigned char>(60 + 150 * share), 40);
        gc.SetPen(wxPen(kOutline, 1));
        gc.SetBrush(wxBrush(wxColour(245, 245, 245)));
        gc.DrawRectangle(4.5, 1.5, 8, 14);
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(fill));
        // The frame's one-unit line leaves 5 to 12 across and 2 to 15 down, which a full gauge
        // fills exactly. The bar grows from the bottom: level 7 is 1.625 high and starts at
        // 13.375.
        const double h = 13 * share;
        gc.DrawRectangle(5, 15 - h, 7, h);
    });
}

wxBitmap DrawAttachmentPicture(bool link, bool selected)
{
    return Paint(kListImageSize, kListImageSize, kListImageSize, [link, selected](wxGraphicsContext& gc) {
        // The highlight has to be painted first, as it covers the whole cell; unselected, the area
        // round the sheet stays transparent.
        if (selected) {
            gc.SetPen(*wxTRANSPARENT_PEN);
            gc.SetBrush(wxBrush(wxColour(190, 215, 245)));
            gc.DrawRoundedRectangle(0, 0, kListImageSize, kListImageSize, 2);
        }
        if (link) {
            SheetShape(gc, 1.5, 1.5, 10, 13.5);
            ArrowShape(gc, 7, 8, 9.5, 8, true);
        } else {
            SheetShape(gc, 2.5, 2.5, 10, 13.5);
            PaperClipShape(gc, 9, 0.5, 12);
        }
    });
}

wxBitmap DrawMenuArrow(int width, int height, bool hover)
{
    return Paint(width, height, height, [width, height, hover](wxGraphicsContext& gc) {
        const double w = width;
        wxGraphicsPath arrow = gc.CreatePath();
        // Units equal the height, so these are pixels: the triangle is 7 wide and 3.5 high on a
        // button of any size. At 16 x 24 it spans 4.5 to 11.5 across and 10.5 to 14 down. Dividing
        // by 2.0 keeps the half pixel of an odd height.
        arrow.MoveToPoint(w / 2 - 3.5, height / 2.0 - 1.5);
        arrow.AddLineToPoint(w / 2 + 3.5, height / 2.0 - 1.5);
        arrow.AddLineToPoint(w / 2, height / 2.0 + 2);
        arrow.CloseSubpath();
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(hover ? wxColour(20, 60, 160) : kOutline));
        gc.FillPath(arrow);
    });
}

wxIconBundle DrawProgramIcons()
{
    wxIconBundle icons;
    for (int size : {16, 24, 32, 48, 64}) {
        wxIcon icon;
        // Every size is painted afresh from the 32-unit drawing, not resampled from another size,
        // so edges and the letter are antialiased for that size.
        icon.CopyFromBitmap(Paint(size, size, 32, [](wxGraphicsContext& gc) {
            CoinShape(gc, 1, 1, 30, wxS("V"));
        }));
        icons.AddIcon(icon);
    }
    return icons;
}

wxBitmap PaintPicture(int size, const std::function<void(wxGraphicsContext&)>& paint)
{
    // Passing the size as the units makes the scale 1, so `paint` works in pixels. It runs once,
    // before the return, and not at all when no context can be made.
    return Paint(size, size, size, paint);
}

} // namespace vr
