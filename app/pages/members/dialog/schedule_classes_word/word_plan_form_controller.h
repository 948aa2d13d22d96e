#pragma once
// What the word-plan scheduling and editing dialogs hold alike: the period,
// the study weekdays (Monday first) and the counts of the summary line
// (total words, study days, words per study day), which follow the period
// and the weekdays. Replies that arrive once the registry let the controller
// go change nothing.

#include "core/base/json.h"
#include "core/base/network/reply_handlers.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/word_model.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

class Opening;
class WordPlanFormController : public Controller {
    Q_OBJECT
public:
    using WordModel = model::word_model::WordModel;
    using Handlers = ReplyHandlers<>;

    static inline const QString kNoEndDate = QStringLiteral("请选择结束时间");

    const QStringList weekNames;
    ObservableList<WordModel> weekModelList;
    Observable<std::optional<QDate>> startDate;
    Observable<std::optional<QDate>> endDate;
    Observable<qint64> totalWords{0};
    Observable<int> studyDays{0};
    Observable<qint64> wordsPerStudyDay{0};

    // The study days between the dates on the chosen weekdays, and the
    // total words spread over them.
    void countWeekDays();
    void toggleWeekday(int index);

    // From here on no reply of a load changes anything.
    void onClose() override;

protected:
    explicit WordPlanFormController(QObject* parent = nullptr);
    // What the form's loads are made for: open until the controller closes
    // (it is deleted later), so a reply after that changes nothing.
    Opening* opening() const { return _open; }

private:
    Opening* _open;
};
