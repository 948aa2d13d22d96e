#pragma once
// The staff form's role choice: an outlined box with the chosen role, or
// "请选择" in grey while none is chosen, and a menu of the two roles that
// opens below the box's top. Closing the menu without a choice keeps the role.

#include "common/widget/tap_area.h"

#include <QMenu>
#include <QPointer>
#include <QString>
#include <functional>

class QMenu;

class RoleChoiceBox : public Tappable {
    Q_OBJECT
public:
    explicit RoleChoiceBox(QString role, QWidget* parent = nullptr);

    QString role() const { return _role; }
    // The text drawn in the box.
    QString shownText() const;
    // The open menu, or none.
    QMenu* menu() const { return _menu; }
    void openMenu();
    void choose(const QString& role);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _role;
    QPointer<QMenu> _menu;
};
