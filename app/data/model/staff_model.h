#pragma once
// The staff of a store as the staff page reads them ("staffList"). Every key
// is required: one bad row fails the whole list.

#include "data/model/decode.h"

namespace model::staff_model {

struct Staff {
    qint64 id = 0;
    QString name;
    QString mobile;
    QString role;
    QString createTime;

    static Staff fromJson(const Json& json);
    Json toJson() const;
};

// The "staffList" result: a list whose every element is a valid row.
List<Staff> staffListFromJson(const Json& json);

}  // namespace model::staff_model
