/*
 * Builds a scrolling column of exercise sets in one pass of the constructor: a heading for a
 * group, then a row per set with its number, name, day and download link. Null groups and sets are
 * passed over, and missing texts show as blank. The rows are SetRow widgets, which tint their own
 * ground while hovered. A tap on a link goes straight to onDownload with the group and the set's
 * index, so the widget itself downloads nothing.
 */
#include "pages/members/dialog/information/applied_classes_word/widget/exercise_sets_widget.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_parts.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_style.h"
#include "common/widget/elided_label.h"
#include "pages/members/dialog/information/record_scroll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace WordTabStyle;

namespace {
const QString kDownload = QStringLiteral("下载");
QString orEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }

class SetRow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The flag alone changes nothing on screen; update() asks for the repaint in which paintEvent
    // reads it.
    void enterEvent(QEnterEvent*) override {
        _hovered = true;
        update();
    }
    void leaveEvent(QEvent*) override {
        _hovered = false;
        update();
    }
    void paintEvent(QPaintEvent*) override {
        if (!_hovered) return;
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(kHoverGround));
    }

private:
    bool _hovered = false;
};
}

ExerciseSetsWidget::ExerciseSetsWidget(Args args, QWidget* parent) : QWidget(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("ExerciseSetsWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kPlanRow.paddingX.px(), kPlanRow.gap.px(), kPlanRow.paddingX.px(), kPlanRow.gap.px());
    column->setSpacing(kPlanRow.gap.px());
    bool first = true;
    for (const Group& group : _args.groups) {
        if (!group) continue;
        // The flag is cleared by the first group that is shown, so null groups at the front leave
        // no line above the first heading.
        if (!first) column->addWidget(word_tab_parts::line(body));
        first = false;
        column->addWidget(word_tab_parts::text(orEmpty(group->name), kText, kTextSize, body, true));
        const auto sets = group->info.value_or(QList<Set>{});
        for (int i = 0; i < sets.size(); ++i) {
            if (!sets[i]) continue;
            auto* row = new SetRow(body);
            row->setObjectName(QStringLiteral("setRow"));
            row->setFixedHeight(kPlanRow.height.px());
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(kPlanRow.paddingX.px(), 0, kPlanRow.paddingX.px(), 0);
            line->setSpacing(kRowPartGap.px());
            // The number comes from the index, not from a running count: with the second of three
            // sets null, the rows read 1 and 3, in step with the index that onDownload gets.
            line->addWidget(word_tab_parts::text(QStringLiteral("第%1份").arg(i + 1), kText, kTextSize, row));
            auto* name = new ElidedLabel(orEmpty(sets[i]->name), row);
            StyleRes::make(kText, kTextSize.value, AppFonts::kRegular).applyTo(name);
            line->addWidget(name, 1);
            line->addWidget(word_tab_parts::text(orEmpty(sets[i]->day), kText, kTextSize, row));
            // Copies the group and the index, since the loop variables are gone by the time a tap
            // arrives.
            QWidget* download = word_tab_parts::link(kDownload, kBlue, kTextSize, [this, group, i] {
                if (_args.onDownload) _args.onDownload(group, i);
            }, row);
            download->setObjectName(QStringLiteral("setDownload"));
            line->addWidget(download);
            column->addWidget(row);
            _rows.append(row);
        }
    }
    column->addStretch(1);
    outer->addWidget(record_scroll::make(body, this));
}
