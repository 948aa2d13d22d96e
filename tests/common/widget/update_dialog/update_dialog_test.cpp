/*
 * Drives the update dialog through an observable progress value and the clicks a user could make.
 * Texts and bar must follow the value at once, and the buttons must report to the callbacks, which
 * write their names into one list so that their order can be compared.
 */
#include "common/widget/update_dialog/update_dialog.h"
#include "common/widget/update_dialog/update_progress_bar.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct Recorder {
    QStringList events;
};

// The caller owns the returned dialog. It keeps references to progress and the recorder, so both
// must outlive it; the tests declare them first, which makes them die last.
UpdateDialog* makeDialog(Observable<double>& progress, Recorder& r) {
    auto* d = new UpdateDialog({
        .version = QStringLiteral("Ver：1.1.2"),
        .remindWord = QStringLiteral("新增打印预览"),
        .progress = &progress,
        .onInstall = [&r] { r.events << "install"; },
        .onLater = [&r] { r.events << "later"; },
    });
    d->onDismiss = [&r] { r.events << "dismiss"; };
    d->show();
    return d;
}
}

TEST(UpdateDialogTest, TextsFollowTheProgress) {
    Observable<double> progress{0.0};
    Recorder r;
    std::unique_ptr<UpdateDialog> d(makeDialog(progress, r));
    EXPECT_EQ(d->tagLabel()->text(), "V1.1.2");
    // The percentage is cut down, not rounded: 0.456 gives 45. Each text ends in a space.
    const std::pair<double, const char*> cases[] = {{0.0, "已下载0% "}, {0.456, "已下载45% "}, {1.0, "已下载100% "}};
    for (auto [value, text] : cases) {
        progress = value;
        EXPECT_EQ(d->percentLabel()->text(), QString::fromUtf8(text));
        EXPECT_DOUBLE_EQ(d->progressBar()->progress(), value);
    }
}

TEST(UpdateDialogTest, InstallNowReportsOnlyAtOne) {
    Observable<double> progress{0.456};
    Recorder r;
    std::unique_ptr<UpdateDialog> d(makeDialog(progress, r));
    QTest::mouseClick(d->installButton(), Qt::LeftButton);
    // Close to done is not done: 0.9999 still reports nothing, and the click counts from 1.0.
    progress = 0.9999;
    QTest::mouseClick(d->installButton(), Qt::LeftButton);
    EXPECT_TRUE(r.events.isEmpty());
    progress = 1.0;
    QTest::mouseClick(d->installButton(), Qt::LeftButton);
    EXPECT_EQ(r.events, QStringList{"install"});
}

TEST(UpdateDialogTest, LaterAndCloseReportLaterThenDismiss) {
    Observable<double> progress{0.2};
    Recorder r;
    std::unique_ptr<UpdateDialog> d(makeDialog(progress, r));
    QTest::mouseClick(d->laterButton(), Qt::LeftButton);
    QTest::mouseClick(d->closeButton(), Qt::LeftButton);
    // Both buttons give the same pair, later before dismiss.
    EXPECT_EQ(r.events, (QStringList{"later", "dismiss", "later", "dismiss"}));
    EXPECT_EQ(d->laterButton()->text(), "稍后安装");
    EXPECT_EQ(d->installButton()->text(), "立即安装");
    EXPECT_EQ(d->installButton()->size(), QSize(151, 40));
    // The dialog is 804 wide: less the 25 margin and the 24 button, x is 755.
    EXPECT_EQ(d->closeButton()->geometry(), QRect(804 - 25 - 24, 25, 24, 24));
}
