// The special-training form of the word tab's controller: its options, the
// junior or senior question types by grade, and the submit with its checks.

#include "core/base/network/agent.h"
#include "core/base/utils/debug_line.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_controller.h"
#include "pages/members/dialog/information/member_records_load.h"
#include "pages/members/provider/member_dialog_manager.h"

#include <QPointer>

using namespace model::train_filter_model;

namespace {
constexpr int kCustomSteps = 10;
constexpr int kCustomStep = 100;

// The flags change behind the items' pointers, which leaves the list itself untouched, so
// refresh() has to be called explicitly.
template <class T>
void clearSelection(ObservableList<T>& list) {
    for (const T& item : list)
        if (item) item->isSelect = false;
    list.refresh();
}

// Drops null entries and turns a missing list into an empty one, so code that reads the resulting
// lists can dereference their items without a check.
template <class T>
QList<T> itemsOf(const std::optional<QList<T>>& list) {
    QList<T> out;
    if (!list) return out;
    for (const T& item : *list)
        if (item) out.append(item);
    return out;
}
}

// Works in two steps: the form is emptied and the custom levels are built at once, then the reply
// fills in the rest. With an error outcome or a reply that does not parse, the handler returns
// before it touches any field, so that reply adds no grades, levels or question types, and
// addTrainSubmit() refuses for want of a grade while the list is empty.
void AppliedClassesWordController::getTrainFilterData() {
    grades.clear();
    difficulties.clear();
    juniorTypes.clear();
    seniorTypes.clear();
    copies = 1;
    QList<Grade> custom;
    // Gives 100, 200 and so on up to 1000; the id carries the number that is later sent as
    // ability, so i = 3 makes id 300 with the name "300".
    for (int i = 1; i <= kCustomSteps; ++i) {
        const int value = i * kCustomStep;
        custom.append(std::make_shared<model::train_filter_model::Grade>(
            model::train_filter_model::Grade{.id = value, .name = QString::number(value), .option = 0}));
    }
    customLevels.assign(custom);
    customIndex = -1;

    const qint64 id = member && member->id ? *member->id : 0;
    QPointer<AppliedClassesWordController> self(this);
    member_records::sendLogged(_loadFilter, Json{{"member_id", id}}, [self](const Json& outcome) {
        // The reply can arrive after the controller is gone, hence the guarded pointer is tested
        // before anything else.
        if (!self || isErrorOutcome(outcome)) return;
        TrainFilterInfo info;
        try {
            info = TrainFilterInfo::fromJson(outcome);
        } catch (const std::exception&) {
            return;
        }
        self->vocabularyText = info.ability ? QString::number(*info.ability) : QStringLiteral("--");

        const QList<Grade> gradeList = itemsOf(info.grade);
        self->grades.assign(gradeList);
        if (!gradeList.isEmpty()) {
            // The order matters: judgeGradeType() looks up gradeIndex in grades, so both must be
            // set first. The type lists are filled further down with all flags off, so what this
            // call settles is questionTypeKind.
            self->gradeIndex = int(preselectedGrade(gradeList));
            self->judgeGradeType();
        }

        const QList<Difficulty> levels = itemsOf(info.difficulty);
        for (qsizetype i = 0; i < levels.size(); ++i) {
            const bool normal = levels[i]->name == kNormalLevel;
            // The flag on the item and difficultyIndex describe the same choice and are set
            // together; chosenLevel() reads only the index.
            levels[i]->isSelect = normal;
            if (normal) self->difficultyIndex = int(i);
        }
        self->difficulties.assign(levels);

        QList<QuestionType> junior = itemsOf(info.tixingJunior);
        for (const QuestionType& type : junior) type->isSelect = false;
        self->juniorTypes.assign(junior);
        QList<QuestionType> senior = itemsOf(info.tixingSenior);
        for (const QuestionType& type : senior) type->isSelect = false;
        self->seniorTypes.assign(senior);
    });
}

// Grades with an id from kFirstSeniorGrade up use the senior types; lower ids, a missing id and an
// index outside the list fall to the junior ones. The list cleared is the one not in use, so
// choices survive a move between two grades of the same kind but are gone after a switch to the
// other kind and back.
void AppliedClassesWordController::judgeGradeType() {
    const int index = gradeIndex();
    const Grade grade = index >= 0 && index < grades.size() ? grades.at(index) : Grade();
    if (grade && grade->id.value_or(0) >= kFirstSeniorGrade) {
        questionTypeKind = 1;
        setDefaultQuestionTypeList();
    } else {
        questionTypeKind = 0;
        setDefaultQuestionTypeSeniorList();
    }
}

void AppliedClassesWordController::setDefaultQuestionTypeList() { clearSelection(juniorTypes); }
void AppliedClassesWordController::setDefaultQuestionTypeSeniorList() { clearSelection(seniorTypes); }

// Null when the index lies outside the list, for instance while the list is still empty; callers
// must test the result.
AppliedClassesWordController::Difficulty AppliedClassesWordController::chosenLevel() const {
    const int index = difficultyIndex();
    return index >= 0 && index < difficulties.size() ? difficulties.at(index) : Difficulty();
}

const ObservableList<AppliedClassesWordController::QuestionType>& AppliedClassesWordController::typesInUse() const {
    return questionTypeKind() != 0 ? seniorTypes : juniorTypes;
}

// Checks run in the order grade, level, custom value, question types, and the first that fails
// shows its toast and ends the call. Neither handler runs in that case; they answer only for a
// request that was sent.
void AppliedClassesWordController::addTrainSubmit(ReplyHandlers<> handlers) {
    const auto refuse = [this](const char* text) { showToast(false, QString::fromUtf8(text)); };
    const int grade = gradeIndex();
    if (grade < 0 || grade >= grades.size()) return refuse("请选择年级");
    const Difficulty level = chosenLevel();
    if (!level) return refuse("请选择词汇力");
    qint64 ability = 0;
    // The level is told by its name; its label may carry a description.
    if (level->name == kCustomLevel) {
        // The custom level takes its ability from the separate custom list: index 4 there means
        // 500. Any other level brings its own, or 0 if it has none.
        const int custom = customIndex();
        if (custom < 0 || custom >= customLevels.size()) return refuse("请选择自定义选项");
        ability = customLevels.at(custom)->id.value_or(0);
    } else {
        ability = level->ability.value_or(0);
    }
    Json ids = Json::array();
    // Only the list that fits the grade is read, so flags in the other one cannot reach the
    // request.
    for (const QuestionType& type : typesInUse())
        if (type && type->isSelect.value_or(false)) ids.push_back(type->id.value_or(0));
    if (ids.empty()) return refuse("请选择题型");

    const Json param{{"member_id", member && member->id ? *member->id : 0},
                     {"question_ids", ids.dump()},
                     {"ability", ability},
                     {"grade_id", grades.at(grade)->id.value_or(0)},
                     {"amount", copies()}};
    // Sent for the dialog's opening, which outlives the dialog, the tab
    // and this controller (until its page area goes).
    const QObject* context = handlers.context;
    agent().call(QStringLiteral("memberEnrollTrainAdd"), param, context,
                 [param, handlers = std::move(handlers)](const QString&, const Json& outcome) {
                     debugLine(QStringLiteral("接口数据："), outcome);
                     debugLine(QStringLiteral("请求数据："), param);
                     if (isErrorOutcome(outcome)) {
                         // A missing, empty or non-text errmsg falls back to the general message,
                         // so fail() does not get an empty text.
                         const Json text = outcome.value("errmsg", Json());
                         const QString message = text.is_string() && !text.get<std::string>().empty()
                                                     ? QString::fromStdString(text.get<std::string>())
                                                     : QStringLiteral("提交数据错误");
                         handlers.fail(message);
                         return;
                     }
                     handlers.succeed();
                 });
}
