// The render worker: renders the pages of one PDF file that its client asks
// for into PNG files, so that a print job can render in several processes,
// each with a PDF engine of its own (Qt PDF renders one page at a time
// within a process). What it says is in render_worker_protocol.h.

#include "tools/print/page_png.h"
#include "tools/print/print_trace.h"
#include "tools/print/render_worker_protocol.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPdfDocument>
#include <QStringList>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <optional>

#ifdef Q_OS_LINUX
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

bool writeAll(const char* data, size_t size) { return std::fwrite(data, 1, size, stdout) == size; }

bool say(const QByteArray& line) {
    const QByteArray text = line + '\n';
    return writeAll(text.constData(), size_t(text.size())) && std::fflush(stdout) == 0;
}

QByteArray words(const char* word, std::initializer_list<qint64> numbers) {
    QByteArray line(word);
    for (qint64 n : numbers) line += ' ' + QByteArray::number(n);
    return line;
}

// Loads what Qt PDF loads for its first document, from a document of no
// pages, while there is time: the real file then opens at once.
void readyEngine() {
    static const char kEmpty[] =
        "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
        "2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
    QBuffer buffer;
    buffer.setData(kEmpty, sizeof kEmpty - 1);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument warmUp;
    warmUp.load(&buffer);
}

// The first line of the standard input, without its newline; none when
// the input ends first or the line is longer than a path may be.
std::optional<QString> pathFromInput() {
    QByteArray line;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c == '\n') {
            if (line.endsWith('\r')) line.chop(1);
            return QString::fromUtf8(line);
        }
        if (line.size() >= render_worker::kMaxPathLength) return std::nullopt;
        line.append(char(c));
    }
    return std::nullopt;
}

// Why Qt PDF could not open the file, in the words of the protocol.
render_worker::UnreadableReason unreadableReason(QPdfDocument::Error error) {
    using render_worker::UnreadableReason;
    switch (error) {
    case QPdfDocument::Error::DataNotYetAvailable: return UnreadableReason::DataNotYetAvailable;
    case QPdfDocument::Error::FileNotFound: return UnreadableReason::FileNotFound;
    case QPdfDocument::Error::InvalidFileFormat: return UnreadableReason::InvalidFileFormat;
    case QPdfDocument::Error::IncorrectPassword: return UnreadableReason::IncorrectPassword;
    case QPdfDocument::Error::UnsupportedSecurityScheme: return UnreadableReason::UnsupportedSecurityScheme;
    default: return UnreadableReason::Unknown;
    }
}

bool answer(QPdfDocument& document, int page, double dpi, int compression) {
    print_trace::mark("worker-asked", page);
    const QSize size = pagePixelSize(document.pagePointSize(page), dpi);
    QImage image = size.isEmpty() ? QImage() : document.render(page, size);
    if (image.isNull()) return say(words(render_worker::kBlank, {page}));
    print_trace::mark("worker-rendered", page);
    // The PNG's bands go on a quarter of the cores this worker may run on:
    // the last pages of a job find a quarter of the workers busy or fewer,
    // and their encoding, which takes longer than the drawing, then fills
    // the idle cores.
    std::optional<PagePngPieces> png =
        encodePagePngPieces(std::move(image), compression, std::max(1, QThread::idealThreadCount() / 4));
    if (!png) return say(words(render_worker::kUnencodable, {page}));
    const qsizetype bytes = png->size();
    print_trace::mark("worker-png", page, bytes);
    // Written out piece by piece: the page is never held whole.
    return say(words(render_worker::kPage, {page, size.width(), size.height(), bytes})) &&
           png->writeTo(writeAll) && std::fflush(stdout) == 0;
}

}

int main(int argc, char** argv) {
#ifdef Q_OS_LINUX
    // Not to outlive a client that is killed in the middle of a page; the
    // end of the standard input covers every other way the client goes.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Room in the pipe for a whole page of text (the system's default holds
    // 64 KiB), so that the worker goes on to the next page while the client
    // reads this one instead of waiting for it to read each 64 KiB. Where the
    // system refuses, the pipe stays as it was.
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, 1 << 20);
#endif
#ifdef __GLIBC__
    // Every page is a fresh image of tens of megabytes. Kept in the heap and
    // not handed back, the next page reuses the memory instead of faulting
    // in new pages, which cost more than drawing the page.
    mallopt(M_MMAP_THRESHOLD, 512 << 20);
    mallopt(M_TRIM_THRESHOLD, 1024 << 20);
    // The PNG's threads allocate a little each and free it at the end of
    // the page: in the one heap, the next page reuses it, where a heap of
    // each thread's own would keep it, one heap a thread.
    mallopt(M_ARENA_MAX, 1);
#endif
#ifdef Q_OS_WIN
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // The arguments as Unicode on every platform; no event loop runs.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool dpiOk = false, levelOk = false;
    const double dpi = args.size() == 4 ? args[2].toDouble(&dpiOk) : 0;
    const int compression = args.size() == 4 ? args[3].toInt(&levelOk) : 0;
    if (!dpiOk || !levelOk || dpi <= 0) {
        std::fprintf(stderr, "usage: %s <pdf file> <dpi> <png level 0-9>\n", render_worker::kProgramName);
        return 2;
    }

    QString path = args[1];
    if (path == QLatin1String(render_worker::kPathOnInput)) {
        readyEngine();
        const std::optional<QString> told = pathFromInput();
        // The client went, or closed our input, before it had a file for us.
        if (!told) return 0;
        path = *told;
    }
    QPdfDocument document;
    const QPdfDocument::Error error = document.load(path);
    if (error != QPdfDocument::Error::None) {
        say(words(render_worker::kUnreadable, {qint64(unreadableReason(error))}));
        return 1;
    }
    const int count = document.pageCount();
    qint64 largest = 0;
    for (int i = 0; i < count; ++i) {
        const QSize size = pagePixelSize(document.pagePointSize(i), dpi);
        largest = std::max(largest, qint64(size.width()) * size.height());
    }
    if (!say(words(render_worker::kReady, {count, largest}))) return 1;

    char line[render_worker::kMaxLineLength];
    while (std::fgets(line, sizeof line, stdin)) {
        const QByteArray asked(line, qsizetype(std::strcspn(line, "\r\n")));
        bool ok = false;
        const int page = asked.toInt(&ok);
        if (!ok || page < 0 || page >= count) {
            std::fprintf(stderr, "%s: no page \"%s\"\n", render_worker::kProgramName, asked.constData());
            return 2;
        }
        if (!answer(document, page, dpi, compression)) return 1;
    }
    return 0;
}
