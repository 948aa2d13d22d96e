/*
 * Wraps a filled button that only draws, while the outer widget handles the tap. Setting the
 * arguments copies the action and text and then sizes the box, and a change of screen scale
 * repeats just the sizing.
 */
#include "common/widget/button_submit.h"

#include "common/screen_util.h"
#include "common/widget/filled_button.h"

ButtonSubmit::ButtonSubmit(Args args, QWidget* parent)
    : Tappable(parent), _box(new FilledButton(QString(), {}, this)) {
    setObjectName(QStringLiteral("ButtonSubmit"));
    setCursor(Qt::PointingHandCursor);
    _box->setAttribute(Qt::WA_TransparentForMouseEvents);
    _box->setFocusPolicy(Qt::NoFocus);
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &ButtonSubmit::applySizes);
    setArgs(std::move(args));
}

void ButtonSubmit::setArgs(Args args) {
    _args = std::move(args);
    // The action is copied to the member inherited from the base, so replacing the arguments also
    // replaces what a tap runs.
    onTap = _args.onTap;
    _box->setText(_args.text);
    applySizes();
}

void ButtonSubmit::applySizes() {
    // The box is given in logical pixels; only its corners and label scale.
    _box->setLook({.radius = kRadius.scaled(),
                   .fontSize = kFontSize.scaled(),
                   .family = {},
                   .size = {double(qRound(_args.width)), double(qRound(_args.height))},
                   .designPixels = false});
    _box->move(_args.margin.left(), _args.margin.top());
    setFixedSize(sizeHint());
}

QSize ButtonSubmit::sizeHint() const {
    // Rounding comes before the margins are added, as for the inner box: 100.4 with margins of 10
    // gives 120, and taking the margins off again gives the box's 100.
    return QSize(qRound(_args.width) + _args.margin.left() + _args.margin.right(),
                 qRound(_args.height) + _args.margin.top() + _args.margin.bottom());
}

QRect ButtonSubmit::boxRect() const { return rect().marginsRemoved(_args.margin); }
