// With the print trace on, the client's side of a print says each stage as
// it passes, in order and with the bytes it moved, so that a bench can split
// the time from the tap to the reply; with it off, it says nothing.

#include "support/fake_host.h"
#include "support/fake_print_host.h"
#include "support/test_paths.h"
#include "tools/print/parallel_page_render.h"
#include "tools/print/print_channel_client.h"

#include <QCoroTask>
#include <QDir>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList& traced() {
    static QStringList lines;
    return lines;
}

void keepTrace(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (context.category && QByteArray(context.category) == "manager.print.trace") traced().append(message);
}

// One print of the two-page exercise through the render workers into the
// fake host, as the dialog runs it; the trace lines it wrote, without their
// times, which must not run backwards.
QStringList printTraced(bool on, QByteArray* call) {
    traced().clear();
    QLoggingCategory::setFilterRules(on ? QStringLiteral("manager.print.trace.debug=true") : QString());
    const QtMessageHandler before = qInstallMessageHandler(keepTrace);
    FakeMessenger messenger;
    FakePrintHost printHost;
    printHost.install(messenger);
    const QString worker = QDir(testPaths::dataDir()).filePath(QStringLiteral("render_worker"));
    const QString file =
        QDir(testPaths::sourceDir()).filePath(QStringLiteral("tools/service_double/files/math-exercise-2p.pdf"));
    ParallelPageRender render({.program = worker, .maxWorkers = 2, .pageCount = 2});
    render.prepare();
    print_channel::PrintCallWriter writer({QStringLiteral("测试打印机-PDF"), 1, true, QStringLiteral("exercise")});
    render.setPageSink([&](PageMap page) { writer.add(page); });
    QEventLoop loop;
    QObject::connect(&render, &ParallelPageRender::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    render.start(file);
    if (!render.isFinished()) loop.exec();
    EXPECT_TRUE(render.takeOutcome().ok());
    *call = writer.finish();
    const print_channel::PrintReply reply = QCoro::waitFor(print_channel::printWithCopies(&messenger, *call));
    EXPECT_TRUE(reply.printed);
    qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules(QString());

    QStringList stages;
    double last = 0;
    for (const QString& line : traced()) {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        const double at = line.left(space).toDouble();
        EXPECT_GE(at, last) << line.toStdString();
        last = at;
        stages.append(line.mid(space + 1));
    }
    return stages;
}

TEST(PrintTrace, TheClientSaysEachStageOfAPrintWithTheBytesItMoved) {
    QByteArray call;
    const QStringList stages = printTraced(true, &call);
    ASSERT_FALSE(stages.isEmpty());
    EXPECT_EQ(stages.front(), QStringLiteral("render-start"));
    EXPECT_EQ(stages.count(QStringLiteral("worker-ready")), 2) << stages.join(QLatin1Char('|')).toStdString();
    // Each page once as it reached the client, with its PNG's size; the
    // pages may come in either order.
    qint64 pngBytes = 0;
    QList<int> pages;
    for (const QString& stage : stages) {
        const QStringList words = stage.split(QLatin1Char(' '));
        if (words[0] != QLatin1String("page-in")) continue;
        ASSERT_EQ(words.size(), 5) << stage.toStdString();
        pages.append(words[2].toInt());
        pngBytes += words[4].toLongLong();
    }
    std::sort(pages.begin(), pages.end());
    EXPECT_EQ(pages, (QList<int>{1, 2}));
    EXPECT_GT(pngBytes, 0);
    EXPECT_LT(pngBytes, call.size());
    const QStringList end = {QStringLiteral("call-whole bytes %1").arg(call.size()), QStringLiteral("reply")};
    EXPECT_EQ(stages.mid(stages.size() - 2), end) << stages.join(QLatin1Char('|')).toStdString();

    EXPECT_TRUE(printTraced(false, &call).isEmpty());
}

}
