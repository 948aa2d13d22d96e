#pragma once
// The screen both scheduling dialogs share, drawn from a scheduling
// controller: the title bar, the course with its trial badge, the textbook
// version and term (plain texts once the enrolment is scheduled, drop-downs
// otherwise), the held lessons and the editable rows in a scroll area with
// the dashed "添加" button, the lesson and hour count, the deadline line
// and "确认". The concrete dialogs own the controller and say what differs.

#include "common/widget/member_side_panel.h"
#include "pages/members/dialog/schedule_classes/schedule_rows_controller.h"

#include <QPointer>

class ButtonSubmit;
class HighlightText;
class MembersSelectPop;
class QBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class QScrollArea;
class ScheduleLessonRow;
class HeldLessonRow;
class Tappable;

class ScheduleClassesPanel : public MemberSidePanel {
    Q_OBJECT
public:
    QLabel* courseName() const { return _courseName; }
    QWidget* trialTag() const { return _trialTag; }
    // The version and term as plain texts (scheduled) or drop-downs.
    QLabel* versionText() const { return _versionText; }
    QLabel* termText() const { return _termText; }
    MembersSelectPop* versionSelect() const { return _versionSelect; }
    MembersSelectPop* termSelect() const { return _termSelect; }
    QList<HeldLessonRow*> heldRows() const;
    QList<ScheduleLessonRow*> lessonRows() const;
    Tappable* addButton() const { return _add; }
    QScrollArea* scrollArea() const { return _scroll; }
    HighlightText* lessonCount() const { return _count; }
    HighlightText* hourCount() const { return _hours; }
    QLabel* deadline() const { return _deadline; }
    ButtonSubmit* confirmButton() const { return _confirm; }

protected:
    struct Look {
        QString title;
        bool showDeadline = true;
    };
    explicit ScheduleClassesPanel(QWidget* parent = nullptr);

    // Builds the screen; the controller has its enrolment by then.
    void build(ScheduleRowsController* controller, Look look, std::function<void()> onBack);
    virtual bool scheduled() const { return false; }
    virtual QString scheduledVersion() const { return {}; }
    virtual QString scheduledTerm() const { return {}; }
    virtual QList<ScheduleRows::PastLesson> held() const { return {}; }
    virtual void confirm() = 0;
    // Redraws what depends on the loaded schedule.
    void redrawChoices();
    void redrawLessons();
    void redrawSummary();
    // Batches the redraws of one turn of the event loop; a redraw never runs
    // inside the handler of a field it replaces.
    enum Part { choices = 1, lessons = 2, summary = 4 };
    void scheduleRedraw(int parts);

private:
    QWidget* buildCourse(const Look& look);
    QWidget* buildLessons();
    QWidget* buildSummary(const Look& look);
    void applySizes();
    MembersSelectPop* choiceSelect(bool version);

    QPointer<ScheduleRowsController> _controller;
    QLabel* _courseName = nullptr;
    QWidget* _trialTag = nullptr;
    QWidget* _choices = nullptr;
    QLabel* _versionText = nullptr;
    QLabel* _termText = nullptr;
    MembersSelectPop* _versionSelect = nullptr;
    MembersSelectPop* _termSelect = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _lessonList = nullptr;
    QVBoxLayout* _lessonColumn = nullptr;
    Tappable* _add = nullptr;
    HighlightText* _count = nullptr;
    HighlightText* _hours = nullptr;
    QLabel* _deadline = nullptr;
    ButtonSubmit* _confirm = nullptr;
    // The parts applySizes() sets besides the widgets above.
    struct {
        QString title;  // in full; the bar shows it cut to its room
        QSpacerItem *courseTop = nullptr, *courseBottom = nullptr, *lessonsTop = nullptr, *lessonsGap = nullptr;
        QSpacerItem *deadlineTop = nullptr, *deadlineBottom = nullptr;  // with a deadline only
        QBoxLayout *course = nullptr, *lessons = nullptr, *addInside = nullptr, *summary = nullptr;
        QLabel *courseLabel = nullptr, *lessonsLabel = nullptr, *plus = nullptr, *addText = nullptr;
    } _sized;
    int _pending = 0;
};
