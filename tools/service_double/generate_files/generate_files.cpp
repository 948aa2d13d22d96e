// generate_files <folder>: writes the documents that the service double
// serves under /files/ (print jobs, the merge tests and benchmark, the
// update flow). Run once; the outputs are committed.
//
//   语文练习.pdf            A4 portrait, 3 pages
//   math-exercise-2p.pdf   A4 portrait, 2 pages
//   英语阅读.pdf            A4 portrait, 3 pages
//   landscape-a4.pdf       A4 landscape (842 x 595), 1 page
//   单词卡片.pdf            300 x 400 points, 1 page
//   教材第一单元.pdf        A4 portrait, 20 pages of text and pictures
//   Unit 1 课件.pdf         A4 portrait, 2 pages; a name with blanks and CJK
//   损坏的文档.pdf          an HTML error page under a PDF name
//   manager2.0.1.exe       the update installer: harmless text, 64 KiB

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

namespace {

struct Spec {
    QString name;
    QSizeF size;  // points
    int pages;
    QString title;
    bool pictures = false;
};

// A small picture that differs from page to page and compresses well.
QImage picture(int page) {
    QImage image(240, 160, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 240, 160);
    g.setColorAt(0, QColor::fromHsv((page * 37) % 360, 90, 250));
    g.setColorAt(1, QColor::fromHsv((page * 37 + 120) % 360, 160, 200));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 160));
    for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(30 + i * 55, 80 + (page % 3) * 10), 18 + i * 3, 18 + i * 3);
    return image;
}

bool write(const QString& folder, const Spec& spec) {
    QPdfWriter writer(QDir(folder).filePath(spec.name));
    writer.setResolution(72);  // painter units are points
    writer.setPageSize(QPageSize(spec.size, QPageSize::Point, spec.name, QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(spec.title);
    writer.setCreator(QStringLiteral("service double"));
    QPainter p;
    if (!p.begin(&writer)) return false;
    const QRectF page(QPointF(0, 0), spec.size);
    QFont title(QStringLiteral("Noto Sans CJK SC"));
    title.setPixelSize(int(spec.size.width() / 20));
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPixelSize(10);
    for (int n = 1; n <= spec.pages; ++n) {
        if (n > 1) writer.newPage();
        p.setPen(QPen(Qt::darkGray, 2));
        p.drawRect(page.adjusted(12, 12, -12, -12));
        p.setFont(title);
        p.setPen(Qt::black);
        p.drawText(page.adjusted(24, 24, -24, 0), Qt::AlignTop | Qt::AlignHCenter,
                   QStringLiteral("%1 · %2/%3").arg(spec.title).arg(n).arg(spec.pages));
        p.setFont(body);
        QRectF text = page.adjusted(36, 36 + spec.size.width() / 12, -36, -36);
        if (spec.pictures) {
            const QRectF frame(text.left(), text.top(), text.width() * 0.6, text.width() * 0.4);
            p.drawImage(frame, picture(n));
            text.setTop(frame.bottom() + 16);
        }
        QString lines;
        for (int line = 1; line <= (spec.pictures ? 30 : 8); ++line)
            lines += QStringLiteral("Exercise %1.%2: read the passage and answer the questions below.\n").arg(n).arg(line);
        p.drawText(text, Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, lines);
    }
    return p.end();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_files <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const QSizeF a4(595, 842);
    const QList<Spec> specs = {
        {QStringLiteral("语文练习.pdf"), a4, 3, QStringLiteral("语文练习")},
        {QStringLiteral("math-exercise-2p.pdf"), a4, 2, QStringLiteral("Math exercise")},
        {QStringLiteral("英语阅读.pdf"), a4, 3, QStringLiteral("英语阅读")},
        {QStringLiteral("landscape-a4.pdf"), QSizeF(842, 595), 1, QStringLiteral("Landscape test")},
        {QStringLiteral("单词卡片.pdf"), QSizeF(300, 400), 1, QStringLiteral("单词卡片")},
        {QStringLiteral("教材第一单元.pdf"), a4, 20, QStringLiteral("教材第一单元"), true},
        {QStringLiteral("Unit 1 课件.pdf"), a4, 2, QStringLiteral("Unit 1 课件")},
    };
    for (const Spec& spec : specs) {
        if (!write(folder, spec)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(spec.name));
            return 1;
        }
    }
    const QByteArray errorPage = "<!DOCTYPE html>\n<html><head><title>502 Bad Gateway</title></head>\n"
                                 "<body><h1>502 Bad Gateway</h1><p>The document store did not answer.</p></body></html>\n";
    QByteArray installer;
    while (installer.size() < 64 * 1024)
        installer += "Stand-in for the client installer of version 2.0.1; plain text, not a program.\n";
    installer.truncate(64 * 1024);
    if (!writeFile(QDir(folder).filePath(QStringLiteral("损坏的文档.pdf")), errorPage) ||
        !writeFile(QDir(folder).filePath(QStringLiteral("manager2.0.1.exe")), installer))
        return 1;
    return 0;
}
