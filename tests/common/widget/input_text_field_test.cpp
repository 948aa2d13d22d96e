/*
 * Checks the general input field and the filter function that decides its edits. An edit passes
 * the length limit and the validators first, then reaches the text holder and the onChanged
 * callback, so a refused key leaves no trace in either. Appearance is read from grabbed pixels,
 * where an error outranks focus and focus outranks the plain border. The field takes its settings
 * as one Args value, replaced as a whole by setArgs, and the tests follow which holders, focus
 * nodes and prefix widgets it deletes at such a change.
 */
#include "common/widget/input_filter.h"
#include "common/widget/input_text_field.h"
#include "tools/decimal_text_input_formatter.h"
#include "window_fixture.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class InputTextFieldTest : public WindowTest {
protected:
    // As in a real form, the height comes from the field's own reckoning, while place and width
    // are scaled to the window.
    InputTextField* field(InputTextField::Args args) {
        auto* f = new InputTextField(std::move(args), window.get());
        f->setGeometry(su::wi(100), su::hi(100), su::wi(300), f->height());
        f->show();
        return f;
    }
    // The window has to be active before the editor can hold the focus, and the events are run so
    // the border has changed by the time a caller looks at it.
    void focus(QWidget* editor) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        editor->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // The colour drawn on the middle of the field's left border.
    static QColor leftBorder(QWidget* f) {
        // Half height keeps clear of the rounded corners, where the colour would be blended.
        const QImage shot = f->grab().toImage();
        return QColor(shot.pixel(0, shot.height() / 2));
    }
};

TEST(InputFilterTest, LengthLimitAndFiltersDecideEachEdit) {
    DecimalTextInputFormatter amount;
    const QString emoji = QStringLiteral("\U0001F600");
    // In `shown`, nullopt means the edit is refused and the old text stays, while a string is the
    // text to show. An empty string is thus an accepted deletion, not a refusal.
    struct Case {
        const char* what;
        QString oldText, newText;
        int maxLength;
        QList<QValidator*> filters;
        std::optional<QString> shown;
    };
    // With a limit of 3, a key on a full "abc" is refused, but pasting "a12345" over "a" is cut to
    // "a12". Length counts characters, not UTF-16 units: two emoji and an "x" are five units but
    // count as three. A limit of 0 means none. A validator refuses the whole edit, so "12.34a" is
    // not trimmed to "12.34".
    const QList<Case> cases{
        {"fits", "ab", "abc", 3, {}, QStringLiteral("abc")},
        {"a keystroke into a full field", "abc", "abcd", 3, {}, std::nullopt},
        {"a paste is cut at the limit", "a", "a12345", 3, {}, QStringLiteral("a12")},
        {"Chinese characters count one each", "", QStringLiteral("张三李四"), 4, {}, QStringLiteral("张三李四")},
        {"an emoji counts one", "", emoji + emoji + "x", 3, {}, emoji + emoji + "x"},
        {"a cut never splits an emoji", "", "x" + emoji + emoji, 2, {}, "x" + emoji},
        {"no limit", "", QString(200, QLatin1Char('a')), 0, {}, QString(200, QLatin1Char('a'))},
        {"a filter refuses", "12.3", "12.34a", 0, {&amount}, std::nullopt},
        {"a filter takes", "12.3", "12.34", 11, {&amount}, QStringLiteral("12.34")},
        {"deleting everything", "12", "", 11, {&amount}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InputFilter::apply(c.oldText, c.newText, c.maxLength, c.filters), c.shown);
    }
}

TEST_F(InputTextFieldTest, TypingPastTheLimitStopsSilentlyAtIt) {
    QStringList changes;
    InputTextField* f = field({.maxLength = 30, .hintText = QStringLiteral("请输入姓名"),
                               .onChanged = [&](const QString& t) { changes.append(t); }});
    focus(f->editor());
    // One key more than the limit: the 31st is refused, so onChanged is called 30 times and not
    // 31.
    QTest::keyClicks(f->editor(), QString(31, QLatin1Char('7')));
    EXPECT_EQ(f->text(), QString(30, QLatin1Char('7')));
    EXPECT_EQ(f->textController()->text(), QString(30, QLatin1Char('7')));
    EXPECT_EQ(changes.size(), 30);
    EXPECT_EQ(changes.first(), QStringLiteral("7"));
    EXPECT_EQ(changes.last(), QString(30, QLatin1Char('7')));
    // A label among the children would be a length counter, which this field must not show.
    EXPECT_TRUE(f->findChildren<QLabel*>().isEmpty()) << "a counter is shown";
    EXPECT_EQ(qobject_cast<QLineEdit*>(f->editor())->placeholderText(), QStringLiteral("请输入姓名"));
}

TEST_F(InputTextFieldTest, ErrorLookIsRedFocusedAndNotUntilTheParentClearsIt) {
    const QColor red = QColor::fromRgba(0xFFFF3657);
    const QColor grey = QColor::fromRgba(0xFFC4C4C4);
    const QColor blue = QColor::fromRgba(0xFF1D60FC);
    InputTextField* f = field({.maxLength = 11, .isError = true});
    EXPECT_EQ(f->currentBorderColor(), red);
    EXPECT_EQ(leftBorder(f), red);
    // Focus would normally turn the border blue, so the checks after this show that the error
    // colour outranks it.
    focus(f->editor());
    ASSERT_TRUE(f->focusNode()->hasFocus());
    EXPECT_EQ(f->currentBorderColor(), red);
    EXPECT_EQ(leftBorder(f), red);

    // Only the parent ends the error look. The field still has the focus, so the border turns blue
    // first, and grey once the focus is cleared.
    f->setArgs({.maxLength = 11, .isError = false});
    EXPECT_EQ(leftBorder(f), blue);
    f->editor()->clearFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->focusNode()->hasFocus());
    EXPECT_EQ(leftBorder(f), grey);
}

TEST_F(InputTextFieldTest, ReplacedControllerShowsAtOnceAndOnlyTheOwnOneIsReleased) {
    QStringList changes;
    // Kept in a variable because setArgs replaces all settings at once: a call that left the
    // callback out would drop it.
    auto onChanged = [&](const QString& t) { changes.append(t); };
    InputTextField* f = field({.maxLength = 30, .onChanged = onChanged});
    ASSERT_TRUE(f->ownsController());
    QPointer<TextEditingController> own = f->textController();
    QTest::keyClicks(f->editor(), QStringLiteral("ab"));
    EXPECT_EQ(own->text(), QStringLiteral("ab"));

    TextEditingController first(QStringLiteral("张三"));
    // Being handed a holder, the field shows its text at once and deletes the one it had made for
    // itself.
    f->setArgs({.maxLength = 30, .controller = &first, .onChanged = onChanged});
    EXPECT_EQ(f->text(), QStringLiteral("张三"));
    EXPECT_TRUE(own.isNull()) << "the field's own holder was kept";
    EXPECT_FALSE(f->ownsController());

    // Text set on the holder shows in the field but is not passed to onChanged, so a parent that
    // writes from its callback does not call itself again.
    first.setText(QStringLiteral("李四"));
    EXPECT_EQ(f->text(), QStringLiteral("李四"));
    EXPECT_EQ(changes, (QStringList{"a", "ab"})) << "a text set by the program is not an edit";

    TextEditingController second(QStringLiteral("王五"));
    f->setArgs({.maxLength = 30, .controller = &second, .onChanged = onChanged});
    EXPECT_EQ(f->text(), QStringLiteral("王五"));
    // The first holder is still alive but no longer connected, so its new text must not show up in
    // the field.
    first.setText(QStringLiteral("不再显示"));
    EXPECT_EQ(f->text(), QStringLiteral("王五"));
    QTest::keyClicks(f->editor(), QStringLiteral("6"));
    EXPECT_EQ(second.text(), QStringLiteral("王五6"));
    EXPECT_EQ(first.text(), QStringLiteral("不再显示"));
    EXPECT_EQ(changes.last(), QStringLiteral("王五6"));

    // Handing the same holder again changes nothing; none makes a new own one.
    f->setArgs({.maxLength = 30, .controller = &second, .onChanged = onChanged});
    EXPECT_EQ(f->textController(), &second);
    // Without a holder the field makes a fresh, empty one; the text of the last holder is not
    // carried over.
    f->setArgs({.maxLength = 30, .onChanged = onChanged});
    EXPECT_TRUE(f->ownsController());
    EXPECT_TRUE(f->text().isEmpty());
    second.setText(QStringLiteral("x"));
    EXPECT_TRUE(f->text().isEmpty());
}

TEST_F(InputTextFieldTest, ClosingReleasesOnlyWhatTheFieldMade) {
    TextEditingController text(QStringLiteral("1"));
    FocusNode node;
    // One field gets both handles from outside and the other makes its own, so the two deletions
    // below show both sides of the ownership rule.
    auto* f = field({.maxLength = 11, .controller = &text, .focusNode = &node});
    auto* mine = field({.maxLength = 11});
    QPointer<TextEditingController> ownText = mine->textController();
    QPointer<FocusNode> ownNode = mine->focusNode();
    delete f;
    delete mine;
    EXPECT_TRUE(ownText.isNull());
    EXPECT_TRUE(ownNode.isNull());
    text.setText(QStringLiteral("still here"));
    // Together with the setText before it, this would touch the deleted field if its connections
    // were still in place.
    node.requestFocus();
    EXPECT_EQ(text.text(), QStringLiteral("still here"));
}

TEST_F(InputTextFieldTest, FocusHandleOfTheParentMovesTheFocusAndTheBorder) {
    FocusNode node;
    InputTextField* f = field({.maxLength = 30, .focusNode = &node});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The parent asks through the node and not through the editor, so this tests the way from the
    // handle to the real keyboard focus.
    node.requestFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->editor()->hasFocus());
    EXPECT_TRUE(node.hasFocus());
    EXPECT_EQ(leftBorder(f), QColor::fromRgba(0xFF1D60FC));
    // The done key finishes the edit.
    QTest::keyClick(f->editor(), Qt::Key_Return);
    EXPECT_FALSE(node.hasFocus());
    EXPECT_EQ(leftBorder(f), QColor::fromRgba(0xFFC4C4C4));
}

TEST_F(InputTextFieldTest, FiltersApplyToTyping) {
    DecimalTextInputFormatter amount;
    QStringList changes;
    InputTextField* f = field({.maxLength = 11, .onChanged = [&](const QString& t) { changes.append(t); },
                               .keyboardType = KeyboardType::number, .inputFormatters = {&amount}});
    // Of the eight keys five are taken. The formatter allows two decimals, so the 5 after "12.34"
    // is refused, as are the minus and the letter, and none of the three is reported.
    QTest::keyClicks(f->editor(), QStringLiteral("12.345-a"));
    EXPECT_EQ(f->text(), QStringLiteral("12.34"));
    EXPECT_EQ(f->textController()->text(), QStringLiteral("12.34"));
    EXPECT_EQ(changes, (QStringList{"1", "12", "12.", "12.3", "12.34"}));
    // This only suggests a keyboard to an input method; keeping other characters out is the
    // filter's work.
    EXPECT_TRUE(f->editor()->inputMethodHints().testFlag(Qt::ImhFormattedNumbersOnly));
}

TEST_F(InputTextFieldTest, NotesFieldIsThreeLinesAndTheDoneKeyAddsNoLine) {
    InputTextField* f = field({.maxLength = 30, .maxLines = 3, .hintText = QStringLiteral("请输入备注")});
    // More than one line brings a QPlainTextEdit in place of the QLineEdit, which is why the
    // placeholder and the height are read from another type here.
    auto* notes = qobject_cast<QPlainTextEdit*>(f->editor());
    ASSERT_NE(notes, nullptr);
    const double line = QFontMetricsF(notes->font()).lineSpacing();
    EXPECT_NEAR(notes->height(), 3 * line, 1);
    EXPECT_EQ(notes->placeholderText(), QStringLiteral("请输入备注"));
    focus(notes);
    QTest::keyClicks(notes, QStringLiteral("first"));
    // Return would normally break the line in this editor; here it ends the edit and the text
    // stays "first".
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(f->text(), QStringLiteral("first"));
    EXPECT_FALSE(notes->hasFocus());
    // QTest sends the keys straight to the widget, so they arrive without focus. "first" has 5
    // characters, so 25 of the 40 fit and the other 15 are refused.
    QTest::keyClicks(notes, QString(40, QLatin1Char('x')));
    EXPECT_EQ(InputFilter::characterCount(f->text()), 30);
    EXPECT_EQ(f->textController()->text(), f->text());
}

TEST_F(InputTextFieldTest, SizesAreHalvedInAHalfSizeWindow) {
    struct Measure { int font, padX, padY, height; };
    // A new field is built and deleted for every measurement, so it takes its sizes from the
    // window that is open at that time.
    auto measure = [&] {
        InputTextField* f = field({.maxLength = 30});
        const QMargins m = f->layout()->contentsMargins();
        const int lineSpacing = qCeil(QFontMetricsF(f->editor()->font()).lineSpacing());
        // One line of text is taken off the height, which leaves the padding above and below: 20
        // for twice 10 at full size, 10 for twice 5 at half.
        Measure out{f->editor()->font().pixelSize(), m.left(), m.top(), f->height() - lineSpacing};
        delete f;
        return out;
    };
    const Measure full = measure();
    EXPECT_EQ(full.font, 14);
    EXPECT_EQ(full.padX, 10);
    EXPECT_EQ(full.padY, 10);
    EXPECT_EQ(full.height, 20);
    openWindow(QSize(960, 540));
    const Measure half = measure();
    EXPECT_EQ(half.font, 7);
    EXPECT_EQ(half.padX, 5);
    EXPECT_EQ(half.padY, 5);
    EXPECT_EQ(half.height, 10);
    // Border and radius keep their fractions, 1 becoming 0.5 and 4 becoming 2, while the font and
    // the padding are whole pixels.
    EXPECT_DOUBLE_EQ(InputTextField::kBorderWidth.scaled(), 0.5);
    EXPECT_DOUBLE_EQ(InputTextField::kRadius.scaled(), 2);
}

TEST_F(InputTextFieldTest, PrefixStandsBeforeTheText) {
    auto* icon = new QLabel(QStringLiteral("🔍"));
    icon->setFixedSize(12, 12);
    InputTextField* f = field({.maxLength = 30, .prefix = icon});
    QCoreApplication::processEvents();
    // The field becomes the parent of the prefix and so its owner. The caller keeps a bare pointer
    // that is valid only until another prefix is set.
    EXPECT_EQ(icon->parentWidget(), f);
    EXPECT_EQ(icon->size(), QSize(12, 12));
    EXPECT_LT(icon->geometry().right(), f->editor()->geometry().left());
    QPointer<QLabel> old = icon;
    // The same pointer comes in again, so a field that deleted the old prefix before looking at
    // the new one would be left with a dead widget.
    f->setArgs({.maxLength = 30, .prefix = icon});
    EXPECT_FALSE(old.isNull()) << "the same prefix again was dropped";
    auto* plus = new QLabel(QStringLiteral("+"));
    f->setArgs({.maxLength = 30, .prefix = plus});
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(plus->parentWidget(), f);
    QPointer<QLabel> second = plus;
    // Settings without a prefix remove the present one and delete it, just as replacing it does.
    f->setArgs({.maxLength = 30});
    EXPECT_TRUE(second.isNull());
}

}
