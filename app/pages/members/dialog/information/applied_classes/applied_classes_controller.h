#pragma once
// The courses tab's state: the member and their course enrolments
// ("memberEnrollList"), loaded once when the tab first shows. An error
// reply keeps the list as it was.

#include "core/state/controller.h"
#include "core/state/observable_list.h"
#include "data/model/applied_classes_model.h"
#include "data/model/members.h"

class LatestCall;

class AppliedClassesController : public Controller {
    Q_OBJECT
public:
    using Member = model::Ptr<model::members::Members>;
    using Enrolment = model::Ptr<model::applied_classes_model::AppliedClassesModel>;

    explicit AppliedClassesController(QObject* parent = nullptr);

    Member member;
    ObservableList<Enrolment> appliedClassesList;

    void initMem(Member shown);
    void refreshData();

private:
    LatestCall* _load;
};
