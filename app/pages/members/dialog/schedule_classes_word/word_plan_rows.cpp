/*
 * Builds the widgets of a word-plan panel and records in a Sized those whose fonts, margins or
 * widths follow the screen units. The builders that are given a Sized append to its lists, and
 * Sized::apply() walks the lists to set the sizes again. layOut() stacks the pieces into the
 * panel's column. The lists hold plain pointers, so the recorded widgets must still exist whenever
 * apply() runs, and courseInfo() must have run before it, because info is used without a null
 * check.
 */
#include "pages/members/dialog/schedule_classes_word/word_plan_rows.h"

#include "common/app_fonts.h"
#include "common/layout_gap.h"
#include "common/plain_tool_tip.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/button_submit.h"
#include "common/widget/divider_line.h"
#include "common/widget/overlay_layer.h"
#include "pages/members/dialog/member_trial_tag.h"
#include "common/widget/panel_foot_button.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_style.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_summary.h"
#include "pages/members/provider/member_tag.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ScheduleWordStyle;

namespace WordPlanRows {

namespace {
TextStyle textStyle() { return StyleRes::make(AppColors::kMainText, kTextSize.value, AppFonts::kRegular); }
}

// The builders leave the style's margins and label widths unset, so the panel gets its proper
// measures only with the first call of this.
void Sized::apply() const {
    for (QLabel* label : texts) textStyle().applyTo(label);
    info->setContentsMargins(kPaddingX.px(), kInfo.top.px(), kPaddingX.px(), kInfo.bottom.px());
    info->setSpacing(kInfo.gap.px());
    for (QBoxLayout* row : lines) {
        row->setContentsMargins(kPaddingX.px(), kFormLine.spacing.px(), kFormLine.right.px(), kFormLine.spacing.px());
        row->invalidate();
    }
    for (QLabel* label : labels) label->setFixedWidth(kFormLine.labelWidth.px());
    // A top label is made as high as one chip, and its text is centred vertically, so it stands
    // level with the first line of chips however many lines follow.
    for (QLabel* label : topLabels) label->setFixedHeight(kChip.height.px());
    for (QSpacerItem* gap : labelGaps) setGap(gap, kFormLine.labelGap);
}

QLabel* text(Sized& sized, const QString& value, QWidget* parent) {
    QLabel* label = StyleRes::label(value, AppColors::kMainText, kTextSize.value, AppFonts::kRegular, parent);
    sized.texts.append(label);
    return label;
}

namespace {
// A label that cuts its text with an ellipsis to the width it gets.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(QString full, QWidget* parent) : QLabel(parent), _full(std::move(full)) {
        setTextFormat(Qt::PlainText);
        setMinimumWidth(1);
        // The Ignored policy keeps the text's own width out of the layout: a long period cannot
        // push the panel wider, and the label takes whatever width is left.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(plainToolTip(_full));
    }
    QString full() const { return _full; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // The cut starts from _full and not from the text shown now, so a label that was narrowed
        // gets its hidden end back when it widens. Before the first resize the label is empty, as
        // the constructor hands QLabel no text.
        setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }

private:
    QString _full;
};
}  // namespace

QWidget* courseInfo(Sized& sized, bool trial, const QString& beginDate, const QString& endDate, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("courseInfo"));
    auto* column = new QVBoxLayout(box);
    sized.info = column;

    auto* course = new QHBoxLayout;
    course->setSpacing(0);
    course->addWidget(text(sized, kCourseLabel, box));
    QLabel* name = text(sized, kCourseName, box);
    name->setObjectName(QStringLiteral("courseName"));
    course->addWidget(name);
    if (trial) course->addWidget(MemberTrialTag::create(box));
    course->addStretch(1);
    column->addLayout(course);

    auto* order = new QHBoxLayout;
    order->setSpacing(0);
    order->addWidget(text(sized, kOrderLabel, box));
    auto* period = new ElidedLabel(beginDate + kOrderJoin + endDate, box);
    period->setObjectName(QStringLiteral("orderPeriod"));
    // This label is not made by text(), so it has to be recorded by hand for apply() to give it
    // the common font.
    sized.texts.append(period);
    order->addWidget(period, 1);
    column->addLayout(order);
    return box;
}

// With alignTop the label goes into both labels and topLabels, so apply() fixes its width and its
// height; otherwise only its width is fixed and the row centres it.
QWidget* formLine(Sized& sized, const QString& label, QWidget* content, bool alignTop, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    sized.lines.append(row);
    row->setSpacing(0);
    QLabel* name = text(sized, label, line);
    name->setObjectName(QStringLiteral("formLabel"));
    // The labels share one fixed width, so aligning to the right makes their ends line up from one
    // form line to the next.
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sized.labels.append(name);
    if (alignTop) sized.topLabels.append(name);
    row->addWidget(name, 0, alignTop ? Qt::AlignTop : Qt::AlignVCenter);
    sized.labelGaps.append(addGap(row));
    // The content may come without a parent, as the box from leftAligned() does; from here on the
    // line owns it.
    content->setParent(line);
    row->addWidget(content, 1, alignTop ? Qt::AlignTop : Qt::AlignVCenter);
    return line;
}

QWidget* dash(QWidget* parent) {
    return new LineHorizontal({.color = AppColors::color(kDash.color),
                               .margin = QMargins(kDash.gap.px(), 0, kDash.gap.px(), 0),
                               .width = kDash.width.scaled()},
                              parent);
}

QWidget* leftAligned(std::initializer_list<QWidget*> controls) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QWidget* control : controls) row->addWidget(control);
    // The stretch takes the spare width, which would otherwise be spread over the controls.
    row->addStretch(1);
    return box;
}

QWidget* scrolling(QWidget* form, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->setWidget(form);
    // setWidget() switches the form's background filling on, so it has to be switched off after
    // that call and not before.
    form->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

void layOut(QWidget* panel, Sized& sized, QWidget* bar, bool trial, const QString& beginDate,
            const QString& endDate, QWidget* form, std::function<void()> onConfirm, WordPlanSummary*& summary,
            ButtonSubmit*& confirm) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(new LineHorizontal({}, panel));
    column->addWidget(courseInfo(sized, trial, beginDate, endDate, panel));
    column->addWidget(new LineHorizontal({}, panel));
    summary = new WordPlanSummary(panel);
    column->addWidget(summary);
    // The scrolling form is the only entry with a stretch factor, so it takes the spare height and
    // the foot button stays at the bottom.
    column->addWidget(scrolling(form, panel), 1);
    column->addWidget(new LineHorizontal({}, panel));
    auto* foot = new PanelFootButton(kConfirm, std::move(onConfirm), panel);
    // The button belongs to the foot; the caller only gets a pointer to it.
    confirm = foot->button();
    confirm->setObjectName(QStringLiteral("confirmButton"));
    column->addWidget(foot);
}

// The search starts at the dialog itself and climbs through its parents, so the nearest overlay
// entry wins. A null dialog gives null.
QWidget* pageAreaOf(QWidget* dialog) {
    for (QWidget* w = dialog; w; w = w->parentWidget())
        if (auto* entry = qobject_cast<OverlayEntryWidget*>(w)) return entry;
    return dialog ? dialog->window() : nullptr;
}

}  // namespace WordPlanRows
