#pragma once
// The members page ("线索"): phase chips, the table header with its filters
// and order toggle, one row per member and the page bar, all drawn from the
// members controller it receives. Its page entry binds that controller to
// the page (it goes with the page) and hands it the search box's picks; the page
// listens to member picks of the top-bar search and opens a member picked
// before it opened. After its first frame it takes a controller again when
// none is registered (the page before it took the shared one when it went).
// Closing it closes every member dialog and stops listening.

#include "core/state/bound_controller.h"
#include "data/model/members.h"
#include "pages/members/members_controller.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class MembersPhaseRow;
class MembersTableHeader;
class MembersTableRow;
class Pagination;
class QLabel;
class QVBoxLayout;

class MembersPage : public QWidget {
    Q_OBJECT
public:
    using Member = model::Ptr<model::members::Members>;
    static constexpr int kPickedMemberDelayMs = 300;

    // The top bar's member search as the page meets it.
    struct MemberPicks {
        // The member picked last; empty = none.
        std::function<Member()> picked;
        // Hands each later pick to `onPick` and returns what stops that; none
        // when the search is gone.
        std::function<std::function<void()>(std::function<void(const Member&)> onPick)> listen;
    };

    MembersPage(BoundController<MembersController> controller, MemberPicks picks, QWidget* parent = nullptr);
    ~MembersPage() override;

    MembersController* controller() const { return _controller; }
    MembersPhaseRow* phaseRow() const { return _phaseRow; }
    MembersTableHeader* header() const { return _header; }
    QList<MembersTableRow*> rows() const;
    // Shown only while the list holds rows.
    bool showsHeaderLine() const;
    Pagination* pagination() const { return _pagination; }

    // The member's details, fetched afresh, on the given tab (none = the first).
    void showMemberDetailsDialog(const Member& member, std::optional<int> tabIndex = std::nullopt);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void afterFirstFrame();
    // Draws the controller's state from now on.
    void bind();
    void showAddDialog();
    // "缴费" of a row: the enrolment panel; a success shows the member on the
    // tab of the new enrolment.
    void toApply(const Member& member);
    void redrawList();
    void redrawPagination();
    // The page's sizes at the current screen units; rows are built anew.
    void applySizes();

    BoundController<MembersController> _controller;
    MemberPicks _picks;
    std::function<void()> _stopListening;
    QVBoxLayout* _column = nullptr;
    QLabel* _title = nullptr;
    QWidget* _titleGap = nullptr;
    QWidget* _phaseRowGap = nullptr;
    MembersPhaseRow* _phaseRow = nullptr;
    MembersTableHeader* _header = nullptr;
    QWidget* _headerLine = nullptr;
    QWidget* _rowsHost = nullptr;
    QVBoxLayout* _rowsLayout = nullptr;
    QWidget* _paginationGap = nullptr;
    Pagination* _pagination = nullptr;
    bool _shownOnce = false;
};
