#pragma once
// Tab 0 of the member information dialog: a line to add a follow-up (the
// text, the follower, "确定") over the member's follow-ups as a connected
// timeline, all in one scrolling area; no records show nothing.

#include "pages/members/dialog/information/dynamics/dynamics_page_controller.h"

#include <QPointer>
#include <QWidget>

class ButtonSubmit;
class InputTextField;
class MembersSelectPop;
class NodeLine;
class QVBoxLayout;

class DynamicsPage : public QWidget {
    Q_OBJECT
public:
    using Member = DynamicsPageController::Member;

    explicit DynamicsPage(Member member, QWidget* parent = nullptr);
    ~DynamicsPage() override;

    DynamicsPageController* controller() const { return _controller; }
    InputTextField* input() const { return _input; }
    MembersSelectPop* staffSelect() const { return _staff; }
    ButtonSubmit* submitButton() const { return _submit; }
    NodeLine* timeline() const { return _timeline; }

private:
    QWidget* buildInputLine();
    void redrawTimeline();
    QWidget* buildType(int index) const;
    QWidget* buildNode() const;

    Member _member;
    QPointer<DynamicsPageController> _controller;
    InputTextField* _input = nullptr;
    MembersSelectPop* _staff = nullptr;
    ButtonSubmit* _submit = nullptr;
    QVBoxLayout* _column = nullptr;
    NodeLine* _timeline = nullptr;
};
