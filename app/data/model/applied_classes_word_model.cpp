/*
 * Decodes word enrolments as a tree: an enrolment holds packages, a package holds word groups and
 * study plans, and a group holds its word lists. Scalar keys of the wrong kind leave their fields
 * empty, so one odd value does not cost the whole result. The nested lists are looser than the
 * outermost one, which must be null or a list of objects. Encoding walks the same tree and writes
 * empty fields as null.
 */
#include "data/model/applied_classes_word_model.h"

namespace model::applied_classes_word_model {

using namespace decode;
using encode::orNull;

// Does not check for an object itself: called directly with another kind, it gives an empty
// record. Inside a list, `element` rejects such a value first.
Info Info::fromJson(const Json& json) {
    Info i;
    i.name = tolerantText(json, "name");
    // 12 is taken, while 12.0 and "12" leave the field empty.
    i.words = tolerantInt(json, "words");
    i.url = tolerantText(json, "url");
    i.cname = tolerantText(json, "cname");
    i.day = tolerantText(json, "day");
    return i;
}

Json Info::toJson() const {
    return Json{{"name", orNull(name)}, {"words", orNull(words)}, {"url", orNull(url)},
                {"cname", orNull(cname)}, {"day", orNull(day)}};
}

WordsInfo WordsInfo::fromJson(const Json& json) {
    // The braces fill the fields by position, so their order must follow the declaration in the
    // struct.
    return {tolerantInt(json, "id"), tolerantText(json, "name"), tolerantObjectList<Info>(json, "info")};
}

Json WordsInfo::toJson() const {
    // A missing list is written as null and an empty one as [], so the difference survives a round
    // trip.
    return Json{{"id", orNull(id)}, {"name", orNull(name)}, {"info", encode::list(info)}};
}

Plan Plan::fromJson(const Json& json) {
    Plan p;
    p.no = tolerantText(json, "no");
    p.day = tolerantText(json, "day");
    p.name = tolerantText(json, "name");
    p.words = tolerantInt(json, "words");
    // A status of another kind ends up empty, just like an absent one, and so does not read as
    // done.
    p.status = tolerantInt(json, "status");
    p.url = tolerantText(json, "url");
    return p;
}

Json Plan::toJson() const {
    return Json{{"no", orNull(no)},         {"day", orNull(day)},       {"name", orNull(name)},
                {"words", orNull(words)},   {"status", orNull(status)}, {"url", orNull(url)}};
}

Packages Packages::fromJson(const Json& json) {
    Packages p;
    p.type = tolerantText(json, "type");
    p.beginDate = tolerantText(json, "begin_date");
    p.endDate = tolerantText(json, "end_date");
    p.payTime = tolerantText(json, "pay_time");
    // Copied whatever its kind, so unlike the neighbouring keys an unexpected shape is kept rather
    // than dropped. Absent and null both give null.
    p.refundTime = anyValue(json, "refund_time");
    p.trial = tolerantInt(json, "trial");
    p.id = tolerantInt(json, "id");
    p.name = tolerantText(json, "name");
    p.total = tolerantInt(json, "total");
    p.packageId = tolerantInt(json, "package_id");
    p.category = tolerantText(json, "category");
    p.orderId = tolerantInt(json, "order_id");
    p.categoryNames = tolerantText(json, "category_names");
    p.doneWords = tolerantInt(json, "done_words");
    p.testStatus = tolerantInt(json, "test_status");
    // Null elements are skipped, so the result can be shorter than the JSON list, but error
    // positions still count them: [null, 5] fails as "list[1]: expected object, got int".
    p.list = tolerantObjectList<WordsInfo>(json, "list");
    // Read separately from "list": either may be missing while the other is filled.
    p.xuean = tolerantObjectList<Plan>(json, "xuean");
    p.xueAnWillCount = tolerantInt(json, "xuean_will_count");
    return p;
}

// The view state (`isSelect`, `tabIndex`, `planScroll`) is not written, so a package decoded from
// this output starts with the defaults.
Json Packages::toJson() const {
    return Json{{"type", orNull(type)},
                {"begin_date", orNull(beginDate)},
                {"end_date", orNull(endDate)},
                {"pay_time", orNull(payTime)},
                {"refund_time", refundTime},
                {"trial", orNull(trial)},
                {"id", orNull(id)},
                {"name", orNull(name)},
                {"total", orNull(total)},
                {"package_id", orNull(packageId)},
                {"category", orNull(category)},
                {"order_id", orNull(orderId)},
                {"category_names", orNull(categoryNames)},
                {"done_words", orNull(doneWords)},
                {"test_status", orNull(testStatus)},
                {"list", encode::list(list)},
                {"xuean", encode::list(xuean)},
                {"xuean_will_count", orNull(xueAnWillCount)}};
}

MemberEnrollWordData MemberEnrollWordData::fromJson(const Json& json) {
    MemberEnrollWordData d;
    d.id = tolerantInt(json, "id");
    d.type = tolerantText(json, "type");
    d.beginDate = tolerantText(json, "begin_date");
    d.endDate = tolerantText(json, "end_date");
    d.payTime = tolerantText(json, "pay_time");
    d.refundTime = anyValue(json, "refund_time");
    d.trial = tolerantInt(json, "trial");
    d.pnames = tolerantText(json, "pnames");
    d.doneWords = tolerantInt(json, "done_words");
    d.totalWords = tolerantInt(json, "total_words");
    d.total = tolerantInt(json, "total");
    // Each level puts its own position in front of an error, so a bad word list deep inside reads
    // like "packages[0].list[1].info[2]: expected object, got text".
    d.packages = tolerantObjectList<Packages>(json, "packages");
    return d;
}

// Null elements were dropped while decoding, so they do not come back here; `packages` itself is
// null if no list was read.
Json MemberEnrollWordData::toJson() const {
    return Json{{"id", orNull(id)},
                {"type", orNull(type)},
                {"begin_date", orNull(beginDate)},
                {"end_date", orNull(endDate)},
                {"pay_time", orNull(payTime)},
                {"refund_time", refundTime},
                {"trial", orNull(trial)},
                {"pnames", orNull(pnames)},
                {"done_words", orNull(doneWords)},
                {"total_words", orNull(totalWords)},
                {"total", orNull(total)},
                {"packages", encode::list(packages)}};
}

AppliedClassesWordModelData AppliedClassesWordModelData::fromJson(const Json& json) {
    // Stricter than the nested lists: a null element throws here, as in "[1]: expected object, got
    // null", and so does a result that is neither null nor a list.
    return {resultList<MemberEnrollWordData>(json)};
}

}  // namespace model::applied_classes_word_model
