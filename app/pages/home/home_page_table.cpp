#include "pages/home/home_page_table.h"

#include "core/state/controller_registry.h"
#include "pages/arrange_course/arrange_course_controller.h"
#include "pages/arrange_course/arrange_course_page.h"
#include "pages/course_detail/course_detail_controller.h"
#include "pages/course_detail/course_detail_page.h"
#include "pages/double_teacher_class/double_teacher_class_controller.h"
#include "pages/employees/employee_controller.h"
#include "pages/employees/employees_page.h"
#include "pages/employees/home_link.h"
#include "pages/home/home_controller.h"
#include "pages/home_search/home_search_controller.h"
#include "pages/home_print_list/dialog/print_list_custom_dialog.h"
#include "pages/members/members_controller.h"
#include "pages/members/members_page.h"
#include "pages/print/print_controller.h"
#include "pages/print/print_page.h"
#include "pages/store/store_controller.h"
#include "pages/store/store_page.h"

#include <QCoroTask>

namespace {
// Ids 1 class board, 2 members, 3 textbook print, 4 arrange course, 5 staff,
// 6 store. Only the members page keeps the picked member when it shows.
// Each area, when it lands, sets `binding`, `build` and `refresh` of its id
// here.
//
// The staff page's controller is the home window's: put when the menu
// lists the page, handed to each page built and left registered when the
// page goes. It reads the signed-in user and reloads the menu through the
// home controller registered at that time.
RouteBinding bindStaffController() {
    RouteBinding binding = bindController<EmployeeController>(AfterPage::keep);
    binding.put = []() -> Controller* {
        EmployeeHome::install({
            .signedInUserId = []() -> std::optional<qint64> {
                if (auto* home = registry().find<HomeController>()) return home->userId();
                return std::nullopt;
            },
            .refreshData = [] {
                if (auto* home = registry().find<HomeController>()) home->refreshData();
            },
        });
        return registry().put<EmployeeController>();
    };
    return binding;
}

// A page that receives its bound controller.
template <class Page, class T>
QWidget* boundPage(Controller* controller, AfterPage afterPage) {
    return new Page(BoundController<T>(static_cast<T*>(controller), afterPage));
}

// The members page also draws the search box's picks; the search controller
// stays registered after the page, as the top bar's.
QWidget* buildMembersPage(Controller* controller, AfterPage afterPage) {
    return new MembersPage(BoundController<MembersController>(static_cast<MembersController*>(controller), afterPage),
                           registry().put<HomeSearchController>());
}

void refreshStaffPage() {
    if (auto* staff = registry().find<EmployeeController>()) staff->fetchEmployees();
}

void refreshMembersPage() {
    if (auto* members = registry().find<MembersController>()) members->loadData();
}

void refreshCourseDetailPage() {
    if (auto* board = registry().find<CourseDetailController>()) board->getMemberSignList();
}

void closeCourseDetailDialogs() {
    if (auto* board = registry().find<CourseDetailController>()) board->closeDialog();
}

void refreshPrintPage() {
    if (auto* print = registry().find<PrintController>()) print->loadPrintData(Json::object());
}

void refreshArrangeCoursePage() {
    if (auto* arrange = registry().find<ArrangeCourseController>()) arrange->loadData();
}

void refreshStorePage() {
    if (auto* store = registry().find<StoreController>()) store->getStoreDetail();
}

std::map<qint64, HomePageEntry> defaultHomePages() {
    return {
        {HomePages::kClassBoardMenuId,
         HomePageEntry{.binding = bindController<CourseDetailController>(AfterPage::remove),
                       .build = boundPage<CourseDetailPage, CourseDetailController>,
                          .refresh = refreshCourseDetailPage,
                          .closeDialogs = closeCourseDetailDialogs}},
        {HomePages::kMembersMenuId, HomePageEntry{.binding = bindController<MembersController>(AfterPage::remove),
                                                  .build = buildMembersPage,
                                                  .refresh = refreshMembersPage,
                                                  .clearsPickedMember = false}},
        {HomePages::kPrintMenuId, HomePageEntry{.binding = bindController<PrintController>(AfterPage::remove),
                                                .build = boundPage<PrintPage, PrintController>,
                                                .refresh = refreshPrintPage}},
        {HomePages::kArrangeCourseMenuId,
         HomePageEntry{.binding = bindController<ArrangeCourseController>(AfterPage::remove),
                       .build = boundPage<ArrangeCoursePage, ArrangeCourseController>,
                       .refresh = refreshArrangeCoursePage}},
        {HomePages::kStaffMenuId, HomePageEntry{.binding = bindStaffController(),
                                                .build = boundPage<EmployeesPage, EmployeeController>,
                                                .refresh = refreshStaffPage,
                                                .putOnMenuLoad = true}},
        {HomePages::kStoreMenuId, HomePageEntry{.binding = bindController<StoreController>(AfterPage::keep),
                                                .build = boundPage<StorePage, StoreController>,
                                                .refresh = refreshStorePage}},
        // The client draws no double-teacher page; the way there from the
        // member dialogs puts the class list's controller once the page is
        // shown, and it stays so that a second visit finds the list loaded.
        {HomePages::kDoubleTeacherMenuId,
         HomePageEntry{.binding = bindController<DoubleTeacherClassController>(AfterPage::keep),
                       .clearsPickedMember = false}},
    };
}
}

namespace HomePages {

std::map<qint64, HomePageEntry>& table() {
    static std::map<qint64, HomePageEntry> pages = defaultHomePages();
    return pages;
}

const HomePageEntry* find(std::optional<qint64> id) {
    if (!id) return nullptr;
    auto it = table().find(*id);
    return it == table().end() ? nullptr : &it->second;
}

QWidget* emptyPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("EmptyPage"));
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    return page;
}

QWidget* build(std::optional<qint64> id) {
    const HomePageEntry* entry = find(id);
    if (!entry || !entry->build) return emptyPage();
    Controller* controller = entry->binding ? entry->binding->put() : nullptr;
    QWidget* page = entry->build(controller, entry->binding ? entry->binding->afterPage : AfterPage::keep);
    return page ? page : emptyPage();
}

PrintListBuilder& printListBuilder() {
    static PrintListBuilder builder = [](std::function<void()> onClose, std::function<void()> onPrint) -> QWidget* {
        return new PrintListCustomDialog(registry().find<HomeController>(), std::move(onClose), std::move(onPrint));
    };
    return builder;
}

}
