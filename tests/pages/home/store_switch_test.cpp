#include "home_fixture.h"

#include "common/widget/members_select_menu_list.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/arrange_course/arrange_course_page.h"
#include "pages/course_detail/course_detail_card.h"
#include "pages/course_detail/course_detail_dialog.h"
#include "pages/course_detail/course_detail_page.h"
#include "pages/employees/employee_controller.h"
#include "pages/employees/employees_page.h"
#include "pages/home/home_page_area.h"
#include "pages/home_search/home_search.h"
#include "pages/home_search/members_text_filed_search_pop.h"
#include "common/widget/input_text_field.h"
#include "pages/home/home_store_selector.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/members_controller.h"
#include "pages/members/members_page.h"
#include "pages/members/members_page_style.h"
#include "pages/members/members_table_row.h"

#include <QLayout>
#include <QLineEdit>

using Json = ServiceDouble::Json;

namespace {

class StoreSwitchTest : public HomeWindowBase {
public:
    using ServiceTest::sent;
    using ServiceTest::waitIdle;
    QWidget* shownPage() const { return page->pageArea()->shownPage(); }
    template <typename Page>
    Page* shown() const {
        return qobject_cast<Page*>(shownPage());
    }
    // Until no call is in flight and none has arrived for a while: a load
    // the page asked for waits its turn behind the one before it.
    void quiet() {
        qsizetype seen = -1;
        while (seen != service->requests().size()) {
            seen = service->requests().size();
            waitIdle();
            QTest::qWait(150);
        }
        settle();
    }
    // Picks the store at `row` in the top bar's selector, as a user does.
    void switchTo(int row) {
        auto* selector = page->findChild<HomeStoreSelector*>();
        ASSERT_TRUE(selector);
        tapOn(selector);
        MembersSelectMenuList* list = selector->menuList();
        ASSERT_TRUE(list);
        tapAt(list->viewport()->mapTo(host.view.get(), list->rowRect(row).center()));
        // Well past every delay a reload may take.
        QTest::qWait(400);
        quiet();
    }
    // Opens the member information panel of the board's first card, by its
    // class detail's member-home link, as a user does.
    void openFirstMemberPanel() {
        auto* board = shown<CourseDetailPage>();
        ASSERT_TRUE(board);
        QList<CourseDetailCard*> cards = board->cards(0);
        if (cards.isEmpty()) cards = board->cards(1);
        ASSERT_FALSE(cards.isEmpty());
        tapOn(cards.first());
        waitIdle();
        settle();
        auto* dialog = host.view->findChild<CourseDetailDialog*>();
        ASSERT_TRUE(dialog);
        tapOn(dialog->memberHomeLink());
        waitIdle();
        settle();
        ASSERT_TRUE(host.view->findChild<MemberInfoDialog*>());
        ASSERT_TRUE(registry().isRegistered<MembersController>());
    }
};

struct SwitchRow {
    const char* name;
    int menuId;
    // The call the shown page loads itself with.
    const char* load;
    // Moves the shown page on (its page bar, a filter, a panel) before the switch.
    std::function<void(StoreSwitchTest&)> moveOn;
    // The load's page number as sent, or none for a page without one.
    std::function<std::optional<int>(const Json& param)> pageOf;
    // The call whose failure after a switch must leave the new store's page
    // without the options of the one before, and whether the shown page
    // still offers any of those.
    const char* options;
    std::function<bool(QWidget* shown)> offersOldOptions;
    // Other calls the switch must not send (more than `maxOthers` of).
    const char* other = nullptr;
    int maxOthers = 0;
};

std::optional<int> pageParam(const Json& param) {
    if (!param.contains("page") || !param["page"].is_number_integer()) return std::nullopt;
    return param["page"].get<int>();
}

const SwitchRow kSwitchRows[] = {
    {
        .name = "members",
        .menuId = 2,
        .load = "memberList",
        .moveOn =
            [](StoreSwitchTest& t) {
                auto* members = registry().find<MembersController>();
                ASSERT_TRUE(members);
                members->staffIndex = 0;
                members->page = 3;
                const int lists = t.sent("memberList");
                members->loadData();
                // Answered before anything is scripted for the next one.
                ASSERT_TRUE(QTest::qWaitFor([&] { return t.sent("memberList") > lists; }, 5000));
                t.waitIdle("memberList");
            },
        .pageOf = pageParam,
        .options = "memberList",
        .offersOldOptions =
            [](QWidget* shown) {
                auto* members = qobject_cast<MembersPage*>(shown);
                return !members || members->controller()->membersData().has_value() ||
                       !members->controller()->members.isEmpty();
            },
    },
    {
        .name = "arrange course",
        .menuId = 4,
        .load = "memberScheduleList",
        .moveOn =
            [](StoreSwitchTest&) {
                auto* arrange = registry().find<ArrangeCourseController>();
                ASSERT_TRUE(arrange);
                ASSERT_FALSE(arrange->staffOptions.isEmpty());
                arrange->onSelectStaff(0);
                arrange->onPageChanged(2);
            },
        .pageOf = pageParam,
        .options = "staffList",
        .offersOldOptions =
            [](QWidget* shown) {
                auto* arrange = qobject_cast<ArrangeCoursePage*>(shown);
                return !arrange || !arrange->controller()->staffOptions.isEmpty() ||
                       arrange->controller()->staffId.has_value();
            },
    },
    {
        .name = "staff",
        .menuId = 5,
        .load = "staffList",
        .moveOn = [](StoreSwitchTest&) {},
        .options = "staffList",
        .offersOldOptions =
            [](QWidget* shown) {
                auto* staff = qobject_cast<EmployeesPage*>(shown);
                return !staff || !staff->rows().isEmpty();
            },
    },
    {
        // A member panel opened from a card registers the members page's
        // controller, whose lists its forms offer: nothing on the board
        // shows that list, so the switch does not load it.
        .name = "class board with a member panel",
        .menuId = 1,
        .load = "memberSignList",
        .moveOn = [](StoreSwitchTest& t) { t.openFirstMemberPanel(); },
        .options = "memberList",
        .offersOldOptions = [](QWidget*) { return registry().isRegistered<MembersController>(); },
        .other = "memberList",
        .maxOthers = 0,
    },
};

}  // namespace

// A store switch with each page shown: the page starts again in the new
// store, loading once from its first page, and a failed load of its options
// leaves none of the store before.
TEST_F(StoreSwitchTest, EachPageShownReloadsOnceFromPageOneWithNothingOfTheStoreBefore) {
    for (const SwitchRow& row : kSwitchRows) {
        SCOPED_TRACE(row.name);
        service->script("menusList", withEntry(menuOfPages({row.menuId, 1, 2, 3, 4, 5, 6})));
        show();
        ASSERT_EQ(page->pageArea()->shownPosition(), 0);
        row.moveOn(*this);
        quiet();

        const int loads = sent(row.load);
        const int others = row.other ? sent(row.other) : 0;
        switchTo(1);
        ASSERT_EQ(sent("partnerSwitch"), 1);
        EXPECT_EQ(sent(row.load), loads + 1) << "the shown page loads once";
        if (row.other) EXPECT_LE(sent(row.other) - others, row.maxOthers);
        if (row.pageOf) EXPECT_EQ(row.pageOf(service->requestsFor(row.load).back().param), 1);
        EXPECT_EQ(page->pageArea()->shownPosition(), 0);

        // In the new store the page moves on again; the next switch finds
        // the service failing the page's options.
        row.moveOn(*this);
        quiet();
        service->script(row.options, withEntry({{"errno", 500}, {"errMsg", "服务繁忙"}}));
        switchTo(2);
        EXPECT_FALSE(row.offersOldOptions(shownPage())) << "the store before's options are gone";

        delete page;
        registry().clear();
        settle();
        service->reset();
    }
}

namespace {

class StoreSwitchSearchTest : public StoreSwitchTest {
public:
    HomeSearch* box() const { return page->findChild<HomeSearch*>(); }
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(box()->field()->input()->editor()); }
    void type(const QString& text) {
        tapOn(editor());
        typeText(editor(), text);
    }
};

// The search box's results belong to the store they were found in: after a
// switch none is listed or picked, and a search of the store before that
// answers after the switch lists nothing.
TEST_F(StoreSwitchSearchTest, TheSearchResultsGoWithTheStoreBefore) {
    for (const bool answersLate : {false, true}) {
        SCOPED_TRACE(answersLate ? "answered after the switch" : "answered before");
        show();
        ASSERT_TRUE(box());
        if (answersLate) {
            ServiceDouble::Scripted held;
            held.delayMs = 1500;
            service->script("memberSearch", held);
        }
        type(QStringLiteral("李"));
        if (!answersLate) {
            ASSERT_TRUE(waitIdle("memberSearch"));
            settle();
            ASSERT_FALSE(box()->searchResults().isEmpty());
        }
        switchTo(1);
        QTest::qWait(1600);
        quiet();
        EXPECT_TRUE(box()->searchResults().isEmpty()) << "nothing of the store before is listed";
        EXPECT_TRUE(box()->field()->resultRows().isEmpty());
        EXPECT_EQ(editor()->text(), QStringLiteral("李")) << "the text typed stays";

        delete page;
        registry().clear();
        settle();
        service->reset();
    }
}

}  // namespace
