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
#include <optional>

class QImage;

// Page size in points to pixels, cut toward zero: A4 gives 2479 x 3508.
QSize pagePixelSize(QSizeF points, double dpi = 300);

// The complete PNG file of a rendered page laid on white paper, 8-bit grey
// when the page holds no colour and 8-bit RGB otherwise, at a zlib level
// (0-9), or none when encoding fails.
std::optional<QByteArray> encodePagePng(QImage image, int compression);

// What the user is told about a document that cannot be opened.
QString pdfLoadErrorText(render_worker::UnreadableReason reason);
