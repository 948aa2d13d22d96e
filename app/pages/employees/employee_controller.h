#pragma once
// The staff page's state: the staff of the current store, the side panel
// (add or edit) and the calls that load, add, edit and delete staff.

#include "core/base/json.h"
#include "core/state/controller.h"
#include "core/state/observable.h"
#include "core/state/observable_list.h"
#include "data/model/staff_model.h"

#include <QCoroFwd>
#include <QMap>
#include <QPointer>
#include <functional>
#include <QString>
#include <optional>

class Opening;

class EmployeeController : public Controller {
    Q_OBJECT
public:
    using Staff = model::staff_model::Staff;
    // {"id", "name", "phone", "role"}, or {"name", "phone", "role"} from the form.
    using StaffForm = QMap<QString, QString>;

    using Controller::Controller;
    // Loads the list once, so that it is there before the page first shows.
    void onInit() override;

    ObservableList<Staff> employees;
    Observable<bool> isLoading{false};
    Observable<bool> isEditSidebarOpen{false};
    Observable<bool> isAddSidebarOpen{false};
    Observable<std::optional<StaffForm>> editingEmployee;

    QCoro::Task<void> fetchEmployees();
    // Each opening of the panel is one opening, which lasts while the panel
    // shows on a staff page: a save's answer closes the panel, and a change
    // of the user's own role returns to the staff page, only while the one
    // that saved shows.
    void openAdd();
    void openEdit(const Staff& staff);
    void closeSidebar();
    // The staff page that showed the panel went (the panel stays open for
    // the next one), and a page shows the open panel again.
    void panelLeft();
    void panelShown();
    void handleFormSave(StaffForm form);
    void addStaff(StaffForm form);
    void editStaff(StaffForm form);
    // Sent for `opening` (the staff page that asked, while it shows).
    void deleteStaff(qint64 id, Opening* opening = nullptr);
    // Over the window, whatever shows then: the controller outlives its page.
    static void showError(const QString& message);
    static void showSuccess();

private:
    void beginPanel();
    // One change of the staff, sent for `opening`: `saved` runs while the
    // opening is open, `savedLate` once it has ended.
    QCoro::Task<void> sendSave(QString func, Json params, QPointer<Opening> opening, QString failure,
                               std::function<void()> saved, std::function<void()> savedLate);

    QPointer<Opening> _panel;
    // Whether the saved role is a change of the signed-in user's own role.
    bool changesOwnRole(const StaffForm& sent, const QString& openedRole) const;
};
