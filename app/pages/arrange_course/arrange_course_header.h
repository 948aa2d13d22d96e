#pragma once
// The column header of the arrange-course table: the select-all box, the
// titles, the staff and state filters, and "报课时间" with the order arrow
// (upright for newest first); a tap on that cell flips the order.

#include "pages/arrange_course/arrange_columns_row.h"

#include <QPointer>
#include <functional>

class ArrangeCourseController;
class CustomCheckbox;
class MembersFilterPop;

class ArrangeCourseHeader : public ArrangeColumnsRow {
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
    QWidget* orderCell() const { return _order; }
    bool orderArrowFlipped() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildOrderCell();

    QPointer<ArrangeCourseController> _controller;
    std::function<void()> _afterChoice;
    CustomCheckbox* _selectAll = nullptr;
    MembersFilterPop* _staff = nullptr;
    MembersFilterPop* _state = nullptr;
    QWidget* _order = nullptr;
    QWidget* _arrow = nullptr;
};
