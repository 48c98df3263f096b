#pragma once
// The program's own pictures, drawn in code: the collector's toolbar buttons, the 17 x 17 strips
// of the currency, tree and quality image lists, and the program icon. Standard actions take
// the desktop's icon theme instead (wxArtProvider), with a drawn picture when it has none.
#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/iconbndl.h>

#include <functional>

class wxGraphicsContext;

namespace vr {

enum class Emblem
{
    Coin,
    Banknote,
    Disc,
    Movie,
    General,
    Currency,
    Contact,
    Country,
    Quality,
    Statistics,
    Export,
    Import,
    Document,
    Attachment, // a sheet held by a paper clip: a file kept in the document
    FileLink,   // a sheet with an arrow: a link to a file outside
};

enum class Badge
{
    None,
    Add,
    Edit,
    Comments,
    Delete,
};

// A square picture of the emblem with the action's badge in its lower right corner.
wxBitmap DrawToolPicture(Emblem emblem, Badge badge, int size);
// The theme's picture of an art id, else the drawn emblem.
wxBitmap ThemeToolPicture(const wxArtID& id, Emblem fallback, int size);

// The pictures of the information bar (what the selected node lists) and of the summary bar's
// buttons, drawn in the 32-unit square like the toolbar's.
enum class BarPicture
{
    Collectibles,
    Countries,
    Currencies,
    Qualities,
    Gallery,
    Statistics,
    Groupings,
    SearchResults,
    Contacts,
    Open,
    Save,
    Settings,
    Help,
    Exit,
};
wxBitmap DrawBarPicture(BarPicture picture, int size);

// Strips of 17 x 17 pictures side by side, ready to be cut by an image list.
constexpr int kListImageSize = 17;
constexpr int kCurrencyImageCount = 22;   // by currency family index
constexpr int kTreeImageCount = 12;       // by the tree's image index
constexpr int kQualityImageCount = 8;     // by quality level, 0 the best
wxBitmap DrawCurrencyStrip();
wxBitmap DrawTreeStrip();
wxBitmap DrawQualityStrip();
// A 17 x 17 picture of an attachment in a tree: a file kept in the document or a link to one,
// plain or selected.
wxBitmap DrawAttachmentPicture(bool link, bool selected);
// The small downward triangle of a button that opens a menu.
wxBitmap DrawMenuArrow(int width, int height, bool hover);

wxIconBundle DrawProgramIcons();

// A transparent square picture of `size` pixels that `paint` draws on, antialiased.
wxBitmap PaintPicture(int size, const std::function<void(wxGraphicsContext&)>& paint);

} // namespace vr
