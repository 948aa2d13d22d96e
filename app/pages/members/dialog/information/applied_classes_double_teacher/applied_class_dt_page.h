#pragma once
// Tab 3 of the member information dialog: the member's double-teacher
// enrolments with their class. A row without a class reads "未分班" and
// offers "加入班级" (the opener's `toDTJoinClasses`, which only the
// arrange-course page gives; none: nothing happens); a row with a class
// offers "查看班级", which leaves the member dialogs for the store's
// double-teacher class page.

#include "core/state/bound_controller.h"
#include "pages/members/dialog/information/applied_classes_double_teacher/applied_class_dt_controller.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class RecordTable;

class AppliedClassDtPage : public QWidget {
    Q_OBJECT
public:
    using Member = AppliedClassDtController::Member;

    static inline const QStringList kTitles{QStringLiteral("报课时间"), QStringLiteral("课程"), QStringLiteral("班级"),
                                            QStringLiteral("操作")};
    static inline const QList<int> kParts{294, 376, 464, 76};
    static inline const QString kNoClass = QStringLiteral("未分班");
    static inline const QString kJoin = QStringLiteral("加入班级");
    static inline const QString kSee = QStringLiteral("查看班级");

    AppliedClassDtPage(BoundController<AppliedClassDtController> controller, Member member,
                       std::function<void(const Member&)> toDTJoinClasses, std::function<void()> toClasses = {},
                       QWidget* parent = nullptr);

    AppliedClassDtController* controller() const { return _controller; }
    RecordTable* table() const { return _table; }

private:
    void redraw();

    Member _member;
    std::function<void(const Member&)> _toJoin;
    std::function<void()> _toClasses;  // where "查看班级" leads
    BoundController<AppliedClassDtController> _controller;
    RecordTable* _table = nullptr;
};
