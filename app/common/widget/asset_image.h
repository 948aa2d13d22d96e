#pragma once
// One image asset at a size in design pixels, with optional free room on
// its left. It follows resizes of the window. A
// tappable form calls its action and keeps the press from the control
// beneath it.

#include <QString>
#include <QWidget>
#include <functional>

class AssetImage : public QWidget {
    Q_OBJECT
public:
    // side and leftGap scaled with w.
    AssetImage(QString asset, double side, double leftGap = 0, QWidget* parent = nullptr);
    // width scaled with w, height with h.
    static AssetImage* sized(QString asset, double width, double height, QWidget* parent = nullptr);

    QString asset() const { return _asset; }
    void setAsset(const QString& asset);
    // Called on a tap (press and release on the image), also on each tap of
    // a quick pair; while set, presses on the image never reach the widgets
    // under it.
    void setOnTap(std::function<void()> onTap);
    // The image's box inside the widget (without the free room).
    QRect imageRect() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void relayout();

    QString _asset;
    double _width;
    double _height;
    bool _heightByWidth = true;
    double _leftGap;
    std::function<void()> _onTap;
    bool _pressed = false;
};
