/*
 * Lays out the selection count, the batch button and the page bar, and fills them from the
 * controller. The constructor creates the widgets once; applySizes sets what depends on the screen
 * units and ends in redraw, which sets what depends on the controller. The bar listens only to
 * unit changes, so whoever changes the selection or the loaded page must call redraw.
 */
#include "pages/arrange_course/arrange_course_bottom_bar.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/pagination.h"
#include "common/widget/tap_area.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/arrange_course/arrange_course_style.h"
#include "common/widget/table/table_looks.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace ArrangeCourseStyle;

ArrangeCourseBottomBar::ArrangeCourseBottomBar(ArrangeCourseController* controller, std::function<void()> onBatch,
                                               QWidget* parent)
    : QWidget(parent), _controller(controller), _onBatch(std::move(onBatch)) {
    setObjectName(QStringLiteral("ArrangeCourseBottomBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _label = new QLabel(QStringLiteral("已选中 "), this);
    row->addWidget(_label);
    _count = new QLabel(this);
    _count->setObjectName(QStringLiteral("selectedCount"));
    row->addWidget(_count);
    _gap = new QWidget(this);
    row->addWidget(_gap);

    _batch = new TapArea(this);
    _batch->setObjectName(QStringLiteral("batchButton"));
    auto* batchLayout = new QHBoxLayout(_batch);
    batchLayout->setContentsMargins(0, 0, 0, 0);
    _batchLabel = new QLabel(_batch);
    _batchLabel->setAlignment(Qt::AlignCenter);
    // The label fills the button, so mouse events have to pass through it to reach the tap area.
    _batchLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    batchLayout->addWidget(_batchLabel);
    _batch->onTap = [this] {
        // The rule is asked again at the moment of the tap, so a button drawn earlier as live does
        // not start a batch that is no longer allowed.
        if (batchEnabled() && _onBatch) _onBatch();
    };
    row->addWidget(_batch);

    // The page bar sits centred in the rest of the line.
    row->addStretch(1);
    _pagination = new Pagination({}, this);
    row->addWidget(_pagination);
    row->addStretch(1);
    // Runs after all child widgets exist, because it and the redraw it calls use every one of
    // them.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &ArrangeCourseBottomBar::applySizes);
}

void ArrangeCourseBottomBar::applySizes() {
    setFixedHeight(kBottomHeight.px());
    StyleRes::make(kHintColor, TableLooks::kRow.text.size.value, AppFonts::kRegular).applyTo(_label);
    StyleRes::make(kTextColor, TableLooks::kRow.text.size.value, AppFonts::kRegular).applyTo(_count);
    _gap->setFixedWidth(kBatchButton.gap.px());
    _batch->setFixedSize(kBatchButton.width.px(), kBatchButton.height.px());
    // The batch label's font depends on the units and its colour on the batch rule, so it is
    // styled in redraw and needs a fresh pass after a unit change.
    redraw();
}

bool ArrangeCourseBottomBar::batchEnabled() const { return _controller && _controller->isBatchScheduleEnabled(); }

// This is the text last drawn, which can lag behind the controller until the next redraw.
QString ArrangeCourseBottomBar::batchText() const { return _batchLabel->text(); }

QString ArrangeCourseBottomBar::countText() const { return _count->text(); }

void ArrangeCourseBottomBar::redraw() {
    // The controller is held by a guarded pointer; once it is gone, the last drawn state stays.
    if (!_controller) return;
    // With three rows selected this reads " 3 个", after the fixed label before it.
    _count->setText(QStringLiteral(" %1 个").arg(_controller->selectedCount()));
    const bool on = batchEnabled();
    _batchLabel->setText(_controller->batchScheduleButtonText());
    StyleRes::make(on ? kBatchButton.onText : kBatchButton.offText, kBatchButton.text.value, AppFonts::kMedium)
        .applyTo(_batchLabel);
    _batch->setFill(QColor::fromRgba(on ? kBatchButton.on : kBatchButton.off),
                    [] { return kBatchButton.radius.scaled(); });
    _batch->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);

    const bool hasRows = !_controller->scheduleList.isEmpty();
    _pagination->setVisible(hasRows);
    // A hidden page bar keeps its earlier arguments; they are replaced on the next redraw with
    // rows.
    if (!hasRows) return;
    const auto& data = _controller->scheduleData;
    // The page bar keeps the callback, which may outlast the controller, so it captures a guarded
    // pointer and a late click does nothing.
    QPointer<ArrangeCourseController> c = _controller;
    _pagination->setArgs({
        .currentPage = _controller->currentPage(),
        .totalPage = data ? int(data->totalPage) : 0,
        .total = data ? int(data->total) : 0,
        .onPageChanged = [c](int page) {
            if (c) c->onPageChanged(page);
        },
        .showCount = 5,
    });
}
