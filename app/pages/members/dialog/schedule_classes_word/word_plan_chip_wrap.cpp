/*
 * Places chips of equal size in lines by hand, without a layout. perLine() is the one source of
 * the line breaks: the height asked of the parent and the positions given to the chips both rest
 * on it, so the two agree for the same width.
 */
#include "pages/members/dialog/schedule_classes_word/word_plan_chip_wrap.h"

#include "common/screen_util.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_style.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_chip.h"

using namespace ScheduleWordStyle;

WordPlanChipWrap::WordPlanChipWrap(design::W chipWidth, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), _chipWidth(chipWidth), _onTap(std::move(onTap)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask heightForWidth(), and further lines would
    // get no room of their own.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &WordPlanChipWrap::applySizes);
}

// The chips are placed from the screen units whenever they are laid out.
void WordPlanChipWrap::applySizes() {
    updateGeometry();
    place();
}

void WordPlanChipWrap::setChips(const QList<Chip>& chips) {
    if (chips.size() != _chips.size()) {
        // A chip may be the one whose tap led here: it goes once its tap is over.
        for (WordPlanChip* chip : _chips) {
            chip->hide();
            chip->deleteLater();
        }
        _chips.clear();
        for (int i = 0; i < chips.size(); ++i) {
            auto* chip = new WordPlanChip(_chipWidth, this);
            // The position is fixed when the chip is made. That stays right because a different
            // count builds all chips anew, and an equal count keeps their order.
            chip->onTap = [this, i] {
                if (_onTap) _onTap(i);
            };
            _chips.append(chip);
        }
        // The number of chips decides the number of lines, so the parent has to ask for the height
        // again.
        updateGeometry();
    }
    for (int i = 0; i < chips.size(); ++i) _chips[i]->setLook(chips[i].text, chips[i].on);
    place();
    // Qt leaves a child hidden when it is added to a parent that is already visible.
    for (WordPlanChip* chip : _chips) chip->show();
}

int WordPlanChipWrap::perLine(int width) const {
    const int chip = _chipWidth.px();
    const int gap = kChip.spacingX.px();
    // One gap is added to the width because the last chip in a line has none after it. Chips of 72
    // with gaps of 4 need 528 for seven: (528 + 4) / 76 = 7, while 527 gives 6. At least 1 keeps
    // the divisions by this value valid.
    return qMax(1, (width + gap) / (chip + gap));
}

int WordPlanChipWrap::heightForWidth(int width) const {
    if (_chips.isEmpty()) return 0;
    // Rounds up: 7 chips at 3 per line give (7 + 2) / 3 = 3 lines, which at 36 high and 10 apart
    // take 128.
    const int lines = int((_chips.size() + perLine(width) - 1) / perLine(width));
    return lines * kChip.height.px() + (lines - 1) * kChip.spacingY.px();
}

QSize WordPlanChipWrap::sizeHint() const {
    const int chip = _chipWidth.px();
    return QSize(chip, heightForWidth(chip));
}

QSize WordPlanChipWrap::minimumSizeHint() const { return QSize(_chipWidth.px(), 0); }

void WordPlanChipWrap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void WordPlanChipWrap::place() {
    const int per = perLine(width());
    const int chipWidth = _chipWidth.px();
    const int chipHeight = kChip.height.px();
    for (int i = 0; i < _chips.size(); ++i) {
        const int column = i % per;
        const int line = i / per;
        _chips[i]->setGeometry(column * (chipWidth + kChip.spacingX.px()),
                               line * (chipHeight + kChip.spacingY.px()), chipWidth, chipHeight);
    }
}
