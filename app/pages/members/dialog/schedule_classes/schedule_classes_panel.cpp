/*
 * Draws a lesson scheduling panel from a controller's observables. build() creates the lasting
 * widgets once and subscribes; applySizes() then sizes them and draws the changing parts, and runs
 * again when the screen units change. Changes in the controller go through scheduleRedraw(), which
 * gathers them into one later pass over choices, lessons and summary. A choice made by the user is
 * stored in the controller and comes back as such a change. A subclass supplies what is already
 * scheduled and what a confirm does.
 */
#include "pages/members/dialog/schedule_classes/schedule_classes_panel.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/layout_gap.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/button_submit.h"
#include "common/widget/clear_layout.h"
#include "common/widget/dashed_border_painter.h"
#include "common/widget/divider_line.h"
#include "common/widget/highlight_text.h"
#include "common/widget/tap_area.h"
#include "common/widget/elided_label.h"
#include "pages/members/dialog/member_trial_tag.h"
#include "common/widget/panel_foot_button.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_style.h"
#include "pages/members/dialog/schedule_classes/schedule_lesson_row.h"
#include "pages/members/provider/member_tag.h"
#include "common/widget/members_select_pop.h"
#include "tools/string_ext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using namespace ScheduleClassesStyle;

namespace {
TextStyle textStyle() { return StyleRes::make(AppColors::kMainText, kTextSize.value, AppFonts::kRegular); }

// Gives the placeholder for no choice (index -1), for an index past the end, where value() yields
// a null entry, and for an entry whose name is missing or empty.
template <class T>
QString nameAt(const ObservableList<T>& list, int index) {
    const T entry = index >= 0 ? list.items().value(index) : T();
    return entry && entry->name && !entry->name->isEmpty() ? *entry->name : kNoChoice;
}
}

ScheduleClassesPanel::ScheduleClassesPanel(QWidget* parent) : MemberSidePanel(kPanelWidth, parent) {}

// To be called once, from the subclass's constructor: the first drawing at the end asks
// scheduled() and held(), which a call from this class's own constructor could not pass on to the
// subclass. The controller needs its enrolment by then.
void ScheduleClassesPanel::build(ScheduleRowsController* controller, Look look, std::function<void()> onBack) {
    _controller = controller;
    controller->setToastArea(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildBar(look.title, [onBack = std::move(onBack)] {
        if (onBack) onBack();
    }));
    // An explicit minimum overrides the one the label derives from its text, so a long title
    // cannot force the bar wider than the panel.
    barTitle()->setMinimumWidth(1);
    _sized.title = look.title;
    column->addWidget(new LineHorizontal({}, this));
    column->addWidget(buildCourse(look));
    _sized.courseBottom = addGap(column);
    column->addWidget(new LineHorizontal({}, this));
    column->addWidget(buildLessons(), 1);
    column->addWidget(buildSummary(look));
    column->addWidget(new LineHorizontal({}, this));
    auto* foot = new PanelFootButton(QStringLiteral("确认"), [this] { confirm(); }, this);
    _confirm = foot->button();
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    column->addWidget(foot);

    controller->newLessons.subscribe(this, [this] { scheduleRedraw(lessons | summary); });
    controller->classesLessons.subscribe(this, [this] { scheduleRedraw(lessons); });
    controller->classesHours.subscribe(this, [this] { scheduleRedraw(summary); });
    controller->classesVersions.subscribe(this, [this] { scheduleRedraw(choices); });
    controller->classesTerms.subscribe(this, [this] { scheduleRedraw(choices); });
    controller->versionIndex.subscribe(this, [this] { scheduleRedraw(choices); });
    controller->termIndex.subscribe(this, [this] { scheduleRedraw(choices); });
    // Runs after the building because it uses the widgets and gaps created above; it also draws
    // the choices, rows and totals for the first time.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &ScheduleClassesPanel::applySizes);
}

void ScheduleClassesPanel::applySizes() {
    // Cut anew from the full title kept in _sized, not from the label's text, which may be
    // shortened already and could not grow back.
    barTitle()->setText(QFontMetrics(barTitle()->font()).elidedText(_sized.title, Qt::ElideRight, kTitleRoom.px()));
    setGap(_sized.courseBottom, kLineTop);
    // A layout caches its sizes, so a resized gap counts only after invalidate(); the same holds
    // for the inner columns below.
    layout()->invalidate();

    _sized.course->setContentsMargins(kPaddingX.px(), 0, kPaddingX.px(), 0);
    setGap(_sized.courseTop, kLineTop);
    _sized.course->invalidate();
    textStyle().applyTo(_sized.courseLabel);
    textStyle().applyTo(_courseName);

    setGap(_sized.lessonsTop, kLessonsTop);
    textStyle().applyTo(_sized.lessonsLabel);
    _sized.lessonsLabel->setContentsMargins(kPaddingX.px(), 0, 0, 0);
    setGap(_sized.lessonsGap, kRowGap);
    _sized.lessons->invalidate();
    _lessonColumn->setContentsMargins(kPaddingX.px(), 0, kPaddingX.px(), 0);
    _lessonColumn->setSpacing(kRowGap.px());
    _add->setFixedHeight(kAddBox.height.px());
    _sized.addInside->setSpacing(kAddBox.gap.px());
    const QSize side(kAddBox.iconSide.px(), kAddBox.iconSide.px());
    _sized.plus->setFixedSize(side);
    _sized.plus->setPixmap(Assets::pixmap(kAddIcon, side, devicePixelRatioF()));
    StyleRes::make(AppColors::kTheme, kTextSize.value, AppFonts::kRegular).applyTo(_sized.addText);

    // Without a deadline line the bottom distance is a margin; with one it is the gap under that
    // line, so the margin is 0 and the distance is not counted twice.
    _sized.summary->setContentsMargins(0, kSummaryTop.px(), 0, _deadline ? 0 : kDeadlineBottom.px());
    if (_deadline) {
        StyleRes::c_999999_12_r().applyTo(_deadline);
        setGap(_sized.deadlineTop, kDeadlineTop);
        setGap(_sized.deadlineBottom, kDeadlineBottom);
        _sized.summary->invalidate();
    }
    // The choices and the lesson lines are built at the current sizes.
    redrawChoices();
    redrawLessons();
    redrawSummary();
}

// Collects redraws until control returns to the event loop. A non-zero _pending means a timer is
// already queued, so new parts are just added: a change of newLessons (lessons | summary) followed
// by one of classesHours (summary) gives one pass that draws both parts once. The delay also keeps
// a drop-down from being replaced while its own onSelect is still running.
void ScheduleClassesPanel::scheduleRedraw(int parts) {
    const bool queued = _pending != 0;
    _pending |= parts;
    if (queued) return;
    QTimer::singleShot(0, this, [this] {
        // Copied and cleared before drawing, so a change made during the redraw queues a new pass
        // instead of being lost.
        const int parts = _pending;
        _pending = 0;
        if (!_controller) return;
        if (parts & choices) redrawChoices();
        if (parts & lessons) redrawLessons();
        if (parts & summary) redrawSummary();
    });
}

// Reads the enrolment only here, so a later change of it is not shown. The version and term lines
// are left out: _choices stays empty until redrawChoices() fills it.
QWidget* ScheduleClassesPanel::buildCourse(const Look&) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    _sized.course = column;
    column->setSpacing(0);
    _sized.courseTop = addGap(column);
    auto* course = new QHBoxLayout;
    course->setSpacing(0);
    _sized.courseLabel =
        StyleRes::label(QStringLiteral("课程名称："), AppColors::kMainText, kTextSize.value, AppFonts::kRegular, box);
    course->addWidget(_sized.courseLabel);
    const auto& enrolment = _controller->classesModel;
    // A long name is cut with an ellipsis where the line ends; the trial
    // badge stays beside it.
    auto* name = new ElidedLabel(StringExt::textOrDash(enrolment ? enrolment->name : std::nullopt), box);
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    _courseName = name;
    _courseName->setObjectName(QStringLiteral("courseName"));
    course->addWidget(_courseName, 0);
    if (enrolment && enrolment->trial == 1) {
        _trialTag = MemberTrialTag::create(box);
        course->addWidget(_trialTag);
    }
    course->addStretch(1);
    column->addLayout(course);
    _choices = new QWidget(box);
    column->addWidget(_choices);
    return box;
}

// Makes the version drop-down for true and the term one for false. The entry count and chosen text
// are passed only at creation, so a newly loaded list shows once redrawChoices() makes a new
// field.
MembersSelectPop* ScheduleClassesPanel::choiceSelect(bool version) {
    ScheduleRowsController* c = _controller;
    const int chosen = version ? c->versionIndex() : c->termIndex();
    const int count = int(version ? c->classesVersions.size() : c->classesTerms.size());
    auto* field = new MembersSelectPop(
        {.itemText =
             [c, version](int i) {
                 const auto name = version ? c->classesVersions.items().value(i)->name : c->classesTerms.items().value(i)->name;
                 return StringExt::textOrDash(name);
             },
         .text = version ? nameAt(c->classesVersions, chosen) : nameAt(c->classesTerms, chosen),
         .itemCount = count,
         .onSelect =
             [this, version](int i) {
                 if (!_controller) return QString();
                 if (version) _controller->versionIndex = i;
                 else _controller->termIndex = i;
                 // Called after the index is stored, since ScheduleClassesController reads both
                 // indices in it. With a version but no term yet (say 2 and -1) it loads no
                 // lessons until a term is chosen too.
                 _controller->refreshLesson();
                 return version ? nameAt(_controller->classesVersions, i) : nameAt(_controller->classesTerms, i);
             },
         .selectIndex = chosen,
         .maxWidth = kSelectMaxWidth.scaled()},
        _choices);
    field->setObjectName(version ? QStringLiteral("versionSelect") : QStringLiteral("termSelect"));
    return field;
}

void ScheduleClassesPanel::redrawChoices() {
    // A drop-down whose list is open stays until it closes.
    if ((_versionSelect && _versionSelect->isOpen()) || (_termSelect && _termSelect->isOpen())) {
        QTimer::singleShot(kOpenRetryMs, this, [this] { scheduleRedraw(choices); });
        return;
    }
    // A widget accepts only one layout, so the old one must go first. Deleting it leaves the child
    // widgets, which are removed separately and only once the event loop runs again.
    delete _choices->layout();
    for (QWidget* child : _choices->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->deleteLater();
    // Cleared with the widgets, because the check for an open list above would otherwise use
    // deleted fields at the next redraw.
    _versionText = _termText = nullptr;
    _versionSelect = _termSelect = nullptr;
    auto* column = new QVBoxLayout(_choices);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const bool version : {true, false}) {
        column->addSpacing(kLineTop.px());
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        const QString title = version ? QStringLiteral("版本教材：") : QStringLiteral("课程学期：");
        line->addWidget(StyleRes::label(title, AppColors::kMainText, kTextSize.value, AppFonts::kRegular, _choices));
        if (scheduled()) {
            const QString shown = StringExt::textOrDash(version ? scheduledVersion() : scheduledTerm());
            QLabel* value = StyleRes::label(shown, AppColors::kMainText, kTextSize.value, AppFonts::kRegular, _choices);
            value->setObjectName(version ? QStringLiteral("versionText") : QStringLiteral("termText"));
            (version ? _versionText : _termText) = value;
            line->addWidget(value);
        } else {
            MembersSelectPop* field = choiceSelect(version);
            (version ? _versionSelect : _termSelect) = field;
            line->addWidget(field);
        }
        line->addStretch(1);
        column->addLayout(line);
    }
}

QWidget* ScheduleClassesPanel::buildLessons() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    _sized.lessons = column;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _sized.lessonsTop = addGap(column);
    _sized.lessonsLabel =
        StyleRes::label(QStringLiteral("上课时间："), AppColors::kMainText, kTextSize.value, AppFonts::kRegular, box);
    column->addWidget(_sized.lessonsLabel);
    _sized.lessonsGap = addGap(column);
    _scroll = new QScrollArea(box);
    _scroll->setObjectName(QStringLiteral("lessonScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lessonList = new QWidget;
    _lessonList->setObjectName(QStringLiteral("lessonList"));
    _lessonList->setAutoFillBackground(false);
    _scroll->setStyleSheet(QStringLiteral("QScrollArea, #lessonList { background: transparent; }"));
    _lessonColumn = new QVBoxLayout(_lessonList);
    _scroll->setWidget(_lessonList);
    column->addWidget(_scroll, 1);

    _add = new TapArea(_lessonList);
    _add->setObjectName(QStringLiteral("addButton"));
    _add->setCursor(Qt::PointingHandCursor);

    auto* frameBox = new QHBoxLayout(_add);
    frameBox->setContentsMargins(0, 0, 0, 0);
    auto* frame = new DashedBorderFrame(_add);
    // Lets clicks on the frame and on the icon and text inside it fall through to the tap area
    // that holds onTap.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frameBox->addWidget(frame);
    auto* inside = new QHBoxLayout(frame);
    _sized.addInside = inside;
    inside->addStretch(1);
    _sized.plus = new QLabel(frame);
    inside->addWidget(_sized.plus);
    _sized.addText = new QLabel(QStringLiteral("添加"), frame);
    inside->addWidget(_sized.addText);
    inside->addStretch(1);
    _add->onTap = [this] {
        if (_controller) _controller->addNewLessons();
    };
    return box;
}

// Replaces the rows by new ones: held lessons first, then the editable ones in the controller's
// order, then the add button, which is kept. With 2 held lessons and 3 rows the button is the
// sixth widget.
void ScheduleClassesPanel::redrawLessons() {
    for (QWidget* row : _lessonList->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (row == _add) continue;
        _lessonColumn->removeWidget(row);
        // deleteLater() acts only when the event loop runs, so an old row is hidden at once to
        // keep it from showing among the new ones until then.
        row->hide();
        row->deleteLater();
    }
    _lessonColumn->removeWidget(_add);
    // Rows and button are out by now; what remains is the tail spacing and stretch of the last
    // run, which would pile up with each redraw.
    takeLayoutItems(_lessonColumn);
    for (const ScheduleRows::PastLesson& lesson : held()) _lessonColumn->addWidget(new HeldLessonRow(lesson, _lessonList));
    for (const ScheduleRows::Row& row : _controller->newLessons)
        _lessonColumn->addWidget(new ScheduleLessonRow(_controller, row, _lessonList));
    _lessonColumn->addWidget(_add);
    _lessonColumn->addSpacing(kScrollTail.px());
    // A short list stays at the top instead of spreading over the area.
    _lessonColumn->addStretch(1);
}

QWidget* ScheduleClassesPanel::buildSummary(const Look& look) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    _sized.summary = column;
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    line->addStretch(1);
    _count = new HighlightText({}, box);
    _count->setObjectName(QStringLiteral("lessonCount"));
    line->addWidget(_count);
    _hours = new HighlightText({}, box);
    _hours->setObjectName(QStringLiteral("hourCount"));
    line->addWidget(_hours);
    line->addStretch(1);
    column->addLayout(line);
    if (look.showDeadline) {
        const auto& enrolment = _controller->classesModel;
        _deadline = new QLabel(QStringLiteral("截止期限") +
                                   StringExt::textOrDash(enrolment ? enrolment->endDate : std::nullopt),
                               box);
        // Keeps the text from being read as markup, which a label otherwise detects by itself.
        _deadline->setTextFormat(Qt::PlainText);
        _deadline->setObjectName(QStringLiteral("deadline"));
        _deadline->setAlignment(Qt::AlignCenter);
        _sized.deadlineTop = addGap(column);
        column->addWidget(_deadline);
        _sized.deadlineBottom = addGap(column);
    }
    return box;
}

// Passes each number a second time as the keyword within its text. With 2 held lessons and 3 rows,
// getClassLength() of ScheduleClassesController gives 5, so the count reads "5节课、"; classesHours
// of 8 reads "共计8课时".
void ScheduleClassesPanel::redrawSummary() {
    const QString lessons = QString::number(_controller->getClassLength());
    const QString hours = QString::number(_controller->classesHours());
    _count->setArgs({.text = lessons + QStringLiteral("节课、"), .keyword = lessons});
    _hours->setArgs({.text = QStringLiteral("共计") + hours + QStringLiteral("课时"), .keyword = hours});
}

// Reads the rows from the layout, so they come in screen order and without those waiting to be
// deleted. Spacing and stretch have a null widget(), which the cast passes on as null.
QList<HeldLessonRow*> ScheduleClassesPanel::heldRows() const {
    QList<HeldLessonRow*> out;
    for (int i = 0; i < _lessonColumn->count(); ++i)
        if (auto* r = qobject_cast<HeldLessonRow*>(_lessonColumn->itemAt(i)->widget())) out.append(r);
    return out;
}

// Matches the controller's newLessons one to one after a redraw, but may lag behind while one is
// queued.
QList<ScheduleLessonRow*> ScheduleClassesPanel::lessonRows() const {
    QList<ScheduleLessonRow*> out;
    for (int i = 0; i < _lessonColumn->count(); ++i)
        if (auto* r = qobject_cast<ScheduleLessonRow*>(_lessonColumn->itemAt(i)->widget())) out.append(r);
    return out;
}
