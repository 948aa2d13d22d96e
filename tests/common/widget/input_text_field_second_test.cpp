/*
 * Checks a single-line input field against real key events and grabbed pixels: its hint, its
 * borders, its height and its reports of edits. Text and focus live in holder objects that the
 * caller may pass in or leave out, and the tests follow who owns them when they are switched and
 * when the field is deleted. The tests that need focus activate the window first. Sizes are read
 * at full scale and again in a half-size window.
 */
#include "common/style_res.h"
#include "common/widget/input_text_field_second.h"
#include "tools/decimal_text_input_formatter.h"
#include "window_fixture.h"

#include <QLineEdit>

namespace {

class InputTextFieldSecondTest : public WindowTest {
protected:
    // The field keeps the height it worked out for itself; only place and width are set from
    // outside. It is a child of the window, so a test deletes it only when the deletion is the
    // point.
    InputTextFieldSecond* field(InputTextFieldSecond::Args args) {
        auto* f = new InputTextFieldSecond(std::move(args), window.get());
        f->setGeometry(su::wi(100), su::hi(100), su::wi(120), f->height());
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    // Qt gives a widget the focus only in an active window, so this comes before the setFocus
    // calls whose effect is checked.
    void activate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Inside the border: the darkest grey drawn there.
    static int darkestInside(QWidget* f) {
        // Three pixels on each side are left out to keep the border out of the result. With a
        // light background, the darkest pixel left is the core of the drawn text.
        const QImage shot = f->grab().toImage();
        int darkest = 255;
        for (int y = 3; y < shot.height() - 3; ++y)
            for (int x = 3; x < shot.width() - 3; ++x) darkest = qMin(darkest, qGray(shot.pixel(x, y)));
        return darkest;
    }
    const FieldBorder blue{QColor::fromRgba(0xFF1D60FC), 1, 4};
    const FieldBorder light{QColor::fromRgba(0xFFE5E6EB), 1, 4};
};

TEST_F(InputTextFieldSecondTest, EmptyFieldShowsAGreyNoughtButHoldsNothing) {
    TextEditingController amount;
    InputTextFieldSecond* f = field({.controller = &amount, .textInset = QMargins(8, 6, 8, 6),
                                     .textStyle = StyleRes::c_222222_16_m()});
    EXPECT_TRUE(f->showsHint());
    EXPECT_TRUE(f->text().isEmpty());
    EXPECT_TRUE(amount.text().isEmpty());
    // The hint is drawn by the field itself, so the editor's placeholder has to stay empty or the
    // two would lie over each other.
    EXPECT_TRUE(f->editor()->placeholderText().isEmpty()) << "the hint would then be the editor's own";
    // The nought is drawn in the hint grey (0x99), darker than the border's grey.
    const int grey = darkestInside(f);
    // Edges of small glyphs are blended with the background, so a range is accepted: from 145, a
    // little darker than 0x99 = 153, up to 176.
    EXPECT_GE(grey, 0x99 - 8);
    EXPECT_LE(grey, 0xB0);
    EXPECT_EQ(InputTextFieldSecond::hintFont().pixelSize(), 14);

    QTest::keyClicks(f->editor(), QStringLiteral("8"));
    EXPECT_FALSE(f->showsHint());
    EXPECT_LT(darkestInside(f), 0x60) << "the typed text is main-text dark";
}

TEST_F(InputTextFieldSecondTest, ReportsEachEditAndTheDoneKey) {
    DecimalTextInputFormatter decimals;
    QStringList changes, submitted;
    InputTextFieldSecond* f = field({.onChanged = [&](const QString& t) { changes.append(t); },
                                     .onSubmitted = [&](const QString& t) { submitted.append(t); },
                                     .inputFormatters = {&decimals}});
    activate();
    f->editor()->setFocus();
    // Five keys give four reports: the formatter refuses the "x", so the text stays "3.5" and no
    // change is reported until the last 5 makes it "3.55".
    QTest::keyClicks(f->editor(), QStringLiteral("3.5x5"));
    EXPECT_EQ(changes, (QStringList{"3", "3.", "3.5", "3.55"}));
    QTest::keyClick(f->editor(), Qt::Key_Return);
    EXPECT_EQ(submitted, QStringList{"3.55"});
    // The done key also gives up the focus, after handing over the text.
    EXPECT_FALSE(f->focusNode()->hasFocus());
    EXPECT_TRUE(f->args().controller == nullptr);
    EXPECT_EQ(f->text(), QStringLiteral("3.55")) << "without a holder the text lives in the field";
}

TEST_F(InputTextFieldSecondTest, BordersAreTheCallersOrTheBaseOne) {
    InputTextFieldSecond* f = field({.enabledBorder = light, .focusedBorder = blue});
    // Read before the window is activated, while the field has no focus, so the enabled border
    // applies.
    EXPECT_EQ(f->currentBorder(), light);
    activate();
    f->editor()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(f->currentBorder(), blue);
    const QImage shot = f->grab().toImage();
    // The middle of the left edge lies clear of the rounded corners, so the pixel has the pure
    // border colour.
    EXPECT_EQ(QColor(shot.pixel(0, shot.height() / 2)), blue.color);

    InputTextFieldSecond* plain = field({});
    EXPECT_EQ(plain->currentBorder(), (FieldBorder{QColor::fromRgba(0xFFC4C4C4), 1, 4}));
    // At half size the base border goes from width 1 and radius 4 to 0.5 and 2, and the hint font
    // from 14 to 7 pixels.
    openWindow(QSize(960, 540));
    EXPECT_EQ(InputTextFieldSecond::baseBorder(), (FieldBorder{QColor::fromRgba(0xFFC4C4C4), 0.5, 2}));
    EXPECT_EQ(InputTextFieldSecond::hintFont().pixelSize(), 7);
}

TEST_F(InputTextFieldSecondTest, SwitchesHoldersAndNeverReleasesThem) {
    auto first = std::make_unique<TextEditingController>(QStringLiteral("12"));
    auto second = std::make_unique<TextEditingController>(QStringLiteral("30"));
    QPointer<TextEditingController> watchFirst = first.get();
    InputTextFieldSecond* f = field({.controller = first.get()});
    EXPECT_EQ(f->text(), QStringLiteral("12"));
    QPointer<FocusNode> own = f->focusNode();
    ASSERT_TRUE(f->ownsFocusNode());

    FocusNode node;
    // Both handles are swapped in one call. The field deletes the focus node it had made, since
    // the caller now supplies one, but leaves the first text holder alone because it belongs to
    // the caller.
    f->setArgs({.controller = second.get(), .focusNode = &node});
    EXPECT_EQ(f->text(), QStringLiteral("30"));
    EXPECT_TRUE(own.isNull()) << "the own focus handle was kept";
    EXPECT_FALSE(watchFirst.isNull());
    // A replaced holder must be disconnected, or its later changes would overwrite the text of the
    // new one.
    first->setText(QStringLiteral("99"));
    EXPECT_EQ(f->text(), QStringLiteral("30"));
    // The key goes to the end of "30", so the holder now in use becomes "305": edits flow from the
    // editor to the holder, and the next setText flows back.
    QTest::keyClicks(f->editor(), QStringLiteral("5"));
    EXPECT_EQ(second->text(), QStringLiteral("305"));
    second->setText(QStringLiteral("7"));
    EXPECT_EQ(f->text(), QStringLiteral("7"));

    // The holder and the node outlive the field. Using both afterwards would reach into freed
    // memory if the field had left a connection behind.
    delete f;
    EXPECT_FALSE(watchFirst.isNull());
    second->setText(QStringLiteral("after"));
    node.requestFocus();
    EXPECT_EQ(second->text(), QStringLiteral("after"));
}

TEST_F(InputTextFieldSecondTest, HeightIsTheInsetAroundOneLine) {
    const TextStyle style = StyleRes::c_222222_14_m();
    InputTextFieldSecond* f = field({.textInset = QMargins(su::wi(10), su::hi(8), su::wi(10), su::hi(8)), .textStyle = style});
    // The line is as tall as the larger of the text style and the hint font, so the height does
    // not jump when typing replaces the hint. It is rounded up before the inset is added above and
    // below.
    const double line = qMax(style.lineHeight(), QFontMetricsF(InputTextFieldSecond::hintFont()).height());
    EXPECT_EQ(f->height(), qCeil(line) + 2 * su::hi(8));
    EXPECT_EQ(f->editor()->font().pixelSize(), 14);
}

}
