#pragma once
// The members controller against the in-process service double: what was
// sent, waiting for the member functions to answer, and a user's input in
// the member forms.

#include "common/widget/input_text_field.h"
#include "pages/members/members_controller.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include "support/page_test.h"

#include <QLineEdit>
#include <QScrollBar>

using DJson = ServiceDouble::Json;

class MembersTest : public PageTest {
protected:
    // Types into a form's text field as a user would.
    static void typeInto(InputTextField* input, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(input->editor());
        edit->setFocus();
        typeText(edit, text);
    }
    // Opens a select field and taps its row `row`, scrolled into the box
    // first as a wheel would.
    void pick(MembersSelectPop* select, int row) {
        QTest::qWait(MembersSelectPop::kReopenGuardMs);
        tapOn(select);
        MembersSelectMenuList* list = select->menuList();
        ASSERT_NE(list, nullptr);
        list->verticalScrollBar()->setValue(qMax(0, row * list->rowHeight() - list->viewport()->height() / 2));
        tapAt(list->viewport(), list->rowRect(row).center());
    }
    void TearDown() override {
        waitIdle();
        PageTest::TearDown();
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
