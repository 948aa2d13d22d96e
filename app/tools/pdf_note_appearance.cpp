#include "tools/pdf_note_appearance.h"

#include "tools/pdf_annotation_drawing.h"
#include "tools/pdf_number.h"

#include <qpdf/QPDF.hh>
#include <algorithm>
#include <string>

namespace {

constexpr double kIconSize = 20;

}

QPDFObjectHandle noteAppearance(QPDF& pdf, QPDFObjectHandle annotation) {
    if (!annotation.getKey("/Subtype").isNameAndEquals("/Text")) return {};
    const auto rect = annotationRect(annotation);
    if (!rect) return {};
    const std::optional<PdfColour> colour = annotationColour(annotation, PdfColour{{1, 1, 0}});
    // The icon, drawn in a 20-point square and scaled into the rectangle
    // where that is smaller.
    const double side = std::min({kIconSize, rect->urx - rect->llx, rect->ury - rect->lly});
    const double scale = side / kIconSize;
    std::string content = pdfNumber(scale) + " 0 0 " + pdfNumber(scale) + " " + pdfNumber(rect->llx) + " " +
                          pdfNumber(rect->ury - side) + " cm\n";
    // The sheet, its corner folded, then three lines of writing.
    content += "0.6 w 0 J 1 j 0.25 G\n";
    content += colour ? colour->fill() + "\n" : std::string("1 g\n");
    content += "1.5 1.5 m 18.5 1.5 l 18.5 14 l 14 18.5 l 1.5 18.5 l h b\n";
    content += "14 18.5 m 14 14 l 18.5 14 l S\n";
    content += "1 w 4 12.5 m 12 12.5 l S 4 9 m 16 9 l S 4 5.5 m 16 5.5 l S\n";
    return annotationForm(pdf, annotation, *rect, content);
}
