#pragma once
// The pieces both word-plan dialogs are laid out from: the course and order
// lines at the top, one form line (a right-aligned label, a gap, then the
// controls), the grey dash between two dates, and the page area a dialog
// is drawn over.

#include <QString>
#include <functional>
#include <initializer_list>
#include <QWidget>

class ButtonSubmit;
class QLabel;
class WordPlanSummary;

namespace WordPlanRows {
// "课程名称：Brellin单词" with the "体验" tag for a trial, then
// "订单期限：" begin " 至 " end on one line cut with an ellipsis.
QWidget* courseInfo(bool trial, const QString& beginDate, const QString& endDate, QWidget* parent);

// One form line; `content` takes the rest of the width. With `alignTop`
// the label sits level with the first line of chips.
QWidget* formLine(const QString& label, QWidget* content, bool alignTop, QWidget* parent);

QLabel* text(const QString& value, QWidget* parent);
QWidget* dash(QWidget* parent);
QWidget* divider(QWidget* parent);
// The controls of a line, at their own widths from the left.
QWidget* leftAligned(std::initializer_list<QWidget*> controls);
// The form in a frameless vertical scroll area on the panel's white.
QWidget* scrolling(QWidget* form, QWidget* parent);

// The strip at the bottom with the centred "确认" button, which it hands
// back through `button`.
QWidget* confirmStrip(std::function<void()> onTap, ButtonSubmit*& button, QWidget* parent);

// The column both panels are: `bar`, the course line, the summary (handed
// back through `summary`), `form` scrolling, and the confirm strip.
void layOut(QWidget* panel, QWidget* bar, bool trial, const QString& beginDate, const QString& endDate,
            QWidget* form, std::function<void()> onConfirm, WordPlanSummary*& summary, ButtonSubmit*& confirm);

// The page area under the dialog's overlay entry; the window when the
// dialog is not in one.
QWidget* pageAreaOf(QWidget* dialog);
}
