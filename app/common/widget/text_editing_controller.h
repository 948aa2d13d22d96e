#pragma once
// The text of a field, held apart from the field so that a form can read,
// set and share it. Setting the text tells the field, which shows it.

#include <QObject>
#include <QString>

class TextEditingController : public QObject {
    Q_OBJECT
public:
    explicit TextEditingController(QString text = {}, QObject* parent = nullptr)
        : QObject(parent), _text(std::move(text)) {}

    QString text() const { return _text; }
    void setText(const QString& text) {
        if (text == _text) return;
        _text = text;
        Q_EMIT textChanged(_text);
    }
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    QString _text;
};
