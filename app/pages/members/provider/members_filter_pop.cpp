/*
 * Runs a filter field whose look follows _status: the FilterPopStatus rules turn menu openings,
 * closings, clears and owner redraws into a status, and its subscriber swaps the icon and
 * repaints. pick() and clear() change the local choice first and then report it through onSelect;
 * the owner's setArgs() overwrites that choice. Text, icon and background are all placed from
 * textWidth() and fieldRect(), which both read the current icon's size, so a new icon has to exist
 * before anything is placed.
 */
#include "pages/members/provider/members_filter_pop.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "pages/members/provider/member_widget_provider.h"
#include "common/widget/members_select_menu_list.h"

#include <QPainter>

MembersFilterPop::MembersFilterPop(Args args, QWidget* parent) : Tappable(parent) {
    setObjectName(QStringLiteral("MembersFilterPop"));
    setCursor(Qt::PointingHandCursor);
    _args = std::move(args);
    _selectIndex = _args.selectIndex;
    // The first status is set before the subscription below, and the setIcon() call at the end of
    // the constructor builds the icon for it.
    _status.set(FilterPopStatus::initial(_selectIndex));
    _menu = new AnchoredPopMenu(this, [this] { return buildMenu(); }, [this] { return menuBoxSize(); }, this);
    _menu->setAnchorGap(kMenuGap);
    _menu->setOpensAboveInLowerHalf(true);
    // Centred on the cell, then moved so that its left edge meets the cell's.
    _menu->setHorizontalShift([this] { return -qRound((_args.fieldWidth - su::w(kMenuWidth)) / 2); });
    connect(_menu, &AnchoredPopMenu::opened, this, [this] { refreshSelect(true); });
    connect(_menu, &AnchoredPopMenu::closed, this, [this] { refreshSelect(false); });
    _status.subscribe(this, [this] {
        setIcon();
        update();
    });
    onTap = [this] { onFieldTap(); };
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        placeIcon();
        update();
    });
    setIcon();
}

MembersFilterPop::~MembersFilterPop() {
    // The menu's close report must not reach a half-destroyed field.
    _menu->disconnect(this);
}

// The choice is copied before the status is set, because the rule takes it as input. _pickedText
// is left alone, so a redraw with a choice still in place keeps showing the picked entry. A list
// that already exists gets the new choice too, as it was built with the old one.
void MembersFilterPop::setArgs(Args args) {
    _args = std::move(args);
    _selectIndex = _args.selectIndex;
    _status.set(FilterPopStatus::onRedraw(_status(), _selectIndex));
    if (auto* list = menuList()) list->setSelectIndex(_selectIndex);
    placeIcon();
    update();
}

void MembersFilterPop::refreshSelect(bool open) {
    _status.set(FilterPopStatus::onMenu(open, _selectIndex));
}

void MembersFilterPop::onFieldTap() {
    if (FilterPopStatus::opensOnTap(_status()) && !_menu->isShowing()) _menu->show();
}

// _selectIndex is set before the menu is hidden, since the menu's closed report runs
// refreshSelect(), which works out the status from it. An empty string from onSelect makes
// shownText() fall back to the title.
void MembersFilterPop::pick(int row) {
    QPointer<MembersFilterPop> self(this);
    _selectIndex = row;
    // A copy, because the owner may call setArgs() from inside the callback, and that would
    // replace the function while it runs. The callback may also delete this field, hence the check
    // of self before any member is touched again.
    const auto onSelect = _args.onSelect;
    const QString picked = onSelect ? onSelect(row) : QString();
    if (!self) return;
    _pickedText = picked;
    _menu->hide();
    update();
}

// onSelect's result is ignored here. _pickedText keeps its old value, but shownText() doesn't use
// it while the index is negative.
void MembersFilterPop::clear() {
    QPointer<MembersFilterPop> self(this);
    _selectIndex = -1;
    const auto onSelect = _args.onSelect;
    if (onSelect) onSelect(-1);
    if (!self) return;
    _status.set(FilterPopStatus::afterClear());
    update();
}

QString MembersFilterPop::shownText() const {
    return _selectIndex < 0 || _pickedText.isEmpty() ? _args.text : _pickedText;
}

QColor MembersFilterPop::textColor() const { return AppColors::color(isActive() ? kActiveText : kIdleText); }

QFont MembersFilterPop::textFont() const { return AppFonts::font(AppFonts::kMedium, su::sp(kFontSize)); }

// The text gets its natural width up to the room left by padding and icon. At a scale of 1, a
// field 100 wide with an icon of 16 leaves 100 - 12 - 16 = 72, so a text of 90 is held to 72 and
// elided when painted.
int MembersFilterPop::textWidth() const {
    const int iconWidth = _icon ? _icon->width() : 0;
    const int room = qMax(0, width() - 2 * su::wi(kPaddingX) - iconWidth);
    const int wanted = qCeil(QFontMetricsF(textFont()).horizontalAdvance(shownText()));
    return qMin(wanted, room);
}

// The box hugs its content at the cell's left edge and is centred vertically, never larger than
// the widget. At a scale of 1 and with an icon 16 high, it is 16 + 2 * 3 = 22 high and starts at 9
// in a cell of 40.
QRect MembersFilterPop::fieldRect() const {
    const int iconWidth = _icon ? _icon->width() : 0;
    const int lineHeight = qMax(qCeil(su::sp(kFontSize)), _icon ? _icon->height() : 0);
    const int h = qMin(height(), lineHeight + 2 * su::hi(kPaddingY));
    const int w = qMin(width(), textWidth() + iconWidth + 2 * su::wi(kPaddingX));
    return QRect(0, (height() - h) / 2, w, h);
}

void MembersFilterPop::setIcon() {
    const int wanted = _status();
    // An unchanged status keeps the present icon. The null test lets the first call build one
    // whatever _iconStatus starts as.
    if (_icon && _iconStatus == wanted) return;
    delete _icon;
    _iconStatus = wanted;
    if (wanted == kChosen) {
        _icon = MemberWidgetProvider::obtainCloseFilterImg([this] { clear(); }, this);
    } else {
        _icon = MemberWidgetProvider::obtainFilterImg(wanted == kOpenUnchosen, this);
        // A press on the arrow is a press on the field.
        _icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Qt leaves a child hidden when it is created after its parent was shown, so a swapped icon
    // needs this call.
    _icon->show();
    placeIcon();
}

void MembersFilterPop::placeIcon() {
    if (!_icon) return;
    const QRect field = fieldRect();
    _icon->move(field.left() + su::wi(kPaddingX) + textWidth(), field.top() + (field.height() - _icon->height()) / 2);
}

void MembersFilterPop::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    placeIcon();
}

QSize MembersFilterPop::sizeHint() const {
    return QSize(qRound(_args.fieldWidth), fieldRect().height());
}

void MembersFilterPop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect field = fieldRect();
    if (isActive()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::color(kActiveBackground));
        const double radius = su::r(kRadius);
        painter.drawRoundedRect(field, radius, radius);
    }
    const QFont font = textFont();
    painter.setFont(font);
    painter.setPen(textColor());
    const QRect box(field.left() + su::wi(kPaddingX), field.top(), textWidth(), field.height());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(shownText(), Qt::ElideRight, box.width()));
}

// Without a list the height is 0; with one it is the rows' height, capped at the scaled maximum.
QSize MembersFilterPop::menuBoxSize() const {
    const auto* list = menuList();
    const int rows = list ? list->contentHeight() : 0;
    return QSize(su::wi(kMenuWidth), qMin(rows, su::hi(kMenuMaxHeight)));
}

// Gives null before the menu exists or while it has no content, so callers have to test the
// result.
MembersSelectMenuList* MembersFilterPop::menuList() const {
    return qobject_cast<MembersSelectMenuList*>(_menu ? _menu->content() : nullptr);
}

// itemCount and the choice are taken as they are now, while the itemText function looks at _args
// on each call and so uses the functions of the latest setArgs().
QWidget* MembersFilterPop::buildMenu() {
    return new MembersSelectMenuList({
        .itemCount = _args.itemCount,
        .itemText = [this](int row) { return _args.itemText ? _args.itemText(row) : QString(); },
        .selectIndex = _selectIndex,
        .fontSize = su::sp(kFontSize),
        .rowLeft = su::w(kRowLeft),
        .onPick = [this](int row) { pick(row); },
        .bottomPadding = false,
    });
}
