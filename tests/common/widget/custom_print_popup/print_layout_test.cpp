/*
 * Measures the parameter column of the loaded dialog at the design size and at half of it, where
 * rounding and text widths leave the least room. Each round builds window and dialog anew, turns
 * the widgets' boxes into the column's coordinates and checks first that nothing sticks out, then
 * how the rows are spaced, then that the radio texts fit. Messages carry the window size, as the
 * same checks run for both.
 */
#include "print_popup_fixture.h"

#include "common/app_fonts.h"
#include "common/widget/custom_print_popup/copies_box.h"
#include "common/widget/tap_area.h"
#include "common/widget/members_select_pop.h"
#include "support/screenshot.h"

#include <QLabel>

namespace {

// The box of `child` in `parent`'s coordinates.
QRect boxIn(QWidget* parent, QWidget* child) { return QRect(child->mapTo(parent, QPoint(0, 0)), child->size()); }

TEST_F(PrintPopupTest, EverythingOfTheParameterColumnLiesInsideIt) {
    for (const QSize size : {QSize(1920, 1080), QSize(960, 540)}) {
        const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
        // The dialog is a child of the window, so it goes before a new window is opened, and the
        // pointer is cleared so that nothing deletes it twice. In the first round it is null and
        // the delete does nothing.
        delete popup;
        popup = nullptr;
        settle();
        openWindow(size);
        open({QStringLiteral("landscape-a4.pdf")});
        ASSERT_TRUE(waitLoaded()) << at;
        settle();

        auto* column = popup->findChild<QWidget*>(QStringLiteral("PrintParameters"));
        ASSERT_TRUE(column) << at;
        // 313 design units at the dialog's right edge, its full height.
        EXPECT_EQ(column->width(), su::wi(313)) << at;
        EXPECT_EQ(boxIn(popup, column).right(), popup->rect().right()) << at;
        EXPECT_EQ(column->height(), popup->height()) << at;
        EXPECT_EQ(popup->printerSelector()->width(), su::wi(193)) << at;
        EXPECT_EQ(popup->copiesBox()->size(), QSize(su::wi(80), su::hi(30))) << at;

        int checked = 0;
        // The search goes down through all levels, so the contents of the rows are measured too,
        // not only the rows.
        for (QWidget* child : column->findChildren<QWidget*>()) {
            // Widgets hidden within the column take no part; asking relative to the column leaves
            // the state of its parents out of it.
            if (!child->isVisibleTo(column)) continue;
            ++checked;
            const QRect box = boxIn(column, child);
            const auto* label = qobject_cast<QLabel*>(child);
            const std::string what = label ? label->text().toStdString() : child->objectName().toStdString();
            EXPECT_TRUE(column->rect().contains(box)) << at << " " << what << " at " << box.x() << "," << box.y()
                                                      << " " << box.width() << "x" << box.height();
            // Nor does its own row cut it: a widget is drawn only inside its parent.
            EXPECT_TRUE(child->parentWidget()->rect().contains(child->geometry()))
                << at << " " << what << " in its parent at " << child->x() << "," << child->y() << " "
                << child->width() << "x" << child->height() << " of " << child->parentWidget()->width();
            // A label is never squeezed below what its text needs.
            if (label) EXPECT_GE(label->width(), label->sizeHint().width()) << at << " " << what;
        }
        // Keeps the loop from passing by finding nothing to check.
        EXPECT_GE(checked, 8) << at;
        // The rows stand together under the title; the free space lies
        // between the last of them and the buttons.
        const QRect printer = boxIn(column, popup->printerSelector()->parentWidget());
        const QRect copies = boxIn(column, popup->copiesBox()->parentWidget());
        const QRect duplex = boxIn(column, popup->radio(0)->parentWidget());
        const QRect buttons = boxIn(column, popup->printButton()->parentWidget());
        EXPECT_LT(printer.bottom(), copies.top()) << at;
        EXPECT_LT(copies.bottom(), duplex.top()) << at;
        // bottom() is the last pixel inside a box, so each difference is one more than the real
        // gap. Both sides carry the same extra pixel and stay comparable.
        EXPECT_EQ(copies.top() - printer.bottom(), duplex.top() - copies.bottom()) << at;
        // The free space must clearly exceed the row spacing: with a difference of 15 between
        // rows, it has to be over 45 here.
        EXPECT_GT(buttons.top() - duplex.bottom(), 3 * (copies.top() - printer.bottom())) << at;
        // The radio choices hold their mark and their whole text.
        for (int mode : {0, 1}) {
            Tappable* radio = popup->radio(mode);
            const QString text = mode == 0 ? QStringLiteral("单面打印") : QStringLiteral("双面打印");
            // Measured with the scaled font of the current window size, so the needed width
            // follows the round.
            const int textWidth = QFontMetrics(AppFonts::font(AppFonts::kRegular, su::sp(14))).horizontalAdvance(text);
            EXPECT_GE(radio->width(), su::wi(16) + textWidth) << at << " mode " << mode;
            EXPECT_TRUE(column->rect().contains(boxIn(column, radio))) << at << " mode " << mode;
        }
        screenshot::save(window.get(), QStringLiteral("custom_print_popup_%1x%2").arg(size.width()).arg(size.height()));
    }
}

}
