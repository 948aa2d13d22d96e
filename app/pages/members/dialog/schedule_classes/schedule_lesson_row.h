#pragma once
// One editable lesson line of the scheduling dialogs: the day, the begin and
// end times, the lesson and "删除". Every pick goes to the row and the
// controller; closing the day or begin picker sorts the rows, closing the
// end picker recounts the hours.

#include "pages/members/dialog/schedule_classes/schedule_rows_controller.h"

#include <QPointer>
#include <QWidget>

class CalendarSelectPop;
class LeftAndRightSelectPop;
class MembersSelectPop;
class Tappable;

class ScheduleLessonRow : public QWidget {
    Q_OBJECT
public:
    using Row = ScheduleRowsController::Row;

    ScheduleLessonRow(ScheduleRowsController* controller, Row row, QWidget* parent = nullptr);

    const Row& row() const { return _row; }
    CalendarSelectPop* dateField() const { return _date; }
    LeftAndRightSelectPop* beginField() const { return _begin; }
    LeftAndRightSelectPop* endField() const { return _end; }
    MembersSelectPop* lessonField() const { return _lesson; }
    Tappable* deleteLink() const { return _delete; }

private:
    QPointer<ScheduleRowsController> _controller;
    Row _row;
    CalendarSelectPop* _date = nullptr;
    LeftAndRightSelectPop* _begin = nullptr;
    LeftAndRightSelectPop* _end = nullptr;
    MembersSelectPop* _lesson = nullptr;
    Tappable* _delete = nullptr;
};

// A held lesson drawn like a row, grey and inert, with room where the
// delete link would be.
class HeldLessonRow : public QWidget {
    Q_OBJECT
public:
    HeldLessonRow(const ScheduleRows::PastLesson& lesson, QWidget* parent = nullptr);
    // The texts of the four boxes, left to right.
    QStringList texts() const;

private:
    QStringList _texts;
};
