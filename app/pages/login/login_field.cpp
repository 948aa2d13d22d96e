/*
 * Wraps a frameless, transparent line edit in a widget that paints the box around it. The edit
 * shares one horizontal layout with the optional icon and trailing control and takes the width
 * they leave. bind() links its text to an observable in both directions. An event filter on the
 * edit turns its focus changes into repaints, because the outline colour depends on the edit's
 * focus and not on this widget's.
 */
#include "pages/login/login_field.h"

#include "common/app_fonts.h"
#include "common/assets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

LoginField::LoginField(const LoginStyle::FieldLook& look, const QString& hint, int maxLength, QWidget* parent)
    : QWidget(parent), _look(look), _layout(new QHBoxLayout(this)), _edit(new QLineEdit(this)) {
    setFixedHeight(look.height);
    _layout->setContentsMargins(look.padding, 0, look.padding, 0);
    _layout->setSpacing(look.iconGap);
    _edit->setFrame(false);
    _edit->setPlaceholderText(hint);
    _edit->setMaxLength(maxLength);
    _edit->setFont(AppFonts::font(AppFonts::kRegular, look.fontSize));
    _edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = _edit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, QColor::fromRgba(LoginStyle::kText));
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(LoginStyle::kHint));
    _edit->setPalette(palette);
    // "•" as the mask, whatever the style's own choice.
    _edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; "
                                        "lineedit-password-character: 8226; }"));
    _edit->installEventFilter(this);
    _layout->addWidget(_edit, 1);
    connect(_edit, &QLineEdit::returnPressed, this, &LoginField::submitted);
}

void LoginField::bind(Observable<QString>& holder) {
    // Loaded before textChanged is connected, so the first fill does not write back to the holder.
    _edit->setText(holder());
    // The holder is captured by reference and has to stay alive as long as this connection.
    connect(_edit, &QLineEdit::textChanged, this, [&holder](const QString& text) { holder = text; });
    holder.subscribe(this, [this, &holder] {
        // Typing sets the holder, which notifies this subscriber while both texts are already
        // equal. Calling setText() then would throw the cursor to the end in the middle of an
        // edit.
        if (_edit->text() != holder()) _edit->setText(holder());
    });
}

void LoginField::setLeadingIcon(const QString& assetPath) {
    if (!_leading) {
        _leading = new QLabel(this);
        _leading->setFixedSize(_look.leadingIcon);
        _layout->insertWidget(0, _leading);
    }
    _leading->setPixmap(Assets::pixmap(assetPath, _look.leadingIcon, devicePixelRatioF()));
}

void LoginField::setTrailing(QWidget* control) {
    control->setParent(this);
    _layout->addWidget(control);
}

void LoginField::setMasked(bool masked) { _edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal); }

bool LoginField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    // The base filter returns false, so the edit still handles its own focus events.
    return QWidget::eventFilter(watched, event);
}

void LoginField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRgb border = _edit->hasFocus() ? _look.focusBorder : _look.border;
    p.setPen(QPen(QColor::fromRgba(border), 1));
    p.setBrush(QColor::fromRgba(_look.fill));
    // A pen of width 1 is centred on its path. The half-pixel inset keeps it inside: at height 48
    // the path runs from 0.5 to 47.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _look.radius, _look.radius);
}
