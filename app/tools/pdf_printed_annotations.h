#pragma once
// The annotations of a page that print, as readers print them: those with
// the Print flag and without the Hidden flag, each drawn by its appearance
// in its rectangle, within the layer it belongs to. Form fields print with
// the values the file holds: a text or choice field is given a fresh
// appearance where the file asks for one or has none
// (pdf_field_appearance.h; a password field keeps the file's, which hides
// the password), a check box or radio
// button shows the state of its value; a comment without an appearance
// gets the one readers draw for its kind, placed at its own points rather
// than its rectangle, as readers place it: FreeText
// (pdf_free_text_appearance.h), text markup (pdf_text_markup_appearance.h),
// lines and shapes (pdf_shape_appearance.h), sticky notes
// (pdf_note_appearance.h). Other annotations without an appearance show
// nothing, as in readers.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <cstddef>
#include <memory>
#include <set>

class QPDF;
class QPDFAcroFormDocumentHelper;
class QPDFPageObjectHelper;
class PdfFallbackFont;

class PdfPrintedAnnotations {
public:
    // The appearances generated for `source`'s fields, once decoded, the
    // content that draws its annotations and a share for each annotation
    // looked at may come to `decodeLimit` bytes in all.
    PdfPrintedAnnotations(QPDF& source, size_t decodeLimit);
    ~PdfPrintedAnnotations();

    // A form in `source` that draws `page`'s printed annotations in the
    // page's own space, with the bounding box and matrix of `pageForm`, the
    // form that draws the page; uninitialised when none of them prints.
    QPDFObjectHandle formFor(QPDFPageObjectHelper& page, QPDFObjectHandle pageForm);

private:
    QPDFObjectHandle printedAppearance(QPDFObjectHandle annotation);
    // Takes `bytes` off what the annotations may cost; throws past it.
    void charge(size_t bytes);

    QPDF& _source;
    std::unique_ptr<QPDFAcroFormDocumentHelper> _fields;
    bool _needAppearances = false;
    size_t _limit;
    size_t _left;
    // Annotations made ready to print, and the buttons set to their value.
    std::set<QPDFObjGen> _ready, _synced;
    // The font for field values the fields' own fonts lack, opened at the
    // first field that needs an appearance.
    std::unique_ptr<PdfFallbackFont> _fallback;
    bool _fallbackTried = false;
};
