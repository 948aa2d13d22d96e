#pragma once
// What the single and the batch scheduling controllers share: the textbook
// versions and terms of the course, the lessons of the chosen pair, the
// choices, the editable rows with their hour count, and the requests behind
// them. The lesson list is asked for through one latest-wins call, so a
// version or term picked while an earlier list is on its way is the one the
// rows end up with. Both lists wait their turn for a name still in flight
// (a dialog closed a moment ago may still wait for them), so a reopened
// dialog still loads.

#include "core/base/json.h"
#include "core/base/network/reply_handlers.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/applied_classes_model.h"
#include "pages/members/dialog/schedule_classes/schedule_rows.h"

#include <QPointer>
#include <QWidget>
#include <QStringList>
#include <functional>

class Opening;
class LatestCall;


class ScheduleRowsController : public Controller {
    Q_OBJECT
public:
    using Enrolment = model::Ptr<model::applied_classes_model::AppliedClassesModel>;
    using Version = model::Ptr<model::schedule_classes_filter_model::ClassesVersions>;
    using Term = model::Ptr<model::schedule_classes_filter_model::ClassesTerms>;
    using Lesson = ScheduleRows::Lesson;
    using Row = ScheduleRows::Row;
    // An error map reaches `onError` with its message.
    using Handlers = ReplyHandlers<>;

    explicit ScheduleRowsController(QObject* parent = nullptr);
    // Fills the hour choices.
    void onInit() override;
    // From here on no reply of a load changes anything; a save's still
    // reaches its sender.
    void onClose() override;

    // The enrolment whose grade and subject choose the textbooks.
    Enrolment classesModel;
    ObservableList<Version> classesVersions;
    ObservableList<Term> classesTerms;
    ObservableList<Lesson> classesLessons;
    Observable<int> versionIndex{-1};
    Observable<int> termIndex{-1};
    ObservableList<Row> newLessons;
    QStringList hourList;
    const QStringList minuteList = ScheduleRows::minuteTexts();
    Observable<int> classesHours{0};

    void addNewLessons();
    void removeLesson(const Row& row);
    void sortDate();
    void buildTimeTitle(const Row& row);
    int getClassesLessonIndex(const Lesson& lesson) const;
    virtual void obtainClassesHours();
    virtual int getClassLength() const;
    // Reloads the lessons of the chosen version and term.
    virtual void refreshLesson() = 0;

    // Where "请输入时间" shows when no page has set the stack's page area:
    // the dialog's own area.
    void setToastArea(QWidget* area) { _toastArea = area; }

protected:
    // Whether a reply may still act on the controller.
    static bool live(const QPointer<ScheduleRowsController>& c);
    Json filterParams() const;
    // "memberScheduleFilter"; `onFilter` gets the decoded lists, and nothing
    // runs after an error.
    void loadFilter(std::function<void()> onFilter);
    // "memberScheduleFilterLesson" for the chosen pair; `onLessons` runs
    // after the lessons replaced the list.
    void loadLessons(std::function<void()> onLessons);
    // Whether every row has both times; shows "请输入时间" when not.
    bool checkTimes();
    // A failure toast over the page, or over the dialog without a page.
    void showFailure(const QString& message);
    // One call of `func`; nothing runs once the controller is closed.
    void sendLessons(const QString& func, Json param, Handlers handlers);

private:
    void onFilterReply(const Json& param, const Json& outcome, const std::function<void()>& onFilter);
    void onLessonsReply(const Json& param, const Json& outcome, const std::function<void()>& onLessons);

    LatestCall* _filterCall;
    LatestCall* _lessonCall;
    // Open until the controller closes (it is deleted later): what its
    // loads are made for.
    Opening* _open;
    QPointer<QWidget> _toastArea;
};
