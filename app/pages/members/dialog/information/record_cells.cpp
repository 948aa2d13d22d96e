/*
 * Builds single table cells as widgets without a parent; whoever places a cell must take it over,
 * as RecordTable does. The course cell is built on the text cell.
 */
#include "pages/members/dialog/information/record_cells.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/tap_area.h"
#include "common/widget/underline_text.h"
#include "common/widget/elided_label.h"
#include "pages/members/dialog/information/record_table_style.h"
#include "common/widget/trial_badge.h"

#include <QHBoxLayout>

using namespace RecordTableStyle;

QWidget* record_cells::text(const QString& text, QColor color) {
    auto* label = new ElidedLabel(text);
    TextStyle style = StyleRes::make(color.rgba(), kTextSize.value, AppFonts::kRegular);
    style.applyTo(label);
    return label;
}

QWidget* record_cells::course(const QString& name, bool trial, QColor color) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("courseCell"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kBadgeGap.px());
    // The cast relies on text() returning an ElidedLabel; a change of type there must be followed
    // here.
    auto* label = static_cast<ElidedLabel*>(text(name, color));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // With no minimum width a long name can shrink and be cut, leaving room for the badge.
    label->setMinimumWidth(0);
    row->addWidget(label, 0);
    if (trial) row->addWidget(new TrialBadge(box), 0, Qt::AlignVCenter);
    // The stretch takes the spare width, so the badge stays right after a short name.
    row->addStretch(1);
    return box;
}

QWidget* record_cells::link(const QString& text, QColor color, std::function<void()> onTap) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* tap = new TapArea(box);
    tap->setObjectName(QStringLiteral("rowLink"));
    auto* inner = new QHBoxLayout(tap);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* underline = new UnderlineText({.text = text, .lineColor = color, .textColor = color}, tap);
    // The text lets mouse events through, so the press reaches the tap area beneath it.
    underline->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(underline);
    // Without a callback the link looks the same but keeps the normal cursor.
    if (onTap) {
        tap->setCursor(Qt::PointingHandCursor);
        tap->onTap = std::move(onTap);
    }
    row->addWidget(tap, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return box;
}
