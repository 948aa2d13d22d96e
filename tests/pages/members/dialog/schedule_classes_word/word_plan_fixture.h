#pragma once
// The records the word-plan dialogs are opened with, as the word tab hands
// them over: an order of the enrolment list fixture and its plan packages.

#include "data/model/applied_classes_word_model.h"
#include "service_double.h"

#include <QDate>
#include <memory>

namespace word_plan_fixture {
using model::applied_classes_word_model::MemberEnrollWordData;
using model::applied_classes_word_model::Packages;
using DJson = ServiceDouble::Json;

inline std::shared_ptr<MemberEnrollWordData> order(qint64 id = 6001, qint64 trial = 0) {
    return std::make_shared<MemberEnrollWordData>(MemberEnrollWordData::fromJson(Json{
        {"id", id}, {"begin_date", "2024-12-15"}, {"end_date", "2025-12-14"}, {"trial", trial}}));
}

inline std::shared_ptr<Packages> package(qint64 id = 8101, std::optional<qint64> total = 1200, qint64 trial = 0) {
    Json json{{"id", id}, {"begin_date", "2024-12-15"}, {"end_date", "2025-06-14"}, {"trial", trial}};
    if (total) json["total"] = *total;
    return std::make_shared<Packages>(Packages::fromJson(json));
}

inline QString dayText(QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

// A plan reply of the editing dialog's load.
inline DJson planReply(DJson weekDays, DJson categories = DJson::array(), DJson endDate = "2030-06-30") {
    return {{"data",
             {{"package", {{"stage", "小学"}, {"name", "小学核心词汇"}}},
              {"begin_date", "2030-06-03"},
              {"end_date", endDate},
              {"category_names", "人教版三年级上册"},
              {"categories", categories},
              {"week_days", weekDays}}}};
}
}  // namespace word_plan_fixture
