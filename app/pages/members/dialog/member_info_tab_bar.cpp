/*
 * Draws a row of titles by hand in one fixed-size child widget and lets the surrounding scroll
 * area move it sideways when it is wider than the bar. titleRect is the one source of geometry:
 * painting, hit testing, the indicator and the content width are derived from it, so they stay in
 * step. A tap goes from the child's release handler to the bar's onTap and changes nothing here;
 * the highlight moves when the owner calls setShown. A change of screen scale runs applySizes
 * again.
 */
#include "pages/members/dialog/member_info_tab_bar.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "pages/members/dialog/member_info_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

using namespace MemberInfoStyle;

class MemberInfoTabTitles : public QWidget {
public:
    MemberInfoTabTitles(QStringList titles, int shown, QWidget* parent)
        : QWidget(parent), _titles(std::move(titles)), _shown(shown) {
        setObjectName(QStringLiteral("MemberInfoTabTitles"));
        applySizes();
    }

    std::function<void(int)> onTap;
    QStringList titles() const { return _titles; }
    int shown() const { return _shown; }
    void setShown(int index) {
        _shown = index;
        update();
    }

    QFont font() const { return AppFonts::font(AppFonts::kRegular, kTab.titleSize.scaled()); }
    double titleHeight() const { return QFontMetricsF(font()).height(); }
    // Walks the titles from the left, adding padding, text width and padding again. With a padding
    // of 22 and a first title 50 wide, the first starts at 22 and the second at 22 + 50 + 22 + 22
    // = 116. An index outside the list, such as -1, gives a null rectangle, which the callers test
    // for.
    QRect titleRect(int index) const {
        const QFontMetricsF metrics(font());
        double left = 0;
        for (int i = 0; i < _titles.size(); ++i) {
            left += kTab.titlePaddingX.scaled();
            const double width = metrics.horizontalAdvance(_titles[i]);
            if (i == index) return QRectF(left, 0, width, titleHeight()).toAlignedRect();
            left += width + kTab.titlePaddingX.scaled();
        }
        return {};
    }
    QRect indicatorRect() const {
        const QRect title = titleRect(_shown);
        if (title.isNull()) return {};
        return QRect(title.left(), height() - kTab.indicatorHeight.px(), title.width(), kTab.indicatorHeight.px());
    }
    QColor titleColor(int index) const { return QColor::fromRgba(index == _shown ? kTab.selected : kTab.unselected); }

    void applySizes() {
        const QRect last = titleRect(int(_titles.size()) - 1);
        // QRect::right() is the last pixel inside the box, so 1 is added to get the width up to
        // it. The last title's right padding follows, and an empty list gives width 0.
        const int width = last.isNull() ? 0 : last.right() + 1 + kTab.titlePaddingX.px();
        setFixedSize(width, qCeil(titleHeight() + kTab.titleBelow.scaled()));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        for (int i = 0; i < _titles.size(); ++i) {
            painter.setPen(titleColor(i));
            painter.drawText(titleRect(i), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _titles[i]);
        }
        painter.fillRect(indicatorRect(), QColor::fromRgba(kTab.selected));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Accepting the press makes this widget receive the matching release, even when the
        // pointer has left it.
        event->accept();
        _pressed = hit(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        const int index = hit(event->position().toPoint());
        // A tap needs press and release on the same title. The test for index >= 0 matters because
        // hit gives -1 off the titles, and two misses would otherwise compare as equal.
        const bool tap = index >= 0 && index == _pressed;
        _pressed = -1;
        if (tap && onTap) onTap(index);
    }

private:
    // The title whose box, with its padding and the room below, holds the point.
    int hit(QPoint at) const {
        for (int i = 0; i < _titles.size(); ++i) {
            const QRect title = titleRect(i);
            if (QRect(title.left() - kTab.titlePaddingX.px(), 0, title.width() + 2 * kTab.titlePaddingX.px(), height())
                    .contains(at))
                return i;
        }
        return -1;
    }

    QStringList _titles;
    int _shown;
    int _pressed = -1;
};

MemberInfoTabBar::MemberInfoTabBar(QStringList titles, int shown, QWidget* parent)
    : QScrollArea(parent), _titles(new MemberInfoTabTitles(std::move(titles), shown, this)) {
    setObjectName(QStringLiteral("MemberInfoTabBar"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content keeps the size it gave itself; stretching it to the viewport would leave nothing
    // to scroll.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(_titles);
    viewport()->setAutoFillBackground(false);
    _titles->setAutoFillBackground(false);
    // The bar's own onTap is read at the time of the tap, so it may be set or replaced after
    // construction.
    _titles->onTap = [this](int index) {
        if (onTap) onTap(index);
    };
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &MemberInfoTabBar::applySizes);
    applySizes();
}

void MemberInfoTabBar::applySizes() {
    // The content comes first, because the bar copies its new height.
    _titles->applySizes();
    setFixedHeight(_titles->height());
}

void MemberInfoTabBar::setShown(int index) { _titles->setShown(index); }
int MemberInfoTabBar::shown() const { return _titles->shown(); }
QStringList MemberInfoTabBar::titles() const { return _titles->titles(); }
QRect MemberInfoTabBar::titleRect(int index) const { return _titles->titleRect(index); }
QColor MemberInfoTabBar::titleColor(int index) const { return _titles->titleColor(index); }
QRect MemberInfoTabBar::indicatorRect() const { return _titles->indicatorRect(); }
QWidget* MemberInfoTabBar::content() const { return _titles; }
