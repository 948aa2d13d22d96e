/*
 * Paints filter items and print links by hand, and builds a lesson row from an elided title and
 * four such links. The row decides which links are live: it gives a link an action when there is
 * something to print, and a link without one draws dimmed and ignores taps. Hover passes through
 * the owner: the row reports its index to `onHover` and changes its ground when `setHovered()` is
 * called. Fixed sizes are read at construction, so a change of screen units needs new items and
 * rows.
 */
#include "pages/print/print_page_parts.h"

#include "common/app_fonts.h"
#include "common/widget/elided_label.h"
#include "pages/print/print_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using namespace PrintStyle;

PrintFilterItem::PrintFilterItem(QString text, bool chosen, QWidget* parent)
    : Tappable(parent), _text(std::move(text)), _chosen(chosen) {
    setObjectName(QStringLiteral("PrintFilterItem"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kFilter.itemWidth.px(), kFilter.itemHeight.px());
}

void PrintFilterItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_chosen ? QColor::fromRgba(kChosenGround) : QColor(Qt::white));
    painter.drawRoundedRect(QRectF(rect()), kFilter.itemRadius.scaled(), kFilter.itemRadius.scaled());
    const QFont font = AppFonts::font(AppFonts::kRegular, kFilter.itemFont.scaled());
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(_chosen ? kChosenText : kText));
    // A name wider than the item is cut with an ellipsis; the same font measures and draws, so the
    // cut fits.
    painter.drawText(rect(), Qt::AlignCenter, QFontMetrics(font).elidedText(_text, Qt::ElideRight, width()));
}

PrintLink::PrintLink(QString text, std::function<void()> action, QWidget* parent)
    : Tappable(parent), _text(std::move(text)), _action(std::move(action)) {
    setObjectName(QStringLiteral("PrintLink"));
    if (_action) setCursor(Qt::PointingHandCursor);
    // Set even without an action: the check inside makes a tap on a dimmed link do nothing.
    onTap = [this] {
        if (_action) _action();
    };
}

QSize PrintLink::sizeHint() const {
    // Must match the font in paintEvent(), which draws the text uncut in the width asked for here.
    QFont font = AppFonts::font(AppFonts::kRegular, kLesson.linkFont.scaled());
    return QSize(QFontMetrics(font).horizontalAdvance(_text) + 2, kLesson.rowHeight.px());
}

void PrintLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = AppFonts::font(AppFonts::kRegular, kLesson.linkFont.scaled());
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(_action ? kLinkActive : kLinkDimmed));
    painter.drawText(rect(), Qt::AlignCenter, _text);
}

PrintLessonRow::PrintLessonRow(Args args, QWidget* parent) : QWidget(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("PrintLessonRow"));
    setFixedHeight(kLesson.rowHeight.px());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPaddingX.px(), 0, 0, 0);
    row->setSpacing(0);
    // One line, cut with an ellipsis before the links.
    auto* title = new ElidedLabel(_args.title, this);
    title->setObjectName(QStringLiteral("PrintLessonTitle"));
    title->setFont(AppFonts::font(AppFonts::kRegular, kFilter.itemFont.scaled()));
    title->setStyleSheet(QStringLiteral("color:%1;").arg(AppColors::css(kText)));
    row->addWidget(title, 1);

    auto* linkArea = new QWidget(this);
    linkArea->setFixedWidth(kLesson.linkArea.px());
    auto* links = new QHBoxLayout(linkArea);
    links->setContentsMargins(0, 0, 0, 0);
    links->setSpacing(0);
    const QStringList texts{kMaterial, kExercise, kQuiz};
    // The last link needs all three documents. With the URLs {a, empty, c} the first and third
    // links are live, the second and last dimmed; with two URLs the third and last are dimmed.
    bool allThere = _args.linksLive && _args.urls.size() == 3;
    for (int i = 0; i < 3; ++i) {
        // Either list may be shorter than three: a missing URL dims its link, a missing name is
        // passed on as an empty string.
        const QString url = i < _args.urls.size() ? _args.urls.at(i) : QString();
        const QString name = i < _args.names.size() ? _args.names.at(i) : QString();
        if (url.isEmpty()) allThere = false;
        std::function<void()> action;
        if (_args.linksLive && !url.isEmpty())
            action = [print = _args.printOne, url, name] {
                if (print) print(url, name);
            };
        _links.append(new PrintLink(texts.at(i), action, linkArea));
    }
    std::function<void()> all;
    if (allThere)
        all = [print = _args.printAll, urls = _args.urls, names = _args.names] {
            if (print) print(urls, names);
        };
    _links.append(new PrintLink(kAll, all, linkArea));
    // A one-pixel line goes before each link but the first, three in all; the links share the
    // remaining width.
    for (int i = 0; i < _links.size(); ++i) {
        if (i > 0) {
            auto* line = new QWidget(linkArea);
            line->setFixedSize(1, kLesson.linkDivider.px());
            line->setAutoFillBackground(true);
            QPalette palette = line->palette();
            palette.setColor(QPalette::Window, QColor::fromRgba(kLinkDividerColor));
            line->setPalette(palette);
            links->addWidget(line, 0, Qt::AlignVCenter);
        }
        links->addWidget(_links.at(i), 1);
    }
    row->addWidget(linkArea);
}

void PrintLessonRow::setHovered(bool hovered) {
    if (_hovered == hovered) return;
    _hovered = hovered;
    update();
}

void PrintLessonRow::enterEvent(QEnterEvent*) {
    if (_args.onHover) _args.onHover(_args.index);
}

void PrintLessonRow::leaveEvent(QEvent*) {
    // -1 stands for no row. Moving from row 2 to row 3 reports -1 and then 3, as Qt sends the
    // leave before the enter.
    if (_args.onHover) _args.onHover(-1);
}

void PrintLessonRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), _hovered ? QColor::fromRgba(kHeaderGround) : QColor(Qt::white));
}
