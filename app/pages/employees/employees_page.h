#pragma once
// The staff page: a white card with the header, the column titles and one
// row per staff member; the side panel with the staff form over a dimmed
// card; the delete confirmation. It draws its controller's state. The
// controller is the home window's and outlives the page: a page built again
// shows an open panel with a fresh form; taking the page down closes its
// delete confirmation. Its page entry keeps the controller after the page.

#include "common/widget/overlay_slot.h"
#include "core/state/bound_controller.h"
#include "pages/employees/employee_controller.h"
#include "pages/employees/employee_form.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TapArea;

class EmployeesPage : public QWidget {
    Q_OBJECT
public:
    explicit EmployeesPage(BoundController<EmployeeController> controller, QWidget* parent = nullptr);
    ~EmployeesPage() override;

    EmployeeController* controller() const { return _controller; }
    QPushButton* addButton() const { return _addButton; }
    // The rows' widgets, in list order.
    QList<class EmployeeRow*> rows() const;
    // The open panel's form, or none.
    EmployeeForm* form() const { return _form; }
    TapArea* scrim() const { return _scrim; }
    QWidget* progressIndicator() const;
    // Whether the line under the column titles is shown (only with rows).
    bool showsTitleBarBottomLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildFNameView();
    void rebuildRows();
    void showLoading();
    void updatePanel();
    void placePanel();
    void _confirmDelete(int index);
    // The page's sizes at the current screen units; rows are built anew.
    void applySizes();

    BoundController<EmployeeController> _controller;
    QVBoxLayout* _column = nullptr;
    QWidget* _header = nullptr;
    QLabel* _title = nullptr;
    QWidget* _columnBar = nullptr;
    QList<QLabel*> _columnTitles;
    QProgressBar* _progressBar = nullptr;
    QPushButton* _addButton = nullptr;
    QWidget* _barBottomLine = nullptr;
    QStackedWidget* _body = nullptr;
    QWidget* _rowsHost = nullptr;
    QVBoxLayout* _rowsLayout = nullptr;
    TapArea* _scrim = nullptr;
    QWidget* _panel = nullptr;
    QPointer<EmployeeForm> _form;
    OverlaySlot _deleteDialog;
};
