// Feeds arbitrary JSON to every decoder of the service's results. The first
// byte picks the decoder, the rest is the reply's result as JSON text. A
// decoder may only return a record or throw model::DecodeError: any other
// exception, a crash, a sanitizer report or a broken invariant is a finding.
//
// With FUZZ_SEED_OUT=<dir> in the environment the program writes one seed per
// fixture of the service double into <dir> and exits.

#include "data/model/applied_classes_model.h"
#include "data/model/applied_classes_word_model.h"
#include "data/model/arrange_response_model.h"
#include "data/model/dynamics_model.h"
#include "data/model/enroll_filter_data.h"
#include "data/model/member_schedule_filter_model.h"
#include "data/model/member_sign_detail_model.h"
#include "data/model/member_sign_list_model.h"
#include "data/model/members.h"
#include "data/model/new_lessons_data.h"
#include "data/model/pay_records_model.h"
#include "data/model/print_request.h"
#include "data/model/schedule_classes_filter_model.h"
#include "data/model/schedule_classes_model.h"
#include "data/model/staff_model.h"
#include "data/model/store_detail_model.h"
#include "data/model/train_filter_model.h"
#include "data/model/train_list_model.h"
#include "data/model/word_model.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace model;

namespace {

// Traps instead of throwing, so a broken invariant ends the process at the failing check and
// cannot be caught by the handler in the entry point. Unlike assert, it also stays active when
// NDEBUG is defined.
void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Encodings must be readable JSON text.
void touch(const Json& encoded) { (void)encoded.dump(); }

// A value that is no array is skipped without a finding, so callers can pass whatever sits under a
// key. T has to be named at the call: it cannot be deduced from a lambda, which converts to the
// function pointer only once T is known.
template <class T> void eachObject(const Json& list, void (*use)(const T&)) {
    if (!list.is_array()) return;
    for (const auto& p : decode::objects<T>(list, "")) use(*p);
}

// The three lists are optional in the decoded record, so each is tested before it is walked.
void membersList(const Json& j) {
    const auto d = members::MembersData::fromJson(j);
    if (d.phases)
        for (const auto& p : *d.phases) touch(p->toJson());
    if (d.grades)
        for (const auto& g : *d.grades) touch(g->toJson());
    if (d.intends)
        for (const auto& i : *d.intends) touch(i->toJson());
}

void scheduleList(const Json& j) {
    const auto d = arrange_response_model::ArrangeScheduleData::fromJson(j);
    for (const auto& row : d.list) {
        // A row always converts into an enrolment, with its counts set.
        const auto enrolment = applied_classes_model::AppliedClassesModel::fromJson(row->toJson());
        // The row went through JSON to become the enrolment, so this catches a key that one side
        // writes and the other reads differently.
        check(enrolment.id == row->id && enrolment.scheduleNo == row->scheduleNo);
        touch(enrolment.toJson());
    }
}

void enrollList(const Json& j) {
    for (const auto& e : applied_classes_model::AppliedClassesModelData::fromJson(j).list) {
        // The encoding leaves out the id and reads back to the same encoding.
        const Json encoded = e->toJson();
        // Encodings are compared, not records: the id is lost on the way, so the two records may
        // differ while their JSON must not.
        check(applied_classes_model::AppliedClassesModel::fromJson(encoded).toJson() == encoded);
    }
}

void wordList(const Json& j) {
    for (const auto& e : applied_classes_word_model::AppliedClassesWordModelData::fromJson(j).list) {
        const Json encoded = e->toJson();
        check(applied_classes_word_model::MemberEnrollWordData::fromJson(encoded).toJson() == encoded);
    }
}

void trainFilter(const Json& j) {
    const auto f = train_filter_model::TrainFilterInfo::fromJson(j);
    const Json encoded = f.toJson();
    check(train_filter_model::TrainFilterInfo::fromJson(encoded).toJson() == encoded);
    if (f.grade) {
        // The result is used as an index into the grades: for three grades 0 to 2 pass, and -1 is
        // accepted only for an empty list.
        const qsizetype chosen = train_filter_model::preselectedGrade(*f.grade);
        check(f.grade->isEmpty() ? chosen == -1 : chosen >= 0 && chosen < f.grade->size());
    }
}

// The parts are decoded in turn, and a DecodeError in one ends the whole input. The lists are
// therefore reached only when the statistic decodes, and the cache data only when both sign lists
// do.
void signList(const Json& j) {
    using namespace member_sign_list_model;
    touch(Statistic::fromJson(decode::anyValue(j, "statistic")).toJson());
    for (const char* key : {"sign", "no_sign"})
        eachObject<Sign>(decode::anyValue(j, key), [](const Sign& s) { touch(s.toJson()); });
    eachObject<CacheData>(decode::anyValue(j, "cache_data"), [](const CacheData& c) { touch(c.toJson()); });
}

// The list is nested: each group holds its records under "items", and a group whose items are no
// array adds nothing.
void printList(const Json& j) {
    if (!j.is_array()) return;
    for (const Json& group : j)
        eachObject<member_sign_list_model::MemberPrint>(decode::anyValue(group, "items"),
                                                        [](const member_sign_list_model::MemberPrint& p) { touch(p.toJson()); });
}

// Takes the reply apart by key as signList does; the member comes first, so an input whose member
// is refused never exercises the three lists.
void signDetail(const Json& j) {
    using namespace member_sign_detail_model;
    touch(Member::fromJson(decode::anyValue(j, "member")).toJson());
    eachObject<Enroll>(decode::anyValue(j, "enroll_list"), [](const Enroll& e) { touch(e.toJson()); });
    eachObject<Learn>(decode::anyValue(j, "result"), [](const Learn& l) { touch(l.toJson()); });
    eachObject<SignDetail>(decode::anyValue(j, "sign_list"), [](const SignDetail& s) { touch(s.toJson()); });
}

void storeDetails(const Json& j) {
    using namespace store_detail_model;
    touch(Partner::fromJson(decode::anyValue(j, "partner")).toJson());
    const Prepare p = Prepare::fromJson(decode::anyValue(j, "prepare"));
    touch(p.toJson());
    // The accounts' passwords never reach an encoding.
    if (p.data)
        for (const auto& a : *p.data) check(!a->toJson().contains("password"));
}

void lessonRow(const Json& j) {
    // The row operations on positions taken from the input.
    new_lessons_data::NewLessonsData row;
    const auto hour = decode::tolerantInt(j, "h");
    const auto minute = decode::tolerantInt(j, "m");
    // The remainder keeps the hour below 24, so 47 selects 23. The minute below is a step from 0
    // to 5 rather than a minute of the hour, so 59 also selects 5.
    if (hour) row.selectBeginHour(int(*hour % 24));
    if (minute) row.selectBeginMinute(int(*minute % 6));
    // Runs even when neither key gave a number, so a fresh row has to satisfy these limits as
    // well.
    check(row.endHour <= 23 && row.endMinute <= 5);
    (void)row.obtainDateText();
    (void)word_model::WordModel::fromJson(j);
}

// One table entry. The function is a plain pointer, so the named functions above and lambdas
// without captures both fit.
struct Decoder {
    const char* fixture;  // the service function whose result it reads
    void (*run)(const Json&);
};

// The position in this table is the selector byte, so reordering or inserting entries sends saved
// inputs to other decoders. With the present 23 entries, byte 4 picks memberEnrollList and byte 25
// wraps round to 2, memberSearch.
const Decoder kDecoders[] = {
    {"memberList", membersList},
    {"memberGet", [](const Json& j) { (void)members::Members::fromJson(j); }},
    {"memberSearch", [](const Json& j) { (void)members::MembersSearchResponse::fromJson(j); }},
    {"memberEnrollFilter", [](const Json& j) { (void)enroll_filter_data::EnrollFilterData::fromJson(j); }},
    {"memberEnrollList", enrollList},
    {"memberOrderList", [](const Json& j) { (void)pay_records_model::PayRecordsModelData::fromJson(j); }},
    {"followUpGet",
     [](const Json& j) {
         for (const auto& d : dynamics_model::DynamicsResponse::fromJson(j).list) touch(d->toJson());
     }},
    {"memberEnrollWordList", wordList},
    {"memberEnrollTrainList",
     [](const Json& j) {
         for (const auto& t : train_list_model::trainsFromJson(j)) (void)t->toString();
     }},
    {"memberEnrollTrainFilter", trainFilter},
    {"memberScheduleList", scheduleList},
    {"memberScheduleListFilter",
     [](const Json& j) {
         const auto d = member_schedule_filter_model::MemberScheduleFilterData::fromJson(j);
         for (const auto& g : d.grades) touch(g->toJson());
     }},
    {"memberScheduleFilter", [](const Json& j) { (void)schedule_classes_filter_model::ScheduleClassesFilterModel::fromJson(j); }},
    {"memberScheduleFilterLesson", [](const Json& j) { (void)schedule_classes_filter_model::ClassesLessonResponse::fromJson(j); }},
    {"memberScheduleGet", [](const Json& j) { (void)schedule_classes_model::ScheduleClassesModel::fromJson(j); }},
    {"memberSignList", signList},
    {"memberSignRefresh",
     [](const Json& j) {
         eachObject<member_sign_list_model::CacheData>(j, [](const member_sign_list_model::CacheData& c) { touch(c.toJson()); });
     }},
    {"memberSignPrintList", printList},
    {"PrintList",
     [](const Json& j) {
         // The ids go back to the service as JSON text.
         for (const auto& r : print_request::requestsFromJson(j))
             if (r.id) touch(*r.id);
     }},
    {"memberSignDetail", signDetail},
    {"staffList",
     [](const Json& j) {
         for (const auto& s : staff_model::staffListFromJson(j)) touch(s->toJson());
     }},
    {"storeDetails", storeDetails},
    {"", lessonRow},
};
// Taken from the table itself, so the selector's remainder and the seed loop follow when an entry
// is added.
constexpr std::size_t kCount = sizeof(kDecoders) / sizeof(kDecoders[0]);

void writeSeeds(const char* dir) {
    for (std::size_t i = 0; i < kCount; ++i) {
        // An entry without a fixture name gets no seed; the fuzzer reaches it only by changing the
        // first byte.
        if (!*kDecoders[i].fixture) continue;
        std::ifstream in(std::string(FUZZ_FIXTURE_DIR) + "/" + kDecoders[i].fixture + ".json");
        // With exceptions switched off, bad JSON comes back as a discarded value. A fixture that
        // cannot be opened reads as empty text and is skipped the same way below.
        const Json entry = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
        if (entry.is_discarded() || !entry.contains("data")) continue;
        std::ofstream out(std::string(dir) + "/" + kDecoders[i].fixture, std::ios::binary);
        // Mirrors the layout the entry point reads: the selector byte, then the JSON of "data"
        // alone, without the reply around it. The index is below kCount, so the remainder leaves
        // it unchanged. Binary mode matters because index 10 is a newline byte, which text mode
        // may translate.
        out << char(i) << entry["data"].dump();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("FUZZ_SEED_OUT")) {
        // The folder must already exist, since opening an output stream does not create it.
        writeSeeds(dir);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte to read.
    if (size < 1) return 0;
    const Decoder& decoder = kDecoders[data[0] % kCount];
    // An input of one byte leaves no text to parse and is discarded like malformed JSON, so the
    // decoders only ever see parsed values.
    const Json json = Json::parse(data + 1, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    // Only DecodeError is caught, being the one permitted refusal; any other exception leaves this
    // function and ends the process, which the fuzzer reports.
    try {
        decoder.run(json);
    } catch (const DecodeError& e) {
        check(e.what() != nullptr);
    }
    return 0;
}
