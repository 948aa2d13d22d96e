#pragma once
// The members and leads of a store: the paged member list with its filter
// options ("memberList"), one member ("memberGet") and the search hits
// ("memberSearch").

#include "data/model/decode.h"

namespace model::members {

// A member phase chip; `cnt` counts the members in that phase.
struct Phases {
    OptText id;
    OptText name;
    qint64 cnt = 0;

    static Phases fromJson(const Json& json);
    Json toJson() const;
};

struct Grades {
    OptInt id;
    OptText name;

    static Grades fromJson(const Json& json);
    Json toJson() const;
};

// Also decodes the rows of "staffList" where only the id and name matter.
struct Staffs {
    OptInt id;
    OptText name;

    static Staffs fromJson(const Json& json);
};

struct Intends {
    OptText id;
    OptText name;

    static Intends fromJson(const Json& json);
    Json toJson() const;
};

struct Sources {
    OptText id;
    OptText name;

    static Sources fromJson(const Json& json);
};

// One member or lead. Every key is optional; a record made with every field
// empty is valid (the class board makes one holding only `id`).
struct Members {
    OptInt id;
    OptText name;
    OptText mobile;
    OptInt grade;
    OptText gradeName;
    OptInt staffId;
    OptText staffName;
    OptText intend;
    OptText source;
    OptText lastCommunicateTime;
    OptText lastCommunicateInfo;
    OptText phase;
    OptText phaseTime;
    OptText note;
    OptText gender;
    OptText school;
    OptText birthday;

    static Members fromJson(const Json& json);
};

struct MembersData {
    std::optional<List<Phases>> phases;
    std::optional<List<Grades>> grades;
    std::optional<List<Staffs>> staffs;
    std::optional<List<Intends>> intends;
    std::optional<List<Sources>> sources;
    qint64 total = 0;
    qint64 totalPage = 1;
    std::optional<List<Members>> members;

    static MembersData fromJson(const Json& json);
};

// The "memberSearch" hits; a null result gives an empty list.
struct MembersSearchResponse {
    List<Members> members;

    static MembersSearchResponse fromJson(const Json& json);
};

}  // namespace model::members
