#pragma once
// The names the word tab gives the files it saves. These are display names:
// the download makes a safe local name of each (tools/file_names.h).

#include "data/model/applied_classes_word_model.h"
#include "data/model/train_list_model.h"

#include <QString>

namespace word_file_names {
// member name + day + "第" + no + "份Brellin学案.pdf"
QString studyPlan(const QString& memberName, const model::applied_classes_word_model::Plan& plan);
// package name, two blanks, group name, two blanks, "第" + number + "份.pdf"
QString exerciseSet(const QString& packageName, const QString& groupName, int number);
// The training's number: its "no" without one leading "0".
QString trainingNumber(const std::optional<QString>& no);
// type 1 the exercise, 2 the answer sheet ("-答案解析")
QString training(const QString& memberName, const model::train_list_model::Train& train, int type);
QString stageTestPicture(const QString& memberName);
}
