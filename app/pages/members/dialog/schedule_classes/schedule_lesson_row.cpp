/*
 * Draws one lesson as a line of fields, either editable or held. An editable line works on a
 * shared row: picks are written into it at once, the time pickers then have the controller rebuild
 * the time texts, and sorting or counting waits until the popup closes. A held line takes its
 * texts once from a past lesson and has no handlers. Both use the same widths and gaps, so their
 * columns line up. The controller is held weakly and checked before it is used.
 */
#include "pages/members/dialog/schedule_classes/schedule_lesson_row.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/tap_area.h"
#include "common/widget/underline_text.h"
#include "pages/members/dialog/schedule_classes/schedule_classes_style.h"
#include "common/widget/calendar_select_pop.h"
#include "common/widget/left_and_right_select_pop.h"
#include "common/widget/members_select_pop.h"
#include "tools/date_util.h"
#include "tools/string_ext.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

using namespace ScheduleClassesStyle;

namespace {
QLabel* dash(QWidget* parent) {
    QLabel* label = StyleRes::label(QStringLiteral("-"), kDashColor, kTextSize.value, AppFonts::kRegular, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(kLessonLine.dashWidth.px());
    return label;
}

// A row built by rowFrom() has a lesson with an id but no name, so a missing or empty name shows
// "请选择" just as a missing lesson does.
QString lessonName(const ScheduleRowsController::Lesson& lesson) {
    return lesson && lesson->name && !lesson->name->isEmpty() ? *lesson->name : kNoChoice;
}
}

ScheduleLessonRow::ScheduleLessonRow(ScheduleRowsController* controller, Row row, QWidget* parent)
    : QWidget(parent), _controller(controller), _row(std::move(row)) {
    setObjectName(QStringLiteral("ScheduleLessonRow"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);

    const std::optional<QDate> day =
        _row->dateTime ? std::optional<QDate>(_row->dateTime->date()) : std::optional<QDate>();
    // The pick changes the row at once, but sorting waits for onClose, so a pick does not reorder
    // the rows while the calendar is open. sortDate() also recounts the hours.
    _date = new CalendarSelectPop({.fieldWidth = kLessonLine.dateWidth.scaled(),
                                   .focusDay = day,
                                   .selectDay = day,
                                   .onSelect = [this](QDate picked) { _row->selectDay(picked); },
                                   .fieldText = [this] { return _row->obtainDateText(); },
                                   .onClose =
                                       [this] {
                                           if (_controller) _controller->sortDate();
                                       }},
                                  this);
    _date->setObjectName(QStringLiteral("dateField"));
    line->addWidget(_date);
    line->addSpacing(kLessonLine.fieldGap.px());

    // One builder serves both time fields; begin picks which half of the row it reads and writes.
    // The hour and minute lists are copied into the lambdas, so lists that change later reach only
    // a newly built line.
    const auto timeArgs = [this](bool begin) {
        const QStringList hours = _controller ? _controller->hourList : QStringList();
        const QStringList minutes = _controller ? _controller->minuteList : QStringList();
        // fieldText reads the row's text on demand, which is why the handlers below have
        // buildTimeTitle() rewrite that text after they change a position.
        LeftAndRightSelectPop::Args args{
            .leftItemText = [hours](int i) { return hours.value(i); },
            .rightItemText = [minutes](int i) { return minutes.value(i); },
            .fieldText = [this, begin] { return (begin ? _row->beginTime : _row->endTime).value_or(kNoChoice); },
            .leftCount = int(hours.size()),
            .rightCount = int(minutes.size()),
            .fieldWidth = kLessonLine.timeWidth.scaled(),
        };
        // The row marks an unset position with -1 while the picker takes an empty optional: -1
        // becomes nullopt, 0 stays the first item.
        const auto position = [](int v) { return v < 0 ? std::nullopt : std::optional<int>(v); };
        if (begin) {
            args.onLeftSelect = [this](int h) {
                _row->selectBeginHour(h);
                if (_controller) _controller->buildTimeTitle(_row);
            };
            args.onRightSelect = [this](int m) {
                _row->selectBeginMinute(m);
                if (_controller) _controller->buildTimeTitle(_row);
            };
            args.leftIndex = [this, position] { return position(_row->beginHour); };
            args.rightIndex = [this, position] { return position(_row->beginMinute); };
            args.onClose = [this] {
                if (_controller) _controller->sortDate();
            };
        } else {
            args.onLeftSelect = [this](int h) {
                _row->endHour = h;
                // timeText() gives a time only when both positions are set, so the first pick
                // fills the other half with 0: hour 10 on an unset end gives "10:00", and minute
                // position 3 picked first gives "00:30".
                if (_row->endMinute < 0) _row->endMinute = 0;
                if (_controller) _controller->buildTimeTitle(_row);
            };
            args.onRightSelect = [this](int m) {
                _row->endMinute = m;
                if (_row->endHour < 0) _row->endHour = 0;
                if (_controller) _controller->buildTimeTitle(_row);
            };
            args.leftIndex = [this, position] { return position(_row->endHour); };
            args.rightIndex = [this, position] { return position(_row->endMinute); };
            // The end time is no part of the sort key in ScheduleRows::sorted(), so closing this
            // picker needs a recount but no sorting.
            args.onClose = [this] {
                if (_controller) _controller->obtainClassesHours();
            };
        }
        return args;
    };
    _begin = new LeftAndRightSelectPop(timeArgs(true), this);
    _begin->setObjectName(QStringLiteral("beginField"));
    line->addWidget(_begin);
    line->addWidget(dash(this));
    _end = new LeftAndRightSelectPop(timeArgs(false), this);
    _end->setObjectName(QStringLiteral("endField"));
    line->addWidget(_end);
    line->addSpacing(kLessonLine.fieldGap.px());

    // itemText, itemCount and onSelect share this one copy, so position i means the same lesson in
    // all of them even if the controller's list is replaced while the line exists.
    const auto lessons = _controller ? _controller->classesLessons.items() : ScheduleRows::Lessons();
    _lesson = new MembersSelectPop({.itemText = [lessons](int i) { return StringExt::textOrDash(lessons.value(i)->name); },
                                    .text = lessonName(_row->lesson),
                                    .itemCount = int(lessons.size()),
                                    .onSelect =
                                        [this, lessons](int i) {
                                            // The lesson affects neither the order nor the hours,
                                            // so the row is changed without a call to the
                                            // controller.
                                            _row->lesson = lessons.value(i);
                                            return lessonName(_row->lesson);
                                        },
                                    .selectIndex = ScheduleRows::lessonIndex(lessons, _row->lesson)},
                                   this);
    _lesson->setObjectName(QStringLiteral("lessonField"));
    line->addWidget(_lesson, 1);

    _delete = new TapArea(this);
    _delete->setObjectName(QStringLiteral("deleteLink"));
    _delete->setCursor(Qt::PointingHandCursor);
    _delete->setFixedSize(kLessonLine.deleteWidth.px(), kLessonLine.fieldHeight.px());
    auto* deleteBox = new QHBoxLayout(_delete);
    deleteBox->setContentsMargins(0, 0, 0, 0);
    auto* text = new UnderlineText({.text = QStringLiteral("删除")}, _delete);
    // Mouse events pass through the label to the tap area, so a tap on the text itself also
    // counts.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    deleteBox->addStretch(1);
    deleteBox->addWidget(text, 0, Qt::AlignVCenter);
    _delete->onTap = [this] {
        // removeLesson() compares pointers, so it drops this very row even when another has the
        // same day and times.
        if (_controller) _controller->removeLesson(_row);
    };
    line->addWidget(_delete);
}

namespace {
QWidget* heldBox(const QString& text, std::optional<design::W> width, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("heldBox"));
    box->setFixedHeight(kLessonLine.fieldHeight.px());
    if (width) box->setFixedWidth(width->px());
    // The id selector keeps the border and ground off the two labels inside; a bare rule would
    // reach them too, as style sheets cascade to child widgets.
    box->setStyleSheet(QStringLiteral("#heldBox{border:1px solid %1;border-radius:%2px;background:%3;}")
                           .arg(AppColors::css(kHeldBox.border))
                           .arg(kHeldBox.radius.scaled())
                           .arg(AppColors::css(kHeldBox.ground)));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(kHeldBox.paddingX.px(), 0, kHeldBox.paddingX.px(), 0);
    row->setSpacing(kHeldBox.arrowGap.px());
    auto* label = new QLabel(text, box);
    // Plain text keeps a name with markup in it from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    StyleRes::make(kHeldBox.text, kTextSize.value, AppFonts::kRegular).applyTo(label);
    // A minimum of 1 lets the label shrink below its text, so a long name cannot push the line
    // wider.
    label->setMinimumWidth(1);
    row->addWidget(label, 1);
    auto* arrow = new QLabel(box);
    const QSize side(kHeldBox.arrowSide.px(), kHeldBox.arrowSide.px());
    arrow->setFixedSize(side);
    arrow->setPixmap(Assets::pixmap(kArrowIcon, side, box->devicePixelRatioF()));
    row->addWidget(arrow);
    return box;
}
}

HeldLessonRow::HeldLessonRow(const ScheduleRows::PastLesson& lesson, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HeldLessonRow"));
    QString day = kMissing;
    if (lesson->date) {
        // Read as the past-or-future split read it, and shown as a picked day is.
        try {
            const QDate date = DateUtil::parse(*lesson->date).date();
            day = DateUtil::dateTimeToText(date) + QStringLiteral("  ") + DateUtil::weekDayFromDateTime(date);
        } catch (const DateFormatError&) {
            // A date that cannot be parsed is still shown as its raw text; "--" remains for a
            // lesson without a date.
            day = StringExt::textOrDash(lesson->date);
        }
    }
    _texts = {day, StringExt::textOrDash(lesson->beginTime), StringExt::textOrDash(lesson->endTime),
              StringExt::textOrDash(lesson->name)};
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(heldBox(_texts[0], kLessonLine.dateWidth, this));
    line->addSpacing(kLessonLine.fieldGap.px());
    line->addWidget(heldBox(_texts[1], kLessonLine.timeWidth, this));
    line->addWidget(dash(this));
    line->addWidget(heldBox(_texts[2], kLessonLine.timeWidth, this));
    line->addSpacing(kLessonLine.fieldGap.px());
    line->addWidget(heldBox(_texts[3], std::nullopt, this), 1);
    line->addSpacing(kLessonLine.deleteWidth.px());
}

QStringList HeldLessonRow::texts() const { return _texts; }
