#pragma once
// The state of the word-plan scheduling dialog: the word enrolment being
// planned, the stage, version and textbook choices of the filter reply, the
// period and the study weekdays, and the counts the summary line shows
// (total words, study days, words per study day). Confirming checks the
// form and sends "memberWordPlanAdd".

#include "data/model/applied_classes_word_model.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_form_controller.h"

class LatestCall;

class ScheduleClassesWordController : public WordPlanFormController {
    Q_OBJECT
public:
    using Enrolment = model::Ptr<model::applied_classes_word_model::MemberEnrollWordData>;

    static inline const QString kNoTextbook = QStringLiteral("请选择教材");
    static inline const QString kNoWeekday = QStringLiteral("请选择周学习天数");

    explicit ScheduleClassesWordController(QObject* parent = nullptr);

    Enrolment wordDataModel;
    // The filter reply's "package" (stage name to its versions) and
    // "category" (version id as decimal text to its textbooks).
    Json packageMap = Json::object();
    Json categoryMap = Json::object();
    ObservableList<WordModel> stages;
    ObservableList<WordModel> versions;
    ObservableList<WordModel> textbooks;
    Observable<int> stageIndex{-1};
    Observable<int> versionIndex{-1};

    // Resets the form for the enrolment and loads the filter.
    void initData(Enrolment enrolment);
    void scheduleFilter();
    void getSecondData();
    void getCategoryData();
    void clearWordData();
    void getTotalWords();
    bool isSelectWeekFuc() const;
    static QString obtainDateText(std::optional<QDate> date);

    // The dialog's input.
    void chooseStage(int index);
    void chooseVersion(int index);
    void toggleTextbook(int index);
    void chooseStartDate(QDate day);
    void chooseEndDate(QDate day);

    // The message that stops the confirm (nothing is sent), or none: the
    // request is on its way, and its reply calls `onError` with the
    // service's text or `onSuccess`, also after the controller has gone.
    std::optional<QString> submitLesson(Handlers handlers);

    // The name shown for a stage or version: "--" without one.
    static QString optionName(const WordModel& option);

private:
    void onFilterReply(const Json& outcome);

    // Waits for a filter load of a dialog closed a moment ago.
    LatestCall* _filterCall;
};
