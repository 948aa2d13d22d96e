#pragma once
// Replies that come after the user moved on. For each action of the member
// dialogs, the staff page and the store page, the reply is held back in the
// service double while the user leaves the way a user does (the scrim, back,
// another dialog, the page taken down as the rail and a store switch do,
// another panel of the same page), then it comes. What the user opened
// stays open, nothing the user did not ask for opens, and the page shown
// shows what the service saved.

#include "common/widget/border_line_button.h"
#include "common/widget/button_submit.h"
#include "common/widget/custom_dialog.h"
#include "common/widget/input_text_field.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/members_select_pop.h"
#include "common/widget/overlay_layer.h"
#include "common/widget/tap_area.h"
#include "common/widget/underline_text.h"
#include "common/widget/custom_checkbox.h"
#include "pages/arrange_course/arrange_course_bottom_bar.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/arrange_course/arrange_course_page.h"
#include "pages/arrange_course/arrange_course_row.h"
#include "pages/arrange_course/arrange_course_style.h"
#include "pages/course_detail/course_detail_card.h"
#include "pages/course_detail/course_detail_dialog.h"
#include "pages/course_detail/course_detail_page.h"
#include "pages/course_detail/course_detail_print_dialog.h"
#include "pages/employees/employee_controller.h"
#include "pages/employees/employee_form.h"
#include "pages/employees/employee_row.h"
#include "pages/employees/employees_page.h"
#include "pages/employees/home_link.h"
#include "pages/employees/role_choice_box.h"
#include "pages/home/home_page_table.h"
#include "common/widget/calendar_month_view.h"
#include "common/widget/pop_field.h"
#include "common/widget/radio_select.h"
#include "pages/members/dialog/add_member_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/apply_classes_dialog.h"
#include "pages/members/dialog/apply_classes_dialog/validity_date_field.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_controller.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_page.h"
#include "pages/members/dialog/information/applied_classes_word/widget/qr_code_dialog.h"
#include "pages/members/dialog/information/applied_classes_word/widget/train_widget.h"
#include "pages/members/dialog/information/applied_classes_word/widget/word_plan_widget.h"
#include "pages/members/dialog/information/applied_classes_word/word_enrolment_card.h"
#include "pages/members/dialog/information/applied_classes_word/widget/add_train_dialog.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_dialog.h"
#include "pages/members/dialog/schedule_classes/schedule_lesson_row.h"
#include "common/widget/left_and_right_select_pop.h"
#include "pages/members/dialog/information/dynamics/dynamics_page.h"
#include "pages/members/dialog/information/pay_records/pay_record_card.h"
#include "pages/members/dialog/information/pay_records/pay_records_page.h"
#include "pages/members/dialog/member_info_dialog.h"
#include "pages/members/dialog/multiple_schedule_classes/multiple_schedule_classes_dialog.h"
#include "pages/members/dialog/member_info_tab_bar.h"
#include "pages/members/dialog/refund_dialog.h"
#include "pages/members/dialog/schedule_classes_word/edit_schedule_classes_word_dialog.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_dialog.h"
#include "common/widget/calendar_select_pop.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_chip.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_chip_wrap.h"
#include "pages/members/members_page.h"
#include "pages/members/members_page_style.h"
#include "pages/members/members_phase_row.h"
#include "pages/members/members_table_row.h"
#include "pages/members/provider/common_member_detail_show.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "pages/members/provider/member_result_toast.h"
#include "pages/store/add_lesson_preparation_account_dialog.h"
#include "pages/store/store_page.h"
#include "support/fake_host.h"
#include "support/page_test.h"
#include "core/state/router.h"
#include "my_app.h"
#include "pages/home/home_controller.h"
#include "pages/home/home_exit_dialog.h"
#include "pages/home/home_nav_rail.h"
#include "pages/home/home_page.h"
#include "pages/home/home_page_area.h"
#include "pages/home/home_store_selector.h"
#include "pages/home/home_top_bar.h"
#include "pages/home/home_print_entry.h"
#include "pages/home_print_list/dialog/print_list_custom_dialog.h"
#include "routes/app_pages.h"
#include "support/test_paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QRegularExpression>
#include <algorithm>
#include <set>

namespace late_replies {

using DJson = ServiceDouble::Json;

// How long a held reply waits in the double: far longer than the user's
// moves take, which the cases check by finding the call still out.
constexpr int kHeldMs = 3000;

enum class Way { scrim, back, anotherDialog, pageGone, anotherPanel, typedOn, reopened, railPage, storeSwitch, logout, windowClosed };

const char* nameOf(Way way) {
    switch (way) {
    case Way::scrim: return "scrim";
    case Way::back: return "back";
    case Way::anotherDialog: return "anotherDialog";
    case Way::pageGone: return "pageGone";
    case Way::anotherPanel: return "anotherPanel";
    case Way::typedOn: return "typedOn";
    case Way::reopened: return "reopened";
    case Way::railPage: return "railPage";
    case Way::storeSwitch: return "storeSwitch";
    case Way::logout: return "logout";
    case Way::windowClosed: return "windowClosed";
    }
    return "?";
}


// The texts of the toasts that show over `layer` while a test waits, each
// once, in the order they came.
struct ToastsSeen {
    QStringList texts;
    QList<QPointer<QWidget>> known;
    void note(OverlayLayer* layer) {
        if (!layer) return;
        for (OverlayEntryWidget* entry : layer->entries()) {
            if (entry->isRemoved()) continue;
            QString text;
            if (auto* toast = entry->findChild<MemberResultToast*>()) text = toast->text();
            else if (auto* toast = entry->findChild<CustomToast*>()) text = toast->text();
            else continue;
            if (std::any_of(known.begin(), known.end(), [&](const QPointer<QWidget>& w) { return w == entry; })) continue;
            known.append(entry);
            texts.append(text);
        }
    }
    // Waits `ms` in short steps, noting what shows.
    template <class Layer>
    void wait(int ms, Layer layer) {
        QElapsedTimer elapsed;
        elapsed.start();
        do {
            note(layer());
            QTest::qWait(10);
        } while (elapsed.elapsed() < ms);
        note(layer());
    }
    // Until `func` has answered and whatever it brings has run out.
    template <class Layer>
    void untilAnswered(const char* func, const QElapsedTimer& heldSince, Layer layer) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (agent().isInFlight(QString::fromUtf8(func)) && elapsed.elapsed() < 10000) wait(20, layer);
        wait(int(qMax<qint64>(0, kHeldMs - heldSince.elapsed())) + 100, layer);
        wait(int(MemberDialogManager::kResultToastDuration.count()) + 300, layer);
    }
};

// The staff panel's role menu opened and `role` picked in it.
template <class T>
void pickRole(T& t, EmployeesPage* page, const QString& role) {
    ASSERT_TRUE(page && page->form());
    RoleChoiceBox* box = page->form()->roleBox();
    t.tapOn(box);
    QMenu* menu = box->menu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    for (QAction* action : menu->actions())
        if (action->text() == role) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    t.settle();
}

class LateRepliesTest;

// One action left one way. `start` opens the screen and sends the action
// with its reply held; `moveOn` leaves it; `after` checks the page shown
// once the reply came.
struct Case {
    const char* func;
    Way way;
    void (*start)(LateRepliesTest&);
    void (*moveOn)(LateRepliesTest&, Way);
    void (*after)(LateRepliesTest&, Way);
    // Which screen, where one action has rows on several.
    const char* screen = "";
    // The late toast, where the reply is a refusal: its own text.
    const char* refusedText = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.func << "/" << nameOf(c.way) << c.screen; }

class LateRepliesTest : public PageTest, public ::testing::WithParamInterface<Case> {
public:
    using PageTest::root;
    using PageTest::shown;
    using PageTest::tapAt;
    using PageTest::tapOn;
    using PageTest::waitShown;
    using ServiceTest::sent;
    using ServiceTest::settle;
    using ServiceTest::waitIdle;
    using ServiceTest::service;
    using ServiceTest::withEntry;

    static MemberDialogManager& stack() { return MemberDialogManager::instance(); }

    void TearDown() override {
        AppliedClassesWordController::setFolderPicker({});
        delete boardPage;
        delete arrangePage;
        QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
        waitIdle();
        stack().dismissAllMemberDialog();
        settle();
        EmployeeHome::install({});
        PageTest::TearDown();
    }

    // What shows over the window, top to bottom order of opening, toasts
    // left out: the dialog's type, and for the information panel its
    // member and tab; the staff page's panel as its title and name input.
    QStringList shownNow() const {
        QStringList out;
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries()) {
            if (entry->isRemoved() || entry->findChild<MemberResultToast*>() || entry->findChild<CustomToast*>())
                continue;
            if (auto* info = entry->findChild<MemberInfoDialog*>()) {
                out.append(QStringLiteral("MemberInfoDialog %1 tab %2")
                               .arg(info->member() ? info->member()->id.value_or(0) : 0)
                               .arg(info->shownTab()));
                continue;
            }
            const QList<QWidget*> children = entry->findChildren<QWidget*>();
            QString kind = QStringLiteral("entry");
            for (QWidget* w : children) {
                const QString name = QString::fromLatin1(w->metaObject()->className());
                if (name.endsWith(QLatin1String("Dialog")) || name.endsWith(QLatin1String("Panel"))) {
                    kind = name;
                    break;
                }
            }
            out.append(kind);
        }
        if (staffPage && staffPage->form())
            out.append(QStringLiteral("EmployeeForm %1 \"%2\"")
                           .arg(staffPage->form()->title(), staffPage->form()->nameInput()->text()));
        return out;
    }

    // Opens a select field and taps its row, scrolled into the box first.
    void pick(MembersSelectPop* select, int row) {
        QTest::qWait(MembersSelectPop::kReopenGuardMs);
        tapOn(select);
        MembersSelectMenuList* list = select->menuList();
        ASSERT_NE(list, nullptr);
        list->verticalScrollBar()->setValue(qMax(0, row * list->rowHeight() - list->viewport()->height() / 2));
        tapAt(list->viewport(), list->rowRect(row).center());
    }
    template <class T>
    T* top() const {
        return shown<T>();
    }
    void hold(const char* func, DJson entry = DJson()) {
        ServiceDouble::Scripted held;
        if (!entry.is_null()) held.entry = std::move(entry);
        held.delayMs = kHeldMs;
        service->script(func, held);
        if (!heldSince.isValid()) heldSince.start();
    }

    // --- the members page and its member dialogs ---
    void openMembers() {
        membersPage = showPage(HomePages::buildAs<MembersPage>(HomePages::kMembersMenuId, pageArea()));
        ASSERT_TRUE(QTest::qWaitFor([] { return registry().isRegistered<MembersController>(); }, 5000));
        waitIdle("memberList");
    }
    // Member 1001 (second row of the third phase) on `tab`.
    void openMember(int tab) {
        openMembers();
        tapOn(membersPage->phaseRow()->chips().at(2));
        waitIdle("memberList");
        tapOn(membersPage->rows().at(1)->cell(MembersStyle::kRecord));
        waitIdle("memberGet");
        MemberInfoDialog* info = top<MemberInfoDialog>();
        ASSERT_TRUE(info);
        MemberInfoTabBar* bar = info->tabBar();
        tapAt(bar, bar->titleRect(tab).center());
        waitIdle();
    }
    PayRecordsPage* payments() const {
        auto* info = top<MemberInfoDialog>();
        return info ? qobject_cast<PayRecordsPage*>(info->shownPage()) : nullptr;
    }
    AppliedClassesWordPage* words() const {
        auto* info = top<MemberInfoDialog>();
        return info ? qobject_cast<AppliedClassesWordPage*>(info->shownPage()) : nullptr;
    }
    void reveal(QWidget* widget) {
        words()->scrollArea()->ensureWidgetVisible(widget, 0, 0);
        settle();
    }
    QPoint scrimPoint() const {
        QWidget* area = pageArea_();
        return area->mapTo(root.get(), QPoint(40, area->height() / 2));
    }
    QWidget* pageArea_() const { return const_cast<LateRepliesTest*>(this)->pageArea(); }
    void tapScrim() { tapAt(scrimPoint()); }

    // Leaves the member dialog on top as `way` says; the panel the flow
    // brings back has loaded when this returns.
    void leaveMemberDialog(Way way, QWidget* dialog, Tappable* back) {
        switch (way) {
        case Way::scrim: tapScrim(); break;
        case Way::back: tapOn(back); break;
        case Way::anotherDialog:
            tapScrim();
            waitIdle("memberGet");
            ASSERT_TRUE(top<MemberInfoDialog>());
            // The information panel's own edit link: a member dialog of
            // another action.
            tapOn(top<MemberInfoDialog>()->editLink());
            break;
        case Way::pageGone: dropMembersPage(); break;
        default: break;
        }
        Q_UNUSED(dialog);
        waitIdle("memberGet");
        waitIdle("memberOrderList");
        waitIdle("memberEnrollWordList");
        settle();
    }
    // The page taken down and built anew, as the rail and a store switch
    // do: its dialogs go with it.
    void dropMembersPage() {
        delete membersPage;
        membersPage = nullptr;
        settle();
        openMembers();
    }

    // --- the staff page ---
    void openStaff() {
        EmployeeHome::install({.signedInUserId = [] { return std::optional<qint64>(); }, .refreshData = [] {}});
        staffController = registry().put<EmployeeController>();
        waitIdle("staffList");
        staffPage = openPage<EmployeesPage>(staffController);
        settle();
    }
    void chooseRole(const QString& role) { pickRole(*this, staffPage, role); }

    // --- the class board ---
    void openBoard() {
        boardPage = showPage(HomePages::buildAs<CourseDetailPage>(HomePages::kClassBoardMenuId, pageArea()));
        waitIdle("memberSignList");
    }

    // --- the arrange-course page ---
    void openArrange() {
        arrangePage = showPage(HomePages::buildAs<ArrangeCoursePage>(HomePages::kArrangeCourseMenuId, pageArea()));
        waitIdle("memberScheduleList");
        waitIdle("memberScheduleListFilter");
        settle();
    }
    ArrangeCourseRow* rowOf(qint64 id) const {
        for (ArrangeCourseRow* row : arrangePage->rows())
            if (row->item()->id == id) return row;
        return nullptr;
    }

    // --- the store page ---
    void openStore() {
        storePage = showPage(HomePages::buildAs<StorePage>(HomePages::kStoreMenuId, pageArea()));
        waitIdle("storeDetails");
    }
    AddLessonPreparationAccountDialog* accountDialog() const { return top<AddLessonPreparationAccountDialog>(); }

    QPointer<MembersPage> membersPage;
    QPointer<EmployeesPage> staffPage;
    EmployeeController* staffController = nullptr;
    QPointer<StorePage> storePage;
    QPointer<ArrangeCoursePage> arrangePage;
    QPointer<CourseDetailPage> boardPage;
    // Since the first reply was held back.
    QElapsedTimer heldSince;
    // Requests sent before the held reply came.
    std::map<std::string, int> before;
    // Folder choosers opened.
    int picks = 0;
};

// --- the cases' steps ---

// The class board: 张雨涵 (1005) signed in by the card's hover button.
void startSignIn(LateRepliesTest& t) {
    t.openBoard();
    CourseDetailCard* card = t.boardPage->cardOf(1005);
    ASSERT_TRUE(card);
    QEnterEvent enter(QPointF(5, 5), card->mapTo(t.root.get(), QPointF(5, 5)), card->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(card, &enter);
    t.settle();
    ASSERT_TRUE(card->signButton()->isVisible());
    t.hold("memberSignUpdate", DJson{{"data", true}});
    t.tapOn(card->signButton());
}
// Another member's day opened from their card meanwhile.
void openOtherDay(LateRepliesTest& t, Way) {
    CourseDetailCard* card = t.boardPage->cardOf(1001);
    t.tapAt(card, QPoint(card->width() / 5, card->height() / 2));
    t.waitIdle("memberSignDetail");
    ASSERT_TRUE(t.top<CourseDetailDialog>());
}
void signInShown(LateRepliesTest& t, Way) {
    EXPECT_GT(t.sent("memberSignList"), t.before["memberSignList"]) << "the board reloads";
}

// Member 1001's payments tab, record 7001's refund of 200 sent.
void startRefund(LateRepliesTest& t) {
    t.openMember(CommonMemberDetailShow::kPayRecordsTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.payments() && t.payments()->cards().size() == 3; }, 5000));
    t.tapOn(t.payments()->cards().at(0)->refundButton());
    RefundDialog* refund = t.top<RefundDialog>();
    ASSERT_TRUE(refund);
    retype(qobject_cast<QLineEdit*>(refund->amountInput()->editor()), QStringLiteral("200"));
    t.hold("memberRefund");
    t.tapOn(refund->confirmButton());
}
void leaveRefund(LateRepliesTest& t, Way way) {
    RefundDialog* refund = t.top<RefundDialog>();
    ASSERT_TRUE(refund);
    t.leaveMemberDialog(way, refund, refund->backArrow());
}
// The panel brought back shows the refund; the list behind it too.
void refundShown(LateRepliesTest& t, Way way) {
    if (way == Way::pageGone) return;
    EXPECT_GT(t.sent("memberList"), t.before["memberList"]) << "the member list reloads";
    if (way != Way::scrim && way != Way::back) return;
    EXPECT_GT(t.sent("memberOrderList"), t.before["memberOrderList"]) << "the payments tab reloads";
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.payments() && t.payments()->cards().size() == 3; }, 5000));
    PayRecordCard* card = t.payments()->cards().at(0);
    EXPECT_TRUE(card->texts().refunded);
    EXPECT_FALSE(card->refundButton()) << "a refunded record offers 退费 no more";
}

// A new word plan for member 1001's first word enrolment sent.
template <class T>
void startWordPlan(T& t) {
    t.openMember(CommonMemberDetailShow::kWordTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.words() && !t.words()->cards().isEmpty(); }, 5000));
    MemberInfoDialog* info = t.template top<MemberInfoDialog>();
    info->onScheduleWord()(t.words()->cards().at(0)->enrolment(), info->member());
    ScheduleClassesWordDialog* dialog = t.template waitShown<ScheduleClassesWordDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_FALSE(dialog->textbookChips()->chips().isEmpty());
    t.tapOn(dialog->textbookChips()->chips()[0]);
    t.hold("memberWordPlanAdd", DJson::parse(R"({"data": true})"));
    t.tapOn(dialog->confirmButton());
}
void leaveWordPlan(LateRepliesTest& t, Way way) {
    ScheduleClassesWordDialog* dialog = t.top<ScheduleClassesWordDialog>();
    ASSERT_TRUE(dialog);
    t.leaveMemberDialog(way, dialog, dialog->backArrow());
}
void wordPlanShown(LateRepliesTest& t, Way way) {
    if (way != Way::scrim && way != Way::back) return;
    EXPECT_GT(t.sent("memberEnrollWordList"), t.before["memberEnrollWordList"]) << "the word tab reloads";
}

// Member 1001's data saved from the panel's edit link; the form closes
// at once and the panel comes back.
void startMemberEdit(LateRepliesTest& t) {
    t.openMember(0);
    t.tapOn(t.top<MemberInfoDialog>()->editLink());
    AddMemberDialog* form = t.top<AddMemberDialog>();
    ASSERT_TRUE(form);
    t.pick(form->sourceSelect(), 0);
    t.hold("memberUpdate");
    t.tapOn(form->saveButton());
    t.waitIdle("memberGet");
}
void leaveMemberEdit(LateRepliesTest& t, Way way) {
    MemberInfoDialog* info = t.top<MemberInfoDialog>();
    ASSERT_TRUE(info) << "the panel is back while the save is out";
    if (way != Way::anotherDialog) return t.leaveMemberDialog(way, info, info->backArrow());
    // Another action of the panel: a record's refund.
    MemberInfoTabBar* bar = info->tabBar();
    t.tapAt(bar, bar->titleRect(CommonMemberDetailShow::kPayRecordsTab).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.payments() && t.payments()->cards().size() == 3; }, 5000));
    t.waitIdle("memberOrderList");
    QTest::qWait(50);
    t.tapOn(t.payments()->cards().at(0)->refundButton());
    ASSERT_TRUE(t.top<RefundDialog>()) << t.shownNow().join(", ").toStdString();
}
// A record's refund opened from the payments tab and left by its back
// arrow: the same member's panel is back.
void refundAndBack(LateRepliesTest& t, Way way) {
    leaveMemberEdit(t, Way::anotherDialog);
    if (t.HasFatalFailure()) return;
    t.leaveMemberDialog(Way::back, t.top<RefundDialog>(), t.top<RefundDialog>()->backArrow());
    ASSERT_TRUE(t.top<MemberInfoDialog>());
    Q_UNUSED(way);
}
// That panel shows the member as saved, in place.
void memberPanelReloaded(LateRepliesTest& t, Way) {
    EXPECT_EQ(t.sent("memberGet"), t.before["memberGet"] + 1) << "the panel shown fetches the member once";
}
void memberEditShown(LateRepliesTest& t, Way) {
    EXPECT_EQ(t.sent("memberGet"), t.before["memberGet"]) << "nothing of the left flow is fetched";
}

// The staff page: a save sent from the edit or the add panel.
void startStaffEdit(LateRepliesTest& t) {
    t.openStaff();
    t.tapOn(t.staffPage->rows().at(1)->editLink());
    ASSERT_TRUE(t.staffPage->form());
    retype(t.staffPage->form()->nameInput(), QStringLiteral("陈晓东"));
    t.hold("staffUpdate", DJson{{"data", DJson::object()}});
    t.tapOn(t.staffPage->form()->saveButton());
}
template <class T>
void startStaffAdd(T& t) {
    t.openStaff();
    t.tapOn(t.staffPage->addButton());
    ASSERT_TRUE(t.staffPage->form());
    retype(t.staffPage->form()->nameInput(), QStringLiteral("孙悦"));
    retype(t.staffPage->form()->phoneInput(), QStringLiteral("15900001234"));
    t.chooseRole(QStringLiteral("督导"));
    t.hold("staffAdd", DJson{{"data", DJson::object()}});
    t.tapOn(t.staffPage->form()->saveButton());
}
// The panel left by the dimmed card, the add panel opened and typed in.
void leaveStaffPanel(LateRepliesTest& t, Way way) {
    if (way == Way::back) t.tapOn(t.staffPage->form()->backArrow());
    else t.tapAt(t.staffPage->mapTo(t.root.get(), QPoint(100, 500)));
    ASSERT_FALSE(t.staffPage->form());
    t.tapOn(t.staffPage->addButton());
    ASSERT_TRUE(t.staffPage->form());
    t.staffPage->form()->nameInput()->setFocus();
    typeText(t.staffPage->form()->nameInput(), QStringLiteral("林"));
}
void staffShown(LateRepliesTest& t, Way) {
    EXPECT_GT(t.sent("staffList"), t.before["staffList"]) << "the list reloads";
    ASSERT_TRUE(t.staffPage->form()) << "the panel opened after the save stays";
    EXPECT_EQ(t.staffPage->form()->nameInput()->text(), QStringLiteral("林"));
}

// 刘芳's row deleted through its confirmation.
template <class T>
void startStaffDelete(T& t) {
    t.openStaff();
    t.tapOn(t.staffPage->rows().at(2)->deleteLink());
    const auto dialogs = t.root->template findChildren<CustomDialog*>();
    ASSERT_EQ(dialogs.size(), 1);
    t.hold("staffDelete");
    t.tapOn(dialogs.front()->confirmButton());
}
// The add panel opened and typed in while the delete is out.
void openStaffPanel(LateRepliesTest& t, Way) {
    t.tapOn(t.staffPage->addButton());
    ASSERT_TRUE(t.staffPage->form());
    t.staffPage->form()->nameInput()->setFocus();
    typeText(t.staffPage->form()->nameInput(), QStringLiteral("林"));
}
void staffDeleteShown(LateRepliesTest& t, Way way) {
    staffShown(t, way);
    QStringList names;
    for (const auto& staff : t.staffController->employees) names.append(staff.name);
    EXPECT_FALSE(names.contains(QStringLiteral("刘芳")));
}

// The store page: a new lesson-preparation account saved.
template <class T>
void startAccount(T& t) {
    t.openStore();
    t.tapOn(t.storePage->addTile()->template findChild<TapArea*>());
    AddLessonPreparationAccountDialog* dialog = t.accountDialog();
    ASSERT_TRUE(dialog);
    QTest::keyClicks(dialog->phoneInput(), "13900001111");
    QTest::keyClicks(dialog->passwordInput(), "abc12345");
    t.hold("prepareAdd", DJson{{"data", true}});
    t.tapOn(dialog->saveButton());
}
void leaveAccount(LateRepliesTest& t, Way way) {
    if (way == Way::back) t.tapOn(t.accountDialog()->backArrow());
    else t.tapAt(t.storePage->mapTo(t.root.get(), QPoint(200, 500)));
    ASSERT_FALSE(t.accountDialog());
    t.tapOn(t.storePage->addTile()->findChild<TapArea*>());
    ASSERT_TRUE(t.accountDialog());
    QTest::keyClicks(t.accountDialog()->phoneInput(), "139");
}
void accountShown(LateRepliesTest& t, Way) {
    EXPECT_GT(t.sent("storeDetails"), t.before["storeDetails"]) << "the accounts reload";
    ASSERT_TRUE(t.accountDialog()) << "the dialog opened after the save stays";
    EXPECT_EQ(t.accountDialog()->phoneInput()->text(), QStringLiteral("139"));
}


// Member 1001's word tab, its first package's action button tapped with
// its reply held: "生成学案" as the fixture has it, or the stage test once
// the package waits for one.
template <class T>
void tapPlanAction(T& t, const char* func) {
    t.openMember(CommonMemberDetailShow::kWordTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.words() && !t.words()->cards().isEmpty(); }, 5000));
    WordPlanWidget* plan = t.words()->cards().at(0)->planWidget();
    ASSERT_TRUE(plan && plan->actionButton());
    t.reveal(plan->actionButton());
    t.hold(func);
    t.tapOn(plan->actionButton());
}
template <class T>
void startGenerate(T& t) {
    tapPlanAction(t, "memberEnrollXueanGenerate");
}
template <class T>
void startStageTest(T& t) {
    // The first package's plans are out and its stage test not yet taken.
    QFile file(QDir(testPaths::sourceDir()).filePath(QStringLiteral("tools/service_double/fixtures/memberEnrollWordList.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DJson list = DJson::parse(file.readAll().toStdString());
    list["data"][0]["packages"][0]["test_status"] = 0;
    for (int i = 0; i < 4; ++i) t.service->script("memberEnrollWordList", T::withEntry(list));
    tapPlanAction(t, "MemberEnrollXueanCheck");
}
// The word tab left for its "生成练习" dialog, which keeps the tab's
// controller, or by the scrim.
void leaveWordTab(LateRepliesTest& t, Way way) {
    if (way == Way::scrim) {
        t.tapScrim();
        t.settle();
        return;
    }
    if (way == Way::anotherPanel) {
        MemberInfoTabBar* bar = t.top<MemberInfoDialog>()->tabBar();
        t.tapAt(bar, bar->titleRect(CommonMemberDetailShow::kPayRecordsTab).center());
        t.waitIdle("memberOrderList");
        t.settle();
        return;
    }
    TrainWidget* trains = t.words()->cards().at(0)->trainWidget();
    ASSERT_TRUE(trains);
    t.reveal(trains->generateButton());
    t.tapOn(trains->generateButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.top<AddTrainDialog>() != nullptr; }, 2000));
    t.waitIdle("memberEnrollTrainFilter");
    t.settle();
}
void nothingMore(LateRepliesTest&, Way) {}

// The third plan of member 1001's first word package ticked done, its
// status's reply held. A status has no toast of its own; only its failure
// tells one, while the tab shows.
template <class T>
void startPlanStatusWith(T& t, DJson reply) {
    t.openMember(CommonMemberDetailShow::kWordTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.words() && !t.words()->cards().isEmpty(); }, 5000));
    WordPlanWidget* plan = t.words()->cards().at(0)->planWidget();
    ASSERT_TRUE(plan && plan->rows().size() >= 3);
    PlanRow* third = plan->rows()[2];
    t.reveal(third->statusTap());
    t.hold("memberEnrollXueanFinish", reply);
    t.tapOn(third->statusTap());
    ASSERT_TRUE(QTest::qWaitFor([&] { return agent().isInFlight(QStringLiteral("memberEnrollXueanFinish")); }, 2000));
}

// The address of member 1001's second training fetched from its exercise link.
template <class T>
void startTrainDownload(T& t) {
    AppliedClassesWordController::setFolderPicker([&t](QWidget*) -> std::optional<QString> {
        ++t.picks;
        return std::nullopt;
    });
    t.openMember(CommonMemberDetailShow::kWordTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.words() && !t.words()->cards().isEmpty(); }, 5000));
    TrainWidget* trains = t.words()->cards().at(0)->trainWidget();
    ASSERT_TRUE(trains);
    ASSERT_TRUE(QTest::qWaitFor([&] { return trains->rows().size() >= 2; }, 5000));
    QWidget* link = trains->rows().at(1)->template findChild<QWidget*>(QStringLiteral("exerciseLink"));
    ASSERT_TRUE(link);
    t.reveal(link);
    t.hold("memberEnrollTrainDownload",
           DJson{{"data", {{"url", t.service->fileUrl(QStringLiteral("xuean_01.pdf")).toStdString()}}}});
    t.tapOn(link);
}
void noChooser(LateRepliesTest& t, Way) { EXPECT_EQ(t.picks, 0) << "no folder chooser opens after the user went on"; }
// As startGenerate, with a second word enrolment whose package waits for
// its stage test.
void startGenerateBesideStageTest(LateRepliesTest& t) {
    QFile file(QDir(testPaths::sourceDir()).filePath(QStringLiteral("tools/service_double/fixtures/memberEnrollWordList.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    DJson list = DJson::parse(file.readAll().toStdString());
    DJson second = list["data"][0];
    second["id"] = 6003;
    // A plan the double knows, so that its check answers.
    second["packages"][0]["id"] = 8102;
    second["packages"][0]["test_status"] = 0;
    list["data"][1] = second;
    for (int i = 0; i < 4; ++i) t.service->script("memberEnrollWordList", LateRepliesTest::withEntry(list));
    startGenerate(t);
}
// The stage test of the second word enrolment's package opened meanwhile.
void openOtherStageTest(LateRepliesTest& t, Way) {
    ASSERT_GE(t.words()->cards().size(), 2);
    WordPlanWidget* plan = t.words()->cards().at(1)->planWidget();
    ASSERT_TRUE(plan && plan->actionButton());
    t.reveal(plan->actionButton());
    t.tapOn(plan->actionButton());
    t.waitIdle("MemberEnrollXueanCheck");
    t.settle();
    ASSERT_TRUE(t.top<QRCodeDialog>());
}

template <class T>
void addLessonAndSave(T& t, ScheduleClassesPanel* dialog);

// The schedule panel of member 1001's course at `index` on the courses tab.
template <class T>
ScheduleClassesDialog* openScheduleOf(T& t, int index) {
    t.openMember(CommonMemberDetailShow::kCoursesTab);
    MemberInfoDialog* info = t.template top<MemberInfoDialog>();
    QList<TapArea*> links;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        links.clear();
        for (auto* link : info->template findChildren<TapArea*>(QStringLiteral("rowLink")))
            if (auto* text = link->template findChild<UnderlineText*>(); text && text->text() == QStringLiteral("排课"))
                links.append(link);
        return links.size() >= 2;
    }, 5000));
    if (links.size() <= index) return nullptr;
    t.tapOn(links.at(index));
    ScheduleClassesDialog* dialog = t.template waitShown<ScheduleClassesDialog>();
    t.waitIdle();
    QTest::qWait(20);
    return dialog;
}
// Member 1001's second course scheduled from the courses tab: one lesson
// added and saved.
template <class T>
void startSchedule(T& t) {
    ScheduleClassesDialog* dialog = openScheduleOf(t, 1);
    ASSERT_TRUE(dialog);
    addLessonAndSave(t, dialog);
}
// Member 1001's first course, scheduled already: its schedule saved again.
template <class T>
void startScheduleEdit(T& t) {
    ScheduleClassesDialog* dialog = openScheduleOf(t, 0);
    ASSERT_TRUE(dialog);
    t.hold("memberScheduleUpdate");
    t.tapOn(dialog->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return agent().isInFlight(QStringLiteral("memberScheduleUpdate")); }, 2000));
}
void leaveSchedule(LateRepliesTest& t, Way way) {
    ScheduleClassesDialog* dialog = t.top<ScheduleClassesDialog>();
    ASSERT_TRUE(dialog);
    t.leaveMemberDialog(way, dialog, dialog->backArrow());
    t.waitIdle("memberEnrollList");
}
// The courses tab brought back shows the saved schedule.
void scheduleShown(LateRepliesTest& t, Way way) {
    if (way != Way::scrim && way != Way::back) return;
    EXPECT_GT(t.sent("memberEnrollList"), t.before["memberEnrollList"]) << "the courses tab reloads";
}

// The arrange-course page: one lesson added in the schedule panel and saved.
template <class T>
void addLessonAndSave(T& t, ScheduleClassesPanel* dialog) {
    t.tapOn(dialog->addButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->lessonRows().size() == 1; }, 5000));
    LeftAndRightSelectPop* begin = dialog->lessonRows()[0]->beginField();
    t.tapOn(begin);
    MembersSelectMenuList* left = begin->leftList();
    ASSERT_TRUE(left);
    left->verticalScrollBar()->setValue(qMax(0, 9 * left->rowHeight() - left->viewport()->height() / 2));
    t.tapAt(left->viewport(), left->rowRect(9).center());
    QTest::qWait(20);
    t.hold("memberScheduleUpdate");
    t.hold("memberScheduleAdd");
    t.tapOn(dialog->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return agent().isInFlight(QStringLiteral("memberScheduleUpdate")) ||
               agent().isInFlight(QStringLiteral("memberScheduleAdd"));
    }, 2000));
}
// 李思源's course 5002 from its row's "排课".
template <class T>
void startArrangeSchedule(T& t) {
    t.openArrange();
    t.tapOn(t.rowOf(5002)->scheduleLink());
    ScheduleClassesDialog* dialog = t.template waitShown<ScheduleClassesDialog>();
    ASSERT_TRUE(dialog);
    addLessonAndSave(t, dialog);
}
// Courses 5012 and 5011 ticked and scheduled together.
template <class T>
void startArrangeBatch(T& t) {
    t.openArrange();
    t.tapOn(t.rowOf(5012)->checkBox());
    t.tapOn(t.rowOf(5011)->checkBox());
    t.tapOn(t.arrangePage->bottomBar()->batchButton());
    MultipleScheduleClassesDialog* dialog = t.template waitShown<MultipleScheduleClassesDialog>();
    ASSERT_TRUE(dialog);
    addLessonAndSave(t, dialog);
}
// The panel left by the scrim, then another row's member opened.
void leaveArrangePanel(LateRepliesTest& t, Way) {
    t.tapAt(t.arrangePage->mapTo(t.root.get(), QPoint(40, t.arrangePage->height() / 2)));
    ASSERT_FALSE(t.top<ScheduleClassesPanel>());
    t.tapOn(t.rowOf(5011)->cell(ArrangeCourseStyle::kPayTime));
    t.waitIdle("memberGet");
    t.waitIdle("memberEnrollList");
    ASSERT_TRUE(t.top<MemberInfoDialog>());
}
void arrangeShown(LateRepliesTest& t, Way) {
    EXPECT_GT(t.sent("memberScheduleList"), t.before["memberScheduleList"]) << "the list shows the lessons saved";
}

// Member 1001 enrolled in word learning from the panel on its word tab.
template <class T>
void startEnrol(T& t) {
    t.openMember(CommonMemberDetailShow::kWordTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.words() && !t.words()->cards().isEmpty(); }, 5000));
    t.tapOn(t.template top<MemberInfoDialog>()->applyButton());
    ApplyClassesDialog* form = t.template waitShown<ApplyClassesDialog>();
    ASSERT_TRUE(form);
    t.tapOn(form->modeChip(1));
    t.tapOn(form->trialChoice(0));
    retype(qobject_cast<QLineEdit*>(form->amountInput()->editor()), QStringLiteral("1280"));
    const QDate today = QDate::currentDate();
    for (bool start : {true, false}) {
        QTest::qWait(PopField::kReopenGuardMs);
        t.tapOn(form->dateField(start));
        CalendarMonthView* calendar = form->dateField(start)->calendar();
        ASSERT_TRUE(calendar);
        t.tapAt(calendar, calendar->dayRect(today).center());
    }
    t.pick(form->channelSelect(), 1);
    t.pick(form->staffSelect(), 0);
    t.hold("memberEnroll");
    t.tapOn(form->confirmButton());
}
void leaveEnrol(LateRepliesTest& t, Way way) {
    ApplyClassesDialog* form = t.top<ApplyClassesDialog>();
    ASSERT_TRUE(form);
    t.leaveMemberDialog(way, form, form->backArrow());
}
// The word tab brought back shows the new enrolment.
void enrolShown(LateRepliesTest& t, Way) {
    EXPECT_GT(t.sent("memberEnrollWordList"), t.before["memberEnrollWordList"]) << "the word tab reloads";
}

// A follow-up of member 1001 added from the panel's first tab.
template <class T>
DynamicsPage* followUps(T& t) {
    auto* info = t.template top<MemberInfoDialog>();
    return info ? qobject_cast<DynamicsPage*>(info->shownPage()) : nullptr;
}
template <class T>
QLineEdit* followUpInput(T& t) {
    return followUps(t) ? qobject_cast<QLineEdit*>(followUps(t)->input()->editor()) : nullptr;
}
template <class T>
void startFollowUpWith(T& t, DJson reply) {
    t.openMember(CommonMemberDetailShow::kFollowUpsTab);
    ASSERT_TRUE(followUpInput(t));
    retype(followUpInput(t), QStringLiteral("家长说周六来试听"));
    t.hold("followUpAdd", reply);
    t.tapOn(followUps(t)->submitButton());
}
template <class T>
void startFollowUp(T& t) {
    startFollowUpWith(t, DJson());
}
template <class T>
void startPlanStatus(T& t) {
    startPlanStatusWith(t, DJson());
}
// The service's refusals of a follow-up and of a plan's status.
constexpr const char* kFollowUpRefused = "跟进记录保存失败";
constexpr const char* kStatusRefused = "学案状态修改失败";
void startFollowUpRefused(LateRepliesTest& t) { startFollowUpWith(t, DJson{{"errno", 5}, {"errMsg", kFollowUpRefused}}); }
void startPlanStatusRefused(LateRepliesTest& t) {
    startPlanStatusWith(t, DJson{{"errno", 5}, {"errMsg", kStatusRefused}});
}
// The next follow-up typed while the first is out.
void typeNextFollowUp(LateRepliesTest& t, Way) {
    ASSERT_TRUE(followUpInput(t));
    retype(followUpInput(t), QStringLiteral("已约周日"));
}
// The panel closed by the scrim and opened again on the same member, whose
// first tab is the follow-ups.
void reopenFollowUps(LateRepliesTest& t, Way) {
    t.tapScrim();
    t.settle();
    ASSERT_FALSE(t.top<MemberInfoDialog>());
    t.tapOn(t.membersPage->rows().at(1)->cell(MembersStyle::kRecord));
    t.waitIdle("memberGet");
    t.waitIdle("followUpGet");
    ASSERT_TRUE(followUps(t)) << t.shownNow().join(", ").toStdString();
}
void followUpsReloaded(LateRepliesTest& t, Way) {
    EXPECT_GT(t.sent("followUpGet"), t.before["followUpGet"]) << "the panel opened again shows the record";
    EXPECT_GT(t.sent("memberList"), t.before["memberList"]) << "the list shows the follow-up";
}
void followUpShown(LateRepliesTest& t, Way) {
    EXPECT_GT(t.sent("followUpGet"), t.before["followUpGet"]) << "the follow-ups reload";
    ASSERT_TRUE(followUpInput(t));
    EXPECT_EQ(followUpInput(t)->text(), QStringLiteral("已约周日")) << "what was typed since stays";
}

// A lead added from the members page; the form closes at once.
template <class T>
void startLeadAdd(T& t) {
    t.openMembers();
    t.tapOn(t.membersPage->phaseRow()->chips().at(2));
    t.waitIdle("memberList");
    t.tapOn(t.membersPage->phaseRow()->addButton());
    AddMemberDialog* form = t.template top<AddMemberDialog>();
    ASSERT_TRUE(form);
    retype(qobject_cast<QLineEdit*>(form->nameInput()->editor()), QStringLiteral("孙悦"));
    retype(qobject_cast<QLineEdit*>(form->phoneInput()->editor()), QStringLiteral("13655554444"));
    t.pick(form->gradeSelect(), 2);
    t.pick(form->staffSelect(), 1);
    t.pick(form->sourceSelect(), 3);
    t.hold("memberAdd");
    t.tapOn(form->saveButton());
    t.settle();
    ASSERT_FALSE(t.template top<AddMemberDialog>());
}
// A member of the list opened meanwhile.
void openListedMember(LateRepliesTest& t, Way) {
    t.tapOn(t.membersPage->rows().at(1)->cell(MembersStyle::kRecord));
    t.waitIdle("memberGet");
    ASSERT_TRUE(t.top<MemberInfoDialog>());
}
void leadAddShown(LateRepliesTest& t, Way) {
    EXPECT_GT(t.sent("memberList"), t.before["memberList"]) << "the list shows the new lead";
}

// A special training for member 1001 from the word tab's "生成练习".
template <class T>
void startTraining(T& t) {
    t.openMember(CommonMemberDetailShow::kWordTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.words() && !t.words()->cards().isEmpty(); }, 5000));
    TrainWidget* trains = t.words()->cards().at(0)->trainWidget();
    ASSERT_TRUE(trains);
    t.reveal(trains->generateButton());
    t.tapOn(trains->generateButton());
    AddTrainDialog* dialog = t.template waitShown<AddTrainDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->typeChips().size(), 3);
    t.tapOn(dialog->typeChips()[1]);
    t.tapOn(dialog->plusButton());
    t.hold("memberEnrollTrainAdd");
    t.tapOn(dialog->submitButton());
}
void leaveTraining(LateRepliesTest& t, Way way) {
    AddTrainDialog* dialog = t.top<AddTrainDialog>();
    ASSERT_TRUE(dialog);
    t.leaveMemberDialog(way, dialog, dialog->backArrow());
    t.waitIdle("memberEnrollTrainList");
}
// The word tab brought back lists the new training.
void trainingShown(LateRepliesTest& t, Way) {
    EXPECT_GT(t.sent("memberEnrollTrainList"), t.before["memberEnrollTrainList"]) << "the trainings reload";
}

// The first plan package of member 1001 edited: one more textbook, the end
// moved to this month's last day.
template <class T>
void startPlanEdit(T& t) {
    t.openMember(CommonMemberDetailShow::kWordTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.words() && !t.words()->cards().isEmpty(); }, 5000));
    MemberInfoDialog* info = t.template top<MemberInfoDialog>();
    const auto enrolment = t.words()->cards().at(0)->enrolment();
    ASSERT_TRUE(enrolment && enrolment->packages && !enrolment->packages->isEmpty());
    info->onEditScheduleWord()(enrolment->packages->first(), info->member());
    EditScheduleClassesWordDialog* dialog = t.template waitShown<EditScheduleClassesWordDialog>();
    ASSERT_TRUE(dialog);
    t.tapOn(dialog->textbookChips()->chips()[1]);
    t.tapOn(dialog->endField());
    CalendarMonthView* calendar = dialog->endField()->calendar();
    ASSERT_TRUE(calendar);
    const QDate today = QDate::currentDate();
    t.tapAt(calendar, calendar->dayRect(QDate(today.year(), today.month(), today.daysInMonth())).center());
    t.hold("memberWordPlanUpdate", DJson::parse(R"({"data": true})"));
    t.tapOn(dialog->confirmButton());
}
void leavePlanEdit(LateRepliesTest& t, Way way) {
    EditScheduleClassesWordDialog* dialog = t.top<EditScheduleClassesWordDialog>();
    ASSERT_TRUE(dialog);
    t.leaveMemberDialog(way, dialog, dialog->backArrow());
}

const Case kCases[] = {
    {"memberRefund", Way::scrim, startRefund, leaveRefund, refundShown},
    {"memberRefund", Way::back, startRefund, leaveRefund, refundShown},
    {"memberRefund", Way::anotherDialog, startRefund, leaveRefund, refundShown},
    {"memberRefund", Way::pageGone, startRefund, leaveRefund, refundShown},
    {"memberWordPlanAdd", Way::scrim, startWordPlan, leaveWordPlan, wordPlanShown},
    {"memberWordPlanAdd", Way::back, startWordPlan, leaveWordPlan, wordPlanShown},
    {"memberWordPlanAdd", Way::pageGone, startWordPlan, leaveWordPlan, wordPlanShown},
    {"memberUpdate", Way::scrim, startMemberEdit, leaveMemberEdit, memberEditShown},
    {"memberUpdate", Way::anotherDialog, startMemberEdit, leaveMemberEdit, memberEditShown},
    {"memberUpdate", Way::pageGone, startMemberEdit, leaveMemberEdit, memberEditShown},
    {"memberUpdate", Way::reopened, startMemberEdit, refundAndBack, memberPanelReloaded},
    {"staffUpdate", Way::scrim, startStaffEdit, leaveStaffPanel, staffShown},
    {"staffUpdate", Way::back, startStaffEdit, leaveStaffPanel, staffShown},
    {"staffAdd", Way::scrim, startStaffAdd, leaveStaffPanel, staffShown},
    {"staffDelete", Way::anotherPanel, startStaffDelete, openStaffPanel, staffDeleteShown},
    {"memberSignUpdate", Way::anotherDialog, startSignIn, openOtherDay, signInShown},
    {"prepareAdd", Way::scrim, startAccount, leaveAccount, accountShown},
    {"prepareAdd", Way::back, startAccount, leaveAccount, accountShown},
    {"MemberEnrollXueanCheck", Way::anotherDialog, startStageTest, leaveWordTab, nothingMore},
    {"MemberEnrollXueanCheck", Way::scrim, startStageTest, leaveWordTab, nothingMore},
    {"MemberEnrollXueanCheck", Way::anotherPanel, startStageTest, leaveWordTab, nothingMore},
    {"memberEnrollXueanGenerate", Way::anotherDialog, startGenerate, leaveWordTab, nothingMore},
    // The stage test the user opened after the tap stays when the reply reloads the tab.
    {"memberEnrollXueanGenerate", Way::anotherDialog, startGenerateBesideStageTest, openOtherStageTest, nothingMore,
     "_stageTestAfter"},
    {"memberEnrollTrainDownload", Way::anotherPanel, startTrainDownload, leaveWordTab, noChooser},
    {"memberEnrollXueanFinish", Way::scrim, startPlanStatus, leaveWordTab, nothingMore},
    {"memberEnrollXueanFinish", Way::anotherPanel, startPlanStatus, leaveWordTab, nothingMore},
    // A refusal after the panel closed is told over the page.
    {"memberEnrollXueanFinish", Way::scrim, startPlanStatusRefused, leaveWordTab, nothingMore, "_refused", kStatusRefused},
    {"memberScheduleAdd", Way::scrim, startSchedule, leaveSchedule, scheduleShown},
    {"memberScheduleAdd", Way::back, startSchedule, leaveSchedule, scheduleShown},
    {"memberScheduleUpdate", Way::scrim, startScheduleEdit, leaveSchedule, scheduleShown},
    {"memberScheduleUpdate", Way::back, startScheduleEdit, leaveSchedule, scheduleShown},
    {"memberScheduleAdd", Way::anotherDialog, startArrangeSchedule, leaveArrangePanel, arrangeShown, "_arrangeOne"},
    {"memberScheduleAdd", Way::anotherDialog, startArrangeBatch, leaveArrangePanel, arrangeShown, "_arrangeBatch"},
    {"memberEnroll", Way::scrim, startEnrol, leaveEnrol, enrolShown},
    {"memberEnroll", Way::back, startEnrol, leaveEnrol, enrolShown},
    {"followUpAdd", Way::typedOn, startFollowUp, typeNextFollowUp, followUpShown},
    // The panel closed: the list still shows the record's member as saved,
    // and a refusal is told.
    {"followUpAdd", Way::scrim, startFollowUp, leaveWordTab, leadAddShown},
    {"followUpAdd", Way::scrim, startFollowUpRefused, leaveWordTab, nothingMore, "_refused", kFollowUpRefused},
    // The same member's panel opened again on its follow-ups meanwhile.
    {"followUpAdd", Way::reopened, startFollowUp, reopenFollowUps, followUpsReloaded},
    {"memberAdd", Way::anotherDialog, startLeadAdd, openListedMember, leadAddShown},
    {"memberEnrollTrainAdd", Way::scrim, startTraining, leaveTraining, trainingShown},
    {"memberEnrollTrainAdd", Way::back, startTraining, leaveTraining, trainingShown},
    {"memberWordPlanUpdate", Way::scrim, startPlanEdit, leavePlanEdit, wordPlanShown},
    {"memberWordPlanUpdate", Way::back, startPlanEdit, leavePlanEdit, wordPlanShown},
};

// The success toast of an action, once its dialog or panel went: its own
// text; none for an action that tells only its failure.
QString ownToast(const std::string& func) {
    static const std::map<std::string, QString> texts = {
        {"memberRefund", QStringLiteral("退费成功")},
        {"memberWordPlanAdd", QStringLiteral("排课成功")},
        {"memberWordPlanUpdate", QStringLiteral("修改学习计划成功")},
        {"memberScheduleAdd", QStringLiteral("排课成功")},
        {"memberScheduleUpdate", QStringLiteral("排课成功")},
        {"memberUpdate", QStringLiteral("保存成功")},
        {"memberAdd", QStringLiteral("保存成功")},
        {"memberEnroll", QStringLiteral("报名成功")},
        {"memberEnrollTrainAdd", QStringLiteral("已生成")},
        {"memberEnrollXueanGenerate", QStringLiteral("已生成")},
        {"staffUpdate", QStringLiteral("保存成功")},
        {"staffAdd", QStringLiteral("保存成功")},
        {"prepareAdd", QStringLiteral("新增成功")},
    };
    const auto it = texts.find(func);
    return it == texts.end() ? QString() : it->second;
}

// The toast an outcome shows once its dialog or panel went: the action's
// own text, over the page, unless the page went too and with it the window
// these pages were built in. Actions whose opening still shows (a sign-in
// on the board, a follow-up on its tab, a check that opens nothing) show
// what they show while it does.
QStringList lateToasts(const Case& c) {
    if (c.way == Way::pageGone) return {};
    if (c.refusedText) return {QString::fromUtf8(c.refusedText)};
    const QString text = ownToast(c.func);
    return text.isEmpty() ? QStringList() : QStringList{text};
}

// The same actions in the home window as the client runs it (the home
// route of the real routes in the host's view), left by what lies outside
// their page: another page picked in the rail, a store switch, a confirmed
// logout, the window taken down. Nothing of the left flow opens over what
// the user went to, nothing of it reloads into the next store's pages, and
// a reply into a window gone is dropped.
class HomeLateRepliesTest;
struct HomeCase {
    const char* func;
    Way way;
    void (*start)(HomeLateRepliesTest&);
    // A way of the screen itself; none: the window's way (HomeLateRepliesTest::moveOn).
    void (*moveOn)(HomeLateRepliesTest&, Way) = nullptr;
    const char* screen = "";
    // What else the page shown shows once the reply came.
    void (*after)(HomeLateRepliesTest&) = nullptr;
    // The late toast, where the reply is a refusal: its own text.
    const char* refusedText = nullptr;
};
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.func << "/" << nameOf(c.way) << c.screen; }

class HomeLateRepliesTest : public ServiceTest, public ::testing::WithParamInterface<HomeCase> {
public:
    using ServiceTest::service;
    using ServiceTest::withEntry;
    using ServiceTest::sent;
    using ServiceTest::settle;
    using ServiceTest::waitIdle;

    void SetUp() override {
        ServiceTest::SetUp();
        Assets::setRoot(testPaths::dataDir());
        // The class board first, so that a store switch, which brings the
        // first page up, takes the members and the staff page away.
        service->script("menusList", withEntry({{"data",
                                                  {{{"id", HomePages::kClassBoardMenuId}, {"name", "课情"}},
                                                   {{"id", HomePages::kMembersMenuId}, {"name", "会员"}},
                                                   {{"id", HomePages::kStaffMenuId}, {"name", "员工"}},
                                                   {{"id", HomePages::kStoreMenuId}, {"name", "门店"}}}}}));
        auto* app = new MyApp(host.view.get());
        host.view->layout()->addWidget(app);
        host.view->resize(1920, 1080);
        host.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.view.get()));
        Router::instance().offAllNamed(AppPages::kHome, DJson{{"id", 7}, {"name", "欧阳娜娜"},
                                                              {"mobile", "13812345678"}, {"displayName", "欧阳娜娜"}});
        waitIdle();
        home = host.view->findChild<HomePage*>();
        ASSERT_TRUE(home);
        root = host.view.get();
    }
    void TearDown() override {
        AppliedClassesWordController::setFolderPicker({});
        QTest::qWait(int(MemberDialogManager::kResultToastDuration.count()) + 100);
        waitIdle();
        host.view.reset();
        settle();
        MemberDialogManager::instance().dismissAllMemberDialog();
        settle();
        EmployeeHome::install({});
        ServiceTest::TearDown();
    }

    // Delivered to the window as the pointer's would be: whatever lies on
    // top there takes it.
    void tapAt(QPoint at) {
        ASSERT_TRUE(host.view->windowHandle());
        QTest::mouseClick(host.view->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }
    void tapOn(QWidget* w) {
        ASSERT_TRUE(w);
        tapAt(w->mapTo(host.view.get(), w->rect().center()));
    }
    void tapAt(QWidget* w, QPoint at) {
        ASSERT_TRUE(w);
        tapAt(w->mapTo(host.view.get(), at));
    }
    void tapRail(qint64 menuId) {
        tapOn(home->rail()->items().value(registry().find<HomeController>()->positionOfMenuId(menuId)));
        waitIdle();
    }
    template <class T>
    T* shown() const {
        if (!host.view) return nullptr;
        for (T* w : host.view->template findChildren<T*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
    template <class T>
    T* page() const {
        return home ? qobject_cast<T*>(home->pageArea()->shownPage()) : nullptr;
    }
    void pick(MembersSelectPop* select, int row) {
        QTest::qWait(MembersSelectPop::kReopenGuardMs);
        tapOn(select);
        MembersSelectMenuList* list = select->menuList();
        ASSERT_NE(list, nullptr);
        list->verticalScrollBar()->setValue(qMax(0, row * list->rowHeight() - list->viewport()->height() / 2));
        tapAt(list->viewport(), list->rowRect(row).center());
    }
    void hold(const char* func, DJson entry = DJson()) {
        ServiceDouble::Scripted held;
        if (!entry.is_null()) held.entry = std::move(entry);
        held.delayMs = kHeldMs;
        service->script(func, held);
        heldSince.start();
    }

    // What the window shows: its page and every dialog or panel over it
    // (toasts left out), by type; nothing once the window is gone.
    QStringList shownNow() const {
        QStringList out;
        if (!host.view) return out;
        if (QWidget* p = home ? home->pageArea()->shownPage() : nullptr)
            out.append(QStringLiteral("page ") + QString::fromLatin1(p->metaObject()->className()));
        for (QWidget* w : host.view->template findChildren<QWidget*>()) {
            const QString name = QString::fromLatin1(w->metaObject()->className());
            if (w->isVisible() && (name.endsWith(QLatin1String("Dialog")) || name.endsWith(QLatin1String("Panel")) ||
                                   name == QLatin1String("EmployeeForm")))
                out.append(name);
        }
        return out;
    }

    // Member 1001 of the members page, opened from the rail, on `tab`.
    void openMember(int tab) {
        tapRail(HomePages::kMembersMenuId);
        auto* members = page<MembersPage>();
        ASSERT_TRUE(members);
        waitIdle("memberList");
        tapOn(members->phaseRow()->chips().at(2));
        waitIdle("memberList");
        tapOn(members->rows().at(1)->cell(MembersStyle::kRecord));
        waitIdle("memberGet");
        auto* info = shown<MemberInfoDialog>();
        ASSERT_TRUE(info);
        tapAt(info->tabBar(), info->tabBar()->titleRect(tab).center());
        waitIdle();
    }
    template <class P>
    P* tab() const {
        auto* info = shown<MemberInfoDialog>();
        return info ? qobject_cast<P*>(info->shownPage()) : nullptr;
    }

    // What the member-area cases of LateRepliesTest ask of their fixture,
    // here through the home window.
    template <class W>
    W* top() const {
        return shown<W>();
    }
    template <class W>
    W* waitShown() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown<W>() != nullptr; }, 5000));
        waitIdle();
        settle();
        return shown<W>();
    }
    AppliedClassesWordPage* words() const { return tab<AppliedClassesWordPage>(); }
    PayRecordsPage* payments() const { return tab<PayRecordsPage>(); }
    void reveal(QWidget* widget) {
        words()->scrollArea()->ensureWidgetVisible(widget, 0, 0);
        settle();
    }
    void openMembers() {
        tapRail(HomePages::kMembersMenuId);
        membersPage = page<MembersPage>();
        ASSERT_TRUE(membersPage);
        waitIdle("memberList");
    }
    void openStore() {
        tapRail(HomePages::kStoreMenuId);
        storePage = page<StorePage>();
        ASSERT_TRUE(storePage);
        waitIdle("storeDetails");
    }
    AddLessonPreparationAccountDialog* accountDialog() const { return shown<AddLessonPreparationAccountDialog>(); }
    void openStaff() {
        tapRail(HomePages::kStaffMenuId);
        staffPage = page<EmployeesPage>();
        ASSERT_TRUE(staffPage);
        waitIdle("staffList");
    }
    void chooseRole(const QString& role) { pickRole(*this, staffPage, role); }

    QPointer<MembersPage> membersPage;
    QPointer<StorePage> storePage;
    QPointer<EmployeesPage> staffPage;
    QPointer<QWidget> root;
    int picks = 0;

    void moveOn(Way way) {
        switch (way) {
        case Way::railPage:
            tapOn(home->rail()->items().value(registry().find<HomeController>()->positionOfMenuId(
                page<CourseDetailPage>() ? HomePages::kMembersMenuId : HomePages::kClassBoardMenuId)));
            break;
        case Way::storeSwitch: {
            auto* selector = home->template findChild<HomeStoreSelector*>();
            ASSERT_TRUE(selector);
            tapOn(selector);
            MembersSelectMenuList* stores = selector->menuList();
            ASSERT_TRUE(stores);
            tapAt(stores->viewport(), stores->rowRect(1).center());
            waitIdle("partnerSwitch");
            ASSERT_EQ(sent("partnerSwitch"), 1);
            break;
        }
        case Way::logout: {
            tapOn(home->topBar()->closeButton());
            auto* confirm = shown<HomeExitDialog>();
            ASSERT_TRUE(confirm);
            tapOn(confirm->confirmButton());
            ASSERT_TRUE(QTest::qWaitFor([&] { return host.exitCode.has_value(); }, 2000));
            break;
        }
        case Way::windowClosed: host.view.reset(); break;
        default: FAIL() << "not a way of the home window";
        }
        // What the next page loads has come, the held reply not.
        QTest::qWait(300);
        settle();
    }

    FakeHost host;
    QPointer<HomePage> home;
    QElapsedTimer heldSince;
};

void homeRefundWith(HomeLateRepliesTest& t, DJson reply) {
    t.openMember(CommonMemberDetailShow::kPayRecordsTab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.template tab<PayRecordsPage>() && t.template tab<PayRecordsPage>()->cards().size() == 3; }, 5000));
    t.tapOn(t.template tab<PayRecordsPage>()->cards().at(0)->refundButton());
    auto* refund = t.template shown<RefundDialog>();
    ASSERT_TRUE(refund);
    retype(qobject_cast<QLineEdit*>(refund->amountInput()->editor()), QStringLiteral("200"));
    t.hold("memberRefund", std::move(reply));
    t.tapOn(refund->confirmButton());
}
void homeRefund(HomeLateRepliesTest& t) { homeRefundWith(t, DJson()); }
constexpr const char* kRefundRefused = "该记录已退费";
void homeRefundRefused(HomeLateRepliesTest& t) { homeRefundWith(t, DJson{{"errno", 5}, {"errMsg", kRefundRefused}}); }
void homeMemberEdit(HomeLateRepliesTest& t) {
    t.openMember(0);
    t.tapOn(t.shown<MemberInfoDialog>()->editLink());
    auto* form = t.shown<AddMemberDialog>();
    ASSERT_TRUE(form);
    t.pick(form->sourceSelect(), 0);
    t.hold("memberUpdate");
    t.tapOn(form->saveButton());
    // The panel comes back while the save is out.
    t.waitIdle("memberGet");
    ASSERT_TRUE(t.shown<MemberInfoDialog>());
}
void homeStaffEditWith(HomeLateRepliesTest& t, DJson reply) {
    t.tapRail(HomePages::kStaffMenuId);
    auto* staff = t.page<EmployeesPage>();
    ASSERT_TRUE(staff);
    t.tapOn(staff->rows().at(1)->editLink());
    ASSERT_TRUE(staff->form());
    retype(staff->form()->nameInput(), QStringLiteral("陈晓东"));
    t.hold("staffUpdate", std::move(reply));
    t.tapOn(staff->form()->saveButton());
}
void homeStaffEdit(HomeLateRepliesTest& t) { homeStaffEditWith(t, DJson{{"data", DJson::object()}}); }
constexpr const char* kStaffRefused = "无权修改";
void homeStaffEditRefused(HomeLateRepliesTest& t) { homeStaffEditWith(t, DJson{{"errno", 7}, {"errMsg", kStaffRefused}}); }
void homeSignIn(HomeLateRepliesTest& t) {
    auto* board = t.page<CourseDetailPage>();
    ASSERT_TRUE(board);
    CourseDetailCard* card = board->cardOf(1005);
    ASSERT_TRUE(card);
    QEnterEvent enter(QPointF(5, 5), card->mapTo(t.host.view.get(), QPointF(5, 5)), card->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(card, &enter);
    t.settle();
    ASSERT_TRUE(card->signButton()->isVisible());
    t.hold("memberSignUpdate", DJson{{"data", true}});
    t.tapOn(card->signButton());
}

// Two requests of the top bar's list ticked and deleted.
void homePrintDelete(HomeLateRepliesTest& t) {
    t.tapOn(t.home->topBar()->printEntry()->button());
    t.waitIdle("PrintList");
    auto* list = t.shown<PrintListCustomDialog>();
    ASSERT_TRUE(list);
    ASSERT_GE(list->rows().size(), 3);
    t.tapOn(list->rows().at(2));
    t.hold("printCommit");
    t.tapOn(list->deleteButton());
}
// The same, the list then left by its back arrow: it lies over the top bar
// and the rail.
void homePrintDeleteAndBack(HomeLateRepliesTest& t) {
    homePrintDelete(t);
    if (t.HasFatalFailure()) return;
    t.tapOn(t.shown<PrintListCustomDialog>()->backButton());
    ASSERT_FALSE(t.shown<PrintListCustomDialog>());
}
// A member's list on the class board, its requests ticked as they come
// but the first two, deleted;
// the list stays over the board, below the rail and the top bar.
void boardPrintDeleteWith(HomeLateRepliesTest& t, DJson reply) {
    auto* board = t.page<CourseDetailPage>();
    ASSERT_TRUE(board);
    t.waitIdle("memberSignList");
    ASSERT_TRUE(board->cardOf(1001));
    t.tapOn(board->cardOf(1001)->printButton());
    t.waitIdle("memberSignPrintList");
    auto* list = t.shown<CourseDetailPrintDialog>();
    ASSERT_TRUE(list);
    ASSERT_GE(list->rows().size(), 2);
    t.tapOn(list->rows().at(0));
    t.tapOn(list->rows().at(1));
    t.hold("printCommit", std::move(reply));
    t.tapOn(list->deleteButton());
    ASSERT_TRUE(t.shown<CourseDetailPrintDialog>());
}
void boardPrintDelete(HomeLateRepliesTest& t) { boardPrintDeleteWith(t, DJson()); }
constexpr const char* kCommitRefused = "打印请求已处理";
void boardPrintDeleteRefused(HomeLateRepliesTest& t) {
    boardPrintDeleteWith(t, DJson{{"errno", 5}, {"errMsg", kCommitRefused}});
}
void homeFollowUpRefused(HomeLateRepliesTest& t) {
    startFollowUpWith(t, DJson{{"errno", 5}, {"errMsg", kFollowUpRefused}});
}
// The list left by its back arrow and opened again.
void reopenPrintList(HomeLateRepliesTest& t, Way) {
    auto* list = t.shown<PrintListCustomDialog>();
    ASSERT_TRUE(list);
    t.tapOn(list->backButton());
    ASSERT_FALSE(t.shown<PrintListCustomDialog>());
    t.tapOn(t.home->topBar()->printEntry()->button());
    t.waitIdle("PrintList");
    ASSERT_TRUE(t.shown<PrintListCustomDialog>());
}
// The signed-in user (7) gives themself another role on the staff page.
void homeOwnRoleEdit(HomeLateRepliesTest& t) {
    DJson staff = DJson::parse(R"({"data": [
        {"id": 7, "name": "欧阳娜娜", "mobile": "13812345678", "role": "店长", "create_time": "2023-05-10 09:00:00"},
        {"id": 12, "name": "陈晓东", "mobile": "13600002222", "role": "课程顾问", "create_time": "2023-08-21 14:30:00"}]})");
    for (int i = 0; i < 4; ++i) t.service->script("staffList", HomeLateRepliesTest::withEntry(staff));
    t.tapRail(HomePages::kStaffMenuId);
    auto* page = t.page<EmployeesPage>();
    ASSERT_TRUE(page);
    t.waitIdle("staffList");
    ASSERT_FALSE(page->rows().isEmpty());
    t.tapOn(page->rows().at(0)->editLink());
    ASSERT_TRUE(page->form());
    pickRole(t, page, QStringLiteral("督导"));
    if (t.HasFatalFailure()) return;
    t.hold("staffUpdate", DJson{{"data", DJson::object()}});
    t.tapOn(page->form()->saveButton());
}

void menuReloaded(HomeLateRepliesTest& t) { EXPECT_EQ(t.sent("menusList"), 2) << "the menu reloads for the new role"; }

// The home window's rows run in three binaries so that none runs too long:
// the staff page's with the staff page's tests, the schedule panel's with
// the schedule panel's, the others with the home window's.
enum class HomeBinary { home, staff, schedule };
HomeBinary binaryOf(const HomeCase& c) {
    const std::string func(c.func);
    if (func.rfind("staff", 0) == 0) return HomeBinary::staff;
    if (func.rfind("memberSchedule", 0) == 0) return HomeBinary::schedule;
    return HomeBinary::home;
}
inline std::string homeCaseName(const ::testing::TestParamInfo<HomeCase>& info) {
    return std::string(info.param.func) + "_" + nameOf(info.param.way) + info.param.screen;
}

const HomeCase kHomeCases[] = {
    {"memberRefund", Way::railPage, homeRefund},        {"memberRefund", Way::storeSwitch, homeRefund},
    {"memberRefund", Way::logout, homeRefund},          {"memberRefund", Way::windowClosed, homeRefund},
    {"memberUpdate", Way::railPage, homeMemberEdit},    {"memberUpdate", Way::storeSwitch, homeMemberEdit},
    {"memberUpdate", Way::logout, homeMemberEdit},      {"memberUpdate", Way::windowClosed, homeMemberEdit},
    {"staffUpdate", Way::railPage, homeStaffEdit},      {"staffUpdate", Way::storeSwitch, homeStaffEdit},
    {"staffUpdate", Way::logout, homeStaffEdit},        {"staffUpdate", Way::windowClosed, homeStaffEdit},
    {"memberSignUpdate", Way::railPage, homeSignIn},    {"memberSignUpdate", Way::storeSwitch, homeSignIn},
    {"memberSignUpdate", Way::logout, homeSignIn},      {"memberSignUpdate", Way::windowClosed, homeSignIn},
    {"memberScheduleAdd", Way::railPage, startSchedule},     {"memberScheduleAdd", Way::storeSwitch, startSchedule},
    {"memberScheduleAdd", Way::logout, startSchedule},       {"memberScheduleAdd", Way::windowClosed, startSchedule},
    {"memberScheduleUpdate", Way::railPage, startScheduleEdit},
    {"memberScheduleUpdate", Way::storeSwitch, startScheduleEdit},
    {"memberScheduleUpdate", Way::logout, startScheduleEdit},
    {"memberScheduleUpdate", Way::windowClosed, startScheduleEdit},
    {"memberEnroll", Way::railPage, startEnrol},             {"memberEnroll", Way::storeSwitch, startEnrol},
    {"memberEnroll", Way::logout, startEnrol},               {"memberEnroll", Way::windowClosed, startEnrol},
    {"memberWordPlanAdd", Way::railPage, startWordPlan},     {"memberWordPlanAdd", Way::storeSwitch, startWordPlan},
    {"memberWordPlanAdd", Way::logout, startWordPlan},       {"memberWordPlanAdd", Way::windowClosed, startWordPlan},
    {"memberEnrollTrainAdd", Way::railPage, startTraining},  {"memberEnrollTrainAdd", Way::storeSwitch, startTraining},
    {"memberEnrollTrainAdd", Way::logout, startTraining},    {"memberEnrollTrainAdd", Way::windowClosed, startTraining},
    {"prepareAdd", Way::railPage, startAccount},             {"prepareAdd", Way::storeSwitch, startAccount},
    {"prepareAdd", Way::logout, startAccount},               {"prepareAdd", Way::windowClosed, startAccount},
    {"MemberEnrollXueanCheck", Way::railPage, startStageTest},    {"MemberEnrollXueanCheck", Way::storeSwitch, startStageTest},
    {"MemberEnrollXueanCheck", Way::logout, startStageTest},      {"MemberEnrollXueanCheck", Way::windowClosed, startStageTest},
    {"memberAdd", Way::railPage, startLeadAdd},              {"memberAdd", Way::storeSwitch, startLeadAdd},
    {"memberAdd", Way::logout, startLeadAdd},                {"memberAdd", Way::windowClosed, startLeadAdd},
    {"followUpAdd", Way::railPage, startFollowUp},           {"followUpAdd", Way::storeSwitch, startFollowUp},
    {"followUpAdd", Way::logout, startFollowUp},             {"followUpAdd", Way::windowClosed, startFollowUp},
    {"printCommit", Way::railPage, homePrintDeleteAndBack},  {"printCommit", Way::storeSwitch, homePrintDeleteAndBack},
    {"printCommit", Way::logout, homePrintDeleteAndBack},    {"printCommit", Way::windowClosed, homePrintDeleteAndBack},
    {"printCommit", Way::railPage, boardPrintDelete, nullptr, "_classBoardDelete"},
    {"printCommit", Way::storeSwitch, boardPrintDelete, nullptr, "_classBoardDelete"},
    {"printCommit", Way::logout, boardPrintDelete, nullptr, "_classBoardDelete"},
    {"printCommit", Way::windowClosed, boardPrintDelete, nullptr, "_classBoardDelete"},
    {"staffAdd", Way::railPage, startStaffAdd},              {"staffAdd", Way::storeSwitch, startStaffAdd},
    {"staffAdd", Way::logout, startStaffAdd},                {"staffAdd", Way::windowClosed, startStaffAdd},
    {"staffDelete", Way::railPage, startStaffDelete},        {"staffDelete", Way::storeSwitch, startStaffDelete},
    {"staffDelete", Way::logout, startStaffDelete},          {"staffDelete", Way::windowClosed, startStaffDelete},
    {"memberWordPlanUpdate", Way::railPage, startPlanEdit},  {"memberWordPlanUpdate", Way::storeSwitch, startPlanEdit},
    {"memberWordPlanUpdate", Way::logout, startPlanEdit},    {"memberWordPlanUpdate", Way::windowClosed, startPlanEdit},
    {"memberEnrollXueanGenerate", Way::railPage, startGenerate},
    {"memberEnrollXueanGenerate", Way::storeSwitch, startGenerate},
    {"memberEnrollXueanGenerate", Way::logout, startGenerate},
    {"memberEnrollXueanGenerate", Way::windowClosed, startGenerate},
    {"memberEnrollXueanFinish", Way::railPage, startPlanStatus},
    {"memberEnrollXueanFinish", Way::storeSwitch, startPlanStatus},
    {"memberEnrollXueanFinish", Way::logout, startPlanStatus},
    {"memberEnrollXueanFinish", Way::windowClosed, startPlanStatus},
    {"memberEnrollTrainDownload", Way::railPage, startTrainDownload},
    {"memberEnrollTrainDownload", Way::storeSwitch, startTrainDownload},
    {"memberEnrollTrainDownload", Way::logout, startTrainDownload},
    {"memberEnrollTrainDownload", Way::windowClosed, startTrainDownload},
    // The list the user opened after the tap stays; the requests reload.
    {"printCommit", Way::reopened, homePrintDelete, reopenPrintList, "_topBarList"},
    // The menu reloads for the new role, where the user went.
    {"staffUpdate", Way::railPage, homeOwnRoleEdit, nullptr, "_ownRole", menuReloaded},
    // A save that failed after the user went on is told where the user is.
    {"staffUpdate", Way::storeSwitch, homeStaffEditRefused, nullptr, "_refused", nullptr, kStaffRefused},
    {"memberRefund", Way::railPage, homeRefundRefused, nullptr, "_refused", nullptr, kRefundRefused},
    {"memberRefund", Way::storeSwitch, homeRefundRefused, nullptr, "_refused", nullptr, kRefundRefused},
    {"followUpAdd", Way::storeSwitch, homeFollowUpRefused, nullptr, "_refused", nullptr, kFollowUpRefused},
    {"printCommit", Way::railPage, boardPrintDeleteRefused, nullptr, "_classBoardDeleteRefused", nullptr, kCommitRefused},
    {"printCommit", Way::storeSwitch, boardPrintDeleteRefused, nullptr, "_classBoardDeleteRefused", nullptr, kCommitRefused},
};

std::vector<HomeCase> homeCasesOf(HomeBinary binary) {
    std::vector<HomeCase> out;
    for (const HomeCase& c : kHomeCases)
        if (binaryOf(c) == binary) out.push_back(c);
    return out;
}

// The toast an outcome shows over the home window once the user left its
// page by the rail or a store switch: the action's own, its failure's text
// for a refusal (a save that failed is never silent). After a logout or
// with the window gone there is no window to tell it over.
QStringList homeLateToasts(const HomeCase& c) {
    if (c.way != Way::railPage && c.way != Way::storeSwitch) return {};
    if (c.refusedText) return {QString::fromUtf8(c.refusedText)};
    const QString text = ownToast(c.func);
    return text.isEmpty() ? QStringList() : QStringList{text};
}

TEST_P(HomeLateRepliesTest, ALateReplyOpensNothingAndChangesNothingOfWhereTheUserWent) {
    const HomeCase& c = GetParam();
    c.start(*this);
    if (HasFatalFailure()) return;
    if (c.moveOn) c.moveOn(*this, c.way);
    else moveOn(c.way);
    if (HasFatalFailure()) return;
    ASSERT_LT(heldSince.elapsed(), kHeldMs - 300) << "the reply came before the user moved on";
    ASSERT_TRUE(sent(c.func) >= 1 || agent().isInFlight(QString::fromUtf8(c.func))) << "the action was sent";
    const QStringList left = shownNow();
    const std::vector<std::string> loads = {"memberList",     "memberGet",        "memberOrderList",
                                            "memberEnrollWordList", "staffList", "memberSignList",
                                            "storeDetails",   "memberEnrollList", "memberEnrollTrainList",
                                            "followUpGet", "PrintList"};
    std::map<std::string, int> before;
    for (const std::string& func : loads) before[func] = sent(func);

    ToastsSeen toasts;
    // The layer the home window's pages and toasts are shown on.
    toasts.untilAnswered(c.func, heldSince,
                         [this]() -> OverlayLayer* { return host.view && home ? OverlayLayer::of(home.data()) : nullptr; });
    waitIdle();
    EXPECT_EQ(shownNow(), left) << "what shows once the reply came";
    EXPECT_EQ(toasts.texts, homeLateToasts(c)) << "the toasts the reply showed";
    if (c.after) c.after(*this);
    // The page the user went to is of the next store, or the user left:
    // what the reply would reload belongs to a flow that has ended. Another
    // page of the same store, or the list opened again, may show what was
    // saved.
    if (c.way != Way::railPage && c.way != Way::reopened)
        for (const std::string& func : loads) EXPECT_EQ(sent(func), before[func]) << func << " sent after the reply";
    // The window taken down after a logout, with whatever the reply left.
    host.view.reset();
    settle();
}

}  // namespace late_replies
