#pragma once
// The word-learning tab's state: the member's word enrolments with their
// plan packages, study plans and exercise sets, the member's special
// trainings, and the form that generates new trainings. It makes every
// service call of the tab and downloads study plans, exercise sets,
// trainings and the stage-test picture into a folder the user picks.
//
// The tab and the training dialog opened from it share one instance: the
// tab puts it into the registry in shares and the dialog takes a share, so
// the form goes on working after the tab has gone.

#include "common/widget/overlay_slot.h"
#include "core/base/network/reply_handlers.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/applied_classes_word_model.h"
#include "data/model/members.h"
#include "data/model/train_filter_model.h"
#include "data/model/train_list_model.h"

#include <QCoroFwd>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <limits>
#include <optional>

class Opening;
class LatestCall;
class PlanStatusQueue;
class QWidget;

class AppliedClassesWordController : public Controller {
    Q_OBJECT
public:
    using Member = model::Ptr<model::members::Members>;
    using Enrolment = model::Ptr<model::applied_classes_word_model::MemberEnrollWordData>;
    using Package = model::Ptr<model::applied_classes_word_model::Packages>;
    using Plan = model::Ptr<model::applied_classes_word_model::Plan>;
    using Train = model::Ptr<model::train_list_model::Train>;
    using Grade = model::Ptr<model::train_filter_model::Grade>;
    using Difficulty = model::Ptr<model::train_filter_model::Difficulty>;
    using QuestionType = model::Ptr<model::train_filter_model::QuestionType>;
    // The chosen folder, or none when the user cancels.
    using FolderPicker = std::function<std::optional<QString>(QWidget* parent)>;

    // A package's study-plan list jumps to its end when it is shown next.
    static constexpr int kPlanScrollToEnd = std::numeric_limits<int>::max();
    // Grades of this id and above take the senior question types.
    static constexpr qint64 kFirstSeniorGrade = 30;
    static inline const QString kCustomLevel = QStringLiteral("自定义");
    static inline const QString kNormalLevel = QStringLiteral("正常");

    explicit AppliedClassesWordController(QObject* parent = nullptr);
    ~AppliedClassesWordController() override;

    Member member;
    ObservableList<Enrolment> enrolments;
    ObservableList<Train> trainings;

    // The training form.
    ObservableList<Grade> grades;
    ObservableList<Difficulty> difficulties;
    ObservableList<Grade> customLevels;  // 100, 200, ... 1000
    ObservableList<QuestionType> juniorTypes;
    ObservableList<QuestionType> seniorTypes;
    Observable<int> questionTypeKind{0};  // 0 = junior list, 1 = senior list
    Observable<int> gradeIndex{-1};
    Observable<int> difficultyIndex{-1};
    Observable<int> customIndex{-1};
    Observable<int> copies{1};
    Observable<QString> vocabularyText;

    // Where toasts without a context of their own show: the page area the
    // information dialog (and later the training dialog) was opened over.
    void setPageArea(QWidget* area) { _pageArea = area; }
    QWidget* pageArea() const { return _pageArea; }

    void initMem(Member shown);
    // The package is taken by value: the reload drops the list it came from.
    void getData(bool isGenerate = false, Package selectPackage = {});
    void refreshData(Package package, bool isGenerate = false);

    // The outer list's offset, as the tab reports it; recorded from `initMem` on.
    void recordOffset(double offset);
    double recordedOffset() const { return _recordedOffset; }
    // The offset to restore once the reloaded list shows; disarms the restore.
    std::optional<double> takeRestore();
    bool restoreArmed() const { return _restoreArmed; }

    // "生成学案", sent for the tab over `context` while it shows: then the
    // tab reloads with its toast; once it went, the toast is told over the
    // page or the window where the user now is.
    void getLearnPlan(QWidget* context, const Package& package);
    // "阶段测试": the stage test of `package` over `context` (the tab), when
    // the check answers while the tab still shows.
    void checkLearnPlanTest(QWidget* context, const Package& package);
    void toShowLearnPlanTestDialog(QWidget* context, const Package& package, int isDone, const QString& codeUrl);
    // The plan's "status" is already `status` in memory; `previous` is what
    // it showed before the tap. Changes go out one after another; a refused
    // or lost one is set back to `previous`, and told: over the tab while
    // `context` (the tab) shows, over the page area once it went.
    void modifyLearnPlanStatus(const Package& package, const Plan& plan, int status, int previous,
                               QWidget* context);

    void getTrainList();
    void getTrainFilterData();
    void judgeGradeType();
    void setDefaultQuestionTypeList();
    void setDefaultQuestionTypeSeniorList();
    // The form's check or the service's refusal goes to `onError`.
    void addTrainSubmit(ReplyHandlers<> handlers);
    // The chosen difficulty level, or none.
    Difficulty chosenLevel() const;
    // The question types of the list in use.
    const ObservableList<QuestionType>& typesInUse() const;

    // `index` is the training's position when tapped; the training itself
    // is kept, so a reload meanwhile does not change what is fetched. The
    // folder chooser opens only while `context` (the tab) still shows.
    void getTrainDownloadUrl(int index, int type, QWidget* context);
    void processPickDirectory(const QStringList& urls, const QStringList& names);
    QCoro::Task<void> downloadStart(QStringList urls, QStringList names, QString folder);
    static bool openWindowsDisk(const QString& folder);

    // The folder dialog of every word tab; tests put a fake in.
    static void setFolderPicker(FolderPicker picker);

    void onClose() override;

Q_SIGNALS:
    // Shown again in place: a plan's status came back after a refusal.
    void planStatusUndone();

private:
    void selectPackages(bool isGenerate, const Package& selectPackage);
    void showToast(bool success, const QString& text);
    void downloadTraining(const Train& train, int type, const QString& url);

    QPointer<QWidget> _pageArea;
    // The stage test of each plan, by the plan's id, while it shows. A
    // reload leaves them: each closes by its own opening.
    QMap<QString, QPointer<Opening>> _stageTests;
    bool _recordingOffset = false;
    double _recordedOffset = 0;
    bool _restoreArmed = false;
    LatestCall* _loadEnrolments;
    LatestCall* _loadTrainings;
    LatestCall* _loadFilter;
    PlanStatusQueue* _statusQueue;
};
