#pragma once
// The column header of the arrange-course table: the select-all box, the
// titles, the staff and state filters, and "报课时间" with the order arrow
// (upright for newest first); a tap on that cell flips the order.

#include "common/widget/table/table_header_bar.h"
#include "pages/arrange_course/arrange_course_style.h"

#include <QPointer>
#include <functional>

class ArrangeCourseController;
class CustomCheckbox;
class MembersFilterPop;
class OrderHeaderCell;

class ArrangeCourseHeader : public TableHeaderBar {
    Q_OBJECT
public:
    // `afterChoice` runs after each choice or clearing of a header filter.
    ArrangeCourseHeader(ArrangeCourseController* controller, std::function<void()> afterChoice,
                        QWidget* parent = nullptr);

    // Lays the filters out again from the controller.
    void refresh();
    CustomCheckbox* selectAllBox() const { return _selectAll; }
    MembersFilterPop* staffFilter() const { return _staff; }
    MembersFilterPop* stateFilter() const { return _state; }
    QWidget* orderCell() const;
    bool orderArrowFlipped() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:

    QPointer<ArrangeCourseController> _controller;
    std::function<void()> _afterChoice;
    CustomCheckbox* _selectAll = nullptr;
    MembersFilterPop* _staff = nullptr;
    MembersFilterPop* _state = nullptr;
    OrderHeaderCell* _order = nullptr;
};
