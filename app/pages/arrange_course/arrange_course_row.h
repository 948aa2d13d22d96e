#pragma once
// One enrolment of the arrange-course table: tick box, member (underlined),
// course with its "体验" tag, staff member, "待排课" in red or "已排课",
// dates, lesson counts ("--" for none), enrolment time and the "排课" link.
// The box and the link take their own taps; a tap anywhere else opens the
// member through `onTap`.

#include "data/model/arrange_response_model.h"
#include "common/widget/columns_row.h"
#include "pages/arrange_course/arrange_course_style.h"

#include <functional>

class CustomCheckbox;

class ArrangeCourseRow : public ColumnsRow {
    Q_OBJECT
public:
    using Item = model::Ptr<model::arrange_response_model::ScheduleItem>;

    struct Actions {
        std::function<void()> onToggle;    // the tick box
        std::function<void()> onSchedule;  // "排课"
        std::function<void()> onOpen;      // anywhere else
    };

    ArrangeCourseRow(Item item, Actions actions, QWidget* parent = nullptr);
    const Item& item() const { return _item; }
    // The text a column shows.
    QString cellText(int column) const;
    CustomCheckbox* checkBox() const { return _check; }
    QWidget* scheduleLink() const { return _schedule; }
    QWidget* trialTag() const { return _trialTag; }
    QColor stateColor() const;
    // The tick box follows the row's selection flag.
    void redrawSelection();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildCourse();

    Item _item;
    CustomCheckbox* _check = nullptr;
    QWidget* _schedule = nullptr;
    QWidget* _trialTag = nullptr;
};
