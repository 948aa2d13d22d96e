#pragma once
// The top bar's print-request entry: the blue "打印请求" button and, while
// there are requests, a red badge with their number at the top right.

#include "common/widget/tap_area.h"

class HomePrintButton : public Tappable {
    Q_OBJECT
public:
    static inline const QString kText = QStringLiteral("打印请求");
    using Tappable::Tappable;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class HomePrintCount : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    void setCount(qint64 count);
    QString text() const { return _text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _text;
};

class HomePrintEntry : public QWidget {
    Q_OBJECT
public:
    explicit HomePrintEntry(QWidget* parent = nullptr);

    HomePrintButton* button() const { return _button; }
    // Hidden while the count is 0.
    HomePrintCount* badge() const { return _badge; }
    void setCount(qint64 count);
    void applySizes();

private:
    HomePrintButton* _button;
    HomePrintCount* _badge;
};
