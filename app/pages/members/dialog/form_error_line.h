#pragma once
// The line under a form input that says what is wrong with it: a red error
// mark, a small gap and the message, starting under the controls.

#include <QWidget>

class FormErrorLine : public QWidget {
    Q_OBJECT
public:
    explicit FormErrorLine(QString message, QWidget* parent = nullptr);
    QString message() const { return _message; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _message;
};
