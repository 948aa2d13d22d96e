#pragma once
// One month page of the calendar field: the title with the previous and
// next buttons, the weekday row starting on Monday and the weeks of the
// month, whose first and last rows are filled with the neighbouring months'
// days. Only days within the range can be picked; the pages run from the
// first day's month to the last day's month, by the buttons or a horizontal
// swipe.

#include "common/app_colors.h"
#include "common/design_units.h"
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/widget/asset_image.h"

class CalendarMonthView : public QWidget {
    Q_OBJECT
public:
    static constexpr design::H kHeaderHeight{52};
    static constexpr design::W kHeaderPaddingX{15};  // buttons from the sides
    static constexpr design::W kButtonSide{16};  // square
    static constexpr design::H kHeaderLine{1};
    static constexpr design::H kWeekdayHeight{40};
    static constexpr design::H kWeekdayBottom{5};  // free under the weekday names
    static constexpr design::H kWeekHeight{30};
    static constexpr design::H kCellBottom{2};  // free under each day
    static constexpr design::W kGridPaddingX{10};
    static constexpr design::R kDayRadius{4};
    static constexpr design::Sp kFontSize{14};  // title, weekdays and days
    static constexpr design::W kSwipeDistance{30};  // a shorter drag is a tap
    static constexpr QRgb kTextColor = 0xFF333333;
    static constexpr QRgb kLineColor = 0xFFDEDEDE;
    static constexpr QRgb kDisabledColor = 0xFFCCCCCC;
    static constexpr QRgb kOtherMonthColor = 0xFFCCCCCC;
    static constexpr QRgb kSelectedColor = 0xFFFFFFFF;
    static constexpr QRgb kSelectedBackground = AppColors::kTheme;
    static constexpr QRgb kTodayBackground = 0xFFF2F2F2;
    static inline const QString kPreviousImage = QStringLiteral("assets/images/icon_title_left.png");
    static inline const QString kNextImage = QStringLiteral("assets/images/icon_title_right.png");

    struct Args {
        QDate today;
        QDate lastDay;
        QDate openMonth;                  // any day of the month to show first
        std::optional<QDate> selectDay;
        std::function<void(QDate)> onPick;
        // Drawn like the selected day, such as both ends of a period.
        QList<QDate> markedDays;
    };

    struct DayLook {
        QColor text;
        std::optional<QColor> square;   // the rounded square behind the number
    };

    explicit CalendarMonthView(Args args, QWidget* parent = nullptr);

    // "2025年3月".
    QString title() const;
    static QStringList weekdayTexts();
    void showPreviousMonth();
    void showNextMonth();

    // The days of the page in row order, Monday first.
    QList<QDate> shownDays() const;
    // The day's cell in this widget; empty when the page does not show it.
    QRect dayRect(QDate day) const;
    bool isAllowed(QDate day) const;
    DayLook dayLook(QDate day) const;
    QWidget* previousButton() const { return _previous; }
    QWidget* nextButton() const { return _next; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QDate firstShownDay() const;
    int weekCount() const;
    QRectF gridRect() const;
    QDate dayAt(QPoint point) const;
    void placeButtons();

    Args _args;
    QDate _page;   // the 1st of the month shown
    QPointer<AssetImage> _previous;
    QPointer<AssetImage> _next;
    std::optional<QPoint> _pressAt;
};
