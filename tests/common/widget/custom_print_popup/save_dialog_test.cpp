// The platform's save-file dialog as the save path asks for it: driven
// through the real QFileDialog while it runs.

#include "common/widget/custom_print_popup/print_popup_options.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The overwrite question is switched on here, which the second test relies on.
const SaveFileRequest kRequest{QStringLiteral("将打印输出另存为"), QStringLiteral("Files (*.pdf)"),
                               QStringLiteral("Brellin资料 共3份.pdf"), true};

// Filled in by timer callbacks while platformSaveFileDialog blocks the test. They hold it by
// reference, so it has to outlive that call.
struct Seen {
    QString title;
    QStringList filters;
    QString suggested;
    bool askedToReplace = false;
};

// A question about replacing a file, answered with `replace`; a dialog
// still open afterwards (after "No", or when no question came) is given up.
void answerQuestion(Seen& seen, QPointer<QFileDialog> dialog, bool replace, int triesLeft) {
    // The question box runs its own event loop, so it is looked for from a timer. Each miss costs
    // one try, and 50 tries of 20 ms give it about a second to appear.
    QTimer::singleShot(20, qApp, [&seen, dialog, replace, triesLeft] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen.askedToReplace = true;
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            // The file dialog first gets time to act on the answer. After "Yes" it may already be
            // destroyed, which is why the guarded pointer is tested before the reject.
            QTimer::singleShot(20, qApp, [dialog] {
                if (dialog) dialog->reject();
            });
        } else if (dialog && triesLeft > 0) {
            answerQuestion(seen, dialog, replace, triesLeft - 1);
        } else if (dialog) {
            // Out of tries: rejecting the dialog lets the blocked call return, so the test fails
            // on its checks and does not hang.
            dialog->reject();
        }
    });
}

// Answers the dialog once it is up: `path` typed and saved, or cancelled
// when empty.
void answerWhenShown(Seen& seen, const QString& path, bool replace) {
    // Has to be called before platformSaveFileDialog, which blocks until the dialog closes; the
    // timer then fires inside the dialog's own loop. While no file dialog is the active modal
    // widget, it queues itself again.
    QTimer::singleShot(20, qApp, [&seen, path, replace] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return answerWhenShown(seen, path, replace);
        seen.title = dialog->windowTitle();
        seen.filters = dialog->nameFilters();
        // This and "buttonBox" are object names inside Qt's own widget dialog, so the lookup works
        // only with that one and not with a native system dialog.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen.suggested = name ? name->text() : QString();
        if (path.isEmpty()) return dialog->reject();
        name->setText(path);
        // Armed before Save is clicked, because the click can open the replace question and not
        // return until that is answered.
        answerQuestion(seen, dialog, replace, 50);
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        buttons->button(QDialogButtonBox::Save)->click();
    });
}

TEST(PlatformSaveFileDialogTest, OffersTitleFilterAndNameAndReturnsTheChosenPath) {
    QTemporaryDir dir;
    // A name without extension in a fresh folder: nothing exists to be replaced, and the returned
    // path must come back without a suffix added.
    const QString path = dir.filePath(QStringLiteral("资料"));
    Seen seen;
    answerWhenShown(seen, path, true);
    const std::optional<QString> chosen = platformSaveFileDialog(nullptr, kRequest);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(*chosen).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(seen.title, kRequest.title);
    EXPECT_EQ(seen.filters, QStringList{kRequest.filter});
    EXPECT_EQ(seen.suggested, kRequest.suggestedName);
    EXPECT_FALSE(seen.askedToReplace);
}

TEST(PlatformSaveFileDialogTest, AnExistingFileIsReplacedOnlyAfterAskingAndCancelGivesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("已有.pdf"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    struct Case {
        QString typed;
        bool replace;
        bool chosen;
        bool asked;
    };
    // Typed path with "Yes" returns the path; the same path with "No" asks, then the dialog is
    // given up and nothing is returned; an empty path cancels at once, so no question comes.
    for (const Case& c : {Case{path, true, true, true}, Case{path, false, false, true}, Case{QString(), false, false, false}}) {
        Seen seen;
        answerWhenShown(seen, c.typed, c.replace);
        const std::optional<QString> chosen = platformSaveFileDialog(nullptr, kRequest);
        EXPECT_EQ(chosen.has_value(), c.chosen) << c.typed.toStdString() << c.replace;
        EXPECT_EQ(seen.askedToReplace, c.asked) << c.typed.toStdString() << c.replace;
    }
}

}
