#pragma once
// An appearance for a sticky note (a Text comment) that came without one:
// the note icon readers draw, a sheet with lines of writing, in the
// comment's colour (yellow when it names none) with a dark outline, 20
// points square at the upper left of its rectangle, through its opacity.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>

class QPDF;

// The appearance stream, in `pdf`; uninitialised when `annotation` is not
// a Text comment or has no rectangle.
QPDFObjectHandle noteAppearance(QPDF& pdf, QPDFObjectHandle annotation);
