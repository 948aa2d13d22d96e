/*
 * Builds the exit confirmation from plain child widgets without a layout. The constructor creates
 * the children once, and applySizes() then gives them their places, again after each ScreenUtil
 * change. The widget is taller than the white panel it paints: an empty strip lies on top, so the
 * children are placed from panelRect() and not from the widget's own corner. A click only runs the
 * callback handed in; closing the dialog is left to the caller.
 */
#include "pages/home/home_exit_dialog.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/filled_button.h"
#include "common/widget/tap_area.h"
#include "pages/home/home_page_style.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
constexpr const HomeStyle::ExitDialog& kLook = HomeStyle::kExitDialog;

// The font size of 0 is a placeholder: applySizes() sets the scaled font on both buttons before
// the constructor returns.
QPushButton* button(const QString& text, QRgb textColor, QRgb fill, QWidget* parent) {
    return new FilledButton(
        text, {.fill = fill, .text = textColor, .radius = double(kLook.buttonRadius), .fontSize = 0, .designPixels = false},
        parent);
}
}

HomeExitDialog::HomeExitDialog(std::function<void()> onCancel, std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent), _onCancel(std::move(onCancel)), _onConfirm(std::move(onConfirm)) {
    setObjectName(QStringLiteral("HomeExitDialog"));

    auto* close = new TapArea(this);
    close->resize(kLook.closeSize, kLook.closeSize);
    auto* closeImage = new QLabel(close);
    closeImage->setPixmap(Assets::pixmap(QStringLiteral("assets/images/dialog_close.png"), QSize(kLook.closeSize, kLook.closeSize)));
    // The image covers the whole tap area, so it has to let the mouse through for the tap to reach
    // `close`.
    closeImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    closeImage->resize(kLook.closeSize, kLook.closeSize);
    close->onTap = [this] { if (_onCancel) _onCancel(); };
    _close = close;

    _icon = new QLabel(this);
    _icon->setPixmap(Assets::pixmap(QStringLiteral("assets/images/dialog_delete.png"), QSize(kLook.iconSize, kLook.iconSize)));
    _icon->resize(kLook.iconSize, kLook.iconSize);
    _question = new QLabel(kQuestion, this);
    _question->setFont(AppFonts::font(AppFonts::kMedium, kLook.titleFont));
    _question->setStyleSheet(QStringLiteral("color:black;"));
    // No layout sizes the label, and applySizes() reads its height to line up the icon.
    _question->adjustSize();

    _confirm = button(QStringLiteral("确定"), 0xFFFFFFFF, AppColors::kTheme, this);
    _cancel = button(QStringLiteral("取消"), AppColors::kMainText, kLook.cancelFill, this);
    connect(_cancel, &QPushButton::clicked, this, [this] { if (_onCancel) _onCancel(); });
    connect(_confirm, &QPushButton::clicked, this, [this] { if (_onConfirm) _onConfirm(); });

    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &HomeExitDialog::applySizes);
    // Comes last because it uses every child made above.
    applySizes();
}

// Derived from the widget's current size, so applySizes() must set that size before it asks for
// the panel.
QRect HomeExitDialog::panelRect() const {
    const int top = kLook.topSpace.px();
    return QRect(0, top, width(), height() - top);
}

void HomeExitDialog::applySizes() {
    const int top = kLook.topSpace.px();
    setFixedSize(kLook.width.px(), top + kLook.height.px());
    const QRect panel = panelRect();

    // QRect::right() is the last pixel inside, hence the + 1: a panel 400 wide ends at 399, and an
    // icon of 20 with a gap of 10 starts at 370.
    _close->move(panel.right() + 1 - kLook.closeRight - kLook.closeSize, panel.top() + kLook.closeTop);
    // Only the icon is centred in the row. With an icon of 24 and a question 30 high it moves down
    // by 3; with a lower question it stays at the row's top.
    const int rowHeight = std::max(kLook.iconSize, _question->height());
    _icon->move(kLook.titleLeft, panel.top() + kLook.titleTop + (rowHeight - kLook.iconSize) / 2);
    _question->move(kLook.titleLeft + kLook.iconSize + kLook.iconGap, panel.top() + kLook.titleTop);

    const QSize buttonSize(kLook.buttonWidth.px(), kLook.buttonHeight.px());
    const QFont buttonFont = AppFonts::defaultFont(kLook.buttonFont.scaled());
    const int buttonTop = panel.bottom() + 1 - kLook.buttonMargin - buttonSize.height();
    // Placed from the right edge: in a panel 400 wide with margin 20, buttons of 100 and a gap of
    // 10, confirm starts at 280 and cancel at 170.
    const int confirmLeft = panel.right() + 1 - kLook.buttonMargin - buttonSize.width();
    for (QPushButton* b : {_confirm, _cancel}) {
        b->setFixedSize(buttonSize);
        b->setFont(buttonFont);
    }
    _confirm->move(confirmLeft, buttonTop);
    _cancel->move(confirmLeft - kLook.buttonGap - buttonSize.width(), buttonTop);
    // The painted panel also depends on the top space, which can change while the total size stays
    // the same.
    update();
}

void HomeExitDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(panelRect()), kLook.radius, kLook.radius);
}
