#pragma once
// The header bar of the members table: the column titles, the four filters
// (grade, supervisor, intent, source) over the controller's lists, and the
// order toggle on "最新动态" with its arrow, upright for newest first.

#include "pages/members/members_columns_row.h"

#include <QPointer>
#include <array>

class MembersController;
class MembersFilterPop;

class MembersTableHeader : public MembersColumnsRow {
    Q_OBJECT
public:
    explicit MembersTableHeader(MembersController* controller, QWidget* parent = nullptr);

    // Lays the filters out again from the controller's choices and lists.
    void refresh();
    // Draws and drives another controller from now on.
    void setController(MembersController* controller);
    // The filter of a filter column (grade, supervisor, intent, source).
    MembersFilterPop* filter(int column) const;
    QWidget* orderCell() const { return _order; }
    // Whether the order arrow is drawn upside down (oldest first).
    bool orderArrowFlipped() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildOrderCell();
    void drawOrder();

    QPointer<MembersController> _controller;
    std::array<MembersFilterPop*, 4> _filters{};
    QWidget* _order = nullptr;
    QWidget* _arrow = nullptr;
};
