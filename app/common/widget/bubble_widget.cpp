/*
 * Turns text into rows of two labels and paints a rounded box with an arrow behind them. The rows
 * are built once, in the constructor; fonts, margins and limits are set in a separate step that
 * runs at the end of construction and again when the screen scale changes. The layout's bottom
 * margin includes the arrow's height, so the height it reports covers box and arrow together, and
 * painting splits the widget's height back into the two.
 */
#include "common/widget/bubble_widget.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QString kRowSeparator = QStringLiteral(",");
const QString kColon = QStringLiteral("：");
QFont bubbleFont() { return AppFonts::font(AppFonts::kMedium, BubbleWidget::kFontSize.scaled()); }


}

QPolygonF TrianglePainter::triangle(QSizeF size) {
    return QPolygonF({QPointF(0, 0), QPointF(size.width(), 0), QPointF(size.width() / 2, size.height())});
}

void TrianglePainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kColor));
    painter.drawPolygon(triangle(size));
    painter.restore();
}

QList<BubbleRow> BubbleWidget::splitRows(const QString& text) {
    QList<BubbleRow> rows;
    for (const QString& part : text.split(kRowSeparator)) {
        const qsizetype first = part.indexOf(kColon);
        // A part without a colon, such as the empty one after a trailing comma, still adds a row,
        // so there are as many rows as parts.
        if (first < 0) {
            rows.append(BubbleRow{});
            continue;
        }
        // With several colons the middle is dropped: "a：b：c" gives the label "a：" and the value
        // "c". With a single colon both searches find the same place.
        const qsizetype last = part.lastIndexOf(kColon);
        rows.append(BubbleRow{part.left(first) + kColon, part.mid(last + kColon.size())});
    }
    return rows;
}

BubbleWidget::BubbleWidget(const QString& text, QWidget* parent) : QWidget(parent), _text(text) {
    setAttribute(Qt::WA_TranslucentBackground);
    _column = new QVBoxLayout(this);
    _column->setSpacing(0);
    for (const BubbleRow& row : splitRows(text)) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        QLabel* label = StyleRes::label(row.label, kTextColor, kFontSize.value, AppFonts::kMedium, this);
        QLabel* value = StyleRes::label(row.value, kTextColor, kFontSize.value, AppFonts::kMedium, this);
        // The value wraps beside a label that keeps its width. The policies
        // go first: the wrap then marks the value's height as following its width.
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        value->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        line->addWidget(label, 0, Qt::AlignTop);
        line->addWidget(value, 1);
        _column->addLayout(line);
        _rows.append(qMakePair(label, value));
    }
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &BubbleWidget::applySizes);
}

void BubbleWidget::applySizes() {
    const QFont font = bubbleFont();
    const int lineHeight = QFontMetrics(font).height();
    for (auto& [label, value] : _rows) {
        label->setFont(font);
        value->setFont(font);
        // An empty row still takes one line.
        value->setMinimumHeight(lineHeight);
    }
    const int padX = kPaddingX.px();
    const int padY = kPaddingY.px();
    // At scale 1 the bottom margin is 6 + 5 = 11, which keeps the last row out of the arrow's
    // strip.
    _column->setContentsMargins(padX, padY, padX, padY + kArrowHeight.px());
    setMaximumWidth(kMaxWidth.px());
    updateGeometry();
    update();
}

int BubbleWidget::heightForWidth(int width) const { return _column->heightForWidth(width); }

QSize BubbleWidget::sizeHint() const {
    const int width = kMaxWidth.px();
    return {width, heightForWidth(width)};
}

QRect BubbleWidget::boxRect() const { return QRect(0, 0, width(), height() - kArrowHeight.px()); }

QRect BubbleWidget::arrowRect() const {
    // QRect's bottom is the last row inside it, hence the + 1: a widget 45 high with an arrow of 5
    // has its box in rows 0 to 39 and the arrow from row 40.
    return QRect(su::wi(arrowPosition().distance), boxRect().bottom() + 1, kArrowWidth.px(), kArrowHeight.px());
}

void BubbleWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kBackground));
    const double radius = kRadius.scaled();
    painter.drawRoundedRect(QRectF(boxRect()), radius, radius);
    const QRect arrow = arrowRect();
    // The triangle is computed from its own origin, so the painter moves to the arrow first. This
    // comes last because the box needs the unmoved origin.
    painter.translate(arrow.topLeft());
    TrianglePainter().paint(painter, QSizeF(arrow.size()));
}
