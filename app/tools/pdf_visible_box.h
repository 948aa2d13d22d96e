#pragma once
// The part of a page that a reader shows and prints: the crop box, which a
// page may inherit from the page tree, clipped to the media box. Trim,
// bleed and art boxes only tell where the page is to be cut or what it
// means; they hide nothing. And the turn it shows the page at.

// Use the std::shared_ptr interfaces of qpdf only.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDFObjectHandle.hh>

class QPDFPageObjectHelper;

QPDFObjectHandle::Rectangle visiblePageBox(QPDFPageObjectHelper& page);

// The page's rotation, its own or the page tree's, as readers take it: any
// multiple of 90, negative or past a full turn, snapped to the nearest
// quarter turn, as 0, 90, 180 or 270; anything else is 0.
int shownRotation(QPDFPageObjectHelper& page);
