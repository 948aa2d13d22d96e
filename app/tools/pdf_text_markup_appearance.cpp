#include "tools/pdf_text_markup_appearance.h"

#include "tools/pdf_annotation_drawing.h"
#include "tools/pdf_number.h"

#include <qpdf/QPDF.hh>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Past this many quadrilaterals a comment marks more than a book's page
// of text; the rest are left off.
constexpr size_t kMostQuads = 20000;
// The waves of a squiggly under one quadrilateral, and under all of them.
constexpr int kMostWaves = 400;
constexpr int kMostWavesInAll = 40000;

enum class Kind { Highlight, Underline, Squiggly, StrikeOut };

PdfPoint along(PdfPoint a, PdfPoint b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
double distance(PdfPoint a, PdfPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// One quadrilateral: its upper edge from left to right, then its lower
// one, the order in which every writer and reader takes QuadPoints.
struct Quad {
    PdfPoint upperLeft, upperRight, lowerLeft, lowerRight;
};

// `wavesLeft` is what a squiggly may still draw.
std::string marks(Kind kind, const Quad& q, int& wavesLeft) {
    const double h = (distance(q.upperLeft, q.lowerLeft) + distance(q.upperRight, q.lowerRight)) / 2;
    if (!(h > 0) || !std::isfinite(h)) return {};
    // From the lower edge towards the upper one, by a share of the height.
    auto level = [&](double t) {
        return std::pair{along(q.lowerLeft, q.upperLeft, t), along(q.lowerRight, q.upperRight, t)};
    };
    switch (kind) {
    case Kind::Highlight:
        return pdfPointText(q.upperLeft) + " m " + pdfPointText(q.upperRight) + " l " + pdfPointText(q.lowerRight) +
               " l " + pdfPointText(q.lowerLeft) + " l h f\n";
    case Kind::Underline:
    case Kind::StrikeOut: {
        const auto [from, to] = level(kind == Kind::Underline ? 1.0 / 14 : 0.375);
        return pdfNumber(h / 14) + " w " + pdfPointText(from) + " m " + pdfPointText(to) + " l S\n";
    }
    case Kind::Squiggly: {
        const auto [low0, low1] = level(0);
        const auto [high0, high1] = level(1.0 / 6);
        const double length = distance(low0, low1);
        const int waves = int(std::clamp(std::ceil(length / (h / 3)), 1.0, double(std::min(kMostWaves, wavesLeft))));
        if (waves <= 0) return {};
        wavesLeft -= waves;
        std::string out = pdfNumber(h / 20) + " w " + pdfPointText(low0) + " m ";
        for (int i = 1; i <= 2 * waves; ++i) {
            const double t = double(i) / (2 * waves);
            out += pdfPointText(i % 2 ? along(high0, high1, t) : along(low0, low1, t)) + " l ";
        }
        return out + "S\n";
    }
    }
    return {};
}

}

QPDFObjectHandle textMarkupAppearance(QPDF& pdf, QPDFObjectHandle annotation) {
    QPDFObjectHandle subtype = annotation.getKey("/Subtype");
    Kind kind;
    if (subtype.isNameAndEquals("/Highlight")) kind = Kind::Highlight;
    else if (subtype.isNameAndEquals("/Underline")) kind = Kind::Underline;
    else if (subtype.isNameAndEquals("/Squiggly")) kind = Kind::Squiggly;
    else if (subtype.isNameAndEquals("/StrikeOut")) kind = Kind::StrikeOut;
    else return {};
    const std::optional<PdfColour> colour = annotationColour(
        annotation, kind == Kind::Highlight ? PdfColour{{1, 1, 0}} : PdfColour{{0, 0, 0}});
    if (!colour) return {};

    const std::vector<double> points = pdfNumbers(annotation.getKey("/QuadPoints"), kMostQuads * 8);
    std::string content = kind == Kind::Highlight ? colour->fill() + "\n" : colour->stroke() + " 0 J\n";
    // The marks lie within their quadrilaterals, but for half a stroke
    // of at most a fourteenth of the height.
    PdfBox box;
    double halfStroke = 0;
    int wavesLeft = kMostWavesInAll;
    for (size_t i = 0; i + 8 <= points.size(); i += 8) {
        const Quad q{{points[i], points[i + 1]}, {points[i + 2], points[i + 3]},
                     {points[i + 4], points[i + 5]}, {points[i + 6], points[i + 7]}};
        const std::string mark = marks(kind, q, wavesLeft);
        if (mark.empty()) continue;
        for (PdfPoint p : {q.upperLeft, q.upperRight, q.lowerLeft, q.lowerRight}) box.add(p);
        const double h = (distance(q.upperLeft, q.lowerLeft) + distance(q.upperRight, q.lowerRight)) / 2;
        if (kind != Kind::Highlight) halfStroke = std::max(halfStroke, h / 28);
        content += mark;
    }
    box.grow(halfStroke);
    const auto rect = box.rect();
    if (!rect) return {};
    return annotationForm(pdf, annotation, *rect, content, kind == Kind::Highlight ? "/Multiply" : "");
}
