// The print dialog with render workers that fail: the dialog's render
// failure toasts, no worker outlives the dialog, and without a worker
// program the client renders the pages itself.

#include "print_popup_fixture.h"

#include "fake_render_worker.h"

namespace {

const QString kMath = QStringLiteral("math-exercise-2p.pdf");  // 2 pages

TEST_F(PrintPopupTest, ACrashingWorkerIsARenderFailure) {
    // The script announces itself, waits for a page to be handed over and then kills its own
    // shell, so the crash falls into the rendering and not into the start.
    FakeRenderWorker worker(QStringLiteral("echo 'ready 2 100'; read page; kill -SEGV $$"));
    open({kMath}, {.render = {.program = worker.program()}});
    ASSERT_TRUE(waitLoaded());
    click(popup->printButton());
    ASSERT_TRUE(waitPrintEnded());
    // The full list in order: the render failure first, then the lack of pages that follows from
    // it.
    EXPECT_EQ(toastTexts(), (QStringList{QStringLiteral("渲染PDF时出错: 渲染进程意外退出"),
                                         QStringLiteral("没有要打印的位图数据")}));
    EXPECT_TRUE(printHost.callsOf("printWithCopies").empty());
    EXPECT_FALSE(worker.anyRunning());
}

TEST_F(PrintPopupTest, WithoutTheWorkerProgramTheJobPrintsAllTheSame) {
    FakeRenderWorker missing{QString()};
    open({kMath}, {.render = {.program = missing.program()}});
    ASSERT_TRUE(waitLoaded());
    click(popup->printButton());
    ASSERT_TRUE(waitDone());
    // Falling back to rendering in the client raises no toast, so the user sees no difference.
    EXPECT_TRUE(toastTexts().isEmpty()) << toastTexts().join(QLatin1Char('|')).toStdString();
    const auto prints = printHost.callsOf("printWithCopies");
    ASSERT_EQ(prints.size(), 1u);
    const PrintArguments args = decodePrint(*prints[0]);
    ASSERT_EQ(args.pages.size(), 2u);
    for (const ShownPage& page : args.pages) EXPECT_EQ(page.decoded, QSize(2479, 3508));
}

TEST_F(PrintPopupTest, AHangingWorkerTimesOutAndThePrintCanBeTriedAgain) {
    // exec replaces the shell with the sleep, so the started process is the one that hangs and no
    // child is left behind when it is killed.
    FakeRenderWorker worker(QStringLiteral("echo 'ready 2 100'; exec sleep 600"));
    // 300 ms against a sleep of 600 s: the limit ends the wait, not the worker.
    open({kMath}, {.render = {.program = worker.program(), .pageTimeLimit = std::chrono::milliseconds(300)}});
    ASSERT_TRUE(waitLoaded());
    click(popup->printButton());
    ASSERT_TRUE(waitPrintEnded());
    // value(0) gives an empty string when there is no toast, so the check fails without reading
    // past the list.
    EXPECT_EQ(toastTexts().value(0), QStringLiteral("渲染PDF时出错: 第1页渲染超时"));
    EXPECT_FALSE(worker.anyRunning());
    EXPECT_EQ(popup->printLabel(), QStringLiteral("打印"));
}

TEST_F(PrintPopupTest, RemovingTheDialogWhileItRendersKillsTheWorkers) {
    FakeRenderWorker worker(QStringLiteral("echo 'ready 2 100'; exec sleep 600"));
    open({kMath}, {.render = {.program = worker.program()}});
    ASSERT_TRUE(waitLoaded());
    click(popup->printButton());
    // Without a worker known to have started, the check after the delete would pass with nothing
    // to kill.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !worker.startedPids().isEmpty(); }, 10000));
    ASSERT_TRUE(worker.anyRunning());
    click(popup->cancelButton());
    EXPECT_EQ(cancels, 1);
    // The opener removes the dialog on cancel.
    delete popup;
    popup = nullptr;
    // Asked right after the delete with no wait between, so the workers have to be gone when the
    // destructor returns.
    EXPECT_FALSE(worker.anyRunning());
    QTest::qWait(100);
    EXPECT_TRUE(printHost.callsOf("printWithCopies").empty());
}

}
