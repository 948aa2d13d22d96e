#include "pages/home/home_exit_dialog.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/widget/tap_area.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
constexpr QRgb kCancelFill = 0xFFF4F4F6;

QPushButton* button(const QString& text, QRgb textColor, QRgb fill, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFixedSize(HomeExitDialog::kButtonWidth, HomeExitDialog::kButtonHeight);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:%3px;font-size:%4px;}")
                         .arg(QColor::fromRgba(textColor).name(), QColor::fromRgba(fill).name())
                         .arg(HomeExitDialog::kButtonRadius)
                         .arg(HomeExitDialog::kButtonFont));
    return b;
}
}

HomeExitDialog::HomeExitDialog(std::function<void()> onCancel, std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent), _onCancel(std::move(onCancel)), _onConfirm(std::move(onConfirm)) {
    setObjectName(QStringLiteral("HomeExitDialog"));
    setFixedSize(kWidth, kHeight + kTopSpace);
    const int top = kTopSpace;

    auto* close = new TapArea(this);
    close->setGeometry(kWidth - kCloseRight - kCloseSize, top + kCloseTop, kCloseSize, kCloseSize);
    auto* closeImage = new QLabel(close);
    closeImage->setPixmap(Assets::pixmap(QStringLiteral("assets/images/dialog_close.png"), QSize(kCloseSize, kCloseSize)));
    closeImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    closeImage->resize(kCloseSize, kCloseSize);
    close->onTap = [this] { if (_onCancel) _onCancel(); };
    _close = close;

    auto* icon = new QLabel(this);
    icon->setPixmap(Assets::pixmap(QStringLiteral("assets/images/dialog_delete.png"), QSize(kIconSize, kIconSize)));
    auto* question = new QLabel(kQuestion, this);
    QFont font = question->font();
    font.setPixelSize(kTitleFont);
    font.setWeight(QFont::Medium);
    question->setFont(font);
    question->setStyleSheet(QStringLiteral("color:black;"));
    question->adjustSize();
    const int rowHeight = std::max(kIconSize, question->height());
    icon->setGeometry(kTitleLeft, top + kTitleTop + (rowHeight - kIconSize) / 2, kIconSize, kIconSize);
    question->move(kTitleLeft + kIconSize + kIconGap, top + kTitleTop);

    _confirm = button(QStringLiteral("确定"), 0xFFFFFFFF, AppColors::kTheme, this);
    _cancel = button(QStringLiteral("取消"), AppColors::kMainText, kCancelFill, this);
    const int buttonTop = top + kHeight - kButtonMargin - kButtonHeight;
    _confirm->move(kWidth - kButtonMargin - kButtonWidth, buttonTop);
    _cancel->move(kWidth - kButtonMargin - 2 * kButtonWidth - kButtonGap, buttonTop);
    connect(_cancel, &QPushButton::clicked, this, [this] { if (_onCancel) _onCancel(); });
    connect(_confirm, &QPushButton::clicked, this, [this] { if (_onConfirm) _onConfirm(); });
}

void HomeExitDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0, kTopSpace, kWidth, kHeight), kRadius, kRadius);
}
