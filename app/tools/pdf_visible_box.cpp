#include "tools/pdf_visible_box.h"

#include <qpdf/QPDFPageObjectHelper.hh>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using Rectangle = QPDFObjectHandle::Rectangle;

bool isEmpty(const Rectangle& r) { return !(r.urx > r.llx && r.ury > r.lly); }

// Corners may come in any order.
std::optional<Rectangle> rectangleOf(QPDFObjectHandle box) {
    if (!box.isRectangle()) return std::nullopt;
    const Rectangle r = box.getArrayAsRectangle();
    const Rectangle sorted(std::min(r.llx, r.urx), std::min(r.lly, r.ury), std::max(r.llx, r.urx),
                           std::max(r.lly, r.ury));
    if (isEmpty(sorted)) return std::nullopt;
    return sorted;
}

}

Rectangle visiblePageBox(QPDFPageObjectHelper& page) {
    // Readers take a page without a usable media box for a Letter page.
    const Rectangle media = rectangleOf(page.getAttribute("/MediaBox", false)).value_or(Rectangle(0, 0, 612, 792));
    const std::optional<Rectangle> crop = rectangleOf(page.getAttribute("/CropBox", false));
    if (!crop) return media;
    const Rectangle both(std::max(crop->llx, media.llx), std::max(crop->lly, media.lly), std::min(crop->urx, media.urx),
                         std::min(crop->ury, media.ury));
    // A crop box beside the page crops nothing away that could be shown.
    return isEmpty(both) ? media : both;
}

int shownRotation(QPDFPageObjectHelper& page) {
    QPDFObjectHandle rotate = page.getAttribute("/Rotate", false);
    if (!rotate.isNumber()) return 0;
    const double turn = std::fmod(rotate.getNumericValue(), 360);
    if (!std::isfinite(turn)) return 0;
    const int quarters = int(std::floor((turn < 0 ? turn + 360 : turn) / 90 + 0.5)) % 4;
    return quarters * 90;
}
