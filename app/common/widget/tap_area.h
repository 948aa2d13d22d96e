#pragma once
// Tap handling for custom controls: a tap is a left press and its release
// inside the widget. TapArea also paints an optional rounded fill, which
// the overlays use for their dimmed regions. TapBlocker swallows every tap
// so that presses on a dialog never reach the region behind it.

#include <QColor>
#include <QWidget>
#include <functional>

class Tappable : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    std::function<void()> onTap;

Q_SIGNALS:
    void tapped();

protected:
    // Where a tap counts, relative to the widget (the whole rectangle by default).
    virtual QRect tapRect() const { return rect(); }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool _pressed = false;
};

class TapArea : public Tappable {
    Q_OBJECT
public:
    explicit TapArea(QWidget* parent = nullptr);
    // Fill colour and corner radius in logical pixels, recomputed on paint.
    void setFill(QColor color, std::function<double()> radius);
    QColor fillColor() const { return _color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _color = Qt::transparent;
    std::function<double()> _radius;
};

class TapBlocker : public QWidget {
    Q_OBJECT
public:
    // Holds `content` at its own size, with no margins.
    explicit TapBlocker(QWidget* content, QWidget* parent = nullptr);
    QWidget* content() const { return _content; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* _content;
};
