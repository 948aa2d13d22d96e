#pragma once
// Appearances for the text markup comments (Highlight, Underline,
// Squiggly, StrikeOut) that came without one, drawn from their QuadPoints
// as readers draw them: a highlight fills each quadrilateral in its colour
// multiplied into the page (yellow when it names none), an underline and a
// strike-out rule it below or through the text, a squiggly waves under it,
// each through the comment's opacity.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>

class QPDF;

// The appearance stream, in `pdf`; uninitialised when `annotation` is not
// one of those kinds or has nothing to draw.
QPDFObjectHandle textMarkupAppearance(QPDF& pdf, QPDFObjectHandle annotation);
