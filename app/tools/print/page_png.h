#pragma once
// One page of a PDF as the print channel carries it: its pixel size at a
// resolution, the PNG encoding of its rendered image, and the words for a
// document that cannot be opened. Shared by the in-process renderer and the
// render worker program, so both give the same bytes for the same page.

#include "tools/print/render_worker_protocol.h"

#include <QByteArray>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QImage;

// Page size in points to pixels, cut toward zero: A4 gives 2479 x 3508.
QSize pagePixelSize(QSizeF points, double dpi = 300);

// The rows of a page that are deflated together, as a piece of the page's
// zlib stream that a thread of its own can write: some 2 MB of an A4 page
// at 300 dpi.
inline constexpr int kPngBandRows = 256;

// The complete PNG file of a rendered page laid on white paper, 8-bit grey
// when the page holds no colour and 8-bit RGB otherwise, at a zlib level
// (0-9), or none when encoding fails. The bands of rows are encoded at once
// on up to `threads` threads; the bytes are the same for any number.
std::optional<QByteArray> encodePagePng(QImage image, int compression, int threads = 1);

// The same file in the pieces the encoder made, to be written out one after
// another without being held whole; the rendered page is gone by then.
class PagePngPieces {
public:
    qsizetype size() const;
    // Hands each piece to `write` in order and lets go of it once written;
    // false as soon as `write` fails. The pieces are spent.
    bool writeTo(const std::function<bool(const char* data, size_t size)>& write);
    QByteArray join();

private:
    friend std::optional<PagePngPieces> encodePagePngPieces(QImage image, int compression, int threads);
    std::vector<std::vector<unsigned char>> _pieces;
};
std::optional<PagePngPieces> encodePagePngPieces(QImage image, int compression, int threads = 1);

// What the user is told about a document that cannot be opened.
QString pdfLoadErrorText(render_worker::UnreadableReason reason);
