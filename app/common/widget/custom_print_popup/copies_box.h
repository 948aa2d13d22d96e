#pragma once
// The copies box: a three-character field with an up-arrow above a
// down-arrow at its right; the border turns blue while the field has focus.

#include <QWidget>

class CustomPrintPopupState;
class QLineEdit;
class Tappable;

class CopiesBox : public QWidget {
    Q_OBJECT
public:
    CopiesBox(CustomPrintPopupState* state, QWidget* parent = nullptr);

    QLineEdit* field() const { return _field; }
    Tappable* upArrow() const { return _up; }
    Tappable* downArrow() const { return _down; }
    // The asset each arrow shows now.
    QString upAsset() const;
    QString downAsset() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    CustomPrintPopupState* _state;
    QLineEdit* _field;
    Tappable* _up;
    Tappable* _down;
};
