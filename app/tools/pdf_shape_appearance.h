#pragma once
// Appearances for the drawn comments (Line, Square, Circle, Polygon,
// PolyLine, Ink) that came without one, as readers draw them: the outline
// in the comment's colour, border width and dash, the inside of a closed
// shape and of a line's closed endings in its interior colour, through
// the comment's opacity; a line with its endings (arrows, squares,
// circles, diamonds, butts, slashes) and its leader lines.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>

class QPDF;

// The appearance stream, in `pdf`; uninitialised when `annotation` is not
// one of those kinds or has nothing to draw.
QPDFObjectHandle shapeAppearance(QPDF& pdf, QPDFObjectHandle annotation);
