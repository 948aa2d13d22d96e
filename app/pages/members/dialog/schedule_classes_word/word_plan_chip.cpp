/*
 * Draws one chip by hand, from the ground and border to the icon and the text. The look is set
 * from outside through setLook(), and painting reads that state together with the current screen
 * units, so a new scale needs no stored sizes to be renewed.
 */
#include "pages/members/dialog/schedule_classes_word/word_plan_chip.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/plain_tool_tip.h"
#include "common/screen_util.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

using namespace ScheduleWordStyle;

WordPlanChip::WordPlanChip(design::W width, QWidget* parent) : Tappable(parent), _width(width) {
    setObjectName(QStringLiteral("WordPlanChip"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void WordPlanChip::setLook(const QString& text, bool on) {
    // An unchanged look costs no repaint, so the owner can hand every chip its look again after
    // any change.
    if (_text == text && _on == on) return;
    _text = text;
    _on = on;
    setToolTip(plainToolTip(text));
    update();
}

QString WordPlanChip::icon() const { return _on ? kChipOnIcon : kChipOffIcon; }

QSize WordPlanChip::sizeHint() const { return QSize(_width.px(), kChip.height.px()); }

void WordPlanChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is one pixel wide and centred on the path; without the half-pixel inset its outer
    // half would fall outside the widget and be cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, kChip.radius.scaled(), kChip.radius.scaled());
    painter.fillPath(path, _on ? AppColors::color(kChip.onGround) : QColor(Qt::white));
    painter.setPen(QPen(AppColors::color(_on ? kChip.onBorder : kChip.offBorder), 1));
    painter.drawPath(path);

    const int side = kChip.iconSide.px();
    const int left = kChip.paddingLeft.px();
    const QRect iconRect(left, (height() - side) / 2, side, side);
    painter.drawPixmap(iconRect, Assets::pixmap(icon(), iconRect.size(), devicePixelRatioF()));

    // QRect::right() is the last pixel inside the rectangle, hence the 1. Unscaled, the icon
    // covers 6 to 21 and the text starts at 26; a chip 125 wide then leaves 125 - 26 - 2 = 97 for
    // it.
    const int textLeft = iconRect.right() + 1 + kChip.iconGap.px();
    const QRect textRect(textLeft, 0, width() - textLeft - kChip.paddingRight.px(), height());
    QFont font = AppFonts::font(AppFonts::kRegular, kTextSize.scaled());
    // Measured as drawn, fractions included: a text whose rounded width
    // fits but whose real one does not takes the small size before it is cut.
    if (QFontMetricsF(font).horizontalAdvance(_text) > textRect.width())
        font = AppFonts::font(AppFonts::kRegular, kChip.smallTextSize.scaled());
    painter.setFont(font);
    painter.setPen(AppColors::color(_on ? kChip.onText : kChip.offText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(_text, Qt::ElideRight, textRect.width()));
}
