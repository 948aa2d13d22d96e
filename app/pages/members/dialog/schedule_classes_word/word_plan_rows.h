#pragma once
// The pieces both word-plan dialogs are laid out from: the course and order
// lines at the top, one form line (a right-aligned label, a gap, then the
// controls), the grey dash between two dates, and the page area a dialog
// is drawn over.

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

class ButtonSubmit;
class QBoxLayout;
class QLabel;
class QSpacerItem;
class WordPlanSummary;

namespace WordPlanRows {
// The parts of the pieces below that take their sizes from the screen
// units; the panel keeps them and sets them again in its applySizes().
struct Sized {
    QList<QLabel*> texts;
    QBoxLayout* info = nullptr;
    QList<QBoxLayout*> lines;
    QList<QLabel*> labels, topLabels;  // of the form lines; a top label is level with the first chips
    QList<QSpacerItem*> labelGaps;
    void apply() const;
};

// "课程名称：Brellin单词" with the "体验" tag for a trial, then
// "订单期限：" begin " 至 " end on one line cut with an ellipsis.
QWidget* courseInfo(Sized& sized, bool trial, const QString& beginDate, const QString& endDate,
                    QWidget* parent);

// One form line; `content` takes the rest of the width. With `alignTop`
// the label sits level with the first line of chips.
QWidget* formLine(Sized& sized, const QString& label, QWidget* content, bool alignTop, QWidget* parent);

// A label in the dialogs' text style, which follows the screen units.
QLabel* text(Sized& sized, const QString& value, QWidget* parent);
QWidget* dash(QWidget* parent);
QWidget* divider(QWidget* parent);
// The controls of a line, at their own widths from the left.
QWidget* leftAligned(std::initializer_list<QWidget*> controls);
// The form in a frameless vertical scroll area on the panel's white.
QWidget* scrolling(QWidget* form, QWidget* parent);

// The column both panels are: `bar`, the course line, the summary (handed
// back through `summary`), `form` scrolling, and the "确认" foot button
// (handed back through `confirm`).
void layOut(QWidget* panel, Sized& sized, QWidget* bar, bool trial, const QString& beginDate,
            const QString& endDate, QWidget* form, std::function<void()> onConfirm, WordPlanSummary*& summary,
            ButtonSubmit*& confirm);

// The page area under the dialog's overlay entry; the window when the
// dialog is not in one.
QWidget* pageAreaOf(QWidget* dialog);
}
