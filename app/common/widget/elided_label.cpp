#include "common/widget/elided_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QtMath>

ElidedLabel::ElidedLabel(QString text, QWidget* parent) : QLabel(parent), _full(std::move(text)) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    elide();
}

QSize ElidedLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

// The text's advance is fractional at most font sizes: the width asked for
// is rounded up, never down, or the whole text would not fit in it.
QSize ElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    return QSize(qCeil(QFontMetricsF(font()).horizontalAdvance(_full)) + m.left() + m.right(),
                 QLabel::sizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) elide();
}

void ElidedLabel::elide() {
    const int room = width() - contentsMargins().left() - contentsMargins().right();
    const QFontMetricsF metrics(font());
    const bool fits = room <= 0 || metrics.horizontalAdvance(_full) <= room;
    const QString shown = fits ? _full : metrics.elidedText(_full, Qt::ElideRight, room);
    if (shown != text()) QLabel::setText(shown);
}
