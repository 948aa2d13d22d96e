#pragma once
// The documents the print road is measured on, made by the bench itself
// with Qt's PDF writer, so that every run measures the same pages:
//
// - "book": a textbook of 311 A4 pages of running text in two fonts, with
//   headings and page numbers, as a typesetting program writes a manual;
// - "illustrated": 20 pages of text, each with a photograph-like picture;
// - "vector": a workbook of 40 pages whose every page draws about 1 MiB of
//   vector paths (Bézier curves and filled shapes), as a drawing program
//   exports an illustrated exercise book.

#include <QString>
#include <QStringList>

namespace bench_documents {

QStringList kinds();
// Writes the document of that kind to `path`; false for an unknown kind or
// a file that could not be written.
bool write(const QString& kind, const QString& path);

}
