#pragma once
// Tab 0 of the member information dialog: a line to add a follow-up (the
// text, the follower, "确定") over the member's follow-ups as a connected
// timeline, all in one scrolling area; no records show nothing. The tab
// receives its controller from its opener, which removes it with the tab.

#include "common/widget/button_submit.h"
#include "core/state/bound_controller.h"
#include "pages/members/dialog/information/dynamics/dynamics_page_controller.h"

#include <QWidget>

class InputTextField;
class MembersSelectPop;
class NodeLine;
class QHBoxLayout;
class QVBoxLayout;

class DynamicsPage : public QWidget {
    Q_OBJECT
public:
    using Member = DynamicsPageController::Member;

    struct Args {
        Member member;
        QList<DynamicsPageController::Staff> staffs;  // the members page's, to choose the follower from
        std::function<void()> afterAdd;               // reloads the members page's list
        QWidget* pageArea = nullptr;                  // where the information dialog shows
    };
    DynamicsPage(BoundController<DynamicsPageController> controller, Args args, QWidget* parent = nullptr);

    DynamicsPageController* controller() const { return _controller; }
    InputTextField* input() const { return _input; }
    MembersSelectPop* staffSelect() const { return _staff; }
    ButtonSubmit* submitButton() const { return _submit; }
    NodeLine* timeline() const { return _timeline; }

private:
    void applySizes();
    ButtonSubmit::Args submitArgs() const;
    QWidget* buildInputLine();
    void redrawTimeline();
    QWidget* buildType(int index) const;
    QWidget* buildNode() const;

    BoundController<DynamicsPageController> _controller;
    InputTextField* _input = nullptr;
    MembersSelectPop* _staff = nullptr;
    ButtonSubmit* _submit = nullptr;
    QVBoxLayout* _column = nullptr;
    QHBoxLayout* _inputRow = nullptr;
    NodeLine* _timeline = nullptr;
};
