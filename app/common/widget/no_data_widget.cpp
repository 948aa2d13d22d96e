/*
 * Builds the centred column once in the constructor and leaves everything that depends on the
 * screen scale to relayout(), which runs at the end of construction and again on each scale
 * change. A new scaled size belongs there, or it would keep its first value.
 */
#include "common/widget/no_data_widget.h"

#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"

#include <QLabel>
#include <QVBoxLayout>

NoDataWidget::NoDataWidget(QWidget* parent) : QWidget(parent), _image(new QLabel), _label(new QLabel(kText)) {
    setObjectName(QStringLiteral("NoDataWidget"));
    _label->setAlignment(Qt::AlignCenter);
    QPalette palette = _label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(kTextColor));
    _label->setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // This stretch and the equal one at the end share the spare height, which keeps the image and
    // text in the middle.
    column->addStretch();
    column->addWidget(_image, 0, Qt::AlignHCenter);
    column->addWidget(_label, 0, Qt::AlignHCenter);
    column->addStretch();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &NoDataWidget::relayout);
    // Has to follow the creation of the column, because relayout() casts layout() and uses it
    // unchecked.
    relayout();
}

void NoDataWidget::relayout() {
    const QSize imageSize(kImageWidth.px(), kImageHeight.px());
    _image->setFixedSize(imageSize);
    _image->setPixmap(Assets::pixmap(kImage, imageSize, devicePixelRatioF()));
    _label->setFont(AppFonts::font(AppFonts::kRegular, kFontSize.scaled()));
    static_cast<QVBoxLayout*>(layout())->setSpacing(kGap.px());
}
