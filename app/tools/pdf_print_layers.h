#pragma once
// Optional content (layers) of the merged document as each source sets it
// for printing. A source's default configuration says which layers show:
// its base state with the groups it turns on and off, overridden by the
// print state of the groups that its print event lists. The merged file
// carries one configuration with those states resolved, and its groups
// without their usage, so that a renderer that applies a document's view
// settings prints what its source printed.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>
#include <vector>

class QPDF;

struct PdfPrintLayer {
    QPDFObjectHandle group;  // the optional content group, in the merged document
    bool shown;
};

// The layers of `source`, their groups copied into `out`: the groups its
// copied pages refer to, which copying them again gives back.
std::vector<PdfPrintLayer> printLayersOf(QPDF& out, QPDF& source);

// Sets the optional content properties of `out`'s catalogue to `layers`;
// nothing when there are none.
void writePrintLayers(QPDF& out, const std::vector<PdfPrintLayer>& layers);
