#pragma once
// The rows of a select field's menu: one line per row, drawn only while in
// view, the chosen row in the theme blue, scrolling when the rows need more
// height than the box has. A tap on a row reports its index.

#include "common/app_colors.h"
#include "common/design_units.h"

#include <QAbstractScrollArea>
#include <functional>
#include <optional>

class MembersSelectMenuList : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr design::H kRowHeight{36};
    static constexpr design::H kBottomPadding{5};  // none under a single row
    static constexpr design::W kRowRightPadding{10};
    static constexpr QRgb kRowColor = AppColors::kMainText;

    struct Args {
        int itemCount = 0;
        std::function<QString(int)> itemText;
        int selectIndex = -1;
        double fontSize = 0;   // logical pixels
        double rowLeft = 0;    // logical pixels from the menu's left edge
        std::function<void(int)> onPick;
        QRgb rowColor = kRowColor;   // rows other than the chosen one
        bool bottomPadding = true;
        // When set, asked on every draw for the chosen row (none marks no
        // row) in place of `selectIndex`.
        std::function<std::optional<int>()> chosenRow;
    };

    explicit MembersSelectMenuList(Args args, QWidget* parent = nullptr);
    void setSelectIndex(int index);

    // Height of every row and the bottom padding together.
    int contentHeight() const;
    int rowHeight() const;
    // Row i's box in viewport coordinates (as scrolled now).
    QRect rowRect(int row) const;
    // The row under a viewport point, or -1.
    int rowAt(QPoint viewportPoint) const;
    QColor rowColor(int row) const;
    // Rows drawn by the last paint, in order (for checks of what is in view).
    QList<int> paintedRows() const { return _painted; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A scroll area drops a double click; the second press of a quick pair
    // is a press on its row like any other.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollRange();

    Args _args;
    int _pressedRow = -1;
    QList<int> _painted;
};
