#include "home_fixture.h"

#include "common/screen_util.h"
#include "common/widget/tap_area.h"
#include "pages/home/home_exit_dialog.h"
#include "pages/home/home_page.h"
#include "pages/home/home_top_bar.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

// What the confirmation looks like at one window size: the panel is 750 w x
// 200 h below 60 h of room, its buttons 100 h wide and 30 w high with 14 sp
// texts; the close icon, the question and the insets stay plain pixels.
struct Expected {
    QSize window;
    QSize panel;
    int roomAbove;
    QSize button;
    int buttonFont;
};
const Expected kFullHd{QSize(1920, 1080), QSize(750, 200), 60, QSize(100, 30), 14};
const Expected kLaptop{QSize(1366, 768), QSize(534, 142), 43, QSize(71, 21), 10};

// The exit confirmation as the close button of the top bar opens it, in a
// home window of a given size.
class HomeExitDialogTest : public HomeTest {
protected:
    void show(QSize window) {
        home = open();
        page = new HomePage(home, host.view.get());
        host.view->layout()->addWidget(page);
        resizeWindow(window);
        host.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
        settle();
    }
    void resizeWindow(QSize window) {
        host.view->resize(window);
        ScreenUtil::instance().setWindowSize(window);
        // The overlay measures the page again once the window's layouts have run.
        QTest::qWait(20);
        settle();
    }
    void TearDown() override {
        delete page;
        ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
        HomeTest::TearDown();
    }
    HomeExitDialog* openConfirmation() {
        QWidget* close = page->topBar()->closeButton();
        QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
        settle();
        return shownConfirmation();
    }
    HomeExitDialog* shownConfirmation() const {
        HomeExitDialog* shown = nullptr;
        for (HomeExitDialog* d : host.view->findChildren<HomeExitDialog*>())
            if (d->isVisible()) shown = d;
        return shown;
    }
    // `widget`'s box in the home page's coordinates (the dialog lies on the
    // window's overlay layer, not inside the page).
    QRect inPage(QWidget* widget) const {
        const QPoint inWindow = widget->mapTo(host.view.get(), QPoint(0, 0));
        return QRect(page->mapFrom(host.view.get(), inWindow), widget->size());
    }

    void expectLooksAt(const Expected& e, HomeExitDialog* dialog) const {
        const std::string at = std::to_string(e.window.width()) + "x" + std::to_string(e.window.height());
        const QRect panel = inPage(dialog).adjusted(0, dialog->panelRect().top(), 0, 0);
        EXPECT_EQ(panel.size(), e.panel) << at;
        EXPECT_EQ(dialog->panelRect().top(), e.roomAbove) << at;
        // Centred together with the room above it, so the panel's centre
        // lies 30 h below the page's centre.
        EXPECT_NEAR(panel.center().x(), page->width() / 2, 1) << at;
        EXPECT_NEAR(panel.center().y(), page->height() / 2 + e.roomAbove / 2, 1) << at;

        const QRect confirm = inPage(dialog->confirmButton());
        const QRect cancel = inPage(dialog->cancelButton());
        EXPECT_EQ(confirm.size(), e.button) << at;
        EXPECT_EQ(cancel.size(), e.button) << at;
        EXPECT_EQ(dialog->confirmButton()->font().pixelSize(), e.buttonFont) << at;
        EXPECT_EQ(dialog->cancelButton()->font().pixelSize(), e.buttonFont) << at;
        EXPECT_EQ(panel.right() - confirm.right(), 20) << at;
        EXPECT_EQ(panel.bottom() - confirm.bottom(), 20) << at;
        EXPECT_EQ(confirm.left() - cancel.right() - 1, 20) << at;
        EXPECT_EQ(cancel.top(), confirm.top()) << at;

        const QRect close = inPage(dialog->closeIcon());
        EXPECT_EQ(close.size(), QSize(24, 24)) << at;
        EXPECT_EQ(close.top() - panel.top(), 20) << at;
        EXPECT_EQ(panel.right() - close.right(), 27) << at;
        EXPECT_EQ(dialog->question()->font().pixelSize(), 16) << at;
        const QRect question = inPage(dialog->question());
        EXPECT_EQ(question.top() - panel.top(), 30) << at;
        EXPECT_EQ(question.left() - panel.left(), 35 + 15 + 8) << at;
        // Nothing of it leaves the panel or runs into the buttons.
        for (QWidget* part : {static_cast<QWidget*>(dialog->confirmButton()), static_cast<QWidget*>(dialog->cancelButton()),
                              dialog->closeIcon(), static_cast<QWidget*>(dialog->question())})
            EXPECT_TRUE(panel.contains(inPage(part))) << at << " " << part->metaObject()->className();
        EXPECT_LT(question.bottom(), cancel.top()) << at;
    }

    HomeController* home = nullptr;
    QPointer<HomePage> page;
};
}

TEST_F(HomeExitDialogTest, PanelButtonsAndTextsTakeTheWindowsScale) {
    show(kFullHd.window);
    for (const Expected& e : {kFullHd, kLaptop}) {
        resizeWindow(e.window);
        HomeExitDialog* dialog = openConfirmation();
        ASSERT_TRUE(dialog);
        expectLooksAt(e, dialog);
        screenshot::save(host.view.get(),
                         QStringLiteral("home_exit_dialog_%1x%2").arg(e.window.width()).arg(e.window.height()));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        settle();
        EXPECT_FALSE(shownConfirmation());
    }
}

TEST_F(HomeExitDialogTest, AnOpenConfirmationFollowsAResize) {
    show(kFullHd.window);
    QPointer<HomeExitDialog> dialog = openConfirmation();
    ASSERT_TRUE(dialog);
    resizeWindow(kLaptop.window);
    ASSERT_TRUE(dialog);
    expectLooksAt(kLaptop, dialog);
    resizeWindow(kFullHd.window);
    ASSERT_TRUE(dialog);
    expectLooksAt(kFullHd, dialog);
}
