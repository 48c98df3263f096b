/*
 * Draws the start-up pictures with vector calls instead of loading image files. The drawing
 * functions hand Paint a size, a background and a painter callback; Paint prepares an image, lets
 * the callback draw on a graphics context over it and returns a bitmap. Coin, Banknote and
 * PerforatedStamp serve both the splash and the collection kind pictures. Later shapes cover
 * earlier ones, and a helper leaves its last pen, brush and font set, so code after it must choose
 * its own.
 */
#include "app/StartupPictures.h"

#include "model/CollectionKind.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace vr {

namespace {

using Painter = std::function<void(wxGraphicsContext&)>;

// A picture painted over a background colour; a fully transparent one when `opaque` is false.
wxBitmap Paint(int width, int height, const wxColour& background, bool opaque, const Painter& paint)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), background.Red(), background.Green(), background.Blue());
    if (!opaque) {
        image.InitAlpha();
        // Alpha starts at zero, so only what the painter draws becomes visible. The cast makes the
        // byte count a size_t product rather than an int one.
        std::memset(image.GetAlpha(), 0, static_cast<size_t>(width) * height);
    }
    {
        // The drawing is sure to be in the image only once the context is flushed or destroyed, so
        // this inner scope ends it before the bitmap is made. Without a context the caller gets
        // the plain background.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            paint(*gc);
        }
    }
    return wxBitmap(image);
}

wxFont PixelFont(double px, bool bold, bool italic = false)
{
    // A width of 0 leaves the glyph width to the font. The height is rounded to the nearest pixel:
    // a coin of radius 42 asks for 37.8 and gets 38.
    wxFontInfo info(wxSize(0, static_cast<int>(px + 0.5)));
    info.Family(wxFONTFAMILY_SWISS);
    if (bold)
        info.Bold();
    if (italic)
        info.Italic();
    return wxFont(info);
}

void CentredText(wxGraphicsContext& gc, const wxString& text, double cx, double cy, const wxFont& font,
                 const wxColour& colour)
{
    // The font must be set before measuring, since the extent is taken with the context's current
    // font.
    gc.SetFont(font, colour);
    double w = 0, h = 0;
    gc.GetTextExtent(text, &w, &h);
    gc.DrawText(text, cx - w / 2, cy - h / 2);
}

const wxColour kGold(236, 190, 48);
const wxColour kGoldLight(255, 236, 150);
const wxColour kGoldDark(160, 112, 0);

void Coin(wxGraphicsContext& gc, double cx, double cy, double r, const wxString& symbol)
{
    gc.SetPen(wxPen(kGoldDark, std::max(1.0, r / 18)));
    // The highlight sits up and to the left, 0.5 r from the coin's centre. The farthest rim point
    // is then 1.5 r away, so a gradient radius of 1.6 r spans the whole disc.
    gc.SetBrush(gc.CreateRadialGradientBrush(cx - r * 0.3, cy - r * 0.4, cx - r * 0.3, cy - r * 0.4, r * 1.6,
                                             kGoldLight, kGold));
    gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(wxPen(wxColour(200, 150, 20), std::max(1.0, r / 30)));
    gc.DrawEllipse(cx - r * 0.78, cy - r * 0.78, r * 1.56, r * 1.56);
    if (!symbol.empty())
        CentredText(gc, symbol, cx, cy, PixelFont(r * 0.9, true), kGoldDark);
}

void Banknote(wxGraphicsContext& gc, double x, double y, double w, double h)
{
    gc.SetPen(wxPen(wxColour(40, 110, 50), 1.5));
    gc.SetBrush(gc.CreateLinearGradientBrush(x, y, x, y + h, wxColour(200, 236, 190), wxColour(110, 180, 110)));
    gc.DrawRoundedRectangle(x, y, w, h, h * 0.06);
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.SetPen(wxPen(wxColour(60, 130, 70), 1));
    gc.DrawRoundedRectangle(x + h * 0.08, y + h * 0.08, w - h * 0.16, h * 0.84, h * 0.04);
    gc.SetBrush(wxBrush(wxColour(235, 248, 230)));
    // The portrait is placed by the width but sized by the height, which keeps it round. It stays
    // inside the inner frame while w is above about 1.62 h; the callers' 124 x 60 and 150 x 72 are
    // both a little over 2 h.
    gc.DrawEllipse(x + w * 0.58, y + h * 0.2, h * 0.6, h * 0.6);
    gc.SetBrush(wxBrush(wxColour(60, 130, 70)));
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.DrawEllipse(x + w * 0.58 + h * 0.2, y + h * 0.28, h * 0.2, h * 0.2);
    gc.DrawEllipse(x + w * 0.58 + h * 0.12, y + h * 0.48, h * 0.36, h * 0.3);
    CentredText(gc, wxS("100"), x + w * 0.26, y + h * 0.5, PixelFont(h * 0.32, true), wxColour(30, 90, 40));
}

void PerforatedStamp(wxGraphicsContext& gc, double x, double y, double w, double h)
{
    gc.SetPen(wxPen(wxColour(170, 170, 170), 1));
    gc.SetBrush(*wxWHITE_BRUSH);
    gc.DrawRectangle(x, y, w, h);
    // The perforation: white bites out of the edges.
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(*wxWHITE_BRUSH);
    const double step = w / 9;
    // Dots centred on the edge interrupt the grey outline. Starting half a step in, nine fit
    // across at any width, because the step is w / 9.
    for (double px = x + step / 2; px < x + w; px += step) {
        gc.DrawEllipse(px - step * 0.22, y - step * 0.22, step * 0.44, step * 0.44);
        gc.DrawEllipse(px - step * 0.22, y + h - step * 0.22, step * 0.44, step * 0.44);
    }
    // The height need not be a whole number of steps: 92 / 8.67 is about 10.6, which gives 11
    // dots, the last 1 pixel above the lower corner.
    for (double py = y + step / 2; py < y + h; py += step) {
        gc.DrawEllipse(x - step * 0.22, py - step * 0.22, step * 0.44, step * 0.44);
        gc.DrawEllipse(x + w - step * 0.22, py - step * 0.22, step * 0.44, step * 0.44);
    }
    const double m = w * 0.12;
    gc.SetBrush(gc.CreateLinearGradientBrush(x, y + m, x, y + h - m, wxColour(140, 190, 240), wxColour(250, 220, 160)));
    gc.DrawRectangle(x + m, y + m, w - 2 * m, h - 2 * m);
    gc.SetBrush(wxBrush(wxColour(200, 60, 50)));
    gc.DrawEllipse(x + w * 0.55, y + h * 0.22, w * 0.2, w * 0.2);
    wxGraphicsPath hill = gc.CreatePath();
    hill.MoveToPoint(x + m, y + h - m);
    hill.AddLineToPoint(x + w * 0.4, y + h * 0.45);
    hill.AddLineToPoint(x + w - m, y + h - m);
    hill.CloseSubpath();
    gc.SetBrush(wxBrush(wxColour(70, 130, 80)));
    gc.DrawPath(hill);
    CentredText(gc, wxS("25"), x + w * 0.28, y + h * 0.28, PixelFont(w * 0.16, true), wxColour(120, 30, 30));
}

void PaintKind(wxGraphicsContext& gc, int kind)
{
    // Only the tilted banknote is placed through s; the other coordinates are literals for a 150 x
    // 150 square and would not follow a change of kKindPictureSize.
    const double s = kKindPictureSize;
    switch (kind) {
    case kKindCoin:
        Coin(gc, 60, 62, 42, wxS("1"));
        Coin(gc, 95, 95, 40, wxS("5"));
        break;
    case kKindBanknote:
        // With the origin moved to the centre, the note turns about that point, by roughly 10
        // degrees anticlockwise. The state is restored so that the second note lies straight, over
        // the first.
        gc.PushState();
        gc.Translate(s / 2, s / 2);
        gc.Rotate(-0.18);
        Banknote(gc, -62, -48, 124, 60);
        gc.PopState();
        Banknote(gc, 13, 62, 124, 60);
        break;
    case kKindPoster: {
        gc.SetPen(wxPen(wxColour(120, 120, 120), 1));
        gc.SetBrush(gc.CreateLinearGradientBrush(0, 20, 0, 140, wxColour(250, 200, 90), wxColour(220, 90, 60)));
        gc.DrawRectangle(30, 14, 90, 124);
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(wxColour(255, 245, 200)));
        gc.DrawEllipse(58, 34, 34, 34);
        wxGraphicsPath land = gc.CreatePath();
        land.MoveToPoint(30, 112);
        land.AddLineToPoint(62, 78);
        land.AddLineToPoint(84, 98);
        land.AddLineToPoint(100, 86);
        land.AddLineToPoint(120, 108);
        land.AddLineToPoint(120, 138);
        land.AddLineToPoint(30, 138);
        land.CloseSubpath();
        gc.SetBrush(wxBrush(wxColour(90, 60, 90)));
        gc.DrawPath(land);
        gc.SetBrush(wxBrush(wxColour(200, 40, 40)));
        gc.DrawEllipse(70, 8, 10, 10);
        break;
    }
    case kKindStamp:
        PerforatedStamp(gc, 16, 20, 78, 92);
        PerforatedStamp(gc, 58, 46, 78, 92);
        break;
    case kKindBook: {
        gc.SetPen(wxPen(wxColour(90, 20, 20), 1.5));
        gc.SetBrush(wxBrush(wxColour(245, 240, 225)));
        // The pages go first and the cover hides most of them, leaving 10 pixels showing at the
        // right (114 to 124) and 4 below (128 to 132).
        gc.DrawRectangle(40, 24, 84, 108);
        gc.SetBrush(gc.CreateLinearGradientBrush(28, 0, 116, 0, wxColour(150, 30, 30), wxColour(200, 60, 50)));
        gc.DrawRoundedRectangle(28, 18, 86, 110, 4);
        gc.SetBrush(wxBrush(wxColour(120, 20, 20)));
        gc.DrawRectangle(28, 18, 12, 110);
        gc.SetPen(wxPen(kGold, 2));
        gc.StrokeLine(52, 44, 102, 44);
        gc.StrokeLine(52, 100, 102, 100);
        // The letter is centred on the cover beside the spine, (40 + 114) / 2 = 77, and midway
        // between the gold lines at 44 and 100.
        CentredText(gc, wxS("A"), 77, 72, PixelFont(30, true, true), kGold);
        break;
    }
    case kKindDisc: {
        const double cx = 75, cy = 75, r = 58;
        gc.SetPen(wxPen(wxColour(110, 110, 130), 1.5));
        gc.SetBrush(gc.CreateLinearGradientBrush(cx - r, cy - r, cx + r, cy + r, wxColour(240, 240, 255),
                                                 wxColour(140, 150, 200)));
        gc.DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
        // A second gradient runs along the other diagonal with an alpha of 90, so the base colours
        // show through and the disc seems to shimmer.
        gc.SetBrush(gc.CreateLinearGradientBrush(cx + r, cy - r, cx - r, cy + r, wxColour(255, 200, 230, 90),
                                                 wxColour(160, 255, 220, 90)));
        gc.DrawEllipse(cx - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8);
        gc.SetBrush(wxBrush(wxColour(235, 235, 245)));
        gc.DrawEllipse(cx - r * 0.3, cy - r * 0.3, r * 0.6, r * 0.6);
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawEllipse(cx - r * 0.1, cy - r * 0.1, r * 0.2, r * 0.2);
        break;
    }
    case kKindMovie: { // a clapperboard over a strip of film
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(wxColour(50, 50, 60)));
        gc.DrawRectangle(10, 100, 130, 38);
        gc.SetBrush(*wxWHITE_BRUSH);
        for (double hx = 14; hx < 136; hx += 14) {
            gc.DrawRectangle(hx, 103, 7, 5);
            gc.DrawRectangle(hx, 130, 7, 5);
        }
        gc.SetBrush(wxBrush(wxColour(120, 170, 230)));
        gc.DrawRectangle(18, 111, 34, 16);
        gc.DrawRectangle(58, 111, 34, 16);
        gc.DrawRectangle(98, 111, 34, 16);
        gc.SetBrush(wxBrush(wxColour(35, 35, 40)));
        gc.DrawRectangle(30, 52, 90, 44);
        gc.PushState();
        // The origin becomes the hinge at the slate's upper left, so the negative turn lifts the
        // bar's right end. The bar and its stripes lie above the hinge, at y from -16 to 0.
        gc.Translate(30, 50);
        gc.Rotate(-0.35);
        gc.DrawRectangle(0, -16, 90, 16);
        gc.SetBrush(*wxWHITE_BRUSH);
        for (int i = 0; i < 4; ++i) {
            wxGraphicsPath bar = gc.CreatePath();
            bar.MoveToPoint(8 + i * 22, -16);
            bar.AddLineToPoint(18 + i * 22, -16);
            bar.AddLineToPoint(10 + i * 22, 0);
            bar.AddLineToPoint(0 + i * 22, 0);
            bar.CloseSubpath();
            gc.DrawPath(bar);
        }
        gc.PopState();
        gc.SetPen(wxPen(*wxWHITE, 1));
        gc.StrokeLine(38, 72, 112, 72);
        break;
    }
    case kKindMedal: {
        wxGraphicsPath ribbon = gc.CreatePath();
        ribbon.MoveToPoint(48, 8);
        ribbon.AddLineToPoint(102, 8);
        ribbon.AddLineToPoint(88, 70);
        ribbon.AddLineToPoint(62, 70);
        ribbon.CloseSubpath();
        gc.SetPen(wxPen(wxColour(20, 40, 110), 1));
        gc.SetBrush(gc.CreateLinearGradientBrush(48, 0, 102, 0, wxColour(40, 80, 180), wxColour(200, 40, 40)));
        gc.DrawPath(ribbon);
        // Drawn after the ribbon, whose end at 70 disappears behind the coin's top at 58. The
        // empty symbol leaves the middle free for the star.
        Coin(gc, 75, 98, 40, wxString());
        wxGraphicsPath star = gc.CreatePath();
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart alternate between radius 24 and 10, starting straight
            // up because y grows downwards: i = 0 gives (75, 74), i = 1 about (80.9, 89.9).
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 == 0 ? 24 : 10;
            const double px = 75 + r * std::cos(angle), py = 98 + r * std::sin(angle);
            if (i == 0)
                star.MoveToPoint(px, py);
            else
                star.AddLineToPoint(px, py);
        }
        star.CloseSubpath();
        gc.SetPen(wxPen(kGoldDark, 1));
        gc.SetBrush(wxBrush(wxColour(250, 215, 90)));
        gc.DrawPath(star);
        break;
    }
    case kKindCustom: { // an open box of odd things
        gc.SetPen(wxPen(wxColour(120, 80, 30), 1.5));
        gc.SetBrush(gc.CreateLinearGradientBrush(0, 60, 0, 140, wxColour(230, 190, 130), wxColour(190, 140, 70)));
        gc.DrawRectangle(22, 70, 106, 66);
        Coin(gc, 56, 58, 20, wxString());
        gc.SetBrush(wxBrush(wxColour(120, 170, 230)));
        gc.SetPen(wxPen(wxColour(40, 80, 140), 1.5));
        gc.DrawRoundedRectangle(76, 30, 36, 46, 3);
        gc.SetPen(wxPen(wxColour(120, 80, 30), 1.5));
        gc.SetBrush(wxBrush(wxColour(240, 205, 150)));
        // The rim comes last and covers y from 64 to 82, hiding the coin's bottom at 78 and the
        // card's at 76, so both seem to stand in the box.
        gc.DrawRectangle(16, 64, 118, 18);
        CentredText(gc, wxS("?"), 75, 110, PixelFont(34, true), wxColour(120, 80, 30));
        break;
    }
    default:
        break;
    }
}

} // namespace

wxBitmap DrawSplashPicture()
{
    return Paint(kSplashWidth, kSplashHeight, wxColour(20, 40, 80), true, [](wxGraphicsContext& gc) {
        const double w = kSplashWidth, h = kSplashHeight;
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(gc.CreateLinearGradientBrush(0, 0, w, h, wxColour(18, 42, 92), wxColour(40, 120, 140)));
        gc.DrawRectangle(0, 0, w, h);
        // A soft light behind the collection.
        gc.SetBrush(gc.CreateRadialGradientBrush(w * 0.72, h * 0.45, w * 0.72, h * 0.45, h * 0.6,
                                                 wxColour(255, 255, 255, 70), wxColour(255, 255, 255, 0)));
        gc.DrawRectangle(0, 0, w, h);

        gc.PushState();
        gc.Translate(w * 0.62, h * 0.2);
        gc.Rotate(0.12);
        Banknote(gc, 0, 0, 150, 72);
        gc.PopState();
        PerforatedStamp(gc, w * 0.55, h * 0.5, 66, 78);
        Coin(gc, w * 0.83, h * 0.62, 44, wxS("1"));
        Coin(gc, w * 0.71, h * 0.76, 30, wxS("5"));

        gc.SetFont(PixelFont(64, true), *wxWHITE);
        gc.DrawText(wxS("Vandrel"), 34, 90);
        gc.SetFont(PixelFont(20, false, true), wxColour(210, 230, 245));
        gc.DrawText(wxS("The collector's catalogue"), 38, 172);
        gc.SetPen(wxPen(kGold, 3));
        gc.StrokeLine(38, 164, 250, 164);

        gc.SetPen(wxPen(wxColour(255, 255, 255, 90), 1));
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        // A one pixel line is centred on its path, so the half pixel offset puts the frame exactly
        // on the outermost pixels instead of spreading it over two.
        gc.DrawRectangle(0.5, 0.5, w - 1, h - 1);
    });
}

wxBitmap DrawCollectionKindPicture(int kind)
{
    // Without this check an unlisted kind would come back as a valid but blank white picture,
    // since PaintKind draws nothing for it.
    if (kind < kKindCoin || kind > kKindCustom)
        return wxBitmap();
    return Paint(kKindPictureSize, kKindPictureSize, *wxWHITE, true,
                 [kind](wxGraphicsContext& gc) { PaintKind(gc, kind); });
}

wxBitmap DrawPasswordStrip(int width, int height)
{
    return Paint(width, height, wxColour(30, 60, 110), true, [width, height](wxGraphicsContext& gc) {
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(gc.CreateLinearGradientBrush(0, 0, width, 0, wxColour(30, 60, 110), wxColour(90, 150, 200)));
        gc.DrawRectangle(0, 0, width, height);
        // A padlock at the left end.
        const double s = height * 0.7, x = height * 0.35, y = height * 0.15;
        // The lock scales with the strip's height alone: 40 gives s = 28, x = 14 and y = 6. The
        // lower bound on the line width takes over once s drops below 18.
        gc.SetPen(wxPen(wxColour(230, 230, 230), std::max(2.0, s / 9)));
        gc.SetBrush(*wxTRANSPARENT_BRUSH);
        // The shackle is a full ellipse; the body, painted later from 0.4 s down, covers its lower
        // part and leaves an arch.
        gc.DrawEllipse(x + s * 0.2, y, s * 0.6, s * 0.7);
        gc.SetPen(wxPen(kGoldDark, 1));
        gc.SetBrush(gc.CreateLinearGradientBrush(0, y + s * 0.4, 0, y + s, kGoldLight, kGold));
        gc.DrawRoundedRectangle(x, y + s * 0.4, s, s * 0.6, s * 0.08);
        gc.SetBrush(wxBrush(kGoldDark));
        gc.DrawEllipse(x + s * 0.42, y + s * 0.58, s * 0.16, s * 0.16);
    });
}

wxBitmap DrawPlaySoundPicture(bool hover)
{
    // With opaque false the black is only the colour beneath a zero alpha, so just the triangle
    // shows.
    return Paint(16, 16, *wxBLACK, false, [hover](wxGraphicsContext& gc) {
        wxGraphicsPath triangle = gc.CreatePath();
        triangle.MoveToPoint(4, 2.5);
        triangle.AddLineToPoint(13.5, 8);
        triangle.AddLineToPoint(4, 13.5);
        triangle.CloseSubpath();
        gc.SetPen(wxPen(wxColour(20, 90, 30), 1));
        gc.SetBrush(wxBrush(hover ? wxColour(80, 210, 90) : wxColour(40, 160, 60)));
        gc.DrawPath(triangle);
    });
}

} // namespace vr
