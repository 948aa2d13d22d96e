#pragma once
// The text of one table cell: one line from the left, cut with an ellipsis
// when it does not fit. It follows the screen units.

#include "common/text_style.h"
#include "common/widget/table/table_looks.h"

#include <QWidget>

class MembersCellText : public QWidget {
    Q_OBJECT
public:
    MembersCellText(QString text, TableLooks::TextLook look, QWidget* parent = nullptr);
    QString text() const { return _text; }
    const TextStyle& style() const { return _style; }
    // The text as drawn at the present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySizes();
    QRect textRect() const;
    QString _text;
    TableLooks::TextLook _look;
    TextStyle _style;
};
