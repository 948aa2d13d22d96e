#pragma once
// The done marks of study plans, sent one after another. The service client
// drops a call whose name is still in flight, so a second tap while the first
// mark travels would be lost while the screen shows it; here it waits its
// turn. A mark the service refuses, or one that never arrives, is undone (if
// no later tap changed the plan again) and its message handed to the
// change's own handler, made for the opening of the tab it was tapped on.

#include "data/model/applied_classes_word_model.h"

#include <QCoroFwd>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>

class Opening;

class PlanStatusQueue : public QObject {
    Q_OBJECT
public:
    using Package = model::Ptr<model::applied_classes_word_model::Packages>;
    using Plan = model::Ptr<model::applied_classes_word_model::Plan>;
    // The message of a refused or lost mark, after the plan was set back.
    using OnUndone = std::function<void(const QString& message)>;

    static inline const QString kLostText = QStringLiteral("网络请求异常");

    explicit PlanStatusQueue(QObject* parent);
    // `previous` is what the plan showed before the tap. `opening`, when
    // given, is the one `onUndone` was made for; it is deleted once the
    // change is done.
    void send(const Package& package, const Plan& plan, int previous, int status, OnUndone onUndone,
              Opening* opening = nullptr);
    bool busy() const { return _busy; }
    // Its owner goes: what was tapped still goes out, and is told, under
    // `keeper` (the page area); then the queue deletes itself.
    void finishUnder(QObject* keeper);

private:
    struct Change {
        Package package;
        Plan plan;
        int previous;
        int status;
        OnUndone onUndone;
        QPointer<Opening> opening;
    };
    QCoro::Task<void> run();

    std::deque<Change> _changes;
    bool _busy = false;
    bool _finishing = false;
};
