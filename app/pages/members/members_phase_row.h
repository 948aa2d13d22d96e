#pragma once
// The phase chips of the members page ("name count", the chosen one in
// blue) and, at the right end, the button that adds a lead.

#include <QPointer>
#include <QWidget>
#include <functional>

class MembersController;
class QHBoxLayout;
class QPushButton;

class MembersPhaseRow : public QWidget {
    Q_OBJECT
public:
    MembersPhaseRow(MembersController* controller, std::function<void()> onAdd, QWidget* parent = nullptr);
    // The chips, in phase order.
    QList<QWidget*> chips() const { return _chips; }
    QPushButton* addButton() const { return _add; }
    // Draws another controller's phases from now on.
    void setController(MembersController* controller);
    // The label a chip shows and whether it is the chosen one.
    static QString chipText(QWidget* chip);
    static bool chipChosen(QWidget* chip);

private:
    // The row's sizes at the current screen units.
    void applySizes();
    void rebuild();

    QPointer<MembersController> _controller;
    QHBoxLayout* _chipRow = nullptr;
    QList<QWidget*> _chips;
    QPushButton* _add = nullptr;
};
