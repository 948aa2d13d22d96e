/*
 * Shows an observable list of trainings as rows, or an empty view in their place, above a line and
 * a generate button that stay in either case. The constructor builds the frame once; redraw then
 * throws the rows away and makes them anew from the list, at the start, when the list reports a
 * change and when the screen scale changes. Taps on the links leave through the callbacks with the
 * training's position in the list.
 */
#include "pages/members/dialog/information/applied_classes_word/widget/train_widget.h"

#include "common/app_fonts.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/tap_area.h"
#include "common/widget/button_submit.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_parts.h"
#include "pages/members/dialog/information/applied_classes_word/word_tab_style.h"
#include "common/widget/elided_label.h"
#include "pages/members/dialog/information/record_scroll.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace WordTabStyle;

namespace {
const QString kEmpty = QStringLiteral("暂无专项训练，快去生成吧~");
QString orEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }
}

TrainWidget::TrainWidget(Args args, QWidget* parent) : QWidget(parent), _args(std::move(args)) {
    setObjectName(QStringLiteral("TrainWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _body = new QWidget;
    _list = new QVBoxLayout(_body);
    // This stretch stays the last item of the list: it pushes the rows to the top, and redraw
    // inserts in front of it.
    _list->addStretch(1);
    _scroll = record_scroll::make(_body, this);
    column->addWidget(_scroll, 1);
    _empty = word_tab_parts::empty(kEmpty, this);
    column->addWidget(_empty, 1);
    column->addWidget(word_tab_parts::line(this));
    _generate = word_tab_parts::actionButton(kGenerate, [this] {
        if (_args.onGenerate) _args.onGenerate();
    });
    _generate->setObjectName(QStringLiteral("generateTrain"));
    column->addWidget(word_tab_parts::actionArea(_generate, this));
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, [this] {
        applySizes();
        // The rows take their gaps as they are made.
        redraw();
    });
    // The list is held by plain pointer and read again on later redraws, so it has to stay alive
    // as long as they can happen. A null list is allowed and gives the empty view.
    if (_args.trainings) _args.trainings->subscribe(this, [this] { redraw(); });
    redraw();
}

void TrainWidget::applySizes() {
    _list->setContentsMargins(kTrainPaddingX.px(), kTrainRowGap.px(), kTrainPaddingX.px(), kTrainRowGap.px());
    _list->setSpacing(kTrainRowGap.px());
}

void TrainWidget::redraw() {
    // Deleting a row also takes it out of the layout, so that the stretch alone is left before the
    // new rows go in.
    qDeleteAll(_rows);
    _rows.clear();
    const bool any = _args.trainings && !_args.trainings->isEmpty();
    _scroll->setVisible(any);
    _empty->setVisible(!any);
    if (!any) return;
    for (int i = 0; i < _args.trainings->size(); ++i) {
        if (!_args.trainings->at(i)) continue;
        QWidget* row = buildRow(i, _args.trainings->at(i), _body);
        // Inserts before the stretch: with nothing but the stretch the count is 1 and the row goes
        // to 0; after two rows it is 3 and the next goes to 2.
        _list->insertWidget(_list->count() - 1, row);
        _rows.append(row);
    }
}

// The training must not be null; redraw skips such entries. They still count in the position, so
// for a null followed by a training the callbacks get 1, the index in the list.
QWidget* TrainWidget::buildRow(int position, const Train& train, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("trainRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(word_tab_parts::text(orEmpty(train->no), kText, kTextSize, row));
    line->addSpacing(kTrainNoGap.px());
    line->addWidget(word_tab_parts::text(orEmpty(train->date), kText, kTextSize, row));
    line->addSpacing(kTrainNoGap.px());
    auto* types = new ElidedLabel(orEmpty(train->typeName), row);
    types->setObjectName(QStringLiteral("typeName"));
    StyleRes::make(kText, kTextSize.value, AppFonts::kRegular).applyTo(types);
    line->addWidget(types, 1);
    line->addSpacing(kTrainPartGap.px());
    line->addWidget(word_tab_parts::text(orEmpty(train->stage), kText, kTextSize, row));
    line->addSpacing(kTrainPartGap.px());
    QWidget* exercise = word_tab_parts::link(kExercise, kBlue, kTextSize, [this, position] {
        if (_args.onExercise) _args.onExercise(position);
    }, row);
    exercise->setObjectName(QStringLiteral("exerciseLink"));
    line->addWidget(exercise);
    // 1 gives the answer link and 0 a blank of the same width, which keeps the columns of both
    // kinds of row aligned. Another value adds neither, and such a row's exercise link stands
    // further right.
    if (train->isAnswer == 1) {
        // The separator and the link together are as wide as the blank below.
        auto* answerPart = new QWidget(row);
        answerPart->setFixedWidth(kAnswerBlank.px());
        auto* part = new QHBoxLayout(answerPart);
        part->setContentsMargins(0, 0, 0, 0);
        // With the equal stretch after the separator, this centres it in the room left of the
        // answer link.
        part->addStretch(1);
        QWidget* separator = word_tab_parts::line(answerPart, true);
        separator->setFixedHeight(kSeparatorHeight.px());
        part->addWidget(separator, 0, Qt::AlignVCenter);
        part->addStretch(1);
        QWidget* answer = word_tab_parts::link(kAnswer, kBlue, kTextSize, [this, position] {
            if (_args.onAnswer) _args.onAnswer(position);
        }, answerPart);
        answer->setObjectName(QStringLiteral("answerLink"));
        part->addWidget(answer);
        line->addWidget(answerPart);
    } else if (train->isAnswer == 0) {
        line->addSpacing(kAnswerBlank.px());
    }
    return row;
}
