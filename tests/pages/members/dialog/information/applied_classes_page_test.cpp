/*
 * Checks a member's enrolment table at two levels: the texts and state derived from one
 * enrolment's JSON, and the whole page with its rows. The page tests open the page against the
 * service double, then read the rows back through their labels, colours and link areas. A tap on a
 * row's link returns through the callback given at construction and is kept by the fixture.
 * Replies must be scripted before the page opens, because opening it sends the request.
 */
#include "common/widget/no_data_widget.h"
#include "common/widget/tap_area.h"
#include "common/widget/underline_text.h"
#include "pages/members/dialog/information/applied_classes/applied_class_texts.h"
#include "pages/members/dialog/information/applied_classes/applied_classes_page.h"
#include "common/widget/elided_label.h"
#include "pages/members/dialog/information/record_table.h"
#include "common/widget/trial_badge.h"
#include "support/screenshot.h"
#include "tab_fixture.h"

#include <QLabel>

namespace {

using model::applied_classes_model::AppliedClassesModel;
using State = AppliedClassTexts::State;

TEST(AppliedClassTexts, StateAndCountsFollowTypeAndScheduleNumbers) {
    struct Case {
        const char* json;
        State state;
        QString stateText;
        QString scheduleNo;
        QString signNo;
    };
    // A refund outranks the counts: 退费 with 8 lessons reads as refunded, not scheduled. The match
    // is exact, so the same word with a trailing space falls back to its count of 2 and reads as
    // scheduled. Zero and absent counts both show as "--".
    const Case cases[] = {
        {R"({"schedule_no": 0, "sign_no": 0})", State::unscheduled, QStringLiteral("未排课"), QStringLiteral("--"),
         QStringLiteral("--")},
        {R"({})", State::unscheduled, QStringLiteral("未排课"), QStringLiteral("--"), QStringLiteral("--")},
        {R"({"schedule_no": 3, "sign_no": 1})", State::scheduled, QStringLiteral("已排课"), QStringLiteral("3"),
         QStringLiteral("1")},
        {R"({"type": "退费", "schedule_no": 8, "sign_no": 8})", State::refunded, QStringLiteral("已退费"),
         QStringLiteral("8"), QStringLiteral("8")},
        {R"({"type": "退费 ", "schedule_no": 2})", State::scheduled, QStringLiteral("已排课"), QStringLiteral("2"),
         QStringLiteral("--")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const AppliedClassTexts t = AppliedClassTexts::of(AppliedClassesModel::fromJson(DJson::parse(c.json)));
        EXPECT_EQ(t.state, c.state);
        EXPECT_EQ(t.stateText(), c.stateText);
        EXPECT_EQ(t.scheduleNo, c.scheduleNo);
        EXPECT_EQ(t.signNo, c.signNo);
        EXPECT_EQ(t.payTime, QStringLiteral("--"));
    }
}

class AppliedClassesPageTest : public TabTest {
protected:
    AppliedClassesPage* open() {
        // Compares with the count so far, so that a second open() in one test waits for its own
        // request and not an earlier one.
        const int before = sent("memberEnrollList");
        auto* page = show(new AppliedClassesPage(BoundController<AppliedClassesController>::fresh(), member(R"({"id": 1001, "name": "李思源"})"),
                                                 [this](const AppliedClassesPage::Enrolment& e,
                                                        const AppliedClassesPage::Member& m) { taps.append({e, m}); }));
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberEnrollList") > before; }, 5000));
        waitIdle("memberEnrollList");
        return page;
    }
    // The position in this list serves as the cell index, here and in colorOf, so both rely on the
    // labels being found in column order.
    static QStringList cellTexts(QWidget* row) {
        QStringList out;
        for (ElidedLabel* l : row->findChildren<ElidedLabel*>()) out.append(l->fullText());
        return out;
    }
    static QColor colorOf(QWidget* row, int cell) {
        return row->findChildren<ElidedLabel*>().at(cell)->palette().color(QPalette::WindowText);
    }
    QList<QPair<AppliedClassesPage::Enrolment, AppliedClassesPage::Member>> taps;
};

TEST_F(AppliedClassesPageTest, RowsShowTheEnrolmentsAndTheLinkSchedulesAllButARefundedOne) {
    AppliedClassesPage* page = open();
    EXPECT_EQ(lastParam("memberEnrollList"), DJson::parse(R"({"id": 1001})"));
    const auto rows = page->table()->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(page->table()->emptyView()->isVisible());
    EXPECT_EQ(cellTexts(rows[0]), (QStringList{QStringLiteral("2024-09-02 10:12:00"), QStringLiteral("五年级英语同步精讲"),
                                               QStringLiteral("已排课"), QStringLiteral("2024-09-02"),
                                               QStringLiteral("2025-06-30"), QStringLiteral("4"), QStringLiteral("15")}))
        << "the lessons the double holds for the enrolment";
    // Skips payment time and class name; what is left starts at the state, with the two lesson
    // counts last.
    EXPECT_EQ(cellTexts(rows[1]).mid(2), (QStringList{QStringLiteral("未排课"), QStringLiteral("2025-02-20"),
                                                      QStringLiteral("2025-03-20"), QStringLiteral("--"),
                                                      QStringLiteral("--")}));
    EXPECT_EQ(colorOf(rows[1], 2), QColor::fromRgba(0xFFFF3657));
    EXPECT_TRUE(rows[1]->findChild<TrialBadge*>());
    EXPECT_FALSE(rows[0]->findChild<TrialBadge*>());
    EXPECT_EQ(cellTexts(rows[2])[2], QStringLiteral("已退费"));
    EXPECT_EQ(cellTexts(rows[2])[5], QStringLiteral("8"));
    // The refunded row is faded, alpha 48 of 255, while an ordinary row stays opaque.
    EXPECT_EQ(colorOf(rows[2], 0).alpha(), 48);
    EXPECT_EQ(colorOf(rows[0], 0).alpha(), 255);
    screenshot::save(host, QStringLiteral("member_info_tab1_applied_classes"));

    // The inert link is tapped first, so the single tap counted below can come only from the
    // second row.
    tapOn(rows[2]->findChild<TapArea*>(QStringLiteral("rowLink")));
    EXPECT_TRUE(taps.isEmpty()) << "a refunded row's link is inert";
    tapOn(rows[1]->findChild<TapArea*>(QStringLiteral("rowLink")));
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(taps[0].first->id, 5002);
    EXPECT_EQ(taps[0].second->id, 1001);
}

TEST_F(AppliedClassesPageTest, AnErrorReplyOrNoEnrolmentsShowTheEmptyView) {
    // A refusal and a successful reply with an empty array must look the same to the user.
    for (ServiceDouble::Scripted reply : {refusal(), withEntry(DJson{{"data", DJson::array()}})}) {
        service->script("memberEnrollList", reply);
        AppliedClassesPage* page = open();
        EXPECT_TRUE(page->table()->rows().isEmpty());
        ASSERT_TRUE(page->table()->emptyView()->isVisible());
        EXPECT_EQ(page->table()->emptyView()->label()->text(), QStringLiteral("暂无信息"));
        // Removed here so that the next reply is met by a new page.
        delete page;
    }
}

}  // namespace
