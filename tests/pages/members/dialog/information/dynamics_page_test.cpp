/*
 * Drives the follow-up tab of the member panel: an input line with a staff field and a submit
 * button above a timeline of records. The fixture builds the page as the panel does, and submit()
 * waits for the add request and then for the timeline and the members list that a success reloads.
 * Requests are checked by their counts and last parameters, and the service's replies are scripted
 * where a test needs a refusal, no records or special texts. The staff choices come from the
 * members page's data, so that list has to be loaded before a page is built. Tests that open
 * several pages delete each one before the next.
 */
#include "common/widget/button_submit.h"
#include "common/widget/input_text_field.h"
#include "common/widget/node_line/node_line.h"
#include "pages/members/dialog/information/dynamics/dynamics_page.h"
#include "pages/members/dialog/information/dynamics/dynamics_tile.h"
#include "pages/members/dialog/information/member_info_pages.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include "common/screen_util.h"
#include "support/screenshot.h"
#include "support/shown_text.h"
#include "tab_fixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace {

class DynamicsPageTest : public TabTest {
protected:
    // The count of requests is taken before the page is built, so a second page in the same test
    // is not satisfied by the first page's load.
    DynamicsPage* open(const char* json) {
        const int before = sent("followUpGet");
        // Built as the information panel builds it, with the members page's staff.
        auto* page = show(qobject_cast<DynamicsPage*>(
            MemberInfoPages::build(MemberInfoPages::dynamics, {.member = member(json)}, host)));
        // Waiting for idle alone could return at once, before the request has even started. The
        // count has to rise first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent("followUpGet") > before; }, 5000));
        waitIdle("followUpGet");
        return page;
    }
    static QLineEdit* edit(DynamicsPage* page) { return qobject_cast<QLineEdit*>(page->input()->editor()); }
    void type(DynamicsPage* page, const QString& text) { retype(edit(page), text); }
    // The waits follow the order in which the requests start: the add, then the two reloads that
    // its success sets off. After an empty or refused submission the reloads do not start and
    // their waits have nothing to hold them.
    void submit(DynamicsPage* page) {
        tapOn(page->submitButton());
        waitIdle("followUpAdd");
        waitIdle("followUpGet");
        waitIdle("memberList");
    }
    // Gives the text of each tile in child order, and an empty list when there is no timeline, as
    // happens when there are no records.
    static QStringList contents(DynamicsPage* page) {
        QStringList out;
        if (!page->timeline()) return out;
        for (DynamicsTile* tile : page->timeline()->findChildren<DynamicsTile*>()) out.append(tile->contentLabel()->text());
        return out;
    }
};

TEST_F(DynamicsPageTest, TheFollowerStartsFromTheMembersStaffAndIsSent) {
    struct Case {
        const char* member;
        QString shown;
        DJson staffId;
    };
    // No staff_id and an id that is not among the staff, 99, both show the placeholder and send a
    // null staff_id, so the key is present either way. Id 13 is found, shows its name and is sent
    // as 13.
    const Case cases[] = {
        {R"({"id": 1001})", QStringLiteral("跟进人"), DJson()},
        {R"({"id": 1001, "staff_id": 99})", QStringLiteral("跟进人"), DJson()},
        {R"({"id": 1001, "staff_id": 13})", QStringLiteral("刘芳"), DJson(13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        DynamicsPage* page = open(c.member);
        EXPECT_EQ(page->staffSelect()->shownText(), c.shown);
        type(page, QStringLiteral("电话回访"));
        submit(page);
        EXPECT_EQ(lastParam("followUpAdd"), (DJson{{"id", 1001}, {"staff_id", c.staffId}, {"content", "电话回访"}}));
        delete page;
        settle();
    }
}

TEST_F(DynamicsPageTest, AFollowerWithoutANameShowsThePlaceholderAndIsStillSent) {
    // The members page's list names two staff without a name.
    QFile file(ServiceDouble::defaultDataDir() + QStringLiteral("/fixtures/memberList.json"));
    // The normal reply is loaded and only its staff list is replaced, so the rest stays in the
    // form the members page reads.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DJson list = DJson::parse(file.readAll().toStdString());
    // Id 15 has an empty name and id 16 has no name key at all. Both must be treated alike.
    list["data"]["staffs"] = DJson::parse(R"([{"id": 15, "name": ""}, {"id": 16}])");
    for (int staffId : {15, 16}) {
        SCOPED_TRACE(staffId);
        service->script("memberList", withEntry(list));
        // The members controller must hold the changed staff before the page is opened, because
        // the page takes its staff from there.
        registry().find<MembersController>()->loadData();
        waitIdle("memberList");
        // The temporary byte array lives until the end of this whole statement, so the pointer
        // stays valid while open() runs.
        DynamicsPage* page = open(QStringLiteral(R"({"id": 1001, "staff_id": %1})").arg(staffId).toUtf8().constData());
        EXPECT_EQ(page->staffSelect()->shownText(), QStringLiteral("跟进人"));
        type(page, QStringLiteral("电话回访"));
        submit(page);
        // Being in the list is what counts, not having a name: unlike the unknown id 99 above,
        // which is sent as null, 15 and 16 are sent as they are.
        EXPECT_EQ(lastParam("followUpAdd")["staff_id"], staffId);
        delete page;
        settle();
    }
}

TEST_F(DynamicsPageTest, ASuccessClearsTheTextReloadsTheTimelineAndTheMembersList) {
    DynamicsPage* page = open(R"({"id": 1002})");
    EXPECT_EQ(contents(page).size(), 3);
    EXPECT_EQ(edit(page)->placeholderText(), QStringLiteral("填写沟通记录"));
    EXPECT_EQ(page->submitButton()->boxRect().size(), QSize(su::wi(100), su::hi(30)));
    screenshot::save(host, QStringLiteral("member_info_tab0_dynamics"));

    // Counted after the page has opened, so that only the reload set off by the submission is
    // measured.
    const int lists = sent("memberList");
    type(page, QStringLiteral("家长确认下周三试听"));
    submit(page);
    EXPECT_TRUE(edit(page)->text().isEmpty());
    // The field is already empty when submit() returns, but the new tiles may be made a little
    // later, so the fourth one is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return contents(page).size() == 4; }, 5000));
    // The timeline puts the newest record first.
    EXPECT_EQ(contents(page).first(), QStringLiteral("家长确认下周三试听"));
    EXPECT_EQ(sent("memberList"), lists + 1);
}

TEST_F(DynamicsPageTest, AnErrorKeepsTheTextAnEmptyFieldSendsNothingAndThirtyCharactersAreKept) {
    DynamicsPage* page = open(R"({"id": 1001})");
    // The untouched field is submitted first, so the count of 1 further down belongs to the spaces
    // alone.
    submit(page);
    EXPECT_EQ(sent("followUpAdd"), 0);

    service->script("followUpAdd", refusal());
    // Emptiness is judged on the raw text: two spaces are not trimmed away and do go out. The
    // refusal then leaves them in the field and shows no toast.
    type(page, QStringLiteral("  "));
    submit(page);
    EXPECT_EQ(sent("followUpAdd"), 1) << "spaces are sent";
    EXPECT_EQ(edit(page)->text(), QStringLiteral("  "));
    EXPECT_TRUE(toastTexts().isEmpty());

    // One character more than the field takes: of 31 only the first 30 stay.
    type(page, QString(31, QLatin1Char('a')));
    EXPECT_EQ(edit(page)->text(), QString(30, QLatin1Char('a')));
}

TEST_F(DynamicsPageTest, TheMembersControllerIsLookedUpWhenTheReplyComes) {
    DynamicsPage* page = open(R"({"id": 1001})");
    // The controller the page was opened with is gone from here on. A page that had kept a pointer
    // to it would reload through a deleted object, so the lookup has to happen when the reply
    // arrives.
    registry().remove<MembersController>();
    auto* fresh = registry().put<MembersController>();
    // The new controller loads the members list on its own. That load must be over before the
    // count is taken, or it would be mixed up with the reload after the submission.
    waitIdle("memberList");
    const int lists = sent("memberList");
    type(page, QStringLiteral("回访"));
    submit(page);
    EXPECT_EQ(registry().find<MembersController>(), fresh);
    EXPECT_EQ(sent("memberList"), lists + 1);
}

TEST_F(DynamicsPageTest, TheInputLineAndTheTimelineFollowAChangeOfTheScreenUnits) {
    DynamicsPage* page = open(R"({"id": 1002})");
    // Half of 1920 x 1080 in both directions, so the 100 x 30 button becomes 50 x 15.
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    EXPECT_EQ(page->submitButton()->boxRect().size(), QSize(50, 15));
    EXPECT_EQ(page->input()->height(), 15);
    EXPECT_EQ(contents(page).size(), 3) << "the timeline is made again";
    // Sending once more shows that the input line and its button are still connected after the
    // change of size.
    type(page, QStringLiteral("回访"));
    submit(page);
    EXPECT_EQ(lastParam("followUpAdd")["content"], "回访") << "the button still sends";
}

TEST_F(DynamicsPageTest, TheStaffFieldFollowsAChangeOfTheWindowSizeKeepingThePick) {
    DynamicsPage* page = open(R"({"id": 1001})");
    MembersSelectPop* staff = page->staffSelect();
    // The first staff entry is picked below, so the list must hold at least one.
    ASSERT_GE(staff->args().itemCount, 1);
    const QString picked = staff->args().itemText(0);
    tapOn(staff);
    ASSERT_TRUE(staff->menuList());
    // The row's rectangle is in the viewport's coordinates, so the click goes to the viewport and
    // not to the list around it.
    QTest::mouseClick(staff->menuList()->viewport(), Qt::LeftButton, {}, staff->menuList()->rowRect(0).center());
    settle();
    ASSERT_EQ(staff->shownText(), picked);
    EXPECT_EQ(staff->width(), 100);

    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    EXPECT_EQ(staff->width(), 50);
    EXPECT_EQ(staff->shownText(), picked) << "the pick stays";
    // Going back up as well shows that the width is worked out from the design value, 100 to 50 to
    // 100, and that the pick outlives both changes.
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
    settle();
    EXPECT_EQ(staff->width(), 100);
    EXPECT_EQ(staff->shownText(), picked);
}

TEST_F(DynamicsPageTest, NoRecordsShowOnlyTheInputLine) {
    // An empty list leaves the page without a timeline widget, so timeline() is null and not
    // merely childless.
    service->script("followUpGet", withEntry(DJson{{"data", DJson::array()}}));
    DynamicsPage* page = open(R"({"id": 1001})");
    EXPECT_FALSE(page->timeline());
    EXPECT_TRUE(page->input()->isVisible());
}

TEST_F(DynamicsPageTest, WhatStaffWroteShowsAsItIsStored) {
    for (const QString& text : kMarkupLikeTexts) {
        SCOPED_TRACE(text.toStdString());
        // The same text fills all four fields, so one pass covers each label of the tile.
        const DJson record{{"type", text.toStdString()}, {"name", text.toStdString()},
                           {"content", text.toStdString()}, {"update_time", text.toStdString()}};
        service->script("followUpGet", withEntry(DJson{{"data", DJson::array({record})}}));
        DynamicsPage* page = open(R"({"id": 1001})");
        ASSERT_TRUE(page->timeline());
        const QList<DynamicsTile*> tiles = page->timeline()->findChildren<DynamicsTile*>();
        ASSERT_EQ(tiles.size(), 1);
        EXPECT_EQ(shownText(tiles[0]->contentLabel()), text);
        EXPECT_EQ(shownText(tiles[0]->nameLabel()), QStringLiteral("跟进人：") + text);
        EXPECT_EQ(shownText(tiles[0]->timeLabel()), text);
        // The record's type is shown between brackets and is looked for among all the page's
        // texts.
        EXPECT_TRUE(shownTexts(page).contains(QStringLiteral("【") + text + QStringLiteral("】")));
        delete page;
        settle();
    }
}

}  // namespace
