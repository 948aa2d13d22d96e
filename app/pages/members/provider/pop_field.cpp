/*
 * Paints a bordered one-line field and joins it to a pop-up menu, while a subclass supplies the
 * text, the menu widget and its size. Control runs in a loop: a tap shows the menu, the menu's
 * opened and closed signals set `_open`, and the subscription on `_open` swaps the arrow and
 * repaints. Colours and text are not stored but read again at each paint.
 */
#include "pages/members/provider/pop_field.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/widget/anchored_pop_menu.h"
#include "pages/members/provider/member_widget_provider.h"

#include <QPainter>

// The pure virtuals are wrapped in lambdas because the subclass part does not exist yet while this
// constructor runs.
PopField::PopField(double fieldWidth, bool useDefaultFont, QWidget* parent)
    : Tappable(parent), _fieldWidth(fieldWidth), _useDefaultFont(useDefaultFont) {
    setCursor(Qt::PointingHandCursor);
    _menu = new AnchoredPopMenu(this, [this] { return buildMenu(); }, [this] { return menuBoxSize(); }, this);
    connect(_menu, &AnchoredPopMenu::opened, this, [this] { _open.set(true); });
    connect(_menu, &AnchoredPopMenu::closed, this, [this] {
        _open.set(false);
        menuClosed();
    });
    _open.subscribe(this, [this] { setArrow(); });
    onTap = [this] { onFieldTap(); };
    // The field width is not scaled by the screen units, so the size may stay the same and bring
    // no resize event. The padding can still change, so the arrow is placed explicitly.
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        applySize();
        placeArrow();
        update();
    });
    // The size comes first: setArrow ends in placeArrow, which reads width() and height().
    applySize();
    setArrow();
}

PopField::~PopField() {
    // The menu's close report must not reach a half-destroyed field.
    _menu->disconnect(this);
}

void PopField::setFieldWidth(double fieldWidth) {
    _fieldWidth = fieldWidth;
    applySize();
    update();
}

void PopField::applySize() {
    setFixedSize(qMax(0, qRound(_fieldWidth)), su::hi(kHeight));
    updateGeometry();
}

QSize PopField::sizeHint() const { return QSize(qMax(0, qRound(_fieldWidth)), su::hi(kHeight)); }

QString PopField::shownText() const { return fieldText(); }

QColor PopField::textColor() const { return AppColors::color(isOpen() ? kOpenColor : kClosedTextColor); }

QColor PopField::borderColor() const { return AppColors::color(isOpen() ? kOpenColor : kClosedBorderColor); }

QString PopField::arrowImage() const {
    return isOpen() ? MemberWidgetProvider::kSelectOpenImage : MemberWidgetProvider::kSelectClosedImage;
}

QFont PopField::textFont() const {
    const double size = su::sp(kFontSize);
    return _useDefaultFont ? AppFonts::defaultFont(size) : AppFonts::font(AppFonts::kRegular, size);
}

void PopField::setArrow() {
    // On the first call the pointer is null and delete does nothing.
    delete _arrow;
    _arrow = MemberWidgetProvider::obtainSelectImg(isOpen(), this);
    // Presses on the arrow open the field like the rest of it.
    _arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child created after its parent became visible stays hidden until it is shown.
    _arrow->show();
    placeArrow();
    update();
}

void PopField::placeArrow() {
    if (!_arrow) return;
    _arrow->move(width() - su::wi(kPaddingX) - _arrow->width(), (height() - _arrow->height()) / 2);
}

QRect PopField::textRect() const {
    const int padding = su::wi(kPaddingX);
    const int arrowSide = _arrow ? _arrow->width() : 0;
    // With a width of 200, padding 10, an arrow of 16 and a gap of 4 pixels, the text gets 200 -
    // 20 - 16 - 4 = 160. A field too narrow for them gets 0, not a negative width.
    return QRect(padding, 0, qMax(0, width() - 2 * padding - arrowSide - su::wi(kArrowGap)), height());
}

void PopField::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    placeArrow();
}

void PopField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = su::r(kRadius);
    painter.setPen(QPen(borderColor(), 1));
    painter.setBrush(Qt::NoBrush);
    // The one-pixel pen is centred on the path, so the half-pixel inset keeps the whole border
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const QFont font = textFont();
    painter.setFont(font);
    painter.setPen(textColor());
    const QRect box = textRect();
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(fieldText(), Qt::ElideRight, box.width()));
}

void PopField::onFieldTap() {
    // The press that closed the menu from outside must not open it again.
    if (_menu->closedByOutsidePressWithin(kReopenGuardMs)) return;
    if (!_menu->isShowing()) _menu->show();
}
