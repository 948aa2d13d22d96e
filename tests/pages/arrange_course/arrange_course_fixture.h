#pragma once
// The arrange-course controller against the in-process service double:
// waiting for its functions, what they were sent, and the ids shown.

#include "core/base/network/agent.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "support/page_test.h"

#include <vector>

using DJson = ServiceDouble::Json;

class ArrangeCourseTest : public PageTest {
protected:
    void TearDown() override {
        waitAll();
        PageTest::TearDown();
    }
    static void waitAll() {
        for (const char* f : {"memberScheduleList", "memberScheduleListFilter", "staffList", "memberGet", "memberList",
                              "memberRefund", "memberUpdate", "memberAdd", "memberScheduleAdd", "memberScheduleGet",
                              "memberScheduleFilter", "astClassList", "memberEnrollList", "followUpGet", "memberOrderList"})
            waitIdle(f);
    }
    int sent(const std::string& func) const { return int(service->requestsFor(func).size()); }
    DJson lastParam(const std::string& func) const {
        const auto requests = service->requestsFor(func);
        return requests.isEmpty() ? DJson() : requests.last().param;
    }
    // Waits until `count` list requests were sent and none is in flight.
    void waitLists(int count) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return sent("memberScheduleList") >= count && !agent().isInFlight(QStringLiteral("memberScheduleList")); },
            10000))
            << "lists: " << sent("memberScheduleList");
        settle();
    }
    // Registers the controller and waits for its three start-up loads.
    ArrangeCourseController* registered() {
        ArrangeCourseController* c = registry().put<ArrangeCourseController>();
        waitAll();
        return c;
    }
    static std::vector<qint64> shownIds(const ArrangeCourseController* c) {
        std::vector<qint64> ids;
        for (const auto& row : c->scheduleList) ids.push_back(row->id.value_or(-1));
        return ids;
    }
};
