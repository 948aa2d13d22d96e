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
        waitIdle();
        PageTest::TearDown();
    }
    DJson lastParam(const std::string& func) const {
        const auto requests = service->requestsFor(func);
        return requests.isEmpty() ? DJson() : requests.last().param;
    }
    // How long no further list request may follow the last one counted.
    static constexpr int kListsQuietMs = 300;
    // Waits until `count` list requests were sent and none is in flight,
    // then checks that exactly `count` were sent and no other follows: a
    // reload sent twice, which drops the rows ticked for batch scheduling,
    // or a reload after an action that keeps the list, fails here.
    void waitLists(int count) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return sent("memberScheduleList") >= count && !agent().isInFlight(QStringLiteral("memberScheduleList")); },
            10000))
            << "lists: " << sent("memberScheduleList");
        settle();
        QTest::qWait(kListsQuietMs);
        settle();
        EXPECT_EQ(sent("memberScheduleList"), count) << "list requests";
        EXPECT_FALSE(agent().isInFlight(QStringLiteral("memberScheduleList")));
    }
    // Registers the controller and waits for its three start-up loads.
    ArrangeCourseController* registered() {
        ArrangeCourseController* c = registry().put<ArrangeCourseController>();
        waitIdle();
        return c;
    }
    static std::vector<qint64> shownIds(const ArrangeCourseController* c) {
        std::vector<qint64> ids;
        for (const auto& row : c->scheduleList) ids.push_back(row->id.value_or(-1));
        return ids;
    }
};
