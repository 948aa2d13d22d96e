#pragma once
// Image colour spaces that Qt PDF's renderer cannot use and other readers
// can. An image tagged with an ICC profile of another number of channels
// than its data has (a grey scan tagged with the scanner's RGB profile, as
// a common image converter writes) is dropped by the renderer, so the page
// previews and prints blank; other readers show it in the device colour
// space of its channels. The merge gives such images that space, or the
// profile's alternate where that has as many channels, and leaves every
// other image as it is. A profile does not fit when the channel count it
// declares (/N) or the colour space its own header names differs from the
// image's; the renderer drops the image when those two differ from each
// other, as in the converter's files.

#include <cstddef>

class QPDF;

// Looks at the image objects of `pdf` numbered from `firstObject` on (the
// ones a source's pages just brought into the merged document). A channel
// count is only taken from what is sure: the components a JPEG or JPEG 2000
// header gives, the one channel of fax and JBIG2 data, or, for an image
// whose profile the renderer refuses, decoded data whose size fits a single
// channel count; an image that shows none of these keeps its profile. At
// most `decodeLimit` bytes of image data are decoded in all; an image whose
// data would take more keeps its profile too.
void fitImageColourSpaces(QPDF& pdf, int firstObject, size_t decodeLimit);
