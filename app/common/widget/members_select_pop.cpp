/*
 * Keeps the field's own copy of the choice, the text picked last and the menu's width, and builds
 * a fresh row list from them when a menu is wanted. A tapped row comes back through pick(), which
 * marks it, asks the owner for the text to show and closes the menu. setArgs() brings in the
 * owner's new values at any time but leaves the picked text and the fixed menu width alone.
 */
#include "common/widget/members_select_pop.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/members_select_menu_list.h"

#include <QTimer>

MembersSelectPop::MembersSelectPop(Args args, QWidget* parent) : PopField(parent) {
    setObjectName(QStringLiteral("MembersSelectPop"));
    // Read before `args` is moved away below, and not updated by later setArgs() calls.
    _fixedMenuWidth = args.maxWidth;
    // A menu that follows the field is measured again one event-loop turn later, when the layout
    // has had a chance to apply the new scale.
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        if (!_fixedMenuWidth && hasBorder())
            QTimer::singleShot(0, this, [this] { _measuredWidth = width(); });
    });
    setArgs(std::move(args));
}

void MembersSelectPop::setArgs(Args args) {
    _args = std::move(args);
    // The owner's index replaces a row picked since, so an owner that wants to keep the pick has
    // to pass it back here.
    _selectIndex = _args.selectIndex;
    setFieldWidth(_args.maxWidth);
    // The border and its padding may have changed.
    relayoutField();
    if (auto* list = menuList()) list->setSelectIndex(_selectIndex);
}

void MembersSelectPop::setPickedText(const QString& text) {
    _pickedText = text;
    update();
}

void MembersSelectPop::showEvent(QShowEvent* event) {
    PopField::showEvent(event);
    // Only the first show measures; later width updates come from the scale handler in the
    // constructor.
    if (_measured) return;
    _measured = true;
    // The width the parent gives is known only once its layout has run.
    QTimer::singleShot(0, this, [this] {
        _measuredWidth = width();
        update();
    });
}

QSize MembersSelectPop::sizeHint() const {
    const int width = _args.maxWidth ? qRound(*_args.maxWidth) : kBorderlessMenuWidth.px();
    return QSize(width, kHeight.px());
}

// A missing border wins over the owner's width, and the measured width is the last resort.
double MembersSelectPop::menuWidth() const {
    if (!hasBorder()) return kBorderlessMenuWidth.scaled();
    if (_fixedMenuWidth) return *_fixedMenuWidth;
    return _measuredWidth;
}

// `isWord` wins over any pick. Otherwise a pick shows its own text, unless the owner returned an
// empty string for it, in which case the owner's `text` stays.
QString MembersSelectPop::shownText() const {
    if (_args.isWord.value_or(false)) return _args.text;
    if (_selectIndex < 0) return _args.text;
    return _pickedText.isEmpty() ? _args.text : _pickedText;
}

QColor MembersSelectPop::textColor() const {
    if (isOpen()) return AppColors::color(kOpenColor);
    if (_selectIndex >= 0 || !_pickedText.isEmpty()) return AppColors::color(kChosenColor);
    return AppColors::color(kPlaceholderColor);
}

std::optional<QColor> MembersSelectPop::borderColor() const {
    if (!hasBorder()) return std::nullopt;
    return PopField::borderColor();
}

QFont MembersSelectPop::textFont() const { return AppFonts::font(AppFonts::kMedium, kFontSize.scaled()); }

double MembersSelectPop::paddingX() const { return (hasBorder() ? kPaddingX : kBorderlessPaddingX).scaled(); }

// The menu is as tall as its rows up to the cap: at scale 1, three rows take 113 px, while ten
// would need 365 and are held to 319, leaving the rest to scrolling.
QSize MembersSelectPop::menuBoxSize() const {
    const auto* list = menuList();
    const int rows = list ? list->contentHeight() : 0;
    return QSize(qRound(menuWidth()), qMin(rows, kMenuMaxHeight.px()));
}

MembersSelectMenuList* MembersSelectPop::menuList() const {
    return qobject_cast<MembersSelectMenuList*>(menu() ? menu()->content() : nullptr);
}

// The row texts are looked up in `_args` at each call and so follow a later setArgs(); the count,
// font size and left offset are fixed when the list is built.
QWidget* MembersSelectPop::buildMenu() {
    const double fontSize = su::sp(_args.itemFontSize.value_or(kItemFontSize.value));
    const double rowLeft = (hasBorder() ? kPaddingX : kBorderlessPaddingX).scaled();
    return new MembersSelectMenuList({
        .itemCount = _args.itemCount,
        .itemText = [this](int row) { return _args.itemText ? _args.itemText(row) : QString(); },
        .selectIndex = _selectIndex,
        .fontSize = fontSize,
        .rowLeft = rowLeft,
        .onPick = [this](int row) { pick(row); },
    });
}

void MembersSelectPop::pick(int row) {
    // The owner's callback may delete this field, so the guard is checked before any member is
    // used again.
    QPointer<MembersSelectPop> self(this);
    _selectIndex = row;
    if (auto* list = menuList()) list->setSelectIndex(row);
    // Copied because the owner may call setArgs() from inside the callback, which would replace
    // the function while it is running.
    const auto onSelect = _args.onSelect;
    const QString picked = onSelect ? onSelect(row) : QString();
    if (!self) return;
    // Stored after the callback returns, so the result overrides a setPickedText() made during it.
    _pickedText = picked;
    menu()->hide();
    update();
}
