#pragma once
// An appearance for a sticky note (a Text comment) that came without one:
// the icon its /Name names, as readers draw it (Comment, Key, Note, Help,
// NewParagraph, Paragraph, Insert, and Check, Circle, Cross, Star,
// RightArrow, RightPointer, UpArrow, UpLeftArrow, CrossHairs that some
// writers use; any other name as Note), filled with the comment's colour
// (yellow when it names none) with a dark outline, 20 points square from
// the upper left of its rectangle whatever the rectangle's size, through
// its opacity.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>

class QPDF;

// The appearance stream, in `pdf`; uninitialised when `annotation` is not
// a Text comment or has no rectangle.
QPDFObjectHandle noteAppearance(QPDF& pdf, QPDFObjectHandle annotation);
