/*
 * Checks the toasts that showCustomToast puts on a window's overlay layer: their kind, their place
 * and width, how long they stay, and that they block what lies beneath. The fixture finds toasts
 * by walking the layer's entries from bottom to top, so the newest is the last in its lists. Timed
 * tests start one clock before the first toast and measure each later moment from it. Colours are
 * compared by grabbing pixels from the window, and some tests also save screenshots.
 */
#include "common/widget/custom_toast.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/page_overlay_dialog.h"
#include "support/screenshot.h"
#include "window_fixture.h"

#include <QElapsedTimer>
#include <QPushButton>

namespace {

class ToastTest : public WindowTest {
protected:
    // Entries that hold no toast, such as a dialog panel, are skipped, so the list and its size
    // speak of toasts alone.
    QList<CustomToast*> toasts() const {
        QList<CustomToast*> shown;
        OverlayLayer* layer = OverlayLayer::of(window.get());
        for (OverlayEntryWidget* entry : layer->entries())
            if (auto* toast = entry->findChild<CustomToast*>()) shown.append(toast);
        return shown;
    }
    QStringList texts() const {
        QStringList out;
        for (CustomToast* toast : toasts()) out.append(toast->text());
        return out;
    }
    // Waits until `ms` after `clock` started.
    static void waitUntil(const QElapsedTimer& clock, int ms) {
        // Waits only for what is left, so the time spent in earlier steps does not add up: at 850
        // ms, a wait until 1800 lasts 950. When the moment has already passed, the events are
        // still processed.
        const qint64 left = ms - clock.elapsed();
        if (left > 0) QTest::qWait(int(left));
        QCoreApplication::processEvents();
    }
};

TEST_F(ToastTest, KindFollowsTheFlagsErrorFirst) {
    struct Case {
        bool isError, isTip;
        CustomToast::Kind kind;
    };
    // The error flag wins over the tip flag, so both set together give an error, and neither gives
    // a success.
    for (const Case& c : {Case{false, false, CustomToast::Kind::success}, Case{false, true, CustomToast::Kind::tip},
                          Case{true, false, CustomToast::Kind::error}, Case{true, true, CustomToast::Kind::error}}) {
        EXPECT_EQ(CustomToast::kindOf(c.isError, c.isTip), c.kind) << c.isError << c.isTip;
    }
    showCustomToast(window.get(), QStringLiteral("两者"), {.isError = true, .isTip = true});
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_EQ(toasts().front()->kind(), CustomToast::Kind::error);
}

TEST_F(ToastTest, ToastsStackInTheCentreAndLeaveEachTwoSecondsAfterItsCall) {
    // The calls come at 0, 400 and 800 ms, so with two seconds each the toasts end near 2000, 2400
    // and 2800. The checks at 1800, 2200, 2600 and 3000 lie about 200 ms from these ends, which
    // leaves room for slow timers.
    QElapsedTimer clock;
    clock.start();
    showCustomToast(window.get(), QStringLiteral("一"));
    waitUntil(clock, 400);
    showCustomToast(window.get(), QStringLiteral("二"), {.isTip = true});
    waitUntil(clock, 800);
    showCustomToast(window.get(), QStringLiteral("三"), {.isError = true});
    EXPECT_EQ(texts(), (QStringList{"一", "二", "三"}));  // bottom to top
    // The toasts share one centre and cover each other; they are not laid out in a column.
    for (CustomToast* toast : toasts())
        EXPECT_EQ(boxOf(toast).center(), window->rect().center()) << toast->text().toStdString();
    screenshot::save(window.get(), QStringLiteral("toast_stack_1920x1080"));

    waitUntil(clock, 1800);
    EXPECT_EQ(texts().size(), 3);
    waitUntil(clock, 2200);
    EXPECT_EQ(texts(), (QStringList{"二", "三"}));
    waitUntil(clock, 2600);
    EXPECT_EQ(texts(), (QStringList{"三"}));
    waitUntil(clock, 3000);
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(ToastTest, LongMessageStaysOnOneLineWithinTheMaximumWidth) {
    // Six repeats make 78 characters, too many for one line of the maximum width.
    const QString text = QString(QStringLiteral("这是一条很长很长的提示信息")).repeated(6);
    showCustomToast(window.get(), text);
    ASSERT_EQ(toasts().size(), 1);
    CustomToast* toast = toasts().front();
    EXPECT_LE(toast->width(), CustomToast::kMaxWidth);
    EXPECT_EQ(toast->height(), CustomToast::kHeight);
    // The shown text is cut and ends in an ellipsis, while text() still returns the whole message.
    EXPECT_TRUE(toast->shownText().endsWith(QChar(0x2026)));
    EXPECT_LT(toast->shownText().size(), text.size());
    EXPECT_EQ(toast->text(), text);

    showCustomToast(window.get(), QStringLiteral("保存成功"));
    // The long toast is still up at this point, so the new one is the last in the list and not the
    // only one.
    CustomToast* shortToast = toasts().back();
    EXPECT_EQ(shortToast->shownText(), QStringLiteral("保存成功"));
    EXPECT_LT(shortToast->width(), CustomToast::kMaxWidth);
}

TEST_F(ToastTest, NothingBeneathCanBeClickedWhileShown) {
    auto* button = new QPushButton(QStringLiteral("x"), window.get());
    // The button sits in the corner, clear of the centred toast, so a blocked tap shows that the
    // toast's entry guards more than the toast's own box.
    button->setGeometry(10, 10, 80, 30);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    showCustomToast(window.get(), QStringLiteral("请稍候"), {.isTip = true});
    tapOn(button);
    EXPECT_EQ(clicks, 0);
}

// A toast is an entry on the overlay layer, and a later entry
// does not cover it. A flow that opens its next panel at once (the member
// panel on the "memberGet" reply after "报名成功") keeps its toast seen.
TEST_F(ToastTest, AToastStaysAboveAPanelOpenedAfterItUntilItEndsThenThePanelTakesTheTaps) {
    // In a window of 1920 by 1080 this area has its centre at 160 + 800 = 960 and 90 + 450 = 540,
    // the window's own centre. The panel centred in it therefore lies right over the toast's
    // place.
    QWidget* area = child(QRect(160, 90, 1600, 900));
    QElapsedTimer clock;
    clock.start();
    showCustomToast(window.get(), QStringLiteral("报名成功"));
    ASSERT_EQ(toasts().size(), 1);
    CustomToast* toast = toasts().front();

    auto* panel = new QPushButton(QStringLiteral("panel"));
    panel->setFixedSize(1200, 800);
    panel->setStyleSheet(QStringLiteral("QPushButton { background: white; border: none; }"));
    int clicks = 0;
    QObject::connect(panel, &QPushButton::clicked, [&] { ++clicks; });
    const OverlayEntry entry = PageOverlayDialog::obtainOverlayDialog(panel, area, {.alignment = Qt::AlignCenter});
    settle();
    // A point in the left padding at half height shows plain background, with no text or rounded
    // corner to disturb the colour.
    const QPoint inToast(CustomToast::kPadding / 2, toast->height() / 2);
    const QPoint shownAt = toast->mapTo(window.get(), inToast);
    ASSERT_TRUE(boxOf(panel).contains(shownAt)) << "the panel lies over the toast's place";
    const auto shownColour = [&] { return window->grab().toImage().pixelColor(shownAt); };
    // The toast is grabbed by itself to learn its colour, which is then looked for in the window's
    // picture. It differs from the panel's white, so one pixel tells which of the two is on top.
    const QColor toastColour = toast->grab().toImage().pixelColor(inToast);
    EXPECT_EQ(toastColour, QColor(0xE8, 0xFF, 0xDC));

    EXPECT_EQ(shownColour(), toastColour) << "the toast is drawn over the panel";
    screenshot::save(window.get(), QStringLiteral("toast_over_a_later_panel"));
    tapOn(panel);
    EXPECT_EQ(clicks, 0) << "the toast takes the taps while it shows";
    // The toast was shown near 0 ms, so 1800 is still within its two seconds and 2300 is safely
    // past them.
    waitUntil(clock, 1800);
    EXPECT_EQ(shownColour(), toastColour) << "for its whole time";
    waitUntil(clock, 2300);
    settle();
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_EQ(shownColour(), QColor(Qt::white)) << "the panel is seen once the toast ended";
    tapOn(panel);
    EXPECT_EQ(clicks, 1) << "and takes the taps";
    entry.remove();
}

TEST_F(ToastTest, EachKindLooksRightAtBothSizes) {
    showCustomToast(window.get(), QStringLiteral("网络请求异常"), {.isError = true});
    // The earlier toasts are still on the layer when the next one is saved, so back() picks the
    // one just shown.
    screenshot::save(toasts().back(), QStringLiteral("toast_error"));
    showCustomToast(window.get(), QStringLiteral("请输入手机号"), {.isTip = true});
    screenshot::save(toasts().back(), QStringLiteral("toast_tip"));
    showCustomToast(window.get(), QStringLiteral("保存成功"));
    screenshot::save(toasts().back(), QStringLiteral("toast_success"));
    openWindow(QSize(960, 540));
    showCustomToast(window.get(), QStringLiteral("网络请求异常"), {.isError = true});
    // Toast sizes are plain pixels: the same at any window size.
    EXPECT_EQ(toasts().back()->height(), CustomToast::kHeight);
    screenshot::save(window.get(), QStringLiteral("toast_960x540"));
}

}
