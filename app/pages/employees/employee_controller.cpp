#include "pages/employees/employee_controller.h"

#include "common/widget/custom_toast.h"
#include "common/widget/opening.h"
#include "core/base/network/agent.h"
#include "core/base/utils/call_stack.h"
#include "core/base/utils/debug_line.h"
#include "pages/employees/home_link.h"
#include "pages/employees/staff_rules.h"

#include <QCoroTask>
#include <QPointer>

namespace {
constexpr int kTraceFrames = 10;

QString currentTrace() {
    QStringList frames;
    for (const LogFrame& f : logstack::current(kTraceFrames))
        frames.append(QString::fromUtf8("%1:%2 %3.%4").arg(f.file).arg(f.line).arg(f.className, f.function));
    return frames.join(QString::fromUtf8(" <- "));
}

Json staffParams(const EmployeeController::StaffForm& form) {
    return Json{{"mobile", form.value("phone").toStdString()},
                {"name", form.value("name").toStdString()},
                {"role", form.value("role").toStdString()}};
}

// Built outside the coroutines: GCC cannot place braced text initialisers in
// a coroutine frame.
Json updateParams(const EmployeeController::StaffForm& form) {
    Json params{{"id", form.value("id").toStdString()}};
    params.update(staffParams(form));
    return params;
}
EmployeeController::StaffForm editedForm(const QString& id, const EmployeeController::StaffForm& form) {
    return {{"id", id}, {"name", form.value("name")}, {"phone", form.value("phone")}, {"role", form.value("role")}};
}
Json deleteParams(qint64 id) { return Json{{"id", id}}; }
}

void EmployeeController::onInit() { fetchEmployees(); }

QCoro::Task<> EmployeeController::fetchEmployees() {
    QPointer<EmployeeController> self(this);
    isLoading = true;
    debugLine(QString::fromUtf8("开始请求员工列表数据"), QString());
    const Json result = co_await agent().asyncCall(QString::fromUtf8("staffList"), Json::object());
    if (!self) co_return;
    debugLine(QString::fromUtf8("员工列表返回数据: "), result);
    try {
        if (isFailedOutcome(result)) {
            showError(StaffRules::errorText(result, QString::fromUtf8("获取员工列表失败")));
        } else {
            const Json rows = result.is_object() ? result.value("data", Json()) : result;
            if (rows.is_array()) {
                QList<Staff> decoded;
                for (const auto& row : model::staff_model::staffListFromJson(rows)) decoded.append(*row);
                employees.assign(decoded);
                debugLine(QString::fromUtf8("成功解析员工数据，共%1条").arg(decoded.size()), QString());
            } else {
                showError(QString::fromUtf8("数据格式不正确"));
            }
        }
    } catch (const std::exception& e) {
        debugLine(QString::fromUtf8("请求异常: "), QString::fromUtf8(e.what()));
        debugLine(QString::fromUtf8("异常堆栈: "), currentTrace());
        showError(QString::fromUtf8("网络请求异常"));
    }
    isLoading = false;
}

void EmployeeController::beginPanel() {
    if (_panel) _panel->close();
    _panel = new Opening(this);
}

void EmployeeController::openAdd() {
    beginPanel();
    editingEmployee = std::nullopt;
    isAddSidebarOpen = true;
}

void EmployeeController::openEdit(const Staff& staff) {
    editingEmployee = StaffForm{{"id", QString::number(staff.id)},
                                {"name", staff.name},
                                {"phone", staff.mobile},
                                {"role", staff.role}};
    beginPanel();
    isEditSidebarOpen = true;
}

void EmployeeController::panelLeft() {
    if (_panel) _panel->close();
}

void EmployeeController::panelShown() {
    if ((isAddSidebarOpen() || isEditSidebarOpen()) && !Opening::isOpen(_panel)) _panel = new Opening(this);
}

void EmployeeController::closeSidebar() {
    if (_panel) _panel->close();
    isAddSidebarOpen = false;
    isEditSidebarOpen = false;
    editingEmployee = std::nullopt;
}

void EmployeeController::handleFormSave(StaffForm form) {
    if (!editingEmployee().has_value()) return addStaff(std::move(form));
    editStaff(editedForm(editingEmployee()->value("id"), form));
}

void EmployeeController::addStaff(StaffForm form) {
    if (auto refusal = StaffRules::validate(form.value("name"), form.value("phone"), form.value("role"))) {
        showError(*refusal);
        return;
    }
    QPointer<EmployeeController> self(this);
    // Taken at the tap: the panel that saved, closed only while it shows.
    sendSave(QString::fromUtf8("staffAdd"), staffParams(form), _panel.data(), QString::fromUtf8("添加员工失败"),
                      [self] {
                          showSuccess();
                          if (self) self->closeSidebar();
                      },
                      [] { showSuccess(); });
}

void EmployeeController::editStaff(StaffForm form) {
    if (auto refusal = StaffRules::validate(form.value("name"), form.value("phone"), form.value("role"))) {
        showError(*refusal);
        return;
    }
    QPointer<EmployeeController> self(this);
    // The panel may be closed, or opened on someone else, before the reply.
    const QString openedRole = editingEmployee() ? editingEmployee()->value("role") : QString();
    const bool ownRole = changesOwnRole(form, openedRole);
    // Taken at the tap: the panel that saved. While it shows, a change of
    // the user's own role reloads the menu and returns to the staff page,
    // and the panel closes; after it went, the menu reloads where the user
    // is, and nothing opens or closes.
    sendSave(
        QString::fromUtf8("staffUpdate"), updateParams(form), _panel.data(), QString::fromUtf8("编辑员工失败"),
        [self, ownRole] {
            if (const auto& refresh = EmployeeHome::link().refreshData; ownRole && refresh) refresh();
            showSuccess();
            if (self) self->closeSidebar();
        },
        [ownRole] {
            if (const auto& reload = EmployeeHome::link().reloadMenu; ownRole && reload) reload();
            showSuccess();
        });
}

QCoro::Task<> EmployeeController::sendSave(QString func, Json params, QPointer<Opening> opening, QString failure,
                                           std::function<void()> saved, std::function<void()> savedLate) {
    QPointer<EmployeeController> self(this);
    // The opening is the answer's context: once the window that sent it has
    // gone (a logout, its end) nothing of it runs. A failure is told however
    // the user went on; a success reloads the list this controller keeps.
    const auto told = [self, failure](std::function<void()> then) {
        return [self, failure, then = std::move(then)](const Json& result) {
            if (isFailedOutcome(result)) return showError(StaffRules::errorText(result, failure));
            if (then) then();
            if (self) self->fetchEmployees();
        };
    };
    const auto answered = Opening::reply<const Json&>(opening.data(), told(std::move(saved)), told(std::move(savedLate)));
    isLoading = true;
    const Json result = co_await agent().asyncCall(func, std::move(params));
    answered(result);
    if (self) self->isLoading = false;
}

bool EmployeeController::changesOwnRole(const StaffForm& sent, const QString& openedRole) const {
    const auto& userId = EmployeeHome::link().signedInUserId;
    const std::optional<qint64> own = userId ? userId() : std::nullopt;
    bool isNumber = false;
    const qint64 id = sent.value("id").toLongLong(&isNumber);
    if (!own || !isNumber || id != *own) return false;
    return sent.value("role") != openedRole;
}

void EmployeeController::deleteStaff(qint64 id, Opening* opening) {
    // A delete asked for by no screen lasts as long as the controller.
    if (!opening) opening = new Opening(this);
    sendSave(QString::fromUtf8("staffDelete"), deleteParams(id), opening, QString::fromUtf8("删除员工失败"), nullptr, nullptr);
}

// The controller outlives its page, so its messages take no page as their
// context: they go to the root view's overlay, over whatever shows then.
void EmployeeController::showError(const QString& message) { showCustomToast(nullptr, message, {.isError = true}); }

void EmployeeController::showSuccess() { showCustomToast(nullptr, QString::fromUtf8("保存成功")); }
