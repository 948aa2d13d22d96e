#include "pages/home/home_exit_dialog.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/filled_button.h"
#include "common/widget/tap_area.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
constexpr QRgb kCancelFill = 0xFFF4F4F6;

QPushButton* button(const QString& text, QRgb textColor, QRgb fill, QWidget* parent) {
    return new FilledButton(
        text, {.fill = fill, .text = textColor, .radius = HomeExitDialog::kButtonRadius, .fontSize = 0, .designPixels = false},
        parent);
}
}

HomeExitDialog::HomeExitDialog(std::function<void()> onCancel, std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent), _onCancel(std::move(onCancel)), _onConfirm(std::move(onConfirm)) {
    setObjectName(QStringLiteral("HomeExitDialog"));

    auto* close = new TapArea(this);
    close->resize(kCloseSize, kCloseSize);
    auto* closeImage = new QLabel(close);
    closeImage->setPixmap(Assets::pixmap(QStringLiteral("assets/images/dialog_close.png"), QSize(kCloseSize, kCloseSize)));
    closeImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    closeImage->resize(kCloseSize, kCloseSize);
    close->onTap = [this] { if (_onCancel) _onCancel(); };
    _close = close;

    _icon = new QLabel(this);
    _icon->setPixmap(Assets::pixmap(QStringLiteral("assets/images/dialog_delete.png"), QSize(kIconSize, kIconSize)));
    _icon->resize(kIconSize, kIconSize);
    _question = new QLabel(kQuestion, this);
    _question->setFont(AppFonts::font(AppFonts::kMedium, kTitleFont));
    _question->setStyleSheet(QStringLiteral("color:black;"));
    _question->adjustSize();

    _confirm = button(QStringLiteral("确定"), 0xFFFFFFFF, AppColors::kTheme, this);
    _cancel = button(QStringLiteral("取消"), AppColors::kMainText, kCancelFill, this);
    connect(_cancel, &QPushButton::clicked, this, [this] { if (_onCancel) _onCancel(); });
    connect(_confirm, &QPushButton::clicked, this, [this] { if (_onConfirm) _onConfirm(); });

    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &HomeExitDialog::applySizes);
    applySizes();
}

QRect HomeExitDialog::panelRect() const {
    const int top = su::hi(kTopSpace);
    return QRect(0, top, width(), height() - top);
}

void HomeExitDialog::applySizes() {
    const int top = su::hi(kTopSpace);
    setFixedSize(su::wi(kWidth), top + su::hi(kHeight));
    const QRect panel = panelRect();

    _close->move(panel.right() + 1 - kCloseRight - kCloseSize, panel.top() + kCloseTop);
    const int rowHeight = std::max(kIconSize, _question->height());
    _icon->move(kTitleLeft, panel.top() + kTitleTop + (rowHeight - kIconSize) / 2);
    _question->move(kTitleLeft + kIconSize + kIconGap, panel.top() + kTitleTop);

    const QSize buttonSize(su::hi(kButtonWidth), su::wi(kButtonHeight));
    const QFont buttonFont = AppFonts::defaultFont(su::sp(kButtonFont));
    const int buttonTop = panel.bottom() + 1 - kButtonMargin - buttonSize.height();
    const int confirmLeft = panel.right() + 1 - kButtonMargin - buttonSize.width();
    for (QPushButton* b : {_confirm, _cancel}) {
        b->setFixedSize(buttonSize);
        b->setFont(buttonFont);
    }
    _confirm->move(confirmLeft, buttonTop);
    _cancel->move(confirmLeft - kButtonGap - buttonSize.width(), buttonTop);
    update();
}

void HomeExitDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(panelRect()), kRadius, kRadius);
}
