#pragma once
// The state of the word-plan editing dialog: the plan package, what
// "memberWordPlanGet" says of its plan (stage and version, period, the
// textbooks it holds and those that may be added, the study weekdays), and
// the counts the summary line shows. Only the textbooks added, the end date
// and the weekdays can change; confirming sends "memberWordPlanUpdate".

#include "data/model/applied_classes_word_model.h"
#include "pages/members/dialog/schedule_classes_word/word_plan_form_controller.h"

class LatestCall;

class EditScheduleClassesWordController : public WordPlanFormController {
    Q_OBJECT
public:
    using Package = model::Ptr<model::applied_classes_word_model::Packages>;

    explicit EditScheduleClassesWordController(QObject* parent = nullptr);
    // The dates start at today until the plan says otherwise.
    void onInit() override;

    Package wordDataModel;
    // `weekModelList` stays empty until a plan with seven weekday flags arrived.
    // The plan's "week_days", Monday first.
    Observable<QList<int>> weekDayFlags;
    // The plan's "package": its "stage" and "name".
    Observable<Json> packageInfo{Json::object()};
    Observable<QString> startText;
    Observable<QString> endText;
    Observable<QString> categoryNames;
    // The textbooks that may be added.
    ObservableList<WordModel> categories;
    // The words the plan holds already.
    qint64 baseTotal = 0;

    void initData(Package package);
    void getScheduleClasses();
    void getTotalWords();

    // The dialog's input.
    void toggleTextbook(int index);
    void chooseEndDate(QDate day);

    // The message that stops the confirm, or none. Nothing is sent either
    // way while no weekdays were loaded. A sent request's reply calls
    // `onError` with the service's text or `onSuccess`, unless the
    // controller is gone by then.
    std::optional<QString> wordUpdate(Handlers handlers);

    // The "stage" or "name" of the package info; empty when not loaded.
    QString packageText(const char* key) const;

private:
    void onPlanReply(const Json& param, const Json& outcome);

    // Waits for a plan load of a dialog closed a moment ago.
    LatestCall* _planCall;
};
