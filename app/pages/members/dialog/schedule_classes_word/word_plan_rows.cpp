#include "pages/members/dialog/schedule_classes_word/word_plan_rows.h"

#include "common/app_fonts.h"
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

QLabel* text(ScaledSizes& sizes, const QString& value, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    sizes.add([label] { textStyle().applyTo(label); });
    return label;
}

namespace {
// A label that cuts its text with an ellipsis to the width it gets.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(QString full, QWidget* parent) : QLabel(parent), _full(std::move(full)) {
        setTextFormat(Qt::PlainText);
        setMinimumWidth(1);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(plainToolTip(_full));
    }
    QString full() const { return _full; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }

private:
    QString _full;
};
}  // namespace

QWidget* courseInfo(ScaledSizes& sizes, bool trial, const QString& beginDate, const QString& endDate,
                    QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("courseInfo"));
    auto* column = new QVBoxLayout(box);
    sizes.add([column] {
        column->setContentsMargins(kPaddingX.px(), kInfo.top.px(), kPaddingX.px(), kInfo.bottom.px());
        column->setSpacing(kInfo.gap.px());
    });

    auto* course = new QHBoxLayout;
    course->setSpacing(0);
    course->addWidget(text(sizes, kCourseLabel, box));
    QLabel* name = text(sizes, kCourseName, box);
    name->setObjectName(QStringLiteral("courseName"));
    course->addWidget(name);
    if (trial) course->addWidget(MemberTrialTag::create(box));
    course->addStretch(1);
    column->addLayout(course);

    auto* order = new QHBoxLayout;
    order->setSpacing(0);
    order->addWidget(text(sizes, kOrderLabel, box));
    auto* period = new ElidedLabel(beginDate + kOrderJoin + endDate, box);
    period->setObjectName(QStringLiteral("orderPeriod"));
    sizes.add([period] { textStyle().applyTo(period); });
    order->addWidget(period, 1);
    column->addLayout(order);
    return box;
}

QWidget* formLine(ScaledSizes& sizes, const QString& label, QWidget* content, bool alignTop, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setSpacing(0);
    QLabel* name = text(sizes, label, line);
    name->setObjectName(QStringLiteral("formLabel"));
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sizes.add([row, name, alignTop] {
        row->setContentsMargins(kPaddingX.px(), kFormLine.spacing.px(), kFormLine.right.px(), kFormLine.spacing.px());
        name->setFixedWidth(kFormLine.labelWidth.px());
        if (alignTop) name->setFixedHeight(kChip.height.px());
    });
    row->addWidget(name, 0, alignTop ? Qt::AlignTop : Qt::AlignVCenter);
    sizes.addGap(row, kFormLine.labelGap);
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
    form->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

void layOut(QWidget* panel, ScaledSizes& sizes, QWidget* bar, bool trial, const QString& beginDate,
            const QString& endDate, QWidget* form, std::function<void()> onConfirm, WordPlanSummary*& summary,
            ButtonSubmit*& confirm) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(new LineHorizontal({}, panel));
    column->addWidget(courseInfo(sizes, trial, beginDate, endDate, panel));
    column->addWidget(new LineHorizontal({}, panel));
    summary = new WordPlanSummary(panel);
    column->addWidget(summary);
    column->addWidget(scrolling(form, panel), 1);
    column->addWidget(new LineHorizontal({}, panel));
    auto* foot = new PanelFootButton(kConfirm, std::move(onConfirm), panel);
    confirm = foot->button();
    confirm->setObjectName(QStringLiteral("confirmButton"));
    column->addWidget(foot);
}

QWidget* pageAreaOf(QWidget* dialog) {
    for (QWidget* w = dialog; w; w = w->parentWidget())
        if (auto* entry = qobject_cast<OverlayEntryWidget*>(w)) return entry;
    return dialog ? dialog->window() : nullptr;
}

}  // namespace WordPlanRows
