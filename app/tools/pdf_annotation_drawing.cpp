/*
 * Turns the entries of a PDF annotation dictionary into the text and objects that draw it. The
 * readers take colour, border width, dash pattern, rectangle and default appearance from untidy
 * input, replacing or dropping bad values so that only finite numbers reach the drawing. PdfBox
 * gathers the extent of what is drawn, and its rectangle or the annotation's own can serve as the
 * bounds for annotationForm, which wraps finished content operators in a form XObject. The
 * functions keep no state between calls; only a PdfBox accumulates, so its points have to be added
 * before it is grown or read.
 */
#include "tools/pdf_annotation_drawing.h"

#include "tools/pdf_number.h"

#include <qpdf/QPDF.hh>
#include <algorithm>
#include <cmath>
#include <sstream>

// The operator follows from the component count: 1 is grey, 3 is RGB, and the rest is taken for
// CMYK. pdfColourOf lets through only 1, 3 or 4, which a colour built by hand must keep to as
// well.
std::string PdfColour::fill() const {
    std::string out;
    for (double c : components) out += pdfNumber(c) + " ";
    return out + (components.size() == 1 ? "g" : components.size() == 3 ? "rg" : "k");
}

std::string PdfColour::stroke() const {
    std::string out;
    for (double c : components) out += pdfNumber(c) + " ";
    return out + (components.size() == 1 ? "G" : components.size() == 3 ? "RG" : "K");
}

// One entry that is not a number rejects the whole colour, while a number out of range is pulled
// into 0 to 1: [2 0 -1] becomes 1, 0, 0.
std::optional<PdfColour> pdfColourOf(QPDFObjectHandle array) {
    if (!array.isArray()) return std::nullopt;
    const int n = array.getArrayNItems();
    if (n != 1 && n != 3 && n != 4) return std::nullopt;
    PdfColour colour;
    for (int i = 0; i < n; ++i) {
        QPDFObjectHandle item = array.getArrayItem(i);
        if (!item.isNumber()) return std::nullopt;
        const double value = item.getNumericValue();
        colour.components.push_back(std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0);
    }
    return colour;
}

// The fallback stands in only for a missing /C or one that is no array. An empty array means "no
// colour" in PDF, so it gives none, as does a malformed one.
std::optional<PdfColour> annotationColour(QPDFObjectHandle annotation, const std::optional<PdfColour>& fallback) {
    QPDFObjectHandle colour = annotation.getKey("/C");
    if (!colour.isArray()) return fallback;
    return pdfColourOf(colour);
}

// A /BS dictionary overrides /Border entirely: without a /W of its own the width stays 1, even if
// /Border names another. A negative width becomes 0.
double annotationBorderWidth(QPDFObjectHandle annotation) {
    double width = 1;
    QPDFObjectHandle style = annotation.getKey("/BS");
    QPDFObjectHandle border = annotation.getKey("/Border");
    if (style.isDictionary()) {
        if (style.getKey("/W").isNumber()) width = style.getKey("/W").getNumericValue();
    } else if (border.isArray() && border.getArrayNItems() >= 3 && border.getArrayItem(2).isNumber()) {
        width = border.getArrayItem(2).getNumericValue();
    }
    // A border wider than a page draws nothing a reader would show.
    return std::isfinite(width) ? std::clamp(width, 0.0, 1000.0) : 1.0;
}

// Gives the complete dash operator, or an empty string for a solid line. A /BS dictionary decides
// alone here too, and one of style /D without an array gets dashes of 3: "[3 " has its last blank
// turned into the bracket, giving "[3] 0 d".
std::string annotationDash(QPDFObjectHandle annotation) {
    QPDFObjectHandle style = annotation.getKey("/BS");
    std::vector<double> dashes;
    if (style.isDictionary()) {
        if (!style.getKey("/S").isNameAndEquals("/D")) return {};
        dashes = style.getKey("/D").isArray() ? pdfNumbers(style.getKey("/D"), 16) : std::vector<double>{3};
    } else if (QPDFObjectHandle border = annotation.getKey("/Border");
               border.isArray() && border.getArrayNItems() >= 4) {
        dashes = pdfNumbers(border.getArrayItem(3), 16);
    }
    // A pattern of nothing but gaps, or of no length, is drawn solid.
    double length = 0;
    for (double d : dashes) {
        // One negative length makes the line solid, since PDF does not allow it in a dash array.
        if (!(d >= 0)) return {};
        length += d;
    }
    if (dashes.empty() || !(length > 0)) return {};
    std::string out = "[";
    for (double d : dashes) out += pdfNumber(d) + " ";
    out.back() = ']';
    return out + " 0 d\n";
}

// Reads at most `most` numbers and stops at the first entry that is none, so [1 2 /X 4] gives 1
// and 2; callers must check the size. A non-finite value becomes 0 rather than being skipped,
// which keeps the later numbers in their places.
std::vector<double> pdfNumbers(QPDFObjectHandle array, size_t most) {
    std::vector<double> numbers;
    if (!array.isArray()) return numbers;
    const size_t n = std::min(size_t(array.getArrayNItems()), most);
    numbers.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        QPDFObjectHandle item = array.getArrayItem(int(i));
        if (!item.isNumber()) break;
        const double value = item.getNumericValue();
        numbers.push_back(std::isfinite(value) ? value : 0.0);
    }
    return numbers;
}

std::string pdfPointText(PdfPoint p) { return pdfNumber(p.x) + " " + pdfNumber(p.y); }

namespace {

// Farther out than any page reaches (a page is at most 14 400 points wide
// and may sit anywhere its box says); past it a box's width overflows.
constexpr double kFarthest = 1e7;

}

void PdfBox::add(PdfPoint p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // The first point sets both corners; otherwise the box would stretch to whatever the corners
    // held before.
    if (_empty) {
        _llx = _urx = p.x;
        _lly = _ury = p.y;
        _empty = false;
        return;
    }
    _llx = std::min(_llx, p.x);
    _lly = std::min(_lly, p.y);
    _urx = std::max(_urx, p.x);
    _ury = std::max(_ury, p.y);
}

void PdfBox::add(const QPDFObjectHandle::Rectangle& r) {
    add(PdfPoint{r.llx, r.lly});
    add(PdfPoint{r.urx, r.ury});
}

// An empty box stays empty, so growing before the first point has no effect. Line widths are to be
// added after the points.
void PdfBox::grow(double by) {
    if (_empty || !(by > 0) || !std::isfinite(by)) return;
    _llx -= by;
    _lly -= by;
    _urx += by;
    _ury += by;
}

// A side shorter than half a point is widened by half a point each way, so that a flat line still
// has an area: a horizontal line at y = 100 gives 99.5 to 100.5. Clamping comes first, as it can
// itself collapse a box that lies wholly beyond the limit.
std::optional<QPDFObjectHandle::Rectangle> PdfBox::rect() const {
    if (_empty) return std::nullopt;
    const double least = 0.5;
    double llx = std::clamp(_llx, -kFarthest, kFarthest), urx = std::clamp(_urx, -kFarthest, kFarthest);
    double lly = std::clamp(_lly, -kFarthest, kFarthest), ury = std::clamp(_ury, -kFarthest, kFarthest);
    if (!(urx - llx >= least)) {
        llx -= least;
        urx += least;
    }
    if (!(ury - lly >= least)) {
        lly -= least;
        ury += least;
    }
    return QPDFObjectHandle::Rectangle(llx, lly, urx, ury);
}

std::optional<QPDFObjectHandle::Rectangle> annotationRect(QPDFObjectHandle annotation) {
    QPDFObjectHandle rect = annotation.getKey("/Rect");
    if (!rect.isRectangle()) return std::nullopt;
    const QPDFObjectHandle::Rectangle r = rect.getArrayAsRectangle();
    const QPDFObjectHandle::Rectangle sorted(std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::max(r.llx, r.urx),
                                             std::max(r.lly, r.ury));
    // Written as a negation so that a NaN corner is refused along with a rectangle of no width or
    // height.
    if (!(sorted.urx > sorted.llx && sorted.ury > sorted.lly)) return std::nullopt;
    return sorted;
}

// The form has no /Matrix, so `content` is drawn in the same coordinates as `rect`, and what lies
// outside `rect` is clipped. `content` must end in white space, because the closing Q follows it
// directly. `blend` is a PDF name with its slash, such as "/Multiply", or empty. The resources
// hold at most the graphics state: content that shows text needs its font added to them by the
// caller.
QPDFObjectHandle annotationForm(QPDF& pdf, QPDFObjectHandle annotation, const QPDFObjectHandle::Rectangle& rect,
                                const std::string& content, const std::string& blend) {
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    std::string drawing = content;
    QPDFObjectHandle opacity = annotation.getKey("/CA");
    const double alpha = opacity.isNumber() && std::isfinite(opacity.getNumericValue())
                             ? std::clamp(opacity.getNumericValue(), 0.0, 1.0)
                             : 1.0;
    if (alpha < 1 || !blend.empty()) {
        QPDFObjectHandle state = QPDFObjectHandle::newDictionary();
        state.replaceKey("/Type", QPDFObjectHandle::newName("/ExtGState"));
        state.replaceKey("/CA", QPDFObjectHandle::newReal(pdfNumber(alpha)));
        // /CA applies to strokes and /ca to fills; both are set so that outline and interior fade
        // alike.
        state.replaceKey("/ca", QPDFObjectHandle::newReal(pdfNumber(alpha)));
        if (!blend.empty()) state.replaceKey("/BM", QPDFObjectHandle::newName(blend));
        QPDFObjectHandle states = QPDFObjectHandle::newDictionary();
        states.replaceKey("/GS0", state);
        resources.replaceKey("/ExtGState", states);
        drawing = "/GS0 gs\n" + drawing;
    }
    QPDFObjectHandle form = QPDFObjectHandle::newStream(&pdf, "q\n" + drawing + "Q\n");
    QPDFObjectHandle dict = form.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dict.replaceKey("/BBox", QPDFObjectHandle::newFromRectangle(rect));
    dict.replaceKey("/Resources", resources);
    return form;
}

// Splits the string at white space and looks back from each operator to its operands; the last
// valid one of a kind wins. In "0 0 1 rg /Helv 12 Tf" the rg at index 3 takes tokens 0 to 2 as
// blue, and the Tf at index 6 takes "/Helv", slash kept, and 12.
PdfDefaultAppearance pdfDefaultAppearance(const std::string& appearance) {
    PdfDefaultAppearance look;
    std::vector<std::string> tokens;
    std::string token;
    for (char c : appearance) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0') {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty()) tokens.push_back(token);
    auto number = [](const std::string& text, double& value) {
        // Read in the C locale, whatever the program's is.
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        in >> value;
        // Reaching the end of the text means the whole token was a number: "12pt" is refused.
        return !in.fail() && in.eof() && std::isfinite(value);
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& op = tokens[i];
        if (op == "Tf" && i >= 2) {
            double size = 0;
            if (tokens[i - 2].size() > 1 && tokens[i - 2][0] == '/' && number(tokens[i - 1], size)) {
                look.font = tokens[i - 2];
                // A size that is negative or 1000 and up becomes 0, the value that PDF form fields
                // use for automatic sizing.
                look.size = size > 0 && size < 1000 ? size : 0;
            }
            continue;
        }
        const size_t operands = op == "g" ? 1 : op == "rg" ? 3 : op == "k" ? 4 : 0;
        // Too few tokens before the operator would make the unsigned `i - operands` wrap round.
        if (operands == 0 || i < operands) continue;
        PdfColour colour;
        bool ok = true;
        for (size_t j = i - operands; j < i && ok; ++j) {
            double value = 0;
            ok = number(tokens[j], value);
            colour.components.push_back(std::clamp(value, 0.0, 1.0));
        }
        // A colour with a bad operand is dropped whole, leaving the one found earlier.
        if (ok) look.colour = colour;
    }
    return look;
}

namespace {

// Helvetica's advance widths from the space to the tilde.
constexpr short kHelveticaWidths[] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
constexpr double kOtherLatinWidth = 556;

}

// In thousandths of the font size: "A" is entry 33, 667, so at 12 points it advances about 8
// points. Outside printable ASCII the result is only an estimate.
double helveticaWidth(char32_t c) {
    if (c >= 0x20 && c <= 0x7e) return kHelveticaWidths[c - 0x20];
    return kOtherLatinWidth;
}
