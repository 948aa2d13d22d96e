/*
 * Shows the plan's title over a line of seven labels in which fixed words and numbers take turns.
 * The constructor builds the labels once, and setNumbers() afterwards changes only the texts of
 * the number labels. Fonts and margins are set in applySizes(), which runs again whenever
 * ScreenUtil reports a change.
 */
#include "pages/members/dialog/schedule_classes_word/word_plan_summary.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "pages/members/dialog/schedule_classes_word/schedule_classes_word_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace ScheduleWordStyle;

WordPlanSummary::WordPlanSummary(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WordPlanSummary"));
    _column = new QVBoxLayout(this);
    _title = new QLabel(kPlanTitle, this);
    _column->addWidget(_title);

    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    const QStringList texts{QStringLiteral("共"), QString(), QStringLiteral("词,需要学习"), QString(),
                            QStringLiteral("次,每次学习"), QString(), QStringLiteral("词")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* part = new QLabel(texts[i], this);
        part->setTextFormat(Qt::PlainText);
        // Positions 1, 3 and 5 hold the empty texts, so exactly three labels land in _numbers;
        // they are in _parts too, which keeps the whole line in reading order.
        if (i % 2 == 1) _numbers.append(part);
        _parts.append(part);
        // Words and numbers have their own font sizes, so they are aligned on the baseline.
        line->addWidget(part, 0, Qt::AlignBaseline);
    }
    line->addStretch(1);
    _column->addLayout(line);
    setNumbers(0, 0, 0);
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &WordPlanSummary::applySizes);
}

void WordPlanSummary::applySizes() {
    _column->setContentsMargins(kPaddingX.px(), kPlan.top.px(), kPaddingX.px(), kPlan.bottom.px());
    _column->setSpacing(kPlan.gap.px());
    StyleRes::make(AppColors::kMainText, kPlan.titleSize.value, AppFonts::kBold).applyTo(_title);
    for (QLabel* part : _parts) {
        const TextStyle style = _numbers.contains(part)
                                    ? StyleRes::make(kPlan.number, kPlan.numberSize.value, AppFonts::kMedium)
                                    : StyleRes::make(AppColors::kMainText, kPlan.summarySize.value, AppFonts::kRegular);
        style.applyTo(part);
    }
}

void WordPlanSummary::setNumbers(qint64 totalWords, int studyDays, qint64 wordsPerStudyDay) {
    // The fixed indexes rely on the three labels the constructor collected, so this may run only
    // after its loop.
    _numbers[0]->setText(QString::number(totalWords));
    _numbers[1]->setText(QString::number(studyDays));
    _numbers[2]->setText(QString::number(wordsPerStudyDay));
}

QString WordPlanSummary::text() const {
    QString out;
    for (const QLabel* part : _parts) out += part->text();
    return out;
}
