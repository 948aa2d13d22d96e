/*
 * Checks the small tags and icons made by a set of factory functions: their texts, colours, images
 * and exact sizes, and how the clear icon handles taps. The factories return plain widgets, so a
 * helper puts a piece into the test window, shows it, settles the layout and casts it to the type
 * whose properties are read. Looks are kept as tables of input and expected values, and the loops
 * delete a piece before they show the next at the same place. Sizes are in design units, which one
 * test proves by changing the window size.
 */
#include "common/style_res.h"
#include "common/widget/asset_image.h"
#include "common/widget/tap_area.h"
#include "pages/members/provider/member_tag.h"
#include "pages/members/provider/member_widget_provider.h"
#include "provider_fixture.h"
#include "support/screenshot.h"

#include <QHBoxLayout>

namespace {

class MemberWidgetProviderTest : public ProviderTest {
protected:
    // Qt hides a widget and resets its position when its parent changes, so move() and show() have
    // to come after setParent(). ASSERT macros need a function returning void, so a failed cast is
    // reported with EXPECT and null is returned.
    template <class T>
    T* shown(QWidget* piece, QPoint at = QPoint(200, 200)) {
        piece->setParent(window.get());
        piece->move(at);
        piece->show();
        settle();
        auto* typed = qobject_cast<T*>(piece);
        EXPECT_NE(typed, nullptr);
        return typed;
    }
};

TEST_F(MemberWidgetProviderTest, IntentionTags) {
    struct Case {
        std::optional<QString> intention;
        QString text;
        QRgb color;
        QRgb background;
    };
    // The first byte of a colour is its alpha. Each background repeats the red, green and blue of
    // its text at alpha 0x15, which is 21 of 255, so it is a faint tint of the text colour.
    const QList<Case> cases{
        {QStringLiteral("高"), QStringLiteral("高意向"), 0xFF4FDF5D, 0x154FDF5D},
        {QStringLiteral("中"), QStringLiteral("中意向"), 0xFFFFC640, 0x15FFC640},
        {QStringLiteral("低"), QStringLiteral("低意向"), 0xFFFF607A, 0x15FF607A},
    };
    for (const Case& c : cases) {
        auto* tag = shown<MemberTag>(MemberWidgetProvider::obtainIntendView(c.intention));
        EXPECT_EQ(tag->text(), c.text);
        EXPECT_EQ(tag->textColor(), QColor::fromRgba(c.color));
        EXPECT_EQ(tag->background(), QColor::fromRgba(c.background));
        // 7 w of padding left and right, 2 h above and below the text.
        const QFontMetricsF metrics(StyleRes::c_4FDF5D_12_m().font);
        // The expected size is worked out from the font in use, because text widths differ between
        // systems. 14 is twice the side padding and 4 twice the vertical one, and fractions are
        // rounded up so that the text fits.
        EXPECT_EQ(tag->boxRect().width(), qCeil(metrics.horizontalAdvance(c.text) + 14));
        EXPECT_EQ(tag->boxRect().height(), qCeil(metrics.height() + 4));
        delete tag;
    }
}

TEST_F(MemberWidgetProviderTest, NoIntentionTakesNoRoomAndAnUnknownOneIsAnEmptyTag) {
    // Between two pieces in a row, nothing shifts the second one.
    auto* row = new QWidget(window.get());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* before = new QWidget;
    before->setFixedSize(20, 20);
    auto* after = new QWidget;
    after->setFixedSize(20, 20);
    QWidget* nothing = MemberWidgetProvider::obtainIntendView(std::nullopt);
    layout->addWidget(before);
    layout->addWidget(nothing);
    layout->addWidget(after);
    // The stretch takes up the spare width of the row, so the fixed pieces stay packed at the
    // left.
    layout->addStretch();
    row->setGeometry(0, 0, 200, 20);
    row->show();
    settle();
    EXPECT_EQ(qobject_cast<MemberTag*>(nothing), nullptr);
    EXPECT_EQ(nothing->size(), QSize(0, 0));
    // The first piece is 20 wide and the spacing is zero, so 20 is right only if the piece between
    // them has no width.
    EXPECT_EQ(after->x(), 20);

    auto* empty = shown<MemberTag>(
        MemberWidgetProvider::obtainIntendView(QStringLiteral("无"), TagMargin{.left = 10, .top = 4}));
    EXPECT_TRUE(empty->text().isEmpty());
    EXPECT_EQ(empty->background().alpha(), 0);
    // The margin is added outside the padding: 10 + 14 = 24 wide and 4 + 4 = 8 high. Without text
    // there is no line height to add.
    EXPECT_EQ(empty->size(), QSize(10 + 14, 4 + 4));
}

TEST_F(MemberWidgetProviderTest, GenderTags) {
    struct Case {
        std::optional<bool> male;
        QString text;
        QString icon;
        QRgb color;
        QRgb background;
    };
    // A missing gender gets the same tag as false, so the last two rows expect the same look.
    const QList<Case> cases{
        {true, QStringLiteral("男"), QStringLiteral("assets/images/icon_male.png"), 0xFF4CC9FF, 0x104CC9FF},
        {false, QStringLiteral("女"), QStringLiteral("assets/images/icon_female.png"), 0xFFFF4FA7, 0x10FF4FA7},
        {std::nullopt, QStringLiteral("女"), QStringLiteral("assets/images/icon_female.png"), 0xFFFF4FA7,
         0x10FF4FA7},
    };
    for (const Case& c : cases) {
        auto* tag = shown<MemberTag>(MemberWidgetProvider::obtainGenderView(c.male, TagMargin{.left = 10}));
        EXPECT_EQ(tag->text(), c.text);
        EXPECT_EQ(tag->icon(), c.icon);
        EXPECT_TRUE(Assets::exists(tag->icon()));
        EXPECT_EQ(tag->textColor(), QColor::fromRgba(c.color));
        EXPECT_EQ(tag->background(), QColor::fromRgba(c.background));
        // The 16 w icon sets the row's height, with 1 h above and below; the margin is left of the box.
        EXPECT_EQ(tag->boxRect().left(), 10);
        EXPECT_EQ(tag->boxRect().height(), 16 + 2);
        delete tag;
    }
}

TEST_F(MemberWidgetProviderTest, TagsScaleWithTheWindow) {
    // Half the 1920 by 1080 design size, so the margin of 10 becomes 5, the icon of 16 becomes 8
    // and the two paddings together become 1.
    openWindow(QSize(960, 540));
    auto* tag = shown<MemberTag>(MemberWidgetProvider::obtainGenderView(true, TagMargin{.left = 10}));
    EXPECT_EQ(tag->boxRect().left(), 5);
    EXPECT_EQ(tag->boxRect().height(), 8 + 1);
    // The tag is not made anew: an existing one has to follow the new scale, and its box must be
    // right without a settle in between.
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
    EXPECT_EQ(tag->boxRect().left(), 10);
    EXPECT_EQ(tag->boxRect().height(), 18);
}

TEST_F(MemberWidgetProviderTest, ArrowAndFilterIcons) {
    struct Case {
        QWidget* image;
        QString asset;
        // Empty space left of the 16 wide image. The filter icons keep 3, which makes the widget
        // 19 wide, and the arrows keep none.
        int gap;
    };
    // The widgets are created while the table is built and have no parent until shown() puts them
    // into the window; the loop then deletes them.
    const QList<Case> cases{
        {MemberWidgetProvider::obtainSelectImg(true), QStringLiteral("assets/images/icon_pop_up.png"), 0},
        {MemberWidgetProvider::obtainSelectImg(false), QStringLiteral("assets/images/icon_pop_down.png"), 0},
        {MemberWidgetProvider::obtainFilterImg(true), QStringLiteral("assets/images/icon_filter_down_select.png"), 3},
        {MemberWidgetProvider::obtainFilterImg(false), QStringLiteral("assets/images/icon_filter_down.png"), 3},
        {MemberWidgetProvider::obtainCloseFilterImg([] {}), QStringLiteral("assets/images/icon_filter_close.png"), 3},
    };
    for (const Case& c : cases) {
        auto* image = shown<AssetImage>(c.image);
        EXPECT_EQ(image->asset(), c.asset);
        EXPECT_TRUE(Assets::exists(image->asset())) << c.asset.toStdString();
        EXPECT_EQ(image->imageRect(), QRect(c.gap, 0, 16, 16)) << c.asset.toStdString();
        EXPECT_EQ(image->size(), QSize(c.gap + 16, 16));
        // Grabbing the widget makes it paint, so the drawing code runs as well.
        EXPECT_FALSE(image->grab().toImage().isNull());
        delete image;
    }
}

TEST_F(MemberWidgetProviderTest, TheClearIconKeepsItsTapFromTheFieldUnderIt) {
    auto* field = new TapArea(window.get());
    field->setGeometry(100, 100, 200, 36);
    int fieldTaps = 0, clears = 0;
    field->onTap = [&] { ++fieldTaps; };
    // The layout makes the icon a child of the field. Qt passes a mouse event that a child does
    // not accept on to its parent, so the icon must accept its own tap or the field would count it
    // too.
    auto* layout = new QHBoxLayout(field);
    layout->addStretch();
    QWidget* clear = MemberWidgetProvider::obtainCloseFilterImg([&] { ++clears; });
    layout->addWidget(clear);
    field->show();
    settle();

    tapOn(clear);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(fieldTaps, 0);
    // A point near the left end; the stretch has pushed the icon to the right, so this tap reaches
    // the field alone.
    tapAt(boxOf(field).topLeft() + QPoint(10, 10));
    EXPECT_EQ(fieldTaps, 1);
    EXPECT_EQ(clears, 1);
}

TEST_F(MemberWidgetProviderTest, Screenshot) {
    auto* strip = new QWidget(window.get());
    // A child widget does not fill its background by default; with this flag it paints the white
    // set in the palette below.
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, Qt::white);
    strip->setPalette(palette);
    auto* layout = new QHBoxLayout(strip);
    for (const char* intention : {"高", "中", "低"})
        layout->addWidget(MemberWidgetProvider::obtainIntendView(QString::fromUtf8(intention), TagMargin{.left = 10}));
    layout->addWidget(MemberWidgetProvider::obtainGenderView(true, TagMargin{.left = 10}));
    layout->addWidget(MemberWidgetProvider::obtainGenderView(false, TagMargin{.left = 10}));
    layout->addWidget(MemberWidgetProvider::obtainSelectImg(false));
    layout->addWidget(MemberWidgetProvider::obtainFilterImg(true));
    layout->addWidget(MemberWidgetProvider::obtainCloseFilterImg([] {}));
    strip->setGeometry(0, 0, 600, 60);
    strip->show();
    settle();
    EXPECT_FALSE(screenshot::save(strip, QStringLiteral("member_tags_and_icons")).isEmpty());
}

}  // namespace
