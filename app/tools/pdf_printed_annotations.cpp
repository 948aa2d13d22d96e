#include "tools/pdf_printed_annotations.h"

#include "tools/pdf_content_budget.h"
#include "tools/pdf_fallback_font.h"
#include "tools/pdf_field_appearance.h"
#include "tools/pdf_free_text_appearance.h"
#include "tools/pdf_note_appearance.h"
#include "tools/pdf_shape_appearance.h"
#include "tools/pdf_text_markup_appearance.h"
#include "tools/pdf_visible_box.h"

#include <qpdf/Buffer.hh>
#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFAnnotationObjectHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <exception>
#include <string>

PdfPrintedAnnotations::PdfPrintedAnnotations(QPDF& source, size_t decodeLimit)
    : _source(source), _limit(decodeLimit), _left(decodeLimit) {
    if (source.getRoot().getKey("/AcroForm").isDictionary()) {
        _fields = std::make_unique<QPDFAcroFormDocumentHelper>(source);
        _needAppearances = _fields->getNeedAppearances();
    }
}

PdfPrintedAnnotations::~PdfPrintedAnnotations() = default;

namespace {

// What looking at one annotation is counted as, in bytes of drawing.
constexpr size_t kLookBytes = 64;
// What cutting a subset of the fallback font is counted as: a form of a
// few dozen fields in Chinese stays well within its document's allowance.
constexpr size_t kSubsetBytes = size_t(128) << 10;

}

void PdfPrintedAnnotations::charge(size_t bytes) {
    if (bytes > _left)
        throw std::runtime_error("the document's annotations take more than " + pdfSizeText(_limit) +
                                 " to draw, with the appearances of its form fields");
    _left -= bytes;
}

namespace {

// The appearance a reader draws for a comment of `subtype` that has none;
// uninitialised for the kinds readers do not draw.
QPDFObjectHandle drawnAppearance(QPDF& pdf, QPDFObjectHandle annotation, const std::string& subtype) {
    if (subtype == "/FreeText") return freeTextAppearance(pdf, annotation);
    if (subtype == "/Text") return noteAppearance(pdf, annotation);
    if (subtype == "/Highlight" || subtype == "/Underline" || subtype == "/Squiggly" || subtype == "/StrikeOut")
        return textMarkupAppearance(pdf, annotation);
    if (subtype == "/Line" || subtype == "/Square" || subtype == "/Circle" || subtype == "/Polygon" ||
        subtype == "/PolyLine" || subtype == "/Ink")
        return shapeAppearance(pdf, annotation);
    return {};
}

}

// The appearance the annotation prints with, made first where it has to be.
QPDFObjectHandle PdfPrintedAnnotations::printedAppearance(QPDFObjectHandle annotation) {
    QPDFAnnotationObjectHelper helper(annotation);
    QPDFObjectHandle appearance = helper.getAppearanceStream("/N");
    // A page the page tree lists again, or a field on many pages, is made
    // ready once.
    if (annotation.isIndirect() && !_ready.insert(annotation.getObjGen()).second) return appearance;
    const std::string subtype = helper.getSubtype();
    if (subtype != "/Widget" && !appearance.isStream()) {
        appearance = drawnAppearance(_source, annotation, subtype);
        if (!appearance.isInitialized()) return {};
        charge(appearance.getRawStreamData()->getSize());
        QPDFObjectHandle appearances = QPDFObjectHandle::newDictionary();
        appearances.replaceKey("/N", appearance);
        annotation.replaceKey("/AP", appearances);
        // The drawing is in the page's space, and placing an appearance
        // maps its box onto the rectangle: with the rectangle its box, it
        // lands at its own points, where a writer's empty or point-wide
        // rectangle would have shrunk it to nothing.
        annotation.replaceKey("/Rect", appearance.getDict().getKey("/BBox"));
        return appearance;
    }
    if (subtype != "/Widget" || !_fields) return appearance;

    QPDFFormFieldObjectHelper field = _fields->getFieldForAnnotation(helper);
    const std::string type = field.getFieldType();
    // qpdf would write a password out as it is; readers hide it.
    const bool password = type == "/Tx" && (field.getFlags() & ff_tx_password);
    if ((type == "/Tx" || type == "/Ch") && !password && (_needAppearances || !appearance.isStream())) {
        if (!_fallbackTried) {
            _fallback = PdfFallbackFont::open();
            _fallbackTried = true;
        }
        const size_t subsets = _fallback ? _fallback->subsetsMade() : 0;
        appearance = fieldAppearance(_source, field, helper, _fallback.get());
        // Cutting a font's subset costs as much time as decoding this much.
        if (_fallback) charge((_fallback->subsetsMade() - subsets) * kSubsetBytes);
        if (!appearance.isInitialized()) return {};
        charge(appearance.getRawStreamData()->getSize());
        QPDFObjectHandle appearances = QPDFObjectHandle::newDictionary();
        appearances.replaceKey("/N", appearance);
        annotation.replaceKey("/AP", appearances);
        annotation.removeKey("/AS");
    } else if (type == "/Btn" && _needAppearances && (field.isCheckbox() || field.isRadioButton()) &&
               _synced.insert(field.getObjectHandle().getObjGen()).second) {
        // The state shown follows the value.
        field.setV(field.getValue(), false);
        appearance = helper.getAppearanceStream("/N");
    }
    if (!appearance.isStream()) return appearance;
    // A field's appearance may name fonts that only the form's default
    // resources hold.
    QPDFObjectHandle resources = appearance.getDict().getKey("/Resources");
    if (resources.isIndirect()) {
        resources = resources.shallowCopy();
        appearance.getDict().replaceKey("/Resources", resources);
    }
    resources.mergeResources(field.getDefaultResources());
    return appearance;
}

QPDFObjectHandle PdfPrintedAnnotations::formFor(QPDFPageObjectHelper& page, QPDFObjectHandle pageForm) {
    QPDFObjectHandle list = page.getObjectHandle().getKey("/Annots");
    if (!list.isArray() || list.getArrayNItems() == 0) return {};
    const int rotate = shownRotation(page);

    // Each annotation listed costs a look, printed or not: a page listed
    // over and over with thousands of them each would take the merge hours.
    charge(size_t(list.getArrayNItems()) * kLookBytes);

    std::string content;
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle layers = QPDFObjectHandle::newDictionary();
    int drawn = 0;
    for (QPDFAnnotationObjectHelper annotation : page.getAnnotations()) {
        const int flags = annotation.getFlags();
        if (!(flags & an_print) || (flags & an_hidden)) continue;
        QPDFObjectHandle appearance = printedAppearance(annotation.getObjectHandle());
        if (!appearance.isStream()) continue;
        const std::string name = "/A" + std::to_string(drawn);
        std::string drawing = annotation.getPageContentForAppearance(name, rotate, an_print, an_hidden);
        if (drawing.empty()) continue;
        QPDFObjectHandle layer = annotation.getObjectHandle().getKey("/OC");
        if (layer.isDictionary()) {
            const std::string layerName = "/L" + std::to_string(drawn);
            layers.replaceKey(layerName, layer);
            drawing = "/OC " + layerName + " BDC\n" + drawing + "EMC\n";
        }
        charge(drawing.size());
        xobjects.replaceKey(name, appearance);
        content += drawing;
        ++drawn;
    }
    if (drawn == 0) return {};

    QPDFObjectHandle form = QPDFObjectHandle::newStream(&_source, content);
    QPDFObjectHandle dict = form.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dict.replaceKey("/BBox", pageForm.getDict().getKey("/BBox"));
    if (QPDFObjectHandle matrix = pageForm.getDict().getKey("/Matrix"); matrix.isMatrix()) dict.replaceKey("/Matrix", matrix);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    if (layers.getKeys().size() > 0) resources.replaceKey("/Properties", layers);
    dict.replaceKey("/Resources", resources);
    return form;
}
