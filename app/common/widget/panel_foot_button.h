#pragma once
// The strip at the foot of a member side panel: the submit button in the
// shared foot size, centred, with the shared margin above and below. It
// follows a change of the screen units.

#include <QString>
#include <QWidget>
#include <functional>

class ButtonSubmit;
class QHBoxLayout;

class PanelFootButton : public QWidget {
    Q_OBJECT
public:
    PanelFootButton(QString text, std::function<void()> onTap, QWidget* parent = nullptr);

    ButtonSubmit* button() const { return _button; }
    void setText(const QString& text);

private:
    void applySizes();

    QString _text;
    std::function<void()> _onTap;
    QHBoxLayout* _row;
    ButtonSubmit* _button;
};
