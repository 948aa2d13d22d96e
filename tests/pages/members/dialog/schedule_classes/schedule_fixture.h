#pragma once
// The enrolments of the service double's fixtures, and waiting for the
// scheduling requests.

#include "data/model/applied_classes_model.h"
#include "data/model/members.h"
#include "support/page_test.h"

#include <QDate>

namespace schedule_test {

using Enrolment = model::Ptr<model::applied_classes_model::AppliedClassesModel>;
using DJson = ServiceDouble::Json;

// 5001 has lessons in the double (a week ago, three days ago at 09:15-10:15,
// today, in two days); 5002 (a trial) has none.
inline Enrolment enrolment(qint64 id, qint64 trial = 0) {
    Json json{{"id", id},           {"name", "五年级英语同步精讲"}, {"subject_id", 1}, {"grade_id", 5},
              {"schedule_no", 0},   {"trial", trial},              {"end_date", "2025-06-30"}};
    return std::make_shared<model::applied_classes_model::AppliedClassesModel>(
        model::applied_classes_model::AppliedClassesModel::fromJson(json));
}

// The member the dialogs are opened for, as the class board knows it.
inline model::Ptr<model::members::Members> boardMember() {
    auto member = std::make_shared<model::members::Members>();
    member->id = 1001;
    member->name = QStringLiteral("李思源");
    return member;
}

inline QString day(int offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd")); }

// The "lessons" text of the last request of `func`, read back.
inline DJson sentLessons(ServiceDouble* service, const char* func) {
    const auto requests = service->requestsFor(func);
    if (requests.isEmpty()) return DJson();
    return DJson::parse(requests.last().param.value("lessons", std::string("null")));
}

inline void waitFor(const std::function<bool()>& done) { EXPECT_TRUE(QTest::qWaitFor(done, 5000)); }

}  // namespace schedule_test
