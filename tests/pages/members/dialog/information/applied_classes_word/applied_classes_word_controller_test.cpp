/*
 * Tests the controller behind the word-training tab, together with the names its files are saved
 * under. Most tests script the service double, open a controller for one member, and then call it
 * as the tab's widgets would, checking requests, toasts and the enrolments and trainings it holds.
 * The derived fixtures add what one area needs: marking plans, filling the training form, or
 * finding the stage-test overlay. Replies run through the event loop, so a test waits for a
 * request or its effect before it looks at the result. Replies for the first load must be scripted
 * before open().
 */
#include "pages/members/dialog/information/applied_classes_word/widget/qr_code_dialog.h"
#include "pages/members/dialog/information/applied_classes_word/word_file_names.h"
#include "word_tab_fixture.h"

#include <QFile>

namespace {

using Controller = AppliedClassesWordController;
using model::applied_classes_word_model::Plan;
using model::train_list_model::Train;

TEST(WordFileNames, TheNamesTheTabSavesUnder) {
    struct Case {
        const char* no;  // nullptr: absent
        int type;
        QString name;
    };
    // In these cases the number ends up as its last two characters: "007" gives 07, "012" gives 12
    // and "10" stays as it is. An absent number leaves a gap between the surrounding characters.
    // Type 2 adds the suffix for the answer sheet.
    const Case cases[] = {
        {"007", 1, QStringLiteral("李思源  第07份专项训练 单选题.pdf")},
        {"10", 1, QStringLiteral("李思源  第10份专项训练 单选题.pdf")},
        {nullptr, 1, QStringLiteral("李思源  第份专项训练 单选题.pdf")},
        {"012", 2, QStringLiteral("李思源  第12份专项训练 单选题-答案解析.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no ? c.no : "absent");
        Train train{.typeName = QStringLiteral("单选题")};
        if (c.no) train.no = QString::fromUtf8(c.no);
        EXPECT_EQ(word_file_names::training(QStringLiteral("李思源"), train, c.type), c.name);
    }
    Plan plan{.no = QStringLiteral("03"), .day = QStringLiteral("2025-01-16")};
    EXPECT_EQ(word_file_names::studyPlan(QStringLiteral("李思源"), plan),
              QStringLiteral("李思源2025-01-16第03份Brellin学案.pdf"));
    // Absent parts are left out without a placeholder; the fixed wording remains.
    EXPECT_EQ(word_file_names::studyPlan(QString(), Plan{}), QStringLiteral("第份Brellin学案.pdf"));
    EXPECT_EQ(word_file_names::exerciseSet(QStringLiteral("小学核心词汇"), QStringLiteral("第一单元"), 2),
              QStringLiteral("小学核心词汇  第一单元  第2份.pdf"));
    EXPECT_EQ(word_file_names::stageTestPicture(QStringLiteral("李思源")), QStringLiteral("@李思源 阶段测试.jpg"));
}

class WordControllerTest : public WordTabTest {
protected:
    // Starts the first load of both lists and returns when they have settled. The wait for idle is
    // repeated after the enrolment request has been seen, because the first one may end before
    // that request is on its way.
    std::shared_ptr<Controller> open(const char* json = R"({"id": 1001, "name": "李思源"})") {
        auto controller = registry().putShared<Controller>();
        controller->setPageArea(host);
        controller->initMem(member(json));
        waitIdle("memberEnrollWordList");
        waitIdle("memberEnrollTrainList");
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberEnrollWordList") > 0; }, 5000));
        waitIdle("memberEnrollWordList");
        return controller;
    }
    // Gives the object the controller holds now. A reload builds new packages, so tests fetch it
    // again afterwards instead of keeping the old pointer.
    static Controller::Package packageAt(const Controller& c, int enrolment, int package) {
        return c.enrolments.at(enrolment)->packages->at(package);
    }
    // An enrolment without packages gives an empty list, the same as one whose package array is
    // empty.
    static QList<bool> selection(const Controller& c, int enrolment) {
        QList<bool> out;
        const auto& packages = c.enrolments.at(enrolment)->packages;
        if (packages)
            for (const auto& p : *packages) out.append(p->isSelect);
        return out;
    }
    // Loads the enrolments from `data` and reloads keeping `selectId`.
    void reloadWith(Controller& c, const char* data, std::optional<qint64> selectId, bool isGenerate = false) {
        service->script("memberEnrollWordList", withEntry(DJson{{"data", DJson::parse(data)}}));
        // The package to keep is a new object that has nothing but an id, so the controller can
        // find it in the reloaded data by id alone, not by pointer.
        Controller::Package keep;
        if (selectId) keep = std::make_shared<model::applied_classes_word_model::Packages>(
                          model::applied_classes_word_model::Packages{.id = *selectId});
        const int before = sent("memberEnrollWordList");
        c.getData(isGenerate, keep);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberEnrollWordList") > before; }, 5000));
        waitIdle("memberEnrollWordList");
    }
};

// Selection is kept per enrolment, so each of the two has its own selected package at the same
// time.
TEST_F(WordControllerTest, LoadsTheMembersEnrolmentsAndTrainingsSelectingEachFirstPackage) {
    auto c = open();
    EXPECT_EQ(lastParam("memberEnrollWordList"), DJson::parse(R"({"id": 1001})"));
    EXPECT_EQ(lastParam("memberEnrollTrainList"), DJson::parse(R"({"member_id": 1001})"));
    ASSERT_EQ(c->enrolments.size(), 2);
    EXPECT_EQ(selection(*c, 0), (QList<bool>{true, false}));
    EXPECT_EQ(selection(*c, 1), (QList<bool>{true}));
    EXPECT_EQ(c->trainings.size(), 3);
}

TEST_F(WordControllerTest, SelectionKeepsThePackageAskedForElseTheFirst) {
    auto c = open();
    // No match in the first enrolment, two equal ids in the second, none in the third.
    reloadWith(*c, R"([{"id": 1, "packages": [{"id": 11}, {"id": 12}]},
                       {"id": 2, "packages": [{"id": 21}, {"id": 7, "name": "a"}, {"id": 7, "name": "b"}]},
                       {"id": 3, "packages": []}, {"id": 4}])",
               7, true);
    ASSERT_EQ(c->enrolments.size(), 4);
    // Id 7 isn't found here, so the selection falls back to the first package.
    EXPECT_EQ(selection(*c, 0), (QList<bool>{true, false}));
    // Both later packages have id 7; the last match wins and the earlier one is not left selected
    // beside it.
    EXPECT_EQ(selection(*c, 1), (QList<bool>{false, false, true}));
    EXPECT_EQ(selection(*c, 2), QList<bool>{});
    EXPECT_EQ(selection(*c, 3), QList<bool>{});
    // A generated plan is shown from the end of its list; the first package
    // of the other enrolment keeps its place.
    EXPECT_EQ(packageAt(*c, 1, 2)->planScroll, Controller::kPlanScrollToEnd);
    EXPECT_EQ(packageAt(*c, 0, 0)->planScroll, 0);

    // The same kind of reload without the generate flag: package 12 is found and selected, but its
    // list stays at the top.
    reloadWith(*c, R"([{"id": 1, "packages": [{"id": 11}, {"id": 12}]}])", 12);
    EXPECT_EQ(selection(*c, 0), (QList<bool>{false, true}));
    EXPECT_EQ(packageAt(*c, 0, 1)->planScroll, 0) << "only a generate jumps to the end";
}

// Failing first loads are silent: both lists stay empty and no toast appears. The refusals are
// scripted first because open() sends the requests.
TEST_F(WordControllerTest, AnErrorReplyLeavesTheTabEmpty) {
    service->script("memberEnrollWordList", refusal());
    service->script("memberEnrollTrainList", refusal());
    auto c = open();
    EXPECT_TRUE(c->enrolments.isEmpty());
    EXPECT_TRUE(c->trainings.isEmpty());
    EXPECT_TRUE(resultTexts().isEmpty());
}

TEST_F(WordControllerTest, ARefreshArmsOneRestoreOfTheRecordedOffset) {
    auto c = open();
    c->recordOffset(420);
    EXPECT_FALSE(c->takeRestore()) << "nothing armed before a refresh";
    const auto package = packageAt(*c, 0, 1);
    c->refreshData(package);
    // Two refreshes before the offset is taken still leave a single restore. Taking it returns 420
    // and disarms it, so the next call returns nothing.
    c->refreshData(package);
    EXPECT_EQ(c->takeRestore(), 420.0);
    EXPECT_FALSE(c->takeRestore()) << "one restore at a time";
    // A new tab's controller starts from the top.
    auto fresh = std::make_shared<Controller>();
    // This controller was given no member, so the offset is dropped and the recorded one stays 0.
    fresh->recordOffset(300);
    EXPECT_EQ(fresh->recordedOffset(), 0) << "nothing is recorded before initMem";
    // The two refreshes above started loads of their own, which are allowed to finish before the
    // test ends.
    waitIdle("memberEnrollWordList");
    waitIdle("memberEnrollTrainList");
}

TEST_F(WordControllerTest, ATrainingThatIsNoObjectIsLeftOut) {
    // Of the five entries, the number, the null and the string are dropped without leaving empty
    // rows, and the two objects keep their order.
    service->script("memberEnrollTrainList",
                    withEntry(DJson{{"data", DJson::parse(R"([{"id": 1, "no": "01"}, 5, null, "x", {"id": 2}])")}}));
    auto c = open();
    waitIdle("memberEnrollTrainList");
    ASSERT_EQ(c->trainings.size(), 2);
    EXPECT_EQ(c->trainings[0]->id, 1);
    EXPECT_EQ(c->trainings[1]->id, 2);
}

TEST_F(WordControllerTest, GeneratingAPlanToastsReloadsAndKeepsThePackage) {
    auto c = open();
    // The second package is used because a load selects the first by default; finding this one
    // selected later proves that the reload kept it.
    const auto second = packageAt(*c, 0, 1);
    // Capturing has to begin before the call, which prints the request's data.
    StdoutCapture console;
    c->getLearnPlan(nullptr, second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return resultTexts().contains(QStringLiteral("已生成")); }, 5000));
    EXPECT_TRUE(console.text().contains(QStringLiteral("请求数据：{\"plan_id\":8102}")));
    EXPECT_EQ(lastParam("memberEnrollXueanGenerate"), DJson::parse(R"({"plan_id": 8102})"));
    // The second package turns selected only with the reloaded data, so this marks the end of the
    // reload. The size is tested first so that the selection isn't read from a list that is still
    // empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return c->enrolments.size() == 2 && selection(*c, 0)[1]; }, 5000));
    waitIdle("memberEnrollWordList");
    EXPECT_EQ(packageAt(*c, 0, 1)->xuean->size(), 1);
    EXPECT_EQ(packageAt(*c, 0, 1)->planScroll, Controller::kPlanScrollToEnd);
    EXPECT_TRUE(resultSuccess().last());
    dismissResults();

    // The second one is refused: the service's text, and nothing reloads.
    const int loads = sent("memberEnrollWordList");
    c->getLearnPlan(nullptr, packageAt(*c, 0, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return resultTexts().contains(QStringLiteral("请先完成阶段测试")); }, 5000));
    EXPECT_FALSE(resultSuccess().last());
    EXPECT_EQ(sent("memberEnrollWordList"), loads);
}

// Adds the marking of one fixed plan as done or not done, which the status tests repeat.
class StatusTest : public WordControllerTest {
protected:
    // Taps the status of plan 3 ("03", shown not done) of package 8101.
    void tap(Controller& c) {
        const auto package = packageAt(c, 0, 0);
        const auto plan = package->xuean->at(2);
        const int before = int(plan->status.value_or(0));
        plan->status = before == 0 ? 1 : 0;
        c.modifyLearnPlanStatus(package, plan, int(*plan->status), before, host);
    }
    // Lists the sent parameters in the order the service received them, so a test can check the
    // order of two marks.
    QList<DJson> sentStatuses() const {
        QList<DJson> out;
        for (const auto& r : service->requestsFor("memberEnrollXueanFinish")) out.append(r.param);
        return out;
    }
};

TEST_F(StatusTest, AMarkIsSentAndTwoQuickTapsBothArriveInTurn) {
    auto c = open();
    tap(*c);
    waitIdle("memberEnrollXueanFinish");
    ASSERT_EQ(sentStatuses().size(), 1);
    EXPECT_EQ(sentStatuses()[0], DJson::parse(R"({"plan_id": 8101, "no": "03", "status": 1})"));

    ServiceDouble::Scripted slow;
    // The delay keeps the first of the two marks unanswered while the second is made.
    slow.delayMs = 200;
    slow.entry = DJson{{"data", true}};
    service->script("memberEnrollXueanFinish", slow);
    // The plan stands at 1 after the first mark, so these taps set 0 and then 1. Both have to be
    // sent, in that order: dropping or swapping one would leave the service with a different
    // status from the one on screen.
    tap(*c);
    tap(*c);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sentStatuses().size() == 3; }, 5000));
    waitIdle("memberEnrollXueanFinish");
    EXPECT_EQ(sentStatuses()[1]["status"], 0);
    EXPECT_EQ(sentStatuses()[2]["status"], 1);
    EXPECT_EQ(packageAt(*c, 0, 0)->xuean->at(2)->status, 1);
    EXPECT_TRUE(resultTexts().isEmpty());
}

TEST_F(StatusTest, ARefusedOrLostMarkIsUndoneWithItsMessage) {
    struct Case {
        const char* name;
        ServiceDouble::Scripted reply;
        QString toast;
    };
    // A gateway's error page instead of the service's answer.
    ServiceDouble::Scripted lost;
    // A body that isn't the service's JSON counts as a network failure and gets the general
    // network text, while a refusal shows the service's own.
    lost.raw = QByteArray("<html><body>502 Bad Gateway</body></html>");
    lost.contentType = "text/html";
    const Case cases[] = {
        {"refused", refusal(), QStringLiteral("服务繁忙")},
        {"lost", lost, QStringLiteral("网络请求异常")},
    };
    auto c = open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        service->script("memberEnrollXueanFinish", k.reply);
        int undone = 0;
        const auto connection = QObject::connect(c.get(), &Controller::planStatusUndone, [&] { ++undone; });
        tap(*c);
        // Read before the event loop runs again, so no reply can have arrived yet: the new status
        // doesn't wait for the service.
        EXPECT_EQ(packageAt(*c, 0, 0)->xuean->at(2)->status, 1) << "shown at once";
        EXPECT_TRUE(QTest::qWaitFor([&] { return undone == 1; }, 5000));
        // The slot refers to this round's counter, so it is disconnected before the counter goes
        // out of scope.
        QObject::disconnect(connection);
        // Back at 0, which also gives the next case the same starting point.
        EXPECT_EQ(packageAt(*c, 0, 0)->xuean->at(2)->status, 0);
        EXPECT_EQ(resultTexts().last(), k.toast);
        EXPECT_FALSE(resultSuccess().last());
        dismissResults();
    }
}

// Adds loading the training form and submitting it without a dialog, so tests set the choices
// directly on the controller.
class TrainFormTest : public WordControllerTest {
protected:
    // Loads the form from `filter` (the "memberEnrollTrainFilter" data).
    void loadForm(Controller& c, const char* filter) {
        service->script("memberEnrollTrainFilter", withEntry(DJson{{"data", DJson::parse(filter)}}));
        const int before = sent("memberEnrollTrainFilter");
        c.getTrainFilterData();
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent("memberEnrollTrainFilter") > before; }, 5000));
        waitIdle("memberEnrollTrainFilter");
    }
    // Submits; the failure text, "ok" on success, "" when nothing came back.
    QString submit(Controller& c) {
        QString outcome;
        const int before = sent("memberEnrollTrainAdd");
        c.addTrainSubmit({.onSuccess = [&] { outcome = QStringLiteral("ok"); },
                          .onError = [&](const QString& text) { outcome = text; }});
        // A submit stopped by the form's own checks sends nothing, and waiting for it would use up
        // the whole 5 seconds. The in-flight test covers a request that has left the controller
        // but hasn't been counted by the service yet. The callbacks write to a local variable, so
        // a sent request has to be awaited before returning.
        if (sent("memberEnrollTrainAdd") > before || agent().isInFlight(QStringLiteral("memberEnrollTrainAdd")))
            EXPECT_TRUE(QTest::qWaitFor([&] { return !outcome.isEmpty(); }, 5000));
        return outcome;
    }
    static void pick(const ObservableList<Controller::QuestionType>& types, int i) { types.at(i)->isSelect = true; }
};

TEST_F(TrainFormTest, OptionsPreselectTheMarkedGradeAndTheNormalLevel) {
    auto c = open();
    loadForm(*c, R"({"ability": 850, "grade": [{"id": 5, "option": 1}, {"id": 6}, {"id": 31, "option": 1}],
                     "difficulty": [{"name": "简单", "ability": -100}, {"name": "正常", "ability": 0}],
                     "tixing_junior": [{"id": 1}], "tixing_senior": [{"id": 11}, {"id": 12}]})");
    EXPECT_EQ(lastParam("memberEnrollTrainFilter"), DJson::parse(R"({"member_id": 1001})"));
    // Two grades are marked, at positions 0 and 2, and the last one wins. Its id 31 is a senior
    // grade, so the kind of question types becomes 1 as well.
    EXPECT_EQ(c->gradeIndex(), 2);
    EXPECT_EQ(c->questionTypeKind(), 1);
    EXPECT_EQ(c->difficultyIndex(), 1);
    EXPECT_FALSE(*c->difficulties.at(0)->isSelect);
    EXPECT_TRUE(*c->difficulties.at(1)->isSelect);
    EXPECT_EQ(c->vocabularyText(), QStringLiteral("850"));
    // The ten custom values go up in steps of 100, so position 2 holds 300.
    EXPECT_EQ(c->customLevels.size(), 10);
    EXPECT_EQ(c->customLevels.at(2)->id, 300);
    EXPECT_EQ(c->copies(), 1);

    // Loading again replaces the earlier result: without an ability the text falls back to "--",
    // and without a mark the first grade is taken.
    loadForm(*c, R"({"grade": [{"id": 5}, {"id": 6}]})");
    EXPECT_EQ(c->gradeIndex(), 0) << "none marked: the first";
    EXPECT_EQ(c->vocabularyText(), QStringLiteral("--"));
}

TEST_F(TrainFormTest, TheChecksOfTheFormAndWhatASubmitSends) {
    // Two custom levels, one with a description and one without, must behave alike. All three
    // levels have ability 0, so only the name sets the custom ones apart.
    const char* kFilter = R"({"grade": [{"id": 29, "name": "初三"}, {"id": 30, "name": "高一"}],
        "difficulty": [{"name": "正常", "ability": 0}, {"name": "自定义", "ability": 0},
                       {"name": "自定义", "desc": "自选词汇量", "ability": 0}],
        "tixing_junior": [{"id": 1}, {"id": 2}, {"id": 3}], "tixing_senior": [{"id": 11}, {"id": 12}]})";
    struct Case {
        const char* name;
        std::function<void(Controller&)> choose;
        QString outcome;
        DJson sent;  // null: nothing sent
    };
    // The first two cases have no question type chosen either, yet they get the toast for the
    // grade and for the level: both checks come before the one for the type. In the custom cases
    // the chosen position decides the ability, so 2 sends 300 and 4 sends 500.
    const Case cases[] = {
        {"no grade", [](Controller& c) { c.gradeIndex = -1; }, QString(), nullptr},
        {"no level", [](Controller& c) { c.difficultyIndex = -1; }, QString(), nullptr},
        {"no type", [](Controller&) {}, QString(), nullptr},
        {"custom without a value", [](Controller& c) { c.difficultyIndex = 1; pick(c.juniorTypes, 0); }, QString(), nullptr},
        {"custom with a description, without a value",
         [](Controller& c) { c.difficultyIndex = 2; pick(c.juniorTypes, 0); }, QString(), nullptr},
        {"custom 300",
         [](Controller& c) { c.difficultyIndex = 1; c.customIndex = 2; pick(c.juniorTypes, 0); pick(c.juniorTypes, 2); },
         QStringLiteral("ok"),
         DJson::parse(R"({"member_id": 1001, "question_ids": "[1,3]", "ability": 300, "grade_id": 29, "amount": 1})")},
        {"custom with a description, 500, nine copies",
         [](Controller& c) { c.difficultyIndex = 2; c.customIndex = 4; c.copies = 9; pick(c.juniorTypes, 1); },
         QStringLiteral("ok"),
         DJson::parse(R"({"member_id": 1001, "question_ids": "[2]", "ability": 500, "grade_id": 29, "amount": 9})")},
        {"grade 30 takes the senior types",
         [](Controller& c) {
             // A junior type is chosen before the switch to show that it isn't sent: the request
             // holds just the senior type 12. judgeGradeType() has to follow the change of
             // gradeIndex, since it is what switches the list in use.
             pick(c.juniorTypes, 0);
             c.gradeIndex = 1;
             c.judgeGradeType();
             pick(c.seniorTypes, 1);
         },
         QStringLiteral("ok"),
         DJson::parse(R"({"member_id": 1001, "question_ids": "[12]", "ability": 0, "grade_id": 30, "amount": 1})")},
    };
    // Matched to the cases by position, so the five cases that send nothing must stay first and in
    // this order.
    const QString toasts[] = {QStringLiteral("请选择年级"), QStringLiteral("请选择词汇力"), QStringLiteral("请选择题型"),
                              QStringLiteral("请选择自定义选项"), QStringLiteral("请选择自定义选项")};
    auto c = open();
    int i = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Loading the form again clears what the previous case chose, so each case starts with the
        // first grade, the normal level, one copy and no type.
        loadForm(*c, kFilter);
        c->gradeIndex = 0;
        c->judgeGradeType();
        // Service replies for the successful submits.
        service->script("memberEnrollTrainAdd", withEntry(DJson{{"data", true}}));
        const int before = sent("memberEnrollTrainAdd");
        k.choose(*c);
        EXPECT_EQ(submit(*c), k.outcome);
        // A null request marks a case that must be stopped before sending; its toast is compared
        // instead, then dismissed.
        if (k.sent.is_null()) {
            EXPECT_EQ(sent("memberEnrollTrainAdd"), before);
            ASSERT_FALSE(resultTexts().isEmpty());
            EXPECT_EQ(resultTexts().last(), toasts[i]);
            EXPECT_FALSE(resultSuccess().last());
            dismissResults();
        } else {
            EXPECT_EQ(lastParam("memberEnrollTrainAdd"), k.sent);
        }
        ++i;
    }
}

TEST_F(TrainFormTest, ARefusedSubmitReportsTheServicesTextOrTheDefault) {
    auto c = open();
    loadForm(*c, R"({"grade": [{"id": 6}], "difficulty": [{"name": "正常", "ability": 0}], "tixing_junior": [{"id": 1}]})");
    pick(c->juniorTypes, 0);
    service->script("memberEnrollTrainAdd", refusal());
    EXPECT_EQ(submit(*c), QStringLiteral("服务繁忙"));
    // This failure has an error number but no text, so the default message takes its place.
    service->script("memberEnrollTrainAdd", withEntry(DJson{{"errno", 3}}));
    EXPECT_EQ(submit(*c), QStringLiteral("提交数据错误"));
}

// Kind 0 stands for the junior list and 1 for the senior one; grade 29 is the last junior grade
// seen here and 30 is senior. Clearing happens in judgeGradeType(), in both directions, so that a
// hidden choice can't come back later.
TEST_F(TrainFormTest, SwitchingBetweenJuniorAndSeniorGradesClearsTheListGoingOutOfUse) {
    auto c = open();
    loadForm(*c, R"({"grade": [{"id": 29}, {"id": 30}], "tixing_junior": [{"id": 1}], "tixing_senior": [{"id": 11}]})");
    pick(c->juniorTypes, 0);
    c->gradeIndex = 1;
    c->judgeGradeType();
    EXPECT_EQ(c->questionTypeKind(), 1);
    EXPECT_FALSE(*c->juniorTypes.at(0)->isSelect);
    pick(c->seniorTypes, 0);
    c->gradeIndex = 0;
    c->judgeGradeType();
    EXPECT_EQ(c->questionTypeKind(), 0);
    EXPECT_FALSE(*c->seniorTypes.at(0)->isSelect);
}

// Adds nothing of its own; the folder, the picker's settings and the record of opened addresses
// come from the base fixtures.
class DownloadTest : public WordControllerTest {};

TEST_F(DownloadTest, AFileGoesIntoThePickedFolderUnderASafeNameAndTheFolderOpens) {
    auto c = open();
    // A file of that name is there already and stays as it was.
    QFile existing(QDir(folder.path()).filePath(QStringLiteral("a_b.pdf")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();
    // The slash in the first name becomes an underscore, giving a_b.pdf, which is taken, so the
    // file is saved as "a_b (2).pdf". The second name consists of parent-directory steps and must
    // still end up as a file inside the picked folder.
    c->processPickDirectory({service->fileUrl(QStringLiteral("xuean_01.pdf")), service->fileUrl(QStringLiteral("xuean_02.pdf"))},
                            {QStringLiteral("a/b.pdf"), QStringLiteral("../..")});
    // One launch for two files: the folder opens once per batch, not once per file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.launched.size() == 1; }, 10000));
    EXPECT_EQ(shell.launched[0], QUrl::fromLocalFile(folder.path()));
    const QStringList files = filesInFolder();
    // The file that was there before plus the two downloads.
    EXPECT_EQ(files.size(), 3) << files.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("a_b (2).pdf")));
    QFile kept(QDir(folder.path()).filePath(QStringLiteral("a_b.pdf")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
    for (const auto& r : service->fileRequests()) {
        EXPECT_EQ(r.headers.value("myheader"), "value");
        EXPECT_TRUE(r.path.endsWith("?q=nuwnn")) << r.path.toStdString();
    }
}

// The folder chooser is a modal loop: the tab and its controller may go
// while it is open (a reply, a timer). What it returns then starts nothing.
TEST_F(DownloadTest, AChooserThatReturnsAfterItsControllerWentStartsNoDownload) {
    std::shared_ptr<Controller> c = open();
    // Watches the controller without keeping it alive; the call below goes through this pointer
    // because the picker resets the shared one.
    QPointer<Controller> gone = c.get();
    AppliedClassesWordController::setFolderPicker([&](QWidget*) -> std::optional<QString> {
        ++picks;
        // The registry and the test both hold the controller. With both references gone it is
        // destroyed while its own processPickDirectory() is still waiting for the picker.
        registry().remove<Controller>();
        c.reset();
        settle();
        // A valid folder is returned, so the download is stopped by the missing controller and not
        // by a cancelled pick.
        return folder.path();
    });
    gone->processPickDirectory({service->fileUrl(QStringLiteral("xuean_01.pdf"))}, {QStringLiteral("plan.pdf")});
    ASSERT_EQ(picks, 1);
    ASSERT_FALSE(gone);
    // Nothing signals a download that doesn't start, so a moment is given for one to show up.
    QTest::qWait(300);
    EXPECT_TRUE(filesInFolder().isEmpty());
    EXPECT_TRUE(service->fileRequests().isEmpty());
}

TEST_F(DownloadTest, TwoOverlappingBatchesOfOneNameKeepBothFiles) {
    auto c = open();
    // Both batches find the folder empty and pick the same name; the first
    // file is still arriving when the second is in place.
    service->scriptFile(QStringLiteral("xuean_01.pdf"), {.chunkBytes = 512, .chunkIntervalMs = 20});
    c->processPickDirectory({service->fileUrl(QStringLiteral("xuean_01.pdf"))}, {QStringLiteral("plan.pdf")});
    c->processPickDirectory({service->fileUrl(QStringLiteral("xuean_02.pdf"))}, {QStringLiteral("plan.pdf")});
    // Each batch opens the folder when it is done, so two launches mean that both files are
    // complete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.launched.size() == 2; }, 10000));
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("plan (2).pdf"), QStringLiteral("plan.pdf")}));
    // Compares contents and not just names, since two files with the right names could still hold
    // swapped or mixed data.
    const auto contents = [&](const QString& name) {
        QFile f(QDir(folder.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto served = [](const QString& name) {
        QFile f(ServiceDouble::defaultDataDir() + QStringLiteral("/files/") + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The batch that finishes first gets the plain name, here the second one. The slow file finds
    // the name taken on arrival and moves to "(2)" instead of overwriting it.
    EXPECT_EQ(contents(QStringLiteral("plan.pdf")), served(QStringLiteral("xuean_02.pdf")));
    EXPECT_EQ(contents(QStringLiteral("plan (2).pdf")), served(QStringLiteral("xuean_01.pdf")));
}

TEST_F(DownloadTest, ACancelledPickDownloadsNothingAndAFailedFileOpensNoFolder) {
    auto c = open();
    cancelPick = true;
    c->processPickDirectory({service->fileUrl(QStringLiteral("xuean_01.pdf"))}, {QStringLiteral("a.pdf")});
    settle();
    // The picker was shown once and cancelled, so the missing requests below are due to the
    // cancel.
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(service->fileRequests().isEmpty());

    cancelPick = false;
    // More failures than there are tries, so this file can't succeed in the end.
    service->scriptFile(QStringLiteral("xuean_02.pdf"), {.failTimes = 100});
    c->processPickDirectory({service->fileUrl(QStringLiteral("xuean_01.pdf")), service->fileUrl(QStringLiteral("xuean_02.pdf"))},
                            {QStringLiteral("a.pdf"), QStringLiteral("b.pdf")});
    // The first try and its five retries.
    const auto failedTries = [&] {
        int n = 0;
        for (const auto& r : service->fileRequests()) n += r.path.contains("xuean_02") ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return failedTries() == 6; }, 10000));
    // The sixth request has reached the service, but its failure still has to be handled; the
    // pause leaves time for a folder to open by mistake.
    QTest::qWait(100);
    EXPECT_TRUE(shell.launched.isEmpty());
    // The file that did arrive is kept although its batch failed.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("a.pdf")});
}

TEST_F(DownloadTest, ATrainingIsFetchedForTheOneTappedEvenIfTheListChangesMeanwhile) {
    auto c = open();
    ServiceDouble::Scripted slow;
    slow.delayMs = 200;
    slow.entry = DJson{{"data", {{"url", service->fileUrl(QStringLiteral("train_answer.pdf")).toStdString()}}}};
    service->script("memberEnrollTrainDownload", slow);
    c->getTrainDownloadUrl(2, 2, host);  // "007", with an answer sheet
    ASSERT_TRUE(QTest::qWaitFor([&] { return agent().isInFlight(QStringLiteral("memberEnrollTrainDownload")); }, 5000));
    // Removing the first of three trainings while the address is being fetched moves the tapped
    // one from position 2 to 1. Looking it up by position after the reply would miss it, so the
    // controller has to hold on to the training itself.
    c->trainings.removeAt(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.launched.size() == 1; }, 10000));
    EXPECT_EQ(lastParam("memberEnrollTrainDownload"), DJson::parse(R"({"train_id": 4095, "type": 2})"));
    // The number 007 appears as 07, and type 2 brings the answer-sheet suffix, both taken from the
    // training that was tapped.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("李思源  第07份专项训练 词汇辨析,语法填空-答案解析.pdf")});

    // A refused address is silent.
    service->script("memberEnrollTrainDownload", refusal());
    c->getTrainDownloadUrl(0, 1, host);
    waitIdle("memberEnrollTrainDownload");
    // Still the one pick from the first download: without an address the user isn't asked for a
    // folder.
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(resultTexts().isEmpty());
}

// Adds a way to find the stage-test overlay among all those in the window.
class StageTestTest : public WordControllerTest {
protected:
    // The stage-test overlay still shown, if any.
    QWidget* stageTest() const {
        // An overlay can stay in the list after it was removed, so removed ones are skipped.
        for (auto* entry : OverlayLayer::of(root.get())->entries())
            if (!entry->isRemoved() && entry->findChild<QRCodeDialog*>()) return entry;
        return nullptr;
    }
};

TEST_F(StageTestTest, OneOverlayPerPackageLeftByAReloadAndRemovedByTheControllersEnd) {
    auto c = open();
    // The second package is the one with id 8102, which the check sends as plan_id.
    const auto package = packageAt(*c, 0, 1);
    StdoutCapture console;
    c->checkLearnPlanTest(host, package);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stageTest(); }, 5000));
    EXPECT_EQ(lastParam("MemberEnrollXueanCheck"), DJson::parse(R"({"plan_id": 8102})"));
    EXPECT_TRUE(console.text().contains(QStringLiteral("请求数据：{\"plan_id\":8102}")));
    QPointer<QWidget> first = stageTest();
    // Asks for the same package again directly, past the check, while its overlay is still open.
    c->toShowLearnPlanTestDialog(host, package, 0, QString());
    EXPECT_EQ(stageTest(), first) << "a second one does not open";
    // Counts removed overlays too, so one that was opened and closed again would also be noticed.
    int overlays = 0;
    for (auto* entry : OverlayLayer::of(root.get())->entries()) overlays += entry->findChild<QRCodeDialog*>() ? 1 : 0;
    EXPECT_EQ(overlays, 1);

    // A reload closes no overlay it did not open: the user may have opened
    // this one after the tap that reloads.
    c->getData();
    waitIdle("memberEnrollWordList");
    settle();
    EXPECT_TRUE(first && stageTest() == first);
    // The reloaded package is a different object with the same id, and it must still be recognised
    // as the one already on show.
    const auto again = packageAt(*c, 0, 1);
    c->toShowLearnPlanTestDialog(host, again, 1, QString());
    EXPECT_EQ(stageTest(), first) << "still one for the reloaded package";

    // Closing the controller takes its overlay down; after settling, the watched pointer is null,
    // so the widget was destroyed and not just hidden.
    c->onClose();
    settle();
    EXPECT_FALSE(first);
}

TEST_F(StageTestTest, ARefusedCheckShowsTheServicesText) {
    auto c = open();
    service->script("MemberEnrollXueanCheck", withEntry(DJson{{"errno", 1}}));
    c->checkLearnPlanTest(host, packageAt(*c, 0, 0));
    waitIdle("MemberEnrollXueanCheck");
    // Exactly one toast with an empty text: unlike a failed training submit, this check has no
    // default message to fall back on.
    ASSERT_EQ(resultTexts(), QStringList{QString()}) << "an empty toast without a text";
    EXPECT_FALSE(stageTest());
}

}  // namespace
