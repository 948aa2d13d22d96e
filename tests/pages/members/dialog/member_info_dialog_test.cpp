/*
 * Opens the member panel through the dialog stack, taps through it like a user and compares what
 * its widgets show and what it reports back. A test gets its dialog from open(), which returns
 * only after the layout has settled, and reads titles, tags, facts and tabs from it directly. The
 * two callbacks given to the stack append to the fixture's lists, so pressing a button is proved
 * by what arrives there. Those lists outlive a dialog, and a test that opens several has to
 * account for earlier entries.
 */
#include "common/widget/button_submit.h"
#include "common/widget/highlight_text.h"
#include "common/widget/tap_area.h"
#include "common/widget/underline_text.h"
#include "dialog_fixture.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/dialog/member_info_tab_bar.h"
#include "pages/members/provider/member_tag.h"
#include "support/screenshot.h"

#include "support/shown_text.h"

#include <QDate>
#include <QPointer>
#include <QLabel>

namespace {

using model::members::Members;
using Member = MemberInfoDialog::Member;

// Builds a new object on each call, so a test that checks which member was handed over has to keep
// the one it opened with.
Member member(const Json& json) { return std::make_shared<Members>(Members::fromJson(json)); }

// Has a value for each fact the panel lists, so no dash may appear for it. The expected texts of
// the first test derive from here, for example intend 高 becomes the tag 高意向.
Member wangXiaoming() {
    return member(Json::parse(R"({"id": 31, "name": "王小明", "mobile": "13800001111", "gender": "男",
        "intend": "高", "grade_name": "三年级", "school": "实验小学", "staff_name": "李老师",
        "source": "地推", "note": "周末上课", "birthday": "2016-05-04"})"));
}

class MemberInfoDialogTest : public DialogTest {
protected:
    // An empty tabIndex leaves the choice of tab to the dialog, which is then expected to start on
    // tab 0. The lookup comes after settle(), so the geometry read by the tests is final.
    MemberInfoDialog* open(const Member& shown, std::optional<int> tabIndex = std::nullopt,
                           MemberInfoDialogOptions options = {}) {
        stack().showMemberInfoDialog(nullptr, nullptr, shown, [this](const Member& m, int tab) { applied.append({m, tab}); },
            [this](const Member& m) { edited.append(m); }, tabIndex, std::move(options));
        settle();
        return this->shown<MemberInfoDialog>();
    }
    // titleRect() is relative to the bar's content, hence the mapping to the root, where the tap
    // is made.
    void tapTab(MemberInfoDialog* dialog, int index) {
        MemberInfoTabBar* bar = dialog->tabBar();
        tapAt(bar->content()->mapTo(root.get(), bar->titleRect(index).center()));
        settle();
    }

    // Holds the member and the tab of each press on the apply button, oldest first. open() does
    // not empty it.
    QList<std::pair<Member, int>> applied;
    QList<Member> edited;
};

TEST_F(MemberInfoDialogTest, ShowsTheMembersHeadAndFactsInAPanelFillingTheRightOfThePage) {
    const Member shown = wangXiaoming();
    MemberInfoDialog* dialog = open(shown);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->barTitle()->text(), QStringLiteral("王小明"));
    EXPECT_EQ(dialog->headName()->text(), QStringLiteral("王小明"));
    EXPECT_EQ(static_cast<MemberTag*>(dialog->genderTag())->text(), QStringLiteral("男"));
    EXPECT_EQ(static_cast<MemberTag*>(dialog->intendTag())->text(), QStringLiteral("高意向"));
    EXPECT_EQ(dialog->editLink()->text(), QStringLiteral("修改信息"));
    EXPECT_EQ(dialog->applyButton()->text(), QStringLiteral("报课"));
    EXPECT_EQ(dialog->applyButton()->boxRect().size(), QSize(100, 30));

    QStringList facts;
    for (QLabel* label : dialog->factLabels()) facts.append(label->text());
    // The age is the plain difference of calendar years, whether or not the birthday has passed:
    // born in May 2016, the member is 9 throughout 2025. Taking today's year keeps the expectation
    // right as time goes on.
    const QString age = QString::number(QDate::currentDate().year() - 2016);
    EXPECT_EQ(facts, (QStringList{QStringLiteral("年龄：") + age, QStringLiteral("电话：13800001111"),
                                  QStringLiteral("年级：三年级"), QStringLiteral("学校：实验小学"),
                                  QStringLiteral("督导：李老师"), QStringLiteral("来源：地推")}));
    EXPECT_EQ(dialog->noteText()->shownText(), QStringLiteral("备注：周末上课"));

    // The panel has a fixed width and is docked to the right edge of the page area, over its full
    // height.
    const QRect box = boxOf(dialog);
    EXPECT_EQ(box.width(), 1270);
    EXPECT_EQ(box.right(), boxOf(area).right());
    EXPECT_EQ(box.top(), boxOf(area).top());
    EXPECT_EQ(box.height(), area->height());
    screenshot::save(root.get(), QStringLiteral("member_info_dialog"));
}

TEST_F(MemberInfoDialogTest, MissingValuesShowADashAndANamelessMemberIsCalledMemberInformation) {
    struct Case {
        const char* json;
        QString bar;
        QString age;
        QString school;
        QString gender;
    };
    // The cases cover a value that is absent, one that is empty and one that cannot be read. A
    // gender that is absent or 未知 is expected to show as 女, the same as a stored 女.
    const QList<Case> cases{
        {R"({"id": 1, "birthday": "", "school": ""})", QStringLiteral("会员信息"), QStringLiteral("年龄：-"),
         QStringLiteral("学校：-"), QStringLiteral("女")},
        {R"({"id": 2, "name": "", "gender": "女"})", QStringLiteral("会员信息"), QStringLiteral("年龄：-"),
         QStringLiteral("学校：-"), QStringLiteral("女")},
        // A birthday that is no date shows no age instead of failing.
        {R"({"id": 3, "name": "赵六", "birthday": "不详", "gender": "未知", "school": "二中"})",
         QStringLiteral("赵六"), QStringLiteral("年龄：-"), QStringLiteral("学校：二中"), QStringLiteral("女")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        MemberInfoDialog* dialog = open(member(Json::parse(c.json)));
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->barTitle()->text(), c.bar);
        EXPECT_EQ(dialog->headName()->text(), c.bar);
        // The indexes follow the order of the facts in the first test: 0 is the age, 1 the phone
        // and 3 the school. No case gives a mobile or a note, so those two are dashes each time.
        EXPECT_EQ(dialog->factLabels().value(0)->text(), c.age);
        EXPECT_EQ(dialog->factLabels().value(3)->text(), c.school);
        EXPECT_EQ(dialog->factLabels().value(1)->text(), QStringLiteral("电话：-"));
        EXPECT_EQ(dialog->noteText()->shownText(), QStringLiteral("备注：-"));
        EXPECT_EQ(static_cast<MemberTag*>(dialog->genderTag())->text(), c.gender);
        // Without an intend value the tag takes up no room at all, rather than showing a dash.
        EXPECT_EQ(dialog->intendTag()->size(), QSize(0, 0));
    }
    // Each opening replaced the one before.
    EXPECT_EQ(shownEntries(), 1);
}

// A QLabel left to detect its format renders markup-like strings as rich text while text() still
// returns the raw string. That is why the comparison uses shownText() here.
TEST_F(MemberInfoDialogTest, TheMembersNameAndFactsShowAsTheyAreStored) {
    for (const QString& text : kMarkupLikeTexts) {
        SCOPED_TRACE(text.toStdString());
        const std::string t = text.toStdString();
        MemberInfoDialog* dialog = open(member(Json{{"id", 1}, {"name", t}, {"school", t}, {"grade_name", t}}));
        ASSERT_TRUE(dialog);
        EXPECT_EQ(shownText(dialog->barTitle()), text);
        EXPECT_EQ(shownText(dialog->headName()), text);
        EXPECT_EQ(shownText(dialog->factLabels().value(3)), QStringLiteral("学校：") + text);
    }
}

// The tab on show and the tab handed to the apply callback are separate. Opened on 4, the panel
// shows 4 but enrols with 0; only after a tap on 3 does it enrol with 3.
TEST_F(MemberInfoDialogTest, OpensOnTheGivenTabButEnrolsFromTheTabTappedLast) {
    struct Case {
        std::optional<int> tabIndex;
        int shown;
    };
    const QList<Case> cases{{std::nullopt, 0}, {4, 4}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each round leaves two entries behind, so without this the next round would find three
        // after its first press instead of one.
        applied.clear();
        const Member shown = wangXiaoming();
        MemberInfoDialog* dialog = open(shown, c.tabIndex);
        ASSERT_TRUE(dialog);
        MemberInfoTabBar* bar = dialog->tabBar();
        EXPECT_EQ(bar->titles(), (QStringList{QStringLiteral("跟进动态"), QStringLiteral("Brellin书房"),
                                              QStringLiteral("Brellin单词"), QStringLiteral("Brellin双师"),
                                              QStringLiteral("缴费记录")}));
        EXPECT_EQ(dialog->shownTab(), c.shown);
        EXPECT_EQ(bar->shown(), c.shown);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(bar->titleColor(i), QColor::fromRgba(i == c.shown ? 0xFF1D60FC : 0xFF222222)) << i;
        // The indicator is measured against the title itself, as titles differ in length and so in
        // width.
        EXPECT_EQ(bar->indicatorRect().left(), bar->titleRect(c.shown).left());
        EXPECT_EQ(bar->indicatorRect().width(), bar->titleRect(c.shown).width());
        EXPECT_EQ(bar->indicatorRect().height(), 2);
        const QStringList pages{QStringLiteral("DynamicsPage"), QStringLiteral("AppliedClassesPage"),
                                QStringLiteral("AppliedClassesWordPage"), QStringLiteral("AppliedClassDtPage"),
                                QStringLiteral("PayRecordsPage")};
        EXPECT_EQ(dialog->shownPage()->objectName(), pages[c.shown]);

        tapOn(dialog->applyButton());
        ASSERT_EQ(applied.size(), 1);
        EXPECT_EQ(applied[0].first, shown);
        EXPECT_EQ(applied[0].second, 0);

        tapTab(dialog, 3);
        EXPECT_EQ(dialog->shownTab(), 3);
        EXPECT_EQ(dialog->currentTab(), 3);
        EXPECT_EQ(bar->titleColor(3), QColor::fromRgba(0xFF1D60FC));
        // No case opens on 3, so the title lit at the start always turns dark here. The condition
        // matters only if such a case is added.
        EXPECT_EQ(bar->titleColor(c.shown), QColor::fromRgba(c.shown == 3 ? 0xFF1D60FC : 0xFF222222));
        tapOn(dialog->applyButton());
        ASSERT_EQ(applied.size(), 2);
        EXPECT_EQ(applied[1].second, 3);
    }
}

TEST_F(MemberInfoDialogTest, ATabsPageIsMadeWhenItFirstShowsAndKeptUntilThePanelCloses) {
    MemberInfoDialog* dialog = open(wangXiaoming(), 4);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->findChildren<QWidget*>(QStringLiteral("DynamicsPage")).isEmpty()) << "not shown yet";
    // A QPointer turns null when its widget is destroyed, which tells a page that is merely hidden
    // from one that is gone.
    QPointer<QWidget> payments = dialog->shownPage();
    tapTab(dialog, 0);
    EXPECT_EQ(dialog->shownPage()->objectName(), QStringLiteral("DynamicsPage"));
    QPointer<QWidget> dynamics = dialog->shownPage();
    tapTab(dialog, 4);
    // The same address shows that the page was kept while tab 0 was in front, not built anew.
    EXPECT_EQ(dialog->shownPage(), payments.data());
    tapTab(dialog, 0);
    EXPECT_EQ(dialog->shownPage(), dynamics.data());
    stack().dismissAllMemberDialog();
    settle();
    EXPECT_FALSE(payments);
    EXPECT_FALSE(dynamics);
}

TEST_F(MemberInfoDialogTest, EditHandsOverTheShownMemberAndLeavingCallsTheOpenersCallbackOnce) {
    int backs = 0;
    int scrims = 0;
    // The counters are captured by reference and must outlive both openings. Each opening gets its
    // own copy of the options, as open() takes them by value.
    const MemberInfoDialogOptions options{.onBackClick = [&] { ++backs; }, .onBackgroundClick = [&] { ++scrims; }};
    const Member shown = wangXiaoming();
    MemberInfoDialog* dialog = open(shown, 1, options);
    ASSERT_TRUE(dialog);
    tapOn(dialog->editLink());
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited[0], shown);
    // Editing neither enrols nor closes the panel, so the same dialog can still be left by its
    // arrow below.
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(shownEntries(), 1);

    tapOn(dialog->backArrow());
    settle();
    EXPECT_EQ(shownEntries(), 0);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(scrims, 0);

    // The arrow closed the first panel, so leaving by the scrim needs a second one.
    open(shown, 1, options);
    tapAt(scrimPoint());
    settle();
    EXPECT_EQ(shownEntries(), 0);
    // Each way out has its own callback: a tap on the scrim must not count as a back click as
    // well.
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(scrims, 1);
    EXPECT_FALSE(stack().dialogEntries().contains(MemberDialog::memberInfoDialogTag));
}

}  // namespace
