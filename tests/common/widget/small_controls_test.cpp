#include "common/style_res.h"
#include "common/widget/button_submit.h"
#include "common/widget/custom_checkbox.h"
#include "common/widget/highlight_text.h"
#include "common/widget/radio_select.h"
#include "common/widget/underline_text.h"
#include "window_fixture.h"

namespace {

using Span = HighlightText::Span;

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
    tapOn(button);
    EXPECT_EQ(taps, 2);
}

TEST_F(SmallControlsTest, RadioReportsItsValueAlsoWhenAlreadyChosen) {
    QList<int> reported;
    auto* radio = new RadioSelect({.value = 2, .label = QStringLiteral("男"), .groupValue = 2,
                                   .onChanged = [&](int v) { reported.append(v); }},
                                  window.get());
    radio->show();
    EXPECT_TRUE(radio->isSelected());
    EXPECT_EQ(radio->markImage(), RadioSelect::kSelectedImage);
    tapOn(radio);
    radio->setGroupValue(1);
    EXPECT_EQ(radio->markImage(), RadioSelect::kUnselectedImage);
    tapOn(radio);
    EXPECT_EQ(reported, (QList<int>{2, 2}));
}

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
    const double full = label->barWidth();
    label->setFixedWidth(int(full / 2));
    label->show();
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)));
    EXPECT_DOUBLE_EQ(label->barWidth(), full);
}

TEST_F(SmallControlsTest, SizesAreHalvedAtHalfTheDesignWindow) {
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
