#include "pages/members/dialog/information/member_info_pages.h"

#include "common/widget/page_card.h"
#include "core/state/bound_controller.h"
#include "pages/members/dialog/information/applied_classes/applied_classes_page.h"
#include "pages/members/dialog/information/applied_classes_double_teacher/applied_class_dt_page.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_page.h"
#include "pages/members/dialog/information/dynamics/dynamics_page.h"
#include "pages/members/dialog/information/pay_records/pay_records_page.h"
#include "pages/members/members_controller.h"
#include "pages/members/provider/member_dialog_manager.h"

namespace {
// The follow-ups tab chooses its follower from the members page's staff, as
// they are when the tab is made, and reloads that page's list after an
// addition through the members controller registered then (the members page
// deletes its controller when it closes).
DynamicsPage* dynamicsPage(const MemberInfoDialog::Args& args) {
    const MembersController* members = registry().find<MembersController>();
    const auto& data = members ? members->membersData() : std::optional<model::members::MembersData>();
    return new DynamicsPage(BoundController<DynamicsPageController>::fresh(),
                            {.member = args.member,
                             .staffs = data && data->staffs ? *data->staffs : QList<DynamicsPageController::Staff>(),
                             .afterAdd = [] {
                                 if (auto* current = registry().find<MembersController>()) current->loadData();
                             },
                             .pageArea = args.pageArea});
}
}

// Each tab's controller is put as the tab is made and goes with it; one of a
// closing panel's tabs still registered is replaced.
QWidget* MemberInfoPages::build(int index, const MemberInfoDialog::Args& args, QWidget* parent) {
    QWidget* page = nullptr;
    switch (index) {
    case dynamics:
        page = dynamicsPage(args);
        break;
    case appliedClasses:
        page = new AppliedClassesPage(BoundController<AppliedClassesController>::fresh(), args.member,
                                      args.onScheduleClasses);
        break;
    case appliedWord:
        page = new AppliedClassesWordPage(BoundController<AppliedClassesWordController>::freshShared(),
                                          {.member = args.member,
                                           .toScheduleClassesWord = args.onScheduleWord,
                                           .toEditScheduleClassesWord = args.onEditScheduleWord,
                                           .toGenerateTrainWord = args.onGenerateTrain,
                                           .pageArea = args.pageArea});
        break;
    case appliedDoubleTeacher:
        // "查看班级" leads where the home window said as the tab is made.
        page = new AppliedClassDtPage(BoundController<AppliedClassDtController>::fresh(), args.member,
                                      args.toDTJoinClasses, MemberDialogManager::instance().toCreateClass());
        break;
    case payRecords:
        page = new PayRecordsPage(BoundController<PayRecordsController>::fresh(), args.member, args.onRefund);
        break;
    default:
        page = emptyPage();
        break;
    }
    page->setParent(parent);
    return page;
}
