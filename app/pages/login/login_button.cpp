/*
 * Extends the filled button with a dimmed state and a spinner: a looping animation only supplies
 * the angle and asks for repaints, and paintEvent draws the arc over the base button.
 */
#include "pages/login/login_button.h"

#include <QPainter>
#include <QVariantAnimation>

using namespace LoginStyle;

namespace {
const QString kLogin = QStringLiteral("登录");
}

FilledButton::Look loginButtonLook(const ButtonLook& look, bool ready) {
    QColor fill = QColor::fromRgba(look.fill);
    // Dimming changes only the alpha of the fill.
    if (!ready) fill.setAlphaF(look.dimmedOpacity);
    return {.fill = fill.rgba(),
            .radius = look.radius,
            .fontSize = double(look.textSize),
            .designPixels = false};
}

LoginButton::LoginButton(QWidget* parent)
    : FilledButton(kLogin, loginButtonLook(page::kButton, false), parent), _spin(new QVariantAnimation(this)) {
    setFixedHeight(page::kButton.minimum.height());
    // Like the page's other controls it never takes the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    _spin->setStartValue(0.0);
    _spin->setEndValue(360.0);
    _spin->setDuration(1000);
    _spin->setLoopCount(-1);
    connect(_spin, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void LoginButton::setReady(bool ready) {
    if (ready == _ready) return;
    _ready = ready;
    setFill(loginButtonLook(page::kButton, _ready).fill);
}

void LoginButton::setLoading(bool loading) {
    _loading = loading;
    // The label is emptied so that the spinner stands alone, and put back afterwards.
    setText(loading ? QString() : kLogin);
    if (loading)
        _spin->start();
    else
        _spin->stop();
    update();
}

QColor LoginButton::fillColor() const { return QColor::fromRgba(look().fill); }

void LoginButton::paintEvent(QPaintEvent* event) {
    FilledButton::paintEvent(event);
    if (!_loading) return;
    const int side = page::kButton.spinnerSize;
    const QRectF ring(width() / 2.0 - side / 2.0, height() / 2.0 - side / 2.0, side, side);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, page::kButton.spinnerWidth, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise, so the minus sign turns
    // the ring clockwise: 90 degrees gives -1440.
    const int start = -qRound(_spin->currentValue().toDouble() * 16);
    p.drawArc(ring.adjusted(1, 1, -1, -1), start, 270 * 16);
}
