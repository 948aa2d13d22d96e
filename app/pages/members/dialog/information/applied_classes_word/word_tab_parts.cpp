#include "pages/members/dialog/information/applied_classes_word/word_tab_parts.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/asset_image.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace WordTabStyle;

namespace word_tab_parts {

QLabel* text(const QString& content, QRgb color, double size, QWidget* parent, bool medium) {
    auto* label = new QLabel(content, parent);
    StyleRes::make(color, size, medium ? AppFonts::kMedium : AppFonts::kRegular).applyTo(label);
    return label;
}

TapArea* link(const QString& content, QRgb color, double size, std::function<void()> onTap, QWidget* parent) {
    auto* area = new TapArea(parent);
    area->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    QLabel* label = text(content, color, size, area);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    area->onTap = std::move(onTap);
    return area;
}

QWidget* line(QWidget* parent, bool vertical) {
    auto* bar = new QWidget(parent);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(kDivider));
    bar->setPalette(palette);
    if (vertical) bar->setFixedWidth(1);
    else bar->setFixedHeight(1);
    return bar;
}

QWidget* empty(const QString& content, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("emptyView"));
    auto* column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(AssetImage::sized(QStringLiteral("assets/images/icon_empty_page.png"), kEmptyPicture,
                                        kEmptyPictureHeight, box),
                      0, Qt::AlignHCenter);
    QLabel* label = text(content, kGrey, kTextSize, box);
    label->setObjectName(QStringLiteral("emptyText"));
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}
}
