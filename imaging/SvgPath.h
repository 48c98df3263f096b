#pragma once
// What the map parser is built from: its error, the styled paths it collects (one vertex
// storage, a record per path, an attribute stack), the tokenizer of path data, and the readers
// of numbers, colours and transform lists. Only the small SVG subset the maps use is read.
#include <agg_color_rgba.h>
#include <agg_path_storage.h>
#include <agg_trans_affine.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

// Any fault in a map document: the parse stops at once and the message goes to the user.
class CSvgError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// printf-style message, cut to 4095 characters.
[[noreturn]] void ThrowSvgError(const char* format, ...) __attribute__((format(printf, 1, 2)));

enum class SvgLineJoin : uint8_t { Miter = 0, Round = 2, Bevel = 3 };
enum class SvgLineCap : uint8_t { Butt = 0, Square = 1, Round = 2 };

// The look of one path, and what the attribute stack holds.
struct CSvgPathAttributes
{
    unsigned index = 0; // start of the path in the vertex storage
    agg::rgba8 fillColor{0, 0, 0, 255};
    agg::rgba8 strokeColor{0, 0, 0, 255};
    bool fill = true;
    bool stroke = false;
    bool evenOdd = false; // nothing sets it: fills use the non-zero rule
    SvgLineJoin lineJoin = SvgLineJoin::Miter;
    SvgLineCap lineCap = SvgLineCap::Butt;
    double miterLimit = 4.0;
    double strokeWidth = 1.0;
    agg::trans_affine transform;
};

// Every path of a document in one vertex storage, with their looks.
class CSvgPathRenderer
{
public:
    agg::path_storage& Storage() { return m_storage; }
    const agg::path_storage& Storage() const { return m_storage; }
    const std::vector<CSvgPathAttributes>& Paths() const { return m_paths; }

    void BeginPath();
    void EndPath();
    void PushAttributes();
    void PopAttributes();
    CSvgPathAttributes& CurrentAttributes();

    void MoveTo(double x, double y, bool relative);
    void LineTo(double x, double y, bool relative);
    void HorizontalLineTo(double x, bool relative);
    void VerticalLineTo(double y, bool relative);
    void Curve3(double x1, double y1, double x, double y, bool relative);
    void SmoothCurve3(double x, double y, bool relative);
    void Curve4(double x1, double y1, double x2, double y2, double x, double y, bool relative);
    void SmoothCurve4(double x2, double y2, double x, double y, bool relative);
    void ClosePolygon();

    // The single presentation attributes; colours keep the alpha they were read with.
    void SetFill(const agg::rgba8& colour);
    void SetFillNone();
    void SetStroke(const agg::rgba8& colour);
    void SetStrokeNone();
    void SetStrokeWidth(double width);
    void SetFillOpacity(double opacity);
    void SetStrokeOpacity(double opacity);
    void SetLineJoin(SvgLineJoin join);
    void SetLineCap(SvgLineCap cap);
    void SetMiterLimit(double limit);
    agg::trans_affine& CurrentTransform() { return CurrentAttributes().transform; }

    // Turns every polygon counter-clockwise, so with the non-zero rule inner rings fill.
    void ArrangeOrientations();

private:
    // The point of the last stored command, whatever it is; false when nothing is stored.
    bool LastStoredPoint(double& x, double& y) const;

    agg::path_storage m_storage;
    std::vector<CSvgPathAttributes> m_paths;
    std::vector<CSvgPathAttributes> m_stack;
};

// Splits path data (and the points of polylines) into a command letter and a number at a time.
class CSvgPathTokenizer
{
public:
    void SetText(std::string_view text);
    // The next token; false at the end of the text. Throws on a character that has no place.
    bool Next();
    // The next number, which must still belong to `command`.
    double NextNumber(char command);
    char LastCommand() const { return m_lastCommand; }
    double LastNumber() const { return m_lastNumber; }

private:
    void ReadNumber();

    std::string_view m_text;
    size_t m_pos = 0;
    char m_lastCommand = 0;
    double m_lastNumber = 0.0;
};

// A decimal number at the start of the text after leading blanks ("2px" reads 2, no digits 0);
// no hexadecimal, infinity or NaN forms. `used` gets the characters read, blanks included.
double ReadSvgNumber(std::string_view text, size_t* used = nullptr);
// "#" and hexadecimal digits (not expanded: "#abc" is 0, 10, 188), else a colour keyword
// (case-sensitive). Throws on an unknown name.
agg::rgba8 ParseSvgColor(std::string_view text);
// The number of colour keywords the parser knows and the i-th of them, in their sorted order.
size_t SvgColorNameCount();
const char* SvgColorName(size_t i);
// Applies a transform list to `matrix`: each transform acts on a point before the old matrix.
void ApplySvgTransform(std::string_view text, agg::trans_affine& matrix);

} // namespace vr
