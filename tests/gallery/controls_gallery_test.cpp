// Screenshots of the buttons, labels, fields and the page bar at the design
// size and at half of it, for review of the look; each sheet is checked to
// be drawn at its size and the fields to scale with the window.

#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/border_line_button.h"
#include "common/widget/button_submit.h"
#include "common/widget/custom_checkbox.h"
#include "common/widget/divider_line.h"
#include "common/widget/highlight_text.h"
#include "common/widget/input_text_field.h"
#include "common/widget/input_text_field_second.h"
#include "common/widget/no_data_widget.h"
#include "common/widget/pagination.h"
#include "common/widget/pagination_button.h"
#include "common/widget/radio_select.h"
#include "common/widget/underline_text.h"
#include "support/screenshot.h"
#include "support/test_paths.h"

#include <QLabel>
#include <QLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The top byte is the alpha, so both colours are opaque.
constexpr QRgb kSheetGround = 0xFFFFFFFF;
constexpr QRgb kCaptionColor = 0xFF999999;

// Design-pixel positions of the sheet's columns and rows.
constexpr double kLeft = 40, kMiddle = 700;
constexpr double kRow = 70;
constexpr double kFieldWidth = 400;
// The last field row of the middle column is at 60 + 4 × 70 + 130 = 470, so rows added there have
// to stay above 620.
constexpr double kPageBarsTop = 620;
// The page bar is drawn in plain pixels: its rows are stacked in them too.
constexpr int kPageBarHeight = 40, kPageBarStep = 44, kPageBarWidth = 520;

// GoogleTest builds a new fixture for each size, so each run starts with an empty page. The
// helpers make their widgets children of that page, which deletes them when the fixture goes.
class ControlsGalleryTest : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override {
        Assets::setRoot(testPaths::dataDir());
        // The scale has to be set before the samples are built, because the su:: helpers are
        // evaluated at the moment of the call and a widget already placed would keep its old
        // position.
        ScreenUtil::instance().setWindowSize(GetParam());
        page.resize(GetParam());
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(kSheetGround));
        page.setPalette(palette);
    }
    // ScreenUtil is shared by the whole process, so the half-size run would otherwise leave its
    // scale to the tests after it.
    void TearDown() override { ScreenUtil::instance().setWindowSize(QSize(1920, 1080)); }
    // Gives _960x540 for the small window, so the two runs do not overwrite each other's
    // screenshot.
    QString suffix() const { return QStringLiteral("_%1x%2").arg(GetParam().width()).arg(GetParam().height()); }

    // A caption above a sample, at design position (x, y).
    void caption(const QString& text, double x, double y) {
        auto* label = new QLabel(text, &page);
        label->setFont(StyleRes::c_999999_12_r().font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(kCaptionColor));
        label->setPalette(palette);
        // The label must have its font and its final size before the move, since its height is
        // taken off y. The caption then ends exactly where a sample placed at the same y begins.
        label->adjustSize();
        label->move(su::wi(x), su::hi(y) - label->height());
    }
    // Returns the widget with its own type, so a caller can resize it in the same statement.
    template <typename W>
    W* place(W* widget, double x, double y) {
        // The parent is set first because a position is relative to it. Samples have to be placed
        // before page.show(): a child added to a visible parent stays hidden until it is shown
        // itself.
        widget->setParent(&page);
        widget->move(su::wi(x), su::hi(y));
        return widget;
    }
    InputTextField* field(InputTextField::Args args, double x, double y) {
        auto* f = place(new InputTextField(std::move(args)), x, y);
        f->resize(su::wi(kFieldWidth), f->height());
        return f;
    }
    Pagination* pageBar(int current, int totalPage, int total, int row) {
        auto* bar = new Pagination({.currentPage = current, .totalPage = totalPage, .total = total,
                                    .onPageChanged = [](int) {}},
                                   &page);
        // Only the origin scales with the window. At 960x540 the bars start at y = 310 and the
        // fourth ends at 310 + 3 × 44 + 40 = 482, still inside the sheet.
        bar->setGeometry(su::wi(kMiddle), su::hi(kPageBarsTop) + row * kPageBarStep, kPageBarWidth, kPageBarHeight);
        return bar;
    }

    QWidget page;
};

// Fills the left column with buttons and choices and the middle one with fields and page bars,
// then shows, saves and measures the page. y runs down a column and is set back to 60 for the
// second one.
TEST_P(ControlsGalleryTest, ButtonsLabelsFieldsAndPageBar) {
    // Buttons and choices.
    double y = 60;
    caption(QStringLiteral("ButtonSubmit / BorderLineButton"), kLeft, y);
    place(new ButtonSubmit({.width = su::w(130), .height = su::h(40), .onTap = [] {}}), kLeft, y);
    // The 30 high buttons are moved down by 5 to be centred on the 40 high one: 5 + 30 + 5 = 40.
    place(new ButtonSubmit({.width = su::w(100), .height = su::h(30), .onTap = [] {}, .text = QStringLiteral("确定")}), kLeft + 150, y + 5);
    place(new BorderLineButton(su::w(80), su::h(30), [] {}), kLeft + 270, y + 5);
    y += kRow + 20;
    caption(QStringLiteral("RadioSelect / CustomCheckbox"), kLeft, y);
    // Both radios get groupValue 1, so the first matches its own value and the second does not.
    place(new RadioSelect({.value = 1, .label = QStringLiteral("男"), .groupValue = 1}), kLeft, y);
    place(new RadioSelect({.value = 2, .label = QStringLiteral("女"), .groupValue = 1}), kLeft + 90, y);
    place(new CustomCheckbox(true, {}), kLeft + 200, y);
    place(new CustomCheckbox(false, {}), kLeft + 240, y);
    y += kRow;
    caption(QStringLiteral("HighlightText / UnderlineText"), kLeft, y);
    // The keyword occurs twice, at the end of each name, so more than the first match can be seen.
    place(new HighlightText({.text = QStringLiteral("张小明 13800138000 张明"), .keyword = QStringLiteral("明")}), kLeft, y);
    place(new UnderlineText({.text = QStringLiteral("修改信息")}), kLeft + 300, y);
    auto* cut = place(new UnderlineText({.text = QStringLiteral("删除这一条很长的跟进记录")}), kLeft + 400, y);
    // Squeezed to 90 design pixels, with the height from the size hint, to show a long text in a
    // narrow widget.
    cut->resize(su::wi(90), cut->sizeHint().height());
    y += kRow;
    caption(QStringLiteral("LineHorizontal / LineVertical"), kLeft, y);
    place(new LineHorizontal({.width = su::w(500)}), kLeft, y + 10)->resize(su::wi(500), su::hi(1));
    // The colour is black with alpha 0x15, or 21 of 255. QColor's plain QRgb constructor would
    // ignore the alpha and give solid black.
    place(new LineVertical({.color = QColor::fromRgba(0x15000000), .height = su::h(60)}), kLeft + 560, y)
        ->resize(su::wi(1), su::hi(60));
    y += kRow + 20;
    caption(QStringLiteral("NoDataWidget"), kLeft, y);
    place(new NoDataWidget, kLeft, y)->resize(su::wi(400), su::hi(260));

    // Fields.
    y = 60;
    caption(QStringLiteral("InputTextField: hint, text, error, prefix"), kMiddle, y);
    field({.maxLength = 30, .hintText = QStringLiteral("请输入学员姓名")}, kMiddle, y);
    y += kRow;
    // The controllers have the page as their parent, so they live as long as the fields that use
    // them.
    TextEditingController* filled = new TextEditingController(QStringLiteral("张小明"), &page);
    field({.maxLength = 30, .controller = filled}, kMiddle, y);
    y += kRow;
    TextEditingController* wrong = new TextEditingController(QStringLiteral("1380013"), &page);
    field({.maxLength = 11, .controller = wrong, .keyboardType = KeyboardType::number, .isError = true}, kMiddle, y);
    y += kRow;
    auto* search = new QLabel;
    // The square picture is 16 wide in a label of 22, which leaves 6 design pixels of space after
    // the icon.
    search->setPixmap(Assets::pixmap(QStringLiteral("assets/images/icon_search.png"), QSize(su::wi(16), su::wi(16))));
    search->setFixedSize(su::wi(22), su::wi(16));
    field({.maxLength = 30, .hintText = QStringLiteral("搜索学员姓名/手机号"), .prefix = search}, kMiddle, y);
    y += kRow;
    caption(QStringLiteral("InputTextField: notes, three lines"), kMiddle, y);
    TextEditingController* notes = new TextEditingController(
        QStringLiteral("家长希望周末上课，数学基础较好，英语需要加强词汇量，下次跟进时确认时间。"), &page);
    field({.maxLength = 30, .maxLines = 3, .controller = notes}, kMiddle, y);
    y += kRow + 60;
    caption(QStringLiteral("InputTextFieldSecond: empty, amount"), kMiddle, y);
    const FieldBorder grey{QColor::fromRgba(0xFFC4C4C4), su::w(1), su::r(4)};
    const FieldBorder blue{QColor::fromRgba(0xFF1D60FC), su::w(1), su::r(4)};
    const QMargins inset(su::wi(10), su::hi(6), su::wi(10), su::hi(6));
    auto* empty = place(new InputTextFieldSecond({.enabledBorder = grey, .focusedBorder = blue, .textInset = inset,
                                                  .textStyle = StyleRes::c_222222_14_m()}),
                        kMiddle, y);
    empty->resize(su::wi(120), empty->height());
    TextEditingController* amount = new TextEditingController(QStringLiteral("1280.50"), &page);
    auto* money = place(new InputTextFieldSecond({.controller = amount, .enabledBorder = grey, .focusedBorder = blue,
                                                  .textInset = inset, .textStyle = StyleRes::c_222222_14_m()}),
                        kMiddle + 140, y);
    money->resize(su::wi(120), money->height());

    // The page bar at the first, a middle and the last page, and without pages.
    caption(QStringLiteral("Pagination: first, middle, last, no data (plain pixels)"), kMiddle, kPageBarsTop);
    pageBar(1, 10, 95, 0);
    pageBar(5, 10, 95, 1);
    pageBar(10, 10, 95, 2);
    pageBar(1, 0, 0, 3);

    page.show();
    // The page has to be on screen before it is captured, and the test stops here if it never
    // appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QString file = screenshot::save(&page, QStringLiteral("gallery_controls") + suffix());
    // The image is read back from disk, so a failed save shows up as an empty size.
    EXPECT_EQ(QImage(file).size(), GetParam());

    // The fields follow the window; the page bar keeps its plain pixels.
    const double factor = GetParam().width() / 1920.0;
    const QList<InputTextField*> fields = page.findChildren<InputTextField*>();
    // Calling first() on an empty list is undefined, so the test must stop here without fields.
    ASSERT_FALSE(fields.isEmpty());
    EXPECT_EQ(fields.first()->editor()->font().pixelSize(), qRound(14 * factor));
    EXPECT_EQ(fields.first()->layout()->contentsMargins().left(), qRound(10 * factor));
    // The expected 36 has no factor, as it holds at both sizes. Bars without page buttons have
    // nothing to measure and are passed over.
    for (Pagination* bar : page.findChildren<Pagination*>())
        if (!bar->pageButtons().isEmpty()) EXPECT_EQ(bar->pageButtons().first()->height(), 36);
}

// Both axes of the second size are exactly half of the first.
INSTANTIATE_TEST_SUITE_P(Sizes, ControlsGalleryTest, ::testing::Values(QSize(1920, 1080), QSize(960, 540)));

}
