#pragma once
// The members controller against the in-process service double: what was
// sent, and waiting for the member functions to answer.

#include "pages/members/members_controller.h"
#include "support/page_test.h"

using DJson = ServiceDouble::Json;

class MembersTest : public PageTest {
protected:
    void TearDown() override {
        waitAll();
        PageTest::TearDown();
    }
    static void waitAll() {
        for (const char* f : {"memberList", "memberGet", "memberAdd", "memberUpdate", "memberRefund", "memberEnroll",
                              "memberEnrollFilter", "memberSearch"})
            waitIdle(f);
    }
    // Waits until `count` list requests were answered.
    void waitLists(int count) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return lists() >= count && !agent().isInFlight(QStringLiteral("memberList")); },
                                    10000))
            << "lists: " << lists();
        settle();
    }
    int lists() const { return int(service->requestsFor("memberList").size()); }
    int sent(const std::string& func) const { return int(service->requestsFor(func).size()); }
    DJson lastParam(const std::string& func) const {
        const auto requests = service->requestsFor(func);
        return requests.isEmpty() ? DJson() : requests.last().param;
    }
    static std::vector<std::string> keysOf(const DJson& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.items()) keys.push_back(key);
        return keys;
    }
    // Registers the controller as the page does, and waits for its first page.
    MembersController* registered() {
        const int before = lists();
        MembersController* c = registry().put<MembersController>();
        waitLists(before + 1);
        return c;
    }
};
