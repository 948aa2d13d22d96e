// The render worker program as its client meets it: what it answers, and
// that it goes when its input ends or its parent dies.

#include "tools/print/render_worker_protocol.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

QString workerProgram() { return QDir(testPaths::dataDir()).filePath(QStringLiteral("render_worker")); }

QString servedFile(const QString& name) {
    return QDir(testPaths::sourceDir()).filePath(QStringLiteral("tools/service_double/files/") + name);
}

// Gives an empty array if nothing arrives for 20 seconds or the worker ends before its line is
// complete. Only the line is taken: PNG bytes after it stay buffered, and the caller has to read
// them before asking for the next line.
QByteArray readLine(QProcess& p) {
    while (!p.canReadLine())
        if (!p.waitForReadyRead(20000)) return {};
    return p.readLine().trimmed();
}

TEST(RenderWorker, AnswersThePagesInTheOrderAskedAndExitsAtTheEndOfItsInput) {
    QProcess worker;
    worker.start(workerProgram(), {servedFile(QStringLiteral("math-exercise-2p.pdf")), QStringLiteral("300"),
                                   QStringLiteral("1")});
    ASSERT_TRUE(worker.waitForStarted());
    // The second number is the pixel count of a page, 2479 * 3508 = 8696332, the product of the
    // width and height that the page lines report below.
    EXPECT_EQ(readLine(worker), QByteArray("ready 2 ") + QByteArray::number(2479 * 3508));
    worker.write("1\n0\n");
    // Pages are numbered from 0 and asked for in reverse, so a worker that answered in document
    // order would fail here.
    for (int expected : {1, 0}) {
        const auto line = render_worker::parseLine(readLine(worker));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->word, "page");
        ASSERT_EQ(line->numbers.size(), 4);
        EXPECT_EQ(line->numbers[0], expected);
        EXPECT_EQ(line->numbers[1], 2479);
        EXPECT_EQ(line->numbers[2], 3508);
        while (worker.bytesAvailable() < line->numbers[3]) ASSERT_TRUE(worker.waitForReadyRead(20000));
        // Takes exactly the announced number of bytes. One byte more or less and the next readLine
        // would start in the wrong place.
        EXPECT_TRUE(worker.read(line->numbers[3]).startsWith("\x89PNG"));
    }
    // Closing the channel is the worker's signal to stop; it is not killed, so the exit code below
    // is its own.
    worker.closeWriteChannel();
    ASSERT_TRUE(worker.waitForFinished(5000));
    EXPECT_EQ(worker.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(worker.exitCode(), 0);
}

TEST(RenderWorker, StartedAheadItWaitsForItsFileOnTheFirstLine) {
    {
        QProcess worker;
        worker.start(workerProgram(), {QStringLiteral("-"), QStringLiteral("300"), QStringLiteral("1")});
        ASSERT_TRUE(worker.waitForStarted());
        // Nothing to say until it has a file.
        EXPECT_FALSE(worker.waitForReadyRead(300));
        // A path in the client's own characters.
        const QString path = servedFile(QStringLiteral("math-exercise-2p.pdf"));
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("合并后 文档.pdf"));
        // The copy's name has a space and characters outside ASCII, so the worker has to take the
        // whole line as the path and read it as UTF-8.
        ASSERT_TRUE(QFile::copy(path, copy));
        // Path and first page number arrive in one write. The worker must end the path at the
        // first newline and keep the rest as its first request.
        worker.write(copy.toUtf8() + "\n0\n");
        EXPECT_EQ(readLine(worker), QByteArray("ready 2 ") + QByteArray::number(2479 * 3508));
        const auto line = render_worker::parseLine(readLine(worker));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->word, "page");
        // The PNG is left unread. QProcess goes on collecting output while it waits for the end,
        // so the worker does not hang on a full pipe.
        worker.closeWriteChannel();
        ASSERT_TRUE(worker.waitForFinished(5000));
        EXPECT_EQ(worker.exitCode(), 0);
    }
    {
        // Its client went before it had a file: it goes quietly.
        QProcess worker;
        worker.start(workerProgram(), {QStringLiteral("-"), QStringLiteral("300"), QStringLiteral("1")});
        ASSERT_TRUE(worker.waitForStarted());
        worker.closeWriteChannel();
        ASSERT_TRUE(worker.waitForFinished(5000));
        EXPECT_EQ(worker.exitCode(), 0);
        EXPECT_TRUE(worker.readAllStandardOutput().isEmpty());
    }
}

// With the print trace on, the worker says when it was asked for each page,
// when the page was drawn and when its PNG was ready, with the PNG's size,
// on the stream its client forwards; off, it says nothing there.
TEST(RenderWorker, TracesEachPageItRendersOnlyWhenTheTraceIsOn) {
    for (bool traced : {true, false}) {
        QProcess worker;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Rules inherited from whoever runs the tests could switch the trace on in the run that
        // expects silence.
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        if (traced) environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("manager.print.trace.debug=true"));
        worker.setProcessEnvironment(environment);
        worker.start(workerProgram(), {servedFile(QStringLiteral("math-exercise-2p.pdf")), QStringLiteral("300"),
                                       QStringLiteral("1")});
        ASSERT_TRUE(worker.waitForStarted());
        EXPECT_TRUE(readLine(worker).startsWith("ready 2 "));
        // Both requests are sent together, so the second one is already waiting while the first
        // page is being drawn.
        worker.write("1\n0\n");
        QList<qint64> sizes;
        for (int i = 0; i < 2; ++i) {
            const auto line = render_worker::parseLine(readLine(worker));
            ASSERT_TRUE(line);
            ASSERT_EQ(line->numbers.size(), 4);
            sizes.append(line->numbers[3]);
            while (worker.bytesAvailable() < line->numbers[3]) ASSERT_TRUE(worker.waitForReadyRead(20000));
            // Drops the PNG so that the next readLine begins at a page line; only its size is
            // kept, to compare with the trace.
            worker.read(line->numbers[3]);
        }
        worker.closeWriteChannel();
        ASSERT_TRUE(worker.waitForFinished(5000));
        QStringList stages;
        double last = 0;
        for (const QByteArray& line : worker.readAllStandardError().split('\n')) {
            if (!line.startsWith("manager.print.trace: ")) continue;
            // The prefix is 21 characters long. What follows is a time, a stage and its page, so
            // "12.5 worker-png page 2 bytes 4096" gives the time 12.5 and the stage text
            // "worker-png page 2 bytes 4096".
            const QList<QByteArray> words = line.mid(21).split(' ');
            ASSERT_GE(words.size(), 4) << line.constData();
            const double at = words[0].toDouble();
            // Times may be equal but must not go back from one line to the next.
            EXPECT_GE(at, last) << line.constData();
            last = at;
            stages.append(QString::fromLatin1(words.mid(1).join(' ')));
        }
        if (!traced) {
            EXPECT_TRUE(stages.isEmpty()) << stages.join(QLatin1Char('|')).toStdString();
            continue;
        }
        // Pages are counted from 1 in the trace, as the user counts them.
        const QStringList expected = {
            QStringLiteral("worker-asked page 2"), QStringLiteral("worker-rendered page 2"),
            QStringLiteral("worker-png page 2 bytes %1").arg(sizes[0]), QStringLiteral("worker-asked page 1"),
            QStringLiteral("worker-rendered page 1"), QStringLiteral("worker-png page 1 bytes %1").arg(sizes[1]),
        };
        // The order also shows that pages are handled one at a time: page 1 is traced as asked
        // only after the PNG of page 2 is ready. sizes[0] belongs to page 2 because index 1 was
        // requested first.
        EXPECT_EQ(stages, expected) << stages.join(QLatin1Char('|')).toStdString();
    }
}

TEST(RenderWorker, RefusesAPageThatIsNotThere) {
    // With pages 0 and 1 in the file, 2 is the first number past the end; the others are a
    // negative number and no number at all.
    for (const char* asked : {"2\n", "-1\n", "x\n"}) {
        QProcess worker;
        worker.start(workerProgram(), {servedFile(QStringLiteral("math-exercise-2p.pdf")), QStringLiteral("300"),
                                       QStringLiteral("1")});
        ASSERT_TRUE(worker.waitForStarted());
        EXPECT_TRUE(readLine(worker).startsWith("ready 2 "));
        worker.write(asked);
        // The input is still open, so the worker has to end on its own because of the request.
        ASSERT_TRUE(worker.waitForFinished(5000)) << asked;
        EXPECT_EQ(worker.exitCode(), 2) << asked;
        EXPECT_TRUE(worker.readAllStandardOutput().isEmpty()) << asked;
    }
}

#ifdef Q_OS_LINUX
TEST(RenderWorker, DiesWithItsParentEvenWhileItsInputStaysOpen) {
    int input[2], output[2], report[2];
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
    ASSERT_EQ(pipe(report), 0);
    // Both paths are encoded before the fork, so the forked processes only make plain system calls
    // and allocate nothing.
    const QByteArray program = QFile::encodeName(workerProgram());
    const QByteArray file = QFile::encodeName(servedFile(QStringLiteral("math-exercise-2p.pdf")));
    // A parent of the worker that is killed once the worker is ready; this
    // test keeps the worker's input open, so only the parent's death can
    // end it.
    const pid_t parent = fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
        // The worker is a grandchild of the test, which lets its direct parent be killed while the
        // test lives on.
        const pid_t child = fork();
        if (child == 0) {
            dup2(input[0], 0);
            dup2(output[1], 1);
            execl(program.constData(), program.constData(), file.constData(), "300", "1", nullptr);
            _exit(127);
        }
        (void)!write(report[1], &child, sizeof child);
        // Keeps the parent alive until the test kills it. Both forked processes leave through
        // _exit, so neither runs the exit handlers copied from the test program.
        pause();
        _exit(0);
    }
    close(output[1]);
    close(report[1]);
    pid_t worker = 0;
    ASSERT_EQ(read(report[0], &worker, sizeof worker), ssize_t(sizeof worker));
    // One byte longer than what is read and zeroed, so the text is terminated for the comparison.
    char ready[6] = {};
    ASSERT_EQ(read(output[0], ready, 5), 5);  // "ready": it is running its loop
    EXPECT_STREQ(ready, "ready");
    kill(parent, SIGKILL);
    // Reaps the parent. The worker is not the test's own child and cannot be waited for this way,
    // hence the polling below.
    waitpid(parent, nullptr, 0);
    // Gone, or a zombie waiting for whoever adopted it.
    const auto gone = [worker] {
        // Signal 0 delivers nothing and only asks whether the process exists. Any error other than
        // ESRCH means that it is still there.
        if (kill(worker, 0) != 0) return errno == ESRCH;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(worker));
        // The state follows the program name, which stands in parentheses, so ") Z " marks a
        // zombie. If the process vanishes before the file is opened this gives false, and the next
        // poll gets ESRCH.
        return stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
    };
    EXPECT_TRUE(QTest::qWaitFor(gone, 5000));
    if (!gone()) kill(worker, SIGKILL);
    // The input is closed only now; closing it earlier would give the worker another reason to
    // end.
    for (int fd : {input[0], input[1], output[0], report[0]}) close(fd);
}
#endif

}
