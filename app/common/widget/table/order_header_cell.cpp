/*
 * Builds a header cell from a title label and an arrow in a row, and resizes both when the screen
 * units change. The cell keeps no order itself: `setFlipped` only turns the arrow. Title and arrow
 * let mouse events through, so a press on either one lands on the cell.
 */
#include "common/widget/table/order_header_cell.h"

#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/table/table_looks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace TableLooks;

// Paints the order icon at the widget's size, upside down when flipped. It sits outside an
// anonymous namespace because the header declares this name for its `_arrow` member.
class OrderArrow : public QWidget {
public:
    explicit OrderArrow(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    void setFlipped(bool flipped) {
        _flipped = flipped;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Mirrors top to bottom: y becomes height - y, so at a height of 16 a point at 4 lands at
        // 12.
        if (_flipped) painter.setTransform(QTransform(1, 0, 0, -1, 0, height()));
        painter.drawPixmap(rect(), Assets::pixmap(QString::fromUtf8(kOrderIcon), size(), devicePixelRatioF()));
    }

private:
    bool _flipped = false;
};

OrderHeaderCell::OrderHeaderCell(const QString& title, QWidget* parent) : TapArea(parent) {
    setObjectName(QStringLiteral("orderCell"));
    setCursor(Qt::PointingHandCursor);
    _layout = new QHBoxLayout(this);
    _title = new QLabel(title, this);
    // A title with markup characters is shown as written.
    _title->setTextFormat(Qt::PlainText);
    _title->setAttribute(Qt::WA_TransparentForMouseEvents);
    _layout->addWidget(_title);
    _arrow = new OrderArrow(this);
    _layout->addWidget(_arrow);
    // Takes the spare width, which keeps the arrow next to the title.
    _layout->addStretch(1);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &OrderHeaderCell::applySizes);
}

void OrderHeaderCell::applySizes() {
    _layout->setContentsMargins(kCellPaddingX.px(), 0, 0, 0);
    _layout->setSpacing(kOrderToggle.iconGap.px());
    kHeader.text.style().applyTo(_title);
    _arrow->setFixedSize(kOrderToggle.iconSize.px(), kOrderToggle.iconSize.px());
}

void OrderHeaderCell::setFlipped(bool flipped) { _arrow->setFlipped(flipped); }
