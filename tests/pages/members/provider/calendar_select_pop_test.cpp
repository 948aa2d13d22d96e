/*
 * Drives a date field and the month calendar it opens with real mouse input, and checks what is
 * drawn and which callbacks fire. A test sets the optional focus and chosen days, builds the
 * arguments from them, puts a field in the window and taps it open. Taps and drags are then sent
 * at window positions worked out from the calendar's own cell rectangles. The callbacks append to
 * one shared list of strings, so a comparison with that list covers both what was reported and in
 * which order.
 */
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/calendar_month_view.h"
#include "common/widget/calendar_select_pop.h"
#include "provider_fixture.h"
#include "support/screenshot.h"

namespace {

// The values are written as alpha, red, green, blue; the leading FF makes each colour opaque.
const QColor kGrey = QColor::fromRgba(0xFFCCCCCC);
const QColor kText = QColor::fromRgba(0xFF333333);
const QColor kWhite = QColor::fromRgba(0xFFFFFFFF);
const QColor kBlue = QColor::fromRgba(0xFF1D60FC);
const QColor kTodayGround = QColor::fromRgba(0xFFF2F2F2);

// The month has no leading zero: 8 March 2029 gives "2029年3月".
QString monthTitle(QDate day) { return QStringLiteral("%1年%2月").arg(day.year()).arg(day.month()); }

// An owner that keeps a lesson date and records the calls, in order.
class CalendarTest : public ProviderTest {
protected:
    // The two days are copied as they stand at the call, so a later change to focusDay or
    // selectDay needs a fresh dateArgs(). The callbacks keep a pointer to the fixture instead and
    // write to its live list.
    CalendarSelectPop::Args dateArgs() {
        return {
            .fieldWidth = 165,
            .focusDay = focusDay,
            .selectDay = selectDay,
            .onSelect = [this](QDate day) { calls.append(QStringLiteral("select ") + day.toString(Qt::ISODate)); },
            .fieldText = [] { return QStringLiteral("请选择日期"); },
            .onClose = [this] { calls.append(QStringLiteral("close")); },
        };
    }
    // The window owns the field through the parent passed here, so tests don't delete it.
    CalendarSelectPop* field(CalendarSelectPop::Args args, QPoint at = QPoint(400, 200)) {
        auto* f = new CalendarSelectPop(std::move(args), window.get());
        f->move(at);
        f->show();
        settle();
        return f;
    }
    // Needs a closed field. A failed expectation does not stop the test, so callers that can't go
    // on without a calendar assert on the result.
    CalendarMonthView* open(CalendarSelectPop* f) {
        tapOn(f);
        EXPECT_TRUE(f->isOpen());
        return f->calendar();
    }
    // A day that is not on the shown page is expected to have an empty cell; the date is printed
    // because the failure would otherwise not say which tap went astray.
    QPoint centreOf(CalendarMonthView* view, QDate day) {
        const QRect cell = view->dayRect(day);
        EXPECT_FALSE(cell.isEmpty()) << day.toString(Qt::ISODate).toStdString();
        return view->mapTo(window.get(), cell.center());
    }
    void tapDay(CalendarMonthView* view, QDate day) {
        tapAt(centreOf(view, day));
        settle();
    }
    // Both points are in window coordinates, since the events go to the window itself and not to
    // the calendar.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window->windowHandle(), to);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, to);
        settle();
    }

    // Read once per test, so all expectations within a test are built on the same day.
    const QDate today = QDate::currentDate();
    // Empty stands for no focus day and no chosen day.
    std::optional<QDate> focusDay;
    std::optional<QDate> selectDay;
    QStringList calls;
};

TEST_F(CalendarTest, OpensOnTodaysMonthWhereYesterdayIsGreyAndTodayCanBePicked) {
    CalendarSelectPop* f = field(dateArgs());
    EXPECT_EQ(f->shownText(), QStringLiteral("请选择日期"));
    EXPECT_EQ(f->textColor(), QColor::fromRgba(0xFF000000));
    CalendarMonthView* view = open(f);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(f->textColor(), kBlue);
    EXPECT_EQ(f->borderColor(), kBlue);
    EXPECT_EQ(view->title(), monthTitle(today));
    EXPECT_EQ(CalendarMonthView::weekdayTexts().join(QString()), QStringLiteral("一二三四五六日"));
    EXPECT_EQ(view->shownDays().first().dayOfWeek(), Qt::Monday);
    EXPECT_EQ(f->menu()->boxRect().size(), QSize(250, 280));
    screenshot::save(window.get(), QStringLiteral("calendar_select_pop_open"));

    // The page always shows yesterday: in this month's rows or among the
    // previous month's days that fill the first row.
    const QDate yesterday = today.addDays(-1);
    EXPECT_EQ(view->dayLook(yesterday).text, kGrey);
    EXPECT_FALSE(view->dayLook(yesterday).square);
    // A tap on a disabled day must neither report nor close the calendar.
    tapDay(view, yesterday);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(f->isOpen());

    EXPECT_EQ(view->dayLook(today).text, kText);
    EXPECT_EQ(view->dayLook(today).square, kTodayGround);
    tapDay(view, today);
    // The pick is reported before the close.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("select ") + today.toString(Qt::ISODate), QStringLiteral("close")}));
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(f->textColor(), QColor::fromRgba(0xFF000000));
}

TEST_F(CalendarTest, PagesRunFromTodaysMonthToTheEndOf2030WhoseLastDayCanBePicked) {
    CalendarSelectPop* f = field(dateArgs());
    CalendarMonthView* view = open(f);
    // Today's month is the first page, so going back leaves the title as it was.
    tapOn(view->previousButton());
    EXPECT_EQ(view->title(), monthTitle(today));
    // Taps needed to reach December 2030: from May 2026 it is (2030 - 2026) * 12 + 12 - 5 = 55.
    const int months = (2030 - today.year()) * 12 + 12 - today.month();
    for (int i = 0; i < months; ++i) tapOn(view->nextButton());
    EXPECT_EQ(view->title(), QStringLiteral("2030年12月"));
    tapOn(view->nextButton());
    EXPECT_EQ(view->title(), QStringLiteral("2030年12月"));
    // 31 December 2030 is a Tuesday, so its row is filled up with the first days of January 2031.
    EXPECT_EQ(view->dayLook(QDate(2031, 1, 1)).text, kGrey);
    tapDay(view, QDate(2030, 12, 31));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("select 2030-12-31"), QStringLiteral("close")}));
}

TEST_F(CalendarTest, LookOfEachKindOfDay) {
    // 1 March 2029 is a Thursday and the 31st a Saturday, so the page runs from Monday 26 February
    // to Sunday 1 April. The days must lie ahead of today, as past days are drawn grey.
    focusDay = QDate(2029, 3, 8);
    selectDay = QDate(2029, 3, 20);
    CalendarMonthView* view = open(field(dateArgs()));
    ASSERT_EQ(view->title(), QStringLiteral("2029年3月"));
    struct Case {
        QDate day;
        QColor text;
        // Empty means that no square is drawn behind the number.
        std::optional<QColor> square;
    };
    const QList<Case> cases{
        {QDate(2029, 3, 20), kWhite, kBlue},          // the chosen day
        {QDate(2029, 3, 15), kText, std::nullopt},    // a plain day
        {QDate(2029, 3, 17), kText, std::nullopt},    // a Saturday looks alike
        {QDate(2029, 2, 26), kGrey, std::nullopt},    // the previous month fills the first row
        {QDate(2029, 4, 1), kGrey, std::nullopt},     // the next month the last
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view->dayLook(c.day).text, c.text) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(view->dayLook(c.day).square, c.square) << c.day.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(view->shownDays().first(), QDate(2029, 2, 26));
    EXPECT_EQ(view->shownDays().last(), QDate(2029, 4, 1));
    // A day of a neighbouring month in the range can be picked as well.
    tapDay(view, QDate(2029, 4, 1));
    EXPECT_EQ(calls.first(), QStringLiteral("select 2029-04-01"));
}

TEST_F(CalendarTest, AChosenDayBeforeTodayIsDrawnDisabled) {
    // Being disabled wins over being chosen: grey text and no blue square.
    selectDay = today.addDays(-1);
    CalendarMonthView* view = open(field(dateArgs()));
    EXPECT_EQ(view->dayLook(*selectDay).text, kGrey);
    EXPECT_FALSE(view->dayLook(*selectDay).square);
}

TEST_F(CalendarTest, OpensOnTheMonthOfTheFocusDayAsItIsAtEachOpening) {
    struct Case {
        std::optional<QDate> focus;
        QString title;
    };
    const QList<Case> cases{
        {QDate(2028, 7, 10), QStringLiteral("2028年7月")},
        {std::nullopt, monthTitle(today)},
        {QDate(2020, 1, 1), monthTitle(today)},              // before the first page
        {QDate(2035, 6, 1), QStringLiteral("2030年12月")},   // after the last page
    };
    CalendarSelectPop* f = field(dateArgs());
    for (const Case& c : cases) {
        focusDay = c.focus;
        // The field holds the old focus day until it is given new arguments.
        f->setArgs(dateArgs());
        // A tap right after the calendar closed does not open it again, so each round waits that
        // time out first.
        QTest::qWait(PopField::kReopenGuardMs);
        CalendarMonthView* view = open(f);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->title(), c.title);
        f->menu()->hide();
    }
}

TEST_F(CalendarTest, TheCalendarLinesUpWithTheFieldsNearerEdge) {
    CalendarSelectPop* narrow = field(dateArgs(), QPoint(400, 200));
    open(narrow);
    EXPECT_EQ(narrow->menu()->boxRect().left(), boxOf(narrow).left());
    // QRect::bottom() is the last row inside the box, so the 1 steps just below it and the 5 is
    // the gap: a bottom of 239 puts the calendar at 245.
    EXPECT_EQ(narrow->menu()->boxRect().top(), boxOf(narrow).bottom() + 1 + 5);
    narrow->menu()->hide();

    CalendarSelectPop::Args wideArgs = dateArgs();
    // Wider than the 250 of the calendar, where the 165 of the first field is narrower; here the
    // right edges have to meet.
    wideArgs.fieldWidth = 320;
    CalendarSelectPop* wide = field(wideArgs, QPoint(800, 500));
    open(wide);
    EXPECT_EQ(wide->menu()->boxRect().right(), boxOf(wide).right());
}

TEST_F(CalendarTest, AHorizontalSwipeTurnsThePageAndPicksNothing) {
    CalendarMonthView* view = open(field(dateArgs()));
    // The swipe starts and ends over the page itself, 120 pixels apart, so a release taken for a
    // tap could pick a day.
    const QPoint middle = view->mapTo(window.get(), view->rect().center());
    drag(middle + QPoint(60, 0), middle - QPoint(60, 0));
    // addMonths() shortens the day where needed, 31 January to the end of February, so the title
    // never skips a month.
    EXPECT_EQ(view->title(), monthTitle(today.addMonths(1)));
    drag(middle - QPoint(60, 0), middle + QPoint(60, 0));
    EXPECT_EQ(view->title(), monthTitle(today));
    // No page before today's month.
    drag(middle - QPoint(60, 0), middle + QPoint(60, 0));
    EXPECT_EQ(view->title(), monthTitle(today));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(CalendarTest, APressOutsideClosesWithTheCloseReportOnly) {
    CalendarSelectPop* f = field(dateArgs());
    open(f);
    tapAt(QPoint(1500, 900));
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(calls, QStringList{QStringLiteral("close")});
    // This tap follows the close at once, so it must not reopen the calendar.
    tapOn(f);
    EXPECT_FALSE(f->isOpen());
}

TEST_F(CalendarTest, AFieldNoLongerOnScreenReportsNoPick) {
    CalendarSelectPop* f = field(dateArgs());
    CalendarMonthView* view = open(f);
    // The tap below goes to the cell of today, which could otherwise be picked; the empty list
    // also rules out a close report.
    f->hide();
    tapDay(view, today);
    EXPECT_TRUE(calls.isEmpty());
}

}  // namespace
