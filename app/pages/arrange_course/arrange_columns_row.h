#pragma once
// A line of the arrange-course table: the eleven cells side by side, each
// as wide as its column's share, so that the header and the rows line up
// at any width. A tap that no cell takes runs `onTap`.

#include "common/widget/tap_area.h"
#include "pages/arrange_course/arrange_course_style.h"

#include <array>

class ArrangeColumnsRow : public Tappable {
    Q_OBJECT
public:
    using Tappable::Tappable;

    static double share(int column);
    void setCell(int column, QWidget* cell);
    QWidget* cell(int column) const { return _cells.at(column); }
    QRect cellRect(int column) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<QWidget*, ArrangeCourseStyle::kColumnCount> _cells{};
};

// A widget holding `content` at the cell's left padding, centred vertically.
QWidget* paddedCell(QWidget* content, QWidget* parent);
