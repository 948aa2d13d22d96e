#pragma once
// The store's double-teacher classes ("astClassList") with the filters the
// class page would offer: subject, grade and staff (-1 = any), the class
// status and how recently the class was made. The list, once loaded, is led
// by an entry that stands for making a new class.

#include "core/base/json.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"

#include <QPointer>
#include <QString>

class DoubleTeacherClassController : public Controller {
    Q_OBJECT
public:
    static inline const QString kNotFinished = QStringLiteral("未结课");
    static inline const QString kFinished = QStringLiteral("已结课");
    static inline const QString kOneMonth = QStringLiteral("1个月内");
    static inline const QString kThreeMonths = QStringLiteral("3个月内");
    // Padded so that the short word sits as wide as its neighbours.
    static inline const QString kAnyTime = QStringLiteral("   全部   ");
    static inline const QString kNewClass = QStringLiteral("新建班级");

    void onInit() override;

    Observable<int> subjectId{-1};
    Observable<int> gradeId{-1};
    Observable<int> staffId{-1};
    ObservableList<Json> statusOptions;  // {"name"}
    Observable<QString> statusText;
    Observable<int> statusIndex{-1};     // -1: any status
    ObservableList<Json> timeOptions;    // {"title"}
    Observable<QString> timeText;
    ObservableList<Json> classList;

    // Empties the list and loads it anew with the current filters.
    void getClassList();
    // The request's parameters: each filter only when it is set.
    Json classListParams() const;

private:
    static void applyClassList(QPointer<DoubleTeacherClassController> self, const Json& outcome);
};
