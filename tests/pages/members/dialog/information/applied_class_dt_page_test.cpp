/*
 * Checks the double teacher tab of the member information on its own, without a home window around
 * it. The page is built with a fresh controller, a member and one callback, and its two sample
 * rows each carry a link: one to see the class, one to join. Tests tap the links and then look at
 * the callback's record, the open member dialogs and the number of service requests. The page
 * needs no answer from the service to show its rows.
 */
#include "common/widget/tap_area.h"
#include "common/widget/underline_text.h"
#include "pages/members/dialog/information/applied_classes_double_teacher/applied_class_dt_page.h"
#include "common/widget/elided_label.h"
#include "pages/members/dialog/information/record_table.h"
#include "common/widget/trial_badge.h"
#include "support/screenshot.h"
#include "tab_fixture.h"

namespace {

class AppliedClassDtPageTest : public TabTest {
protected:
    static QStringList cellTexts(QWidget* row) {
        QStringList out;
        for (ElidedLabel* l : row->findChildren<ElidedLabel*>()) out.append(l->fullText());
        return out;
    }
    // The link is found by object name, so renaming it in the page breaks every tap here.
    static TapArea* link(QWidget* row) { return row->findChild<TapArea*>(QStringLiteral("rowLink")); }
    static QString linkText(QWidget* row) { return link(row)->findChild<UnderlineText*>()->text(); }
};

TEST_F(AppliedClassDtPageTest, TheSampleRowsOfferToSeeOrJoinAClass) {
    QList<qint64> joined;
    // A member without an id would be recorded as 0, so the 1001 expected later proves that the
    // page passed on the very member it was given.
    auto* page = show(new AppliedClassDtPage(
        BoundController<AppliedClassDtController>::fresh(), member(R"({"id": 1001})"), [&](const AppliedClassDtPage::Member& m) { joined.append(m->id.value_or(0)); }));
    const auto rows = page->table()->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(cellTexts(rows[0]), (QStringList{QStringLiteral("2027-8-9"), QStringLiteral("测试七数培"),
                                               QStringLiteral("暑假一班（2/10）")}));
    EXPECT_TRUE(rows[0]->findChild<TrialBadge*>());
    EXPECT_EQ(linkText(rows[0]), QStringLiteral("查看班级"));
    EXPECT_EQ(cellTexts(rows[1])[2], QStringLiteral("未分班"));
    // The label at index 2 is the one read as "未分班" just above. The colour is written as ARGB,
    // with a leading FF for full opacity.
    EXPECT_EQ(rows[1]->findChildren<ElidedLabel*>().at(2)->palette().color(QPalette::WindowText),
              QColor::fromRgba(0xFFFF3657));
    EXPECT_FALSE(rows[1]->findChild<TrialBadge*>());
    EXPECT_EQ(linkText(rows[1]), QStringLiteral("加入班级"));
    screenshot::save(host, QStringLiteral("member_info_tab3_double_teacher"));

    // "加入班级" only hands the member to the opener: the tab opens no dialog
    // and asks the service nothing.
    const qsizetype requests = service->requests().size();
    tapOn(link(rows[1]));
    EXPECT_EQ(joined, QList<qint64>{1001});
    EXPECT_TRUE(MemberDialogManager::instance().dialogEntries().isEmpty());
    settle();
    EXPECT_EQ(service->requests().size(), requests);

    // "查看班级" leaves the member dialogs: here one open beside the tab.
    auto* beside = new QWidget(root.get());
    // Gives the join panel an area of its own beside the tab, so it does not cover the link tapped
    // next.
    beside->setGeometry(1400, 100, 480, 800);
    beside->show();
    MemberDialogManager::instance().showDTJoinClassesDialog(nullptr, beside, {}, {}, {});
    // Confirms that a dialog is really open first; otherwise the empty list after the tap would
    // prove nothing.
    ASSERT_EQ(MemberDialogManager::instance().dialogEntries().size(), 1);
    tapOn(link(rows[0]));
    EXPECT_TRUE(MemberDialogManager::instance().dialogEntries().isEmpty());
    // Still 1 from the earlier tap: seeing a class does not run the join callback.
    EXPECT_EQ(joined.size(), 1);
    EXPECT_EQ(sent("memberEnrollList") + sent("memberOrderList") + sent("followUpGet") + sent("astClassList"), 0)
        << "no service call without a home window to switch";
}

TEST_F(AppliedClassDtPageTest, WithoutCallbacksTheLinksDoNothing) {
    auto* page = show(new AppliedClassDtPage(BoundController<AppliedClassDtController>::fresh(), member(R"({"id": 1001})"), {}));
    const qsizetype requests = service->requests().size();
    // Both links are tapped. The join link meets an empty callback and must do nothing, and the
    // other finds no dialog to close.
    for (QWidget* row : page->table()->rows()) tapOn(link(row));
    settle();
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(MemberDialogManager::instance().dialogEntries().isEmpty()) << "no dialog opens";
    EXPECT_EQ(service->requests().size(), requests) << "nothing is sent";
    // The taps leave the page's own controller registered, so the tab goes on working.
    EXPECT_EQ(registry().find<AppliedClassDtController>(), page->controller());
}

}  // namespace
