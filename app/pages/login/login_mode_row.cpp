/*
 * Lays out two tappable titles around a thin divider, centred by equal stretches. A tap travels
 * from the title's signal to onPick and changes nothing here by itself: the owner answers by
 * calling setMode(), which restyles both titles. Each title measures and paints itself with the
 * font of its current state.
 */
#include "pages/login/login_mode_row.h"

#include "common/app_fonts.h"
#include "pages/login/login_style.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

using namespace LoginStyle;

LoginModeRow::LoginModeRow(QWidget* parent) : QWidget(parent) {
    setFixedHeight(page::kModeRow.height);
    _titles[0] = new ModeTitle(QStringLiteral("密码登录"), this);
    _titles[1] = new ModeTitle(QStringLiteral("验证码登录"), this);
    auto* divider = new QWidget(this);
    divider->setFixedSize(page::kModeRow.divider);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(page::kModeRow.dividerColor));
    divider->setPalette(palette);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(page::kModeRow.titleGap);
    layout->addStretch(1);
    layout->addWidget(_titles[0]);
    layout->addWidget(divider, 0, Qt::AlignVCenter);
    layout->addWidget(_titles[1]);
    layout->addStretch(1);
    for (int mode = 0; mode < 2; ++mode)
        connect(_titles[mode], &ModeTitle::tapped, this, [this, mode] {
            // Calling an empty std::function throws, so a row without a listener ignores taps.
            if (onPick) onPick(mode);
        });
    setMode(0);
}

void LoginModeRow::setMode(int mode) {
    _mode = mode;
    _titles[0]->setActive(mode == 0);
    _titles[1]->setActive(mode == 1);
}

// A value other than 1 gives the first title, so the index stays within the array.
ModeTitle* LoginModeRow::title(int mode) const { return _titles[mode == 1 ? 1 : 0]; }

ModeTitle::ModeTitle(QString text, QWidget* parent) : QWidget(parent), _text(std::move(text)) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

QFont ModeTitle::font() const {
    return _active ? AppFonts::font(AppFonts::kMedium, page::kModeRow.activeTitleSize)
                   : AppFonts::font(AppFonts::kRegular, page::kModeRow.inactiveTitleSize);
}

void ModeTitle::setActive(bool active) {
    _active = active;
    // The active font is larger, so the width hint changes and the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize ModeTitle::sizeHint() const {
    const QFontMetrics metrics(font());
    // The title is never narrower than the bar, which would otherwise be cut off under a short
    // text.
    return {std::max(metrics.horizontalAdvance(_text), page::kModeRow.bar.width()), page::kModeRow.height};
}

// Accepting the press keeps it from passing on to the parent widget.
void ModeTitle::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ModeTitle::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the title cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT tapped();
}

void ModeTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());
    p.setPen(QColor::fromRgba(_active ? kTheme : kInactiveTitle));
    // Twice the bar's height, 6, is kept free in both states, so the text is centred in the upper
    // 34 of 40 pixels and does not jump when the mode changes.
    const int barRoom = page::kModeRow.bar.height() * 2;
    p.drawText(rect().adjusted(0, 0, 0, -barRoom), Qt::AlignCenter, _text);
    if (_active) {
        const QRect bar(QPoint((width() - page::kModeRow.bar.width()) / 2, height() - page::kModeRow.bar.height()),
                        page::kModeRow.bar);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(kTheme));
        p.drawRoundedRect(bar, page::kModeRow.bar.height() / 2.0, page::kModeRow.bar.height() / 2.0);
    }
}
