#pragma once
// An appearance for a FreeText comment that came without one, as readers
// draw such a comment: its rectangle filled with its colour (/C), its text
// in the size and colour of its default appearance (Helvetica 12 in black
// where it has none), wrapped to its rectangle and aligned as it says,
// inside its border, all through its opacity (/CA). Latin text is set in
// Helvetica, the rest in the standard Chinese font, both left to the
// renderer to supply.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>

class QPDF;

// The appearance stream, in `pdf`; uninitialised when the comment has no
// room to show anything.
QPDFObjectHandle freeTextAppearance(QPDF& pdf, QPDFObjectHandle annotation);
