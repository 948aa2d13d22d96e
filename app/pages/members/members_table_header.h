#pragma once
// The header bar of the members table: the column titles, the four filters
// (grade, supervisor, intent, source) over the controller's lists, and the
// order toggle on "最新动态" with its arrow, upright for newest first.

#include "common/widget/table/table_header_bar.h"

#include <QPointer>
#include <array>

class MembersController;
class MembersFilterPop;
class OrderHeaderCell;

class MembersTableHeader : public TableHeaderBar {
    Q_OBJECT
public:
    explicit MembersTableHeader(MembersController* controller, QWidget* parent = nullptr);

    // Lays the filters out again from the controller's choices and lists.
    void refresh();
    // Draws and drives another controller from now on.
    void setController(MembersController* controller);
    // The filter of a filter column (grade, supervisor, intent, source).
    MembersFilterPop* filter(int column) const;
    QWidget* orderCell() const;
    // Whether the order arrow is drawn upside down (oldest first).
    bool orderArrowFlipped() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawOrder();

    QPointer<MembersController> _controller;
    std::array<MembersFilterPop*, 4> _filters{};
    OrderHeaderCell* _order = nullptr;
};
