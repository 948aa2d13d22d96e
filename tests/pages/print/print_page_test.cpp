// The textbook print page as a user meets it, against the service double's
// small catalogue (terms 1 and 2, editions 11 and 12; term 2 with edition 12
// has no subjects; the second lesson has no quiz), printing through the
// print dialog on a fake host.

#include "common/widget/custom_print_popup/custom_print_popup.h"
#include "pages/home/home_page_table.h"
#include "pages/print/diaolog/print_select_pop.h"
#include "pages/print/print_controller.h"
#include "pages/print/print_page.h"
#include "pages/print/print_page_parts.h"
#include "support/fake_host.h"
#include "support/printing_set_up.h"
#include "support/page_test.h"
#include "support/screenshot.h"
#include "tools/storage_service.h"

#include <QLabel>

using Json = ServiceDouble::Json;

namespace {

const QString kPrinter = QStringLiteral("办公室激光打印机");

// Sets up printing with one printer on a fake host and empty filter preferences, but opens no
// page: a test calls openPage() or works with a controller alone. The page pointer stays null in
// the second case.
class PrintPageTest : public PageTest, protected PrintingSetUp {
protected:
    void SetUp() override {
        PageTest::SetUp();
        setUpPrinting(QStringLiteral("manager-tests-print-page"), host, {kPrinter});
        // The store is one for the whole run and keeps every key: an empty
        // text stands for a preference never written.
        clearFilter();
    }
    // Static and separate from SetUp so that a test running several cases can reset the two
    // preferences between them.
    static void clearFilter() {
        StorageService::sp->setString(StorageService::kTermId, QString());
        StorageService::sp->setString(StorageService::kEditionId, QString());
    }
    void TearDown() override {
        // Deleting null does nothing, so tests without a page are fine. A test that deletes the
        // page itself must set the pointer to null, or it would be deleted twice here.
        delete page;
        PageTest::TearDown();
    }
    // Building the page sends the first catalogue request, so sent() is already 1 when this
    // returns.
    void openPage() {
        page = showPage(HomePages::buildAs<PrintPage>(HomePages::kPrintMenuId, pageArea()));
        waitIdle("printTextbook");
    }
    // Gives the parameters as text, so comparisons depend on key order as well: term, edition,
    // subject, grade, type. No request at all gives an empty string, which differs from the "{}"
    // of a request without parameters.
    QString lastParam() const {
        const auto sent = service->requestsFor("printTextbook");
        return sent.isEmpty() ? QString() : QString::fromStdString(sent.last().param.dump());
    }
    int sent() const { return int(service->requestsFor("printTextbook").size()); }
    // Columns run 0 terms, 1 subjects, 2 grades, 3 types. Editions have no column; they sit in the
    // page's edition selector.
    QStringList itemTexts(int column) const {
        QStringList out;
        for (QWidget* w : page->items(column)) out.append(static_cast<PrintFilterItem*>(w)->text());
        return out;
    }
    // Looks the item up anew on every call, so a test never holds an item from before a reply.
    // Null when no item of the column has that text.
    PrintFilterItem* item(int column, const QString& text) const {
        for (QWidget* w : page->items(column))
            if (static_cast<PrintFilterItem*>(w)->text() == text) return static_cast<PrintFilterItem*>(w);
        return nullptr;
    }
    // Only a visible dialog counts, so null means closed to the user even if a hidden one is still
    // in the widget tree.
    CustomPrintPopup* popup() const {
        for (CustomPrintPopup* p : root->findChildren<CustomPrintPopup*>())
            if (p->isVisible()) return p;
        return nullptr;
    }
    // A key never written and a key holding empty text both come back as empty.
    QString stored(const QString& key) const { return StorageService::sp->getString(key).value_or(QString()); }

    FakeHost host;
    PrintPage* page = nullptr;
};

}  // namespace

TEST_F(PrintPageTest, AStartSendsTheStoredTermAndEditionThatAreWholeNumbers) {
    struct Case {
        const char* term;
        const char* edition;
        const char* param;
    };
    // A null leaves the preference as clearFilter() left it. Each value is judged by itself: "第二"
    // is no whole number, so the term is dropped while edition 11 is still sent.
    const Case cases[] = {
        {nullptr, nullptr, "{}"},
        {nullptr, "12", R"({"edition_id":12})"},
        {"2", nullptr, R"({"term_id":2})"},
        {"2", "12", R"({"term_id":2,"edition_id":12})"},
        {"", "11", R"({"edition_id":11})"},
        {"第二", "11", R"({"edition_id":11})"},
    };
    for (const Case& c : cases) {
        clearFilter();
        if (c.term) StorageService::sp->setString(StorageService::kTermId, QString::fromUtf8(c.term));
        if (c.edition) StorageService::sp->setString(StorageService::kEditionId, QString::fromUtf8(c.edition));
        // Creating the controller is enough to send the request; no page is involved. It is
        // removed at the end of the round so that the next case creates a new one, which reads the
        // store again.
        registry().put<PrintController>();
        waitIdle("printTextbook");
        EXPECT_EQ(lastParam(), QString::fromUtf8(c.param)) << c.param;
        registry().remove<PrintController>();
    }
}

TEST_F(PrintPageTest, RepliesReplaceTheListsAsTheirRulesSay) {
    // The starting state for each case. Edition 12 is second in its list, hence the index 1 that
    // the checks expect when nothing has changed.
    const Json full = {{"terms", {{{"id", 1}, {"name", "春"}}}}, {"term_id", 1},
                       {"editions", {{{"id", 11}, {"name", "人教版"}}, {{"id", 12}, {"name", "外研版"}}}}, {"edition_id", 12},
                       {"subjects", {{{"id", 101}, {"name", "英语"}}}}, {"subject_id", 101},
                       {"grades", {{{"id", 201}, {"name", "三年级"}}}}, {"grade_id", 201},
                       {"types", {{{"id", 301}, {"name", "同步班"}}}}, {"type_id", 301},
                       {"textbook", {{"name", "书"}, {"pdf", "a"}, {"exercise_pdf", "b"}, {"exam_pdf", "c"}}},
                       {"lessons", {{{"name", "第1讲"}}}}};
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        std::function<void(const PrintController&)> check;
    };
    // The replaced ids are chosen to tell the outcomes apart: with 101 in place and 55 in the
    // reply, a result of 0 means reset, 101 means kept and 55 would mean taken. Subjects and
    // editions differ here, as an empty edition list still lets the reply's id through, with index
    // -1 because nothing matches it.
    const std::vector<Case> cases = {
        {"an error map changes nothing", [](Json& r) { r = {{"errno", 1}, {"errMsg", "x"}}; },
         [](const PrintController& c) { EXPECT_EQ(c.subjectId(), 101); EXPECT_EQ(c.lessonList.size(), 1); EXPECT_EQ(c.editionIndex(), 1); }},
        {"empty subjects: none and id 0", [](Json& r) { r["subjects"] = Json::array(); r["subject_id"] = 55; },
         [](const PrintController& c) { EXPECT_TRUE(c.subjectList.isEmpty()); EXPECT_EQ(c.subjectId(), 0); }},
        {"no subjects key: none, id kept", [](Json& r) { r.erase("subjects"); r["subject_id"] = 55; },
         [](const PrintController& c) { EXPECT_TRUE(c.subjectList.isEmpty()); EXPECT_EQ(c.subjectId(), 101); }},
        {"empty editions still take the id", [](Json& r) { r["editions"] = Json::array(); r["edition_id"] = 11; },
         [](const PrintController& c) { EXPECT_TRUE(c.editionList.isEmpty()); EXPECT_EQ(c.editionId(), 11); EXPECT_EQ(c.editionIndex(), -1); }},
        {"an edition outside the list", [](Json& r) { r["edition_id"] = 99; },
         [](const PrintController& c) { EXPECT_EQ(c.editionId(), 99); EXPECT_EQ(c.editionIndex(), -1); }},
        {"no textbook and no lessons clear both", [](Json& r) { r.erase("textbook"); r.erase("lessons"); },
         [](const PrintController& c) { EXPECT_TRUE(c.textbookInfo().empty()); EXPECT_TRUE(c.lessonList.isEmpty()); }},
        {"empty lessons", [](Json& r) { r["lessons"] = Json::array(); },
         [](const PrintController& c) { EXPECT_TRUE(c.lessonList.isEmpty()); EXPECT_EQ(c.textbookInfo()["name"], "书"); }},
    };
    PrintController controller;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One controller serves all cases, so the full reply is applied again first to wipe what
        // the previous case left. The assertion after it confirms the reset.
        controller.applyReply(full);
        ASSERT_EQ(controller.editionIndex(), 1);
        // Changes a copy, so the full reply stays intact for the next case.
        Json reply = full;
        c.change(reply);
        controller.applyReply(reply);
        c.check(controller);
    }
}

// A tap sends the ids from the term down to the tapped level and leaves out the levels below,
// whose choice then comes from the reply. A term tap thus sends one id and a type tap sends five.
TEST_F(PrintPageTest, FilterTapsSendTheirLevelsAndATermIsStored) {
    openPage();
    EXPECT_EQ(lastParam(), QStringLiteral("{}"));
    EXPECT_EQ(itemTexts(0), (QStringList{QStringLiteral("2025春季"), QStringLiteral("2025暑期")}));
    EXPECT_TRUE(item(0, QStringLiteral("2025春季"))->isChosen());
    EXPECT_EQ(page->editionSelector()->shownText(), QStringLiteral("人教版"));
    EXPECT_EQ(page->textbookTitle()->text(), QStringLiteral("2025春季人教版英语三年级同步班"));

    tapOn(item(0, QStringLiteral("2025春季")));
    EXPECT_EQ(sent(), 1);  // the chosen term sends nothing
    tapOn(item(0, QStringLiteral("2025暑期")));
    waitIdle("printTextbook");
    EXPECT_EQ(lastParam(), QStringLiteral(R"({"term_id":2})"));
    EXPECT_EQ(stored(StorageService::kTermId), QStringLiteral("2"));

    // The first tap opens the selector's option list; the option rows are there to tap only after
    // it.
    tapOn(page->editionSelector());
    ASSERT_EQ(page->editionSelector()->optionRows().size(), 2);
    tapOn(page->editionSelector()->optionRows().at(1));
    waitIdle("printTextbook");
    EXPECT_EQ(lastParam(), QStringLiteral(R"({"term_id":2,"edition_id":12})"));
    EXPECT_EQ(stored(StorageService::kEditionId), QStringLiteral("12"));
    EXPECT_EQ(page->editionSelector()->shownText(), QStringLiteral("外研版"));
    // Term 2 with edition 12 has no subjects: the subject id becomes 0.
    EXPECT_TRUE(page->items(1).isEmpty());
    EXPECT_TRUE(page->lessonRows().isEmpty());
    // An empty subject column does not block the levels below it: the grade tap still sends the
    // subject, as id 0.
    tapOn(item(2, QStringLiteral("四年级")));
    waitIdle("printTextbook");
    EXPECT_EQ(lastParam(), QStringLiteral(R"({"term_id":2,"edition_id":12,"subject_id":0,"grade_id":202})"));

    // Back to edition 11, which has subjects in term 2, so that a subject can be tapped next.
    tapOn(page->editionSelector());
    tapOn(page->editionSelector()->optionRows().at(0));
    waitIdle("printTextbook");
    tapOn(item(1, QStringLiteral("语文")));
    waitIdle("printTextbook");
    EXPECT_EQ(lastParam(), QStringLiteral(R"({"term_id":2,"edition_id":11,"subject_id":102})"));
    tapOn(item(3, QStringLiteral("培优班")));
    waitIdle("printTextbook");
    // Grade 201 was not tapped: the earlier tap chose 202, and the replies to the edition and
    // subject taps have set it since.
    EXPECT_EQ(lastParam(), QStringLiteral(R"({"term_id":2,"edition_id":11,"subject_id":102,"grade_id":201,"type_id":302})"));
    EXPECT_TRUE(item(3, QStringLiteral("培优班"))->isChosen());
    EXPECT_EQ(stored(StorageService::kTermId), QStringLiteral("2"));
    EXPECT_EQ(stored(StorageService::kEditionId), QStringLiteral("11"));
}

TEST_F(PrintPageTest, ATapDuringALoadIsSentAfterItAndItsReplyCounts) {
    openPage();
    ServiceDouble::Scripted slow;
    // The scripted answer is the normal one, only 400 ms late, so that the second tap lands while
    // the first request is still under way.
    slow.entry = service->fixture("printTextbook");
    slow.delayMs = 400;
    service->script("printTextbook", slow);
    tapOn(item(2, QStringLiteral("四年级")));
    tapOn(item(3, QStringLiteral("培优班")));
    // Three requests: the one from opening the page and one for each tap. The second tap is
    // neither dropped nor merged into the first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sent() == 3; }, 5000));
    waitIdle("printTextbook");
    // Grade 202 from the first tap is in the second request too, so the later tap does not lose
    // the earlier choice.
    EXPECT_EQ(lastParam(), QStringLiteral(R"({"term_id":1,"edition_id":11,"subject_id":101,"grade_id":202,"type_id":302})"));
    EXPECT_TRUE(item(3, QStringLiteral("培优班"))->isChosen());
}

// A lesson name longer than its room is cut with an ellipsis before the links.
TEST(PrintLessonRowTest, ALongNameIsCutWithAnEllipsis) {
    const QString name = QString(120, QChar(u'讲'));
    PrintLessonRow row({.title = name});
    row.resize(600, row.height());
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    auto* title = row.findChild<QLabel*>(QStringLiteral("PrintLessonTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->text().endsWith(QChar(0x2026))) << title->text().toStdString();
    // The cut text, ellipsis included, has to fit the label's width; ending in an ellipsis alone
    // would not prove that.
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
    // Only the label is shortened. The row still reports the full name.
    EXPECT_EQ(row.title(), name);
}

TEST_F(PrintPageTest, LinksOfALessonWithoutAQuizAndAllOfALessonPrint) {
    openPage();
    const QList<PrintLessonRow*> rows = page->lessonRows();
    // Row 0 is the whole textbook and the lessons follow, so row n is lesson n in the rest of this
    // test.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0)->title(), QStringLiteral("整本教材"));
    QStringList active;
    // Marks each link with + for active or - for inactive, so that one list comparison covers
    // texts, order and state.
    for (PrintLink* link : rows.at(2)->links()) active.append(link->text() + (link->isActive() ? "+" : "-"));
    // Without a quiz the link for all documents is inactive as well, not just the quiz link, and a
    // tap on it opens no dialog.
    EXPECT_EQ(active, (QStringList{"资料+", "强化练习+", "课后小测-", "全部-"}));
    tapOn(rows.at(2)->links().at(3));
    EXPECT_FALSE(popup());
    QTest::qWait(50);
    EXPECT_TRUE(QFileInfo::exists(screenshot::save(root.get(), QStringLiteral("print_page"))));

    tapOn(rows.at(1)->links().at(3));
    CustomPrintPopup* dialog = popup();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->size(), QSize(894, 693));
    // Names and addresses are parallel lists in link order: lesson, exercise, quiz. The lesson's
    // own document has no suffix, the other two carry their link's text.
    EXPECT_EQ(dialog->state()->input().names,
              (QStringList{"第1讲 我的学校.pdf", "第1讲 我的学校-强化练习.pdf", "第1讲 我的学校-课后小测.pdf"}));
    EXPECT_EQ(dialog->state()->input().urls,
              (QStringList{service->fileUrl("语文练习.pdf"), service->fileUrl("math-exercise-2p.pdf"), service->fileUrl("英语阅读.pdf")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->state()->isLoading(); }, 20000));
    tapOn(dialog->printButton());
    // The dialog closes by itself after printing. The printer's toast and the stored choice come
    // with that, so they are checked only afterwards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !popup(); }, 30000));
    EXPECT_EQ(printHost.callsOf("printWithCopies").size(), 1u);
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("已提交打印机:") + kPrinter));
    EXPECT_EQ(stored(StorageService::kSelectPrinter), kPrinter);

    dismissToasts();
    tapOn(page->lessonRows().at(2)->links().at(0));
    ASSERT_TRUE(popup());
    // A single link hands over just its own document, unlike the link for all of them above.
    EXPECT_EQ(popup()->state()->input().names, QStringList{"第2讲 我的家人.pdf"});
    tapOn(popup()->cancelButton());
    EXPECT_FALSE(popup());
}

TEST_F(PrintPageTest, ADoneAfterThePageIsGoneTouchesNeitherPageNorController) {
    openPage();
    tapOn(page->lessonRows().at(3)->links().at(1));
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->state()->input().names, QStringList{"第3讲 四季与天气-强化练习.pdf"});
    // Takes a copy of the callback, since the dialog and its state go away with the page.
    const auto onDone = popup()->state()->input().onDone;
    delete page;  // a menu reload
    page = nullptr;
    settle();
    // The controller leaves the registry together with the page, so the late call below finds
    // neither.
    EXPECT_FALSE(registry().find<PrintController>());
    EXPECT_FALSE(popup());
    // Calls the callback by hand, as a print finishing late would. The printer is still stored,
    // but no toast appears, while the same call on an open page shows one.
    onDone(PrintOutcome{.printer = QStringLiteral("Brother HL-2260"), .printed = {0}});
    settle();
    EXPECT_EQ(stored(StorageService::kSelectPrinter), QStringLiteral("Brother HL-2260"));
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(PrintPageTest, FollowsAChangeOfTheScreenUnits) {
    openPage();
    ASSERT_FALSE(page->items(0).isEmpty());
    ASSERT_EQ(page->lessonRows().size(), 4);
    // Gathers the chosen items of all four columns in column order, so that one comparison shows
    // whether every choice survived the resize.
    const auto chosen = [this] {
        QStringList out;
        for (int column = 0; column < 4; ++column)
            for (QWidget* w : page->items(column))
                if (static_cast<PrintFilterItem*>(w)->isChosen()) out.append(static_cast<PrintFilterItem*>(w)->text());
        return out;
    };
    const QStringList before = chosen();
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(page->items(0).first()->size(), QSize(140, 40));
    EXPECT_EQ(page->editionSelector()->size(), QSize(120, 40));
    EXPECT_EQ(page->lessonRows().first()->height(), 40);
    EXPECT_EQ(page->textbookTitle()->parentWidget()->height(), 40);

    // Half the design size of 1920 x 1080 in both directions, so each measure halves: 140 x 40
    // becomes 70 x 20. Items and rows are asked from the page again after the change instead of
    // being kept from before.
    ScreenUtil::instance().setWindowSize(QSize(960, 540));
    settle();
    EXPECT_EQ(page->items(0).first()->size(), QSize(70, 20));
    EXPECT_EQ(page->editionSelector()->size(), QSize(60, 20));
    ASSERT_EQ(page->lessonRows().size(), 4);
    EXPECT_EQ(page->lessonRows().first()->height(), 20);
    EXPECT_EQ(page->textbookTitle()->parentWidget()->height(), 20);
    // The same catalogue with the same choices, at half the size.
    EXPECT_EQ(chosen(), before);
    EXPECT_EQ(page->lessonRows().at(1)->title(), QStringLiteral("第1讲 我的学校"));

    // Growing back must restore the first sizes exactly. The screen units are one shared instance,
    // so this also puts back the size the test started from.
    ScreenUtil::instance().setWindowSize(QSize(1920, 1080));
    settle();
    EXPECT_EQ(page->items(0).first()->size(), QSize(140, 40));
    EXPECT_EQ(page->editionSelector()->size(), QSize(120, 40));
}
