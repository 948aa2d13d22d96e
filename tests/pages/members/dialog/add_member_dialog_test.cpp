/*
 * Takes the member form from opening to request: a test opens it for a new lead or with a stored
 * member, types and picks, saves, and checks either the errors and toasts with nothing sent, or
 * the parameters of memberAdd or memberUpdate. The values pass from the form's save callback to
 * the controller, whose result ends up in a list of outcomes. An accepted save closes the form
 * before the service has answered, so tests wait for the calls before reading them. The choices in
 * the selects come from the memberList reply, so a test that needs other choices scripts that
 * reply before it first opens the form.
 */
#include "common/widget/button_submit.h"
#include "common/widget/input_text_field.h"
#include "common/widget/radio_select.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/add_member_dialog.h"
#include "common/widget/form_error_line.h"
#include "pages/members/members_fixture.h"
#include "pages/members/provider/member_dialog_manager.h"
#include "common/widget/members_select_menu_list.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

using Members = model::members::Members;

// The form opened through the dialog stack over a page area, its values
// sent through the registered members controller as the members page and
// the detail flow do.
class AddMemberTest : public MembersTest {
protected:
    // The stack needs the page area as its context before any dialog can be shown over it.
    void SetUp() override {
        MembersTest::SetUp();
        area = pageArea();
        stack().setContext(area);
    }
    // The stack is a singleton and outlives the test, so its dialogs are dismissed and given time
    // to go before the base class tears down what they were shown over.
    void TearDown() override {
        stack().dismissAllMemberDialog();
        settle();
        MembersTest::TearDown();
    }
    static MemberDialogManager& stack() { return MemberDialogManager::instance(); }

    // Opens the form for a new lead, or for editing when a member is given. The controller is
    // registered on the first call only, which lets a test script memberList beforehand and lets
    // later calls in the same test reuse the lists already loaded. Returns null if no form came
    // up.
    AddMemberDialog* openForm(model::Ptr<Members> member = nullptr) {
        if (!controller) controller = registered();
        stack().showAddOrEditMemberDialog(nullptr, nullptr, controller,
            [this](const AddMemberValues& v) {
                controller->toAddOrEditMember(
                    v.name, v.mobile, v.gender, v.school, v.birthday, v.grade, v.intend, v.staff, v.source, v.note,
                    v.member,
                    {.onSuccess = [this] { outcomes.append(QStringLiteral("saved")); },
                     .onError = [this](const QString& message) { outcomes.append(message); }});
            },
            {.member = std::move(member),
             .onBackClick = [this] { ++backs; },
             .onBackgroundClick = [this] { ++scrimTaps; }});
        settle();
        return shownForm();
    }
    // Searches the overlay's entries for the widget itself, whereas formShown() asks the stack's
    // own records.
    AddMemberDialog* shownForm() const {
        for (OverlayEntryWidget* entry : OverlayLayer::of(root.get())->entries())
            if (auto* form = entry->findChild<AddMemberDialog*>()) return form;
        return nullptr;
    }
    // For single-line inputs only: the note's editor is a QPlainTextEdit, for which the cast gives
    // null.
    static QLineEdit* line(InputTextField* input) { return qobject_cast<QLineEdit*>(input->editor()); }
    void save(AddMemberDialog* form) { tapOn(form->saveButton()); }
    // An entry may still be listed after it has left the overlay, so being mounted is required as
    // well.
    bool formShown() const {
        const auto it = stack().dialogEntries().find(MemberDialog::addMemberDialogTag);
        return it != stack().dialogEntries().end() && it->mounted();
    }
    // Covers adding and editing alike, and the list call besides, so that no call of this save
    // runs on into the next step.
    void waitSaved() {
        waitIdle("memberAdd");
        waitIdle("memberUpdate");
        waitIdle("memberList");
    }
    // Keys left out of the JSON stay out of the member, which is how tests describe a member with
    // no birthday or grade.
    static model::Ptr<Members> member(const char* json) {
        return std::make_shared<Members>(Members::fromJson(DJson::parse(json)));
    }

    QWidget* area = nullptr;
    MembersController* controller = nullptr;
    // One entry for each finished save, in order: "saved", or the message the service gave.
    QStringList outcomes;
    // Counts accepted saves as well as taps on the back arrow, since both leave through
    // onBackClick. A tap on the scrim has its own counter.
    int backs = 0;
    int scrimTaps = 0;
};

TEST_F(AddMemberTest, ANewLeadWithOnlyTheRequiredEntriesIsSentWithTheDefaults) {
    AddMemberDialog* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("添加线索"));
    EXPECT_EQ(form->width(), 410);
    EXPECT_EQ(form->height(), area->height());
    EXPECT_EQ(form->yearSelect()->shownText(), QStringLiteral("2025年"));
    EXPECT_EQ(form->monthSelect()->shownText(), QStringLiteral("1月"));
    EXPECT_EQ(form->daySelect()->shownText(), QStringLiteral("1日"));
    EXPECT_EQ(form->gradeSelect()->shownText(), QStringLiteral("请选择"));
    EXPECT_TRUE(form->genderRadios()[0]->isSelected());
    EXPECT_TRUE(form->intendRadios()[0]->isSelected());
    screenshot::save(root.get(), QStringLiteral("add_member_dialog"));

    typeInto(form->nameInput(), QStringLiteral("孙悦"));
    typeInto(form->phoneInput(), QStringLiteral("13655554444"));
    // Rows count from zero: row 2 is "三年级" with id 3, staff row 1 has id 12, and source row 3 is
    // "event". The request carries these ids, not the row numbers.
    pick(form->gradeSelect(), 2);
    pick(form->staffSelect(), 1);
    pick(form->sourceSelect(), 3);
    EXPECT_EQ(form->gradeSelect()->shownText(), QStringLiteral("三年级"));
    save(form);

    // Checked before waiting for the reply, because the form closes as soon as its entries are
    // accepted.
    EXPECT_FALSE(formShown());
    EXPECT_EQ(backs, 1);
    waitSaved();
    ASSERT_EQ(sent("memberAdd"), 1);
    // What was not touched goes out as the form showed it: the first gender and intent, and the
    // first day of 2025 written without leading zeros.
    EXPECT_EQ(lastParam("memberAdd"), DJson::parse(R"({"name": "孙悦", "mobile": "13655554444", "gender": "男",
        "school": "", "birthday": "2025-1-1", "grade_id": 3, "intend": "高", "staff_id": 12, "source": "event",
        "note": ""})"));
    EXPECT_EQ(outcomes, QStringList{QStringLiteral("saved")});
}

TEST_F(AddMemberTest, EveryEntryOfTheFormReachesTheRequest) {
    AddMemberDialog* form = openForm();
    typeInto(form->nameInput(), QStringLiteral("周 子涵"));
    tapOn(form->genderRadios()[1]);
    // The years run down from 2025, so row 11 is 2025 - 11 = 2014. The day has to be picked after
    // year and month, because a change of either puts it back to the 1st.
    pick(form->yearSelect(), 11);    // 2014
    pick(form->monthSelect(), 9);    // October
    pick(form->daySelect(), 30);     // the 31st
    typeInto(form->schoolInput(), QStringLiteral("长河小学"));
    pick(form->gradeSelect(), 4);
    tapOn(form->intendRadios()[2]);
    // Letters do not reach the phone input.
    typeInto(form->phoneInput(), QStringLiteral("18a6571200019"));
    // Without the letter twelve digits were typed; the last one is missing, so the input stops at
    // eleven.
    EXPECT_EQ(form->phoneInput()->text(), QStringLiteral("18657120001"));
    pick(form->staffSelect(), 3);
    pick(form->sourceSelect(), 0);
    // The note has several lines and another kind of editor, so it is focused and typed into
    // directly.
    auto* note = qobject_cast<QPlainTextEdit*>(form->noteInput()->editor());
    ASSERT_NE(note, nullptr);
    note->setFocus();
    typeText(note, QStringLiteral("周末上午可试听"));
    EXPECT_TRUE(form->intendRadios()[2]->isSelected());
    EXPECT_FALSE(form->intendRadios()[0]->isSelected());
    save(form);

    waitSaved();
    EXPECT_EQ(lastParam("memberAdd"), DJson::parse(R"({"name": "周 子涵", "mobile": "18657120001", "gender": "女",
        "school": "长河小学", "birthday": "2014-10-31", "grade_id": 5, "intend": "低", "staff_id": 14,
        "source": "walk_in", "note": "周末上午可试听"})"));
}

TEST_F(AddMemberTest, AWrongNameOrPhoneShowsItsErrorLineAndSendsNothing) {
    struct Case {
        const char* name;
        const char* phone;
        bool nameError;
        bool mobileError;
    };
    const QList<Case> cases{
        {"孙悦", "23655554444", false, true},    // 11 digits not starting with 1
        {"孙悦", "1365555444", false, true},     // 10 digits
        {"", "13655554444", true, false},
        {"", "", true, true},
    };
    // No grade, staff or source is chosen in any case, yet no toast appears: a wrong name or phone
    // stops the save before those checks are reached. The last case shows that the two fields are
    // judged independently, since both lines come up together.
    for (const Case& c : cases) {
        AddMemberDialog* form = openForm();
        typeInto(form->nameInput(), QString::fromUtf8(c.name));
        typeInto(form->phoneInput(), QString::fromUtf8(c.phone));
        save(form);
        EXPECT_EQ(form->nameErrorLine()->isVisible(), c.nameError) << c.phone;
        EXPECT_EQ(form->mobileErrorLine()->isVisible(), c.mobileError) << c.phone;
        EXPECT_EQ(form->nameInput()->currentBorderColor() == QColor::fromRgba(0xFFFF3657), c.nameError) << c.phone;
        EXPECT_EQ(form->phoneInput()->currentBorderColor() == QColor::fromRgba(0xFFFF3657), c.mobileError)
            << c.phone;
        EXPECT_TRUE(toastTexts().isEmpty()) << c.phone;
        EXPECT_TRUE(formShown());
        EXPECT_EQ(backs, 0);
    }
    // The form of the last case is still open with both fields wrong, so both messages can be read
    // from it.
    EXPECT_EQ(shownForm()->nameErrorLine()->message(), QStringLiteral("姓名不可以为空"));
    EXPECT_EQ(shownForm()->mobileErrorLine()->message(), QStringLiteral("请输入正确的电话号码"));
    screenshot::save(root.get(), QStringLiteral("add_member_dialog_errors"));
    // Gives a request sent by mistake the time to be recorded before the count is read.
    settle();
    EXPECT_EQ(sent("memberAdd"), 0);
}

TEST_F(AddMemberTest, ErrorLinesChangeOnlyOnSave) {
    AddMemberDialog* form = openForm();
    save(form);
    ASSERT_TRUE(form->nameErrorLine()->isVisible());
    ASSERT_TRUE(form->mobileErrorLine()->isVisible());
    typeInto(form->nameInput(), QStringLiteral("孙悦"));
    typeInto(form->phoneInput(), QStringLiteral("13655554444"));
    // Typing valid entries does not clear the lines; they are judged again only by the next save.
    EXPECT_TRUE(form->nameErrorLine()->isVisible());
    EXPECT_TRUE(form->mobileErrorLine()->isVisible());
    save(form);
    EXPECT_FALSE(form->nameErrorLine()->isVisible());
    EXPECT_FALSE(form->mobileErrorLine()->isVisible());
    // The entries are right; the missing grade stops it now.
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("请选择年级")});
}

TEST_F(AddMemberTest, MissingChoicesStopTheSaveOneMessageAtATimeInOrder) {
    AddMemberDialog* form = openForm();
    typeInto(form->nameInput(), QStringLiteral("孙悦"));
    typeInto(form->phoneInput(), QStringLiteral("13655554444"));
    // Listed in the order in which the form checks them. Each round reads the message for the
    // first missing choice and then makes that choice, so the next save has to stop at the
    // following one.
    const QList<std::pair<MembersSelectPop*, QString>> steps{
        {form->gradeSelect(), QStringLiteral("请选择年级")},
        {form->staffSelect(), QStringLiteral("请选择督导")},
        {form->sourceSelect(), QStringLiteral("请选择来源")},
    };
    for (const auto& [select, message] : steps) {
        save(form);
        EXPECT_EQ(toastTexts(), QStringList{message});
        EXPECT_EQ(toastKinds(), QList<CustomToast::Kind>{CustomToast::Kind::error});
        EXPECT_TRUE(formShown());
        // Cleared so that the next round reads only its own message.
        dismissToasts();
        pick(select, 0);
    }
    save(form);
    EXPECT_TRUE(toastTexts().isEmpty());
    EXPECT_FALSE(formShown());
    waitSaved();
    EXPECT_EQ(sent("memberAdd"), 1);
}

TEST_F(AddMemberTest, ANewLeadStartsWithTheSourceOtherWhenTheListHasIt) {
    // Builds on the stock reply and appends the extra source at the end, after four others, which
    // is why the form should choose index 4. It is scripted before openForm() because that is what
    // first loads the list.
    DJson reply = service->fixture("memberList")->at("data");
    reply["sources"].push_back({{"id", "other"}, {"name", "其他"}});
    service->script("memberList", withEntry({{"data", reply}}));
    AddMemberDialog* form = openForm();
    EXPECT_EQ(form->sourceSelect()->shownText(), QStringLiteral("其他"));
    EXPECT_EQ(form->state().sourceIndex, 4);
    // Editing never takes it.
    stack().dismissAllMemberDialog();
    // Opened without a save callback, as only the initial choice matters here. The member has no
    // source, and the select must show the prompt instead of the default for new leads.
    stack().showAddOrEditMemberDialog(nullptr, nullptr, controller, {}, {.member = member(R"({"id": 1004})")});
    settle();
    EXPECT_EQ(shownForm()->sourceSelect()->shownText(), QStringLiteral("请选择"));
}

TEST_F(AddMemberTest, EditingShowsTheMembersDataAndSendsItBackUnchanged) {
    AddMemberDialog* form = openForm(member(R"({"id": 1002, "name": "张雨涵", "mobile": "13923456789", "grade": 7,
        "staff_id": 12, "intend": "中", "source": "walk_in", "note": "", "gender": "", "school": "江南实验学校",
        "birthday": "2012-05-20"})"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->title(), QStringLiteral("修改信息"));
    EXPECT_EQ(line(form->nameInput())->text(), QStringLiteral("张雨涵"));
    EXPECT_EQ(form->yearSelect()->shownText(), QStringLiteral("2012年"));
    EXPECT_EQ(form->monthSelect()->shownText(), QStringLiteral("5月"));
    EXPECT_EQ(form->daySelect()->shownText(), QStringLiteral("20日"));
    EXPECT_EQ(form->gradeSelect()->shownText(), QStringLiteral("初一"));
    EXPECT_EQ(form->staffSelect()->shownText(), QStringLiteral("陈晓东"));
    EXPECT_EQ(form->sourceSelect()->shownText(), QStringLiteral("到店咨询"));
    // An empty gender opens on "女".
    EXPECT_TRUE(form->genderRadios()[1]->isSelected());
    EXPECT_TRUE(form->intendRadios()[1]->isSelected());
    save(form);

    waitSaved();
    // Two values differ in form from what was stored: the month loses its leading zero, and the
    // empty gender goes out as "女", the choice the form opened on. The id marks the request as an
    // edit.
    EXPECT_EQ(lastParam("memberUpdate"), DJson::parse(R"({"name": "张雨涵", "mobile": "13923456789", "gender": "女",
        "school": "江南实验学校", "birthday": "2012-5-20", "grade_id": 7, "intend": "中", "staff_id": 12,
        "source": "walk_in", "note": "", "id": 1002})"));
    EXPECT_EQ(outcomes, QStringList{QStringLiteral("saved")});
    EXPECT_EQ(backs, 1);
}

TEST_F(AddMemberTest, PickingAnotherMonthOrYearSendsTheDayBackToTheFirst) {
    AddMemberDialog* form = openForm(member(R"({"id": 1002, "birthday": "2012-05-20"})"));
    pick(form->monthSelect(), 1);
    EXPECT_EQ(form->monthSelect()->shownText(), QStringLiteral("2月"));
    EXPECT_EQ(form->daySelect()->shownText(), QStringLiteral("1日"));
    // 2012 is a leap year, so February has 29 days and row 28 is the 29th.
    EXPECT_EQ(form->state().dayList.size(), 29);
    pick(form->daySelect(), 28);
    EXPECT_EQ(form->daySelect()->shownText(), QStringLiteral("29日"));
    // Row 2 is 2025 - 2 = 2023, whose February has 28 days. The 29th chosen above no longer exists
    // there.
    pick(form->yearSelect(), 2);     // 2023
    EXPECT_EQ(form->daySelect()->shownText(), QStringLiteral("1日"));
    EXPECT_EQ(form->state().dayList.size(), 28);
    // The day menu lists the new month's days and marks the 1st.
    QTest::qWait(MembersSelectPop::kReopenGuardMs);
    tapOn(form->daySelect());
    ASSERT_NE(form->daySelect()->menuList(), nullptr);
    EXPECT_EQ(form->daySelect()->menuList()->rowColor(0), QColor::fromRgba(0xFF1D60FC));
}

TEST_F(AddMemberTest, StoredValuesTheListsDoNotHoldOpenOnTheFirstEntryOrNoChoice) {
    struct Case {
        const char* json;
        const char* year;
        const char* month;
        const char* day;
    };
    // Each part of the date falls back separately: "2013-xx-09" loses only its month and keeps the
    // 9th, while February 30th keeps year and month and loses only the day. Without any birthday
    // the form shows its defaults.
    const QList<Case> cases{
        {R"({"id": 1, "birthday": "2016-02-29"})", "2016年", "2月", "29日"},
        {R"({"id": 1, "birthday": "1999-02-30"})", "1999年", "2月", "1日"},   // a day the month lacks
        {R"({"id": 1, "birthday": "1998-03-02"})", "1998年", "3月", "2日"},   // a year before the list's
        {R"({"id": 1, "birthday": "2031-3-2"})", "2031年", "3月", "2日"},     // a year after it
        {R"({"id": 1, "birthday": "2013-xx-09"})", "2013年", "1月", "9日"},   // a part that is no number
        {R"({"id": 1, "birthday": "2013-7"})", "2013年", "7月", "1日"},       // a missing part
        {R"({"id": 1, "birthday": ""})", "2025年", "1月", "1日"},
        {R"({"id": 1})", "2025年", "1月", "1日"},
    };
    // The forms below are built directly and not through openForm(), so the controller has to be
    // registered here.
    if (!controller) controller = registered();
    for (const Case& c : cases) {
        AddMemberDialog form({.member = member(c.json)});
        EXPECT_EQ(form.yearSelect()->shownText(), QString::fromUtf8(c.year)) << c.json;
        EXPECT_EQ(form.monthSelect()->shownText(), QString::fromUtf8(c.month)) << c.json;
        EXPECT_EQ(form.daySelect()->shownText(), QString::fromUtf8(c.day)) << c.json;
    }
    // An id found in no list leaves its select on the prompt, but an unknown intent falls back to
    // the first radio, since a radio group has no prompt to show.
    AddMemberDialog unknown({.member = member(R"({"id": 1, "grade": 99, "staff_id": 99, "source": "gone",
        "intend": "无"})")});
    EXPECT_EQ(unknown.gradeSelect()->shownText(), QStringLiteral("请选择"));
    EXPECT_EQ(unknown.staffSelect()->shownText(), QStringLiteral("请选择"));
    EXPECT_EQ(unknown.sourceSelect()->shownText(), QStringLiteral("请选择"));
    EXPECT_TRUE(unknown.intendRadios()[0]->isSelected());
}

TEST_F(AddMemberTest, AnEditSavedWithoutTouchingTheBirthdayKeepsTheStoredOne) {
    struct Case {
        const char* stored;   // none: the member has no birthday
        const char* sent;
    };
    // Readable dates come back without leading zeros. An absent or empty birthday is sent as
    // empty, although the selects show 2025-1-1: a default on display does not count as a choice
    // by the user.
    const QList<Case> cases{
        {"1998-03-02", "1998-3-2"},
        {nullptr, ""},
        {"", ""},
        {"2012-05-20", "2012-5-20"},
        {"2012-5-20", "2012-5-20"},
        {"2031-12-31", "2031-12-31"},
        // What the selects cannot show goes back as it was stored.
        {"2013-xx-09", "2013-xx-09"},
        {"1999-02-30", "1999-02-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "<none>");
        // Grade, staff and source are filled in because the save would otherwise stop at the first
        // one missing.
        DJson json = DJson::parse(R"({"id": 1002, "name": "张雨涵", "mobile": "13923456789", "grade": 7,
            "staff_id": 12, "source": "walk_in"})");
        if (c.stored) json["birthday"] = c.stored;
        // Requests add up over the rounds, so each round compares with the count it started from.
        const int before = sent("memberUpdate");
        AddMemberDialog* form = openForm(std::make_shared<Members>(Members::fromJson(json)));
        ASSERT_NE(form, nullptr);
        save(form);
        waitSaved();
        ASSERT_EQ(sent("memberUpdate"), before + 1);
        // If the key were missing, the default would be a null value, which differs from an empty
        // string, so this also proves that the birthday was sent.
        EXPECT_EQ(lastParam("memberUpdate").value("birthday", DJson()), DJson(c.sent));
        stack().dismissAllMemberDialog();
        settle();
    }
}

TEST_F(AddMemberTest, AnEditOffersTheStoredYearAndAPickReplacesTheStoredBirthday) {
    AddMemberDialog* form = openForm(member(R"({"id": 1002, "name": "张雨涵", "mobile": "13923456789",
        "grade": 7, "staff_id": 12, "source": "walk_in", "birthday": "1998-03-02"})"));
    ASSERT_NE(form, nullptr);
    const QList<int>& years = form->state().yearList;
    // The usual list holds 26 years, 2025 down to 2000. 1998 is added as a 27th entry, and 1999 is
    // not filled in between.
    ASSERT_EQ(years.size(), 27);
    EXPECT_EQ(years.front(), 2025);
    EXPECT_EQ(years.back(), 1998);
    // The year select lists the stored year last and has it chosen.
    EXPECT_EQ(form->yearSelect()->args().itemCount, 27);
    EXPECT_EQ(form->yearSelect()->args().itemText(26), QStringLiteral("1998年"));
    EXPECT_EQ(form->yearSelect()->selectIndex(), 26);
    // Picks the year that is already chosen, then row 9, the 10th. The stored March remains, which
    // gives 1998-3-10.
    pick(form->yearSelect(), 26);
    pick(form->daySelect(), 9);
    save(form);
    waitSaved();
    EXPECT_EQ(lastParam("memberUpdate").value("birthday", DJson()), DJson("1998-3-10"));

    // A member without a birthday gets the one the user picks, from the selects' defaults on.
    stack().dismissAllMemberDialog();
    settle();
    form = openForm(member(R"({"id": 1002, "name": "张雨涵", "mobile": "13923456789", "grade": 7,
        "staff_id": 12, "source": "walk_in"})"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->state().yearList.size(), 26);
    // One pick is enough for the whole date to count as chosen: row 2 is March, and year and day
    // come from the defaults, giving 2025-3-1.
    pick(form->monthSelect(), 2);
    save(form);
    waitSaved();
    EXPECT_EQ(lastParam("memberUpdate").value("birthday", DJson()), DJson("2025-3-1"));
}

TEST_F(AddMemberTest, WithoutAListReplyTheSelectsAreEmptyAndSavingStopsAtTheGrade) {
    // The failed reply leaves the controller without list data, so there is nothing to choose from
    // and even a form with a valid name and phone cannot get past the grade.
    service->script("memberList", withEntry({{"errno", 1}, {"errMsg", "服务繁忙"}}));
    AddMemberDialog* form = openForm();
    ASSERT_FALSE(controller->membersData());
    EXPECT_EQ(form->gradeSelect()->args().itemCount, 0);
    EXPECT_EQ(form->sourceSelect()->shownText(), QStringLiteral("请选择"));
    typeInto(form->nameInput(), QStringLiteral("孙悦"));
    typeInto(form->phoneInput(), QStringLiteral("13655554444"));
    save(form);
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("请选择年级")});
}

TEST_F(AddMemberTest, TheListsAreTakenOnceWhenTheFormOpens) {
    AddMemberDialog* form = openForm();
    DJson reply = service->fixture("memberList")->at("data");
    // The new reply has a single grade, so it is easy to tell from the nine the form opened with.
    reply["grades"] = DJson::array({{{"id", 20}, {"name", "高一"}}});
    service->script("memberList", withEntry({{"data", reply}}));
    controller->loadData();
    // Waits for the second list reply, the first being the one the form was opened on.
    waitLists(2);
    ASSERT_EQ(controller->membersData()->grades->size(), 1);
    // The open form keeps its own lists: a reload does not change the rows under a choice already
    // made.
    EXPECT_EQ(form->gradeSelect()->args().itemCount, 9);
}

TEST_F(AddMemberTest, BackAndScrimCloseTheFormWithoutSending) {
    AddMemberDialog* form = openForm();
    typeInto(form->nameInput(), QStringLiteral("孙悦"));
    tapOn(form->backArrow());
    EXPECT_FALSE(formShown());
    EXPECT_EQ(backs, 1);

    openForm();
    // 40 pixels in from the area's left edge and halfway down, a spot on the scrim beside the
    // form.
    tapAt(root.get(), QPoint(area->x() + 40, area->y() + area->height() / 2));
    EXPECT_FALSE(shownForm());
    EXPECT_EQ(scrimTaps, 1);
    // Still the one from the back arrow, so the scrim does not report itself as a back click too.
    EXPECT_EQ(backs, 1);
    settle();
    EXPECT_EQ(sent("memberAdd"), 0);
}

TEST_F(AddMemberTest, AFailedSaveReachesTheCallerWithTheServicesMessage) {
    service->script("memberAdd", withEntry({{"errno", 1}, {"errMsg", "手机号已存在"}}));
    AddMemberDialog* form = openForm();
    typeInto(form->nameInput(), QStringLiteral("孙悦"));
    // All entries are valid, so the refusal can come only from the service.
    typeInto(form->phoneInput(), QStringLiteral("13812345678"));
    pick(form->gradeSelect(), 0);
    pick(form->staffSelect(), 0);
    pick(form->sourceSelect(), 0);
    save(form);
    waitSaved();
    // The form has closed already; the caller shows the outcome.
    EXPECT_FALSE(formShown());
    EXPECT_EQ(outcomes, QStringList{QStringLiteral("手机号已存在")});
}

}  // namespace
