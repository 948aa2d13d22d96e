#pragma once
// Tab 1 of the member information dialog: the member's course enrolments
// as a table; a row's "排课" hands the enrolment and the member to
// `toScheduleClasses`, except on a refunded row, which is faint and inert.

#include "core/state/bound_controller.h"
#include "pages/members/dialog/information/applied_classes/applied_classes_controller.h"

#include <QWidget>
#include <functional>

class RecordTable;

class AppliedClassesPage : public QWidget {
    Q_OBJECT
public:
    using Member = AppliedClassesController::Member;
    using Enrolment = AppliedClassesController::Enrolment;
    using ToSchedule = std::function<void(const Enrolment&, const Member&)>;

    static inline const QStringList kTitles{
        QStringLiteral("报课时间"), QStringLiteral("课程"),     QStringLiteral("状态"),     QStringLiteral("开始时间"),
        QStringLiteral("结束时间"), QStringLiteral("排课次数"), QStringLiteral("签到次数"), QStringLiteral("操作")};
    static inline const QList<int> kParts{147, 159, 100, 123, 131, 129, 171, 40};

    AppliedClassesPage(BoundController<AppliedClassesController> controller, Member member, ToSchedule toScheduleClasses,
                       QWidget* parent = nullptr);

    AppliedClassesController* controller() const { return _controller; }
    RecordTable* table() const { return _table; }

private:
    void redraw();

    Member _member;
    ToSchedule _toSchedule;
    BoundController<AppliedClassesController> _controller;
    RecordTable* _table = nullptr;
};
