/*
 * The button keeps its whole appearance in one Look and turns it into font, size, icon size and
 * style sheet in a single pass. The constructor, both setters and a screen unit change all run
 * that pass, so it must give the same result when repeated.
 */
#include "common/widget/filled_button.h"

#include "common/app_colors.h"
#include "common/assets.h"
#include "common/screen_util.h"

FilledButton::FilledButton(const QString& text, Look look, QWidget* parent)
    : QPushButton(text, parent), _look(std::move(look)) {
    setCursor(Qt::PointingHandCursor);
    if (!_look.icon.isEmpty()) setIcon(Assets::icon(_look.icon));
    applySizes();
    // Also for logical pixels: a later look may be in design pixels.
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &FilledButton::applySizes);
}

void FilledButton::setFill(QRgb fill) {
    _look.fill = fill;
    // The fill exists only inside the style sheet, so a new colour means building the sheet again.
    applySizes();
}

void FilledButton::setLook(Look look) {
    // Compared before the move below overwrites the old look, so an unchanged icon is not loaded
    // again.
    if (!look.icon.isEmpty() && look.icon != _look.icon) setIcon(Assets::icon(look.icon));
    _look = std::move(look);
    applySizes();
}

void FilledButton::applySizes() {
    const bool scaled = _look.designPixels;
    const auto w = [scaled](double v) { return scaled ? su::wi(v) : qRound(v); };
    const auto h = [scaled](double v) { return scaled ? su::hi(v) : qRound(v); };
    const auto r = [scaled](double v) { return scaled ? su::ri(v) : qRound(v); };
    if (_look.fontSize > 0) {
        const double size = scaled ? su::sp(_look.fontSize) : _look.fontSize;
        setFont(_look.family.isEmpty() ? AppFonts::defaultFont(size) : AppFonts::font(_look.family, size));
    }
    // QSizeF counts as empty when either side is zero or less, so both must be given to fix the
    // size.
    if (!_look.size.isEmpty()) setFixedSize(w(_look.size.width()), h(_look.size.height()));
    if (!_look.icon.isEmpty()) setIconSize(QSize(w(_look.iconSide), w(_look.iconSide)));
    QString sheet = QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:%3px;")
                        .arg(AppColors::css(_look.fill), AppColors::css(_look.text))
                        .arg(r(_look.radius));
    if (_look.paddingY > 0) sheet += QStringLiteral("padding:%1px 0;").arg(h(_look.paddingY));
    setStyleSheet(sheet + QLatin1Char('}'));
}
