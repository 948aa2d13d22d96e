#include "pages/members/dialog/schedule_classes_word/word_plan_rows.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/button_submit.h"
#include "common/widget/divider_line.h"
#include "common/widget/overlay_layer.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_style.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_summary.h"
#include "pages/members/provider/member_tag.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ScheduleWordStyle;

namespace WordPlanRows {

QLabel* text(const QString& value, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    StyleRes::make(AppColors::kMainText, kTextSize, AppFonts::kRegular).applyTo(label);
    return label;
}

namespace {
// A label that cuts its text with an ellipsis to the width it gets.
class ElidedLabel : public QLabel {
public:
    ElidedLabel(QString full, QWidget* parent) : QLabel(parent), _full(std::move(full)) {
        setMinimumWidth(1);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(_full);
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

QWidget* courseInfo(bool trial, const QString& beginDate, const QString& endDate, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("courseInfo"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(su::wi(kPaddingX), su::hi(kInfoTop), su::wi(kPaddingX), su::hi(kInfoBottom));
    column->setSpacing(su::hi(kInfoGap));

    auto* course = new QHBoxLayout;
    course->setSpacing(0);
    course->addWidget(text(kCourseLabel, box));
    QLabel* name = text(kCourseName, box);
    name->setObjectName(QStringLiteral("courseName"));
    course->addWidget(name);
    if (trial) {
        auto* tag = new MemberTag({.text = kTrialText,
                                   .style = &StyleRes::c_FF6900_12_r,
                                   .background = QColor::fromRgba(kTrialBackground),
                                   .radius = kTrialRadius,
                                   .paddingX = kTrialPaddingX,
                                   .paddingY = kTrialPaddingY,
                                   .margin = {.left = kTrialGap}},
                                  box);
        tag->setObjectName(QStringLiteral("trialTag"));
        course->addWidget(tag);
    }
    course->addStretch(1);
    column->addLayout(course);

    auto* order = new QHBoxLayout;
    order->setSpacing(0);
    order->addWidget(text(kOrderLabel, box));
    auto* period = new ElidedLabel(beginDate + kOrderJoin + endDate, box);
    period->setObjectName(QStringLiteral("orderPeriod"));
    StyleRes::make(AppColors::kMainText, kTextSize, AppFonts::kRegular).applyTo(period);
    order->addWidget(period, 1);
    column->addLayout(order);
    return box;
}

QWidget* formLine(const QString& label, QWidget* content, bool alignTop, QWidget* parent) {
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(su::wi(kPaddingX), su::hi(kLineSpacing), su::wi(kFormRight), su::hi(kLineSpacing));
    row->setSpacing(0);
    QLabel* name = text(label, line);
    name->setObjectName(QStringLiteral("formLabel"));
    name->setFixedWidth(su::wi(kLabelWidth));
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (alignTop) name->setFixedHeight(su::hi(kChipHeight));
    row->addWidget(name, 0, alignTop ? Qt::AlignTop : Qt::AlignVCenter);
    row->addSpacing(su::wi(kLabelGap));
    content->setParent(line);
    row->addWidget(content, 1, alignTop ? Qt::AlignTop : Qt::AlignVCenter);
    return line;
}

QWidget* dash(QWidget* parent) {
    return new LineHorizontal({.color = AppColors::color(kDashColor),
                               .margin = QMargins(su::wi(kDashGap), 0, su::wi(kDashGap), 0),
                               .width = su::w(kDashWidth)},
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

QWidget* confirmStrip(std::function<void()> onTap, ButtonSubmit*& button, QWidget* parent) {
    auto* strip = new QWidget(parent);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, su::hi(kConfirmMargin), 0, su::hi(kConfirmMargin));
    button = new ButtonSubmit(
        {.width = su::w(kConfirmWidth), .height = su::h(kConfirmHeight), .onTap = std::move(onTap), .text = kConfirm},
        strip);
    button->setObjectName(QStringLiteral("confirmButton"));
    row->addStretch(1);
    row->addWidget(button);
    row->addStretch(1);
    return strip;
}

void layOut(QWidget* panel, QWidget* bar, bool trial, const QString& beginDate, const QString& endDate,
            QWidget* form, std::function<void()> onConfirm, WordPlanSummary*& summary, ButtonSubmit*& confirm) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(new LineHorizontal({}, panel));
    column->addWidget(courseInfo(trial, beginDate, endDate, panel));
    column->addWidget(new LineHorizontal({}, panel));
    summary = new WordPlanSummary(panel);
    column->addWidget(summary);
    column->addWidget(scrolling(form, panel), 1);
    column->addWidget(new LineHorizontal({}, panel));
    column->addWidget(confirmStrip(std::move(onConfirm), confirm, panel));
}

QWidget* pageAreaOf(QWidget* dialog) {
    for (QWidget* w = dialog; w; w = w->parentWidget())
        if (auto* entry = qobject_cast<OverlayEntryWidget*>(w)) return entry;
    return dialog ? dialog->window() : nullptr;
}

}  // namespace WordPlanRows
