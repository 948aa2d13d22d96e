#pragma once
// An appearance for a text or choice field, as readers make one where the
// file has none or asks for them: the field's value (a list box: its
// options, the chosen ones marked) in the size and colour its default
// appearance sets (size 0: as large as fits), placed as its quadding says,
// wrapped in a multi-line field, one character to a cell in a comb field,
// over the background and inside the border the field gives. Each
// character is set in the field's own font where that font has it, a
// simple font whose encoding holds it, and the value as a whole in the
// fallback font (pdf_fallback_font.h) where the own font lacks any of it.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>

class QPDF;
class QPDFAnnotationObjectHelper;
class QPDFFormFieldObjectHelper;
class PdfFallbackFont;

// The appearance stream, in `pdf`; uninitialised when the widget has no
// area. `fallback` may be null: characters the own font lacks are then
// left out.
QPDFObjectHandle fieldAppearance(QPDF& pdf, QPDFFormFieldObjectHelper& field, QPDFAnnotationObjectHelper& widget,
                                 PdfFallbackFont* fallback);
