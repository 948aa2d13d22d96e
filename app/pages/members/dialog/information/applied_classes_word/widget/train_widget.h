#pragma once
// The member's special trainings in the tab's right-hand card: one row each
// with its number, date, question types, stage and the links "练习" and, when
// there is an answer sheet, "答案"; the empty view without trainings; and the
// button "生成练习". It redraws when the list changes and reports taps.

#include "core/state/observable_list.h"
#include "data/model/train_list_model.h"

#include <QWidget>
#include <functional>

class QScrollArea;
class QVBoxLayout;
class ButtonSubmit;

class TrainWidget : public QWidget {
    Q_OBJECT
public:
    using Train = model::Ptr<model::train_list_model::Train>;
    static inline const QString kExercise = QStringLiteral("练习");
    static inline const QString kAnswer = QStringLiteral("答案");
    static inline const QString kGenerate = QStringLiteral("生成练习");

    struct Args {
        const ObservableList<Train>* trainings = nullptr;
        std::function<void(int)> onExercise;  // position
        std::function<void(int)> onAnswer;    // position
        std::function<void()> onGenerate;
    };
    explicit TrainWidget(Args args, QWidget* parent = nullptr);

    QList<QWidget*> rows() const { return _rows; }
    ButtonSubmit* generateButton() const { return _generate; }

private:
    void applySizes();
    void redraw();
    QWidget* buildRow(int position, const Train& train, QWidget* parent);

    Args _args;
    QScrollArea* _scroll = nullptr;
    QWidget* _body = nullptr;
    QVBoxLayout* _list = nullptr;
    QList<QWidget*> _rows;
    QWidget* _empty = nullptr;
    ButtonSubmit* _generate = nullptr;
};
