#pragma once
// A one-line label that cuts its text with an ellipsis at the right when
// the width given to it is too small; the full text stays readable.

#include <QLabel>

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QString text = {}, QWidget* parent = nullptr);
    QString fullText() const { return _full; }
    QSize minimumSizeHint() const override;
    // Wide enough for the whole text, for a layout that gives the label its
    // text's width while there is room.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();
    QString _full;
};
