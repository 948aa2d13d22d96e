#pragma once
// The option lists of the enrolment form ("memberEnrollFilter"). These
// `Subject`, `Grade` and `ClassType` belong to the enrolment form only; the
// scheduling filter and the training form have types of the same names.

#include "data/model/decode.h"

namespace model::enroll_filter_data {

struct Grade {
    qint64 id = 0;
    QString name;

    static Grade fromJson(const Json& json);
};

// A subject with the grades it is taught in.
struct Subject {
    qint64 id = 0;
    QString name;
    List<Grade> grades;

    static Subject fromJson(const Json& json);
};

struct ClassType {
    qint64 id = 0;
    QString name;

    static ClassType fromJson(const Json& json);
};

struct EnrollFilterData {
    List<Subject> subjects;
    List<ClassType> types;

    static EnrollFilterData fromJson(const Json& json);
};

}  // namespace model::enroll_filter_data
