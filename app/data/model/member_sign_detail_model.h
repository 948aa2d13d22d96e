#pragma once
// One member's class detail ("memberSignDetail"): the member, today's
// bookings, learning records and sign-in records. Every key is read
// tolerantly.

#include "data/model/decode.h"

namespace model::member_sign_detail_model {

// The member block. Not the member row of the member list: its reads never
// fail and it has no contact or phase fields. A default-made record is the
// empty one.
struct Member {
    OptInt id;
    OptText name;
    OptText mobile;
    OptText note;
    OptText gender;
    OptText school;
    OptInt grade;
    OptText gradeName;
    OptInt staffId;
    OptText staffName;
    OptText intend;
    OptText source;
    OptText birthday;

    static Member fromJson(const Json& json);
    Json toJson() const;
};

// One booking line.
struct Enroll {
    OptText gradeName;
    OptText subjectName;
    OptText lecture;
    OptText lessonName;
    OptText beginTime;

    static Enroll fromJson(const Json& json);
    Json toJson() const;
};

// One learning record.
struct Learn {
    OptText time;
    OptText content;  // parts separated by ","
    OptInt minute;
    OptText startTime;
    OptText endTime;
    OptInt type;  // 1 on a study page, 2 off the study pages, 3 printing

    static Learn fromJson(const Json& json);
    Json toJson() const;
};

// One sign-in record.
struct SignDetail {
    OptInt id;
    OptText classDate;
    OptText signinTime;
    OptText signoutTime;

    static SignDetail fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace model::member_sign_detail_model
