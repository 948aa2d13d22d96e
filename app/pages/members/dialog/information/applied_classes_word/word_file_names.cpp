/*
 * Builds each name by plain concatenation, with a missing optional part read as empty text, so a
 * record without a day still gets a name.
 */
#include "pages/members/dialog/information/applied_classes_word/word_file_names.h"

namespace word_file_names {
namespace {
QString orEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }
}

QString studyPlan(const QString& memberName, const model::applied_classes_word_model::Plan& plan) {
    return memberName + orEmpty(plan.day) + QStringLiteral("第") + orEmpty(plan.no) + QStringLiteral("份Brellin学案.pdf");
}

QString exerciseSet(const QString& packageName, const QString& groupName, int number) {
    return packageName + QStringLiteral("  ") + groupName + QStringLiteral("  第") + QString::number(number) +
           QStringLiteral("份.pdf");
}

// Only one zero goes: "012" gives "12", "0012" gives "012", and a lone "0" gives an empty text, as
// does a missing number.
QString trainingNumber(const std::optional<QString>& no) {
    if (!no) return {};
    return no->startsWith(QLatin1Char('0')) ? no->mid(1) : *no;
}

// Any type other than 2 gets the plain name without the answer suffix.
QString training(const QString& memberName, const model::train_list_model::Train& train, int type) {
    return memberName + QStringLiteral("  第") + trainingNumber(train.no) + QStringLiteral("份专项训练 ") +
           orEmpty(train.typeName) + (type == 2 ? QStringLiteral("-答案解析") : QString()) + QStringLiteral(".pdf");
}

QString stageTestPicture(const QString& memberName) {
    return QStringLiteral("@") + memberName + QStringLiteral(" 阶段测试.jpg");
}
}
