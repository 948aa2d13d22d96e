#pragma once
// The edition drop-down of the print page: a borderless field with the
// label and an arrow, opening a menu of the options' "name" under it. The
// label stays the placeholder until a choice is made here, and while the
// given chosen index is negative.

#include "common/design_units.h"
#include "core/base/json.h"

#include <QWidget>
#include <functional>

class AnchoredPopMenu;
class QLabel;

class PrintSelectPop : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QList<Json> options;
        int count = 0;
        int chosenIndex = -1;
        QString placeholder;
        design::W width;
        std::function<QString(int index)> onSelected;
    };
    explicit PrintSelectPop(Args args, QWidget* parent = nullptr);

    // The page redraws the drop-down with new options and placeholder.
    void setArgs(Args args);
    QString shownText() const;
    bool isOpen() const { return _open; }
    AnchoredPopMenu* menu() const { return _menu; }
    // The option rows of the open menu.
    QList<QWidget*> optionRows() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildMenu();
    // The field's size at the current screen units.
    void applySizes();
    void choose(int index);

    Args _args;
    QString _lastChoice;
    bool _open = false;
    AnchoredPopMenu* _menu;
};
