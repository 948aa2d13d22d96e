/*
 * Runs a select field that paints its text and border itself and keeps the arrow as a child
 * widget. The menu's opened and closed signals drive _open, whose subscriber rebuilds the arrow
 * and repaints, so colours and arrow follow the menu rather than the tap. pick() stores the row,
 * reports it through onSelect and shows the string that comes back. The menu's width is a constant
 * without a border, else the width given at construction, else the field's own width, measured
 * once the parent's layout has run.
 */
#include "pages/members/provider/members_select_pop.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "pages/members/provider/member_widget_provider.h"
#include "pages/members/provider/members_select_menu_list.h"

#include <QPainter>
#include <QTimer>

MembersSelectPop::MembersSelectPop(Args args, QWidget* parent) : Tappable(parent) {
    setObjectName(QStringLiteral("MembersSelectPop"));
    setCursor(Qt::PointingHandCursor);
    // Taken once, at construction: a later setArgs() with another maxWidth resizes the field but
    // leaves the menu's width as it is.
    _fixedMenuWidth = args.maxWidth;
    _menu = new AnchoredPopMenu(this, [this] { return buildMenu(); }, [this] { return menuBoxSize(); }, this);
    connect(_menu, &AnchoredPopMenu::opened, this, [this] { _open.set(true); });
    connect(_menu, &AnchoredPopMenu::closed, this, [this] { _open.set(false); });
    _open.subscribe(this, [this] {
        setArrow();
        update();
    });
    onTap = [this] { onFieldTap(); };
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        applyWidth();
        updateGeometry();
        placeArrow();
        update();
        // Only a bordered field without a fixed width uses the measured width in menuWidth(). The
        // zero timer waits for the event loop, so that the parent can lay the field out at the new
        // scale first.
        if (!_fixedMenuWidth && hasBorder())
            QTimer::singleShot(0, this, [this] { _measuredWidth = width(); });
    });
    // No arrow exists yet during this call, which is one reason why placeArrow() and textRect()
    // test for it.
    setArgs(std::move(args));
    setArrow();
}

MembersSelectPop::~MembersSelectPop() {
    // The menu's close report must not reach a half-destroyed field.
    _menu->disconnect(this);
}

// _pickedText stays as it was, so with a choice of 0 or more the last picked text is shown again;
// setPickedText() is the way to replace it from outside.
void MembersSelectPop::setArgs(Args args) {
    _args = std::move(args);
    _selectIndex = _args.selectIndex;
    applyWidth();
    if (auto* list = menuList()) list->setSelectIndex(_selectIndex);
    update();
}

void MembersSelectPop::setPickedText(const QString& text) {
    _pickedText = text;
    update();
}

// The second branch lifts the limits that an earlier setFixedWidth() left behind; without it a
// field whose maxWidth was dropped would stay at its old width. The height is fixed either way.
void MembersSelectPop::applyWidth() {
    if (_args.maxWidth) setFixedWidth(qRound(*_args.maxWidth));
    else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    setFixedHeight(su::hi(kHeight));
}

void MembersSelectPop::showEvent(QShowEvent* event) {
    Tappable::showEvent(event);
    // Only the first show measures; hiding and showing the field again keeps the stored width.
    if (_measured) return;
    _measured = true;
    // The width the parent gives is known only once its layout has run.
    QTimer::singleShot(0, this, [this] {
        _measuredWidth = width();
        update();
    });
}

QSize MembersSelectPop::sizeHint() const {
    const int width = _args.maxWidth ? qRound(*_args.maxWidth) : su::wi(kBorderlessMenuWidth);
    return QSize(width, su::hi(kHeight));
}

// The order matters: a field without a border gets the constant width even when a maxWidth was
// given. The last case relies on the deferred measurement in showEvent() having run.
double MembersSelectPop::menuWidth() const {
    if (!hasBorder()) return su::w(kBorderlessMenuWidth);
    if (_fixedMenuWidth) return *_fixedMenuWidth;
    return _measuredWidth;
}

// With isWord set to true the given text is shown whatever was picked. Otherwise the picked text
// needs both a choice of 0 or more and a non-empty string: row 2 with an empty result from
// onSelect still shows _args.text.
QString MembersSelectPop::shownText() const {
    if (_args.isWord.value_or(false)) return _args.text;
    if (_selectIndex < 0) return _args.text;
    return _pickedText.isEmpty() ? _args.text : _pickedText;
}

// Being open comes before being chosen, so a field with a choice changes colour while its menu is
// up.
QColor MembersSelectPop::textColor() const {
    if (isOpen()) return AppColors::color(kOpenColor);
    if (_selectIndex >= 0 || !_pickedText.isEmpty()) return AppColors::color(kChosenColor);
    return AppColors::color(kPlaceholderColor);
}

std::optional<QColor> MembersSelectPop::borderColor() const {
    if (!hasBorder()) return std::nullopt;
    return AppColors::color(isOpen() ? kOpenColor : kBorderColor);
}

QString MembersSelectPop::arrowImage() const {
    return isOpen() ? MemberWidgetProvider::kSelectOpenImage : MemberWidgetProvider::kSelectClosedImage;
}

// The image is settled when the icon widget is built, so a change of state replaces the whole
// widget. It has to be shown explicitly, as Qt keeps children added to a visible parent hidden.
void MembersSelectPop::setArrow() {
    delete _arrow;
    _arrow = MemberWidgetProvider::obtainSelectImg(isOpen(), this);
    // Presses on the arrow open the field like the rest of it.
    _arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    _arrow->show();
    placeArrow();
    update();
}

// The arrow's width and the gap come off the right side. A field 100 wide with a padding of 10, an
// arrow of 16 and a gap of 4 leaves 100 - 20 - 16 - 4 = 60; a field too narrow for that gets 0
// instead of a negative width.
QRect MembersSelectPop::textRect() const {
    const int padding = su::wi(hasBorder() ? kPaddingX : kBorderlessPaddingX);
    const int arrowSide = _arrow ? _arrow->width() : 0;
    return QRect(padding, 0, qMax(0, width() - 2 * padding - arrowSide - su::wi(kArrowGap)), height());
}

// The arrow hangs on the right edge, so it has to be moved again after a change of width, scale or
// icon.
void MembersSelectPop::placeArrow() {
    if (!_arrow) return;
    const int padding = su::wi(hasBorder() ? kPaddingX : kBorderlessPaddingX);
    _arrow->move(width() - padding - _arrow->width(), (height() - _arrow->height()) / 2);
}

void MembersSelectPop::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    placeArrow();
}

void MembersSelectPop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto border = borderColor()) {
        const double radius = su::r(kRadius);
        painter.setPen(QPen(*border, 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel of inset keeps the one-pixel pen, which is centred on the path, inside the
        // widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    const QFont font = AppFonts::font(AppFonts::kMedium, su::sp(kFontSize));
    painter.setFont(font);
    painter.setPen(textColor());
    const QRect box = textRect();
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(shownText(), Qt::ElideRight, box.width()));
}

// The isShowing() test can't catch a press that has already closed the menu, since the menu is
// gone by the time the tap arrives; the time window covers that case.
void MembersSelectPop::onFieldTap() {
    // The press that closed the menu from outside must not open it again.
    if (_menu->closedByOutsidePressWithin(kReopenGuardMs)) return;
    if (!_menu->isShowing()) _menu->show();
}

QSize MembersSelectPop::menuBoxSize() const {
    const auto* list = menuList();
    const int rows = list ? list->contentHeight() : 0;
    return QSize(qRound(menuWidth()), qMin(rows, su::hi(kMenuMaxHeight)));
}

MembersSelectMenuList* MembersSelectPop::menuList() const {
    return qobject_cast<MembersSelectMenuList*>(_menu ? _menu->content() : nullptr);
}

QWidget* MembersSelectPop::buildMenu() {
    const double fontSize = su::sp(_args.itemFontSize.value_or(kItemFontSize));
    // The rows start at the same padding as the field's own text, so the entries line up with it.
    const double rowLeft = su::w(hasBorder() ? kPaddingX : kBorderlessPaddingX);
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
    QPointer<MembersSelectPop> self(this);
    _selectIndex = row;
    // The list shows the new row before the owner is told. If the owner calls setArgs() from
    // onSelect, its selectIndex replaces this one.
    if (auto* list = menuList()) list->setSelectIndex(row);
    // The copy keeps the function alive should setArgs() replace _args during the call, and self
    // tells whether the owner deleted the field in it.
    const auto onSelect = _args.onSelect;
    const QString picked = onSelect ? onSelect(row) : QString();
    if (!self) return;
    _pickedText = picked;
    _menu->hide();
    update();
}
