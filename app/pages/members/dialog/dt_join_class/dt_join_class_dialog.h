#pragma once
// The side panel in which staff put a member into a double-teacher class:
// the classes offered, one line each with its choice mark, a way to make a
// new class ("去创建") and the confirm button ("创建班级" when there is no
// class to join). Confirming reports the join at once; it leaves closing
// to its opener.

#include "core/state/bound_controller.h"
#include "pages/members/dialog/dt_join_class/dt_join_class_controller.h"
#include "common/widget/member_side_panel.h"

#include <QPointer>
#include <functional>

class AssetImage;
class ButtonSubmit;
class PanelFootButton;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class Tappable;

class DtJoinClassDialog : public MemberSidePanel {
    Q_OBJECT
public:
    struct Args {
        std::function<void()> onBack;  // the stack's close action
        std::function<void(bool ok, const QString& message)> onResult;
        BoundController<DtJoinClassDialogController> controller;  // put by the opener, removed with the dialog
        std::function<void()> toCreateClass;  // where "去创建" leads; none: the dialogs only close
    };
    explicit DtJoinClassDialog(Args args, QWidget* parent = nullptr);

    DtJoinClassDialogController* controller() const { return _controller; }
    QList<Tappable*> classLines() const { return _lines; }
    AssetImage* choiceMark(int position) const { return _marks.value(position); }
    Tappable* createLink() const { return _create; }
    ButtonSubmit* confirmButton() const { return _confirm; }

private:
    QWidget* buildCreateLine();
    void applySizes();
    Tappable* buildClassLine(const Json& entry, int position);
    void redrawList();
    void redrawMarks();
    void confirm();

    Args _args;
    BoundController<DtJoinClassDialogController> _controller;
    QWidget* _list = nullptr;
    QVBoxLayout* _listLayout = nullptr;
    QList<Tappable*> _lines;
    QList<AssetImage*> _marks;
    Tappable* _create = nullptr;
    PanelFootButton* _foot = nullptr;
    ButtonSubmit* _confirm = nullptr;
    QSpacerItem* _createGap = nullptr;
    QLabel* _question = nullptr;
    QLabel* _createText = nullptr;
};
