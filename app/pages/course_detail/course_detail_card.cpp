/*
 * Shows one sign record as a card and passes on its taps. The name, trial tag, status bar, times
 * and badge are painted directly, while the print and sign buttons are child widgets positioned by
 * place. Entering or leaving with the pointer flips _hovered and calls refresh, which updates the
 * buttons and repaints. The record is read through _args.sign on each paint and is not watched, so
 * a change to it shows only after refresh. The constructor already dereferences that pointer, so
 * it must be set.
 */
#include "pages/course_detail/course_detail_card.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/widget/tap_area.h"
#include "pages/course_detail/course_detail_card_status.h"
#include "pages/course_detail/course_detail_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace CourseDetailStyle;

namespace {
QColor rgba(QRgb value) { return QColor::fromRgba(value); }

// The red print button: a printer and a small arrow on a red tint.
class PrintButton : public Tappable {
public:
    using Tappable::Tappable;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(kPrintFill));
        p.drawRoundedRect(rect(), kPrintButton.radius.scaled(), kPrintButton.radius.scaled());
        const int icon = kPrintButton.icon.px();
        const int arrow = kPrintButton.arrow.px();
        const int inset = kPrintButton.inset.px();
        // Printer and arrow are centred separately because their sizes differ; the printer keeps
        // to the left inset and the arrow to the right one.
        const int y = (height() - icon) / 2;
        p.drawPixmap(QRect(inset, y, icon, icon),
                     Assets::pixmap(CourseDetailCardStatus::imagePath(QStringLiteral("print_red")), {icon, icon}, devicePixelRatioF()));
        p.drawPixmap(QRect(width() - arrow - inset, (height() - arrow) / 2, arrow, arrow),
                     Assets::pixmap(CourseDetailCardStatus::imagePath(QStringLiteral("arrow_down_red")), {arrow, arrow},
                                    devicePixelRatioF()));
    }
};

// The blue bar across the bottom of a hovered card.
class SignButton : public Tappable {
public:
    // The label is a function, asked on each paint, so the wording follows the record without a
    // setter.
    SignButton(std::function<QString()> label, QWidget* parent) : Tappable(parent), _label(std::move(label)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const double r = kCard.radius.scaled();
        // The shape starts one radius above the widget and the clip cuts that part off, leaving
        // only the lower corners round to match the card. With a radius of 8 and a height of 36 it
        // runs from -8 to 36.
        path.addRoundedRect(QRectF(rect()).adjusted(0, -r, 0, 0), r, r);
        p.setClipRect(rect());
        p.fillPath(path, rgba(kBlue));
        p.setPen(Qt::white);
        p.setFont(AppFonts::font(AppFonts::kMedium, (kStatusSize + design::Sp{1}).scaled()));
        p.drawText(rect(), Qt::AlignCenter, _label());
    }

private:
    std::function<QString()> _label;
};
}

CourseDetailCard::CourseDetailCard(Args args, QWidget* parent) : QWidget(parent), _args(std::move(args)) {
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    _print = new PrintButton(this);
    // The callback is looked up at the tap, and an empty one is skipped.
    _print->onTap = [this] {
        if (_args.onPrint) _args.onPrint();
    };
    // The print-request panel hangs under this button.
    _args.sign->printKey = _print;
    _signButton = new SignButton([this] { return _args.sign->isSign == 0
                                                     ? QStringLiteral("签到")
                                                     : QStringLiteral("签退"); },
                                 this);
    _signButton->onTap = [this] {
        if (_args.onSign) _args.onSign();
    };
    // The size has to be fixed before refresh, since place works from the card's width and height.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &CourseDetailCard::applySizes);
    refresh();
}

void CourseDetailCard::applySizes() {
    setFixedSize(kCard.width.px(), kCard.height.px());
    // Called directly because a fixed size that stays the same brings no resize event, while the
    // buttons' own measures may still have changed.
    place();
}

void CourseDetailCard::refresh() {
    // A record without cacheData hides the print button, just as a print value other than 1 does.
    _print->setVisible(_args.sign->cacheData && _args.sign->cacheData->print == 1);
    _signButton->setVisible(_hovered);
    place();
    update();
}

void CourseDetailCard::place() {
    const int pad = kCard.padding.px();
    const int ph = kCard.printHeight.px();
    const int nameLine = kCard.nameLine.px();
    // Left of the badge on a signed card, at the right edge otherwise.
    const int right = width() - pad - (_args.tag == 0 ? kCard.badgeWidth.px() - pad : 0);
    // The padding cancels out on a signed card: with width 300, padding 16 and a badge of 60,
    // right is 300 - 16 - 44 = 240, the badge's left edge. Other cards get 284.
    _print->setGeometry(right - kCard.printWidth.px(), pad + (nameLine - ph) / 2, kCard.printWidth.px(), ph);
    const int sh = kCard.signButtonHeight.px();
    _signButton->setGeometry(0, height() - sh, width(), sh);
    // Keeps the sign bar on top should the two buttons overlap.
    _signButton->raise();
}

void CourseDetailCard::resizeEvent(QResizeEvent*) { place(); }

QString CourseDetailCard::statusText() const { return CourseDetailCardStatus::of(*_args.sign, _args.tag).text; }

void CourseDetailCard::paintEvent(QPaintEvent*) {
    const auto& sign = *_args.sign;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = kCard.radius.scaled();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_hovered) {
        // Three outlines, widest first: widths 6, 4 and 2 with alpha 36, 24 and 12. They have to
        // come before the white fill, which covers the part that falls inside the card.
        for (int i = 3; i > 0; --i) {
            QColor glow = rgba(kBlue);
            glow.setAlpha(12 * i);
            p.setPen(QPen(glow, i * 2));
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius, radius);
        }
    }
    p.setPen(QPen(rgba(_hovered ? kBlue : kFaintBorder), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, radius, radius);

    const double pad = kCard.padding.scaled();
    // First row: the underlined name and the trial tag.
    QFont nameFont = AppFonts::font(AppFonts::kMedium, kNameSize.scaled());
    nameFont.setUnderline(true);
    p.setFont(nameFont);
    p.setPen(rgba(kBlue));
    const double nameLine = kCard.nameLine.scaled();
    const QString name = sign.name.value_or(QString());
    // The width is the text's own up to the cap, and the tag is placed from it, so a short name
    // keeps its tag close and a long one is elided at the cap.
    const double nameWidth = std::min(QFontMetricsF(nameFont).horizontalAdvance(name), kCard.nameMaxWidth.scaled());
    p.drawText(QRectF(pad, pad, nameWidth + 1, nameLine), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, nameWidth + 1));
    if (sign.trial == 1) {
        const QFont tagFont = AppFonts::font(AppFonts::kRegular, kTimeSize.scaled());
        const double tagHeight = kCard.tagHeight.scaled();
        // The tag's width is measured from its text in its own font plus the padding, so it grows
        // with the font scale.
        const QRectF tag(pad + nameWidth + kCard.tagGap.scaled(), pad + (nameLine - tagHeight) / 2,
                         QFontMetricsF(tagFont).horizontalAdvance(QStringLiteral("体验")) + kCard.tagPadding.scaled(),
                         tagHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(kTrialFill));
        p.drawRoundedRect(tag, kCard.tagRadius.scaled(), kCard.tagRadius.scaled());
        p.setFont(tagFont);
        p.setPen(rgba(kTrialText));
        p.drawText(tag, Qt::AlignCenter, QStringLiteral("体验"));
    }

    // The status bar.
    const CardStatus status = CourseDetailCardStatus::of(sign, _args.tag);
    const QRectF bar(pad, pad + nameLine + kCard.statusTop.scaled(), width() - 2 * pad, kCard.statusHeight.scaled());
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(kStatusBar));
    p.drawRoundedRect(bar, kCard.statusRadius.scaled(), kCard.statusRadius.scaled());
    const int icon = kCard.statusIcon.px();
    const double inset = kCard.statusInset.scaled();
    const double gap = kCard.statusGap.scaled();
    p.drawPixmap(QRect(qRound(bar.left() + inset), qRound(bar.center().y() - icon / 2.0), icon, icon),
                 Assets::pixmap(CourseDetailCardStatus::imagePath(status.icon), {icon, icon}, devicePixelRatioF()));
    const QFont statusFont = AppFonts::font(AppFonts::kRegular, kStatusSize.scaled());
    p.setFont(statusFont);
    const QFontMetricsF fm(statusFont);
    // The trailing text is placed first and the main text gets what is left: with a right end of
    // 280, a trailing width of 40 and a gap of 6, the main text must end at 234 and is elided
    // there.
    double textRight = bar.right() - inset;
    if (status.trailing) {
        const double tw = fm.horizontalAdvance(*status.trailing);
        p.setPen(rgba(status.trailingColor));
        p.drawText(QRectF(textRight - tw, bar.top(), tw + 1, bar.height()), Qt::AlignVCenter | Qt::AlignRight,
                   *status.trailing);
        textRight -= tw + gap;
    }
    const double textLeft = bar.left() + inset + icon + gap;
    p.setPen(rgba(status.color));
    p.drawText(QRectF(textLeft, bar.top(), textRight - textLeft, bar.height()), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(status.text, Qt::ElideRight, textRight - textLeft));

    // Only cards with tag 0 carry the times and the corner badge; place tests the same value to
    // keep the print button clear of that badge.
    if (_args.tag == 0) {
        p.setFont(AppFonts::font(AppFonts::kRegular, kTimeSize.scaled()));
        p.setPen(rgba(kTimes));
        const double times = kCard.timesHeight.scaled();
        p.drawText(QRectF(pad, height() - pad - times, width() - 2 * pad, times), Qt::AlignLeft | Qt::AlignVCenter,
                   CourseDetailCardStatus::signTimes(sign));
        const QSize badge(kCard.badgeWidth.px(), kCard.badgeHeight.px());
        // Any isSign other than 1 takes the "sign_out" picture.
        const QString badgeName = sign.isSign == 1 ? QStringLiteral("sign_in") : QStringLiteral("sign_out");
        // The badge sits flush in the top right corner, without the card's padding.
        p.drawPixmap(QRect(QPoint(width() - badge.width(), 0), badge),
                     Assets::pixmap(CourseDetailCardStatus::imagePath(badgeName), badge, devicePixelRatioF()));
    }
    // The tint is asked for on each paint and laid over everything drawn so far. The buttons stay
    // untinted, because child widgets are painted after their parent.
    if (_args.tint) {
        const QColor tint = _args.tint();
        if (tint.alpha() > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(tint);
            p.drawRoundedRect(box, radius, radius);
        }
    }
}

void CourseDetailCard::enterEvent(QEnterEvent*) {
    _hovered = true;
    // refresh, not just update, because the sign bar's visibility depends on the hover too.
    refresh();
}

void CourseDetailCard::leaveEvent(QEvent*) {
    _hovered = false;
    refresh();
}

void CourseDetailCard::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left release inside the card counts, so a press dragged off the card opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _args.onDetail)
        _args.onDetail();
}
