// Every fixture of the service double decodes with the model its result is
// read with, so the pages that reuse them meet realistic, well-formed data.

#include "data/model/applied_classes_model.h"
#include "data/model/applied_classes_word_model.h"
#include "data/model/arrange_response_model.h"
#include "data/model/dynamics_model.h"
#include "data/model/enroll_filter_data.h"
#include "data/model/member_schedule_filter_model.h"
#include "data/model/member_sign_detail_model.h"
#include "data/model/member_sign_list_model.h"
#include "data/model/members.h"
#include "data/model/pay_records_model.h"
#include "data/model/schedule_classes_filter_model.h"
#include "data/model/schedule_classes_model.h"
#include "data/model/staff_model.h"
#include "data/model/store_detail_model.h"
#include "data/model/train_filter_model.h"
#include "data/model/train_list_model.h"

#include "model_test_util.h"

using namespace model;
using namespace model_test;

namespace {

// The strict parts of the tolerant results are checked as the pages read them.
void requireObjectList(const Json& data, const char* key) {
    // contains comes first, so the lookup after it is made only for a key that exists. A failed
    // ASSERT leaves just this helper; the code that called it goes on.
    ASSERT_TRUE(data.contains(key) && data[key].is_array()) << key;
    for (const Json& item : data[key]) ASSERT_TRUE(item.is_object()) << key;
}

TEST(Fixtures, EveryFixtureDecodesWithItsModel) {
    // Pairs a fixture name with the reading applied to its data. The name is also the path of the
    // file, so the entry with a slash lies in a subfolder. Most entries drop the decoded value,
    // because a throw is what marks a failure.
    const std::vector<std::pair<const char*, std::function<void(const Json&)>>> decoders = {
        {"memberList", [](const Json& d) { members::MembersData::fromJson(d); }},
        {"memberGet", [](const Json& d) { members::Members::fromJson(d); }},
        {"memberSearch", [](const Json& d) { members::MembersSearchResponse::fromJson(d); }},
        {"memberEnrollFilter", [](const Json& d) { enroll_filter_data::EnrollFilterData::fromJson(d); }},
        {"memberEnrollList", [](const Json& d) { applied_classes_model::AppliedClassesModelData::fromJson(d); }},
        {"memberOrderList", [](const Json& d) { pay_records_model::PayRecordsModelData::fromJson(d); }},
        {"followUpGet", [](const Json& d) { dynamics_model::DynamicsResponse::fromJson(d); }},
        {"memberEnrollWordList", [](const Json& d) { applied_classes_word_model::AppliedClassesWordModelData::fromJson(d); }},
        {"memberEnrollTrainList", [](const Json& d) { train_list_model::trainsFromJson(d); }},
        {"memberEnrollTrainFilter", [](const Json& d) {
             // Asserted apart from the decoding, so that data of another kind fails here whatever
             // fromJson accepts. The ASSERT ends this lambda only, and the remaining fixtures are
             // still checked.
             ASSERT_TRUE(d.is_object());
             train_filter_model::TrainFilterInfo::fromJson(d);
         }},
        {"memberScheduleList", [](const Json& d) { arrange_response_model::ArrangeScheduleData::fromJson(d); }},
        {"initial/memberScheduleList", [](const Json& d) {
             // This variant holds the rows as a bare array, without the total and list keys around
             // them. The row type is therefore decoded directly, with an empty path in front of
             // the index.
             ASSERT_TRUE(d.is_array());
             decode::objects<arrange_response_model::ScheduleItem>(d, "");
         }},
        {"memberScheduleListFilter", [](const Json& d) { member_schedule_filter_model::MemberScheduleFilterData::fromJson(d); }},
        {"memberScheduleFilter", [](const Json& d) { schedule_classes_filter_model::ScheduleClassesFilterModel::fromJson(d); }},
        {"memberScheduleGet", [](const Json& d) { schedule_classes_model::ScheduleClassesModel::fromJson(d); }},
        {"memberScheduleFilterLesson", [](const Json& d) {
             // Decoding alone would not show whether the fixture offers a lesson, so the list must
             // also have entries.
             EXPECT_FALSE(schedule_classes_filter_model::ClassesLessonResponse::fromJson(d).list.isEmpty());
         }},
        {"staffList", [](const Json& d) { staff_model::staffListFromJson(d); }},
        {"storeDetails", [](const Json& d) {
             ASSERT_TRUE(d["partner"].is_object() && d["prepare"].is_object());
             store_detail_model::Partner::fromJson(d["partner"]);
             store_detail_model::Prepare::fromJson(d["prepare"]);
         }},
        {"memberSignList", [](const Json& d) {
             using namespace member_sign_list_model;
             ASSERT_TRUE(d["statistic"].is_object());
             Statistic::fromJson(d["statistic"]);
             // The sign models leave a field empty on a wrong kind instead of throwing, so the
             // shape of the lists is checked separately from their decoding.
             for (const char* key : {"sign", "no_sign", "cache_data"}) requireObjectList(d, key);
             decode::objects<Sign>(d["sign"], "sign");
             decode::objects<Sign>(d["no_sign"], "no_sign");
             decode::objects<CacheData>(d["cache_data"], "cache_data");
         }},
        {"memberSignRefresh", [](const Json& d) {
             // The refresh result is the bare array of the entries that the list result keeps
             // under cache_data.
             decode::objects<member_sign_list_model::CacheData>(d, "");
         }},
        {"memberSignPrintList", [](const Json& d) {
             // The data is a list of groups, and the print requests of each group lie under its
             // items key.
             for (const Json& g : d) decode::objects<member_sign_list_model::MemberPrint>(g["items"], "items");
         }},
        {"PrintList", [](const Json& d) {
             for (const Json& g : d) decode::objects<member_sign_list_model::MemberPrint>(g["items"], "items");
         }},
        {"memberSignDetail", [](const Json& d) {
             using namespace member_sign_detail_model;
             // Member::fromJson tolerates wrong kinds in its fields, so decoding is not enough to
             // prove that the member is an object.
             ASSERT_TRUE(d["member"].is_object());
             Member::fromJson(d["member"]);
             decode::objects<Enroll>(d["enroll_list"], "enroll_list");
             decode::objects<Learn>(d["result"], "result");
             decode::objects<SignDetail>(d["sign_list"], "sign_list");
         }},
        {"partnerList", [](const Json& d) {
             // Read as the store switch reads it: objects with an optional
             // int "id", an optional "name" and an optional "partner_id".
             const Json& list = d.at("partner_list");
             // Needed before the loop, because iterating over a JSON object would visit its values
             // as if they were stores.
             ASSERT_TRUE(list.is_array());
             for (const Json& s : list) {
                 decode::requireObject(s);
                 // Called for its check alone: an absent or null id passes, another kind throws.
                 decode::optionalInt(s, "id");
                 // Stricter than the reading itself. The decoder lets the name be absent, but here
                 // each store must have one, and likewise a partner_id.
                 EXPECT_TRUE(decode::optionalText(s, "name"));
                 EXPECT_TRUE(decode::optionalInt(s, "partner_id"));
             }
         }},
    };
    // Decode errors are caught per entry, so one bad fixture does not hide the next, and the trace
    // names the fixture that failed.
    for (const auto& [func, decode] : decoders) {
        SCOPED_TRACE(func);
        const Json data = fixtureData(func);
        // fixtureData returns null when the file cannot be opened, and some decoders accept null,
        // as DynamicsResponse does. Without this check such an entry would rest on the helper's
        // own failure alone.
        EXPECT_FALSE(data.is_null());
        try {
            decode(data);
        } catch (const DecodeError& e) {
            // The message carries the key path and the kinds. An exception of another type is not
            // caught here and ends the whole test.
            ADD_FAILURE() << e.what();
        }
    }
}

}  // namespace
