/*
 * Paints a one-line message with an icon and shows it for a set time in the middle of the overlay
 * layer found from the caller's widget. The toast settles its size once, in the constructor, from
 * the text already shortened to fit; painting shortens it by the same rule, so measure and drawing
 * agree.
 */
#include "common/widget/custom_toast.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/widget/overlay_layer.h"

#include <QGridLayout>
#include <QPainter>
#include <QTimer>

namespace {

struct ToastLook {
    QRgb background;
    QRgb border;
    QRgb text;
    const char* icon;
    double radius;
};

// The looks are static, so the reference stays valid after the return. Success is also what a
// value outside the enum gets.
const ToastLook& lookOf(CustomToast::Kind kind) {
    static const ToastLook kError{0xFFF6E1E4, AppColors::kError, AppColors::kError, "assets/images/error.png", 3};
    static const ToastLook kTip{0xFFE9F0FF, AppColors::withAlpha(AppColors::kTheme, 0x60), AppColors::kTheme, "assets/images/tip_blue.png", 5};
    static const ToastLook kSuccess{0xFFE8FFDC, 0xFF8DE45B, AppColors::kSuccess, "assets/images/success.png", 3};
    switch (kind) {
    case CustomToast::Kind::error: return kError;
    case CustomToast::Kind::tip: return kTip;
    case CustomToast::Kind::success: break;
    }
    return kSuccess;
}

}

void showCustomToast(QWidget* context, const QString& text, ToastOptions options) {
    OverlayLayer* layer = OverlayLayer::of(context);
    // Without a layer to show it in, the message is dropped silently.
    if (!layer) return;
    auto* entry = new OverlayEntryWidget([layer] { return layer->rect(); });
    entry->setObjectName(QStringLiteral("ToastEntry"));
    // Seen for its whole time: a panel the flow opens next goes under it.
    entry->setStaysOnTop(true);
    auto* layout = new QGridLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CustomToast(text, options.isError, options.isTip), 0, 0, Qt::AlignCenter);
    const OverlayEntry handle = layer->insert(entry);
    // With the entry as its context, the timer dies with it: if the entry is deleted earlier, the
    // callback does not run.
    QTimer::singleShot(CustomToast::kDuration, entry, [handle] { handle.remove(); });
}

CustomToast::CustomToast(QString text, bool isError, bool isTip, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _kind(kindOf(isError, isTip)),
      _font(AppFonts::font(AppFonts::kRegular, kFontSize)) {
    setObjectName(QStringLiteral("CustomToast"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // sizeHint measures `_text` in `_font`, so both must be set by the initialisers before this
    // call.
    setFixedSize(sizeHint());
}

// An error wins when both flags are set; neither flag means success.
CustomToast::Kind CustomToast::kindOf(bool isError, bool isTip) {
    if (isError) return Kind::error;
    if (isTip) return Kind::tip;
    return Kind::success;
}

// What the widest toast leaves for text after the padding on both sides, the icon and its gap.
int CustomToast::textRoom() const { return kMaxWidth - 2 * kPadding - kIconSize - kIconGap; }

QString CustomToast::shownText() const {
    return QFontMetrics(_font).elidedText(_text, Qt::ElideRight, textRoom());
}

QSize CustomToast::sizeHint() const {
    const int textWidth = QFontMetrics(_font).horizontalAdvance(shownText());
    // A short text makes a narrow toast, and an empty one leaves just the icon, the gap and the
    // padding; kMaxWidth is the upper bound.
    return QSize(qMin(kMaxWidth, 2 * kPadding + kIconSize + kIconGap + textWidth), kHeight);
}

void CustomToast::paintEvent(QPaintEvent*) {
    const ToastLook& look = lookOf(_kind);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(look.border), 1));
    painter.setBrush(QColor::fromRgba(look.background));
    // A pen 1 px wide is centred on its path, so the half-pixel inset keeps the whole border
    // inside: at a width of 200 the path runs from 0.5 to 199.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look.radius, look.radius);

    const QRect iconRect(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize);
    const QPixmap icon = Assets::pixmap(QString::fromLatin1(look.icon), iconRect.size(), devicePixelRatioF());
    // A missing icon leaves its place empty; the text does not move up to fill it.
    if (!icon.isNull()) painter.drawPixmap(iconRect, icon);

    painter.setFont(_font);
    painter.setPen(QColor::fromRgba(look.text));
    // Starts one gap after the icon and ends at the right padding, which leaves exactly the text
    // width that sizeHint counted.
    const QRect textRect(iconRect.right() + 1 + kIconGap, 0, width() - kPadding - iconRect.right() - 1 - kIconGap,
                         height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}
