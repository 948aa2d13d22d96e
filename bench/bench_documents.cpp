/*
 * Writes sample PDFs of four kinds, which load a renderer differently: long plain text, text with
 * pictures, dense vector paths and photo worksheets. write() opens an A4 QPdfWriter and passes one
 * QPainter, page by page, to the drawing helpers of the chosen kind. They share a single random
 * generator by reference, so adding or reordering a draw changes everything drawn after it.
 * Coordinates are points from the top left corner, and text is placed by its baseline.
 */
#include "bench_documents.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <cmath>

namespace bench_documents {

namespace {

// A4 in points, 1/72 inch; they match the page only because write() sets a resolution of 72 and
// zero margins.
constexpr double kA4Width = 595, kA4Height = 842, kMargin = 56;

const QStringList& words() {
    static const QStringList list = {
        QStringLiteral("the"),     QStringLiteral("lesson"),   QStringLiteral("reading"), QStringLiteral("words"),
        QStringLiteral("student"), QStringLiteral("sentence"), QStringLiteral("answer"),  QStringLiteral("question"),
        QStringLiteral("and"),     QStringLiteral("of"),       QStringLiteral("practice"), QStringLiteral("grammar"),
        QStringLiteral("chapter"), QStringLiteral("example"),  QStringLiteral("to"),      QStringLiteral("is"),
        QStringLiteral("a"),       QStringLiteral("vocabulary"), QStringLiteral("with"),  QStringLiteral("listening"),
    };
    return list;
}

QString sentence(QRandomGenerator& random, int length) {
    QStringList out;
    for (int i = 0; i < length; ++i) out.append(words()[int(random.bounded(words().size()))]);
    return out.join(QLatin1Char(' ')) + QLatin1Char('.');
}

// Running text from `top` down to `bottom`; returns where it stopped.
double paragraphs(QPainter& painter, QRandomGenerator& random, double top, double bottom) {
    const QFont body(QStringLiteral("DejaVu Serif"), 10);
    painter.setFont(body);
    double y = top;
    // y is a baseline, and the result is the first step at or past `bottom`: from 96 to 300 in
    // steps of 15 it returns 306.
    while (y < bottom) {
        painter.drawText(QPointF(kMargin, y), sentence(random, 10 + int(random.bounded(4))));
        y += 15;
    }
    return y;
}

// `page` counts from 0 and is printed from 1; an empty title leaves just the page number.
void heading(QPainter& painter, int page, const QString& title) {
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14, QFont::Bold));
    painter.drawText(QPointF(kMargin, kMargin + 10), title);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    painter.drawText(QPointF(kA4Width / 2 - 6, kA4Height - 28), QString::number(page + 1));
}

// A photograph stand-in: smooth light and colour with grain, which neither
// compresses away nor scales cheaply.
QImage picture(QRandomGenerator& random, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    const double phase = random.bounded(6.28);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Sine times cosine stays within -1 to 1, so light stays within 0 to 1; red then peaks
            // at 200 + 23 = 223 and the min calls do not cut in.
            const double light = 0.5 + 0.5 * std::sin(phase + x * 0.011) * std::cos(y * 0.017);
            const int grain = int(random.bounded(24));
            line[x] = qRgb(std::min(255, int(200 * light) + grain), std::min(255, int(120 + 90 * light) + grain / 2),
                           std::min(255, int(80 + 60 * (1 - light)) + grain));
        }
    }
    return image;
}

void vectorPage(QPainter& painter, QRandomGenerator& random) {
    // About 1 MiB of path operators: some 20000 curves in 100 strokes and
    // fills of their own colours.
    for (int shape = 0; shape < 100; ++shape) {
        QPainterPath path;
        QPointF at(kMargin + random.bounded(kA4Width - 2 * kMargin), kMargin + random.bounded(kA4Height - 2 * kMargin));
        path.moveTo(at);
        for (int i = 0; i < 200; ++i) {
            const auto step = [&random] { return random.bounded(40.0) - 20.0; };
            // Both control points are offsets from the old end point, so they must be taken before
            // `at` moves on.
            const QPointF c1 = at + QPointF(step(), step()), c2 = at + QPointF(step(), step());
            at += QPointF(step(), step());
            // Keeps end points inside the margins; control points are not clamped and can lie up
            // to 20 points outside.
            at.setX(std::clamp(at.x(), kMargin, kA4Width - kMargin));
            at.setY(std::clamp(at.y(), kMargin, kA4Height - kMargin));
            path.cubicTo(c1, c2, at);
        }
        const QColor colour = QColor::fromHsv(int(random.bounded(360)), 120 + int(random.bounded(120)), 200);
        painter.setPen(QPen(colour.darker(150), 0.6));
        // Shapes 0, 3 and so on to 99 are filled, 34 of the 100; the brush has to be cleared for
        // the others or the last fill would carry over.
        if (shape % 3 == 0) {
            QColor fill = colour;
            fill.setAlphaF(0.4);
            painter.setBrush(fill);
        } else {
            painter.setBrush(Qt::NoBrush);
        }
        painter.drawPath(path);
    }
}

}

namespace {

// A worksheet: the lesson's title and instructions, the photo across the
// text column, then questions with ruled lines to write the answers on.
void worksheetPage(QPainter& painter, QRandomGenerator& random, int page, const QImage& photo) {
    const QString cjk = QStringLiteral("Noto Sans CJK SC");
    painter.setFont(QFont(cjk, 15, QFont::Bold));
    painter.drawText(QPointF(kMargin, kMargin + 12), QStringLiteral("第%1课  看图写话 Look and Write").arg(page + 1));
    painter.setFont(QFont(cjk, 10));
    painter.drawText(QPointF(kMargin, kMargin + 36),
                     QStringLiteral("姓名：__________   班级：__________   日期：__________"));
    painter.drawText(QPointF(kMargin, kMargin + 58), QStringLiteral("仔细观察下面的照片，说一说你看到了什么，再用英语写下来。"));
    painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 10));
    painter.drawText(QPointF(kMargin, kMargin + 76), sentence(random, 12));
    const double width = kA4Width - 2 * kMargin;
    // Keeps the photo's proportions over the 483-point column: a 4:3 photo is 362.25 high, so
    // questions start at 536.25 and four fit before 772.
    const double height = width * photo.height() / std::max(1, photo.width());
    const double top = kMargin + 90;
    painter.drawImage(QRectF(kMargin, top, width, height), photo);
    double y = top + height + 28;
    for (int question = 1; y < kA4Height - 70; ++question) {
        painter.setFont(QFont(cjk, 10));
        painter.drawText(QPointF(kMargin, y), QStringLiteral("%1. 照片里有什么？").arg(question));
        painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 10));
        painter.drawText(QPointF(kMargin + 110, y), sentence(random, 7));
        painter.setPen(QPen(QColor(160, 160, 160), 0.5));
        for (int line = 0; line < 2; ++line) painter.drawLine(QPointF(kMargin, y + 18 + 20 * line), QPointF(kA4Width - kMargin, y + 18 + 20 * line));
        // The grey pen would otherwise colour the next question's text and the page number.
        painter.setPen(Qt::black);
        y += 66;
    }
    heading(painter, page, QString());
}

}

QStringList kinds() {
    return {QStringLiteral("book"), QStringLiteral("illustrated"), QStringLiteral("vector"), QStringLiteral("photo")};
}

bool write(const QString& kind, const QString& path, const QStringList& photos) {
    if (!kinds().contains(kind)) return false;
    QList<QImage> images;
    if (kind == QLatin1String("photo")) {
        for (const QString& file : photos) {
            QImage image(file);
            if (!image.isNull()) images.append(image);
        }
        // Unreadable photos are skipped; only when none loads does the call fail, before the
        // output file is opened.
        if (images.isEmpty()) return false;
    }
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setCreator(QStringLiteral("print pipeline bench"));
    // Declared after the writer so that it is destroyed first, as a painter must not outlive its
    // device.
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    // The fixed seed makes each run draw the same words and shapes, which keeps runs comparable.
    QRandomGenerator random(39);
    const int pages = kind == QLatin1String("book") ? 311 : kind == QLatin1String("vector") ? 40 : 20;
    for (int page = 0; page < pages; ++page) {
        // The writer starts with its first page in place, so a new one is asked for from the
        // second on.
        if (page > 0) writer.newPage();
        painter.setPen(Qt::black);
        if (kind == QLatin1String("book")) {
            heading(painter, page, QStringLiteral("Chapter %1").arg(page / 12 + 1));
            paragraphs(painter, random, kMargin + 40, kA4Height - 60);
        } else if (kind == QLatin1String("illustrated")) {
            heading(painter, page, QStringLiteral("Lesson %1").arg(page + 1));
            // Text stops at 306, the picture covers 316 to 646, and text resumes at 666.
            const double y = paragraphs(painter, random, kMargin + 40, 300);
            painter.drawImage(QRectF(kMargin, y + 10, kA4Width - 2 * kMargin, 330), picture(random, 1200, 830));
            paragraphs(painter, random, y + 360, kA4Height - 60);
        } else if (kind == QLatin1String("photo")) {
            // Every page its own picture, as every worksheet has: a crop of
            // the photo a little further in each time round.
            const QImage& photo = images[page % images.size()];
            // With 3 photos, page 7 uses images[1] at step 2, cropped from (32, 24).
            const int step = page / int(images.size());
            worksheetPage(painter, random, page,
                          photo.copy(16 * step, 12 * step, photo.width() - 64, photo.height() - 48));
        } else {
            heading(painter, page, QStringLiteral("Exercise %1").arg(page + 1));
            vectorPage(painter, random);
        }
    }
    // Ending the painter completes the PDF, and its result becomes the caller's answer.
    return painter.end();
}

}
