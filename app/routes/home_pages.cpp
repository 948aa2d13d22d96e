// The pages of the home window, its print-request list and its member
// search box: the one place besides the routes that knows every page, so
// that the pages themselves know only their own folders.

#include "common/widget/custom_toast.h"
#include "core/state/bound_controller.h"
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
#include "pages/home/home_page.h"
#include "pages/home/home_page_table.h"
#include "pages/home/print_requests.h"
#include "pages/home_search/home_search.h"
#include "pages/home_search/home_search_controller.h"
#include "pages/home_print_list/dialog/print_list_custom_dialog.h"
#include "pages/members/members_controller.h"
#include "pages/members/members_page.h"
#include "pages/print/print_controller.h"
#include "pages/print/print_page.h"
#include "pages/store/store_controller.h"
#include "pages/store/store_page.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>

namespace {
// Ids 1 class board, 2 members, 3 textbook print, 4 arrange course, 5 staff,
// 6 store. Only the members page keeps the picked member when it shows.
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
            .reloadMenu = [] {
                if (auto* home = registry().find<HomeController>()) home->reloadMenu();
            },
        });
        return registry().put<EmployeeController>();
    };
    return binding;
}

// The members page also draws the search box's picks; the search controller
// stays registered after the page, as the top bar's.
MembersPage::MemberPicks picksOf(HomeSearchController* search) {
    QPointer<HomeSearchController> source(search);
    return {
        .picked = [] { return HomeSearchController::pickedMember; },
        .listen = [source](std::function<void(const MembersPage::Member&)> onPick) -> std::function<void()> {
            if (!source) return {};
            auto listener = std::make_shared<const std::function<void(const HomeSearchController::MemberPtr&)>>(
                std::move(onPick));
            source->addSearchSelectListener(listener);
            return [source, listener] {
                if (source) source->removeSearchSelectListener(listener);
            };
        },
    };
}

// The print requests of the home controller's store session as its list
// dialog draws them; none while no session runs.
PrintListCustomDialog::Requests printRequestsOf(HomeController* home) {
    PrintRequests* requests = home ? home->printRequests() : nullptr;
    if (!requests) return {};
    QPointer<HomeController> owner(home);
    return {
        .items = &requests->printItems,
        .selectedItems = &requests->selectedPrintItems,
        .selectedMemberIds = &requests->selectedPrintMemberIds,
        .isSelected = [owner](int position) { return owner && owner->isPrintItemSelected(position); },
        .toggle = [owner](int position) {
            if (owner) owner->printSelected(position);
        },
        .toggleMember = [owner](qint64 memberId) {
            if (owner) owner->printSelectedByName(memberId);
        },
        .toggleAll = [owner] {
            if (owner) owner->printSelectedAllAndCancel();
        },
        .deleteSelected = [owner] {
            if (owner) owner->printDelete();
        },
    };
}

// The list shows the requests of the store session now running: one that
// starts while the list is open (a switch answered after the list opened)
// is loaded at once, and a load that leaves the list without any request
// of its store says why over the list.
void followStoreSession(PrintListCustomDialog* list, HomeController* home) {
    QPointer<HomeController> owner(home);
    auto failures = std::make_shared<QMetaObject::Connection>();
    auto follow = [list, owner, failures](bool load) {
        QObject::disconnect(*failures);
        list->setRequests(printRequestsOf(owner));
        PrintRequests* requests = owner ? owner->printRequests() : nullptr;
        if (!requests) return;
        *failures = QObject::connect(requests, &PrintRequests::listFailed, list, [list](const QString& text) {
            showCustomToast(list, text, {.isError = true});
        });
        if (load) owner->getPrintList();
    };
    follow(false);
    home->printRequests.subscribe(list, [follow] { follow(true); });
}

// A page built with the controller its entry's binding put.
template <class Page, class T>
QWidget* newPage(BoundController<T> controller) {
    return new Page(std::move(controller));
}

// The members page also takes the search box's picks.
template <>
QWidget* newPage<MembersPage>(BoundController<MembersController> controller) {
    return new MembersPage(std::move(controller), picksOf(registry().put<HomeSearchController>()));
}

// Leaving the store removes the controller of type T, wherever it was put.
template <class T>
std::function<void()> removesController() {
    return [] { registry().remove<T>(); };
}

// The entry of the page `Page`, which receives the controller of type T from
// `binding`. The page change's step is T's and acts on the one registered at
// that moment; none registered, it does nothing. Leaving the store removes
// T's controller. The other fields of `entry` are kept.
template <class Page, class T>
HomePageEntry pageOf(RouteBinding binding, std::function<void(T&)> refresh, HomePageEntry entry = {}) {
    entry.binding = std::move(binding);
    entry.build = [](const RouteBinding& put) { return newPage<Page>(BoundController<T>(put)); };
    if (refresh)
        entry.refresh = [refresh = std::move(refresh)] {
            if (auto* controller = registry().find<T>()) refresh(*controller);
        };
    entry.leaveStore = removesController<T>();
    return entry;
}

template <class Page, class T>
HomePageEntry pageOf(AfterPage afterPage, std::function<void(T&)> refresh, HomePageEntry entry = {}) {
    return pageOf<Page, T>(bindController<T>(afterPage), std::move(refresh), std::move(entry));
}

}  // namespace

namespace HomePages {

std::map<qint64, HomePageEntry> defaultTable() {
    return {
        {kClassBoardMenuId, pageOf<CourseDetailPage, CourseDetailController>(AfterPage::remove,
                                                                             &CourseDetailController::getMemberSignList)},
        // A member panel opened from another page registers the members
        // page's controller too; leaving the store takes it as well.
        {kMembersMenuId, pageOf<MembersPage, MembersController>(AfterPage::remove, &MembersController::loadData,
                                                                {.clearsPickedMember = false})},
        {kPrintMenuId, pageOf<PrintPage, PrintController>(AfterPage::remove, [](PrintController& print) {
             print.loadPrintData(Json::object());
         })},
        {kArrangeCourseMenuId,
         pageOf<ArrangeCoursePage, ArrangeCourseController>(AfterPage::remove, &ArrangeCourseController::loadData)},
        {kStaffMenuId, pageOf<EmployeesPage, EmployeeController>(bindStaffController(),
                                                                 &EmployeeController::fetchEmployees,
                                                                 {.putOnMenuLoad = true})},
        {kStoreMenuId, pageOf<StorePage, StoreController>(AfterPage::keep, &StoreController::getStoreDetail)},
        // The client draws no double-teacher page; the way there from the
        // member dialogs puts the class list's controller once the page is
        // shown, and it stays so that a second visit finds the list loaded.
        {kDoubleTeacherMenuId,
         {.binding = bindController<DoubleTeacherClassController>(AfterPage::keep),
          .clearsPickedMember = false,
          .leaveStore = removesController<DoubleTeacherClassController>()}},
    };
}

PrintListBuilder& printListBuilder() {
    static PrintListBuilder builder = [](std::function<void()> onClose, std::function<void()> onPrint) -> QWidget* {
        auto* home = registry().find<HomeController>();
        auto* list = new PrintListCustomDialog({}, std::move(onClose), std::move(onPrint));
        if (home) followStoreSession(list, home);
        return list;
    };
    return builder;
}

QWidget* searchBox(HomePage* home) {
    // The search has already handed the member to the search controller
    // when it calls back; the home window only has to bring the members
    // page up.
    QPointer<HomePage> page(home);
    return new HomeSearch(BoundController<HomeSearchController>(bindController<HomeSearchController>()),
                          [page](const HomeSearch::MemberPtr&) {
                              if (page) page->onMemberPicked();
                          });
}

void forgetPickedMember() { HomeSearchController::pickedMember.reset(); }

void forgetSearch() { registry().remove<HomeSearchController>(); }

}
