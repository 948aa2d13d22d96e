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
//   xuean_*.pdf            study plans of the word tab, A4, 2 pages
//   unit*_exercise*.pdf    exercise sets of the word tab, A4, 1 page
//   train_*.pdf            a special training and its answer sheet, A4, 1 page
//   stage_test_qr.jpg      the stage-test code: a square pattern, 472 x 472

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

// A square pattern of dark and light cells with the three corner marks of a
// scan code; it stands for the stage-test code and encodes nothing.
bool writeCodePicture(const QString& path) {
    constexpr int kCells = 29;
    constexpr int kCell = 16;
    QImage image(kCells * kCell, kCells * kCell, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const auto corner = [&](int x, int y) {
        p.fillRect(x * kCell, y * kCell, 7 * kCell, 7 * kCell, Qt::black);
        p.fillRect((x + 1) * kCell, (y + 1) * kCell, 5 * kCell, 5 * kCell, Qt::white);
        p.fillRect((x + 2) * kCell, (y + 2) * kCell, 3 * kCell, 3 * kCell, Qt::black);
    };
    const auto inCorner = [](int x, int y) { return (x < 8 || x >= kCells - 8) && (y < 8 || (x < 8 && y >= kCells - 8)); };
    unsigned seed = 20250301;
    for (int y = 0; y < kCells; ++y) {
        for (int x = 0; x < kCells; ++x) {
            seed = seed * 1103515245u + 12345u;
            if (!inCorner(x, y) && (seed >> 16) % 2) p.drawRect(x * kCell, y * kCell, kCell, kCell);
        }
    }
    corner(0, 0);
    corner(kCells - 7, 0);
    corner(0, kCells - 7);
    p.end();
    return image.save(path, "JPG", 90);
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
        {QStringLiteral("xuean_01.pdf"), a4, 2, QStringLiteral("学案01 动物与颜色")},
        {QStringLiteral("xuean_02.pdf"), a4, 2, QStringLiteral("学案02 家庭成员")},
        {QStringLiteral("xuean_03.pdf"), a4, 2, QStringLiteral("学案03 学校生活")},
        {QStringLiteral("xuean_trial.pdf"), a4, 2, QStringLiteral("体验学案")},
        {QStringLiteral("xuean_new.pdf"), a4, 2, QStringLiteral("学案 单词巩固")},
        {QStringLiteral("unit1_exercise1.pdf"), a4, 1, QStringLiteral("Unit1 练习一")},
        {QStringLiteral("unit1_exercise2.pdf"), a4, 1, QStringLiteral("Unit1 练习二")},
        {QStringLiteral("unit2_exercise1.pdf"), a4, 1, QStringLiteral("Unit2 练习一")},
        {QStringLiteral("train_exercise.pdf"), a4, 1, QStringLiteral("专项训练")},
        {QStringLiteral("train_answer.pdf"), a4, 1, QStringLiteral("专项训练 答案解析")},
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
        !writeFile(QDir(folder).filePath(QStringLiteral("manager2.0.1.exe")), installer) ||
        !writeCodePicture(QDir(folder).filePath(QStringLiteral("stage_test_qr.jpg"))))
        return 1;
    return 0;
}
