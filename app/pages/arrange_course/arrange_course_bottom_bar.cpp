#include "pages/arrange_course/arrange_course_bottom_bar.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/pagination.h"
#include "common/widget/tap_area.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/arrange_course/arrange_course_style.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace ArrangeCourseStyle;

ArrangeCourseBottomBar::ArrangeCourseBottomBar(ArrangeCourseController* controller, std::function<void()> onBatch,
                                               QWidget* parent)
    : QWidget(parent), _controller(controller), _onBatch(std::move(onBatch)) {
    setObjectName(QStringLiteral("ArrangeCourseBottomBar"));
    setFixedHeight(su::hi(kBottomHeight));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* label = new QLabel(QStringLiteral("已选中 "), this);
    StyleRes::make(kHintColor, kRowTextSize, AppFonts::kRegular).applyTo(label);
    row->addWidget(label);
    _count = new QLabel(this);
    _count->setObjectName(QStringLiteral("selectedCount"));
    StyleRes::make(kTextColor, kRowTextSize, AppFonts::kRegular).applyTo(_count);
    row->addWidget(_count);
    row->addSpacing(su::wi(kBatchButtonGap));

    _batch = new TapArea(this);
    _batch->setObjectName(QStringLiteral("batchButton"));
    _batch->setFixedSize(su::wi(kBatchButtonWidth), su::hi(kBatchButtonHeight));
    auto* batchLayout = new QHBoxLayout(_batch);
    batchLayout->setContentsMargins(0, 0, 0, 0);
    _batchLabel = new QLabel(_batch);
    _batchLabel->setAlignment(Qt::AlignCenter);
    _batchLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    batchLayout->addWidget(_batchLabel);
    _batch->onTap = [this] {
        if (batchEnabled() && _onBatch) _onBatch();
    };
    row->addWidget(_batch);

    // The page bar sits centred in the rest of the line.
    row->addStretch(1);
    _pagination = new Pagination({}, this);
    row->addWidget(_pagination);
    row->addStretch(1);
    redraw();
}

bool ArrangeCourseBottomBar::batchEnabled() const { return _controller && _controller->isBatchScheduleEnabled(); }

QString ArrangeCourseBottomBar::batchText() const { return _batchLabel->text(); }

QString ArrangeCourseBottomBar::countText() const { return _count->text(); }

void ArrangeCourseBottomBar::redraw() {
    if (!_controller) return;
    _count->setText(QStringLiteral(" %1 个").arg(_controller->selectedCount()));
    const bool on = batchEnabled();
    _batchLabel->setText(_controller->batchScheduleButtonText());
    StyleRes::make(on ? kBatchOnText : kBatchOffText, kButtonTextSize, AppFonts::kMedium).applyTo(_batchLabel);
    _batch->setFill(QColor::fromRgba(on ? kBatchOn : kBatchOff), [] { return su::r(kButtonRadius); });
    _batch->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);

    const bool hasRows = !_controller->scheduleList.isEmpty();
    _pagination->setVisible(hasRows);
    if (!hasRows) return;
    const auto& data = _controller->scheduleData;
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
