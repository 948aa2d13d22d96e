/*
 * Drives the staff page through real taps, typing and menu clicks, with the service double
 * answering staffList, staffAdd, staffUpdate and staffDelete. The fixture registers the
 * controller, waits for its first list and only then opens the page, so a test starts with four
 * rows and one staffList request on record. Tests then check the controller's data, the widgets,
 * the toasts and the parameters sent. A successful save or delete is followed by another staffList
 * request, which is why many tests wait for both calls in turn.
 */
#include "common/widget/custom_dialog.h"
#include "common/widget/divider_line.h"
#include "common/widget/underline_text.h"
#include "pages/employees/employee_controller.h"
#include "pages/employees/employee_form.h"
#include "pages/employees/employee_row.h"
#include "pages/employees/employees_page.h"
#include "pages/employees/home_link.h"
#include "pages/employees/role_choice_box.h"
#include "pages/employees/staff_rules.h"
#include "support/page_test.h"
#include "support/pixels.h"
#include "support/screenshot.h"

#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

using Json = ServiceDouble::Json;

class StaffPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        refreshes = 0;
        // Both lambdas work on the fixture's members when called, so a test can change signedIn
        // later without installing them again.
        EmployeeHome::install({.signedInUserId = [this] { return signedIn; },
                               .refreshData = [this] { ++refreshes; }});
        controller = registry().put<EmployeeController>();
        waitIdle("staffList");
        page = PageTest::openPage<EmployeesPage>(controller);
        settle();
    }
    void TearDown() override {
        // The installed lambdas capture this fixture, so they are taken out before it goes away.
        EmployeeHome::install({});
        PageTest::TearDown();
    }

    // Read from the controller's data, not from the row widgets; tests that care about the widgets
    // look at page->rows() as well.
    QStringList rowNames() const {
        QStringList out;
        for (const auto& s : controller->employees) out.append(s.name);
        return out;
    }
    // Picks a role through the real menu. The ASSERTs here only leave this helper, and the calling
    // test runs on.
    void chooseRole(const QString& role) {
        ASSERT_TRUE(page->form());
        RoleChoiceBox* box = page->form()->roleBox();
        tapOn(box);
        QMenu* menu = box->menu();
        ASSERT_TRUE(menu);
        // The menu is a window of its own, so its position and clicks count only once it is
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        // The menu opens 40 h below the box's top.
        EXPECT_EQ(menu->pos().y(), box->mapToGlobal(QPoint(0, su::hi(40))).y());
        QAction* item = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == role) item = action;
        // A role the menu does not offer closes it without a choice and without a failure; the
        // caller's later checks have to notice.
        if (!item) {
            menu->close();
            settle();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        settle();
        EXPECT_FALSE(box->menu());
    }
    // Pass null when nothing should be sent, or when the test wants to act while the request is
    // still under way.
    void save(const char* func) {
        tapOn(page->form()->saveButton());
        if (func) waitIdle(func);
    }

    // Empty means that nobody is signed in.
    std::optional<qint64> signedIn;
    int refreshes = 0;
    EmployeeController* controller = nullptr;
    EmployeesPage* page = nullptr;
};

TEST_F(StaffPageTest, ListsTheStoresStaffInOrder) {
    EXPECT_EQ(rowNames(), (QStringList{"王丽", "陈晓东", "刘芳", "赵敏"}));
    ASSERT_EQ(page->rows().size(), 4);
    EXPECT_TRUE(page->showsTitleBarBottomLine());
    // The labels of the first row are name, phone, role and creation time. The texts of the two
    // links are not among them and are checked separately.
    const QStringList texts = [&] {
        QStringList out;
        for (QLabel* l : page->rows().front()->findChildren<QLabel*>()) out.append(l->text());
        return out;
    }();
    EXPECT_EQ(texts, (QStringList{"王丽", "13600001111", "店长", "2023-05-10 09:00:00"}));
    ASSERT_TRUE(page->rows().front()->editLink()->findChild<UnderlineText*>());
    EXPECT_EQ(page->rows().front()->editLink()->findChild<UnderlineText*>()->text(), "编辑");
    ASSERT_TRUE(page->rows().front()->deleteLink()->findChild<UnderlineText*>());
    EXPECT_EQ(page->rows().front()->deleteLink()->findChild<UnderlineText*>()->text(), "删除");
    // Opening the page adds no request of its own to the one sent when the controller was
    // registered.
    ASSERT_EQ(service->requestsFor("staffList").size(), 1);
    EXPECT_EQ(service->requestsFor("staffList").front().param, Json::object());
    screenshot::save(root.get(), QStringLiteral("staff_page_1920x1080"));
}

TEST_F(StaffPageTest, RowsAreDividedByTheSharedGreyLinesAndLinkWithTheSharedUnderline) {
    const QList<EmployeeRow*> rows = page->rows();
    ASSERT_EQ(rows.size(), 4);
    // Grabbed once, so every colour and underline below is measured on the same picture.
    const QImage shot = root->grab().toImage();
    const QColor grey = QColor::fromRgba(0xFFDEDEDE);
    // Under the title bar two lines, then one between each two rows; none after the last.
    const QList<LineHorizontal*> lines = page->findChildren<LineHorizontal*>();
    // Four rows give 2 + 4 - 1 = 5 lines.
    ASSERT_EQ(lines.size(), 2 + rows.size() - 1);
    for (LineHorizontal* line : lines) {
        // lineRect() is the drawn line within its widget, so it is mapped to the root before its
        // pixel is looked up in the picture.
        const QRect drawn = pixels::boxIn(root.get(), line, line->lineRect());
        EXPECT_EQ(drawn.height(), su::hi(1));
        EXPECT_EQ(drawn.width(), pixels::boxIn(root.get(), rows.front()).width());
        EXPECT_EQ(shot.pixelColor(drawn.center()), grey);
    }
    for (EmployeeRow* row : rows) {
        auto* between = row->findChild<LineVertical*>();
        ASSERT_TRUE(between);
        const QRect drawn = pixels::boxIn(root.get(), between, between->lineRect());
        EXPECT_EQ(drawn.width(), su::hi(1));
        EXPECT_EQ(shot.pixelColor(drawn.center()), grey);
        // It stands between the two links.
        EXPECT_LT(pixels::boxIn(root.get(), row->editLink()).right(), drawn.left());
        EXPECT_GT(pixels::boxIn(root.get(), row->deleteLink()).left(), drawn.right());
        for (Tappable* link : {row->editLink(), row->deleteLink()}) {
            auto* text = link->findChild<UnderlineText*>();
            ASSERT_TRUE(text);
            // Theme blue text over a theme blue bar 1 h thick and as wide as the text.
            const pixels::Bar bar = pixels::underline(shot, pixels::boxIn(root.get(), text), QColor::fromRgba(0xFF1D60FC));
            // The bar is measured from pixels, so its width may be off by 1.5 and its thickness by
            // 0.25.
            EXPECT_NEAR(bar.width, text->barWidth(), 1.5) << text->text().toStdString();
            EXPECT_NEAR(bar.thickness, su::h(1), 0.25) << text->text().toStdString();
            EXPECT_TRUE(bar.textAbove) << text->text().toStdString();
        }
    }
}

TEST_F(StaffPageTest, AnEmptyListHasNoLineUnderTheTitles) {
    service->script("staffList", withEntry({{"data", Json::array()}}));
    controller->fetchEmployees();
    waitIdle("staffList");
    EXPECT_TRUE(page->rows().isEmpty());
    // The line under the title bar depends on there being rows; the first test sees it with four.
    EXPECT_FALSE(page->showsTitleBarBottomLine());
}

TEST_F(StaffPageTest, FormValuesAreCheckedInOrderBeforeAnythingIsSent) {
    struct Case {
        QString name, phone, message;
    };
    // The add panel starts without a role; once one is chosen it stays.
    const QList<Case> withoutRole{
        {"王", "12", "姓名长度不能小于2个字符"},
        {"王五", "13812345678", "请选择岗位"},
    };
    // The second digit 2 is refused, and so are ten digits, a space at either end and full-width
    // digits: nothing is trimmed or converted. The trailing newline has its own case because a
    // pattern ending in $ also matches just before a final newline.
    const QList<Case> withRole{
        {"王", "13812345678", "姓名长度不能小于2个字符"},
        {"王五", "12812345678", "请输入正确的手机号"},
        {"王五", "1381234567", "请输入正确的手机号"},
        {"王五", " 13812345678", "请输入正确的手机号"},
        {"王五", "13812345678 ", "请输入正确的手机号"},
        {"王五", "１３８１２３４５６７８", "请输入正确的手机号"},
        {"王五", "13812345678\n", "请输入正确的手机号"},
    };
    tapOn(page->addButton());
    const auto check = [&](const Case& c) {
        ASSERT_TRUE(page->form());
        retype(page->form()->nameInput(), c.name);
        retype(page->form()->phoneInput(), c.phone);
        save(nullptr);
        // Exactly one toast, even when several values are wrong: 王 with phone 12 and no role
        // reports only the name.
        EXPECT_EQ(toastTexts(), QStringList{c.message}) << c.name.toStdString() << "/" << c.phone.toStdString();
        EXPECT_EQ(toastKinds(), QList<CustomToast::Kind>{CustomToast::Kind::error});
        ASSERT_TRUE(page->form());
        // The panel keeps what was typed.
        EXPECT_EQ(page->form()->nameInput()->text(), c.name);
        EXPECT_EQ(page->form()->phoneInput()->text(), c.phone);
        // Clears the toast so that the next case sees only its own.
        dismissToasts();
    };
    for (const Case& c : withoutRole) check(c);
    chooseRole("店长");
    for (const Case& c : withRole) check(c);
    // None of the nine refused saves reached the service.
    EXPECT_TRUE(service->requestsFor("staffAdd").isEmpty());

    // The last refusals lifted, the same panel sends.
    retype(page->form()->phoneInput(), "19912345678");
    // The name 王五 and the role 店长 are still there from the cases above; only the phone was
    // replaced.
    save("staffAdd");
    EXPECT_EQ(service->requestsFor("staffAdd").size(), 1);
    waitIdle("staffList");
}

TEST_F(StaffPageTest, TheProgressIndicatorStandsInForTheRowsWhileLoading) {
    ServiceDouble::Scripted slow = withEntry({{"data", Json::array()}});
    // The delay leaves time to look at the page before the reply comes.
    slow.delayMs = 300;
    service->script("staffList", slow);
    controller->fetchEmployees();
    settle();
    ASSERT_TRUE(page->progressIndicator());
    EXPECT_TRUE(page->progressIndicator()->isVisible());
    EXPECT_TRUE(controller->isLoading());
    waitIdle("staffList");
    // The indicator does not just hide: once the list is in, the page returns null for it.
    EXPECT_FALSE(page->progressIndicator());
    EXPECT_FALSE(controller->isLoading());
    // Empty because the scripted reply is an empty list.
    EXPECT_TRUE(page->rows().isEmpty());
}

TEST_F(StaffPageTest, TheAddPanelStartsEmptyWithHints) {
    tapOn(page->addButton());
    EmployeeForm* form = page->form();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "新增员工");
    EXPECT_EQ(form->nameInput()->text(), "");
    EXPECT_EQ(form->nameInput()->placeholderText(), "请输入员工姓名");
    EXPECT_EQ(form->phoneInput()->placeholderText(), "请输入员工电话");
    EXPECT_EQ(form->roleBox()->shownText(), "请选择");
    EXPECT_EQ(form->width(), su::wi(410));
    // Closing the role menu without a choice keeps "请选择".
    tapOn(form->roleBox());
    ASSERT_TRUE(form->roleBox()->menu());
    // Escape closes a QMenu without triggering an action.
    QTest::keyClick(form->roleBox()->menu(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(form->roleBox()->menu());
    EXPECT_EQ(form->roleBox()->shownText(), "请选择");
    // The hint is display text only; the role itself stays an empty string, which the form check
    // refuses.
    EXPECT_EQ(form->roleBox()->role(), "");
    screenshot::save(root.get(), QStringLiteral("staff_add_panel_1920x1080"));
}

TEST_F(StaffPageTest, AddingSendsTheValuesAsTypedAndTheNewMemberAppears) {
    tapOn(page->addButton());
    retype(page->form()->nameInput(), "孙悦");
    retype(page->form()->phoneInput(), "15900001234");
    chooseRole("督导");
    EXPECT_EQ(page->form()->roleBox()->shownText(), "督导");
    save("staffAdd");
    waitIdle("staffList");
    const auto sent = service->requestsFor("staffAdd");
    ASSERT_EQ(sent.size(), 1);
    // Compared as text, so the key names and value types count too. The form's phone travels as
    // mobile.
    EXPECT_EQ(sent.front().param.dump(), R"({"mobile":"15900001234","name":"孙悦","role":"督导"})");
    EXPECT_EQ(toastTexts(), QStringList{"保存成功"});
    EXPECT_FALSE(page->form());
    EXPECT_FALSE(controller->isAddSidebarOpen());
    EXPECT_EQ(rowNames().last(), "孙悦");
    EXPECT_EQ(page->rows().size(), 5);
}

// Row 1 is 陈晓东, id 12. The dumped text pins the id as the string "12", whereas a delete sends its
// id as a number.
TEST_F(StaffPageTest, EditPanelStartsFromTheRowAndSendsItsIdAsText) {
    tapOn(page->rows().at(1)->editLink());
    EmployeeForm* form = page->form();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "编辑");
    EXPECT_EQ(form->nameInput()->text(), "陈晓东");
    EXPECT_EQ(form->nameInput()->placeholderText(), "");
    // A role that the form does not offer is shown and sent unchanged.
    EXPECT_EQ(form->roleBox()->shownText(), "课程顾问");
    // The spaces at both ends must reach the service and come back in the list: the name is not
    // trimmed.
    retype(form->nameInput(), " 陈晓东 ");
    save("staffUpdate");
    waitIdle("staffList");
    const auto sent = service->requestsFor("staffUpdate");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().param.dump(), R"({"id":"12","mobile":"13600002222","name":" 陈晓东 ","role":"课程顾问"})");
    EXPECT_EQ(rowNames().at(1), " 陈晓东 ");
    // Nobody is signed in here, so no edit can be the user's own.
    EXPECT_EQ(refreshes, 0);
}

TEST_F(StaffPageTest, ChangingTheSignedInUsersOwnRoleReloadsTheMenu) {
    // The menu reloads only when the edited row is the signed-in user and the role really changes.
    // User 11 going from 店长 to 督导 gives 1; keeping 店长, being user 12 or not being signed in gives
    // 0.
    struct Case {
        std::optional<qint64> user;
        int row;
        QString role;
        int refreshes;
    };
    // Row 0 is 王丽 (id 11, 店长).
    for (const Case& c : {Case{11, 0, "督导", 1}, Case{11, 0, "店长", 0}, Case{12, 0, "督导", 0},
                          Case{std::nullopt, 0, "督导", 0}}) {
        dismissToasts();
        // Puts the double back to its starting data, and the fetch brings that to the page;
        // otherwise row 0 would keep the 督导 saved by the first case.
        service->reset();
        controller->fetchEmployees();
        waitIdle("staffList");
        signedIn = c.user;
        refreshes = 0;
        tapOn(page->rows().at(c.row)->editLink());
        chooseRole(c.role);
        save("staffUpdate");
        EXPECT_EQ(refreshes, c.refreshes) << c.role.toStdString();
        EXPECT_EQ(service->requestsFor("staffUpdate").size(), 1);
        waitIdle("staffList");
    }
}

// The role compared is the one the panel opened with, whatever the panel
// shows by the time the reply comes.
TEST_F(StaffPageTest, ThePanelClosedDuringASaveLeavesTheMenuAlone) {
    // The user edits their own row but leaves the role as it is, so no menu reload is due, even
    // though the panel and its role box are gone when the reply comes.
    signedIn = 11;
    tapOn(page->rows().at(0)->editLink());
    ServiceDouble::Scripted slow = withEntry({{"data", Json::object()}});
    // Keeps the save under way long enough for the tap below to close the panel first.
    slow.delayMs = 300;
    service->script("staffUpdate", slow);
    save(nullptr);
    // A point on the dimmed card beside the panel, clicked through the window so that the event
    // finds its target as a user's tap would.
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, page->mapTo(root.get(), QPoint(100, 500)));
    settle();
    ASSERT_FALSE(page->form());
    waitIdle("staffUpdate");
    // The list is loaded again even though the panel that started the save is closed.
    waitIdle("staffList");
    EXPECT_EQ(service->requestsFor("staffUpdate").size(), 1);
    EXPECT_EQ(refreshes, 0);
}

TEST_F(StaffPageTest, TappingTheDimmedCardClosesThePanelAndDiscardsTheInput) {
    tapOn(page->addButton());
    retype(page->form()->nameInput(), "临时");
    QTest::mouseClick(root->windowHandle(), Qt::LeftButton, {}, page->mapTo(root.get(), QPoint(100, 500)));
    settle();
    EXPECT_FALSE(page->form());
    EXPECT_FALSE(page->scrim()->isVisible());
    // Opening the panel again starts from empty inputs; the discarded name must not come back.
    tapOn(page->addButton());
    ASSERT_TRUE(page->form());
    EXPECT_EQ(page->form()->nameInput()->text(), "");
    tapOn(page->form()->backArrow());
    EXPECT_FALSE(page->form());
}

TEST_F(StaffPageTest, DeleteAsksByNameAndSendsOnceThenTheRowGoes) {
    tapOn(page->rows().at(2)->deleteLink());
    auto dialogs = root->findChildren<CustomDialog*>();
    // findChildren() also finds hidden dialogs. The same count of one after the cancel and second
    // tap shows that the cancelled dialog was removed, not just hidden.
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs.front()->title(), "确定要删除\"刘芳\"吗？");
    tapOn(dialogs.front()->cancelButton());
    EXPECT_TRUE(service->requestsFor("staffDelete").isEmpty());

    tapOn(page->rows().at(2)->deleteLink());
    dialogs = root->findChildren<CustomDialog*>();
    ASSERT_EQ(dialogs.size(), 1);
    tapOn(dialogs.front()->confirmButton());
    waitIdle("staffDelete");
    waitIdle("staffList");
    const auto sent = service->requestsFor("staffDelete");
    ASSERT_EQ(sent.size(), 1);
    // Row 2 is 刘芳, id 13, sent as a number. Only the confirmed dialog sends; the cancelled one
    // left no request.
    EXPECT_EQ(sent.front().param.dump(), R"({"id":13})");
    EXPECT_EQ(rowNames(), (QStringList{"王丽", "陈晓东", "赵敏"}));
    // A successful delete is silent, unlike an add, which shows 保存成功.
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(StaffPageTest, TakingThePageDownClosesItsDeleteConfirmationAndKeepsTheController) {
    tapOn(page->rows().at(2)->deleteLink());
    // Counts only visible dialogs; each bool adds 0 or 1.
    const auto shown = [this] {
        int count = 0;
        for (CustomDialog* d : root->findChildren<CustomDialog*>()) count += d->isVisible();
        return count;
    };
    ASSERT_EQ(shown(), 1);
    delete page;  // a menu reload
    // The pointer does not clear itself when the page is deleted, so it is set to null by hand.
    page = nullptr;
    settle();
    EXPECT_EQ(shown(), 0);
    // The dialog is looked for under the root, so it must be gone from the whole window and not
    // only from the page.
    EXPECT_TRUE(root->findChildren<CustomDialog*>().isEmpty());
    // The controller belongs to the registry and outlives the page, so a new page can take it up.
    EXPECT_EQ(registry().find<EmployeeController>(), controller);
    EXPECT_TRUE(service->requestsFor("staffDelete").isEmpty());
}

TEST_F(StaffPageTest, EachCallsErrorShowsItsMessageOrItsOwnText) {
    struct Case {
        const char* func;
        Json entry;
        QString shown;
    };
    // With an errMsg the toast shows that message, without one the call's own text. For staffList,
    // data that is no list has a message of its own, and a list holding a row whose mobile is null
    // ends in yet another.
    const QList<Case> cases{
        {"staffList", {{"errno", 5}, {"errMsg", "无权查看"}}, "无权查看"},
        {"staffList", {{"errno", 5}}, "获取员工列表失败"},
        {"staffList", {{"data", {{"rows", 1}}}}, "数据格式不正确"},
        {"staffList", {{"data", Json::array({{{"id", 1}, {"name", "甲"}, {"mobile", nullptr}, {"role", "店长"}, {"create_time", ""}}})}}, "网络请求异常"},
        {"staffAdd", {{"errno", 7}, {"errMsg", "手机号已存在"}}, "手机号已存在"},
        {"staffAdd", {{"errno", 7}}, "添加员工失败"},
        {"staffUpdate", {{"errno", 7}, {"errMsg", "无权修改"}}, "无权修改"},
        {"staffUpdate", {{"errno", 7}}, "编辑员工失败"},
        {"staffDelete", {{"errno", 7}, {"errMsg", "不能删除自己"}}, "不能删除自己"},
        {"staffDelete", {{"errno", 7}}, "删除员工失败"},
    };
    for (const Case& c : cases) {
        const std::string func = c.func;
        // Each case gets a new controller and page. The script has to come after SetUp(), which
        // loads the list itself and would otherwise meet the scripted error.
        TearDown();
        SetUp();
        service->script(func, withEntry(c.entry));
        const QStringList before = rowNames();
        if (func == "staffList") {
            controller->fetchEmployees();
        } else if (func == "staffAdd") {
            controller->openAdd();
            // Goes past the widgets: the map uses the form's keys, with phone rather than mobile.
            controller->handleFormSave({{"name", "孙悦"}, {"phone", "15900001234"}, {"role", "店长"}});
        } else if (func == "staffUpdate") {
            controller->openEdit(controller->employees.at(0));
            controller->handleFormSave({{"name", "王丽"}, {"phone", "13600001111"}, {"role", "督导"}});
        } else {
            controller->deleteStaff(11);
        }
        waitIdle(c.func);
        EXPECT_EQ(toastTexts(), QStringList{c.shown}) << func << " " << c.entry.dump();
        // A failed call leaves the rows as they were; even a failed reload does not empty the
        // list.
        EXPECT_EQ(rowNames(), before) << func;
        EXPECT_FALSE(controller->isLoading());
        if (func == "staffAdd" || func == "staffUpdate") EXPECT_TRUE(page->form()) << "the panel stays open";
    }
}

// An errno of 0 must be treated like a reply without errno: the key's presence alone is no error.
TEST_F(StaffPageTest, ErrnoZeroCountsAsSuccess) {
    service->script("staffDelete", withEntry({{"errno", 0}}));
    controller->deleteStaff(11);
    waitIdle("staffDelete");
    waitIdle("staffList");
    EXPECT_TRUE(toastTexts().isEmpty());
    // One from SetUp() and one after the delete.
    EXPECT_EQ(service->requestsFor("staffList").size(), 2);
}


TEST_F(StaffPageTest, FollowsAChangeOfTheScreenUnits) {
    auto* bar = page->findChild<QWidget*>(QStringLiteral("columnTitleBar"));
    auto* panel = page->findChild<QWidget*>(QStringLiteral("staffPanel"));
    ASSERT_TRUE(bar && panel);
    ASSERT_FALSE(page->rows().isEmpty());
    EXPECT_EQ(bar->height(), 40);
    EXPECT_EQ(page->rows().first()->height(), 56);
    tapOn(page->addButton());
    ASSERT_TRUE(page->form());
    EXPECT_EQ(panel->width(), 410);

    // Half of 1920x1080 in both directions, so every size halves: 40 to 20, 56 to 28, 410 to 205.
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    EXPECT_EQ(bar->height(), 20);
    EXPECT_EQ(page->addButton()->size(), QSize(64, 20));
    ASSERT_FALSE(page->rows().isEmpty());
    // The rows are asked for again instead of using a pointer kept from before the resize, so the
    // check holds even if the page rebuilds them.
    EXPECT_EQ(page->rows().first()->height(), 28);
    EXPECT_EQ(rowNames().size(), page->rows().size());
    EXPECT_EQ(panel->width(), 205);
    EXPECT_EQ(page->form()->saveButton()->size(), QSize(65, 20));
    // ScreenUtil is one shared instance, so the full size is put back for the tests that follow.
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
}

TEST_F(StaffPageTest, TheFormFollowsAChangeOfTheScreenUnits) {
    tapOn(page->addButton());
    EmployeeForm* form = page->form();
    ASSERT_TRUE(form);
    typeText(form->nameInput(), "Lin");
    EXPECT_EQ(form->nameInput()->height(), 40);
    EXPECT_EQ(form->roleBox()->height(), 40);
    // The 20 w inset and the 48 w label column come before the inputs.
    EXPECT_EQ(form->nameInput()->mapTo(form, QPoint()).x(), 68);

    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    // The same form object must survive the change: it is laid out again in place, which is also
    // why the typed "Lin" is still there.
    ASSERT_EQ(page->form(), form);
    EXPECT_EQ(form->nameInput()->height(), 20);
    EXPECT_EQ(form->phoneInput()->height(), 20);
    EXPECT_EQ(form->roleBox()->height(), 20);
    // Half of 20 + 48: 10 + 24 = 34.
    EXPECT_EQ(form->nameInput()->mapTo(form, QPoint()).x(), 34);
    EXPECT_EQ(form->phoneInput()->mapTo(form, QPoint()).x(), 34);
    EXPECT_EQ(form->nameInput()->text(), "Lin");

    // Growing back must give the first sizes exactly, and it leaves the shared units as other
    // tests expect them.
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
    settle();
    EXPECT_EQ(form->nameInput()->height(), 40);
    EXPECT_EQ(form->nameInput()->mapTo(form, QPoint()).x(), 68);
}

}  // namespace
