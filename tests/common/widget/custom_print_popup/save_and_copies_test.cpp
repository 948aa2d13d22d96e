/*
 * Drives the print popup along two routes: a tap on print with a PDF printer selected, which asks
 * for a path and saves the merged file there, and the editing of the copies field. The save tests
 * fix the dialog's answer first, then open the popup, wait for loading, tap print and read the
 * toasts, the recorded requests and the disk. The copies rules are run as plain state changes and
 * then again through the real field, its arrows and the focus. Both fixtures build on the same
 * popup fixture, whose popup, state and toast list they share.
 */
#include "print_popup_fixture.h"

#include "common/widget/custom_print_popup/copies_box.h"
#include "common/widget/custom_print_popup/copies_rules.h"
#include "common/widget/custom_print_popup/print_preview_panel.h"
#include "common/widget/tap_area.h"
#include "core/base/utils/console.h"
#include "core/base/utils/logger.h"
#include "tools/storage_service.h"

#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kLandscape = QStringLiteral("landscape-a4.pdf");
const QString kMath = QStringLiteral("math-exercise-2p.pdf");
// The suffix after the usual printer name matters: the save path has to be taken for this longer
// name too, not just for an exact "Microsoft Print to PDF".
const QString kPdfPrinter = QStringLiteral("Microsoft Print to PDF (重定向 2)");

// Gives an empty array both for an empty file and for one that cannot be opened, so a test
// comparing two results first has to assert that one of them holds something.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SavePathTest : public PrintPopupTest {
protected:
    // The printer list and the stored selection are set here, before a test calls open(), so the
    // popup already finds the PDF printer selected when it is built.
    void SetUp() override {
        PrintPopupTest::SetUp();
        printHost.printers = {QStringLiteral("办公室激光打印机"), kPdfPrinter};
        StorageService::sp->setString(StorageService::kSelectPrinter, kPdfPrinter);
    }
    // Builds popup options whose save dialog answers at once with `path`, where nullopt stands for
    // a cancelled dialog. The path is captured by value because the lambda outlives this call,
    // while `this` is needed to append to requests.
    PrintPopupOptions answering(std::optional<QString> path) {
        return {.saveFileDialog = [this, path](QWidget*, const SaveFileRequest& request) {
            requests.push_back(request);
            return path;
        }};
    }
    std::vector<SaveFileRequest> requests;
};

}

TEST_F(SavePathTest, ThePdfPrinterSavesTheMergedFileWhereTheUserChose) {
    // The name has no extension, so the byte comparison at the end also shows that the file is
    // written under exactly this path.
    const QString chosen = QDir(temp.path()).filePath(QStringLiteral("保存的资料"));
    {
        // The inner scope closes the file before the popup runs, so the old bytes are on disk and
        // no open handle stands in the way of the replacement.
        QFile old(chosen);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents the user agreed to replace");
    }
    open({kLandscape, kMath}, answering(chosen));
    ASSERT_TRUE(waitLoaded());
    // Read before the tap, so the comparison does not depend on the merged file still being there
    // once the save is done.
    const QByteArray merged = contents(state()->mergedPdfPath());
    ASSERT_FALSE(merged.isEmpty());
    click(popup->printButton());
    ASSERT_TRUE(waitDone());

    // An assertion that ends the test, since the lines after it index requests[0].
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, QStringLiteral("将打印输出另存为"));
    EXPECT_EQ(requests[0].filter, QStringLiteral("Files (*.pdf)"));
    // Two documents give a name built from the count, here 2; a single document is suggested under
    // its own name, as a later test checks.
    EXPECT_EQ(requests[0].suggestedName, QStringLiteral("Brellin资料 共2份.pdf"));
    EXPECT_TRUE(requests[0].confirmOverwrite);
    EXPECT_EQ(contents(chosen), merged);  // as given: no extension added
    EXPECT_EQ(donePrinter, kPdfPrinter);
    ASSERT_TRUE(doneOpenPath.has_value());
    // The path handed on is the folder holding the saved file, not the file. Both sides are made
    // canonical because a temporary folder can be reached under more than one spelling.
    EXPECT_EQ(QFileInfo(*doneOpenPath).canonicalFilePath(), QFileInfo(temp.path()).canonicalFilePath());
    EXPECT_TRUE(printHost.callsOf("printWithCopies").empty());
}

// Of a batch that cannot be read there is nothing to save: the dialog shows
// the batch of no pages, 打印 stays grey, and a tap names the documents
// again and asks for no file.
TEST_F(SavePathTest, ABatchOfWhichNothingCanBeReadIsNotSaved) {
    const QString broken = QStringLiteral("损坏的文档.pdf");
    open({broken}, answering(QDir(temp.path()).filePath(QStringLiteral("a.pdf"))));
    ASSERT_TRUE(waitLoaded());
    // The file name is appended to the message, and the popup is expected to show just this one
    // toast after loading.
    const QStringList named{QStringLiteral("无法读取文件：") + broken};
    EXPECT_EQ(toastTexts(), named);
    EXPECT_EQ(popup->headerText(), QStringLiteral("总数：1份  共0页"));
    EXPECT_FALSE(popup->preview()->showsLoading());
    EXPECT_FALSE(popup->preview()->badge()->isVisible());
    EXPECT_EQ(popup->printColor(), QColor::fromRgba(0xFF999999));
    click(popup->printButton());
    // The first entry comes from loading and the second from the tap, so the same text stands in
    // the list twice.
    EXPECT_EQ(toastTexts(), named + named);
    EXPECT_EQ(popup->printLabel(), QStringLiteral("打印"));
    // A late request or done call would slip past an immediate check, so its absence is tested
    // after more than a second.
    QTest::qWait(1100);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(dones, 0);
    // Nor is a merged file of no pages left in the job's folder.
    EXPECT_FALSE(QFile::exists(QDir(state()->input().files.path()).filePath(QStringLiteral("合并后文档.pdf"))));
}

TEST_F(SavePathTest, OneDocumentIsSuggestedUnderItsOwnName) {
    open({kLandscape}, answering(QDir(temp.path()).filePath(QStringLiteral("a.pdf"))));
    ASSERT_TRUE(waitLoaded());
    click(popup->printButton());
    ASSERT_TRUE(waitDone());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].suggestedName, kLandscape);
}

TEST_F(SavePathTest, ACancelledSaveFailsAndTheButtonIsReadyAgain) {
    open({kLandscape}, answering(std::nullopt));
    ASSERT_TRUE(waitLoaded());
    click(popup->printButton());
    // There is no wait before this check: the cancelled answer, the failure toast and the button's
    // return to its ready look are all complete when click returns.
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("打印失败")});
    EXPECT_EQ(popup->printLabel(), QStringLiteral("打印"));
    EXPECT_EQ(popup->printColor(), QColor::fromRgba(0xFF1D60FC));
    QTest::qWait(1100);
    EXPECT_EQ(dones, 0);
}

// The save dialog is modal and runs its own event loop, in which the print
// dialog can be taken away (its page left by a store switch's reply).
TEST_F(SavePathTest, ADialogRemovedWhileTheSaveDialogIsOpenIsLeftAlone) {
    const QString chosen = QDir(temp.path()).filePath(QStringLiteral("a.pdf"));
    open({kLandscape}, {.saveFileDialog = [this, chosen](QWidget*, const SaveFileRequest&) -> std::optional<QString> {
                            // This stand-in belongs to the dialog it outlives:
                            // nothing of it is read after the loop.
                            const QString path = chosen;
                            // Queued before the loop starts, this fires inside modal.exec(), while
                            // the tap's handler is still on the stack. The deferred delete runs in
                            // that same loop, so the popup is gone when the path is returned.
                            // Clearing the fixture's pointer keeps it from dangling.
                            QTimer::singleShot(0, [this] {
                                popup->deleteLater();
                                popup = nullptr;
                            });
                            QEventLoop modal;
                            // The 50 ms leave the loop time to run both the zero timer and the
                            // deferred delete before it ends.
                            QTimer::singleShot(50, &modal, &QEventLoop::quit);
                            modal.exec();
                            return path;
                        }});
    QPointer<CustomPrintPopup> shown(popup);
    ASSERT_TRUE(waitLoaded());
    // What the gone dialog would still do shows in the log: it goes on to
    // copy its merged file, already removed with it, to the chosen path.
    QByteArray logged;
    logger().console()->setSink([&logged](const QByteArray& text) { logged += text; });
    click(popup->printButton());
    EXPECT_FALSE(shown);
    QTest::qWait(1200);
    // The sink writes into a local by reference, so it has to be taken off before the test
    // returns.
    logger().console()->setSink({});
    EXPECT_FALSE(logged.contains("保存PDF时出错")) << logged.toStdString();
    EXPECT_TRUE(toastTexts().isEmpty());
    EXPECT_EQ(dones, 0);
    EXPECT_FALSE(QFile::exists(chosen));
}

TEST_F(SavePathTest, AMissingMergedFileFailsBeforeTheDialog) {
    open({kLandscape}, answering(QDir(temp.path()).filePath(QStringLiteral("a.pdf"))));
    ASSERT_TRUE(waitLoaded());
    // Removed after loading, so the state still holds the path and only a check made at the tap
    // can notice the loss. The specific toast then comes first and the general failure second.
    ASSERT_TRUE(QFile::remove(state()->mergedPdfPath()));
    click(popup->printButton());
    EXPECT_EQ(toastTexts(), (QStringList{QStringLiteral("本地PDF文件不存在，请检查路径"), QStringLiteral("打印失败")}));
    EXPECT_TRUE(requests.empty());
}

// The rules alone, then the same through the real box.
TEST(CopiesRules, ArrowsAndFocusKeepTheCountInRange) {
    struct Case {
        const char* text;
        const char* action;  // "up", "down", "blur"
        const char* after;
        bool plus, minus;
    };
    // The arrows set their flags by the count before the step. "998" up gives 999 with plus still
    // on, and only another up on 999 turns it off; "2" down gives 1 with minus still on, and "1"
    // down turns it off. Losing focus turns "0", "00", "-0" and an empty text into 1, but leaves
    // "ab" and "-5" as they are.
    const Case cases[] = {
        {"0", "blur", "1", true, false},    {"", "blur", "1", true, false},     {"00", "blur", "1", true, false},
        {"-0", "blur", "1", true, false},   {"ab", "blur", "ab", true, false},  {"-5", "blur", "-5", true, false},
        {"998", "up", "999", true, true},   {"999", "up", "999", false, true},  {"1", "down", "1", true, false},
        {"2", "down", "1", true, true},     {"ab", "up", "ab", true, true},     {"ab", "down", "ab", true, false},
    };
    for (const Case& c : cases) {
        // The text goes in through onTextChanged on a default state, so the flags compared below
        // are the outcome of both steps, not of the action alone.
        CopiesState s = copies_rules::onTextChanged(CopiesState{}, QString::fromUtf8(c.text));
        // A std::string, because == between two char pointers would compare addresses and not the
        // words.
        const std::string action = c.action;
        s = action == "up" ? copies_rules::onUp(s) : action == "down" ? copies_rules::onDown(s) : copies_rules::onFocusLost(s);
        EXPECT_EQ(s.text, QString::fromUtf8(c.after)) << c.text << " " << c.action;
        EXPECT_EQ(s.plusEnabled, c.plus) << c.text << " " << c.action;
        EXPECT_EQ(s.minusEnabled, c.minus) << c.text << " " << c.action;
    }
}

class CopiesBoxTest : public PrintPopupTest {
protected:
    // The popup is opened without waiting for its documents, as the copies field is usable before
    // they are loaded. The field pointer belongs to the popup and is valid only as long as it
    // lives.
    void SetUp() override {
        PrintPopupTest::SetUp();
        open({kLandscape});
        field = popup->copiesBox()->field();
    }
    // Replaces the text with real key events, so it passes through the same input limits and
    // signals as a user's typing; setText would not count as an edit. The backspace on the
    // selection leaves the field empty even when `text` is empty.
    void typeInto(const QString& text) {
        field->setFocus();
        QCoreApplication::processEvents();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        if (!text.isEmpty()) QTest::keyClicks(field, text);
    }
    // Focus moves to the print button without a click, so the field loses it and no print starts.
    void blur() {
        popup->printButton()->setFocus();
        QCoreApplication::processEvents();
    }
    QLineEdit* field = nullptr;
};

TEST_F(CopiesBoxTest, ZeroOrNothingBecomesOneWhenTheFieldLosesFocus) {
    // The empty QString stands for a field the user cleared. The second round starts from the "1"
    // the first one left behind.
    for (const QString& text : {QStringLiteral("0"), QString()}) {
        typeInto(text);
        EXPECT_TRUE(state()->isCopiesFocused());
        blur();
        EXPECT_FALSE(state()->isCopiesFocused());
        EXPECT_EQ(field->text(), QStringLiteral("1")) << text.toStdString();
        EXPECT_EQ(popup->copiesBox()->downAsset(), QStringLiteral("assets/images/arrow_un_down.png"));
    }
}

TEST_F(CopiesBoxTest, TheUpArrowShowsTheEndOneTapLate) {
    typeInto(QStringLiteral("998"));
    click(popup->copiesBox()->upArrow());
    EXPECT_EQ(field->text(), QStringLiteral("999"));
    // At 999 the arrow still looks usable, since the tap started from 998. The next tap changes no
    // text but switches the picture.
    EXPECT_EQ(popup->copiesBox()->upAsset(), QStringLiteral("assets/images/arrow_up.png"));
    click(popup->copiesBox()->upArrow());
    EXPECT_EQ(field->text(), QStringLiteral("999"));
    EXPECT_EQ(popup->copiesBox()->upAsset(), QStringLiteral("assets/images/arrow_un_up.png"));
}

TEST_F(CopiesBoxTest, OneAndDownStaysOneAndLettersSurviveFocusLoss) {
    typeInto(QStringLiteral("1"));
    click(popup->copiesBox()->downArrow());
    EXPECT_EQ(field->text(), QStringLiteral("1"));
    EXPECT_EQ(popup->copiesBox()->downAsset(), QStringLiteral("assets/images/arrow_un_down.png"));
    typeInto(QStringLiteral("ab"));
    blur();
    EXPECT_EQ(field->text(), QStringLiteral("ab"));
    typeInto(QStringLiteral("12345"));
    EXPECT_EQ(field->text(), QStringLiteral("123"));  // three characters at most
}
