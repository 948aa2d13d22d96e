/*
 * Runs the life of a filter: a tap opens the menu, a pick or clear goes to the owner's `onSelect`,
 * and the result returns as shown text and status. `_status` drives the look, since its
 * subscription swaps the icon and repaints. The menu's opened and closed reports change it through
 * `refreshSelect`, while `start`, `setChoice` and `clear` set it directly. A derived class calls
 * `start` once from its own constructor, and later `setChoice` on redraws.
 */
#include "common/widget/table/filter_field.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/members_select_menu_list.h"
#include "common/widget/asset_image.h"

#include <QPainter>

QWidget* FilterField::arrowIcon(bool open, QWidget* parent) {
    auto* image = new AssetImage(open ? kOpenImage : kClosedImage, kIconSide, kIconGap, parent);
    image->setObjectName(QStringLiteral("FilterImg"));
    return image;
}

QWidget* FilterField::clearIcon(std::function<void()> clear, QWidget* parent) {
    auto* image = new AssetImage(kClearImage, kIconSide, kIconGap, parent);
    image->setObjectName(QStringLiteral("CloseFilterImg"));
    // An empty `clear` becomes a handler that does nothing, so the image still has a tap of its
    // own.
    image->setOnTap(clear ? std::move(clear) : [] {});
    return image;
}

FilterField::FilterField(MenuLook menu, QWidget* parent) : Tappable(parent), _look(menu) {
    setCursor(Qt::PointingHandCursor);
    _menu = new AnchoredPopMenu(this, [this] { return buildMenu(); }, [this] { return menuBoxSize(); }, this);
    _menu->setAnchorGap(_look.gap.value);
    _menu->setOpensAboveInLowerHalf(_look.opensAboveInLowerHalf);
    connect(_menu, &AnchoredPopMenu::opened, this, [this] { refreshSelect(true); });
    connect(_menu, &AnchoredPopMenu::closed, this, [this] { refreshSelect(false); });
    _status.subscribe(this, [this] {
        setIcon();
        update();
    });
    onTap = [this] { onFieldTap(); };
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &FilterField::applySizes);
}

FilterField::~FilterField() {
    // The menu's close report must not reach a half-destroyed field.
    _menu->disconnect(this);
}

// Not part of the constructor, because `setIcon` and `applySizes` reach the pure virtual
// `placeIcon`, which exists only once the derived class is being built. The direct `setIcon` call
// makes the first icon whether or not setting the status notified.
void FilterField::start(Choice choice) {
    _choice = std::move(choice);
    _selectIndex = _choice.selectIndex;
    _status.set(FilterPopStatus::initial(_selectIndex));
    setIcon();
    applySizes();
}

void FilterField::setChoice(Choice choice) {
    _choice = std::move(choice);
    _selectIndex = _choice.selectIndex;
    _status.set(FilterPopStatus::onRedraw(_status(), _selectIndex));
    // An open list was built with the earlier index, so it is told the new one.
    if (auto* list = menuList()) list->setSelectIndex(_selectIndex);
    // The text may have a new width even when the status, and so the icon, stays the same.
    placeIcon();
    update();
}

void FilterField::setMenuShift(std::function<int()> shift) { _menu->setHorizontalShift(std::move(shift)); }

void FilterField::applySizes() {
    placeIcon();
    update();
}

void FilterField::refreshSelect(bool open) { _status.set(FilterPopStatus::onMenu(open, _selectIndex)); }

void FilterField::onFieldTap() {
    if (!FilterPopStatus::opensOnTap(_status()) || _menu->isShowing() ||
        _menu->closedByOutsidePressWithin(_look.reopenGuardMs))
        return;
    _menu->show();
}

// The owner's callback runs in the middle and may redraw the header or delete this field. The text
// is stored before the menu hides, so the closing report finds the pick complete.
void FilterField::pick(int row) {
    QPointer<FilterField> self(this);
    _selectIndex = row;
    // A copy, since the callback may lead to `setChoice`, which replaces `_choice` and would
    // destroy the function while it runs.
    const auto onSelect = _choice.onSelect;
    const QString picked = onSelect ? onSelect(row) : QString();
    if (!self) return;
    _pickedText = picked;
    _menu->hide();
    update();
}

// Reports -1 under the same guards as `pick`. The status is set after the callback, so it has the
// last word over one set by a `setChoice` inside it.
void FilterField::clear() {
    QPointer<FilterField> self(this);
    _selectIndex = -1;
    const auto onSelect = _choice.onSelect;
    if (onSelect) onSelect(-1);
    if (!self) return;
    _status.set(FilterPopStatus::afterClear());
    update();
}

QString FilterField::shownText() const {
    // A pick whose `onSelect` returned an empty string also falls back to the owner's text.
    return _selectIndex < 0 || _pickedText.isEmpty() ? _choice.text : _pickedText;
}

QColor FilterField::textColor() const { return AppColors::color(isActive() ? kActiveText : kIdleText); }

QFont FilterField::textFont() const { return AppFonts::font(AppFonts::kMedium, kFontSize.scaled()); }

void FilterField::paintText(QPainter& painter, const QRect& box) const {
    const QFont font = textFont();
    painter.setFont(font);
    painter.setPen(textColor());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(shownText(), Qt::ElideRight, box.width()));
}

void FilterField::setIcon() {
    const int wanted = _status();
    // `_iconStatus` starts at 0 without any icon, so the test of `_icon` is needed for the first
    // one to be made.
    if (_icon && _iconStatus == wanted) return;
    delete _icon;
    _iconStatus = wanted;
    if (wanted == kChosen) {
        _icon = clearIcon([this] { clear(); }, this);
    } else {
        _icon = arrowIcon(wanted == kOpenUnchosen, this);
        // A press on the arrow is a press on the field.
        _icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // A child added to a parent that is already visible stays hidden until it is shown.
    _icon->show();
    placeIcon();
}

void FilterField::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    placeIcon();
}

QSize FilterField::menuBoxSize() const {
    const auto* list = menuList();
    const int rows = list ? list->contentHeight() : 0;
    // The box is as high as the rows up to the cap: at a cap of 319 pixels, rows of 120 give 120
    // and rows of 400 give 319.
    return QSize(_look.width.px(), qMin(rows, kMenuMaxHeight.px()));
}

MembersSelectMenuList* FilterField::menuList() const {
    return qobject_cast<MembersSelectMenuList*>(_menu ? _menu->content() : nullptr);
}

QWidget* FilterField::buildMenu() {
    // The count and index are copied now, while each row's text is looked up in the current
    // `_choice` when asked for.
    return new MembersSelectMenuList({
        .itemCount = _choice.itemCount,
        .itemText = [this](int row) { return _choice.itemText ? _choice.itemText(row) : QString(); },
        .selectIndex = _selectIndex,
        .fontSize = kFontSize.scaled(),
        .rowLeft = kRowLeft.scaled(),
        .onPick = [this](int row) { pick(row); },
        .bottomPadding = false,
    });
}
