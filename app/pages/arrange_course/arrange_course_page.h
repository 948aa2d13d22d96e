#pragma once
// The arrange-course page ("排课"): the title, the four title filters (type,
// grade, subject, class type), the column header, one row per enrolment
// and the bottom bar, all drawn from the controller the page receives
// (its start loads the options, the staff and the first page). Disposing
// the page closes every member dialog; the controller goes after that, with
// the page, so a return starts afresh.

#include "core/state/bound_controller.h"
#include "data/model/arrange_response_model.h"

#include "pages/members/provider/member_dialog_manager.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class ArrangeCourseBottomBar;
class ArrangeCourseController;
class ArrangeCourseFilterPop;
class ArrangeCourseHeader;
class ArrangeCourseRow;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class ArrangeCoursePage : public QWidget {
    Q_OBJECT
public:
    // After a filter choice the header box follows the rows present then.
    static constexpr int kSelectAllSyncMs = 300;
    using Item = model::Ptr<model::arrange_response_model::ScheduleItem>;

    explicit ArrangeCoursePage(BoundController<ArrangeCourseController> controller, QWidget* parent = nullptr);
    ~ArrangeCoursePage() override;

    ArrangeCourseController* controller() const { return _controller; }
    // Type, grade, subject, class type.
    const std::array<ArrangeCourseFilterPop*, 4>& titleFilters() const { return _filters; }
    ArrangeCourseHeader* header() const { return _header; }
    bool showsHeaderLine() const;
    QList<ArrangeCourseRow*> rows() const;
    ArrangeCourseBottomBar* bottomBar() const { return _bottom; }

    void showMemberDetailsDialog(qint64 memberId, std::optional<int> tabIndex = std::nullopt);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildTitleFilterView();
    void redrawTitleFilters();
    void redrawList();
    // The rows anew from the controller's list.
    void rebuildRows();
    // The page's sizes at the current screen units; rows are built anew.
    void applySizes();
    void afterFilterChoice();
    void toScheduleClasses(const Item& item);
    void toBatchSchedule();
    // The answer of a schedule saved in the panel whose opening `own` holds.
    MemberDialog::OnResult scheduled(Opening* own);

    BoundController<ArrangeCourseController> _controller;
    QVBoxLayout* _column = nullptr;
    QLabel* _title = nullptr;
    QWidget* _titleGap = nullptr;
    QHBoxLayout* _filterRow = nullptr;
    QWidget* _filterRowGap = nullptr;
    QWidget* _bottomGap = nullptr;
    std::array<ArrangeCourseFilterPop*, 4> _filters{};
    ArrangeCourseHeader* _header = nullptr;
    QWidget* _headerLine = nullptr;
    QWidget* _rowsHost = nullptr;
    QVBoxLayout* _rowsLayout = nullptr;
    ArrangeCourseBottomBar* _bottom = nullptr;
};
