#include "pages/arrange_course/provider/arrange_course_filter_pop.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "pages/members/provider/member_widget_provider.h"
#include "common/widget/members_select_menu_list.h"

#include <QPainter>

ArrangeCourseFilterPop::ArrangeCourseFilterPop(Args args, QWidget* parent) : Tappable(parent) {
    setObjectName(QStringLiteral("ArrangeCourseFilterPop"));
    setCursor(Qt::PointingHandCursor);
    _args = std::move(args);
    _selectIndex = _args.selectIndex;
    _status.set(FilterPopStatus::initial(_selectIndex));
    setFixedSize(su::wi(kFieldWidth), su::hi(kFieldHeight));
    _menu = new AnchoredPopMenu(
        this, [this] { return buildMenu(); },
        [this] {
            const auto* list = menuList();
            return QSize(su::wi(kMenuWidth), qMin(list ? list->contentHeight() : 0, su::hi(kMenuMaxHeight)));
        },
        this);
    _menu->setAnchorGap(kMenuGap);
    // Centred on the field, then moved left by half of the allotted width
    // beyond the menu's.
    _menu->setHorizontalShift([this] { return -qRound(su::w(_args.anchorWidth - kMenuWidth) / 2); });
    connect(_menu, &AnchoredPopMenu::opened, this, [this] { refreshSelect(true); });
    connect(_menu, &AnchoredPopMenu::closed, this, [this] { refreshSelect(false); });
    _status.subscribe(this, [this] {
        setIcon();
        update();
    });
    onTap = [this] { onFieldTap(); };
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        setFixedSize(su::wi(kFieldWidth), su::hi(kFieldHeight));
        placeIcon();
        update();
    });
    setIcon();
}

ArrangeCourseFilterPop::~ArrangeCourseFilterPop() { _menu->disconnect(this); }

void ArrangeCourseFilterPop::setArgs(Args args) {
    _args = std::move(args);
    _selectIndex = _args.selectIndex;
    _status.set(FilterPopStatus::onRedraw(_status(), _selectIndex));
    if (auto* list = menuList()) list->setSelectIndex(_selectIndex);
    update();
}

void ArrangeCourseFilterPop::refreshSelect(bool open) { _status.set(FilterPopStatus::onMenu(open, _selectIndex)); }

void ArrangeCourseFilterPop::onFieldTap() {
    if (!FilterPopStatus::opensOnTap(_status()) || _menu->isShowing() ||
        _menu->closedByOutsidePressWithin(kReopenGuardMs))
        return;
    _menu->show();
}

void ArrangeCourseFilterPop::pick(int row) {
    QPointer<ArrangeCourseFilterPop> self(this);
    _selectIndex = row;
    const auto onSelect = _args.onSelect;
    const QString shown = onSelect ? onSelect(row) : QString();
    if (!self) return;
    _shownText = shown;
    _menu->hide();
    update();
}

void ArrangeCourseFilterPop::clear() {
    QPointer<ArrangeCourseFilterPop> self(this);
    _selectIndex = -1;
    const auto onSelect = _args.onSelect;
    const QString shown = onSelect ? onSelect(-1) : QString();
    if (!self) return;
    _shownText = shown;
    _status.set(FilterPopStatus::afterClear());
    update();
}

QString ArrangeCourseFilterPop::shownText() const {
    return _selectIndex < 0 || _shownText.isEmpty() ? _args.title : _shownText;
}

QColor ArrangeCourseFilterPop::textColor() const {
    return AppColors::color(_status() == FilterPopStatus::kIdle ? kIdleText : kActiveText);
}

QFont ArrangeCourseFilterPop::textFont() const { return AppFonts::font(AppFonts::kMedium, su::sp(kFontSize)); }

QRect ArrangeCourseFilterPop::textRect() const {
    const int left = su::wi(kPaddingX);
    const int right = _icon ? _icon->x() : width() - su::wi(kPaddingX);
    return QRect(left, 0, qMax(0, right - left), height());
}

void ArrangeCourseFilterPop::setIcon() {
    const int wanted = _status();
    if (_icon && _iconStatus == wanted) return;
    delete _icon;
    _iconStatus = wanted;
    if (wanted == FilterPopStatus::kChosen) {
        _icon = MemberWidgetProvider::obtainCloseFilterImg([this] { clear(); }, this);
    } else {
        _icon = MemberWidgetProvider::obtainFilterImg(wanted == FilterPopStatus::kOpenUnchosen, this);
        _icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    _icon->show();
    placeIcon();
}

void ArrangeCourseFilterPop::placeIcon() {
    if (!_icon) return;
    _icon->move(width() - su::wi(kPaddingX) - _icon->width(), (height() - _icon->height()) / 2);
}

void ArrangeCourseFilterPop::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    placeIcon();
}

QSize ArrangeCourseFilterPop::sizeHint() const { return QSize(su::wi(kFieldWidth), su::hi(kFieldHeight)); }

void ArrangeCourseFilterPop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppColors::color(isChosen() ? kChosenBorder : kBorder), 1));
    painter.setBrush(AppColors::color(isChosen() ? kChosenFill : kFill));
    const double radius = su::r(kRadius);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const QFont font = textFont();
    painter.setFont(font);
    painter.setPen(textColor());
    const QRect box = textRect();
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(shownText(), Qt::ElideRight, box.width()));
}

MembersSelectMenuList* ArrangeCourseFilterPop::menuList() const {
    return qobject_cast<MembersSelectMenuList*>(_menu ? _menu->content() : nullptr);
}

QWidget* ArrangeCourseFilterPop::buildMenu() {
    return new MembersSelectMenuList({
        .itemCount = _args.itemCount,
        .itemText = [this](int row) { return _args.itemText ? _args.itemText(row) : QString(); },
        .selectIndex = _selectIndex,
        .fontSize = su::sp(kFontSize),
        .rowLeft = su::w(kRowLeft),
        .onPick = [this](int row) { pick(row); },
        .rowColor = kIdleText,
        .bottomPadding = false,
    });
}
