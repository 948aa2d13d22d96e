/*
 * Builds a fixed-size confirm panel and puts it over a window. `showCustomDialog` finds the
 * overlay layer, nests the dialog in a blocker, a barrier and an entry, and inserts the entry. The
 * buttons and the close icon lead to `confirm` or `dismiss`, which share the `_done` flag and end
 * in one `closed` signal. That signal removes the overlay entry; the dialog does not take itself
 * off the screen.
 */
#include "common/widget/custom_dialog.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/widget/filled_button.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Plain logical pixels.
constexpr int kPadding = 20;
constexpr int kCloseIconSize = 24;
constexpr int kTitleIconSize = 15;
constexpr int kTitleIconGap = 8;
constexpr int kTitleFontSize = 16;
constexpr int kMessageFontSize = 14;
constexpr int kButtonFontSize = 14;
constexpr int kButtonGap = 20;
constexpr QSize kButtonMinSize{100, 40};
constexpr int kButtonRadius = 4;
constexpr QRgb kTitleColor = 0xFF000000;
constexpr QRgb kMessageColor = 0xFF666666;

struct ButtonLook {
    QRgb background;
    QRgb text;
};
constexpr ButtonLook kCancelLook{0xFFF4F4F6, AppColors::kMainText};
constexpr ButtonLook kConfirmLook{AppColors::kTheme, 0xFFFFFFFF};

QPushButton* makeButton(const QString& text, ButtonLook look) {
    auto* button = new FilledButton(text, {.fill = look.background,
                                           .text = look.text,
                                           .radius = kButtonRadius,
                                           .fontSize = kButtonFontSize,
                                           .designPixels = false});
    button->setMinimumSize(kButtonMinSize);
    return button;
}

QLabel* iconLabel(const char* asset, int size) {
    auto* label = new QLabel;
    label->setFixedSize(size, size);
    label->setPixmap(Assets::pixmap(QString::fromLatin1(asset), QSize(size, size), label->devicePixelRatioF()));
    // The pixmap is stretched to the label's fixed size, so an asset that comes back at another
    // resolution still fills the square.
    label->setScaledContents(true);
    return label;
}

QLabel* textLabel(const QString& text, const QFont& font, QRgb color) {
    auto* label = new QLabel(text);
    // Without this QLabel guesses the format, and a title that looks like markup would be rendered
    // as rich text instead of being shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(color));
    label->setPalette(palette);
    return label;
}

}

CustomDialog::CustomDialog(QString title, std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _onConfirm(std::move(onConfirm)) {
    setObjectName(QStringLiteral("CustomDialog"));
    setFixedSize(kWidth, kHeight);

    _close = new Tappable;
    _close->setObjectName(QStringLiteral("CustomDialogClose"));
    _close->setFixedSize(kCloseIconSize, kCloseIconSize);
    _close->setCursor(Qt::PointingHandCursor);
    auto* closeLayout = new QVBoxLayout(_close);
    closeLayout->setContentsMargins(0, 0, 0, 0);
    closeLayout->addWidget(iconLabel("assets/images/dialog_close.png", kCloseIconSize));
    _close->onTap = [this] { dismiss(); };

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(kTitleIconGap);
    titleRow->addWidget(iconLabel("assets/images/dialog_delete.png", kTitleIconSize));
    titleRow->addWidget(textLabel(_title, AppFonts::font(AppFonts::kMedium, kTitleFontSize), kTitleColor));
    titleRow->addStretch();
    titleRow->addWidget(_close, 0, Qt::AlignTop);

    _cancel = makeButton(QStringLiteral("取消"), kCancelLook);
    // `_confirmText` has its value from the initializer in the class, which runs before this body.
    _confirm = makeButton(_confirmText, kConfirmLook);
    connect(_cancel, &QPushButton::clicked, this, &CustomDialog::dismiss);
    connect(_confirm, &QPushButton::clicked, this, &CustomDialog::confirm);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kButtonGap);
    buttons->addStretch();
    buttons->addWidget(_cancel);
    buttons->addWidget(_confirm);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->addLayout(titleRow);
    column->addWidget(textLabel(_message, AppFonts::font(AppFonts::kRegular, kMessageFontSize), kMessageColor));
    column->addStretch();
    column->addLayout(buttons);
}

QWidget* CustomDialog::closeIcon() const { return _close; }

// Runs the handler with `_done` set, then clears the flag and leaves the closing to `dismiss`. The
// handler thus ends before `closed` is emitted.
void CustomDialog::confirm() {
    if (_done) return;
    // A second press before the dialog is gone must not delete twice.
    const std::function<void()> handler = _onConfirm;
    // While this is set, a second click or a call of `dismiss` from within the handler (through a
    // nested event loop, say) returns at once.
    _done = true;
    if (handler) handler();
    // `dismiss` does nothing while the flag is set, so without this reset the dialog would stay
    // open after a confirm.
    _done = false;
    dismiss();
}

// The cancel button, the close icon and `confirm` all end here. The flag stays set afterwards, so
// `closed` is emitted at most once and later clicks do nothing.
void CustomDialog::dismiss() {
    if (_done) return;
    _done = true;
    Q_EMIT closed();
}

void CustomDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The corners outside the curve are left unpainted, so what lies behind the panel shows there.
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

CustomDialog* showCustomDialog(QWidget* context, std::function<void()> onConfirm, const QString& title) {
    return showCustomDialog(context, std::move(onConfirm), title, {});
}

CustomDialog* showCustomDialog(QWidget* context, std::function<void()> onConfirm, const QString& title,
                               const std::function<void(OverlayEntry)>& onEntry) {
    OverlayLayer* layer = OverlayLayer::of(context);
    // With no layer for the context nothing is shown and `onConfirm` is dropped, so a caller must
    // be ready for null.
    if (!layer) return nullptr;
    auto* entry = new OverlayEntryWidget([layer] { return layer->rect(); });
    entry->setObjectName(QStringLiteral("CustomDialogEntry"));
    auto* barrier = new TapArea(entry);
    barrier->setFill(QColor::fromRgba(CustomDialog::kBarrierColor), [] { return 0.0; });
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    entryLayout->addWidget(barrier);

    auto* dialog = new CustomDialog(title, std::move(onConfirm));
    auto* layout = new QGridLayout(barrier);
    layout->setContentsMargins(0, 0, 0, 0);
    // The alignment keeps the blocker at its own size in the middle; without it the grid would
    // stretch it over the whole barrier.
    layout->addWidget(new TapBlocker(dialog), 0, 0, Qt::AlignCenter);

    const OverlayEntry handle = layer->insert(entry);
    // The handle is captured by value, and `entry` is the context object, so the connection ends
    // when the entry is destroyed.
    QObject::connect(dialog, &CustomDialog::closed, entry, [handle] { handle.remove(); });
    // Called after the insert, since the handle does not exist earlier. The shorter overload
    // passes an empty function, which is skipped here.
    if (onEntry) onEntry(handle);
    return dialog;
}
