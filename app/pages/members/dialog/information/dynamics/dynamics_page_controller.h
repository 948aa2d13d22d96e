#pragma once
// The follow-ups tab's state: the member's contact records ("followUpGet"),
// the text of a new record, the member of staff named as follower, and the
// adding of a record ("followUpAdd"). The staff are the members page's
// list and `afterAdd` reloads that list; the tab's opener hands both in.

#include "common/widget/text_editing_controller.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/dynamics_model.h"
#include "data/model/members.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class LatestCall;

class DynamicsPageController : public Controller {
    Q_OBJECT
public:
    using Member = model::Ptr<model::members::Members>;
    using Record = model::Ptr<model::dynamics_model::DynamicsModel>;
    using Staff = model::Ptr<model::members::Staffs>;

    static inline const QString kNoStaff = QStringLiteral("跟进人");

    explicit DynamicsPageController(QObject* parent = nullptr);

    Member member;
    TextEditingController contentController;
    Observable<int> staffIndex{-1};
    QList<Staff> staffs;
    // Runs after a record went in.
    std::function<void()> afterAdd;
    // Where the information dialog shows: a refusal that comes after the
    // tab went is told there.
    QPointer<QWidget> pageArea;
    ObservableList<Record> records;

    void initMem(Member shown);
    void refreshDynamics();
    // Sends the typed text unless it is empty, for the opening of `tab`
    // (the follow-ups tab). While the tab shows, success clears it and
    // reloads, an error keeps it; once the tab went, a success still
    // reloads the members list and a refusal shows its text over the page
    // area.
    void addDynamics(QWidget* tab);
    QString getStaffDefName() const;

private:
    LatestCall* _load;
};
