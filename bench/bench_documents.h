#pragma once
// The documents the print road is measured on, made by the bench itself
// with Qt's PDF writer, so that every run measures the same pages:
//
// - "book": a textbook of 311 A4 pages of running text in two fonts, with
//   headings and page numbers, as a typesetting program writes a manual;
// - "illustrated": 20 pages of text, each with a photograph-like picture;
// - "vector": a workbook of 40 pages whose every page draws about 1 MiB of
//   vector paths (Bézier curves and filled shapes), as a drawing program
//   exports an illustrated exercise book;
// - "photo": a store's worksheets, 20 A4 pages each with a camera photo
//   (the JPEG files given, in turn, drawn at their own pixels: a 1920 x
//   1280 photo comes to about 300 dpi across the text column) beside the
//   exercise's Chinese and English text and its answer lines, as a word
//   processor exports a 看图写话 unit.

#include <QString>
#include <QStringList>

namespace bench_documents {

QStringList kinds();
// Writes the document of that kind to `path`; false for an unknown kind, a
// photo document without readable photos, or a file that could not be
// written. `photos` are the JPEG files of "photo".
bool write(const QString& kind, const QString& path, const QStringList& photos = {});

}
