/*
 * Types into the home window's search box against the service double and checks what is sent, what
 * is listed and who hears of a pick. The fixture builds the box over the test window with its
 * controller bound; keystrokes become "memberSearch" requests, and their replies become the menu's
 * rows. A pick goes from the row to the controller's listeners and then to the page's callback,
 * and both write to one shared log so that their order can be checked. The picked member is static
 * and outlives a single box, so its clearing is tested too.
 */
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/highlight_text.h"
#include "common/widget/input_text_field.h"
#include "core/base/network/agent.h"
#include "core/state/controller_registry.h"
#include "pages/home_search/home_search.h"
#include "pages/home_search/home_search_controller.h"
#include "pages/home_search/members_text_filed_search_pop.h"
#include "support/page_test.h"
#include "support/screenshot.h"

#include <QLineEdit>

namespace {

using MemberPtr = HomeSearch::MemberPtr;

class HomeSearchTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        root->activateWindow();
        // Key events and focus need an active window; without this wait the typed text could be
        // lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
        box = new HomeSearch(
            BoundController<HomeSearchController>(bindController<HomeSearchController>()),
            [this](const MemberPtr& m) {
                order.append(QStringLiteral("page"));
                handedToPage.append(m);
            },
            root.get());
        box->move(700, 30);
        // The root lays out only its page host: the box takes its own size,
        // as the top bar's layout gives it.
        box->adjustSize();
        box->show();
        settle();
    }
    void TearDown() override {
        // Lets outstanding searches finish while the box still exists. The box is then deleted
        // before the base class takes down the window it lies in.
        waitIdle();
        delete box;
        PageTest::TearDown();
    }
    QLineEdit* editor() { return qobject_cast<QLineEdit*>(box->field()->input()->editor()); }
    void type(const QString& text) {
        tapOn(editor());
        typeText(editor(), text);
    }
    // The keywords in the order the service received them; a request without one counts as an
    // empty string.
    QStringList keywordsSent() {
        QStringList keywords;
        for (const auto& r : service->requestsFor("memberSearch"))
            keywords.append(QString::fromStdString(r.param.value("keyword", std::string())));
        return keywords;
    }
    QStringList rowTexts() {
        QStringList texts;
        for (QWidget* row : box->field()->resultRows()) texts.append(row->findChild<HighlightText*>()->shownText());
        return texts;
    }

    HomeSearch* box = nullptr;
    QList<MemberPtr> handedToPage;
    QStringList order;
};

TEST_F(HomeSearchTest, TypingSearchesTheServiceAndListsNameAndMobileWithTheTextHighlighted) {
    // 1920 * 0.13 is 249.6, rounded to 250.
    EXPECT_EQ(box->field()->width(), qRound(1920 * 0.13));
    type(QStringLiteral("李思"));
    ASSERT_TRUE(waitIdle());
    // The first character is searched at once and the full text follows, so two characters give
    // two requests.
    EXPECT_EQ(keywordsSent(), (QStringList{QStringLiteral("李"), QStringLiteral("李思")}));
    ASSERT_TRUE(box->field()->isMenuShowing());
    EXPECT_EQ(rowTexts(), (QStringList{QStringLiteral("李思源    13812345678"), QStringLiteral("李思琪    13812349999")}));
    for (QWidget* row : box->field()->resultRows()) {
        const auto spans = row->findChild<HighlightText*>()->spans();
        ASSERT_FALSE(spans.isEmpty());
        EXPECT_EQ(spans.first(), (HighlightText::Span{QStringLiteral("李思"), true}));
    }
    screenshot::save(root.get(), QStringLiteral("home_search_results"));
}

TEST_F(HomeSearchTest, TypingFasterThanTheServiceEndsOnTheResultsOfTheLatestText) {
    // The first search is slow and would list everyone.
    ServiceDouble::Scripted slow;
    slow.delayMs = 300;
    slow.entry = ServiceDouble::Json::parse(R"({"data": [
        {"id": 1001, "name": "李思源", "mobile": "13812345678"},
        {"id": 1012, "name": "张一鸣", "mobile": "13900001234"},
        {"id": 1015, "name": "陈小雨", "mobile": "13712345678"}]})");
    service->script("memberSearch", slow);

    type(QStringLiteral("138"));
    // Waits for the second request, which goes out after the slow reply. Three keystrokes make two
    // searches, "1" and "138"; "13" is never sent. The slow reply lists three members, so two rows
    // at the end show that the later result replaced it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return keywordsSent().size() == 2; }, 5000));
    ASSERT_TRUE(waitIdle());
    // The texts typed while the first was in flight went out once, as the latest one.
    EXPECT_EQ(keywordsSent(), (QStringList{QStringLiteral("1"), QStringLiteral("138")}));
    EXPECT_EQ(rowTexts(), (QStringList{QStringLiteral("李思源    13812345678"), QStringLiteral("李思琪    13812349999")}));
    EXPECT_EQ(box->searchResults().size(), 2);
}

TEST_F(HomeSearchTest, NoMatchOrAFailedSearchShowsTheNoneLine) {
    struct Case {
        const char* name;
        std::optional<ServiceDouble::Json> failure;
    };
    const QList<Case> cases{
        {"no match", std::nullopt},
        {"error reply", ServiceDouble::Json{{"errno", 500}, {"errMsg", "服务繁忙"}}},
    };
    for (const Case& c : cases) {
        // Empties the field left filled by the previous case, so that typing the same character
        // again is a change of text. The failure is scripted afterwards, just before the search it
        // is meant for.
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor(), Qt::Key_Backspace);
        if (c.failure) {
            ServiceDouble::Scripted failed;
            failed.entry = *c.failure;
            service->script("memberSearch", failed);
        }
        type(QStringLiteral("王"));
        ASSERT_TRUE(waitIdle()) << c.name;
        ASSERT_TRUE(box->field()->isMenuShowing()) << c.name;
        EXPECT_TRUE(box->searchResults().isEmpty()) << c.name;
        EXPECT_TRUE(box->field()->resultRows().isEmpty()) << c.name;
        EXPECT_TRUE(box->field()->showsNone()) << c.name;
    }
}

TEST_F(HomeSearchTest, APickReachesTheListenersWithThePickedMemberSetThenThePage) {
    auto* controller = registry().find<HomeSearchController>();
    ASSERT_NE(controller, nullptr);
    // The listener checks that the picked member is already set when it is called, which the
    // shared log alone could not show.
    auto listener = std::make_shared<const std::function<void(const MemberPtr&)>>([this](const MemberPtr& m) {
        order.append(QStringLiteral("listener"));
        EXPECT_EQ(HomeSearchController::pickedMember, m);
    });
    controller->addSearchSelectListener(listener);

    type(QStringLiteral("李思源"));
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(box->field()->resultRows().size(), 1);
    QWidget* row = box->field()->resultRows().first();
    tapOn(row);
    settle();
    ASSERT_EQ(handedToPage.size(), 1);
    EXPECT_EQ(handedToPage.first()->id, 1001);
    EXPECT_EQ(handedToPage.first()->name, QStringLiteral("李思源"));
    EXPECT_EQ(order, (QStringList{QStringLiteral("listener"), QStringLiteral("page")}));
    EXPECT_EQ(HomeSearchController::pickedMember, handedToPage.first());
    EXPECT_FALSE(box->field()->isMenuShowing());
    EXPECT_EQ(box->field()->text(), QStringLiteral("李思源"));

    // The same member again reaches everyone again.
    tapOn(editor());
    ASSERT_TRUE(box->field()->isMenuShowing());
    // The menu opens again with the earlier results, without new typing. Each pick adds one entry
    // from the listener and one from the page, hence 4.
    tapOn(box->field()->resultRows().first());
    settle();
    EXPECT_EQ(handedToPage.size(), 2);
    EXPECT_EQ(order.size(), 4);
}

TEST_F(HomeSearchTest, TheBoxHoldsTheControllerWhileItIsOpen) {
    auto* controller = registry().find<HomeSearchController>();
    ASSERT_NE(controller, nullptr);
    // Set by hand so that its clearing can be seen: closing the box must drop the controller from
    // the registry and empty this static along with it.
    HomeSearchController::pickedMember = std::make_shared<HomeSearch::Members>();
    delete box;
    box = nullptr;
    settle();
    EXPECT_EQ(registry().find<HomeSearchController>(), nullptr);
    EXPECT_FALSE(HomeSearchController::pickedMember);
    // Reopened for the tear-down.
    box = new HomeSearch(BoundController<HomeSearchController>(bindController<HomeSearchController>()), {}, root.get());
    EXPECT_NE(registry().find<HomeSearchController>(), nullptr);
}

TEST_F(HomeSearchTest, RemovingAListenerThatWasNeverAddedChangesNothing) {
    auto* controller = registry().find<HomeSearchController>();
    int calls = 0;
    auto added = std::make_shared<const std::function<void(const MemberPtr&)>>([&](const MemberPtr&) { ++calls; });
    // Same signature and same effect as the first listener, but another object. Removal goes by
    // the pointer, so whoever adds a listener has to keep that pointer to take it out again.
    auto stranger = std::make_shared<const std::function<void(const MemberPtr&)>>([&](const MemberPtr&) { ++calls; });
    controller->addSearchSelectListener(added);
    controller->removeSearchSelectListener(stranger);
    EXPECT_EQ(controller->selectListeners().size(), 1);
    controller->onSelect(std::make_shared<HomeSearch::Members>());
    EXPECT_EQ(calls, 1);
    controller->removeSearchSelectListener(added);
    EXPECT_TRUE(controller->selectListeners().isEmpty());
}

TEST_F(HomeSearchTest, TheBoxIsThirteenPercentOfTheWindowWide) {
    delete box;
    resizeWindow(QSize(960, 540));
    // Built after the resize, so the width comes from the small window: 960 * 0.13 is 124.8,
    // rounded to 125. The size change below then has to reach the box already open, which goes to
    // 250 without being rebuilt.
    box = new HomeSearch(BoundController<HomeSearchController>(bindController<HomeSearchController>()), {}, root.get());
    box->show();
    settle();
    EXPECT_EQ(box->field()->width(), qRound(960 * 0.13));
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
    EXPECT_EQ(box->field()->width(), qRound(1920 * 0.13));
}

}  // namespace
