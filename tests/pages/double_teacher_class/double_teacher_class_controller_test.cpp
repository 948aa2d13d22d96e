/*
 * Checks the class list controller and toCreateClass against the in-process service double.
 * Registering the controller already sends an astClassList request, so registered() waits for it
 * and lastParam() then reads the newest one recorded. The tests change the filter fields directly
 * and ask for the list again, script replies before registering, or call toCreateClass where the
 * class page cannot be reached.
 */
#include "home_window_fixture.h"
#include "pages/double_teacher_class/double_teacher_class_controller.h"
#include "pages/home/to_create_class.h"

namespace {

class DoubleTeacherClassTest : public HomeWindowTest {
protected:
    DoubleTeacherClassController* registered() {
        auto* classes = registry().put<DoubleTeacherClassController>();
        waitIdle();
        return classes;
    }
    // Needs at least one astClassList request on record, since last() has no answer for an empty
    // list.
    DJson lastParam() const { return service->requestsFor("astClassList").last().param; }
};

TEST_F(DoubleTeacherClassTest, TheRequestCarriesEachFilterOnlyWhenItIsSet) {
    DoubleTeacherClassController* classes = registered();
    EXPECT_EQ(lastParam(), DJson::parse(R"({"create_time": 1})")) << "the filters at start";
    EXPECT_EQ(classes->statusText(), QStringLiteral("未结课"));
    // The padding spaces are part of the option's text: the cases below set timeText to exactly
    // this string to drop create_time.
    EXPECT_EQ(classes->timeOptions[2].value("title", ""), "   全部   ");

    // -1 means unset for the four numbers, while 0 is a real value: subject 0 is sent as
    // subject_id 0.
    struct Case {
        int status;
        QString time;
        int subject, grade, staff;
        const char* expected;
    };
    // Status index 0 is sent as 2 and index 1 as 1. The fourth case sets everything but the time,
    // so create_time alone is left out.
    const QList<Case> cases{
        {0, QStringLiteral("1个月内"), -1, -1, -1, R"({"status": 2, "create_time": 1})"},
        {1, QStringLiteral("3个月内"), -1, -1, -1, R"({"status": 1, "create_time": 3})"},
        {-1, QStringLiteral("   全部   "), -1, -1, -1, R"({})"},
        {1, QStringLiteral("   全部   "), 0, 7, 12, R"({"status": 1, "subject_id": 0, "grade_id": 7, "staff_id": 12})"},
        {-1, QStringLiteral("3个月内"), 3, -1, -1, R"({"create_time": 3, "subject_id": 3})"},
    };
    // One controller serves all the cases, so each sets all five fields; otherwise staffId 12 of
    // the fourth case would still be sent in the fifth.
    for (const Case& c : cases) {
        classes->statusIndex = c.status;
        classes->timeText = c.time;
        classes->subjectId = c.subject;
        classes->gradeId = c.grade;
        classes->staffId = c.staff;
        classes->getClassList();
        waitIdle();
        EXPECT_EQ(lastParam(), DJson::parse(c.expected)) << c.status << " " << c.time.toStdString();
    }
}

TEST_F(DoubleTeacherClassTest, AReplyFillsTheListBehindTheNewClassEntry) {
    struct Case {
        const char* name;
        std::optional<ServiceDouble::Scripted> reply;
        QList<Json> expected;
    };
    const Json newClass = Json::parse(R"({"subject": "新建班级"})");
    // An error leaves the list wholly empty, without even the new-class entry, while a successful
    // reply whose data is no list still gives that entry.
    const QList<Case> cases{
        {"the fixture's two classes", std::nullopt,
         {newClass, Json::parse(R"({"id": 301})"), Json::parse(R"({"id": 302})")}},
        {"an error", withEntry(DJson::parse(R"({"errno": 1, "errMsg": "服务繁忙"})")), {}},
        {"a result that is not a list", withEntry(DJson::parse(R"({"data": {"total": 0}})")), {newClass}},
    };
    for (const Case& c : cases) {
        registry().clear();
        settle();
        // Scripted before registered(), because registration itself sends the request to be
        // answered.
        if (c.reply) service->script("astClassList", *c.reply);
        DoubleTeacherClassController* classes = registered();
        // Entries with an id are cut down to it, so the fixture's other fields don't matter; the
        // new-class entry has none and is compared whole.
        QList<Json> ids;
        for (const Json& entry : classes->classList)
            ids.append(entry.contains("id") ? Json{{"id", entry["id"]}} : entry);
        EXPECT_EQ(ids, c.expected) << c.name;
    }
}

TEST_F(DoubleTeacherClassTest, WithoutTheMenuEntryOrTheHomeWindowOnlyTheMemberDialogsClose) {
    struct Case {
        const char* name;
        bool withHome;
    };
    for (const Case c : {Case{"a menu without id 10", true}, Case{"no home window", false}}) {
        SCOPED_TRACE(c.name);
        registry().clear();
        settle();
        int shownBefore = -1;
        QWidget* area = host.view.get();
        if (c.withHome) {
            service->script(
                "menusList", withEntry(DJson::parse(R"({"data": [{"id": 1, "name": "课情", "label": "course"},
                                                             {"id": 2, "name": "会员", "label": "member"}]})")));
            show();
            ASSERT_TRUE(showMembers());
            shownBefore = shownPosition();
            // The dialogs sit over the page area when there is a home window, and over the bare
            // host view otherwise.
            area = page->pageArea();
        }
        MemberDialogManager::instance().showDTJoinClassesDialog(nullptr, area, {}, {}, {});
        MemberDialogManager::instance().showResultDialog(area, QStringLiteral("排课成功"));
        ASSERT_EQ(MemberDialogManager::instance().dialogEntries().size(), 2);
        // Counted once both dialogs are up, so only requests caused by toCreateClass could raise
        // it.
        const int before = requestCount();

        double_teacher_class::toCreateClass(registry().find<HomeController>());
        settle();
        EXPECT_TRUE(MemberDialogManager::instance().dialogEntries().isEmpty());
        EXPECT_FALSE(registry().isRegistered<DoubleTeacherClassController>());
        EXPECT_EQ(requestCount(), before);
        if (c.withHome) EXPECT_EQ(shownPosition(), shownBefore);
        delete page;
    }
}

}  // namespace
