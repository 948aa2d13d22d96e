/*
 * Shows a centred label with an arrow and, on a press, a scrolling menu built from the options in
 * `_args`. A tap on a row goes to choose(), which records the index, asks `onSelected` for the
 * label text and hides the menu. The owner can replace `_args` through setArgs, but the text of
 * the last choice is kept apart from them. The menu's opened and closed signals alone set `_open`,
 * which selects the icon and the colours.
 */
#include "pages/print/diaolog/print_select_pop.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/tap_area.h"
#include "pages/print/diaolog/print_select_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace PrintSelectStyle;

namespace {
// Gives an empty text for an option that is no object or has no string under "name". The repeated
// is_object test ends the expression before the iterator is read.
QString nameOf(const Json& option) {
    auto it = option.is_object() ? option.find("name") : option.end();
    return option.is_object() && it != option.end() && it->is_string() ? toQString(*it) : QString();
}

// Whether a row is chosen is fixed when it is made; a new choice shows in the rows of the next
// buildMenu call.
class OptionRow : public Tappable {
public:
    OptionRow(QString text, bool chosen, QWidget* parent) : Tappable(parent), _text(std::move(text)), _chosen(chosen) {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kOptionHeight.px());
        // optionRows finds the rows by this name, as their class is local to this file. The "text"
        // property lets a caller that only has a QWidget read the label.
        setObjectName(QStringLiteral("PrintSelectOption"));
        setProperty("text", _text);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFont font = AppFonts::font(AppFonts::kRegular, kFont.scaled());
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(_chosen ? kOpenColor : kClosedText));
        const QRect box = rect().adjusted(kOptionPaddingX.px(), 0, -kOptionPaddingX.px(), 0);
        painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(font).elidedText(_text, Qt::ElideRight, box.width()));
    }

private:
    QString _text;
    bool _chosen;
};
}  // namespace

PrintSelectPop::PrintSelectPop(Args args, QWidget* parent)
    : QWidget(parent),
      _args(std::move(args)),
      _menu(new AnchoredPopMenu(
          this, [this] { return buildMenu(); },
          [this] {
              // An empty list still gets the height of one row. With units of one pixel, 3 options
              // give 120, while 8 would need 320 and are cut to the maximum of 319, so the rest is
              // scrolled.
              const int rows = qMax(1, _args.count);
              return QSize(width(), qMin(kMaxMenuHeight.px(), rows * kOptionHeight.px()));
          },
          this)) {
    setObjectName(QStringLiteral("PrintSelectPop"));
    setCursor(Qt::PointingHandCursor);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &PrintSelectPop::applySizes);
    _menu->setAnchorPressesInside(true);
    connect(_menu, &AnchoredPopMenu::opened, this, [this] { _open = true; update(); });
    connect(_menu, &AnchoredPopMenu::closed, this, [this] { _open = false; update(); });
}

// `_lastChoice` is left alone, so a label chosen earlier outlives new options as long as the new
// index is not negative.
void PrintSelectPop::setArgs(Args args) {
    _args = std::move(args);
    applySizes();
    update();
}

void PrintSelectPop::applySizes() { setFixedSize(_args.width.px(), kHeight.px()); }

QString PrintSelectPop::shownText() const {
    // With index 2 and no choice made yet, the placeholder shows; after a choice that returned
    // "A", "A" shows; an index of -1 brings the placeholder back.
    if (_args.chosenIndex < 0 || _lastChoice.isEmpty()) return _args.placeholder;
    return _lastChoice;
}

QList<QWidget*> PrintSelectPop::optionRows() const {
    QList<QWidget*> out;
    if (QWidget* content = _menu->content())
        for (QWidget* w : content->findChildren<QWidget*>(QStringLiteral("PrintSelectOption"))) out.append(w);
    return out;
}

QWidget* PrintSelectPop::buildMenu() {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Both limits count: a `count` of 5 with 3 options makes 3 rows, and a `count` of 2 hides the
    // third option.
    for (int i = 0; i < _args.count && i < _args.options.size(); ++i) {
        auto* row = new OptionRow(nameOf(_args.options.at(i)), i == _args.chosenIndex, body);
        row->onTap = [this, i] { choose(i); };
        column->addWidget(row);
    }
    // Takes up the spare height, so that few rows stay together at the top.
    column->addStretch();
    scroll->setWidget(body);
    return scroll;
}

void PrintSelectPop::choose(int index) {
    _args.chosenIndex = index;
    // Without a callback the text is empty, and shownText falls back to the placeholder.
    _lastChoice = _args.onSelected ? _args.onSelected(index) : QString();
    _menu->hide();
    update();
}

void PrintSelectPop::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The menu itself is asked, not `_open`, so the press acts on its actual state.
    if (_menu->isShowing()) _menu->hide();
    else _menu->show();
}

void PrintSelectPop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = AppFonts::font(AppFonts::kRegular, kFont.scaled());
    const QSize arrow(kArrowSide.px(), kArrowSide.px());
    const int gap = kArrowGap.px();
    const int textRoom = width() - arrow.width() - gap;
    const QString label = QFontMetrics(font).elidedText(shownText(), Qt::ElideRight, textRoom);
    const int textWidth = QFontMetrics(font).horizontalAdvance(label);
    // Label, gap and arrow are centred as one group. For a width of 120, a label of 60, a gap of 3
    // and an arrow of 16, left is 41 / 2 = 20 and the arrow starts at 83. The elision above leaves
    // room for the arrow.
    const int left = qMax(0, (width() - textWidth - gap - arrow.width()) / 2);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(_open ? kOpenColor : kClosedText));
    painter.drawText(QRect(left, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    const QString icon = _open ? QStringLiteral("assets/images/icon_pop_up.png") : QStringLiteral("assets/images/icon_up.png");
    QPixmap pixmap = Assets::pixmap(icon, arrow, devicePixelRatioF());
    {
        // SourceIn keeps the icon's transparency and replaces its colour. The inner block ends
        // this painter before the pixmap is drawn below.
        QPainter tint(&pixmap);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(pixmap.rect(), QColor::fromRgba(_open ? kOpenColor : kClosedArrow));
    }
    painter.drawPixmap(QRect(QPoint(left + textWidth + gap, (height() - arrow.height()) / 2), arrow), pixmap);
}
