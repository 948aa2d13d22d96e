/*
 * Joins a line edit and two arrow images to the popup's state. Typing, arrow taps and focus
 * changes are sent to the state, which holds the text and the flags; `refresh` then copies them
 * back into the field and the arrows. The border is drawn here from the state's focus flag, so the
 * box keeps no copy of its own.
 */
#include "common/widget/custom_print_popup/copies_box.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/custom_print_popup/custom_print_popup_state.h"
#include "common/widget/custom_print_popup/print_popup_style.h"
#include "common/widget/tap_area.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

using namespace print_popup_style;

namespace {

class ArrowImage : public Tappable {
public:
    using Tappable::Tappable;
    // Set by `refresh`, which the constructor runs before the first paint.
    QString asset;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPixmap pixmap = Assets::pixmap(asset, size(), devicePixelRatioF());
        painter.drawPixmap(rect(), pixmap);
    }
};

}

CopiesBox::CopiesBox(CustomPrintPopupState* state, QWidget* parent) : QWidget(parent), _state(state) {
    setObjectName(QStringLiteral("CopiesBox"));
    setFixedSize(kCopies.width.px(), kCopies.height.px());

    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("CopiesField"));
    _field->setMaxLength(copies_rules::kMaxLength);
    _field->setFrame(false);
    // Only a hint for on-screen keyboards: letters can still be typed, and `copies_rules::valueOf`
    // gives no number for them.
    _field->setInputMethodHints(Qt::ImhDigitsOnly);
    _field->setFont(AppFonts::font(AppFonts::kRegular, kTextFontSize.scaled()));
    _field->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    _field->setText(state->copies().text);
    // Focus changes of the field are seen through a filter, so no subclass of QLineEdit is needed.
    _field->installEventFilter(this);

    _up = new ArrowImage(this);
    _up->setObjectName(QStringLiteral("CopiesUp"));
    _down = new ArrowImage(this);
    _down->setObjectName(QStringLiteral("CopiesDown"));
    for (Tappable* arrow : {_up, _down}) {
        arrow->setFixedSize(kCopies.arrowWidth.px(), kCopies.arrowHeight.px());
        arrow->setCursor(Qt::PointingHandCursor);
    }
    _up->onTap = [state] { state->tapCopiesUp(); };
    _down->onTap = [state] { state->tapCopiesDown(); };

    auto* arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(kCopies.arrowGap.px());
    arrows->addStretch();
    arrows->addWidget(_up);
    arrows->addWidget(_down);
    arrows->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kCopies.paddingLeft.px(), 0, kCopies.paddingRight.px(), 0);
    row->setSpacing(kCopies.gap.px());
    row->addWidget(_field, 1);
    row->addLayout(arrows);

    // `textEdited` fires for the user's edits only. With `textChanged`, the `setText` in `refresh`
    // would come back to the state as typing.
    connect(_field, &QLineEdit::textEdited, this, [state](const QString& text) { state->setCopiesText(text); });
    state->copies.subscribe(this, [this] { refresh(); });
    // Focus changes the border alone, so a repaint is enough.
    state->isCopiesFocused.subscribe(this, [this] { update(); });
    refresh();
}

QString CopiesBox::upAsset() const {
    return _state->copies().plusEnabled ? QStringLiteral("assets/images/arrow_up.png")
                                        : QStringLiteral("assets/images/arrow_un_up.png");
}

QString CopiesBox::downAsset() const {
    return _state->copies().minusEnabled ? QStringLiteral("assets/images/arrow_down.png")
                                         : QStringLiteral("assets/images/arrow_un_down.png");
}

void CopiesBox::refresh() {
    // `setText` moves the cursor to the end, so equal text is left alone: after a 5 typed in front
    // of "12" the field already holds "512" and the cursor stays behind the 5.
    if (_field->text() != _state->copies().text) _field->setText(_state->copies().text);
    // The casts hold because the constructor makes both arrows as `ArrowImage`; the header knows
    // them only as `Tappable`.
    static_cast<ArrowImage*>(_up)->asset = upAsset();
    static_cast<ArrowImage*>(_down)->asset = downAsset();
    _up->update();
    _down->update();
}

bool CopiesBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field) {
        if (event->type() == QEvent::FocusIn) _state->setCopiesFocused(true);
        else if (event->type() == QEvent::FocusOut) _state->setCopiesFocused(false);
    }
    // The event is passed on, so the field still handles its own focus, cursor and selection.
    return QWidget::eventFilter(watched, event);
}

void CopiesBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(_state->isCopiesFocused() ? kFocusBorder : kBorder), 1));
    painter.setBrush(QColor::fromRgba(kWhite));
    const double radius = kButton.radius.scaled();
    // The half-pixel inset puts the centre of the one-pixel pen in the middle of the outer pixels;
    // on the bare edge half of the line would be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
