/*
 * Shows one month as a grid of whole weeks and turns presses into page changes or a picked day.
 * The first of the shown month is the state the page is derived from: first cell, number of weeks,
 * grid and day cells are computed from it on demand, so changing month means changing that date
 * and repainting. Painting and hit testing share the same cell rectangles. The two buttons are
 * child widgets and have to be placed again when the width or the scale changes.
 */
#include "common/widget/calendar_month_view.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/asset_image.h"

#include <QMouseEvent>
#include <algorithm>
#include <QPainter>

namespace {
constexpr int kDaysPerWeek = 7;
// Months are compared by their first days, which also orders them correctly across a change of
// year.
QDate firstOfMonth(QDate day) { return QDate(day.year(), day.month(), 1); }
}  // namespace

CalendarMonthView::CalendarMonthView(Args args, QWidget* parent) : QWidget(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("CalendarMonthView"));
    // The range must not be reversed: std::clamp below requires the month of today to be no later
    // than that of the last day.
    const QDate first = firstOfMonth(_args.today);
    const QDate last = firstOfMonth(_args.lastDay);
    // A month outside the pages opens the nearest page.
    _page = std::clamp(firstOfMonth(_args.openMonth.isValid() ? _args.openMonth : _args.today), first, last);
    _previous = new AssetImage(kPreviousImage, kButtonSide.value, 0, this);
    _previous->setObjectName(QStringLiteral("CalendarPrevious"));
    _previous->setOnTap([this] { showPreviousMonth(); });
    _next = new AssetImage(kNextImage, kButtonSide.value, 0, this);
    _next->setObjectName(QStringLiteral("CalendarNext"));
    _next->setOnTap([this] { showNextMonth(); });
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        placeButtons();
        update();
    });
    placeButtons();
}

QString CalendarMonthView::title() const {
    return QStringLiteral("%1年%2月").arg(_page.year()).arg(_page.month());
}

QStringList CalendarMonthView::weekdayTexts() {
    return {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
            QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("日")};
}

void CalendarMonthView::showPreviousMonth() {
    // The page is itself a first of the month, so this stops at today's month; the buttons and
    // swipes both pass through this check.
    if (_page <= firstOfMonth(_args.today)) return;
    _page = _page.addMonths(-1);
    update();
}

void CalendarMonthView::showNextMonth() {
    if (_page >= firstOfMonth(_args.lastDay)) return;
    _page = _page.addMonths(1);
    update();
}

// March 2025 starts on a Saturday, day 6, so the grid goes back 5 days to Monday, 24 February.
QDate CalendarMonthView::firstShownDay() const { return _page.addDays(-(_page.dayOfWeek() - Qt::Monday)); }

int CalendarMonthView::weekCount() const {
    // Leading days plus the month's own, rounded up to whole weeks: for March 2025, 5 + 31 = 36
    // days, and (36 + 6) / 7 gives 6 rows.
    const qint64 days = firstShownDay().daysTo(_page) + _page.daysInMonth();
    return int((days + kDaysPerWeek - 1) / kDaysPerWeek);
}

QList<QDate> CalendarMonthView::shownDays() const {
    QList<QDate> days;
    const QDate first = firstShownDay();
    for (int i = 0; i < weekCount() * kDaysPerWeek; ++i) days.append(first.addDays(i));
    return days;
}

QRectF CalendarMonthView::gridRect() const {
    // The line is kept at least 1 pixel thick at small scales. Painting uses the same minimum, so
    // the grid starts right below the weekday row.
    const double top = kHeaderHeight.scaled() + qMax(1, kHeaderLine.px()) + kWeekdayHeight.scaled();
    const double padding = kGridPaddingX.scaled();
    return QRectF(padding, top, width() - 2 * padding, weekCount() * kWeekHeight.scaled());
}

QRect CalendarMonthView::dayRect(QDate day) const {
    const qint64 index = firstShownDay().daysTo(day);
    // Without this check a day before the grid would get a negative row or column and a day after
    // it a row below the last week.
    if (index < 0 || index >= weekCount() * kDaysPerWeek) return {};
    const QRectF grid = gridRect();
    const double cellWidth = grid.width() / kDaysPerWeek;
    const double cellHeight = kWeekHeight.scaled();
    const int row = int(index / kDaysPerWeek);
    const int column = int(index % kDaysPerWeek);
    return QRectF(grid.left() + column * cellWidth, grid.top() + row * cellHeight, cellWidth, cellHeight)
        .toAlignedRect();
}

QDate CalendarMonthView::dayAt(QPoint point) const {
    // Cells are widened to whole pixels, so neighbours can share a column of pixels. At scale 1
    // and width 250, the first two cells meet at 42.86 and both contain pixel 42; the earlier day
    // wins.
    for (const QDate day : shownDays())
        if (dayRect(day).contains(point)) return day;
    return {};
}

bool CalendarMonthView::isAllowed(QDate day) const {
    return day.isValid() && day >= _args.today && day <= _args.lastDay;
}

CalendarMonthView::DayLook CalendarMonthView::dayLook(QDate day) const {
    // The order of the checks sets the priority: a day out of range looks disabled even when
    // selected or marked, and a selected today looks selected.
    if (!isAllowed(day)) return {AppColors::color(kDisabledColor), std::nullopt};
    if ((_args.selectDay && *_args.selectDay == day) || _args.markedDays.contains(day))
        return {AppColors::color(kSelectedColor), AppColors::color(kSelectedBackground)};
    if (day == _args.today) return {AppColors::color(kTextColor), AppColors::color(kTodayBackground)};
    // Comparing months without the year is enough, since the grid reaches less than a week into
    // either neighbour. Such a day can still be picked if it is in range.
    if (day.month() != _page.month()) return {AppColors::color(kOtherMonthColor), std::nullopt};
    return {AppColors::color(kTextColor), std::nullopt};
}

void CalendarMonthView::placeButtons() {
    const int y = (kHeaderHeight.px() - _previous->height()) / 2;
    _previous->move(kHeaderPaddingX.px(), y);
    // The right button depends on the widget's width, which is why a resize places the buttons
    // again.
    _next->move(width() - kHeaderPaddingX.px() - _next->width(), y);
}

void CalendarMonthView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButtons();
}

void CalendarMonthView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = AppFonts::defaultFont(kFontSize.scaled());
    painter.setFont(font);

    const double headerHeight = kHeaderHeight.scaled();
    painter.setPen(AppColors::color(kTextColor));
    painter.drawText(QRectF(0, 0, width(), headerHeight), Qt::AlignCenter, title());
    const int line = qMax(1, kHeaderLine.px());
    painter.fillRect(QRectF(0, headerHeight, width(), line), AppColors::color(kLineColor));

    const QRectF grid = gridRect();
    const double cellWidth = grid.width() / kDaysPerWeek;
    const double weekdayTop = headerHeight + line;
    const QStringList weekdays = weekdayTexts();
    for (int column = 0; column < kDaysPerWeek; ++column) {
        const QRectF cell(grid.left() + column * cellWidth, weekdayTop, cellWidth,
                          kWeekdayHeight.scaled() - kWeekdayBottom.scaled());
        painter.drawText(cell, Qt::AlignHCenter | Qt::AlignBottom, weekdays[column]);
    }

    const double radius = kDayRadius.scaled();
    for (const QDate day : shownDays()) {
        const QRectF cell = QRectF(dayRect(day)).adjusted(0, 0, 0, -kCellBottom.scaled());
        const DayLook look = dayLook(day);
        if (look.square) {
            // The square takes the shorter side and is centred: a cell 33 wide and 30 high, less 2
            // below, gets a square of 28.
            const double side = qMin(cell.width(), cell.height());
            const QRectF square(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
            painter.setPen(Qt::NoPen);
            painter.setBrush(*look.square);
            painter.drawRoundedRect(square, radius, radius);
        }
        painter.setPen(look.text);
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
    }
}

void CalendarMonthView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) _pressAt = event->position().toPoint();
}

void CalendarMonthView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A release counts only after a left press recorded here, and the record is cleared at once so
    // that one press acts once.
    if (event->button() != Qt::LeftButton || !_pressAt) return;
    const QPoint from = *_pressAt;
    _pressAt.reset();
    const QPoint to = event->position().toPoint();
    const int dx = to.x() - from.x();
    // A swipe must be long enough and more horizontal than vertical. At scale 1, a move of -40
    // across and 10 down turns the page, while -40 across and 50 down goes on to the day check.
    if (qAbs(dx) >= kSwipeDistance.scaled() && qAbs(dx) > qAbs(to.y() - from.y())) {
        // Dragging the page to the left brings the next month in.
        if (dx < 0) showNextMonth();
        else showPreviousMonth();
        return;
    }
    const QDate day = dayAt(from);
    // Press and release must fall on the same day, so a drag from one day to another picks
    // nothing.
    if (!day.isValid() || day != dayAt(to) || !isAllowed(day)) return;
    // The local copy keeps the callback alive while it runs, even if the pick leads to this view
    // being destroyed; no member is used after the call.
    const auto onPick = _args.onPick;
    if (onPick) onPick(day);
}
