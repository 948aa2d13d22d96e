#pragma once
// A merged page as the print road renders it (by the render workers), and
// what shows where on it; the one-page documents the page tests merge.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

// Rendered at 72 dpi a point is a pixel.
constexpr double kPrintedPageDpi = 72;

// Pale blue is blue at half its opacity over white.
enum class Ink { White, Red, Green, Blue, Black, PaleBlue };

const char* operatorOf(Ink ink);
const char* nameOf(Ink ink);

// Content that fills x, y, width, height in `ink`.
QByteArray fill(Ink ink, double x, double y, double width, double height);

// The merged pages, rendered by the print dialog's render workers.
std::vector<QImage> renderMerged(const QString& path);

// The ink nearest to the colour at x, y points from the A4 page's lower left.
Ink inkAt(const QImage& page, double x, double y);
// The pixels of `ink`'s colour within x, y, width, height points of the page.
int inkIn(const QImage& page, Ink ink, double x, double y, double width, double height);
// Any pixel not white within x, y, width, height points of the page.
int markedIn(const QImage& page, double x, double y, double width, double height);

// A one-page document: the page tree's entries, the page's own entries
// and its content; `more` are objects 5 and on.
QByteArray onePage(const QByteArray& tree, const QByteArray& page, const QByteArray& content,
                   const QList<QByteArray>& more = {}, const QByteArray& catalogue = {});

class PrintedPageTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString output() const;
    QString write(const QString& name, const QByteArray& bytes) const;
    // The merged page of the one-page document `bytes`.
    QImage mergedPage(const QByteArray& bytes);
};
