/*
 * Drives the join panel inside a whole home window, from the members page to the double teacher
 * page. The panel is opened through the dialog manager with callbacks that count or record, so
 * each test can tell which way out was taken. Taps go to the panel's own widgets, and the effects
 * are read from its controller, the registry, the manager's open entries and the requests the
 * service received. The tests cover choosing a class, confirming, closing, and leaving to create a
 * class.
 */
#include "common/widget/asset_image.h"
#include "common/widget/button_submit.h"
#include "common/widget/tap_area.h"
#include "pages/double_teacher_class/double_teacher_class_controller.h"
#include "pages/double_teacher_class/home_window_fixture.h"
#include "pages/members/dialog/dt_join_class/dt_join_class_dialog.h"
#include "common/widget/elided_label.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/members_page_style.h"
#include "pages/members/members_table_row.h"
#include "support/screenshot.h"

#include <QLabel>

namespace {

const QString kTicked = QStringLiteral("assets/images/textbook_selected.png");
const QString kUnticked = QStringLiteral("assets/images/textbook_unselected.png");

// The join panel opened over the members page, as its opener opens it.
class DtJoinClassDialogTest : public HomeWindowTest {
protected:
    // Shows the members page first, so it also serves to come back from another page. Gives null
    // when either the page or the panel does not appear, and callers must check before use.
    DtJoinClassDialog* openOverMembers() {
        members = showMembers();
        if (!members) return nullptr;
        MemberDialogManager::instance().showDTJoinClassesDialog(nullptr, nullptr, [this] { ++backs; }, [this] { ++scrims; },
            [this](bool ok, const QString& message) { results.append({ok, message}); });
        settle();
        return shownDialog<DtJoinClassDialog>();
    }
    // The texts of a class line, as read on screen from left to right, top to bottom.
    static QStringList lineTexts(QWidget* line) {
        // The order is that of the child widgets, not of their positions, so a line has to create
        // its labels in reading order for the comparison to hold.
        QStringList out;
        for (QLabel* label : line->findChildren<QLabel*>()) {
            // An elided label may draw a shortened text, so its full text is compared and the
            // result does not depend on the width.
            auto* elided = qobject_cast<ElidedLabel*>(label);
            out.append(elided ? elided->fullText() : label->text());
        }
        return out;
    }
    // A mark is an image, so its asset path tells whether the line is ticked.
    static QStringList marks(DtJoinClassDialog* dialog) {
        QStringList out;
        for (int i = 0; i < dialog->classLines().size(); ++i) out.append(dialog->choiceMark(i)->asset());
        return out;
    }
    // Taps are sent in the host view's coordinates, so the point, 40 pixels in from the page
    // area's left edge, is mapped there.
    QPoint scrimPoint() const {
        QWidget* area = page->pageArea();
        return area->mapTo(host.view.get(), QPoint(40, area->height() / 2));
    }

    // Turns null by itself when the page is destroyed, which is how a test sees that the members
    // page gave way.
    QPointer<MembersPage> members;
    int backs = 0;
    int scrims = 0;
    QList<std::pair<bool, QString>> results;
};

TEST_F(DtJoinClassDialogTest, TheFirstClassIsChosenAtOpeningAndATapOnTheSecondMovesTheMark) {
    show();
    DtJoinClassDialog* dialog = openOverMembers();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->barTitle()->text(), QStringLiteral("加入班级"));
    ASSERT_EQ(dialog->classLines().size(), 2);
    EXPECT_EQ(lineTexts(dialog->classLines()[0]),
              (QStringList{QStringLiteral("测试暑假0班"), QStringLiteral("七数培 暑期"), QStringLiteral("学员数：8"),
                           QStringLiteral("讲师：周明远"), QStringLiteral("创建于 2025-07-07")}));
    EXPECT_EQ(lineTexts(dialog->classLines()[1])[0], QStringLiteral("测试暑假1班"));
    EXPECT_EQ(marks(dialog), (QStringList{kTicked, kUnticked}));
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("确认"));
    // The sentence is split over two labels, plain text first and then the link's own, and is
    // joined here to be compared as a whole.
    const QString createLine = dialog->createLink()->parentWidget()->findChildren<QLabel*>().first()->text() +
                               dialog->createLink()->findChild<QLabel*>()->text();
    EXPECT_EQ(createLine, QStringLiteral("没有想要加入的班级？去创建"));
    EXPECT_EQ(dialog->width(), 410);
    EXPECT_EQ(dialog->height(), page->pageArea()->height()) << "the panel fills the page area's height";
    screenshot::save(host.view.get(), QStringLiteral("dt_join_class_dialog"));

    tapOn(dialog->classLines()[1]);
    EXPECT_EQ(dialog->controller()->selectedIndex(), 1);
    EXPECT_EQ(marks(dialog), (QStringList{kUnticked, kTicked}));
    // Taps the label with the creation date, not the line itself, so the label must let the tap
    // through to its line.
    tapOn(dialog->classLines()[0]->findChildren<QLabel*>().last());
    EXPECT_EQ(marks(dialog), (QStringList{kTicked, kUnticked})) << "a tap anywhere on a line chooses it";
}

TEST_F(DtJoinClassDialogTest, ConfirmReportsTheJoinAtOnceWithoutAServiceCallAndLeavesClosingToTheOpener) {
    show();
    DtJoinClassDialog* dialog = openOverMembers();
    ASSERT_TRUE(dialog);
    tapOn(dialog->classLines()[1]);
    // Taken after opening, so requests made while the page and panel came up do not count against
    // the confirm.
    const int before = requestCount();
    tapOn(dialog->confirmButton());
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results[0].first);
    EXPECT_EQ(results[0].second, QString());
    // Gives a request started late the time to show up; without it the count could be compared too
    // early.
    QTest::qWait(50);
    EXPECT_EQ(requestCount(), before) << "nothing is sent";
    // The join has been reported and the panel is still there with neither closing callback run:
    // taking it away is up to whoever opened it.
    EXPECT_EQ(shownDialog<DtJoinClassDialog>(), dialog);
    EXPECT_EQ(backs + scrims, 0);
}

TEST_F(DtJoinClassDialogTest, OpeningClosesEveryMemberDialogAndBackOrScrimCloseItWithTheirCallback) {
    show();
    members = showMembers();
    ASSERT_TRUE(members);
    // Opens the information panel by the usual tap on a member's record cell, so there is a dialog
    // for the join panel to close.
    tapOn(members->rows().first()->cell(MembersStyle::kRecord));
    waitIdle();
    ASSERT_TRUE(shownDialog<MemberInfoDialog>());

    DtJoinClassDialog* dialog = openOverMembers();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(shownDialog<MemberInfoDialog>()) << "the information panel closed first";
    EXPECT_EQ(MemberDialogManager::instance().dialogEntries().keys(),
              QStringList{MemberDialog::dtJoinClassesTag});
    // A guarded pointer sees the controller's end without keeping it alive; a plain one could not
    // be tested after the panel has gone.
    QPointer<DtJoinClassDialogController> controller = dialog->controller();
    ASSERT_EQ(registry().find<DtJoinClassDialogController>(), controller.data());

    tapOn(dialog->backArrow());
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(shownDialog<DtJoinClassDialog>());
    settle();  // the controller goes after the panel that let go of it
    EXPECT_FALSE(controller) << "the panel's controller goes with it";
    EXPECT_FALSE(registry().isRegistered<DtJoinClassDialogController>());

    ASSERT_TRUE(openOverMembers());
    tapAt(scrimPoint());
    // The earlier tap on the arrow left backs at 1. It stays there while scrims becomes 1, so each
    // way out runs its own callback and not the other's.
    EXPECT_EQ(scrims, 1);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(shownDialog<DtJoinClassDialog>());
    EXPECT_TRUE(MemberDialogManager::instance().dialogEntries().isEmpty());
    EXPECT_TRUE(results.isEmpty());
}

TEST_F(DtJoinClassDialogTest, ToCreateShowsTheDoubleTeacherPageAndLoadsTheClassesOncePerRun) {
    show();
    // The position is compared several times below, and a negative one would mean the home window
    // has no such page.
    ASSERT_GE(doubleTeacherPosition(), 0);
    DtJoinClassDialog* dialog = openOverMembers();
    ASSERT_TRUE(dialog);
    tapOn(dialog->createLink());
    EXPECT_FALSE(shownDialog<DtJoinClassDialog>());
    EXPECT_TRUE(MemberDialogManager::instance().dialogEntries().isEmpty());
    EXPECT_FALSE(members) << "the members page gave way";
    EXPECT_EQ(shownPosition(), doubleTeacherPosition());
    EXPECT_EQ(home->currentIndex(), doubleTeacherPosition());
    EXPECT_EQ(backs + scrims + int(results.size()), 0) << "no callback of the closed panel runs";
    auto* classes = registry().find<DoubleTeacherClassController>();
    ASSERT_TRUE(classes);
    waitIdle();
    const auto asked = service->requestsFor("astClassList");
    // The size is asserted before the first request is read, and it also shows that arriving on
    // the page loads the list once, not twice.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].param, DJson::parse(R"({"create_time": 1})"));
    // The list starts with an entry that has nothing but a subject, so the first class from the
    // service is at index 1 and two classes make a size of 3.
    ASSERT_EQ(classes->classList.size(), 3);
    EXPECT_EQ(classes->classList[0], Json::parse(R"({"subject": "新建班级"})"));
    EXPECT_EQ(classes->classList[1].value("class_name", ""), "七数培暑期一班");

    // Back to the members page and the same way again: the kept list is not loaded again.
    dialog = openOverMembers();
    ASSERT_TRUE(dialog);
    tapOn(dialog->createLink());
    waitIdle();
    EXPECT_EQ(shownPosition(), doubleTeacherPosition());
    // The same controller is still registered after the detour, which is why its list is kept and
    // the request count stays at 1.
    EXPECT_EQ(registry().find<DoubleTeacherClassController>(), classes);
    EXPECT_EQ(service->requestsFor("astClassList").size(), 1);
    EXPECT_EQ(classes->classList.size(), 3);
}

TEST_F(DtJoinClassDialogTest, WithoutClassesTheButtonReadsCreateClassAndLeadsToTheClassPage) {
    show();
    DtJoinClassDialog* dialog = openOverMembers();
    ASSERT_TRUE(dialog);
    // Empties the list on the controller directly; the panel follows it once settled, dropping its
    // lines and changing the button's text.
    dialog->controller()->classList.clear();
    settle();
    EXPECT_TRUE(dialog->classLines().isEmpty());
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("创建班级"));
    tapOn(dialog->confirmButton());
    // The same button no longer reports a join: with no class to choose it takes the way of the
    // create link.
    EXPECT_TRUE(results.isEmpty()) << "nothing was joined";
    EXPECT_FALSE(shownDialog<DtJoinClassDialog>());
    EXPECT_EQ(shownPosition(), doubleTeacherPosition());
    EXPECT_TRUE(registry().isRegistered<DoubleTeacherClassController>());
}

}  // namespace
