#pragma once
// What the add and edit member form hands over once its checks passed, in
// the order the members controller takes them.

#include "data/model/members.h"

#include <QString>
#include <functional>

struct AddMemberValues {
    QString name;
    QString mobile;
    QString gender;     // "男" or "女"
    QString school;
    QString birthday;   // year-month-day without leading zeros
    model::Ptr<model::members::Grades> grade;
    QString intend;     // "高", "中" or "低"
    model::Ptr<model::members::Staffs> staff;
    model::Ptr<model::members::Sources> source;
    QString note;
    model::Ptr<model::members::Members> member;   // none when a lead is added
};

using AddMemberConfirm = std::function<void(const AddMemberValues&)>;
