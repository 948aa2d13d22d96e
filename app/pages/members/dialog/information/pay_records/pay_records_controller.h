#pragma once
// The pay-records tab's state: the member and their payments and refunds
// ("memberOrderList"), loaded once when the tab first shows. An error reply
// keeps the list as it was.

#include "core/state/controller.h"
#include "core/state/observable_list.h"
#include "data/model/members.h"
#include "data/model/pay_records_model.h"

class LatestCall;

class PayRecordsController : public Controller {
    Q_OBJECT
public:
    using Member = model::Ptr<model::members::Members>;
    using Record = model::Ptr<model::pay_records_model::PayRecordsModel>;

    explicit PayRecordsController(QObject* parent = nullptr);

    Member member;
    ObservableList<Record> records;

    void initMem(Member shown);
    void refreshData();

private:
    LatestCall* _load;
};
