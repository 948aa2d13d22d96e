#pragma once
// The double-teacher tab's state: the member's double-teacher enrolments
// with their class. The service has no list for them yet, so the tab
// shows two sample rows (one in a class, one waiting for one) and calls
// nothing. Looking at a class leads to the store's double-teacher classes.

#include "core/state/controller.h"
#include "core/state/observable_list.h"
#include "data/model/members.h"

#include <QString>


class AppliedClassDtController : public Controller {
    Q_OBJECT
public:
    using Member = model::Ptr<model::members::Members>;

    struct EnrollRow {
        QString name;       // the course
        QString payTime;    // the enrolment date
        QString className;  // empty: not in a class yet
        int trial = 0;      // 1: a trial enrolment
    };

    void onInit() override;
    ObservableList<EnrollRow> enrollRows;
    // Nothing to load for the member yet.
    void initMem(const Member&) {}
    // Closes the member dialogs and goes on to the double-teacher classes
    // through `toClasses` (none: the dialogs only close).
    void toSeeClassDetail(const std::function<void()>& toClasses);
};
