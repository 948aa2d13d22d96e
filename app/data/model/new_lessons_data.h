#pragma once
// One lesson row being edited in a scheduling dialog. Made with every index
// unset and nothing else; never decoded or encoded. The hour and minute texts
// belong to the scheduling controllers: the row holds positions only.

#include "data/model/schedule_classes_filter_model.h"

#include <QDateTime>

namespace model::new_lessons_data {

struct NewLessonsData {
    // Positions in the hour list "00".."23" (24) and the minute list
    // "00".."50" in steps of ten (6); -1 = unset.
    static constexpr int kUnset = -1;
    static constexpr int kLastHour = 23;
    static constexpr int kLastMinute = 5;  // 50
    static constexpr int kDefaultLength = 2;  // hours from begin to the default end

    OptText date;  // yyyy-MM-dd; empty text when there is no day
    OptText beginTime;
    OptText endTime;
    Ptr<schedule_classes_filter_model::ClassesLesson> lesson;
    int beginHour = kUnset;
    int beginMinute = kUnset;
    int endHour = kUnset;
    int endMinute = kUnset;
    std::optional<QDateTime> dateTime;  // the chosen day

    // Sets the begin hour; an unset begin minute becomes 0 and an unset end
    // becomes two hours later (23:50 at the latest). A chosen end is kept.
    void selectBeginHour(int index);
    // Sets the begin minute; an unset begin hour becomes 0; the end defaults
    // as for selectBeginHour.
    void selectBeginMinute(int index);
    // Moves the row to `day`: the day and its "yyyy-MM-dd" text together, so
    // that what is sent never waits for the field to be drawn.
    void selectDay(QDate day);
    // Sets `date` from the day and returns it with two spaces and the weekday
    // ("2025-03-03  周一"); without a day, `date` is empty and the result is
    // the two spaces alone.
    QString obtainDateText();
};

}  // namespace model::new_lessons_data
