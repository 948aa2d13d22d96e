/*
 * Builds one record of the timeline as two rows: time, divider and name above, the text in a
 * rounded box below. It is all set once in the constructor, with missing values as empty text, and
 * sizes are read then, so a change of scale needs a new tile.
 */
#include "pages/members/dialog/information/dynamics/dynamics_tile.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "pages/members/dialog/information/dynamics/dynamics_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace DynamicsStyle;

namespace {
constexpr int kAllTheWidth = 1 << 20;
}

DynamicsTile::DynamicsTile(const model::dynamics_model::DynamicsModel& record, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dynamicsTile"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kNodeGap.px(), 0, 0, kTileBelow.px());
    column->setSpacing(kContentTop.px());
    auto* meta = new QHBoxLayout;
    meta->setSpacing(kMetaDividerGap.px());
    const TextStyle metaStyle = StyleRes::make(kMeta, kMetaSize.value, AppFonts::kRegular);
    _time = new QLabel(record.updateTime.value_or(QString()), this);
    _time->setTextFormat(Qt::PlainText);
    metaStyle.applyTo(_time);
    meta->addWidget(_time);
    auto* divider = new QWidget(this);
    divider->setFixedSize(1, kMetaDividerHeight.px());
    // A plain QWidget paints no background by itself; with this flag it fills with the palette's
    // Window colour set below.
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    // fromRgba keeps the alpha in kMetaDivider; QColor's constructor from a QRgb would ignore it.
    palette.setColor(QPalette::Window, QColor::fromRgba(kMetaDivider));
    divider->setPalette(palette);
    meta->addWidget(divider, 0, Qt::AlignVCenter);
    _name = new QLabel(QStringLiteral("跟进人：") + record.name.value_or(QString()), this);
    _name->setTextFormat(Qt::PlainText);
    metaStyle.applyTo(_name);
    meta->addWidget(_name);
    meta->addStretch(1);
    column->addLayout(meta);
    _content = new QLabel(record.content.value_or(QString()), this);
    _content->setTextFormat(Qt::PlainText);
    _content->setObjectName(QStringLiteral("dynamicsContent"));
    _content->setWordWrap(true);
    StyleRes::make(kText, kTypeSize.value, AppFonts::kRegular).applyTo(_content);
    const int pad = kContentPaddingX.px();
    _content->setContentsMargins(pad, kContentPaddingY.px(), pad, kContentPaddingY.px());
    // Leaves room for one line even with empty text: paddings of 10 and a font height of 20 give
    // at least 40. It follows applyTo, so that the metrics are those of the styled font.
    _content->setMinimumHeight(kContentPaddingY.px() * 2 + _content->fontMetrics().height());
    _content->setStyleSheet(QStringLiteral("QLabel#dynamicsContent { background: %1; border-radius: %2px; }")
                                .arg(AppColors::css(kContentGround))
                                .arg(kContentRadius.px()));
    column->addWidget(_content);
}

QSize DynamicsTile::sizeHint() const { return QSize(kAllTheWidth, QWidget::sizeHint().height()); }
