#include "tools/pdf_note_appearance.h"

#include "tools/pdf_annotation_drawing.h"
#include "tools/pdf_number.h"

#include <qpdf/QPDF.hh>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Readers draw a note's icon at this size whatever its rectangle, from the
// rectangle's upper left.
constexpr double kIconSize = 20;

std::string circle(double cx, double cy, double r) {
    // A quarter of a circle as a Bézier curve: its control points at this
    // share of the radius.
    const double k = r * 0.5523;
    auto p = [](double x, double y) { return pdfNumber(x) + " " + pdfNumber(y) + " "; };
    return p(cx + r, cy) + "m " + p(cx + r, cy + k) + p(cx + k, cy + r) + p(cx, cy + r) + "c " + p(cx - k, cy + r) +
           p(cx - r, cy + k) + p(cx - r, cy) + "c " + p(cx - r, cy - k) + p(cx - k, cy - r) + p(cx, cy - r) + "c " +
           p(cx + k, cy - r) + p(cx + r, cy - k) + p(cx + r, cy) + "c h ";
}

std::string star() {
    std::string out;
    for (int i = 0; i < 10; ++i) {
        const double angle = M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? 3.8 : 9;
        out += pdfNumber(10 + r * std::cos(angle)) + " " + pdfNumber(10 + r * std::sin(angle)) + (i ? " l " : " m ");
    }
    return out + "h b\n";
}

// The icon `name` draws in a 20-point square, filled with the current
// fill colour and outlined in the current stroke colour; writing and
// marks within it in the outline's colour.
std::string icon(const std::string& name) {
    if (name == "/Comment")
        return "2 5.5 m 2 18 l 18 18 l 18 5.5 l 10 5.5 l 5 1.5 l 6 5.5 l h b\n"
               "1 w 5 14.5 m 15 14.5 l S 5 11.5 m 15 11.5 l S 5 8.5 m 11 8.5 l S\n";
    if (name == "/Key")
        return "9 14.5 m 18.5 14.5 l 18.5 11.5 l 17 11.5 l 17 9 l 15 9 l 15 11.5 l 13.5 11.5 l 13.5 9.5 l 11.5 9.5 l "
               "11.5 11.5 l 9 11.5 l h b\n" +
               circle(6, 13, 4.5) + "b\n" + circle(4.8, 13, 1.3) + "S\n";
    if (name == "/Help")
        return circle(10, 10, 8.5) + "b\n"
               "2 w 1 J 7 12.5 m 7 15 8.3 16 10 16 c 11.8 16 13 15 13 13.5 c 13 11.3 10 11.5 10 8.5 c S\n"
               "10 5 m 10 5 l S\n";
    if (name == "/NewParagraph")
        return "10 18.5 m 17.5 9 l 2.5 9 l h b\n1.5 w 3 5.5 m 17 5.5 l S 3 2 m 12 2 l S\n";
    if (name == "/Paragraph")
        return "15.5 18.5 m 8 18.5 l 5.2 18.5 3.5 16.5 3.5 14 c 3.5 11.5 5.2 9.5 8 9.5 c 9 9.5 l 9 1.5 l 11 1.5 l "
               "11 16.5 l 12.5 16.5 l 12.5 1.5 l 14.5 1.5 l 14.5 16.5 l 15.5 16.5 l h b\n";
    if (name == "/Insert") return "10 17.5 m 18.5 2.5 l 15 2.5 l 10 11.5 l 5 2.5 l 1.5 2.5 l h b\n";
    if (name == "/Check") return "1.5 10 m 4.5 13 l 8 8.5 l 16 18 l 19 15.5 l 8 2.5 l h b\n";
    if (name == "/Circle") return circle(10, 10, 8.5) + "b\n";
    if (name == "/Cross")
        return "4 1.5 m 10 7.5 l 16 1.5 l 18.5 4 l 12.5 10 l 18.5 16 l 16 18.5 l 10 12.5 l 4 18.5 l 1.5 16 l "
               "7.5 10 l 1.5 4 l h b\n";
    if (name == "/Star") return star();
    if (name == "/RightArrow") return "1.5 7.5 m 10 7.5 l 10 2.5 l 18.5 10 l 10 17.5 l 10 12.5 l 1.5 12.5 l h b\n";
    if (name == "/RightPointer") return "2 2 m 18.5 10 l 2 18 l 6.5 10 l h b\n";
    if (name == "/UpArrow") return "7.5 1.5 m 12.5 1.5 l 12.5 10 l 17.5 10 l 10 18.5 l 2.5 10 l 7.5 10 l h b\n";
    // The up arrow turned a quarter of the way to the left about the
    // square's centre.
    if (name == "/UpLeftArrow")
        return "q 0.7071 0.7071 -0.7071 0.7071 10 -4.1421 cm\n"
               "7.5 2 m 12.5 2 l 12.5 10 l 17 10 l 10 18 l 3 10 l 7.5 10 l h b Q\n";
    if (name == "/CrossHairs") return circle(10, 10, 7) + "b\n1 w 10 1 m 10 19 l S 1 10 m 19 10 l S\n";
    // A note: the sheet, its corner folded, then three lines of writing.
    // Readers draw any name they do not know as this.
    return "1.5 1.5 m 18.5 1.5 l 18.5 14 l 14 18.5 l 1.5 18.5 l h b\n"
           "14 18.5 m 14 14 l 18.5 14 l S\n"
           "1 w 4 12.5 m 12 12.5 l S 4 9 m 16 9 l S 4 5.5 m 16 5.5 l S\n";
}

}

QPDFObjectHandle noteAppearance(QPDF& pdf, QPDFObjectHandle annotation) {
    if (!annotation.getKey("/Subtype").isNameAndEquals("/Text")) return {};
    QPDFObjectHandle rect = annotation.getKey("/Rect");
    if (!rect.isRectangle()) return {};
    const QPDFObjectHandle::Rectangle r = rect.getArrayAsRectangle();
    const double left = std::min(r.llx, r.urx), top = std::max(r.lly, r.ury);
    if (!std::isfinite(left) || !std::isfinite(top)) return {};
    PdfBox box;
    box.add(PdfPoint{left, top - kIconSize});
    box.add(PdfPoint{left + kIconSize, top});
    const auto square = box.rect();
    if (!square) return {};
    const std::optional<PdfColour> colour = annotationColour(annotation, PdfColour{{1, 1, 0}});
    QPDFObjectHandle name = annotation.getKey("/Name");
    std::string content = "1 0 0 1 " + pdfNumber(square->llx) + " " + pdfNumber(square->lly) + " cm\n";
    content += "0.6 w 0 J 1 j 0.25 G\n";
    content += colour ? colour->fill() + "\n" : std::string("1 g\n");
    content += icon(name.isName() ? name.getName() : std::string());
    return annotationForm(pdf, annotation, *square, content);
}
