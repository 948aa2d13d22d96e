/*
 * Checks the small controls by what a user would notice: text, geometry, painted pixels and the
 * callbacks that taps set off. The keyword splitting is tested without a window; the other tests
 * use the shown window from the fixture, which starts at full design size. Tests that switch to
 * 960x540 expect design-unit values to halve and caller-given logical pixels to stay.
 */
#include "common/style_res.h"
#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/widget/border_line_button.h"
#include "common/widget/button_submit.h"
#include "common/widget/filled_button.h"
#include "common/widget/custom_checkbox.h"
#include "common/widget/highlight_text.h"
#include "common/widget/radio_select.h"
#include "common/widget/underline_text.h"
#include "window_fixture.h"

#include <QLabel>

namespace {

using Span = HighlightText::Span;

// The scan goes left to right and continues after each match: "aaa" with "aa" matches at 0 and
// leaves a plain "a", not a second overlapping match. An empty keyword or one that is absent gives
// the whole text as one unmarked span, and letter case must agree.
TEST(HighlightTextSpans, SplitsOnEveryNonOverlappingExactMatch) {
    struct Case {
        QString text, keyword;
        QList<Span> spans;
    };
    const QList<Case> cases{
        {"abcabc", "bc", {{"a", false}, {"bc", true}, {"a", false}, {"bc", true}}},
        {"aaa", "aa", {{"aa", true}, {"a", false}}},
        {"abc", "", {{"abc", false}}},
        {"abc", "x", {{"abc", false}}},
        {"abc", "ABC", {{"abc", false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(HighlightText::spans(c.text, c.keyword), c.spans) << c.text.toStdString();
}

class SmallControlsTest : public WindowTest {};

TEST_F(SmallControlsTest, SubmitButtonDefaultsToSaveAndTapsOnEveryPress) {
    int taps = 0;
    auto* button = new ButtonSubmit({.width = su::w(130), .height = su::h(40), .onTap = [&] { ++taps; }}, window.get());
    button->show();
    EXPECT_EQ(button->text(), QStringLiteral("保存"));
    tapOn(button);
    // A second tap right after the first counts too, so repeats are not swallowed.
    tapOn(button);
    EXPECT_EQ(taps, 2);
}

TEST_F(SmallControlsTest, SubmitButtonDrawsItsBoxInsideTheMarginAndTapsOnlyOnTheBox) {
    int taps = 0;
    // The margin is added around the box: 10 + 130 + 10 gives 150 wide and 20 + 40 + 20 gives 80
    // high, with the box starting at (10, 20).
    auto* button = new ButtonSubmit({.margin = QMargins(10, 20, 10, 20), .width = 130, .height = 40,
                                     .onTap = [&] { ++taps; }, .text = QStringLiteral("确认")},
                                    window.get());
    button->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(button->size(), QSize(150, 80));
    EXPECT_EQ(button->boxRect(), QRect(10, 20, 130, 40));
    const QColor theme = QColor::fromRgba(AppColors::kTheme);
    // Inside the box, left of the label; and in the margin above it.
    const auto pixel = [button](QPoint at) { return button->grab().toImage().pixelColor(at); };
    // x 18 is 8 pixels inside the box's left edge and y 40 is its middle; y 8 lies above the box,
    // which starts at 20.
    EXPECT_EQ(pixel(QPoint(18, 40)), theme);
    EXPECT_NE(pixel(QPoint(60, 8)), theme);

    // The click is sent straight to the widget in its own coordinates, since tapOn could reach
    // just its centre, which is in the box.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(60, 8));
    EXPECT_EQ(taps, 0);
    // Held down it keeps its look: there is no pressed state.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(14, 24));
    EXPECT_EQ(pixel(QPoint(18, 40)), theme);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(14, 24));
    EXPECT_EQ(taps, 1);
}

TEST_F(SmallControlsTest, SubmitButtonLabelFollowsTheScreenUnits) {
    auto* button = new ButtonSubmit({.width = 130, .height = 40, .onTap = [] {}}, window.get());
    // The box is a child of the button. The pointer is used again after setArgs, so new arguments
    // must update this same child and not replace it.
    auto* box = button->findChild<FilledButton*>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("保存"));
    EXPECT_EQ(box->font().pixelSize(), 16);
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    // The label's 16 is in design units and halves to 8, unlike the width and height, which the
    // caller passed without su::w and su::h.
    EXPECT_EQ(box->font().pixelSize(), 8);
    // The box itself is in the caller's logical pixels.
    EXPECT_EQ(box->size(), QSize(130, 40));
    button->setArgs({.width = 65, .height = 20, .onTap = [] {}, .text = QStringLiteral("确定")});
    EXPECT_EQ(box->text(), QStringLiteral("确定"));
    EXPECT_EQ(button->size(), QSize(65, 20));
}

TEST_F(SmallControlsTest, OutlinedButtonDrawsItsLookAndTaps) {
    int taps = 0;
    // Without a look of its own the button falls back to the default text and the theme colour,
    // which are read back below.
    auto* plain = new BorderLineButton(80, 30, [] {}, window.get());
    auto* red = new BorderLineButton({.text = QStringLiteral("删除"), .color = AppColors::kError, .radius = design::R{6}, .fontSize = design::Sp{16}},
                                     100, 40, [&] { ++taps; }, window.get());
    // The first button ends at y 30, so moving this one to 50 keeps the tap from landing on the
    // wrong widget.
    red->move(0, 50);
    plain->show();
    red->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(plain->text(), QStringLiteral("退费"));
    EXPECT_EQ(red->text(), QStringLiteral("删除"));
    EXPECT_EQ(red->size(), QSize(100, 40));
    // The border at the middle of the left edge, and white inside it.
    EXPECT_EQ(plain->grab().toImage().pixelColor(0, 15), QColor::fromRgba(AppColors::kTheme));
    // x 0 is on the border and x 5 is past it; y 20 is half the height of 40, clear of the rounded
    // corners.
    const QImage image = red->grab().toImage();
    EXPECT_EQ(image.pixelColor(0, 20), QColor::fromRgba(AppColors::kError));
    EXPECT_EQ(image.pixelColor(5, 20), QColor(Qt::white));
    tapOn(red);
    EXPECT_EQ(taps, 1);
}

// The radio is selected while its value equals the group value. A tap hands over the radio's own
// value, 2, whether it is selected or not, so a listener has to accept a value that is already
// current.
TEST_F(SmallControlsTest, RadioReportsItsValueAlsoWhenAlreadyChosen) {
    QList<int> reported;
    auto* radio = new RadioSelect({.value = 2, .label = QStringLiteral("男"), .groupValue = 2,
                                   .onChanged = [&](int v) { reported.append(v); }},
                                  window.get());
    radio->show();
    EXPECT_TRUE(radio->isSelected());
    EXPECT_EQ(radio->markImage(), RadioSelect::kSelectedImage);
    tapOn(radio);
    // The group value now differs from 2, so the mark changes without a tap and without a report:
    // the list gains its second entry from the tap that follows.
    radio->setGroupValue(1);
    EXPECT_EQ(radio->markImage(), RadioSelect::kUnselectedImage);
    tapOn(radio);
    EXPECT_EQ(reported, (QList<int>{2, 2}));
}

// An unset value looks the same as false; the tick appears for true alone.
TEST_F(SmallControlsTest, CheckboxTicksOnlyForTrue) {
    CustomCheckbox box(std::nullopt, {});
    EXPECT_EQ(box.image(), CustomCheckbox::kUncheckedImage);
    box.setValue(false);
    EXPECT_FALSE(box.isChecked());
    box.setValue(true);
    EXPECT_EQ(box.image(), CustomCheckbox::kCheckedImage);
}

TEST_F(SmallControlsTest, UnderlineBarKeepsTheFullWidthWhenTheLabelIsCut) {
    auto* label = new UnderlineText({.text = QStringLiteral("修改信息修改信息修改信息")}, window.get());
    // Measured before the label is narrowed, to compare with the width afterwards. Half of it is
    // too little for the text, which forces the cut.
    const double full = label->barWidth();
    label->setFixedWidth(int(full / 2));
    label->show();
    // The shown text ends in an ellipsis, while the bar keeps the width of the uncut text.
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)));
    EXPECT_DOUBLE_EQ(label->barWidth(), full);
}

TEST_F(SmallControlsTest, StyleLabelShowsOutsideTextAsWrittenInItsLookAtTheCurrentUnits) {
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    // Made after the units were halved, so the size 16 comes out as 8 pixels.
    QLabel* label = StyleRes::label(QStringLiteral("<b>王</b>"), AppColors::kError, 16, AppFonts::kMedium, window.get());
    label->show();
    // Read as markup, the tags would take no room and leave one character.
    EXPECT_GT(label->sizeHint().width(), 3 * label->fontMetrics().horizontalAdvance(QStringLiteral("王")));
    EXPECT_EQ(label->font(), StyleRes::make(AppColors::kError, 16, AppFonts::kMedium).font);
    EXPECT_EQ(label->font().pixelSize(), 8);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor::fromRgba(AppColors::kError));
}

TEST_F(SmallControlsTest, SizesAreHalvedAtHalfTheDesignWindow) {
    // Read before the window shrinks: each call builds the style from the units in force at that
    // moment, so the later call gives half of this.
    const int full = StyleRes::c_222222_16_b().font.pixelSize();
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    EXPECT_EQ(StyleRes::c_222222_16_b().font.pixelSize(), full / 2);
    EXPECT_DOUBLE_EQ(StyleRes::f_24_strut().lineHeight(), 12);
    CustomCheckbox box(true, {});
    EXPECT_EQ(box.size(), QSize(8, 8));
    EXPECT_DOUBLE_EQ(su::w(130), 65);
    EXPECT_DOUBLE_EQ(su::h(40), 20);
}

}
