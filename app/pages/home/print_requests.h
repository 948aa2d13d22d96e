#pragma once
// The print requests of one store as the top bar's list and badge show
// them: the groups of the last "PrintList" and their requests in reply
// order, the selected ones (in the order they were picked) with the members
// ticked, and the badge count. They belong to the store session
// (store_session.h): a switch starts the next store with none, and a reply
// asked for in the store before reaches nothing, since its caller has gone.

#include "core/base/json.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/print_request.h"

#include <QCoroFwd>
#include <QObject>

class LatestCall;

class PrintRequests : public QObject {
    Q_OBJECT
public:
    using PrintRequest = model::print_request::PrintRequest;
    using PrintGroup = model::print_request::PrintGroup;

    explicit PrintRequests(QObject* parent = nullptr);

    ObservableList<PrintGroup> printGroups;
    ObservableList<PrintRequest> printItems;
    ObservableList<PrintRequest> selectedPrintItems;
    ObservableList<qint64> selectedPrintMemberIds;
    Observable<qint64> printMessageCount{0};

    // "PrintNotice": a whole number becomes the badge count.
    void getPrintMessageCount();
    // The count a session starts with: a "PrintNotice" still out for the
    // store before does not refuse it, it waits for that one's answer.
    void getFirstMessageCount();
    // "PrintList": a list replaces the groups and requests and clears the
    // selection. A failure keeps what is listed; while nothing of this store
    // has been listed yet it is told through `listFailed`, since the empty
    // list would read as a store without requests.
    void getPrintList();
    bool isListed() const { return _listed; }

    // A request is picked by its position in `printItems`, so that two
    // equal requests stay apart.
    void printSelected(int position);
    void printSelectedByName(qint64 memberId);
    void printSelectedAllAndCancel();
    bool isPrintItemSelected(int position) const { return _selectedPositions.contains(position); }
    // The ids of the selected requests, in selection order.
    QList<Json> selectedPrintIds() const;

Q_SIGNALS:
    void listFailed(const QString& text);

private:
    void applyCount(const Json& outcome);
    QCoro::Task<void> countInTurn();
    void applyList(const Json& outcome);
    void clearSelection();
    void selectAt(int position);
    void unselectAt(qsizetype index);

    LatestCall* _listCall;
    // Positions in `printItems` of `selectedPrintItems`, in the same order.
    QList<int> _selectedPositions;
    bool _listed = false;
};
