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
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(su::wi(kPaddingX), su::hi(kPlanTop), su::wi(kPaddingX), su::hi(kPlanBottom));
    column->setSpacing(su::hi(kPlanGap));
    auto* title = new QLabel(kPlanTitle, this);
    StyleRes::make(AppColors::kMainText, kPlanTitleSize, AppFonts::kBold).applyTo(title);
    column->addWidget(title);

    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    const QStringList texts{QStringLiteral("共"), QString(), QStringLiteral("词,需要学习"), QString(),
                            QStringLiteral("次,每次学习"), QString(), QStringLiteral("词")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* part = new QLabel(texts[i], this);
        const bool number = i % 2 == 1;
        if (number) {
            StyleRes::make(kNumberColor, kSummaryNumberSize, AppFonts::kMedium).applyTo(part);
            _numbers.append(part);
        } else {
            StyleRes::make(AppColors::kMainText, kSummarySize, AppFonts::kRegular).applyTo(part);
        }
        _parts.append(part);
        line->addWidget(part, 0, Qt::AlignBaseline);
    }
    line->addStretch(1);
    column->addLayout(line);
    setNumbers(0, 0, 0);
}

void WordPlanSummary::setNumbers(qint64 totalWords, int studyDays, qint64 wordsPerStudyDay) {
    _numbers[0]->setText(QString::number(totalWords));
    _numbers[1]->setText(QString::number(studyDays));
    _numbers[2]->setText(QString::number(wordsPerStudyDay));
}

QString WordPlanSummary::text() const {
    QString out;
    for (const QLabel* part : _parts) out += part->text();
    return out;
}
