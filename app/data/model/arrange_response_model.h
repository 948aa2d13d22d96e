#pragma once
// The paged enrolment list of the arrange-course page ("memberScheduleList").

#include "data/model/decode.h"

namespace model::arrange_response_model {

// One enrolment row.
struct ScheduleItem {
    OptInt id;  // the enrolment
    OptText member;
    OptText name;
    OptText staff;
    OptText type;
    OptText beginDate;
    OptText endDate;
    OptText payTime;
    qint64 scheduleNo = 0;  // 0: still to be scheduled
    qint64 signNo = 0;
    qint64 trial = 0;
    OptInt gradeId;
    OptInt subjectId;
    OptInt typeId;
    OptInt memberId;

    // View state: ticked for batch scheduling.
    bool isSelect = false;

    static ScheduleItem fromJson(const Json& json);
    // Feeds `AppliedClassesModel::fromJson` to turn the row into an enrolment.
    Json toJson() const;
};

struct ArrangeScheduleData {
    qint64 total = 0;
    qint64 totalPage = 1;
    List<ScheduleItem> list;

    static ArrangeScheduleData fromJson(const Json& json);
};

}  // namespace model::arrange_response_model
