#pragma once
// A member's word-learning enrolments with their plan packages, study plans
// and word lists ("memberEnrollWordList"). Every key is read tolerantly; only
// a list element that is neither null nor an object fails.

#include "data/model/decode.h"

namespace model::applied_classes_word_model {

// One word list of a group.
struct Info {
    OptText name;
    OptInt words;
    OptText url;
    OptText cname;  // textbook name
    OptText day;

    static Info fromJson(const Json& json);
    Json toJson() const;
};

// One group of exercise word lists.
struct WordsInfo {
    OptInt id;
    OptText name;
    std::optional<List<Info>> info;

    static WordsInfo fromJson(const Json& json);
    Json toJson() const;
};

// One study plan ("xuean") of a package.
struct Plan {
    OptText no;
    OptText day;
    OptText name;
    OptInt words;
    OptInt status;  // 1 = done
    OptText url;

    static Plan fromJson(const Json& json);
    Json toJson() const;
};

// One plan package of a word enrolment. Every field may be left empty; the
// word tab shows such an empty package when none is selected.
struct Packages {
    OptText type;
    OptText beginDate;
    OptText endDate;
    OptText payTime;
    Json refundTime;  // any JSON value, kept unchanged; null when absent
    OptInt trial;
    OptInt id;  // the word plan's id
    OptText name;
    OptInt total;
    OptInt packageId;
    OptText category;
    OptInt orderId;
    OptText categoryNames;
    OptInt doneWords;   // no value counts as 0
    OptInt testStatus;  // no value counts as 0
    std::optional<List<WordsInfo>> list;
    std::optional<List<Plan>> xuean;
    OptInt xueAnWillCount;  // no value counts as 0

    // View state.
    bool isSelect = false;
    int tabIndex = 0;    // 0 = study plans, 1 = exercise word lists
    int planScroll = 0;  // scroll position of the study-plan list

    static Packages fromJson(const Json& json);
    Json toJson() const;
};

// One word-learning enrolment (an order of the word product).
struct MemberEnrollWordData {
    OptInt id;  // sent as "order_id" when a word plan is created
    OptText type;
    OptText beginDate;
    OptText endDate;
    OptText payTime;
    Json refundTime;  // any JSON value, kept unchanged; null when absent
    OptInt trial;
    OptText pnames;
    OptInt doneWords;  // no value counts as 0
    OptInt totalWords;
    OptInt total;
    std::optional<List<Packages>> packages;

    static MemberEnrollWordData fromJson(const Json& json);
    Json toJson() const;
};

struct AppliedClassesWordModelData {
    List<MemberEnrollWordData> list;

    static AppliedClassesWordModelData fromJson(const Json& json);
};

}  // namespace model::applied_classes_word_model
