#include "pages/members/dialog/information/member_info_pages.h"

#include "pages/home/home_page_table.h"
#include "pages/members/dialog/information/applied_classes/applied_classes_page.h"
#include "pages/members/dialog/information/applied_classes_double_teacher/applied_class_dt_page.h"
#include "pages/members/dialog/information/applied_classes_word/applied_classes_word_page.h"
#include "pages/members/dialog/information/dynamics/dynamics_page.h"
#include "pages/members/dialog/information/pay_records/pay_records_page.h"

QWidget* MemberInfoPages::build(int index, const MemberInfoDialog::Args& args, QWidget* parent) {
    QWidget* page = nullptr;
    switch (index) {
    case dynamics:
        page = new DynamicsPage(args.member);
        break;
    case appliedClasses:
        page = new AppliedClassesPage(args.member, args.onScheduleClasses);
        break;
    case appliedWord:
        page = new AppliedClassesWordPage({.member = args.member,
                                           .toScheduleClassesWord = args.onScheduleWord,
                                           .toEditScheduleClassesWord = args.onEditScheduleWord,
                                           .toGenerateTrainWord = args.onGenerateTrain,
                                           .pageArea = args.pageArea});
        break;
    case appliedDoubleTeacher:
        page = new AppliedClassDtPage(args.member, args.toDTJoinClasses);
        break;
    case payRecords:
        page = new PayRecordsPage(args.member, args.onRefund);
        break;
    default:
        page = HomePages::emptyPage();
        break;
    }
    page->setParent(parent);
    return page;
}
