/*
 * Shows the controller's state and turns taps into calls on it. The constructor builds the widgets
 * and subscribes to the list, the loading flag and the two panel flags; each change then rebuilds
 * the rows, switches the body or rebuilds the panel. The page keeps no copy of the staff, so its
 * handlers read the controller again when they run. Without a controller it shows an empty list
 * and its buttons do nothing.
 */
#include "pages/employees/employees_page.h"

#include "common/app_colors.h"
#include "common/app_fonts.h"
#include "common/assets.h"
#include "common/screen_util.h"
#include "common/style_res.h"
#include "common/widget/clear_layout.h"
#include "common/widget/custom_dialog.h"
#include "common/widget/filled_button.h"
#include "common/widget/opening.h"
#include "common/widget/page_card.h"
#include "common/widget/tap_area.h"
#include "pages/employees/employee_controller.h"
#include "pages/employees/employee_form.h"
#include "pages/employees/employee_row.h"
#include "pages/employees/staff_style.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace StaffStyle;

namespace {
// These are indexes into _body, so they must match the order in which the constructor adds the two
// pages.
enum BodyPage { kLoadingPage = 0, kListPage = 1 };
const QString kAddIcon = QStringLiteral("assets/images/icon_add.png");
}

EmployeesPage::EmployeesPage(BoundController<EmployeeController> controller, QWidget* parent)
    : QWidget(parent), _controller(std::move(controller)) {
    setObjectName(QStringLiteral("EmployeesPage"));
    auto* column = new QVBoxLayout(this);
    _column = column;
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(buildFNameView());
    // Two lines lie under the column titles: this one is shown only with rows, the next one stays.
    _barBottomLine = staffLine(Qt::Horizontal, this);
    column->addWidget(_barBottomLine);
    column->addWidget(staffLine(Qt::Horizontal, this));

    _body = new QStackedWidget(this);
    auto* progress = new QWidget(_body);
    auto* progressLayout = new QVBoxLayout(progress);
    _progressBar = new QProgressBar(progress);
    _progressBar->setObjectName(QStringLiteral("progressIndicator"));
    // An empty range turns the bar into a busy indicator without a percentage.
    _progressBar->setRange(0, 0);
    _progressBar->setTextVisible(false);
    progressLayout->addWidget(_progressBar, 0, Qt::AlignCenter);
    _body->addWidget(progress);

    auto* scroll = new QScrollArea(_body);
    scroll->setFrameShape(QFrame::NoFrame);
    // The host follows the viewport's width, which the columns then share by weight; there is no
    // sideways scrolling.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows lie on the white card, not on the window's grey.
    QPalette white = scroll->palette();
    white.setColor(QPalette::Window, Qt::white);
    scroll->setPalette(white);
    scroll->viewport()->setPalette(white);
    _rowsHost = new QWidget(scroll);
    _rowsHost->setObjectName(QStringLiteral("rowsHost"));
    _rowsLayout = new QVBoxLayout(_rowsHost);
    _rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rowsLayout->setSpacing(0);
    scroll->setWidget(_rowsHost);
    _body->addWidget(scroll);
    column->addWidget(_body, 1);

    // The scrim and the panel are in no layout, because they lie over the card. placePanel gives
    // them their geometry.
    _scrim = new TapArea(this);
    _scrim->setObjectName(QStringLiteral("panelScrim"));
    // The fill takes the card's radius, so the dimming keeps to the card's rounded corners.
    _scrim->setFill(QColor::fromRgba(PageLooks::kSidePanel.scrim), [] { return PageLooks::kCard.radius.scaled(); });
    _scrim->onTap = [this] {
        if (_controller) _controller->closeSidebar();
    };
    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("staffPanel"));
    auto* panelLayout = new QVBoxLayout(_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);

    // editingEmployee has no subscription: updatePanel reads it while building the form. It must
    // therefore be set before isEditSidebarOpen turns true, or the form starts with the old
    // values.
    if (_controller) {
        _controller->employees.subscribe(this, [this] { rebuildRows(); });
        _controller->isLoading.subscribe(this, [this] { showLoading(); });
        _controller->isAddSidebarOpen.subscribe(this, [this] { updatePanel(); });
        _controller->isEditSidebarOpen.subscribe(this, [this] { updatePanel(); });
    }
    // Needs every widget made above, since it also rebuilds the rows and places the panel.
    applySizes();
    connect(&ScreenUtil::instance(), &ScreenUtil::changed, this, &EmployeesPage::applySizes);
    // These two calls bring in the state the controller already has, such as a panel left open by
    // an earlier page.
    showLoading();
    updatePanel();
}

// Runs once at construction and again on each change of the screen units. An open form is not
// touched here, as it listens to ScreenUtil itself.
void EmployeesPage::applySizes() {
    _column->setContentsMargins(kCardPadding.px(), 0, kCardPadding.px(), 0);
    _header->setFixedHeight(kHeaderHeight.px());
    StyleRes::make(AppColors::kMainText, PageLooks::kTitleSize.value, AppFonts::kBold).applyTo(_title);
    _columnBar->setFixedHeight(kColumnBarHeight.px());
    for (QLabel* label : _columnTitles) {
        StyleRes::make(AppColors::kMainText, kTextSize.value, AppFonts::kMedium).applyTo(label);
        // The same left inset as the cells of a row, so that titles and texts start at the same
        // place.
        label->setContentsMargins(kCellPadding.px(), 0, 0, 0);
    }
    _progressBar->setFixedWidth(kAddButton.width.px());
    // Rows are sized as they are built.
    rebuildRows();
    placePanel();
}

// The controller can still have an open panel at this point; it is told that the page is going,
// not asked to close the panel.
EmployeesPage::~EmployeesPage() {
    _deleteDialog.close();
    if (_controller) _controller->panelLeft();
}

QWidget* EmployeesPage::buildHeader() {
    auto* header = new QWidget(this);
    _header = header;
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    _title = new QLabel(QStringLiteral("员工"), header);
    layout->addWidget(_title);
    layout->addStretch(1);
    _addButton = new FilledButton(QStringLiteral("新增员工"),
                                  {.radius = kAddButton.radius.value,
                                   .fontSize = kTextSize.value,
                                   .size = {kAddButton.width.value, kAddButton.height.value},
                                   .icon = kAddIcon,
                                   .iconSide = kAddButton.icon.value},
                                  header);
    _addButton->setObjectName(QStringLiteral("addStaffButton"));
    connect(_addButton, &QPushButton::clicked, this, [this] {
        if (_controller) _controller->openAdd();
    });
    layout->addWidget(_addButton);
    return header;
}

// The titles ignore their own text width just as the row cells do, and take the same weights.
// Changing one side alone would shift the titles against the columns.
QWidget* EmployeesPage::buildFNameView() {
    auto* bar = new QWidget(this);
    _columnBar = bar;
    bar->setObjectName(QStringLiteral("columnTitleBar"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(PageLooks::kHeaderGround));
    bar->setPalette(palette);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const Column& c : kColumns) {
        auto* label = new QLabel(QString::fromUtf8(c.title), bar);
        label->setTextFormat(Qt::PlainText);
        _columnTitles.append(label);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(label);
    }
    applyColumnWeights(layout);
    return bar;
}

// The layout also holds dividers and a closing stretch, which the cast filters out. Three staff
// give six items: three rows, two lines and the stretch, whose widget is null.
QList<EmployeeRow*> EmployeesPage::rows() const {
    QList<EmployeeRow*> out;
    for (int i = 0; i < _rowsLayout->count(); ++i)
        if (auto* row = qobject_cast<EmployeeRow*>(_rowsLayout->itemAt(i)->widget())) out.append(row);
    return out;
}

// Null while the list is shown.
QWidget* EmployeesPage::progressIndicator() const {
    return _body->currentIndex() == kLoadingPage ? _body->currentWidget() : nullptr;
}

// isHidden tells whether the line itself was hidden; isVisible would also be false whenever the
// page is not on screen.
bool EmployeesPage::showsTitleBarBottomLine() const { return !_barBottomLine->isHidden(); }

// Replaces every row, so pointers from an earlier rows() call must not be kept across a change of
// the list or of the scale.
void EmployeesPage::rebuildRows() {
    clearLayout(_rowsLayout);
    const qsizetype count = _controller ? _controller->employees.size() : 0;
    for (qsizetype i = 0; i < count; ++i) {
        const auto& staff = _controller->employees.at(i);
        const int index = int(i);
        auto* row = new EmployeeRow(
            staff,
            [this, index] {
                // The row remembers its position, not the staff, and the check covers a list that
                // has become shorter by the time of the tap.
                if (_controller && index < _controller->employees.size())
                    _controller->openEdit(_controller->employees.at(index));
            },
            [this, index] { _confirmDelete(index); }, _rowsHost);
        _rowsLayout->addWidget(row);
        // Only between rows: the last one gets no line below it.
        if (i + 1 < count) _rowsLayout->addWidget(staffLine(Qt::Horizontal, _rowsHost));
    }
    // Keeps a short list at the top instead of spreading its rows over the height.
    _rowsLayout->addStretch(1);
    _barBottomLine->setVisible(count > 0);
}

void EmployeesPage::showLoading() {
    _body->setCurrentIndex(_controller && _controller->isLoading() ? kLoadingPage : kListPage);
}

// Runs for either flag and builds the form anew even if the panel was already open, so text typed
// but not saved is lost. If both flags are true, the edit form wins.
void EmployeesPage::updatePanel() {
    const bool adding = _controller && _controller->isAddSidebarOpen();
    const bool editing = _controller && _controller->isEditSidebarOpen();
    // A panel's form starts afresh from its initial data each time it shows.
    if (_form) {
        // This can be reached from the form's own callbacks, so the form must outlive the current
        // call. Until it is deleted it stays in the panel's layout, and hiding it keeps it from
        // taking room beside the new form.
        _form->hide();
        _form->deleteLater();
        _form = nullptr;
    }
    if (editing || adding) {
        _controller->panelShown();
        // The callbacks hold a guarded pointer to the controller and nothing of the page, so they
        // do nothing once the controller is gone.
        QPointer<EmployeeController> controller = _controller.get();
        const auto save = [controller](EmployeeForm::Values values) {
            if (controller) controller->handleFormSave(std::move(values));
        };
        const auto close = [controller] {
            if (controller) controller->closeSidebar();
        };
        if (editing)
            _form = new EmployeeForm({.title = EmployeeForm::kEditTitle,
                                      .initialData = _controller->editingEmployee().value_or(EmployeeForm::Values{}),
                                      .onSave = save,
                                      .onBack = close},
                                     _panel);
        else
            _form = new EmployeeForm({.title = EmployeeForm::kAddTitle,
                                      .initialData = {{"name", ""}, {"phone", ""}, {"role", ""}},
                                      .onSave = save,
                                      .onBack = close},
                                     _panel);
        _panel->layout()->addWidget(_form);
    }
    _scrim->setVisible(editing || adding);
    _panel->setVisible(editing || adding);
    placePanel();
    // The order matters: the panel is raised last and ends above the scrim. The other way round,
    // the scrim would cover the form and take its taps.
    _scrim->raise();
    _panel->raise();
}

// The scrim covers the page and the panel stands at its right edge over the full height. A page of
// 1000 px with a panel of 400 px puts the panel at x = 600.
void EmployeesPage::placePanel() {
    _scrim->setGeometry(rect());
    const int width = PageLooks::kSidePanel.width.px();
    _panel->setGeometry(this->width() - width, 0, width, height());
}

// The id and the name are copied before the dialog opens. If the list is reloaded meanwhile, the
// index may mean someone else, but the confirm still deletes the person named in the question.
void EmployeesPage::_confirmDelete(int index) {
    if (!_controller || index < 0 || index >= _controller->employees.size()) return;
    const auto& staff = _controller->employees.at(index);
    const qint64 id = staff.id;
    const QString title = QStringLiteral("确定要删除\"%1\"吗？").arg(staff.name);
    // The dialog's answer comes later, when the page or the controller may be gone; both guarded
    // pointers then read as null.
    QPointer<EmployeesPage> self(this);
    showCustomDialog(
        this,
        [self, controller = QPointer<EmployeeController>(_controller.get()), id] {
            // Taken at the confirm: the delete belongs to this page while it shows.
            if (controller) controller->deleteStaff(id, Opening::whileShown(self));
        },
        title, _deleteDialog.receiver());
}

// No layout moves the scrim and the panel, so they have to follow the page's size here.
void EmployeesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePanel();
}

void EmployeesPage::paintEvent(QPaintEvent*) { paintPageCard(this); }
