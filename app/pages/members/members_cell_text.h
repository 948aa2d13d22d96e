#pragma once
// The text of one table cell: one line from the left, cut with an ellipsis
// when it does not fit.

#include "common/text_style.h"

#include <QWidget>

class MembersCellText : public QWidget {
    Q_OBJECT
public:
    MembersCellText(QString text, TextStyle style, QWidget* parent = nullptr);
    QString text() const { return _text; }
    // The text as drawn at the present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
    QString _text;
    TextStyle _style;
};
