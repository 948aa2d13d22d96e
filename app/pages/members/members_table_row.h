#pragma once
// One member in the members table: name (underlined), phone, grade,
// supervisor, intent, source, latest activity, follow-up record, state, time
// point and the actions "跟进" and "缴费". A tap anywhere but "缴费" opens
// the member's details through `onTap`.

#include "data/model/members.h"
#include "common/widget/columns_row.h"

class MembersTableRow : public ColumnsRow {
    Q_OBJECT
public:
    using Member = model::Ptr<model::members::Members>;

    MembersTableRow(Member member, std::function<void()> onTap, QWidget* parent = nullptr);
    const Member& member() const { return _member; }
    // The text a column shows ("--" for a missing value).
    QString cellText(int column) const;
    QWidget* followLink() const { return _follow; }
    QWidget* payLink() const { return _pay; }
    // What "缴费" starts; without it the link only keeps the row from opening.
    void setOnPay(std::function<void()> onPay);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildActions();

    Member _member;
    QWidget* _follow = nullptr;
    QWidget* _pay = nullptr;
};
