/*
 * Shows the plans of a package as rows above an action area, with everything but the plans' status
 * fixed at construction. With plans present, the list also holds grey placeholder rows for plans
 * still to be generated and a hint when generating is not allowed; the action area holds either a
 * button or a closing text. Scrolling, button, status and download taps go out through callbacks.
 * A status change comes back by way of refresh, which makes the rows read their plans again.
 */
#include "pages/members/dialog/information/applied_classes_word/widget/word_plan_widget.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/asset_image.h"
#include "common/widget/button_submit.h"
#include "common/widget/tap_area.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_parts.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_style.h"
#include "common/widget/elided_label.h"
#include "pages/members/dialog/information/record_scroll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace WordTabStyle;

namespace {
const QString kEmpty = QStringLiteral("暂无学案，快去生成吧~");
const QString kHintText = QStringLiteral("完成阶段测试后，可生成后续学案");
const QString kDone = QStringLiteral("已完成");
const QString kNotDone = QStringLiteral("未完成");
const QString kNotGenerated = QStringLiteral("未生成");
const QString kDownload = QStringLiteral("下载");

QString orEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }
}

WordPlanWidget::WordPlanWidget(Args args, QWidget* parent) : QWidget(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("WordPlanWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without plans buildList is not called, so neither placeholders nor hint nor scroll area are
    // made, whatever the other arguments say. The action area is built in both cases.
    if (_args.plans.isEmpty()) {
        _empty = word_tab_parts::empty(kEmpty, this);
        column->addWidget(_empty, 1);
    } else {
        column->addWidget(buildList(), 1);
    }
    column->addWidget(word_tab_parts::line(this));
    column->addWidget(buildAction());
}

// Continues the numbering after the existing plans, with at least two digits: the first
// placeholder after 4 plans is "05", after 9 plans "10".
QString WordPlanWidget::placeholderNumber(int i, int existing) {
    const int n = i + existing;
    return n <= 9 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

QWidget* WordPlanWidget::buildList() {
    auto* body = new QWidget;
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(kPlanRow.paddingX.px(), kPlanRow.gap.px(), kPlanRow.paddingX.px(), kPlanRow.gap.px());
    list->setSpacing(kPlanRow.gap.px());
    for (int i = 0; i < _args.plans.size(); ++i) {
        if (!_args.plans[i]) continue;
        // The row gets the index in the full plan list, so skipped null plans do not shift what
        // the callbacks receive.
        auto* row = new PlanRow(_args.plans[i], i, _args, body);
        _rows.append(row);
        list->addWidget(row);
    }
    // Placeholders appear for test status 1 alone. They are plain widgets, without the hover tint
    // and links of a PlanRow.
    if (_args.testStatus == 1) {
        for (int i = 1; i <= _args.willCount; ++i) {
            auto* row = new QWidget(body);
            row->setFixedHeight(kPlanRow.height.px());
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(kPlanRow.paddingX.px(), 0, kPlanRow.paddingX.px(), 0);
            line->setSpacing(kRowPartGap.px());
            // The list's size is used rather than the number of rows, so null plans count here as
            // well.
            QLabel* number = word_tab_parts::text(placeholderNumber(i, int(_args.plans.size())), kGrey, kTextSize, row);
            _placeholders.append(number);
            line->addWidget(number);
            line->addWidget(word_tab_parts::text(kNotGenerated, kGrey, kTextSize, row));
            line->addStretch(1);
            list->addWidget(row);
        }
    }
    if (!_args.mayGenerate) {
        list->addSpacing(kHintSpace.px());
        list->addWidget(buildHint(body));
        list->addSpacing(kHintSpace.px());
    }
    list->addStretch(1);
    _scroll = record_scroll::make(body, this);
    QScrollBar* bar = _scroll->verticalScrollBar();
    // Connected before the offset is restored below, so the restored position is reported through
    // onScrolled too if it differs from the bar's current value.
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        if (_args.onScrolled) _args.onScrolled(value);
    });
    // Placed once the list has its height; a jump to the end asks for more
    // than there is and stops at the last row.
    const int offset = _args.scrollOffset;
    // Waits for the event loop because the bar has no useful maximum yet. An offset of 500 with a
    // maximum of 120 ends at 120. The bar as context cancels the call if the bar is gone by then.
    QTimer::singleShot(0, bar, [bar, offset] { bar->setValue(std::min(offset, bar->maximum())); });
    return _scroll;
}

QWidget* WordPlanWidget::buildHint(QWidget* parent) {
    _hint = new QWidget(parent);
    _hint->setObjectName(QStringLiteral("testHint"));
    auto* row = new QHBoxLayout(_hint);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing((kRowPartGap * 0.5).px());
    row->addStretch(1);
    QWidget* left = word_tab_parts::line(_hint);
    left->setFixedWidth(kHintLine.px());
    row->addWidget(left, 0, Qt::AlignVCenter);
    row->addWidget(word_tab_parts::text(kHintText, kGrey, kSmallSize, _hint));
    QWidget* right = word_tab_parts::line(_hint);
    right->setFixedWidth(kHintLine.px());
    row->addWidget(right, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return _hint;
}

QWidget* WordPlanWidget::buildAction() {
    // Tested first, so with status 1 and nothing left to generate the text replaces the button
    // even if mayGenerate is set.
    if (_args.testStatus == 1 && _args.willCount == 0) {
        _allGenerated = word_tab_parts::text(kAllGenerated, kGrey, kTextSize, nullptr);
        return word_tab_parts::actionArea(_allGenerated, this);
    }
    // Copied into the callback, so the caption and the reported number can't disagree: 0 for
    // generating, 1 for the stage test.
    const bool generate = _args.mayGenerate;
    _button = word_tab_parts::actionButton(generate ? kGenerate : kStageTest, [this, generate] {
        if (_args.onButton) _args.onButton(generate ? 0 : 1);
    });
    _button->setObjectName(QStringLiteral("planAction"));
    return word_tab_parts::actionArea(_button, this);
}

// Updates the status icons and labels in place, which keeps the scroll position. Placeholders,
// hint and action area stay as built; a change to those arguments needs a new widget.
void WordPlanWidget::refresh() {
    for (PlanRow* row : _rows) row->refresh();
}

QStringList WordPlanWidget::placeholderTexts() const {
    QStringList out;
    for (QLabel* label : _placeholders) out.append(label->text());
    return out;
}

// The plan must not be null, as it is read right away. The arguments are used during construction
// only: the two callbacks are copied out of them for later taps.
PlanRow::PlanRow(WordPlanWidget::Plan plan, int position, const WordPlanWidget::Args& args, QWidget* parent)
    : QWidget(parent), _plan(std::move(plan)), _position(position) {
    setObjectName(QStringLiteral("planRow"));
    setFixedHeight(kPlanRow.height.px());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kPlanRow.paddingX.px(), 0, kPlanRow.paddingX.px(), 0);
    row->setSpacing(kRowPartGap.px());
    row->addWidget(word_tab_parts::text(orEmpty(_plan->no), kText, kTextSize, this));
    row->addWidget(word_tab_parts::text(orEmpty(_plan->day), kText, kTextSize, this));
    auto* name = new ElidedLabel(orEmpty(_plan->name), this);
    name->setObjectName(QStringLiteral("planName"));
    StyleRes::make(kText, kTextSize.value, AppFonts::kRegular).applyTo(name);
    row->addWidget(name, 1);

    auto* status = new TapArea(this);
    status->setObjectName(QStringLiteral("planStatus"));
    status->setCursor(Qt::PointingHandCursor);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(kLinkIconGap.px());
    // Icon and label start blank; the refresh at the end of the constructor fills both in.
    _statusIcon = new AssetImage(QString(), kStatusIcon.value, 0, status);
    _statusIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    statusRow->addWidget(_statusIcon);
    _statusLabel = word_tab_parts::text(QString(), kGrey, kTextSize, status);
    _statusLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    statusRow->addWidget(_statusLabel);
    const auto onStatus = args.onStatus;
    // Reports the status as it is at the moment of the tap, with 0 for a missing one. The row does
    // not change it: it shows a new status after the next refresh.
    status->onTap = [this, onStatus] {
        if (onStatus) onStatus(_position, int(_plan->status.value_or(0)));
    };
    _statusTap = status;
    row->addWidget(status);
    // The layout already puts its own spacing between the two neighbours, so just the difference
    // is added: for gaps of 30 and 12 that is 18, and 18 + 12 gives the 30 wanted.
    row->addSpacing(kStatusLinkGap.px() - kRowPartGap.px());
    const auto onDownload = args.onDownload;
    _download = word_tab_parts::link(kDownload, kBlue, kTextSize, [this, onDownload] {
        if (onDownload) onDownload(_position);
    }, this);
    _download->setObjectName(QStringLiteral("planDownload"));
    row->addWidget(_download);
    // Has to follow the creation of the icon and the label, which refresh uses unchecked.
    refresh();
}

QString PlanRow::statusText() const { return _statusLabel->text(); }

void PlanRow::refresh() {
    // Just 1 counts as done; a missing status compares unequal and shows as not done.
    const bool done = _plan->status == 1;
    _statusIcon->setAsset(done ? QStringLiteral("assets/images/plan_done.png")
                               : QStringLiteral("assets/images/plan_undone.png"));
    _statusLabel->setText(done ? kDone : kNotDone);
    // Changes the colour through the label's own palette, so its other colours are kept.
    QPalette palette = _statusLabel->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(done ? kGreen : kGrey));
    _statusLabel->setPalette(palette);
    update();
}

void PlanRow::enterEvent(QEnterEvent*) {
    _hovered = true;
    update();
}

void PlanRow::leaveEvent(QEvent*) {
    _hovered = false;
    update();
}

void PlanRow::paintEvent(QPaintEvent*) {
    // Without the pointer over it the row paints nothing and the ground behind shows through.
    if (!_hovered) return;
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(kHoverGround));
}
