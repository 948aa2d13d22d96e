#pragma once
// What the appearances the merge draws for comments share: the comment's
// colours, border and opacity as readers take them, and the form that
// holds the drawing. Each drawing is made in the page's own space, its
// form's bounding box the box of what it draws: readers draw a comment at
// its own points (QuadPoints, /L, /Vertices, /InkList), whatever its
// rectangle says, and writers leave rectangles empty or a point wide.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>
#include <optional>
#include <string>
#include <vector>

class QPDF;

struct PdfPoint {
    double x = 0, y = 0;
};

// A colour as an annotation gives it: 1 component grey, 3 RGB, 4 CMYK;
// none when the array is empty (transparent) or not a colour.
struct PdfColour {
    std::vector<double> components;
    std::string fill() const;    // e.g. "1 0 0 rg"
    std::string stroke() const;  // e.g. "1 0 0 RG"
};

std::optional<PdfColour> pdfColourOf(QPDFObjectHandle array);
// The annotation's /C, or `fallback` when it has none at all; none when it
// is empty.
std::optional<PdfColour> annotationColour(QPDFObjectHandle annotation, const std::optional<PdfColour>& fallback);

// The border's width (the border style's /W, else the /Border array's
// third item, else 1) and, for a dashed border, the dash operator.
double annotationBorderWidth(QPDFObjectHandle annotation);
std::string annotationDash(QPDFObjectHandle annotation);

// The numbers of an array, as many as it holds up to `most`; an item that
// is not a number ends them.
std::vector<double> pdfNumbers(QPDFObjectHandle array, size_t most);

std::string pdfPointText(PdfPoint p);

// The box around the points added to it, grown by what is drawn along
// them; none while it holds no point.
class PdfBox {
public:
    void add(PdfPoint p);
    void add(const QPDFObjectHandle::Rectangle& r);
    // Wider by `by` on every side.
    void grow(double by);
    // With an area: a point or a straight line grows by half a point, the
    // box is bounded to where a page can be.
    std::optional<QPDFObjectHandle::Rectangle> rect() const;

private:
    bool _empty = true;
    double _llx = 0, _lly = 0, _urx = 0, _ury = 0;
};

// The annotation's rectangle with its corners in order; none when it has
// no area.
std::optional<QPDFObjectHandle::Rectangle> annotationRect(QPDFObjectHandle annotation);

// A form in `pdf` of `content`, drawn in the page's space within `rect`,
// through the annotation's opacity (/CA) and with `blend` ("/Multiply"
// for a highlight) when it is not empty.
QPDFObjectHandle annotationForm(QPDF& pdf, QPDFObjectHandle annotation, const QPDFObjectHandle::Rectangle& rect,
                                const std::string& content, const std::string& blend = {});

// What a default appearance string (/DA) sets: the font's resource name
// (with its slash), the size (0: fit the text to its box) and the colour
// of the text; empty, 0 and none where it sets none.
struct PdfDefaultAppearance {
    std::string font;
    double size = 0;
    std::optional<PdfColour> colour;
};
PdfDefaultAppearance pdfDefaultAppearance(const std::string& appearance);

// Helvetica's advance of the Latin-1 character `c`, in thousandths of the
// size; the letters past ASCII take a common lower-case width.
double helveticaWidth(char32_t c);
