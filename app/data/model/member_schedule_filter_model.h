#pragma once
// The filter options of the arrange-course page ("memberScheduleListFilter").
// These `Grade`, `Subject` and `ClassType` are the scheduling filter's own.

#include "data/model/decode.h"

namespace model::member_schedule_filter_model {

struct Grade {
    qint64 id = 0;
    QString name;

    static Grade fromJson(const Json& json);
    Json toJson() const;
};

struct Subject {
    qint64 id = 0;
    QString name;

    static Subject fromJson(const Json& json);
    Json toJson() const;
};

struct ClassType {
    qint64 id = 0;
    QString name;

    static ClassType fromJson(const Json& json);
    Json toJson() const;
};

struct MemberScheduleFilterData {
    List<Grade> grades;
    List<Subject> subjects;
    List<ClassType> types;

    static MemberScheduleFilterData fromJson(const Json& json);
};

}  // namespace model::member_schedule_filter_model
