/*
 * Draws a select field and opens a pop menu anchored to it. A tap only asks the menu to show; the
 * menu's opened and closed signals then set the open state, and its subscription replaces the
 * arrow and repaints. Text colour, border and arrow image are chosen from that state at the time
 * of use. The arrow is placed by hand, so each change of size has to be followed by placeArrow.
 */
#include "common/widget/pop_field.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "common/widget/asset_image.h"

#include <QPainter>

PopField::PopField(QWidget* parent) : Tappable(parent) {
    setCursor(Qt::PointingHandCursor);
    _menu = new AnchoredPopMenu(this, [this] { return buildMenu(); }, [this] { return menuBoxSize(); }, this);
    connect(_menu, &AnchoredPopMenu::opened, this, [this] { _open.set(true); });
    connect(_menu, &AnchoredPopMenu::closed, this, [this] {
        // Set before menuClosed runs, so that code called from there finds the field closed.
        _open.set(false);
        menuClosed();
    });
    _open.subscribe(this, [this] { setArrow(); });
    onTap = [this] { onFieldTap(); };
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &PopField::relayoutField);
    // Sizes come first: setArrow centres the arrow on the field's height.
    applySize();
    setArrow();
}

PopField::~PopField() {
    // The menu's close report must not reach a half-destroyed field.
    _menu->disconnect(this);
}

void PopField::setFieldWidth(std::optional<double> width) {
    _fieldWidth = width;
    applySize();
    update();
}

void PopField::applySize() {
    if (_fieldWidth) setFixedWidth(qMax(0, qRound(*_fieldWidth)));
    else {
        // Undoes an earlier setFixedWidth, which pins both limits, so that a layout can stretch
        // the field again.
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    setFixedHeight(_height.px());
    updateGeometry();
}

void PopField::relayoutField() {
    applySize();
    placeArrow();
    update();
}

QSize PopField::sizeHint() const { return QSize(qMax(0, qRound(_fieldWidth.value_or(0))), _height.px()); }

void PopField::setFieldHeight(design::H height) {
    _height = height;
    relayoutField();
}

QColor PopField::textColor() const { return AppColors::color(isOpen() ? kOpenColor : kClosedTextColor); }

std::optional<QColor> PopField::borderColor() const {
    return AppColors::color(isOpen() ? kOpenColor : kClosedBorderColor);
}

QString PopField::arrowImage() const {
    return isOpen() ? kOpenArrowImage : kClosedArrowImage;
}

QFont PopField::textFont() const { return AppFonts::font(AppFonts::kRegular, kFontSize.scaled()); }

double PopField::paddingX() const { return kPaddingX.scaled(); }

void PopField::setArrow() {
    delete _arrow;
    _arrow = new AssetImage(arrowImage(), kArrowSide.value, 0, this);
    _arrow->setObjectName(QStringLiteral("SelectImg"));
    // Presses on the arrow open the field like the rest of it.
    _arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child created after its parent is already on screen stays hidden until it is shown
    // explicitly.
    _arrow->show();
    placeArrow();
    update();
}

void PopField::placeArrow() {
    if (!_arrow) return;
    // In a field 200 wide and 40 high, with padding 12 and an arrow of 16 x 16, the arrow goes to
    // (172, 12).
    _arrow->move(width() - qRound(paddingX()) - _arrow->width(), (height() - _arrow->height()) / 2);
}

QRect PopField::textRect() const {
    const int padding = qRound(paddingX());
    const int arrowSide = _arrow ? _arrow->width() : 0;
    // With the same numbers and a gap of 4, the text gets 200 - 24 - 16 - 4 = 156. A field too
    // narrow for its padding and arrow gives 0, not a negative width.
    return QRect(padding, 0, qMax(0, width() - 2 * padding - arrowSide - kArrowGap.px()), height());
}

void PopField::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    placeArrow();
}

void PopField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto border = borderColor()) {
        const double radius = kRadius.scaled();
        painter.setPen(QPen(*border, 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel in on each side, so that the 1 wide line is not cut off at the widget's
        // edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    const QFont font = textFont();
    painter.setFont(font);
    painter.setPen(textColor());
    const QRect box = textRect();
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(shownText(), Qt::ElideRight, box.width()));
}

void PopField::onFieldTap() {
    // The press that closed the menu from outside must not open it again.
    if (_menu->closedByOutsidePressWithin(kReopenGuardMs)) return;
    // The open state is left alone here; it follows from the menu's opened signal.
    if (!_menu->isShowing()) _menu->show();
}
