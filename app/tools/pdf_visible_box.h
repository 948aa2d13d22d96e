#pragma once
// The part of a page that a reader shows and prints: the crop box, which a
// page may inherit from the page tree, clipped to the media box. Trim,
// bleed and art boxes only tell where the page is to be cut or what it
// means; they hide nothing.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>

class QPDFPageObjectHelper;

QPDFObjectHandle::Rectangle visiblePageBox(QPDFPageObjectHelper& page);
