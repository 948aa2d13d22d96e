#pragma once
// The state of the word-plan editing dialog: the plan package, what
// "memberWordPlanGet" says of its plan (stage and version, period, the
// textbooks it holds and those that may be added, the study weekdays), and
// the counts the summary line shows. Only the textbooks added, the end date
// and the weekdays can change; confirming sends "memberWordPlanUpdate".

#include "core/base/json.h"
#include "core/base/network/reply_handlers.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/applied_classes_word_model.h"
#include "data/model/word_model.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

class EditScheduleClassesWordController : public Controller {
    Q_OBJECT
public:
    using WordModel = model::word_model::WordModel;
    using Package = model::Ptr<model::applied_classes_word_model::Packages>;
    using Handlers = ReplyHandlers<>;

    static inline const QString kNoEndDate = QStringLiteral("请选择结束时间");

    explicit EditScheduleClassesWordController(QObject* parent = nullptr);
    // The dates start at today until the plan says otherwise.
    void onInit() override;

    Package wordDataModel;
    const QStringList weekNames;
    // Monday first; empty until a plan with seven weekday flags arrived.
    ObservableList<WordModel> weekModelList;
    // The plan's "week_days", Monday first.
    Observable<QList<int>> weekDayFlags;
    // The plan's "package": its "stage" and "name".
    Observable<Json> packageInfo{Json::object()};
    Observable<QString> startText;
    Observable<QString> endText;
    Observable<QString> categoryNames;
    // The textbooks that may be added.
    ObservableList<WordModel> categories;
    Observable<std::optional<QDate>> startDate;
    Observable<std::optional<QDate>> endDate;
    // The words the plan holds already.
    qint64 baseTotal = 0;
    Observable<qint64> totalWords{0};
    Observable<int> studyDays{0};
    Observable<qint64> wordsPerStudyDay{0};

    void initData(Package package);
    void getScheduleClasses();
    void getTotalWords();
    void countWeekDays();

    // The dialog's input.
    void toggleTextbook(int index);
    void toggleWeekday(int index);
    void chooseEndDate(QDate day);

    // The message that stops the confirm, or none. Nothing is sent either
    // way while no weekdays were loaded. A sent request's reply calls
    // `onError` with the service's text or `onSuccess`, unless the
    // controller is gone by then.
    std::optional<QString> wordUpdate(Handlers handlers);

    // The "stage" or "name" of the package info; empty when not loaded.
    QString packageText(const char* key) const;

    // Replies that arrive once the registry let the controller go change nothing.
    void onClose() override { _closed = true; }

private:
    bool live() const { return !_closed; }
    bool _closed = false;
    void onPlanReply(const Json& param, const Json& outcome);
};
