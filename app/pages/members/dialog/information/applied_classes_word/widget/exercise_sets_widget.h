#pragma once
// A package's exercise sets (inner tab "强化练习"): each group's name with
// one row per set ("第n份", name, day, "下载"), groups apart by thin lines.
// A row's ground is tinted while the pointer is over it.

#include "data/model/applied_classes_word_model.h"

#include <QWidget>
#include <functional>

class ExerciseSetsWidget : public QWidget {
    Q_OBJECT
public:
    using Group = model::Ptr<model::applied_classes_word_model::WordsInfo>;
    using Set = model::Ptr<model::applied_classes_word_model::Info>;

    struct Args {
        QList<Group> groups;
        std::function<void(const Group&, int)> onDownload;  // group, position in it
    };
    explicit ExerciseSetsWidget(Args args, QWidget* parent = nullptr);
    QList<QWidget*> rows() const { return _rows; }

private:
    Args _args;
    QList<QWidget*> _rows;
};
