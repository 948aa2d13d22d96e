#include "tools/pdf_shape_appearance.h"

#include "tools/pdf_annotation_drawing.h"
#include "tools/pdf_number.h"

#include <qpdf/QPDF.hh>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// Past this many coordinates a comment's path is left off; a hand-drawn
// page of ink holds a few thousand.
constexpr size_t kMostCoordinates = 200000;
constexpr size_t kMostInkPaths = 10000;
// The control points' distance for a quarter of an ellipse drawn as a
// Bézier curve, as a share of its radius.
constexpr double kKappa = 0.5523;
// The sine and cosine of 30 degrees, the angle of an arrow's sides and of
// a slash from across the line.
constexpr double kSin30 = 0.5;
constexpr double kCos30 = 0.8660254;

enum class Kind { Line, Square, Circle, Polygon, PolyLine, Ink };

struct Paint {
    std::optional<PdfColour> stroke, fill;
    double width;
    // The operator that paints a path: closed or open, with what is set.
    std::string op(bool closed) const {
        if (stroke && width > 0) return fill && closed ? "b" : closed ? "s" : "S";
        return fill && closed ? "f" : "n";
    }
    bool paints(bool closed) const { return op(closed) != "n"; }
};

std::vector<PdfPoint> pointsOf(const std::vector<double>& numbers) {
    std::vector<PdfPoint> points;
    points.reserve(numbers.size() / 2);
    for (size_t i = 0; i + 2 <= numbers.size(); i += 2) points.push_back({numbers[i], numbers[i + 1]});
    return points;
}

std::string path(const std::vector<PdfPoint>& points, bool closed) {
    std::string out;
    for (size_t i = 0; i < points.size(); ++i) out += pdfPointText(points[i]) + (i == 0 ? " m " : " l ");
    if (closed) out += "h ";
    return out;
}

std::string ellipse(double cx, double cy, double rx, double ry) {
    const double kx = rx * kKappa, ky = ry * kKappa;
    auto p = [](double x, double y) { return pdfNumber(x) + " " + pdfNumber(y) + " "; };
    return p(cx + rx, cy) + "m " + p(cx + rx, cy + ky) + p(cx + kx, cy + ry) + p(cx, cy + ry) + "c " +
           p(cx - kx, cy + ry) + p(cx - rx, cy + ky) + p(cx - rx, cy) + "c " + p(cx - rx, cy - ky) +
           p(cx - kx, cy - ry) + p(cx, cy - ry) + "c " + p(cx + kx, cy - ry) + p(cx + rx, cy - ky) + p(cx + rx, cy) +
           "c h ";
}

// The ending named `name` at `tip`, where the line arrives going in the
// unit direction `d`.
std::string ending(const std::string& name, PdfPoint tip, PdfPoint d, const Paint& paint) {
    // Readers size an ending by the line's width: an arrow nine times as
    // long, the other shapes five times as wide.
    const double width = std::max(1.0, paint.width);
    const double size = 5 * width, arrow = 9 * width;
    // Across the line, to its left.
    const PdfPoint n{-d.y, d.x};
    auto at = [&](double back, double side) {
        return PdfPoint{tip.x - d.x * back + n.x * side, tip.y - d.y * back + n.y * side};
    };
    const double back = arrow * kCos30, side = arrow * kSin30;
    if (name == "/OpenArrow") return path({at(back, side), tip, at(back, -side)}, false) + paint.op(false) + "\n";
    if (name == "/ClosedArrow") return path({at(back, side), tip, at(back, -side)}, true) + paint.op(true) + "\n";
    if (name == "/ROpenArrow") return path({at(-back, side), tip, at(-back, -side)}, false) + paint.op(false) + "\n";
    if (name == "/RClosedArrow") return path({at(-back, side), tip, at(-back, -side)}, true) + paint.op(true) + "\n";
    if (name == "/Butt") return path({at(0, size / 2), at(0, -size / 2)}, false) + paint.op(false) + "\n";
    if (name == "/Slash") {
        // Turned 30 degrees from across the line.
        const double along = size / 2 * kSin30, across = size / 2 * kCos30;
        return path({at(along, across), at(-along, -across)}, false) + paint.op(false) + "\n";
    }
    if (name == "/Square")
        return path({at(size / 2, size / 2), at(-size / 2, size / 2), at(-size / 2, -size / 2), at(size / 2, -size / 2)},
                    true) +
               paint.op(true) + "\n";
    if (name == "/Diamond")
        return path({at(size / 2, 0), at(0, size / 2), at(-size / 2, 0), at(0, -size / 2)}, true) + paint.op(true) + "\n";
    if (name == "/Circle") return ellipse(tip.x, tip.y, size / 2, size / 2) + paint.op(true) + "\n";
    return {};
}

// The unit direction from `from` to `to`; none when they meet.
std::optional<PdfPoint> direction(PdfPoint from, PdfPoint to) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
    return PdfPoint{(to.x - from.x) / length, (to.y - from.y) / length};
}

// The endings a line or polyline names for its start and its end.
std::pair<std::string, std::string> endingsOf(QPDFObjectHandle annotation) {
    QPDFObjectHandle names = annotation.getKey("/LE");
    if (!names.isArray() || names.getArrayNItems() < 2) return {};
    auto nameAt = [&](int i) {
        QPDFObjectHandle name = names.getArrayItem(i);
        return name.isName() ? name.getName() : std::string();
    };
    return {nameAt(0), nameAt(1)};
}

std::string endsOf(QPDFObjectHandle annotation, PdfPoint first, PdfPoint second, PdfPoint beforeLast, PdfPoint last,
                   const Paint& paint) {
    const auto [start, end] = endingsOf(annotation);
    std::string out;
    if (const auto d = direction(second, first)) out += ending(start, first, *d, paint);
    if (const auto d = direction(beforeLast, last)) out += ending(end, last, *d, paint);
    return out;
}

double numberOr(QPDFObjectHandle value, double fallback) {
    if (!value.isNumber()) return fallback;
    const double number = value.getNumericValue();
    return std::isfinite(number) ? std::clamp(number, -1e6, 1e6) : fallback;
}

std::string line(QPDFObjectHandle annotation, const Paint& paint, PdfBox& box) {
    const std::vector<double> l = pdfNumbers(annotation.getKey("/L"), 4);
    if (l.size() != 4) return {};
    PdfPoint a{l[0], l[1]}, b{l[2], l[3]};
    const auto d = direction(a, b);
    if (!d) return {};
    std::string out;
    // Leader lines stand at the ends, across the line, their length (LL)
    // to its left for a positive one, to its right for a negative one,
    // from an offset (LLO) and past the line by their extension (LLE); the
    // line runs between them.
    const double leader = numberOr(annotation.getKey("/LL"), 0);
    if (leader != 0) {
        const double sign = leader < 0 ? -1 : 1;
        const double offset = std::max(0.0, numberOr(annotation.getKey("/LLO"), 0));
        const double extension = std::max(0.0, numberOr(annotation.getKey("/LLE"), 0));
        const PdfPoint n{-d->y * sign, d->x * sign};
        auto moved = [&](PdfPoint p, double by) { return PdfPoint{p.x + n.x * by, p.y + n.y * by}; };
        const double reach = offset + std::abs(leader);
        out += path({moved(a, offset), moved(a, reach + extension)}, false) + paint.op(false) + "\n";
        out += path({moved(b, offset), moved(b, reach + extension)}, false) + paint.op(false) + "\n";
        for (PdfPoint p : {moved(a, offset), moved(a, reach + extension), moved(b, offset), moved(b, reach + extension)})
            box.add(p);
        a = moved(a, reach);
        b = moved(b, reach);
    }
    out += path({a, b}, false) + paint.op(false) + "\n";
    box.add(a);
    box.add(b);
    return out + endsOf(annotation, a, b, a, b, paint);
}

}

QPDFObjectHandle shapeAppearance(QPDF& pdf, QPDFObjectHandle annotation) {
    QPDFObjectHandle subtype = annotation.getKey("/Subtype");
    Kind kind;
    if (subtype.isNameAndEquals("/Line")) kind = Kind::Line;
    else if (subtype.isNameAndEquals("/Square")) kind = Kind::Square;
    else if (subtype.isNameAndEquals("/Circle")) kind = Kind::Circle;
    else if (subtype.isNameAndEquals("/Polygon")) kind = Kind::Polygon;
    else if (subtype.isNameAndEquals("/PolyLine")) kind = Kind::PolyLine;
    else if (subtype.isNameAndEquals("/Ink")) kind = Kind::Ink;
    else return {};
    Paint paint{annotationColour(annotation, PdfColour{{0}}),
                kind == Kind::Ink ? std::nullopt : pdfColourOf(annotation.getKey("/IC")),
                annotationBorderWidth(annotation)};
    if (!paint.paints(true)) return {};

    std::string content = "1 J 1 j\n" + pdfNumber(paint.width) + " w\n" + annotationDash(annotation);
    if (paint.stroke) content += paint.stroke->stroke() + "\n";
    if (paint.fill) content += paint.fill->fill() + "\n";
    std::string shape;
    // What is drawn: the rectangle for a square or circle, else the points
    // the comment gives.
    PdfBox box;
    switch (kind) {
    case Kind::Line: shape = line(annotation, paint, box); break;
    case Kind::Square:
    case Kind::Circle: {
        const auto rect = annotationRect(annotation);
        if (!rect) return {};
        box.add(*rect);
        // Inside the rectangle by the differences it gives, then by half
        // the border, so that the border stays within it.
        std::vector<double> inset = pdfNumbers(annotation.getKey("/RD"), 4);
        if (inset.size() != 4) inset = {0, 0, 0, 0};
        for (double& i : inset) i = std::max(0.0, i) + paint.width / 2;
        const double llx = rect->llx + inset[0], lly = rect->lly + inset[1];
        const double urx = rect->urx - inset[2], ury = rect->ury - inset[3];
        if (!(urx > llx && ury > lly)) return {};
        shape = kind == Kind::Square ? pdfNumber(llx) + " " + pdfNumber(lly) + " " + pdfNumber(urx - llx) + " " +
                                           pdfNumber(ury - lly) + " re "
                                     : ellipse((llx + urx) / 2, (lly + ury) / 2, (urx - llx) / 2, (ury - lly) / 2);
        shape += paint.op(true) + "\n";
        break;
    }
    case Kind::Polygon:
    case Kind::PolyLine: {
        const std::vector<PdfPoint> vertices = pointsOf(pdfNumbers(annotation.getKey("/Vertices"), kMostCoordinates));
        if (vertices.size() < 2) return {};
        const bool closed = kind == Kind::Polygon;
        for (PdfPoint p : vertices) box.add(p);
        shape = path(vertices, closed) + paint.op(closed) + "\n";
        if (!closed)
            shape += endsOf(annotation, vertices[0], vertices[1], vertices[vertices.size() - 2], vertices.back(), paint);
        break;
    }
    case Kind::Ink: {
        QPDFObjectHandle paths = annotation.getKey("/InkList");
        if (!paths.isArray()) return {};
        size_t left = kMostCoordinates;
        const int count = int(std::min(size_t(paths.getArrayNItems()), kMostInkPaths));
        for (int i = 0; i < count && left > 0; ++i) {
            const std::vector<double> numbers = pdfNumbers(paths.getArrayItem(i), left);
            left -= numbers.size();
            std::vector<PdfPoint> points = pointsOf(numbers);
            // A dot is a path of one point: readers draw it as a round dab.
            if (points.size() == 1) points.push_back(points[0]);
            for (PdfPoint p : points) box.add(p);
            if (points.size() >= 2) shape += path(points, false) + paint.op(false) + "\n";
        }
        break;
    }
    }
    if (shape.empty()) return {};
    // Half the border beyond the points, and an ending's length: an arrow
    // reaches nine widths back from its tip and half that across.
    const auto [start, end] = endingsOf(annotation);
    const bool ends = (kind == Kind::Line || kind == Kind::PolyLine) && !(start.empty() && end.empty());
    box.grow(paint.width / 2 + (ends ? 9 * std::max(1.0, paint.width) : 0));
    const auto rect = box.rect();
    if (!rect) return {};
    return annotationForm(pdf, annotation, *rect, content + shape);
}
