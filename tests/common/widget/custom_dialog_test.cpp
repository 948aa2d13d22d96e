/*
 * Tests the confirmation dialog: its texts and place, and which clicks confirm, close or do
 * nothing. open() shows it with a callback that counts in `confirms`, a spy counts the closed
 * signal, and the overlay's entry count tells whether the dialog is really gone. That last check
 * comes after settle(), since the dialog outlives the click that closes it.
 */
#include "common/widget/custom_dialog.h"
#include "common/widget/overlay_layer.h"
#include "support/screenshot.h"
#include "window_fixture.h"

#include <QPushButton>
#include <QSignalSpy>

namespace {

class CustomDialogTest : public WindowTest {
protected:
    int confirms = 0;
    CustomDialog* open() {
        return showCustomDialog(window.get(), [this] { ++confirms; }, QStringLiteral("确定删除该员工吗？"));
    }
    int entries() { return int(OverlayLayer::of(window.get())->entries().size()); }
};

TEST_F(CustomDialogTest, ShowsTitleAndButtonsCentredOnTheWindow) {
    CustomDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), QStringLiteral("确定删除该员工吗？"));
    EXPECT_EQ(dialog->message(), QString());
    EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("取消"));
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("删除"));
    // Centred in 1920 by 1080: 585 + 750 / 2 = 960 and 440 + 200 / 2 = 540.
    EXPECT_EQ(boxOf(dialog), QRect(585, 440, 750, 200));
    EXPECT_GE(dialog->confirmButton()->width(), 100);
    EXPECT_GE(dialog->confirmButton()->height(), 40);
    screenshot::save(window.get(), QStringLiteral("custom_dialog_1920x1080"));
    openWindow(QSize(960, 540));
    open();
    screenshot::save(window.get(), QStringLiteral("custom_dialog_960x540"));
}

TEST_F(CustomDialogTest, DeleteConfirmsExactlyOnceThenCloses) {
    CustomDialog* dialog = open();
    QSignalSpy closed(dialog, &CustomDialog::closed);
    QPushButton* confirm = dialog->confirmButton();
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTest::mouseClick(confirm, Qt::LeftButton);  // before the dialog is gone
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(closed.count(), 1);
    settle();
    EXPECT_EQ(entries(), 0);
}

TEST_F(CustomDialogTest, CancelAndCloseIconNeverConfirm) {
    for (int which = 0; which < 2; ++which) {
        CustomDialog* dialog = open();
        QSignalSpy closed(dialog, &CustomDialog::closed);
        // The cast gives both branches of the conditional one pointer type.
        tapOn(which == 0 ? static_cast<QWidget*>(dialog->cancelButton()) : dialog->closeIcon());
        EXPECT_EQ(closed.count(), 1) << which;
        settle();
        EXPECT_EQ(entries(), 0) << which;
    }
    // The counter runs across both rounds, so a confirmation in either would show.
    EXPECT_EQ(confirms, 0);
}

TEST_F(CustomDialogTest, TapOutsideIsIgnored) {
    CustomDialog* dialog = open();
    QSignalSpy closed(dialog, &CustomDialog::closed);
    // Both points lie well outside the box, which spans 585 to 1335 across and 440 to 640 down.
    tapAt(QPoint(20, 20));
    tapAt(QPoint(1900, 1060));
    settle();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(confirms, 0);
}

}
